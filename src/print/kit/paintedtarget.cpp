#include "print/kit/paintedtarget.h"

#include "print/kit/reusedtexts.h"

#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

namespace {

bool g_shapedTextCache = true;

// The glyph runs of one line of text in one font, placed from the start of
// its baseline. Pages draw the same texts again and again (captions,
// labels, headers, dates, names), and shaping a text costs far more than
// drawing its glyphs, so each text is shaped once per font.
struct ShapedLine
{
    QList<QGlyphRun> runs;
    qreal advance = 0;   // in the font's pixels, as the line's layout gives it
};

class ShapedLines
{
public:
    const ShapedLine &runs(const QFont &font, const QString &line)
    {
        if (font.key() != m_fontKey) {
            m_fontKey = font.key();
            auto it = m_fonts.find(m_fontKey);
            if (it == m_fonts.end())
                it = m_fonts.insert(m_fontKey, ReusedTexts<ShapedLine>(kMaxLines));
            m_lines = &it.value();
        }
        if (const ShapedLine *found = m_lines->find(line))
            return *found;
        return m_lines->insert(line, shape(font, line));
    }

private:
    static constexpr qsizetype kMaxLines = 20000;

    static ShapedLine shape(const QFont &font, const QString &line)
    {
        QTextLayout layout(line, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        const QTextLine textLine = layout.createLine();
        layout.endLayout();
        if (!textLine.isValid())
            return {};
        // The line's runs, one per script item and font as the painter draws
        // a text (the layout's own list would join the runs of one font).
        QList<QGlyphRun> runs = textLine.glyphRuns();
        const qreal ascent = textLine.ascent();
        for (QGlyphRun &run : runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF &p : positions)
                p.ry() -= ascent;
            run.setPositions(positions);
        }
        return {runs, textLine.horizontalAdvance()};
    }

    QHash<QString, ReusedTexts<ShapedLine>> m_fonts;
    QString m_fontKey;
    ReusedTexts<ShapedLine> *m_lines = nullptr;
};

ShapedLines &shapedLines()
{
    static ShapedLines lines;
    return lines;
}

// Texts that a single glyph run set draws exactly as the painter would:
// no tab (the painter's own tab stops) and no underline (drawn by the
// painter across the whole text).
bool cacheable(const QFont &font, const QString &line)
{
    return g_shapedTextCache && !font.underline() && !line.contains(u'\t');
}

} // namespace

void PaintedTarget::setShapedTextCache(bool enabled)
{
    g_shapedTextCache = enabled;
}

bool PaintedTarget::shapedTextCache()
{
    return g_shapedTextCache;
}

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
    // A line that will be drawn from the shaped lines is measured from them
    // too (the same advance the font's metrics give), so that a text centred
    // or set to the right is shaped once, not once to measure and again to draw.
    const DesignFont &font = designFont();
    if (cacheable(font.font(), text) && !text.contains(u'\n') && !text.contains(u'\r'))
        return shapedLines().runs(font.font(), text).advance / DesignFont::referencePixels * emSize();
    return font.advance(text) * emSize();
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
    // One text run per line, one em apart. The drawn width (for the bounds)
    // of a line drawn from the shaped lines comes from the same shaping
    // (textWidth), so no text is shaped a second time just to be measured.
    const QStringList lines = text.split(u'\n');
    double lineY = 0;
    double width = 0;
    for (const QString &whole : lines) {
        width = qMax(width, textWidth(whole));
        QString line = whole;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (cacheable(font.font(), line)) {
            for (const QGlyphRun &run : shapedLines().runs(font.font(), line).runs)
                p->drawGlyphRun(QPointF(0, lineY), run);
        } else {
            p->drawText(QPointF(0, lineY), line);
        }
        lineY += DesignFont::referencePixels;
    }
    p->restore();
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
