// The academic master, academic doctor and equivalent-education master
// windows over the shipped management database: where Enter leads, what a
// box shows when it gets the focus, the code derivation, new records, the
// save button, the months of thesis work and the doctor's abstracts.
#include "../kindfixture.h"

#include "data/abstractfile.h"
#include "widgets/recordgrid.h"
#include "data/records.h"
#include "entry/kinds/frmeditts.h"
#include "entry/kinds/frmeditxb.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kindfixture;

namespace {

// These are the kind numbers used in this file's case tables. kindCode turns them into the letters
// shown in traces, and any other kind, such as 3, prints as its digits.
constexpr int XS = 1, XB = 2, TS = 5;

std::string kindCode(int kind)
{
    return kind == XS ? "XS" : kind == XB ? "XB" : kind == TS ? "TS" : std::to_string(kind);
}

// The grid row whose column 1 holds xh is selected and loaded through gridClicked, as a click
// would load it. A missing row records a failure, and the test goes on with the record that was
// loaded before.
void clickStudent(EntryWindow &w, const QString &xh)
{
    RecordGrid &grid = w.browseGrid();
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.textMatrix(r, 1) == xh) {
            grid.setCurrentCell(r, 1);
            w.gridClicked();
            return;
        }
    }
    ADD_FAILURE() << "no grid row for " << xh.toStdString();
}

// The lookup list's texts are copied in display order, so tests can compare a list's leading
// items.
QStringList listItems(const EntryWindow &w)
{
    QStringList items;
    for (int k = 0; k < w.lookupList()->count(); ++k)
        items << w.lookupList()->item(k)->text();
    return items;
}

// A window of the kind with one stored student loaded into it.
struct Loaded
{
    // The fixture is built here, but nothing is stored and no window exists until open().
    explicit Loaded(int kind) : fx(kind) {}
    // Two students are stored, and the extra column values in `more` go only to 2006001. Then the
    // window is built and 2006001 is loaded. The result is false when the fixture has no database
    // or the key box does not read the loaded number. The second student gives tests a row to move
    // to.
    bool open(const QHash<QString, QString> &more = {})
    {
        if (!fx.ready)
            return false;
        fx.addStudent(u"2006001"_s, more);
        fx.addStudent(u"2006002"_s);
        w = fx.window();
        clickStudent(*w, u"2006001"_s);
        return w->boxText(fx.d.keyBox) == u"2006001"_s;
    }
    // The dirty flag is cleared before closing, so the destructor never raises the unsaved-changes
    // question.
    ~Loaded()
    {
        if (w) {
            fx.state().gDirty = false;
            w->close();
        }
    }
    int box(const char16_t *tag) const { return fx.box(tag); }
    ShippedKind fx;
    std::unique_ptr<EntryWindow> w;
};

// Skips when the build has no management database, and otherwise asserts that open() succeeded.
// Extra arguments are passed on as open's column values for 2006001.
#define OPEN_OR_SKIP(loaded, ...)                                                     \
    if (!(loaded).fx.ready)                                                           \
        GTEST_SKIP() << "no shipped management database in the build";               \
    ASSERT_TRUE((loaded).open(__VA_ARGS__))

// One expected focus move: pressing Enter in `from` leaves the focus in `to`, with the page area
// showing page `page`.
struct Move
{
    int kind;
    const char16_t *from;
    const char16_t *to;   // the box that takes the focus (a date column: its date box)
    int page;
};

} // namespace

// Each case loads the record into a new window, focuses the box, presses Enter, and checks the new
// focus by its tag, the shown page and that no message appeared. A move to page 1 or 3 shows that
// Enter turns the page to the box it lands in.
TEST(KindWindows, EnterInABoxMovesByTheKindsTable)
{
    const Move cases[] = {
        {XS, u"Rsqxl", u"Dxbyyx", 0}, {XS, u"Dxbzy", u"Hxsxwxkml", 0}, {XS, u"Szxb", u"Szyxs", 0},
        {XS, u"Dsdw", u"Lwqsrq", 1}, {XS, u"Xwkzxf", u"Fpdwlb", 1}, {XS, u"Bz", u"Lwpy1", 2},
        {XS, u"Szyxs", u"Dsxm", 0}, {XS, u"Jg", u"Xxfs", 0},
        // Past the disabled memo boxes to the training unit, on the page that shows it.
        {XS, u"Cyzc6", u"Szyxs", 0},
        {XB, u"Rbqxl", u"Dxbyyx", 0}, {XB, u"Dxbyyx", u"Dxbny", 0}, {XB, u"Hszydm", u"Hszymc", 0},
        {XB, u"Hsml", u"Ssbyyx", 0}, {XB, u"Ssxwdw", u"Szxb", 0}, {XB, u"Szxb", u"Hbzymc", 1},
        {XB, u"Sfyjsy", u"Fpdwlb", 1}, {XB, u"Lwzs", u"Lwdbrq", 1}, {XB, u"Bz", u"Lwpy1", 2},
        {XB, u"Szdw", u"Dwhzx", 3}, {XB, u"Dcy6bdf", u"Dwhzx", 3},
        {TS, u"Sfzh", u"Xb", 0}, {TS, u"Sqzygznx", u"Sqqxl", 0}, {TS, u"Xzzw", u"Dxbyyx", 0},
        {TS, u"Hxszy", u"Hxsml", 0}, {TS, u"Sxsyx", u"Szxb", 0}, {TS, u"Szxb", u"Tjr1", 0},
        {TS, u"Ybbyyx", u"Hszy", 1}, {TS, u"Hszy", u"Hsml", 1}, {TS, u"Yjxkmc", u"Hdzxf", 1},
        {TS, u"Bz", u"Lwpy1", 2},
        // The next box is visible but disabled: the focus stays.
        {TS, u"Lwgzl", u"Lwgzl", 2},
    };
    for (const Move &c : cases) {
        SCOPED_TRACE(kindCode(c.kind) + " " + QString::fromUtf16(c.from).toStdString());
        Loaded l(c.kind);
        OPEN_OR_SKIP(l);
        // The focus must reach the box first, so the Enter is handled as Enter in the focused box.
        ASSERT_TRUE(l.w->focusBox(l.box(c.from)));
        l.w->pressEnterInBox(l.box(c.from));
        EXPECT_EQ(l.w->boxTag(l.w->curIndex()), QString::fromUtf16(c.to));
        EXPECT_EQ(l.w->currentPage(), c.page);
        EXPECT_TRUE(l.fx.msg().nothingShown());
    }
}

// Enter in an open list can lead elsewhere than Enter in its box. For XB, Enter in the Hszydm box
// goes to Hszymc, but Enter in its list goes to Hsml. The list must be shown after the focus
// arrives, which is asserted before Enter.
TEST(KindWindows, EnterInTheListMovesByTheKindsTable)
{
    const Move cases[] = {
        {XS, u"Rsqxl", u"Dxbyyx", 0}, {XS, u"Szxb", u"Szyxs", 0}, {XS, u"Szyxs", u"Dsxm", 0}, {XS, u"Xb", u"Mz", 0},
        {XB, u"Hszydm", u"Hsml", 0}, {XB, u"Ssxwdw", u"Szxb", 0}, {XB, u"Szxb", u"Hbzymc", 1},
        {XB, u"Sfyjsy", u"Fpdwlb", 1}, {XB, u"Szdw", u"Dwhzx", 3}, {XB, u"Dxbyyx", u"Dxbny", 0},
        {TS, u"Hsml", u"Yjxkmc", 1}, {TS, u"Yjxkmc", u"Sfyjsy", 1}, {TS, u"Szxb", u"Tjr1", 0},
        {TS, u"Ybbyyx", u"Hszy", 1},
        // The first visible of the next four, whether or not it is a list box.
        {TS, u"Dszw", u"Dssfzh", 1},
    };
    for (const Move &c : cases) {
        SCOPED_TRACE(kindCode(c.kind) + " " + QString::fromUtf16(c.from).toStdString());
        Loaded l(c.kind);
        OPEN_OR_SKIP(l);
        ASSERT_TRUE(l.w->focusBox(l.box(c.from)));
        ASSERT_TRUE(l.w->listShown());
        l.w->pressEnterInList();
        EXPECT_EQ(l.w->boxTag(l.w->curIndex()), QString::fromUtf16(c.to));
        EXPECT_EQ(l.w->currentPage(), c.page);
    }
}

// Focusing a date column opens its date box with the loaded date already in it. Enter writes that
// same text back to the column's box and moves on, turning the page when the next box lives
// elsewhere.
TEST(KindWindows, EnterInTheDateBox)
{
    const Move cases[] = {
        {XS, u"Lwzsrq", u"Hsxwzymc", 1}, {XS, u"Csrq", u"Jg", 0},
        {XB, u"Lwdbrq", u"Lwlx", 1}, {XB, u"Csrq", u"Jg", 0},
        // Past the hidden code box that follows.
        {TS, u"Lwdbrq", u"Lwlx", 1}, {TS, u"Csrq", u"Jg", 0},
    };
    for (const Move &c : cases) {
        SCOPED_TRACE(kindCode(c.kind) + " " + QString::fromUtf16(c.from).toStdString());
        Loaded l(c.kind);
        OPEN_OR_SKIP(l);
        ASSERT_TRUE(l.w->focusBox(l.box(c.from)));
        ASSERT_TRUE(l.w->dateBoxShown());
        EXPECT_EQ(l.w->dateBox()->text(), u"2001年02月03日"_s);
        l.w->pressEnterInDateBox();
        EXPECT_EQ(l.w->boxTag(l.w->curIndex()), QString::fromUtf16(c.to));
        EXPECT_EQ(l.w->boxText(l.box(c.from)), u"2001年02月03日"_s);
        EXPECT_EQ(l.w->currentPage(), c.page);
    }
}

// Entering a speciality code fills in its category and first-level codes and their names, then
// moves to Sfyjsy.
TEST(KindWindows, TheCodeDerivation)
{
    struct Case
    {
        int kind;
        const char16_t *code;        // the speciality code box
        const char16_t *enter;       // Enter here ...
        bool inList;                 // ... in the box or in its list
        QString typed;
        const char16_t *category;
        const char16_t *categoryName;
        const char16_t *firstLevel;
        const char16_t *firstLevelName;
        // For a code of 070101, the category code is its first two characters, 07, and the
        // first-level code its first four, 0701.
        QString names[2];            // what the two name boxes read after it
    };
    const Case cases[] = {
        {XS, u"Hsxwzydm", u"Hsxwzydm", false, u"070101"_s, u"Hsxwxkmlm", u"Hsxwxkml", u"Yjxkdm", u"Yjxkmc",
         {u"理学"_s, u"数学"_s}},
        {XS, u"Hsxwzydm", u"Hsxwzymc", true, u"070101"_s, u"Hsxwxkmlm", u"Hsxwxkml", u"Yjxkdm", u"Yjxkmc",
         {u"理学"_s, u"数学"_s}},
        {XB, u"Hbzydm", u"Hbzymc", false, u"070101"_s, u"Hbmlm", u"Hbml", u"Yjxkdm", u"Yjxkmc",
         {u"理学"_s, u"数学"_s}},
        // A code that is no item: the codes are taken, the names stay.
        {XB, u"Hbzydm", u"Hbzydm", false, u"999999"_s, u"Hbmlm", u"Hbml", u"Yjxkdm", u"Yjxkmc", {u"1"_s, u"1"_s}},
        // Only Enter in the name box's list derives.
        {TS, u"Hszym", u"Hszy", true, u"070101"_s, u"Hsmlm", u"Hsml", u"Yjxkdm", u"Yjxkmc",
         {u"理学"_s, u"数学"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(kindCode(c.kind) + " Enter in " + QString::fromUtf16(c.enter).toStdString()
                     + (c.inList ? " (list)" : ""));
        Loaded l(c.kind);
        OPEN_OR_SKIP(l);
        // The user types the code as they would.
        ASSERT_TRUE(l.w->focusBox(l.box(c.code)));
        // The code is typed into the box, as a user would type it, rather than written with
        // setBoxText.
        l.w->typeInto(l.box(c.code), c.typed);
        ASSERT_TRUE(l.w->focusBox(l.box(c.enter)));
        if (c.inList)
            l.w->pressEnterInList();
        else
            l.w->pressEnterInBox(l.box(c.enter));
        // With 999999, the codes are still cut to 99 and 9999. No list item matches, so the name
        // boxes keep their loaded text, 1.
        EXPECT_EQ(l.w->boxText(l.box(c.category)), c.typed.left(2));
        EXPECT_EQ(l.w->boxText(l.box(c.categoryName)), c.names[0]);
        EXPECT_EQ(l.w->boxText(l.box(c.firstLevel)), c.typed.left(4));
        EXPECT_EQ(l.w->boxText(l.box(c.firstLevelName)), c.names[1]);
        // Every case ends in Sfyjsy with its two-item list open, whichever box or list the Enter
        // came from.
        EXPECT_EQ(l.w->boxTag(l.w->curIndex()), u"Sfyjsy"_s);
        EXPECT_TRUE(l.w->listShown());
        EXPECT_EQ(listItems(*l.w), (QStringList{u"[是]"_s, u"[否]"_s}));
    }
}

// Focusing a box either opens a list, whose leading items are checked, or writes a hint into the
// hint box. Some cases first write other columns that choose the list's source.
TEST(KindWindows, WhatABoxShowsWhenItGetsTheFocus)
{
    struct Case
    {
        int kind;
        const char16_t *tag;
        // These texts choose a box's list. Szxb picks the units shown for Szdw and Zzyxs, and Zylx
        // picks which speciality list Hszy shows: 同等学力 gives a list starting at 010101, 工程硕士 one
        // starting at 200301.
        QHash<QString, QString> texts;   // boxes written first, by column
        bool listShown;
        QStringList firstItems;          // the list's first items
        // The hint is compared whole, including the four blanks, whose place differs between XS
        // and the other kinds.
        QString hint;
    };
    const QString blanks = u"    "_s;
    const Case cases[] = {
        // The academic master writes the blanks after the hint, the others before it.
        {XS, u"Sslwtm", {}, false, {}, inputHint(1000) + blanks},
        {XS, u"Lwpy1", {}, false, {}, inputHint(1002) + blanks},
        {XS, u"Dszc", {}, true, {u"[教授]"_s, u"[副教授]"_s, u"[研究员]"_s}, QString()},
        {XS, u"Dxbyyx", {}, true, {u"93071 [Halvenor]"_s}, QString()},
        {XS, u"Hsxwzymc", {}, true, {u"010101 [马克思主义哲学]"_s}, QString()},
        {XS, u"Hsxwxkmlm", {}, false, {u"01 [哲学]"_s}, QString()},
        {XB, u"Bslwtm", {}, false, {}, blanks + inputHint(1004)},
        {XB, u"Lwqzrq", {}, false, {}, blanks + inputHint(1011)},
        {XB, u"Thzjdw3", {}, false, {}, blanks + inputHint(1007)},
        {XB, u"Dszc", {}, true, {u"[教授]"_s, u"[研究员]"_s}, QString()},
        {XB, u"Hsmlm", {}, false, {u"01 [哲学]"_s}, QString()},
        {XB, u"Hbmlm", {}, false, {u"01 [哲学]"_s}, QString()},
        {XB, u"Yjxkdm", {}, false, {u"0101 [哲学]"_s}, QString()},
        {XB, u"Szdw", {{u"Szxb"_s, u"人文学部"_s}}, true, {u" [文学院]"_s, u" [历史学院]"_s}, QString()},
        {TS, u"Tjr1", {}, false, {}, blanks + inputHint(1008)},
        {TS, u"Lwpy2", {}, false, {}, blanks + inputHint(1009)},
        {TS, u"Wymc", {}, true, {u"[英语]"_s, u"[日语]"_s, u"[法语]"_s, u"[俄语]"_s, u"[德语]"_s, u"[西班牙语]"_s},
         QString()},
        {TS, u"Tjr1zw", {}, true, {u"011 [教授]"_s}, QString()},
        {TS, u"Hszy", {{u"Zylx"_s, u"同等学力"_s}}, true, {u"010101 [马克思主义哲学]"_s}, QString()},
        {TS, u"Hszy", {{u"Zylx"_s, u"工程硕士"_s}}, true, {u"200301 [机械工程]"_s}, QString()},
        {TS, u"Hsml", {{u"Hszym"_s, u"200101"_s}}, true, {u"20 [专业硕士]"_s}, QString()},
        {TS, u"Hxsml", {{u"Hszym"_s, u"070101"_s}}, true, {u"01 [哲学]"_s}, QString()},
        {TS, u"Zzyxs", {{u"Szxb"_s, u"人文学部"_s}}, true, {u" [文学院]"_s, u" [历史学院]"_s}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(kindCode(c.kind) + " " + QString::fromUtf16(c.tag).toStdString());
        Loaded l(c.kind);
        OPEN_OR_SKIP(l);
        // The texts are written before the focus arrives, so the focused box's list is built from
        // them.
        for (auto it = c.texts.cbegin(); it != c.texts.cend(); ++it)
            l.w->setBoxText(l.fx.d.boxByTag(it.key()), it.value());
        ASSERT_TRUE(l.w->focusBox(l.box(c.tag)));
        EXPECT_EQ(l.w->listShown(), c.listShown);
        const QStringList items = listItems(*l.w);
        // Only the list's leading items are compared. The size check ensures mid() returns as many
        // items as expected.
        ASSERT_GE(items.size(), c.firstItems.size());
        EXPECT_EQ(items.mid(0, c.firstItems.size()), c.firstItems);
        EXPECT_EQ(l.w->hintBox()->toPlainText(), c.hint);
    }
}

// A new record empties every box except a per-kind set of defaults, focuses the first box, returns
// to page 0, and leaves the record clean with toolbar buttons 2 to 4 disabled.
TEST(KindWindows, ANewRecord)
{
    struct Case
    {
        int kind;
        const char16_t *focus;
        // Boxes not named here must read empty, because QHash::value returns an empty string for a
        // missing tag.
        QHash<QString, QString> texts;   // by column; every other box empty
    };
    const Case cases[] = {
        {XS, u"Xh", {{u"Pydwm"_s, u"93071"_s}, {u"Ssxwdwm"_s, u"93071"_s}, {u"Pydw"_s, u"Halvenor"_s},
                     {u"Ssxwdw"_s, u"Halvenor"_s}, {u"Gbm"_s, u"156"_s}, {u"Gb"_s, u"中国"_s},
                     {u"Mzm"_s, u"01"_s}, {u"Mz"_s, u"汉族"_s}, {u"Dsdh"_s, u"无"_s}}},
        {XB, u"Xh", {{u"Pydwm"_s, u"93071"_s}, {u"Ssxwdwm"_s, u"93071"_s}, {u"Sbdwm"_s, u"93071"_s},
                     {u"Pydw"_s, u"Halvenor"_s}, {u"Ssxwdw"_s, u"Halvenor"_s}, {u"Sbdw"_s, u"Halvenor"_s},
                     {u"Gbm"_s, u"156"_s}, {u"Gb"_s, u"中国"_s}, {u"Mzm"_s, u"01"_s}, {u"Mz"_s, u"汉族"_s},
                     {u"Dsdh"_s, u"无"_s}}},
        {TS, u"Sqhm", {{u"Ssdwm"_s, u"93071"_s}, {u"Ssdw"_s, u"Halvenor"_s}, {u"Gbm"_s, u"156"_s},
                       {u"Gb"_s, u"中国"_s}, {u"Mzm"_s, u"01"_s}, {u"Mz"_s, u"汉族"_s}, {u"Tjr1"_s, u"无"_s},
                       {u"Tjr1dw"_s, u"无"_s}, {u"Tjr1zw"_s, u"无"_s}, {u"Tjr2"_s, u"无"_s},
                       {u"Tjr2dw"_s, u"无"_s}, {u"Tjr2zw"_s, u"无"_s}, {u"Dsdh"_s, u"无"_s},
                       {u"Zylx"_s, u"同等学力"_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(kindCode(c.kind));
        Loaded l(c.kind);
        OPEN_OR_SKIP(l);
        // The window is moved to page 2 first, so the return to page 0 is something commandNew
        // does.
        l.w->clickTab(2);
        l.w->commandNew();
        EXPECT_TRUE(l.fx.msg().nothingShown());
        for (int i = 0; i < l.w->boxCount(); ++i)
            EXPECT_EQ(l.w->boxText(i), c.texts.value(l.w->boxTag(i))) << l.w->boxTag(i).toStdString();
        EXPECT_EQ(l.w->boxTag(l.w->curIndex()), QString::fromUtf16(c.focus));
        EXPECT_EQ(l.w->focus().target, EntryWindow::Target::Box);
        EXPECT_EQ(l.w->currentPage(), 0);
        EXPECT_FALSE(l.fx.state().gDirty);
        for (int b : {2, 3, 4})
            EXPECT_FALSE(l.w->toolbarButtonEnabled(b)) << b;
        // Only the doctor's window has abstracts, and it must empty them too.
        if (auto *xb = qobject_cast<frmEditXB *>(l.w.get())) {
            EXPECT_TRUE(xb->abstractChinese().isEmpty());
            EXPECT_TRUE(xb->abstractForeign().isEmpty());
        }
    }
}

// These boxes already hold text in a freshly built window, with no student stored or loaded.
TEST(KindWindows, TheTextsBoxesHoldWhenTheWindowOpens)
{
    struct Case
    {
        int kind;
        const char16_t *tag;
        QString text;
    };
    const Case cases[] = {
        {XS, u"Xbm", u"性别码"_s}, {XS, u"Lwxtlym", u"选题来源码"_s}, {XS, u"Sfyjsy", u"否"_s},
        {XS, u"Gnkwfblws", u"0"_s}, {XB, u"Sbdw", u"Halvenor"_s}, {XB, u"Dsdh", QString()},
        {XB, u"Zls", u"0"_s}, {TS, u"Zylx", u"同等学力"_s}, {TS, u"Tjr2dw", u"无"_s}, {TS, u"Ssdwm", u"93071"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(kindCode(c.kind) + " " + QString::fromUtf16(c.tag).toStdString());
        ShippedKind fx(c.kind);
        if (!fx.ready)
            GTEST_SKIP() << "no shipped management database in the build";
        auto w = fx.window();
        EXPECT_EQ(w->boxText(fx.box(c.tag)), c.text);
    }
}

// The save button after a box is left: the academic master passes over the
// call when the box left the time before was optional; the others scan.
TEST(KindWindows, TheSaveButtonByKind)
{
    // optional[0] to [2] are boxes with optional captions, focused in turn. enabledAfterOptional
    // is the save button's state after leaving optional[1], when the box left before it,
    // optional[0], was also optional.
    struct Case
    {
        int kind;
        const char16_t *optional[3];
        bool enabledAfterOptional;
    };
    const Case cases[] = {
        {XS, {u"Yjfx", u"Dsnl", u"Dssfzh"}, false},
        {XB, {u"Dsnl", u"Dssfzh", u"Dsdh"}, true},
        {TS, {u"Tjr1dw", u"Tjr2", u"Tjr2dw"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(kindCode(c.kind));
        Loaded l(c.kind);
        OPEN_OR_SKIP(l);
        // A loaded record starts with the save button enabled.
        ASSERT_TRUE(l.w->toolbarButtonEnabled(2));
        const int name = l.box(u"Xm");
        l.w->setBoxText(name, QString());
        ASSERT_TRUE(l.w->focusBox(l.box(c.optional[0])));
        ASSERT_TRUE(l.w->focusBox(l.box(c.optional[1])));
        // Leaving optional[0] while Xm is empty disables the button in every kind.
        EXPECT_FALSE(l.w->toolbarButtonEnabled(2)) << "an empty required box";
        l.w->setBoxText(name, u"甲"_s);
        ASSERT_TRUE(l.w->focusBox(l.box(c.optional[2])));
        // After Xm is filled again, leaving optional[1] rescans for XB and TS and enables the
        // button. XS passes over that call because the box left before, optional[0], was optional,
        // so its button stays disabled.
        EXPECT_EQ(l.w->toolbarButtonEnabled(2), c.enabledAfterOptional);
    }
}

// Enter in the end date's date box writes the months between Lwqrq and the end date into Lwgzl and
// moves the focus there.
TEST(KindWindows, MonthsOfThesisWork)
{
    struct Case
    {
        QString start;
        QString end;
        // Going by the day counts in the comments: 30 days gives 0 and 31 days gives 1, and an end
        // one day before the start gives -1.
        QString months;   // box 124 after Enter
    };
    const Case cases[] = {
        {u"2006年03月01日"_s, u"2006年09月01日"_s, u"5"_s},    // 184 days
        {u"2006年03月01日"_s, u"2006年03月31日"_s, u"0"_s},    // 30 days
        {u"2006年03月01日"_s, u"2006年04月01日"_s, u"1"_s},    // 31 days
        {u"2006年03月01日"_s, u"2006年02月28日"_s, u"-1"_s},   // one day back
        {u"2005年01月01日"_s, u"2005年12月31日"_s, u"11"_s},   // 364 days
        {QString(), u"2006年09月01日"_s, u"7"_s},              // no start date: unchanged
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.start + u" - "_s + c.end).toStdString());
        Loaded l(TS);
        OPEN_OR_SKIP(l);
        const int start = l.box(u"Lwqrq"), end = l.box(u"Lwzrq"), months = l.box(u"Lwgzl");
        l.w->setBoxText(start, c.start);
        // The months box is preset to 7, so a case that writes nothing leaves a visible 7.
        l.w->setBoxText(months, u"7"_s);
        l.fx.state().gDirty = false;
        if (c.start.isEmpty()) {
            // An optional start date for this case, so that the empty box may stay.
            l.w->setBoxText(end, QString());
        }
        ASSERT_TRUE(l.w->focusBox(end));
        ASSERT_TRUE(l.w->dateBoxShown());
        l.w->typeIntoDateBox(c.end);
        l.w->pressEnterInDateBox();
        EXPECT_EQ(l.w->boxText(months), c.months);
        EXPECT_EQ(l.w->boxText(end), c.end);
        EXPECT_EQ(l.w->focus(), (EntryWindow::Focus{EntryWindow::Target::Box, months}));
    }
    // The same computation is also called directly: it accepts the hyphenated date form, and it
    // yields nullopt when either text is not a date.
    EXPECT_EQ(frmEditTS::workloadMonths(u"2006-03-01"_s, u"2006-09-01"_s), 5);
    EXPECT_EQ(frmEditTS::workloadMonths(u"2006年03月01日"_s, u"kein Datum"_s), std::nullopt);
}

// For TS, typing the application number copies it into Xh, and the record is stored and loaded by
// that number.
TEST(KindWindows, TheApplicationNumberKeysTheRecord)
{
    Loaded l(TS);
    OPEN_OR_SKIP(l);
    l.w->commandNew();
    const int number = l.box(u"Sqhm");
    l.w->typeInto(number, u"T2006009"_s);
    EXPECT_EQ(l.w->boxText(l.box(u"Xh")), u"T2006009"_s);
    // Xh already holds the copied number, so this loop leaves it alone. Every other empty box gets
    // a value of its field type: a date for R, 3 for N, 丙 otherwise. This lets the save pass its
    // required-box checks.
    for (int i = 0; i < l.w->boxCount(); ++i) {
        if (l.w->boxText(i).isEmpty() && i != number)
            l.w->setBoxText(i, getFieldType(l.fx.state(), l.w->boxTag(i)) == u"R"_s ? u"2006年01月02日"_s
                               : getFieldType(l.fx.state(), l.w->boxTag(i)) == u"N"_s ? u"3"_s
                                                                                        : u"丙"_s);
    }
    // The queued Ok answers the message that the F2 save shows.
    l.fx.msg().answer(Messenger::AnswerOk);
    l.w->pressF2();
    EXPECT_EQ(l.fx.stored(u"T2006009"_s, u"Sqhm"_s).toString(), u"T2006009"_s);
    // The grid's first column shows the application number, and a click loads by it.
    clickStudent(*l.w, u"T2006009"_s);
    EXPECT_EQ(l.w->boxText(number), u"T2006009"_s);
    EXPECT_EQ(l.w->boxText(l.box(u"Xm")), u"丙"_s);
}

// ---- the academic doctor's abstracts ------------------------------------------------

namespace {

// The path of the abstract file for xh in this kind's table, under the program folder.
QString lwPath(ShippedKind &fx, const QString &xh)
{
    return *abstractFilePath(fx.program.folder, fx.table, xh);
}

// An unopenable file gives an empty array, which the callers treat as a missing file.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Saving, leaving, reloading and saving again must write the same bytes. Reloading an abstract
// must not mark the record edited, so leaving the record afterwards raises no question.
TEST(DoctorAbstracts, ALoadAndASaveLeaveTheFileByteForByte)
{
    Loaded l(XB);
    OPEN_OR_SKIP(l);
    auto *xb = qobject_cast<frmEditXB *>(l.w.get());
    ASSERT_TRUE(xb);
    // A paragraph of exactly 70 columns, a second one, and a trailing line break.
    const QString seventy = QString(u"摘"_s).repeated(35);
    const QString chinese = seventy + u"\n第二段。\n"_s;
    const QString foreign = u"Abstract: one line.\nResearch Achievements: two.\n"_s;
    xb->chineseAbstractBox()->setPlainText(chinese);
    xb->foreignAbstractBox()->setPlainText(foreign);
    EXPECT_TRUE(l.fx.state().gDirty) << "an abstract edit is an edit of the record";
    l.fx.msg().answer(Messenger::AnswerOk);
    l.w->commandSave();
    // The first save must have written the file.
    const QByteArray first = fileBytes(lwPath(l.fx, u"2006001"_s));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_FALSE(l.fx.state().gDirty);

    clickStudent(*l.w, u"2006002"_s);
    // Both forms of the unsaved-changes question contain 存盘吗, so an empty filter means no question
    // was asked.
    EXPECT_TRUE(l.fx.msg().texts().filter(u"存盘吗"_s).isEmpty()) << "nothing was changed";
    EXPECT_TRUE(xb->abstractChinese().isEmpty());
    clickStudent(*l.w, u"2006001"_s);
    EXPECT_EQ(xb->abstractChinese(), chinese);
    EXPECT_EQ(xb->abstractForeign(), foreign);
    // Filling the abstract boxes from the file sets text programmatically, yet the flag must stay
    // clear.
    EXPECT_FALSE(l.fx.state().gDirty) << "the program's own fill is no edit";

    l.fx.msg().answer(Messenger::AnswerOk);
    l.w->commandSave();
    // The second save starts from reloaded text, so any change the load or save makes to line
    // breaks or wrapping would alter these bytes.
    EXPECT_EQ(fileBytes(lwPath(l.fx, u"2006001"_s)), first);
}

TEST(DoctorAbstracts, AnAbstractEditAsksBeforeItIsLost)
{
    struct Case
    {
        const char *leaving;
    };
    // An abstract edit alone must raise the question on every way of leaving. A Cancel reply keeps
    // the edit and the loaded student, 2006001 in box 0.
    for (const char *leaving : {"other row", "new record", "close"}) {
        SCOPED_TRACE(leaving);
        Loaded l(XB);
        OPEN_OR_SKIP(l);
        auto *xb = qobject_cast<frmEditXB *>(l.w.get());
        // The focus goes to the abstract first, as a user's edit would have it.
        ASSERT_TRUE(xb->focusControl(xb->chineseAbstractBox()));
        xb->chineseAbstractBox()->setPlainText(u"新摘要"_s);
        l.fx.msg().clear();
        l.fx.msg().answer(Messenger::AnswerCancel);
        if (std::string(leaving) == "other row")
            clickStudent(*l.w, u"2006002"_s);
        else if (std::string(leaving) == "new record")
            l.w->commandNew();
        else {
            l.w->show();
            l.w->commandClose();
        }
        ASSERT_FALSE(l.fx.msg().nothingShown());
        EXPECT_TRUE(l.fx.msg().shown().first().text.contains(u"存盘吗"_s));
        EXPECT_EQ(xb->abstractChinese(), u"新摘要"_s);
        EXPECT_EQ(l.w->boxText(0), u"2006001"_s);
    }
}

// The abstract boxes take the focus like any box: an empty required box refuses to be left for
// them. Once in, they show a ten-line guide in the hint box.
TEST(DoctorAbstracts, TheGuideAndTheFocusOfTheAbstractPage)
{
    Loaded l(XB);
    OPEN_OR_SKIP(l);
    auto *xb = qobject_cast<frmEditXB *>(l.w.get());
    // Leaving an empty required box for an abstract runs the box's checks.
    const int name = l.box(u"Xm");
    ASSERT_TRUE(l.w->focusBox(name));
    l.w->typeInto(name, QString());
    l.fx.msg().answer(Messenger::AnswerOk);
    // focusControl returns false when the box being left refuses, and the focus stays on Xm.
    EXPECT_FALSE(xb->focusControl(xb->chineseAbstractBox()));
    EXPECT_EQ(l.fx.msg().last().text, u"红色标志是必输字段"_s);
    EXPECT_EQ(l.w->focus(), (EntryWindow::Focus{EntryWindow::Target::Box, name}));
    l.w->typeInto(name, u"甲"_s);
    // The abstracts are on page 4, so the tab is selected before they are focused.
    l.w->clickTab(4);
    ASSERT_TRUE(xb->focusControl(xb->chineseAbstractBox()));
    EXPECT_EQ(l.w->hintBox()->toPlainText(), frmEditXB::abstractGuide());
    EXPECT_EQ(frmEditXB::abstractGuide().split(u'\n').size(), 10);
    ASSERT_TRUE(xb->focusControl(xb->foreignAbstractBox()));
    EXPECT_EQ(l.w->hintBox()->toPlainText(), frmEditXB::abstractGuide()) << "the foreign abstract keeps the hint";
}

// A character the abstract file cannot hold refuses the whole save. The message names the
// character and the foreign abstract. No file is written, and the changed name is not stored
// either, so the record stays dirty.
TEST(DoctorAbstracts, ACharacterTheFileCannotHoldRefusesTheSave)
{
    Loaded l(XB);
    OPEN_OR_SKIP(l);
    auto *xb = qobject_cast<frmEditXB *>(l.w.get());
    const QString before = l.fx.stored(u"2006001"_s, u"Xm"_s).toString();
    l.w->setBoxText(l.box(u"Xm"), u"新名"_s);
    xb->foreignAbstractBox()->setPlainText(u"Smile 😀 here"_s);
    l.fx.msg().clear();
    l.fx.msg().answer(Messenger::AnswerOk);
    l.w->pressF2();
    ASSERT_FALSE(l.fx.msg().nothingShown());
    EXPECT_TRUE(l.fx.msg().last().text.contains(u"😀"_s)) << l.fx.msg().last().text.toStdString();
    EXPECT_TRUE(l.fx.msg().last().text.contains(u"英文论文摘要"_s));
    EXPECT_FALSE(QFile::exists(lwPath(l.fx, u"2006001"_s)));
    EXPECT_EQ(l.fx.stored(u"2006001"_s, u"Xm"_s).toString(), before);
    EXPECT_TRUE(l.fx.state().gDirty);
}

// A path that exists but cannot be read as a file is named in a message. The abstract boxes are
// emptied rather than keeping the previous record's text, and the row still loads.
TEST(DoctorAbstracts, AnUnreadableFileIsNamedAndLeavesTheBoxesEmpty)
{
    Loaded l(XB);
    OPEN_OR_SKIP(l);
    auto *xb = qobject_cast<frmEditXB *>(l.w.get());
    xb->chineseAbstractBox()->setPlainText(u"旧"_s);
    // The flag is cleared, so the row change below raises no unsaved-changes question before the
    // load.
    l.fx.state().gDirty = false;
    // A folder where the file should be: it exists and cannot be read.
    const QString path = lwPath(l.fx, u"2006002"_s);
    ASSERT_TRUE(QDir().mkpath(path));
    l.fx.msg().clear();
    // Two Ok replies are queued for the messages the load may show. Only the last message is
    // checked.
    l.fx.msg().answer(Messenger::AnswerOk);
    l.fx.msg().answer(Messenger::AnswerOk);
    clickStudent(*l.w, u"2006002"_s);
    ASSERT_FALSE(l.fx.msg().nothingShown());
    EXPECT_TRUE(l.fx.msg().last().text.contains(path));
    EXPECT_TRUE(xb->abstractChinese().isEmpty());
    EXPECT_TRUE(xb->abstractForeign().isEmpty());
    EXPECT_EQ(l.w->boxText(0), u"2006002"_s);
}

// ---- the academic master's type-ahead and Down arrow ---------------------------------

TEST(KindWindows, OnlyTheBoxBeingEditedLooksUp)
{
    // With the nationality list open, writing another box programmatically must not run the
    // nationality lookup on Mzm and Mz. The write still counts as an edit.
    Loaded l(XS);
    OPEN_OR_SKIP(l, {{u"Mzm"_s, u"01"_s}, {u"Mz"_s, u"汉族"_s}});
    const int nation = l.box(u"Mz");
    ASSERT_TRUE(l.w->focusBox(nation));
    ASSERT_TRUE(l.w->listShown());
    // The memo editor writes its file name while the nationality list is open.
    l.w->setBoxText(l.box(u"Zxkycg"), u"XS2006001.CG"_s);
    EXPECT_EQ(l.w->boxText(l.box(u"Mzm")), u"01"_s);
    EXPECT_EQ(l.w->boxText(nation), u"汉族"_s);
    EXPECT_TRUE(l.fx.state().gDirty);
}

// Down in an open list box moves the focus into the list. Before that, XS rewrites the code box
// from the list's current item, so Mzm goes from F back to 01, while XB and TS leave F in place.
TEST(KindWindows, TheDownArrow)
{
    struct Case
    {
        int kind;
        bool reapplied;   // the selected item is written again into the pair
    };
    const Case cases[] = {{XS, true}, {XB, false}, {TS, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(kindCode(c.kind));
        Loaded l(c.kind);
        OPEN_OR_SKIP(l, {{u"Mzm"_s, u"01"_s}, {u"Mz"_s, u"汉族"_s}});
        const int nation = l.box(u"Mz"), code = l.box(u"Mzm");
        ASSERT_TRUE(l.w->focusBox(nation));
        ASSERT_EQ(l.w->lookupList()->currentItem()->text(), u"01 [汉族]"_s);
        // F is written directly into the code box, so a rewrite from the selected item is visible.
        l.w->setBoxText(code, u"F"_s);
        l.w->pressDownInBox(nation);
        EXPECT_EQ(l.w->focus().target, EntryWindow::Target::List);
        EXPECT_EQ(l.w->boxText(code), c.reapplied ? u"01"_s : u"F"_s);
    }
    // The academic master checks the box before the list takes the focus.
    Loaded l(XS);
    OPEN_OR_SKIP(l);
    const int nation = l.box(u"Mz");
    ASSERT_TRUE(l.w->focusBox(nation));
    l.w->typeInto(nation, QString());
    ASSERT_TRUE(l.w->listShown());
    l.fx.msg().answer(Messenger::AnswerOk);
    // For XS, Down on an empty required box shows the required-field message and the focus stays
    // in the box, not the list.
    l.w->pressDownInBox(nation);
    EXPECT_EQ(l.fx.msg().last().text, u"红色标志是必输字段"_s);
    EXPECT_EQ(l.w->focus(), (EntryWindow::Focus{EntryWindow::Target::Box, nation}));
}

// The page area moves only when the scroll thumb is released: the page stays put while the thumb
// is dragged. XB and TS move the focus to the page area during the drag, and XS does not.
TEST(KindWindows, TheScrollBoxMovesThePageWhenTheDragEnds)
{
    struct Case
    {
        int kind;
        bool pageFocusedWhileDragging;
    };
    const Case cases[] = {{XS, false}, {XB, true}, {TS, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(kindCode(c.kind));
        Loaded l(c.kind);
        OPEN_OR_SKIP(l);
        // This height is small enough that the page scroll bar is shown, which is asserted next.
        l.w->resize(1100, 360);
        l.w->show();
        QScrollBar *bar = l.w->pageScrollBar();
        ASSERT_TRUE(bar->isVisible());
        ASSERT_TRUE(l.w->focusBox(l.box(u"Xm")));
        const int top = l.w->pageArea()->y();
        bar->setSliderDown(true);
        bar->setSliderPosition(bar->maximum());
        EXPECT_EQ(l.w->pageArea()->y(), top) << "the page stays while the thumb is dragged";
        EXPECT_EQ(l.w->focus().target == EntryWindow::Target::PageArea, c.pageFocusedWhileDragging);
        bar->setSliderDown(false);
        // On release, the page area moves up by the bar's maximum.
        EXPECT_EQ(l.w->pageArea()->y(), top - bar->maximum());

        // A window made high enough puts the page back without taking the
        // focus from a box (whose checks would complain).
        const int name = l.box(u"Xm");
        ASSERT_TRUE(l.w->focusBox(name));
        l.w->typeInto(name, QString());
        l.fx.msg().clear();
        // The bar is hidden at 900 pixels high, and the page returns to its top. The focused box
        // with empty Xm keeps the focus, so no required-field message appears.
        l.w->resize(1100, 900);
        EXPECT_FALSE(bar->isVisible());
        EXPECT_EQ(l.w->pageArea()->y(), top);
        EXPECT_TRUE(l.fx.msg().nothingShown());
        EXPECT_EQ(l.w->focus(), (EntryWindow::Focus{EntryWindow::Target::Box, name}));
    }
}

// ---- a student entered, saved, loaded and deleted as a user would --------------------

namespace {

// Types every box the user can reach, in box order, the way the window takes
// it: dates into the date box, everything else into the box itself.
void typeStudent(EntryWindow &w, ShippedKind &fx, const QString &number, const QString &name)
{
    // Each reachable box gets a value: dates go into the date box, the key box gets the number, Xm
    // gets the name, N columns get 2, and all other columns get 乙. Focusing the page area at the
    // end leaves the last box, the same way every earlier box was left.
    const EntryDescriptor &d = fx.d;
    for (int i = 0; i < d.boxCount(); ++i) {
        const BoxDef &b = d.boxes.at(i);
        if (!b.visible || !b.enabled)
            continue;
        // Focusing in box order runs each left box's checks in turn, so an unreachable box fails
        // here.
        ASSERT_TRUE(w.focusBox(i)) << b.tag.toStdString();
        const QString type = getFieldType(fx.state(), b.tag);
        if (type == u"R"_s) {
            ASSERT_TRUE(w.dateBoxShown());
            w.typeIntoDateBox(u"2006年03月01日"_s);
            continue;
        }
        const QString text = i == d.keyBox ? number : b.tag == u"Xm"_s ? name : type == u"N"_s ? u"2"_s : u"乙"_s;
        w.typeInto(i, text);
    }
    ASSERT_TRUE(w.focusPageArea());
}

} // namespace

// For each kind, a new student is typed in and saved, then loaded back after visiting another row,
// changed with F2, and finally another row is deleted.
TEST(KindWindows, AStudentEnteredSavedLoadedAndDeleted)
{
    for (int kind : {XS, XB, TS}) {
        SCOPED_TRACE(kindCode(kind));
        Loaded l(kind);
        OPEN_OR_SKIP(l);
        EntryWindow &w = *l.w;
        w.commandNew();
        typeStudent(w, l.fx, u"2006003"_s, u"丁"_s);
        EXPECT_TRUE(l.fx.msg().nothingShown()) << l.fx.msg().texts().join(u'|').toStdString();
        // The academic master's button waits for a box left after a required one.
        EXPECT_EQ(w.toolbarButtonEnabled(2), kind != XS);
        l.fx.msg().answer(Messenger::AnswerOk);
        w.commandSave();
        EXPECT_EQ(l.fx.msg().last().text, u"保存成功!"_s);
        EXPECT_EQ(l.fx.stored(u"2006003"_s, u"Xm"_s).toString(), u"丁"_s);
        // Row 0 plus one row for each of the three stored students, since the grid's data rows
        // start at 1.
        EXPECT_EQ(w.browseGrid().rows(), 4);

        // Another student and back: the boxes show what was stored.
        clickStudent(w, u"2006002"_s);
        // 2006002 is the fixture's stored student, whose name column reads 2.
        EXPECT_EQ(w.boxText(l.box(u"Xm")), u"2"_s);
        clickStudent(w, u"2006003"_s);
        EXPECT_EQ(w.boxText(l.box(u"Xm")), u"丁"_s);
        EXPECT_EQ(w.boxText(l.box(u"Csrq")), u"2006年03月01日"_s);

        // F2 saves a change; the grid row shows it.
        w.typeInto(l.box(u"Xm"), u"戊"_s);
        l.fx.msg().answer(Messenger::AnswerOk);
        w.pressF2();
        EXPECT_EQ(l.fx.stored(u"2006003"_s, u"Xm"_s).toString(), u"戊"_s);

        // The row clicked is deleted; grid and table agree.
        clickStudent(w, u"2006002"_s);
        // Button 4 must be enabled on a loaded row before the delete is attempted. The queued Yes
        // answers the delete's question.
        ASSERT_TRUE(w.toolbarButtonEnabled(4));
        l.fx.msg().answer(Messenger::AnswerYes);
        w.commandDelete();
        EXPECT_FALSE(l.fx.stored(u"2006002"_s, u"xh"_s).isValid());
        QStringList shown;
        for (int r = 1; r < w.browseGrid().rows(); ++r)
            shown << w.browseGrid().textMatrix(r, 1);
        // The deleted row is gone from the grid, and the rest keep their order.
        EXPECT_EQ(shown, (QStringList{u"2006001"_s, u"2006003"_s}));
    }
}

// Pictures of every page of each window with a student loaded, for a look
// beside the layouts; written only when ENTRY_SHOTS names a folder.
TEST(KindWindows, Screenshots)
{
    // The test runs only when ENTRY_SHOTS names a folder, and pictures are written there.
    const QString dir = qEnvironmentVariable("ENTRY_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "ENTRY_SHOTS not set";
    for (const EntryKind &k : entryKinds()) {
        Loaded l(k.kind);
        OPEN_OR_SKIP(l);
        EntryWindow &w = *l.w;
        w.commandNew();
        typeStudent(w, l.fx, u"2006003"_s, u"丁一"_s);
        // Long values, to see them whole.
        w.setBoxText(l.box(u"Sfzh"), u"11010519491231002X"_s);
        w.setBoxText(l.box(u"Zzmm"), u"中国国民党革命委员会会员"_s);
        w.setBoxText(l.box(u"Gb"), u"圣赫勒拿-阿森松-特里斯坦达库尼亚"_s);
        if (auto *xb = qobject_cast<frmEditXB *>(&w)) {
            xb->chineseAbstractBox()->setPlainText(u"论文题目：示例\n作者简介：丁一，男。"_s);
            xb->foreignAbstractBox()->setPlainText(u"Title of the Dr.Degree's Thesis: Example"_s);
        }
        l.fx.msg().answer(Messenger::AnswerOk);
        w.pressF2();
        clickStudent(w, u"2006003"_s);
        w.resize(1280, 760);
        w.show();
        // Each page is pictured, named after the window's objectName with a page number starting
        // at 1.
        for (int page = 0; page < w.pageArea()->count(); ++page) {
            w.clickTab(page);
            // The first visible, enabled code-table box on the page is focused, so its open list
            // appears in the picture. The lambda returns -1 when the page has none, and then
            // nothing is focused.
            const int first = [&] {
                for (int i = 0; i < w.boxCount(); ++i)
                    if (l.fx.d.boxes.at(i).page == page && l.fx.d.boxes.at(i).visible && l.fx.d.boxes.at(i).enabled
                        && l.fx.d.boxes.at(i).lookup.type == LookupType::CodeTable)
                        return i;
                return -1;
            }();
            if (first >= 0)
                w.focusBox(first);
            QCoreApplication::processEvents();
            EXPECT_TRUE(w.grab().save(dir + u"/"_s + w.objectName() + u"_page%1.png"_s.arg(page + 1)));
        }
        // A list at the page's right edge.
        w.focusBox(l.box(u"Zzmm"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(dir + u"/"_s + w.objectName() + u"_list.png"_s));
        l.fx.state().gDirty = false;
    }
}

// A code box whose list is kept hidden still fills its name box from a typed code.
TEST(KindWindows, AHiddenListStillAppliesATypedCode)
{
    // These code boxes show no list on focus, yet a typed code that matches an item still writes
    // that item's name into the partner box.
    struct Case
    {
        int kind;
        const char16_t *code;
        const char16_t *name;
        QString typed;
        QString expected;
    };
    const Case cases[] = {
        {XB, u"Hsmlm", u"Hsml", u"07"_s, u"理学"_s},
        {XB, u"Yjxkdm", u"Yjxkmc", u"0701"_s, u"数学"_s},
        {XS, u"Hsxwxkmlm", u"Hsxwxkml", u"07"_s, u"理学"_s},
        // Inside the exception range a text that is no whole item is not applied.
        {XB, u"Hbmlm", u"Hbml", u"0"_s, u"1"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(kindCode(c.kind) + " " + QString::fromUtf16(c.code).toStdString());
        Loaded l(c.kind);
        OPEN_OR_SKIP(l);
        ASSERT_TRUE(l.w->focusBox(l.box(c.code)));
        EXPECT_FALSE(l.w->listShown());
        l.w->typeInto(l.box(c.code), c.typed);
        EXPECT_EQ(l.w->boxText(l.box(c.name)), c.expected);
    }
}

// Inside a kind's exception range a text that is no item's name is not
// applied; just outside it, it stays as a free name with the code "F".
TEST(KindWindows, TheTypeAheadExceptionRange)
{
    // 学 is typed into a box whose list is open. Inside the exception range the partner keeps its
    // loaded 1. Just outside it, the partner gets the code F and the typed text stays as a free
    // name.
    struct Case
    {
        int kind;
        const char16_t *typedInto;
        const char16_t *partner;
        QString partnerAfter;
    };
    // Kind 3 has no letter constant here and is traced by its number. For TS the range runs the
    // other way: typing into the code box Yjxkdm leaves Yjxkmc at 1.
    const Case cases[] = {
        {3, u"Yjxkmc", u"Yjxkdm", u"1"_s}, {3, u"Fpdwlb", u"Fpdwlbm", u"F"_s},
        {XS, u"Yjxkmc", u"Yjxkdm", u"1"_s}, {XS, u"Fpdwlb", u"Fpdwlbm", u"F"_s},
        {XB, u"Yjxkmc", u"Yjxkdm", u"1"_s}, {XB, u"Fpdwlb", u"Fpdwlbm", u"F"_s},
        {TS, u"Yjxkdm", u"Yjxkmc", u"1"_s}, {TS, u"Yjxkmc", u"Yjxkdm", u"F"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + QString::fromUtf16(c.typedInto).toStdString());
        Loaded l(c.kind);
        OPEN_OR_SKIP(l);
        const int box = l.box(c.typedInto);
        ASSERT_TRUE(l.w->focusBox(box));
        ASSERT_TRUE(l.w->listShown());
        l.w->typeInto(box, u"学"_s);
        EXPECT_EQ(l.w->boxText(l.box(c.partner)), c.partnerAfter);
    }
}

// Each kind has its own window title and tab texts. The speciality search, commZY, sets the shared
// query field to that kind's speciality column and asks the host for one search under one caption.
TEST(KindWindows, CaptionPagesAndTheSpecialitySearch)
{
    struct Case
    {
        int kind;
        QString caption;
        QStringList pages;
        QString major;
    };
    const Case cases[] = {
        {XS, u"学历硕士数据输入"_s, {u"第一页(自然属性)"_s, u"第二页(答辩属性)"_s, u"第三页(审评属性)"_s}, u"HSXWZYMC"_s},
        {XB, u"学历博士数据输入"_s, {u"自然属性"_s, u"答辩属性"_s, u"审评属性"_s, u"专家属性"_s, u"论文摘要"_s}, u"HBZYMC"_s},
        {TS, u"同等学力硕士数据输入"_s, {u"第一页(自然属性)"_s, u"第二页(答辩属性)"_s, u"第三页(审评属性)"_s}, u"HSZY"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(kindCode(c.kind));
        ShippedKind fx(c.kind);
        if (!fx.ready)
            GTEST_SKIP() << "no shipped management database in the build";
        auto w = fx.window();
        EXPECT_EQ(w->windowTitle(), c.caption);
        QStringList pages;
        for (int p = 0; p < w->pageArea()->count(); ++p)
            pages << w->pageArea()->tabText(p);
        EXPECT_EQ(pages, c.pages);
        QStringList captions;
        // The connection is made before searchMenu, so the emission is collected. Exactly one
        // caption is expected, so a repeated emission fails.
        QObject::connect(w.get(), &EntryWindow::searchRequested, [&](const QString &t) { captions << t; });
        w->searchMenu(u"commZY"_s);
        EXPECT_EQ(fx.state().gQueryField, c.major);
        EXPECT_EQ(captions, QStringList{u"按专业查询"_s});
    }
}
