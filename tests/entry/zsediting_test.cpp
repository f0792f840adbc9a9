// A save or a typed text while a box is still being edited, with real focus
// and key events: the save takes what the box being edited shows, and a box
// entered with a value is overwritten by typing.
#include "activewindow.h"
#include "entryfixture.h"

#include "widgets/recordgrid.h"
#include "data/records.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace entryfixture;

namespace {

// Keystrokes carrying characters that have no key of their own.
void typeText(QWidget *target, const QString &text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

const QString kDateMessage = u"日期输入有误! \r不能为空，格式为：yyyy-mm-dd !"_s;

class ZsEditing : public ::testing::Test
{
protected:
    ZsEditing()
    {
        fx.addStudent(u"2006001"_s, u"甲"_s);
        fx.addStudent(u"2006002"_s, u"乙"_s, {{u"Mzm"_s, u"03"_s}, {u"Mz"_s, u"回族"_s}});
        w->fillBrowseGrid(gridQuery(kTable));
        w->resize(1100, 650);
        showActive(w.get());
    }
    ~ZsEditing() override
    {
        fx.state().gDirty = false;
        w->close();
    }

    void load(const QString &xh)
    {
        RecordGrid &grid = w->browseGrid();
        for (int r = 1; r < grid.rows(); ++r) {
            if (grid.textMatrix(r, 1) == xh) {
                grid.setCurrentCell(r, 1);
                w->gridClicked();
            }
        }
        ASSERT_EQ(w->boxText(0), xh);
    }
    void click(QWidget *target)
    {
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(4, target->height() / 2));
        QApplication::processEvents();
    }
    QAction *toolbarAction(const QString &name)
    {
        for (QAction *a : w->toolBar()->actions())
            if (a->objectName() == name)
                return a;
        return nullptr;
    }

    ZsProgram fx;
    std::unique_ptr<frmEditZS> w = fx.window();
    const int birth = zsDescriptor().boxByTag(u"Csrq"_s);
    const int nation = zsDescriptor().boxByTag(u"Mz"_s);
    const int nationCode = zsDescriptor().boxByTag(u"Mzm"_s);
    const int sex = zsDescriptor().boxByTag(u"Xb"_s);
};

} // namespace

TEST_F(ZsEditing, EverySaveTakesTheDateBeingTyped)
{
    ASSERT_TRUE(w->isActiveWindow()) << "the platform gives no focus";
    enum class Save { Toolbar, F2, Question };
    struct Case { Save save; QString typed; QString stored; bool refused; };
    const Case cases[] = {
        {Save::Toolbar, u"19900505"_s, u"1990-05-05"_s, false},
        {Save::F2, u"19900506"_s, u"1990-05-06"_s, false},
        {Save::Question, u"19900507"_s, u"1990-05-07"_s, false},
        {Save::Toolbar, u"19901345"_s, u"2001-02-03"_s, true},
        {Save::F2, u"19909999"_s, u"2001-02-03"_s, true},
        {Save::Question, u"19900231"_s, u"2001-02-03"_s, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        fx.state().gDirty = false;
        {
            Database db;
            db.open(fx.program.folder.databaseFile(u"zyss_db.mdb"_s));
            db.exec(u"UPDATE "_s + quoteIdent(kTable) + u" SET Csrq = '2001-02-03'"_s);
        }
        w->fillBrowseGrid(gridQuery(kTable));
        load(u"2006001"_s);

        click(w->box(birth));
        ASSERT_EQ(w->focus().target, EntryWindow::Target::DateBox);
        ASSERT_EQ(QApplication::focusWidget(), w->dateBox());
        w->dateBox()->setCursorPosition(0);
        QTest::keyClicks(w->dateBox(), c.typed);
        fx.msg().clear();
        switch (c.save) {
        case Save::Toolbar:
            toolbarAction(u"commSave"_s)->trigger();
            break;
        case Save::F2:
            QTest::keyClick(w->dateBox(), Qt::Key_F2);
            break;
        case Save::Question:
            // The typed date makes no change yet; a program write elsewhere does.
            w->setBoxText(zsDescriptor().boxByTag(u"Bz"_s), c.typed);
            fx.msg().answer(Messenger::AnswerYes);
            w->newRecord();
            break;
        }
        EXPECT_EQ(fx.stored(u"2006001"_s, u"Csrq"_s).toString().toStdString(), c.stored.toStdString());
        if (c.refused) {
            EXPECT_TRUE(fx.msg().texts().contains(kDateMessage)) << fx.msg().texts().join(u'|').toStdString();
            EXPECT_FALSE(fx.msg().texts().contains(u"保存成功!"_s));
            // The date being typed is still there to be mended.
            EXPECT_EQ(w->focus().target, EntryWindow::Target::DateBox);
            EXPECT_EQ(w->boxText(0), u"2006001"_s);
            // Leave the box with a date so that the next case starts clean.
            w->dateBox()->clear();
            w->dateBox()->setCursorPosition(0);
            QTest::keyClicks(w->dateBox(), u"20010203"_s);
            w->pressEnterInDateBox();
        } else {
            EXPECT_EQ(fx.msg().texts().filter(u"保存成功!"_s).size(), 1) << fx.msg().texts().join(u'|').toStdString();
            EXPECT_FALSE(fx.msg().texts().contains(kDateMessage));
        }
    }
}

TEST_F(ZsEditing, ANumberBeingTypedIsCheckedBeforeTheSave)
{
    ASSERT_TRUE(w->isActiveWindow()) << "the platform gives no focus";
    load(u"2006001"_s);
    const int count = zsDescriptor().boxByTag(u"Scisls"_s);
    click(w->box(count));
    ASSERT_EQ(w->focus().box, count);
    QTest::keyClicks(w->box(count), u"x"_s);
    fx.msg().clear();
    QTest::keyClick(w->box(count), Qt::Key_F2);
    EXPECT_EQ(fx.msg().texts(), QStringList{u"该字段是数据值型！请正确输入。"_s});
    EXPECT_EQ(fx.stored(u"2006001"_s, u"Scisls"_s).toInt(), 1);
    EXPECT_EQ(w->focus().box, count);
}

// A decimal point followed by zeros reads as the whole number it stores as.
TEST_F(ZsEditing, AWholeNumberWithADecimalPointIsSaved)
{
    ASSERT_TRUE(w->isActiveWindow()) << "the platform gives no focus";
    load(u"2006001"_s);
    const int count = zsDescriptor().boxByTag(u"Scisls"_s);
    for (const QString &typed : {u"3."_s, u"4.0"_s}) {
        click(w->box(count));
        w->box(count)->selectAll();
        QTest::keyClicks(w->box(count), typed);
        fx.msg().clear();
        QTest::keyClick(w->box(count), Qt::Key_F2);
        EXPECT_FALSE(fx.msg().texts().contains(u"该字段是数据值型！请正确输入。"_s)) << typed.toStdString();
        EXPECT_EQ(fx.stored(u"2006001"_s, u"Scisls"_s).toInt(), typed.left(1).toInt()) << typed.toStdString();
    }
}

TEST_F(ZsEditing, TypingIntoALookupBoxReplacesItsValue)
{
    ASSERT_TRUE(w->isActiveWindow()) << "the platform gives no focus";
    load(u"2006002"_s);
    ASSERT_EQ(w->boxText(nation), u"回族"_s);
    // Enter from the sex box: the nation box takes the focus, its list preselects 回族.
    click(w->box(sex));
    ASSERT_EQ(w->focus().box, sex);
    QTest::keyClick(w->box(sex), Qt::Key_Return);
    ASSERT_EQ(w->focus().box, nation);
    ASSERT_EQ(QApplication::focusWidget(), w->box(nation));
    ASSERT_TRUE(w->listShown());
    ASSERT_NE(w->lookupList()->currentItem(), nullptr);
    EXPECT_TRUE(w->lookupList()->currentItem()->text().endsWith(u"[回族]"_s));
    EXPECT_EQ(w->box(nation)->selectedText(), u"回族"_s);

    typeText(w->box(nation), u"满族"_s);
    EXPECT_EQ(w->boxText(nation), u"满族"_s);
    EXPECT_EQ(w->boxText(nationCode), u"11"_s);
    QTest::keyClick(w->box(nation), Qt::Key_F2);
    EXPECT_EQ(fx.stored(u"2006002"_s, u"Mz"_s).toString(), u"满族"_s);
    EXPECT_EQ(fx.stored(u"2006002"_s, u"Mzm"_s).toString(), u"11"_s);
}
