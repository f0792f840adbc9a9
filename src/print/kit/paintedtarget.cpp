#include "print/kit/paintedtarget.h"

#include <QPainter>
#include <QPen>

const DesignFont &PaintedTarget::designFont() const
{
    if (!m_fontValid) {
        m_designFont = DesignFont(fontName(), fontBold(), fontUnderline());
        m_fontValid = true;
    }
    return m_designFont;
}

double PaintedTarget::textWidth(const QString &text) const
{
    return designFont().advance(text) * emSize();
}

void PaintedTarget::addBounds(const QRectF &r)
{
    m_bounds = m_bounds.isNull() ? r : m_bounds.united(r);
}

void PaintedTarget::drawText(double x, double y, const QString &text)
{
    QPainter *p = readyPainter();
    if (!p)
        return;
    const DesignFont &font = designFont();
    const double em = emSize();
    const double k = devicePerUnit();
    const double scale = em * k / DesignFont::referencePixels;

    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setRenderHint(QPainter::TextAntialiasing, true);
    p->setPen(QPen(Qt::black));
    p->setFont(font.font());
    p->translate(x * k, (y + font.baseline() * em) * k);
    p->scale(scale, scale);
    // One text run per line, one em apart.
    const QStringList lines = text.split(u'\n');
    double lineY = 0;
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        p->drawText(QPointF(0, lineY), line);
        lineY += DesignFont::referencePixels;
    }
    p->restore();

    double width = 0;
    for (const QString &line : lines)
        width = qMax(width, textWidth(line));
    addBounds(QRectF(x, y, width, textHeight(text)));
}

void PaintedTarget::drawLine(double x1, double y1, double x2, double y2)
{
    QPainter *p = readyPainter();
    if (!p)
        return;
    const double k = devicePerUnit();
    const double pixels = qMax(1.0, linePixels(drawWidth()));
    p->save();
    p->setRenderHint(QPainter::Antialiasing, !crispLines());
    QPen pen(Qt::black);
    pen.setWidthF(pixels);
    pen.setCapStyle(Qt::SquareCap);
    p->setPen(pen);
    p->drawLine(QPointF(x1 * k, y1 * k), QPointF(x2 * k, y2 * k));
    p->restore();

    const double half = pixels / 2 / k;
    addBounds(QRectF(QPointF(qMin(x1, x2) - half, qMin(y1, y2) - half),
                     QPointF(qMax(x1, x2) + half, qMax(y1, y2) + half)));
}
