/*
 * Turns the compact row and shorthand forms used by the kind descriptors into EntryDescriptor
 * parts: caption colours, lookups, layout lines and memo buttons, plus a layout rebuilt without
 * one box. Box numbers come from boxOfColumn, so if a descriptor names a column it has no box for,
 * the program stops while the descriptor is being built.
 */
#include "entry/descriptorbuild.h"

using namespace Qt::StringLiterals;

namespace descriptorbuild {

CaptionColour colourOf(char c)
{
    switch (c) {
    case 'r': return CaptionColour::Red;
    case 'g': return CaptionColour::Green;
    case 'b': return CaptionColour::Blue;
    // Any letter other than r, g or b, including '-', gives no colour.
    default: return CaptionColour::None;
    }
}

Lookup lookupOf(QStringView s)
{
    // A shorthand that matches no branch, including the empty one, leaves the Lookup
    // default-constructed. An "h:" with no number after it gives hint id 0, because toInt fails.
    Lookup l;
    if (s.startsWith(u"t:")) {
        l.type = LookupType::CodeTable;
        l.table = s.mid(2).toString();
    } else if (s.startsWith(u"h:")) {
        l.type = LookupType::Hint;
        l.hintId = s.mid(2).toInt();
    } else if (s == u"yn") {
        l.type = LookupType::FixedList;
        l.items = {u"[是]"_s, u"[否]"_s};
    } else if (s == u"title") {
        l.type = LookupType::FixedList;
        l.items = {u"[教授]"_s, u"[副教授]"_s, u"[研究员]"_s, u"[副研究员]"_s, u"[高级工程师]"_s};
    } else if (s == u"title2") {
        l.type = LookupType::FixedList;
        l.items = {u"[教授]"_s, u"[研究员]"_s};
    } else if (s == u"lang") {
        l.type = LookupType::FixedList;
        l.items = {u"[英语]"_s, u"[日语]"_s, u"[法语]"_s, u"[俄语]"_s, u"[德语]"_s, u"[西班牙语]"_s};
    } else if (s == u"col") {
        l.type = LookupType::Colleges;
    } else if (s.startsWith(u"sp:")) {
        // The name after "sp:" is kept in table. Only "speciality" and "category" get their pair
        // of code tables, and any other name leaves tables empty.
        l.type = LookupType::Special;
        l.table = s.mid(3).toString();
        // The speciality lists: engineering fields or disciplines; the
        // category lists: professional degrees or discipline categories.
        if (l.table == u"speciality"_s)
            l.tables = {u"gcly"_s, u"bsxkzydm"_s};
        else if (l.table == u"category"_s)
            l.tables = {u"zyxw"_s, u"xkmlm"_s};
    }
    return l;
}

QList<int> columnBoxes(const EntryDescriptor &d, std::initializer_list<const char16_t *> tags)
{
    QList<int> out;
    for (const char16_t *tag : tags)
        out.append(boxOfColumn(d, tag));
    return out;
}

LayoutLine heading(const QString &text)
{
    LayoutLine l;
    l.kind = LayoutLine::Heading;
    l.text = text;
    return l;
}

LayoutLine row(QList<int> boxes, QList<bool> wide)
{
    LayoutLine l;
    l.kind = LayoutLine::Row;
    l.boxes = std::move(boxes);
    l.wide = std::move(wide);
    return l;
}

LayoutLine gridHeader(const QStringList &headings)
{
    LayoutLine l;
    l.kind = LayoutLine::GridHeader;
    l.headings = headings;
    return l;
}

LayoutLine gridRow(const QString &label, QList<int> boxes)
{
    LayoutLine l;
    l.kind = LayoutLine::GridRow;
    l.text = label;
    l.boxes = std::move(boxes);
    return l;
}

LayoutLine memoRow(const QString &caption, int box, const QString &button)
{
    LayoutLine l;
    l.kind = LayoutLine::MemoRow;
    l.text = caption;
    l.boxes = {box};
    l.button = button;
    return l;
}

QList<MemoButtonDef> memoButtons(const EntryDescriptor &d, const QStringList &resultsNote,
                                 const QStringList &resolutionNote)
{
    // Both columns must have boxes in d, because boxOfColumn stops the program otherwise.
    return {
        {u"commCG"_s, MemoKind::Results, boxOfColumn(d, u"Zxkycg"), resultsNote.join(u"\r\n"_s)},
        {u"commJY"_s, MemoKind::Resolution, boxOfColumn(d, u"Dwhjy"), resolutionNote.join(u"\r\n"_s)},
    };
}

QList<QList<LayoutLine>> layoutWithout(const QList<QList<LayoutLine>> &layout, int removed)
{
    QList<QList<LayoutLine>> out;
    for (const QList<LayoutLine> &page : layout) {
        QList<LayoutLine> lines;
        for (LayoutLine line : page) {
            // Lines that never had boxes, such as headings and grid headers, are kept. Only a line
            // whose every box was removed is dropped.
            const bool hadBoxes = !line.boxes.isEmpty();
            QList<int> boxes;
            QList<bool> wide;
            for (int c = 0; c < line.boxes.size(); ++c) {
                const int b = line.boxes.at(c);
                if (b == removed)
                    continue;
                // Example with removed = 3: boxes [2, 3, 5] become [2, 4]. The wide flags stay
                // with the kept boxes by position.
                boxes.append(b > removed ? b - 1 : b);
                if (c < line.wide.size())
                    wide.append(line.wide.at(c));
            }
            if (hadBoxes && boxes.isEmpty())
                continue;
            line.boxes = boxes;
            line.wide = wide;
            lines.append(line);
        }
        out.append(lines);
    }
    return out;
}

} // namespace descriptorbuild
