#pragma once

#include "data/memopaths.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// The per-kind tables that drive the entry window engine (EntryWindow). One
// descriptor describes one entry window completely: its boxes (box i edits
// column i), pages and layout, the lookup source of every column, the fixed
// Enter jumps, the code/name pairs that a lookup pick writes, the new-record
// defaults and the handful of behaviours in which the windows of the family
// differ. Code that is particular to one window (derivations) lives in the
// window's subclass, which reads the same descriptor.

enum class CaptionColour { None, Red, Green, Blue };

// Where a box takes its lookup list or hint from when it gets the focus.
enum class LookupType {
    None,       // no list; the hint box is cleared
    CodeTable,  // a code table of the management database (fillCodeList)
    Colleges,   // the colleges of the division named in another box (fillBracketList)
    FixedList,  // fixed items, such as "[是]", "[否]"
    Hint,       // no list; the hint box shows an input hint
    Special,    // the window decides (virtual lookupTable)
};

struct Lookup
{
    LookupType type = LookupType::None;
    QString table;        // CodeTable: the code table; Special: a name the window knows
    QStringList items;    // FixedList
    int hintId = 0;       // Hint
    int divisionBox = -1; // Colleges: the box holding the division name
    QStringList tables;   // Special: every code table the window may choose
};

struct BoxDef
{
    QString tag;                  // the column the box edits
    QString caption;              // caption left of the box (grid rows: the column heading)
    int page = 0;                 // tab index
    bool visible = true;
    bool enabled = true;
    QString initialText;          // the text the box holds when the window opens
    CaptionColour colour = CaptionColour::None;
    Qt::Alignment align = Qt::AlignHCenter;
    Lookup lookup;
    QRect twips;                  // position and size on its page, in twips (set by the layout)
    // The display width (a double-byte character 2, any other 1) of the
    // longest value the box must show whole; 0 when none is known. The
    // layout gives the box room for it.
    int minWidth = 0;
};

// A fixed Enter move: optionally show a page first, then focus a box.
struct EnterJump
{
    int box = -1;
    int page = -1;
};

// One line of a page's layout, top to bottom.
struct LayoutLine
{
    enum Kind {
        Heading,     // a group heading with a thin rule after it
        Row,         // caption + box cells side by side
        GridHeader,  // the column headings of a framed grid (texts)
        GridRow,     // a row label (text) and the boxes of one grid row
        MemoRow,     // caption (text), a wide box and a "..." button
        Gap,         // an empty line of half height
    };
    Kind kind = Row;
    QString text;
    QList<int> boxes;
    QList<bool> wide;             // Row: which cells fill the rest of the row
    QStringList headings;         // GridHeader
    QString button;               // MemoRow: the button's object name (commCG, commJY)
};

// Behaviours in which the windows of the family differ.
struct FamilyTraits
{
    bool selectFromCaret = false;        // focus selects from the caret to the end (not the whole text)
    bool redoFocusWhileListShown = false;// focus back from the list reruns the whole focus handling
    bool enterConsumedBeforeChecks = false;
    bool nextBoxVisibleOnly = false;     // Enter: i+1 if visible else i+2 (not the first of four)
    bool listWritesItemText = false;     // a selection first writes the whole item text into the box
    bool typeAheadWithHiddenList = false;
    bool hideListOnEnter = true;
    bool isSaveSkipsOptional = false;    // isSave returns at once when the box left last is optional
    bool hideListWhenPageFocused = false;
    bool focusPageOnScroll = false;
    bool dateBoxToFront = false;
    bool listNextVisibleOnly = false;    // Enter in the list: first visible of the next four (enabled not tested)
    bool hintBlanksAfter = false;        // the hint box shows the hint and then four blanks (not before it)
    bool hintLabel = false;              // the hint area is a word-wrapping label on white
    bool clickRepeatsRowStep = false;    // a grid click loads the row and then runs the row step again
    bool downReappliesAndChecks = false; // Down: the box's checks run and the selected item is applied again
};

// The category and first-level codes taken from a speciality code: the
// category box takes the code's first two characters and the first-level box
// its first four, each then gets the focus (its list finds the item of that
// code and writes the name beside it), and the focus ends in the last box.
struct CodeDerivation
{
    int source = -1;
    int category = -1;
    int firstLevel = -1;
    int last = -1;
    QList<int> onBoxEnter;    // Enter in these boxes runs it
    QList<int> onListEnter;   // Enter in the list of these boxes runs it
};

// A memo button of the window: it opens the memo editor on one memo of the
// student and names the written file in its memo box.
struct MemoButtonDef
{
    QString button;       // object name: commCG or commJY
    MemoKind kind = MemoKind::Results;
    int box = -1;         // the memo box (Zxkycg or Dwhjy)
    QString note;         // the editor's notes (lines joined by CR LF)
};

struct EntryDescriptor
{
    qint16 kind = 0;
    QString kindCode;                 // "ZS"
    QString section;                  // kind database name: the settings section
    QString caption;                  // window caption
    QStringList pages;                // tab captions
    QSize pageTwips;                  // page area size
    QSize listTwips;                  // lookup list's starting size
    QString majorColumn;              // column of the "by speciality" search
    int keyBox = -1;                  // the student-number box (20 characters before its first focus)
    int jgBox = -1;                   // box limited to 8 characters
    QString copyFromTag;              // change copy: a box with this tag ...
    int copyToBox = -1;               // ... copies its text into this box

    QList<BoxDef> boxes;
    QList<QList<LayoutLine>> layout;  // per page

    // Code/name pairs (code box, name box) and single lookup boxes.
    QList<std::pair<int, int>> pairs;
    QList<int> singles;
    int exceptFrom = -1;              // type-ahead exception range
    int exceptTo = -1;
    QList<int> listNotShown;          // boxes whose list is filled but not shown

    QList<MemoButtonDef> memoButtons;
    const MemoButtonDef *memoButton(const QString &button) const;   // nullptr when absent

    QMap<int, EnterJump> boxJumps;    // Enter in the box
    QMap<int, EnterJump> listJumps;   // Enter in the lookup list
    QMap<int, EnterJump> dateJumps;   // Enter in the date box over a box
    CodeDerivation derivation;

    // New record: texts by tag (compared exactly); every other box empty.
    QHash<QString, QString> newRecordDefaults;
    int newRecordFocus = 0;

    FamilyTraits traits;

    int boxCount() const { return int(boxes.size()); }
    int boxByTag(const QString &tag) const;   // exact; -1 when absent
};

// The box of a column that a descriptor's own tables name. A name that the
// descriptor lacks is a fault in the descriptor: the program stops at once
// (every test that builds the descriptor finds it).
int boxOfColumn(const EntryDescriptor &d, const char16_t *tag);

// The search menu of an entry window (the same items in every window).
struct SearchMenuItem
{
    QString text;
    QString key;
    QString column;     // empty: the window's speciality column; "-" for none
    QString caption;    // caption of the search dialog
};
QList<SearchMenuItem> searchMenuItems();

// Computes the twips geometry of every box from the descriptor's layout.
// Each row shares the page's width among its cells; a cell whose box needs
// room for its longest value (minWidth) gets it, from the other cells where
// they can spare it, else the page grows wider.
void layoutBoxes(EntryDescriptor &d);

// Twips a box needs to show a text of the given display width whole (the
// layout's 9-point face: a half-width character is 90 twips), its frame and
// margins included.
int boxTwipsForWidth(int displayWidth);

// Geometry of the non-box items of a page (captions, headings, rules,
// buttons), computed with the boxes.
struct PageDecoration
{
    enum Kind { Caption, Heading, Rule, Frame, Button } kind;
    int page;
    QRect twips;
    QString text;
    CaptionColour colour = CaptionColour::None;
    QString name;   // Button: object name
};
QList<PageDecoration> pageDecorations(const EntryDescriptor &d);

// The input-hint string table (ids 1000 to 1011); empty for another id.
QString inputHint(int id);
