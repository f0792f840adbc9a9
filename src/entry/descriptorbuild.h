#pragma once

#include "entry/entrydescriptor.h"

#include <QStringView>

#include <initializer_list>

// Building blocks of the kinds' descriptors: one table row per box, the
// lookup and colour shorthands of those tables, and the layout lines. Every
// box a descriptor's own tables name is found by its column.
namespace descriptorbuild {

// One box, in box order (box i edits column i).
struct BoxRow
{
    const char16_t *tag;
    const char16_t *caption;
    int page;               // 1-based as the window shows it
    char state;             // 's' shown, 'h' hidden, 'x' hidden and disabled, 'd' disabled
    const char16_t *initial;
    char colour;            // 'r' red, 'g' green, 'b' blue, '-' none
    // "" none, "t:<table>" a code table, "h:<id>" an input hint, "yn" yes/no,
    // "title" the five titles, "title2" professor and research fellow,
    // "lang" the languages, "col" the colleges of a division (the division
    // box is set by the descriptor), "sp:<name>" the window decides
    // ("sp:speciality", "sp:category").
    const char16_t *lookup;
};

CaptionColour colourOf(char c);
Lookup lookupOf(QStringView s);

// Appends one box per row.
template <std::size_t N>
void appendBoxes(EntryDescriptor &d, const BoxRow (&rows)[N])
{
    for (const BoxRow &r : rows) {
        BoxDef b;
        b.tag = QString::fromUtf16(r.tag);
        b.caption = QString::fromUtf16(r.caption);
        b.page = r.page - 1;
        b.visible = r.state == 's' || r.state == 'd';
        b.enabled = r.state == 's' || r.state == 'h';
        b.initialText = QString::fromUtf16(r.initial);
        b.colour = colourOf(r.colour);
        b.lookup = lookupOf(QStringView(r.lookup));
        d.boxes.append(b);
    }
}

// The boxes of columns the descriptor's tables name (boxOfColumn for each).
QList<int> columnBoxes(const EntryDescriptor &d, std::initializer_list<const char16_t *> tags);

LayoutLine heading(const QString &text);
LayoutLine row(QList<int> boxes, QList<bool> wide = {});
LayoutLine gridHeader(const QStringList &headings);
LayoutLine gridRow(const QString &label, QList<int> boxes);
LayoutLine memoRow(const QString &caption, int box, const QString &button);

// The two memo buttons: commCG for the research results in the box of
// Zxkycg, commJY for the committee resolution in the box of Dwhjy, each with
// its notes (lines joined by CR LF).
QList<MemoButtonDef> memoButtons(const EntryDescriptor &d, const QStringList &resultsNote,
                                 const QStringList &resolutionNote);

// The layout of another descriptor with one box taken out: the boxes after
// it move down by one, a line left without boxes goes.
QList<QList<LayoutLine>> layoutWithout(const QList<QList<LayoutLine>> &layout, int removed);

// A jump to a box, optionally after showing a page.
inline EnterJump to(int box, int page = -1)
{
    return EnterJump{box, page};
}

} // namespace descriptorbuild
