#pragma once

#include "print/kit/previewtarget.h"

#include <QWidget>

#include <memory>

class QScrollBar;

// The preview of a print window: a picture twice the screen's size (Pic1)
// panned by two scroll bars (HScr, VScr) by up to one screen width and
// height, in screen pixels. A mouse button on the picture zooms: the left
// button makes the picture's font one point larger, the right one one point
// smaller down to 3 points; the owner then redraws the page in the new size
// (zoomed()). The owner draws on picture() and calls refresh().
class PreviewPane : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewPane(QWidget *parent = nullptr);
    ~PreviewPane() override;

    // The picture the pages are drawn on.
    PreviewTarget &picture() { return *m_picture; }
    // Shows what was drawn on the picture.
    void refresh();

    // Lays out the picture and the scroll bars for the pane's size: the
    // picture twice the screen's size, each bar's range one screen's size
    // (small step a fiftieth, large step a tenth). The horizontal bar starts
    // `scrollLeft` pixels from the pane's left edge (beside a divider drawn
    // over the pane).
    void layoutPane(int scrollLeft);

    // The picture's offset: the values of the two scroll bars.
    QPoint panOffset() const;

    // The font-size step of a mouse button: left +1, right −1 above 3 points.
    static double zoomedSize(double size, Qt::MouseButton button);

    QScrollBar *HScr = nullptr;
    QScrollBar *VScr = nullptr;

signals:
    // A mouse button changed (or kept) the picture's font size: redraw.
    void zoomed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QSize screenSize() const;

    std::unique_ptr<PreviewTarget> m_picture;
    int m_scrollLeft = 0;
};

// The layout of a print window around its preview: the left column holds the
// record grid above the frame of choices (the frame as wide as its design and
// at the foot; the grid fills the height above), a thin divider of
// `splineTwips` beside them and the preview pane over the rest, its
// horizontal bar starting after the divider. Sizes in twips.
void layoutPrintWindow(QWidget *window, QWidget *grid, QWidget *frame, QWidget *spline, PreviewPane *pane,
                       int frameWidthTwips, int frameHeightTwips, int splineTwips);
