#pragma once

#include "print/kit/paintedtarget.h"

#include <QColor>
#include <QImage>
#include <QPainter>

// The print window's preview picture: a QImage in centimetres from its
// top-left corner. Lines are drawn black and crisp at draw width pixels, so
// the preview shows what prints; text is drawn as on the printer, scaled.
class PreviewTarget : public PaintedTarget
{
public:
    // A picture of the given size in pixels at the given resolution (dots per
    // inch; the screen's logical resolution in the print windows).
    explicit PreviewTarget(QSize pixels, double dpi = 96, QColor background = Qt::white);
    ~PreviewTarget() override;
    PreviewTarget(const PreviewTarget &) = delete;
    PreviewTarget &operator=(const PreviewTarget &) = delete;

    Kind kind() const override { return Kind::Preview; }

    // The picture as drawn so far.
    const QImage &image();
    double dpi() const { return m_dpi; }
    QColor background() const { return m_background; }
    void setBackground(const QColor &c) { m_background = c; }

    // Pixels per centimetre.
    double pixelsPerCm() const { return m_dpi / 2.54; }

protected:
    double unitsPerPoint() const override { return 2.54 / 72; }
    double devicePerUnit() const override { return pixelsPerCm(); }
    double linePixels(double drawWidth) const override { return drawWidth; }
    QPainter *readyPainter() override;
    bool crispLines() const override { return true; }
    void doNewPage() override {}
    void doEndDoc() override {}
    void doCls() override;

private:
    QImage m_image;
    QPainter m_painter;
    double m_dpi;
    QColor m_background;
};
