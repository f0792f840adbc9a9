// Column input of the professional master's window: Enter jumps, checks,
// the lookup list with its code pairs and type-ahead, the speciality
// derivations and the date box.
#include "entryfixture.h"

#include "data/records.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace entryfixture;

namespace {

class ZsInput : public ::testing::Test
{
protected:
    ZsProgram fx;
    std::unique_ptr<frmEditZS> w = fx.window();

    QStringList listItems() const
    {
        QStringList items;
        for (int k = 0; k < w->lookupList()->count(); ++k)
            items << w->lookupList()->item(k)->text();
        return items;
    }
    // The box that has the focus; for a date column the box the date box stands over.
    int focusedBox() const
    {
        if (w->focus().target == EntryWindow::Target::DateBox)
            return w->curIndex();
        return w->focus().target == EntryWindow::Target::Box ? w->focus().box : -1;
    }
    // Fills every box with something that passes its checks, as a loaded record would.
    void fillAll()
    {
        for (int i = 0; i < w->boxCount(); ++i) {
            const QString type = typeOf(w->boxTag(i));
            w->setBoxText(i, type == u"N"_s ? u"1"_s : type == u"R"_s ? u"2001年02月03日"_s : u"x"_s);
        }
    }
};

} // namespace

TEST_F(ZsInput, DescriptorHasOneBoxPerColumnInOrder)
{
    const EntryDescriptor &d = zsDescriptor();
    ASSERT_EQ(d.boxCount(), 112);
    EXPECT_EQ(d.boxes.at(0).tag, u"Xh"_s);
    EXPECT_EQ(d.boxes.at(32).tag, u"Dsxm"_s);
    EXPECT_EQ(d.boxes.at(110).tag, u"Zylx"_s);
    EXPECT_EQ(d.boxes.at(111).tag, u"Szyxs"_s);
    QSet<QString> tags;
    for (const BoxDef &b : d.boxes)
        tags.insert(b.tag.toUpper());
    EXPECT_EQ(tags.size(), 112);
    // Every shown box lies on its page inside the page area.
    const QRect area(0, 0, d.pageTwips.width(), d.pageTwips.height() - 400);
    for (int i = 0; i < d.boxCount(); ++i) {
        if (d.boxes.at(i).visible) {
            EXPECT_TRUE(area.contains(d.boxes.at(i).twips)) << i;
        }
    }
}

TEST_F(ZsInput, HintTableHasTwelveTexts)
{
    for (int id = 1000; id <= 1011; ++id)
        EXPECT_FALSE(inputHint(id).isEmpty()) << id;
    EXPECT_EQ(inputHint(1004), inputHint(1000));
    EXPECT_TRUE(inputHint(999).isEmpty());
    EXPECT_TRUE(inputHint(1012).isEmpty());
}

TEST_F(ZsInput, EnterJumps)
{
    struct Case { int from; int to; int page; };
    const Case cases[] = {
        {0, 1, 0}, {2, 4, 0}, {4, 6, 0},       // generic: hidden code boxes are passed over
        {19, 21, 0}, {23, 25, 0}, {25, 27, 0}, {29, 111, 0}, {111, 32, 0},
        {38, 39, 1}, {46, 48, 1}, {53, 55, 1}, {77, 78, 2},
        {107, 110, 1},                          // the disabled memo-name boxes are passed over
        {39, 40, 1}, {49, 52, 1}, {62, 63, 1},
    };
    for (const Case &c : cases) {
        fillAll();
        fx.msg().clear();
        ASSERT_TRUE(w->focusBox(c.from) || w->focus().target == EntryWindow::Target::DateBox) << c.from;
        if (w->focus().target == EntryWindow::Target::DateBox)
            w->pressEnterInDateBox();
        else
            w->pressEnterInBox(c.from);
        EXPECT_EQ(focusedBox(), c.to) << "Enter in box " << c.from;
        EXPECT_EQ(w->currentPage(), c.page) << "Enter in box " << c.from;
        EXPECT_TRUE(fx.msg().nothingShown()) << c.from;
    }
}

TEST_F(ZsInput, EnterInLastBoxesWithNothingAfterKeepsTheFocus)
{
    fillAll();
    ASSERT_TRUE(w->focusBox(111));
    // From 111 the fixed jump goes to 32; from 110 only with a type. The last
    // box has no box after it: the generic search stays.
    w->setBoxText(110, QString());
    ASSERT_TRUE(w->focusBox(110));
    w->pressEnterInBox(110);
    EXPECT_EQ(focusedBox(), 110);
}

TEST_F(ZsInput, RequiredTextCheckKeepsTheFocusAndTheNextEnterOnlyClearsTheFlag)
{
    fillAll();
    w->setBoxText(1, QString());
    ASSERT_TRUE(w->focusBox(1));
    w->pressEnterInBox(1);
    ASSERT_EQ(fx.msg().shown().size(), 1);
    EXPECT_EQ(fx.msg().last().text, u"红色标志是必输字段"_s);
    EXPECT_EQ(fx.msg().last().title, u"错误信息"_s);
    EXPECT_EQ(focusedBox(), 1);
    EXPECT_FALSE(w->inputError());   // the Enter that failed cleared it

    // Leaving by the mouse: message, focus stays, the flag stays set.
    fx.msg().clear();
    EXPECT_FALSE(w->focusBox(2));
    EXPECT_EQ(fx.msg().shown().size(), 1);
    EXPECT_EQ(focusedBox(), 1);
    EXPECT_TRUE(w->inputError());

    // Filled: the first Enter clears the flag, the second moves on.
    w->typeInto(1, u"张三"_s);
    w->pressEnterInBox(1);
    EXPECT_EQ(focusedBox(), 1);
    w->pressEnterInBox(1);
    EXPECT_EQ(focusedBox(), 2);

    // Blanks only pass the check.
    fx.msg().clear();
    w->setBoxText(1, u"  "_s);
    ASSERT_TRUE(w->focusBox(1));
    w->pressEnterInBox(1);
    EXPECT_TRUE(fx.msg().nothingShown());
    EXPECT_EQ(focusedBox(), 2);
}

TEST_F(ZsInput, NumberChecks)
{
    struct Case { QString typed; QString after; bool message; };
    const Case cases[] = {
        {QString(), u"0"_s, false},
        {u"   "_s, u"0"_s, false},
        {u"12"_s, u"12"_s, false},
        {u" -3 "_s, u" -3 "_s, false},
        {u"1a"_s, u"1a"_s, true},
        {u"40000"_s, u"40000"_s, true},
        {u"1.5"_s, u"1.5"_s, true},
    };
    for (const Case &c : cases) {
        fillAll();
        fx.msg().clear();
        ASSERT_TRUE(w->focusBox(63));
        w->typeInto(63, c.typed);
        w->pressEnterInBox(63);
        EXPECT_EQ(w->boxText(63), c.after) << c.typed.toStdString();
        if (c.message) {
            ASSERT_EQ(fx.msg().shown().size(), 1);
            EXPECT_EQ(fx.msg().last().text, u"该字段是数据值型！请正确输入。"_s);
            EXPECT_EQ(focusedBox(), 63);
            w->typeInto(63, u"1"_s);
            w->pressEnterInBox(63);
        } else {
            EXPECT_TRUE(fx.msg().nothingShown()) << c.typed.toStdString();
            EXPECT_EQ(focusedBox(), 64);
        }
    }
}

TEST_F(ZsInput, FocusShowsTheColumnsListOrHint)
{
    fillAll();
    ASSERT_TRUE(w->focusBox(4));
    EXPECT_TRUE(w->listShown());
    EXPECT_EQ(listItems(), (QStringList{u"1 [男]"_s, u"2 [女]"_s}));
    EXPECT_EQ(w->curIndex(), 4);

    ASSERT_TRUE(w->focusBox(61));
    EXPECT_FALSE(w->listShown());
    EXPECT_EQ(w->hintBox()->toPlainText(), u"    "_s + inputHint(1001));

    ASSERT_TRUE(w->focusBox(35));
    EXPECT_EQ(listItems(), (QStringList{u"[教授]"_s, u"[副教授]"_s, u"[研究员]"_s, u"[副研究员]"_s, u"[高级工程师]"_s}));
    EXPECT_TRUE(w->hintBox()->toPlainText().isEmpty());

    w->setBoxText(49, u"否"_s);
    ASSERT_TRUE(w->focusBox(49));
    EXPECT_EQ(listItems(), (QStringList{u"[是]"_s, u"[否]"_s}));
    EXPECT_EQ(w->lookupList()->currentRow(), 1);   // preselected: the box reads 否

    ASSERT_TRUE(w->focusBox(87));
    EXPECT_EQ(w->hintBox()->toPlainText(), u"    "_s + inputHint(1003));
    ASSERT_TRUE(w->focusBox(1));
    EXPECT_TRUE(w->hintBox()->toPlainText().isEmpty());
    EXPECT_FALSE(w->listShown());
}

TEST_F(ZsInput, CollegesOfTheDivision)
{
    fillAll();
    w->setBoxText(29, QString());
    ASSERT_TRUE(w->focusBox(111));
    EXPECT_EQ(listItems().size(), 3);   // an empty division offers every college
    w->setBoxText(29, u"理学部"_s);
    ASSERT_TRUE(w->focusBox(0));
    ASSERT_TRUE(w->focusBox(111));
    EXPECT_EQ(listItems(), (QStringList{u" [数学学院]"_s, u" [物理学院]"_s}));
    // A division with pattern characters matches literally.
    w->setBoxText(29, u"%"_s);
    ASSERT_TRUE(w->focusBox(0));
    ASSERT_TRUE(w->focusBox(111));
    EXPECT_TRUE(listItems().isEmpty());
}

TEST_F(ZsInput, TypeAheadInANameBox)
{
    fillAll();
    w->setBoxText(5, u"01"_s);
    w->setBoxText(6, u"汉族"_s);
    ASSERT_TRUE(w->focusBox(6));
    ASSERT_TRUE(w->listShown());

    w->typeInto(6, u"回"_s);       // the first character of a name: code F, the list scrolls
    EXPECT_EQ(w->boxText(5), u"F"_s);
    EXPECT_EQ(w->boxText(6), u"回"_s);

    w->typeInto(6, u"回族"_s);     // completed: the item's code
    EXPECT_EQ(w->boxText(5), u"03"_s);
    EXPECT_EQ(w->boxText(6), u"回族"_s);
    EXPECT_EQ(w->lookupList()->currentRow(), 2);

    w->typeInto(6, u"02"_s);       // a code typed into the name box picks the item
    EXPECT_EQ(w->boxText(5), u"02"_s);
    EXPECT_EQ(w->boxText(6), u"蒙古族"_s);

    w->typeInto(6, u"某族"_s);     // a free name
    EXPECT_EQ(w->boxText(5), u"F"_s);
    EXPECT_EQ(w->boxText(6), u"某族"_s);

    w->typeInto(6, u"F"_s);        // "F" runs no type-ahead
    EXPECT_EQ(w->boxText(5), u"F"_s);
    EXPECT_EQ(w->boxText(6), u"F"_s);

    w->setBoxText(5, u"03"_s);
    w->typeInto(6, QString());     // emptied: the code box keeps its code
    EXPECT_EQ(w->boxText(5), u"03"_s);
}

TEST_F(ZsInput, TypeAheadInACodeBox)
{
    fillAll();
    ASSERT_TRUE(w->focusBox(20));
    ASSERT_TRUE(w->listShown());
    w->typeInto(20, u"10002"_s);
    EXPECT_EQ(w->boxText(21), u"中国人民大学"_s);
    EXPECT_EQ(w->boxText(20), u"10002"_s);

    w->setBoxText(21, u"旧"_s);
    w->typeInto(20, u"100"_s);     // the start of a code: the list scrolls, nothing written
    EXPECT_EQ(w->boxText(21), u"旧"_s);

    w->typeInto(20, u"清华"_s);    // found inside an item: F into the code box, the text into the name box
    EXPECT_EQ(w->boxText(20), u"F"_s);
    EXPECT_EQ(w->boxText(21), u"清华"_s);
}

TEST_F(ZsInput, ExceptionRangeWritesNoFreeName)
{
    fillAll();
    w->setBoxText(43, u"081201"_s);
    w->setBoxText(44, u"计算机系统结构"_s);
    ASSERT_TRUE(w->focusBox(44));
    w->typeInto(44, u"不存在的专业"_s);
    EXPECT_EQ(w->boxText(43), u"081201"_s);
    w->typeInto(44, u"计算机软件与理论"_s);
    EXPECT_EQ(w->boxText(43), u"081202"_s);
}

TEST_F(ZsInput, EmptiedCollegeBoxTakesTheFirstCollege)
{
    fillAll();
    w->setBoxText(29, u"理学部"_s);
    ASSERT_TRUE(w->focusBox(111));
    w->typeInto(111, QString());
    EXPECT_EQ(w->boxText(111), u"数学学院"_s);
    EXPECT_EQ(w->boxText(38), u"数学学院"_s);   // copied into the supervisor's unit
}

TEST_F(ZsInput, PickingWithTheArrowKeysAndTheMouse)
{
    fillAll();
    ASSERT_TRUE(w->focusBox(8));
    w->pressDownInBox(8);
    EXPECT_EQ(w->focus().target, EntryWindow::Target::List);
    EXPECT_EQ(w->boxText(7), u"01"_s);
    EXPECT_EQ(w->boxText(8), u"中共党员"_s);
    w->selectListRow(2);
    EXPECT_EQ(w->boxText(7), u"13"_s);
    EXPECT_EQ(w->boxText(8), u"群众"_s);
    w->pressEnterInList();
    EXPECT_FALSE(w->listShown());
    EXPECT_EQ(w->focus().target, EntryWindow::Target::DateBox);
    EXPECT_EQ(w->curIndex(), 9);

    // A mouse press picks the item under it and moves on as Enter does.
    w->typeIntoDateBox(u"2001年02月03日"_s);
    ASSERT_TRUE(w->focusBox(12));
    w->pressOnListItem(1);
    EXPECT_EQ(w->boxText(11), u"2"_s);
    EXPECT_EQ(w->boxText(12), u"在职"_s);
    EXPECT_EQ(focusedBox(), 14);
    EXPECT_TRUE(w->listShown());   // box 14's own list
}

TEST_F(ZsInput, CopyOfTheTrainingUnitIntoTheSupervisorsUnit)
{
    fillAll();
    ASSERT_TRUE(w->focusBox(111));
    w->typeInto(111, u"物理"_s);
    EXPECT_EQ(w->boxText(38), u"物理"_s);
    w->typeInto(111, u"物理学"_s);
    EXPECT_EQ(w->boxText(38), u"物理学"_s);
}

TEST_F(ZsInput, LengthLimits)
{
    fillAll();
    // Box 0 starts with 20; a focus sets the column's size; Jg takes 8 whatever its size.
    EXPECT_EQ(w->lengthLimit(0), 20);
    ASSERT_TRUE(w->focusBox(0));
    EXPECT_EQ(w->lengthLimit(0), 12);
    w->typeInto(0, u"1234567890123"_s);
    EXPECT_EQ(w->boxText(0), u"x"_s);
    w->typeInto(0, u"123456789012"_s);
    EXPECT_EQ(w->boxText(0), u"123456789012"_s);
    ASSERT_TRUE(w->focusBox(10));
    EXPECT_EQ(w->lengthLimit(10), 8);

    // A longer text already in the box stays whole; typing may shorten it.
    w->setBoxText(10, u"一二三四五六七八九十"_s);
    ASSERT_TRUE(w->focusBox(2));
    ASSERT_TRUE(w->focusBox(10));
    EXPECT_EQ(w->boxText(10), u"一二三四五六七八九十"_s);
    w->box(10)->setCursorPosition(10);
    w->box(10)->insert(u"多"_s);   // a keystroke through the widget
    EXPECT_EQ(w->boxText(10), u"一二三四五六七八九十"_s);
    w->box(10)->backspace();
    EXPECT_EQ(w->boxText(10), u"一二三四五六七八九"_s);
}

TEST_F(ZsInput, SpecialityTypeTable)
{
    struct Case { QString type; QStringList texts; int focus; };
    const QStringList mpa = {u"200901"_s, u"公共管理"_s, u"20"_s, u"专业硕士"_s, u"2009"_s, u"公共管理硕士"_s};
    const QStringList mba = {u"200601"_s, u"工商管理硕士"_s, u"20"_s, u"专业硕士"_s, u"2006"_s, u"工商管理硕士"_s};
    const QStringList old = {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s};
    const Case cases[] = {
        {u"MPA"_s, mpa, 49},
        {u"EMBA"_s, mba, 49},
        {u"高校教师"_s, old, 44},
        {u"社会工作"_s, old, 49},
        {u"工程硕士"_s, old, 44},
    };
    for (const Case &c : cases) {
        fillAll();
        for (int k = 0; k < 6; ++k)
            w->setBoxText(43 + k, old.at(k));
        ASSERT_TRUE(w->focusBox(110));
        w->typeInto(110, c.type);
        w->pressEnterInList();
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(w->boxText(43 + k), c.texts.at(k)) << c.type.toStdString() << " box " << 43 + k;
        EXPECT_EQ(focusedBox(), c.focus) << c.type.toStdString();
        EXPECT_EQ(w->currentPage(), 1);
    }
}

TEST_F(ZsInput, SpecialityTypeByMousePress)
{
    fillAll();
    ASSERT_TRUE(w->focusBox(110));
    w->pressOnListItem(0);   // MPA
    EXPECT_EQ(w->boxText(110), u"MPA"_s);
    EXPECT_EQ(w->boxText(43), u"200901"_s);
    EXPECT_EQ(w->boxText(48), u"公共管理硕士"_s);
    EXPECT_EQ(focusedBox(), 49);
}

TEST_F(ZsInput, EnterInTheTypeBoxItselfDerivesNothing)
{
    fillAll();
    ASSERT_TRUE(w->focusBox(110));
    w->typeInto(110, u"MPA"_s);
    w->setBoxText(43, u"keep"_s);
    w->pressEnterInBox(110);
    EXPECT_EQ(w->boxText(43), u"keep"_s);
    EXPECT_EQ(focusedBox(), 49);

    w->setBoxText(110, QString());
    ASSERT_TRUE(w->focusBox(110));
    w->pressEnterInBox(110);
    EXPECT_EQ(focusedBox(), 110);
}

TEST_F(ZsInput, TeacherOffersTheDisciplineList)
{
    fillAll();
    w->setBoxText(110, u"高校教师"_s);
    ASSERT_TRUE(w->focusBox(44));
    EXPECT_EQ(listItems(), (QStringList{u"081201 [计算机系统结构]"_s, u"081202 [计算机软件与理论]"_s}));
}

TEST_F(ZsInput, EngineeringFieldThenEngineeringTexts)
{
    fillAll();
    ASSERT_TRUE(w->focusBox(110));
    w->typeInto(110, u"工程硕士"_s);
    w->pressEnterInList();
    ASSERT_EQ(focusedBox(), 44);
    EXPECT_EQ(listItems(), (QStringList{u"430101 [机械工程]"_s, u"430112 [计算机技术]"_s}));
    w->selectListRow(1);
    EXPECT_EQ(w->boxText(43), u"430112"_s);
    EXPECT_EQ(w->boxText(44), u"计算机技术"_s);
    w->pressEnterInList();
    EXPECT_EQ(w->boxText(45), u"20"_s);
    EXPECT_EQ(w->boxText(46), u"专业硕士"_s);
    EXPECT_EQ(w->boxText(47), u"2003"_s);
    EXPECT_EQ(w->boxText(48), u"工程硕士"_s);
    EXPECT_EQ(focusedBox(), 49);

    // Enter typed in box 43 itself takes the code's first characters instead.
    ASSERT_TRUE(w->focusBox(43));
    w->pressEnterInBox(43);
    EXPECT_EQ(w->boxText(45), u"43"_s);
    EXPECT_EQ(w->boxText(47), u"4301"_s);
    EXPECT_EQ(focusedBox(), 49);
}

TEST_F(ZsInput, CodeDerivationPicksCategoryAndFirstLevelNames)
{
    fillAll();
    w->setBoxText(110, u"高校教师"_s);
    ASSERT_TRUE(w->focusBox(43));
    w->typeInto(43, u"081201"_s);
    EXPECT_EQ(w->boxText(44), u"计算机系统结构"_s);
    w->pressEnterInBox(43);
    EXPECT_EQ(w->boxText(45), u"08"_s);
    EXPECT_EQ(w->boxText(46), u"工学"_s);
    EXPECT_EQ(w->boxText(47), u"0812"_s);
    EXPECT_EQ(w->boxText(48), u"计算机科学与技术"_s);
    EXPECT_EQ(focusedBox(), 49);
    EXPECT_TRUE(w->listShown());
    EXPECT_TRUE(fx.msg().nothingShown());
}

TEST_F(ZsInput, DateBoxTakesOverAndWritesBack)
{
    fillAll();
    w->setBoxText(9, u"1980年05月06日"_s);
    ASSERT_FALSE(w->focusBox(9) && w->focus().target == EntryWindow::Target::Box);
    EXPECT_EQ(w->focus().target, EntryWindow::Target::DateBox);
    EXPECT_TRUE(w->dateBoxShown());
    EXPECT_EQ(w->dateBox()->text(), u"1980年05月06日"_s);
    EXPECT_EQ(w->lastIndex(), 9);
    w->pressEnterInDateBox();
    EXPECT_EQ(w->boxText(9), u"1980年05月06日"_s);
    EXPECT_FALSE(w->dateBoxShown());
    EXPECT_EQ(focusedBox(), 10);
    EXPECT_TRUE(w->dateBoxDigits().isEmpty());   // reset for the next date
    EXPECT_TRUE(fx.msg().nothingShown());
}

TEST_F(ZsInput, DateBoxCases)
{
    struct Case
    {
        int box;            // 17 required, 22 optional in the fixture
        QString typed;
        QString boxAfter;   // when accepted
        bool refused;
    };
    const Case cases[] = {
        {17, u"2003年09月01日"_s, u"2003年09月01日"_s, false},
        {17, QString(), QString(), true},                    // required and empty
        {17, u"2003年13月01日"_s, QString(), true},           // month 13
        {17, u"2003年02月30日"_s, QString(), true},
        {22, QString(), QString(), false},                   // optional and empty: the box empties
        {22, u"2003年13月01日"_s, QString(), true},           // optional but no date: refused until mended
        {22, u"2004年02月29日"_s, u"2004年02月29日"_s, false},
    };
    for (const Case &c : cases) {
        fillAll();
        fx.msg().clear();
        w->focusBox(c.box);
        ASSERT_EQ(w->focus().target, EntryWindow::Target::DateBox);
        w->typeIntoDateBox(c.typed);
        const bool moved = w->focusBox(c.box + 1 == 18 ? 19 : 23);
        if (c.refused) {
            EXPECT_FALSE(moved) << c.typed.toStdString();
            EXPECT_EQ(w->focus().target, EntryWindow::Target::DateBox);
            ASSERT_EQ(fx.msg().shown().size(), 1);
            EXPECT_EQ(fx.msg().last().text, u"日期输入有误! \r不能为空，格式为：yyyy-mm-dd !"_s);
            EXPECT_TRUE(w->inputError());
            // Enter only clears the flag; a good date then leaves.
            w->pressEnterInDateBox();
            EXPECT_FALSE(w->inputError());
            EXPECT_EQ(w->focus().target, EntryWindow::Target::DateBox);
            fx.msg().clear();
            w->typeIntoDateBox(u"2003年09月01日"_s);
            w->pressEnterInDateBox();
            EXPECT_EQ(w->boxText(c.box), u"2003年09月01日"_s);
        } else {
            EXPECT_TRUE(moved) << c.typed.toStdString();
            EXPECT_TRUE(fx.msg().nothingShown());
            EXPECT_EQ(w->boxText(c.box), c.boxAfter);
        }
    }
}

TEST_F(ZsInput, EnterInTheThesisEndDateGoesToTheType)
{
    fillAll();
    w->focusBox(40);
    ASSERT_EQ(w->focus().target, EntryWindow::Target::DateBox);
    w->pressEnterInDateBox();
    EXPECT_EQ(focusedBox(), 110);
}

TEST_F(ZsInput, PageChangeHidesTheListAndClearsTheHint)
{
    fillAll();
    ASSERT_TRUE(w->focusBox(62));
    EXPECT_FALSE(w->hintBox()->toPlainText().isEmpty());
    w->clickTab(1);   // the page already shown: nothing changes
    EXPECT_FALSE(w->hintBox()->toPlainText().isEmpty());
    w->clickTab(2);
    EXPECT_TRUE(w->hintBox()->toPlainText().isEmpty());
    ASSERT_TRUE(w->focusBox(4));
    EXPECT_TRUE(w->listShown());
    w->mouseOnPageArea();
    EXPECT_FALSE(w->listShown());
    w->clickBox(4);   // a click reopens the list
    EXPECT_TRUE(w->listShown());
}
