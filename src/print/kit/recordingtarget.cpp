/*
 * Records drawing calls instead of performing them. Each call appends an Entry to m_log, carrying
 * the target's font and orientation at that moment, and the query methods filter that log by type
 * or by page. Text widths come either from a DesignFont that is built lazily and dropped by
 * fontChanged(), or from ansiWidth.
 */
#include "print/kit/recordingtarget.h"

#include "data/textutil.h"

RecordingTarget::RecordingTarget(Metrics metrics)
    : m_metrics(metrics)
{
}

double RecordingTarget::textWidth(const QString &text) const
{
    if (m_metrics == RealFontMetrics) {
        // The font is rebuilt only on the first measurement after fontChanged() clears
        // m_fontValid; both members are mutable so this const method can cache the font.
        if (!m_fontValid) {
            m_font = DesignFont(fontName(), fontBold(), fontUnderline());
            m_fontValid = true;
        }
        return m_font.advance(text) * emSize();
    }
    // ansiWidth counts a two-byte character as 2, so the division gives half an em per count. With
    // an emSize of 200, "ab" and a single two-byte character both measure 200.
    return ansiWidth(text) * emSize() / 2;
}

RecordingTarget::Entry RecordingTarget::fontEntry(Entry::Type type) const
{
    Entry e;
    e.type = type;
    e.fontName = fontName();
    e.fontSize = fontSize();
    e.bold = fontBold();
    e.underline = fontUnderline();
    e.landscape = landscape();
    return e;
}

void RecordingTarget::drawText(double x, double y, const QString &text)
{
    Entry e = fontEntry(Entry::Text);
    e.x = x;
    e.y = y;
    e.text = text;
    // The width is measured when the text is logged, using the target's metrics and font at that
    // moment.
    e.width = textWidth(text);
    e.height = textHeight(text);
    m_log.append(e);
}

void RecordingTarget::drawLine(double x1, double y1, double x2, double y2)
{
    Entry e = fontEntry(Entry::Line);
    e.x = x1;
    e.y = y1;
    e.x2 = x2;
    e.y2 = y2;
    e.width = drawWidth();
    m_log.append(e);
}

void RecordingTarget::doNewPage()
{
    m_log.append(fontEntry(Entry::NewPage));
}

void RecordingTarget::doEndDoc()
{
    m_log.append(fontEntry(Entry::EndDoc));
}

void RecordingTarget::doCls()
{
    m_log.append(fontEntry(Entry::Clear));
}

QList<RecordingTarget::Entry> RecordingTarget::texts() const
{
    QList<Entry> out;
    for (const Entry &e : m_log)
        if (e.type == Entry::Text)
            out.append(e);
    return out;
}

QList<RecordingTarget::Entry> RecordingTarget::lines() const
{
    QList<Entry> out;
    for (const Entry &e : m_log)
        if (e.type == Entry::Line)
            out.append(e);
    return out;
}

QList<RecordingTarget::Entry> RecordingTarget::page(int n) const
{
    QList<Entry> out;
    // A page break directly before the end of a document makes no page.
    int current = 0;
    Entry::Type previous = Entry::Clear;
    for (const Entry &e : m_log) {
        if (e.type == Entry::NewPage || e.type == Entry::EndDoc) {
            // Example: the log Text, NewPage, Text, NewPage, EndDoc puts the first text on page 0
            // and the second on page 1, and the final NewPage and EndDoc count as one break.
            // Starting previous at Clear lets a leading EndDoc count.
            if (!(e.type == Entry::EndDoc && previous == Entry::NewPage))
                ++current;
            previous = e.type;
            continue;
        }
        previous = e.type;
        // Clear entries belong to pages like texts and lines.
        if (current == n)
            out.append(e);
    }
    return out;
}

int RecordingTarget::count(Entry::Type type) const
{
    int n = 0;
    for (const Entry &e : m_log)
        if (e.type == type)
            ++n;
    return n;
}
