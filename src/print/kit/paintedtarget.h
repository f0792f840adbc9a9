#pragma once

#include "print/kit/drawtarget.h"

#include <QRectF>

class QPainter;

// The part the printer and the preview share: text in the font's design
// metrics, lines with a physical width, and the extent of what was drawn.
class PaintedTarget : public DrawTarget
{
public:
    double textWidth(const QString &text) const override;

    // Everything drawn since the target was made or last cleared, in target
    // units: text boxes (advance by em height) and lines with their width.
    QRectF drawnBounds() const { return m_bounds; }

    // Whether texts are drawn from glyphs shaped once per font and text and
    // kept for the whole run of the program (the default), or shaped anew at
    // every drawing. Both draw the same glyphs at the same places; the switch
    // is there to compare them.
    static void setShapedTextCache(bool enabled);
    static bool shapedTextCache();

protected:
    // Device pixels per target unit.
    virtual double devicePerUnit() const = 0;
    // Device pixels of a line of the given draw width.
    virtual double linePixels(double drawWidth) const = 0;
    // The painter to draw with, ready on its page; null when nothing can be drawn.
    virtual QPainter *readyPainter() = 0;
    // Whether lines are drawn without antialiasing (crisp pixels on screen).
    virtual bool crispLines() const { return false; }

    void drawText(double x, double y, const QString &text) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void fontChanged() override { m_fontValid = false; }
    void resetBounds() { m_bounds = QRectF(); }

private:
    const DesignFont &designFont() const;
    void addBounds(const QRectF &r);

    mutable DesignFont m_designFont;
    mutable bool m_fontValid = false;
    QRectF m_bounds;
};
