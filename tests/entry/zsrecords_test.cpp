// The record life of the professional master's window: opening, loading
// from the grid, new records, saving, deleting, closing and the
// save-enable check.
#include "entryfixture.h"

#include "widgets/recordgrid.h"
#include "data/records.h"
#include "data/savelog.h"
#include "entry/entrywindows.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QScrollBar>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace entryfixture;

namespace {

class ZsRecords : public ::testing::Test
{
protected:
    ZsRecords()
    {
        fx.addStudent(u"2006001"_s, u"甲"_s);
        fx.addStudent(u"2006002"_s, u"乙"_s, {{u"Mzm"_s, u"03"_s}, {u"Mz"_s, u"回族"_s}});
        fx.addStudent(u"2006003"_s, u"丙"_s);
        w->fillBrowseGrid(gridQuery(kTable));
    }

    ZsProgram fx;
    std::unique_ptr<frmEditZS> w = fx.window();

    RecordGrid &grid() { return w->browseGrid(); }

    // A click on a grid row: the row becomes current, then the click.
    void clickRow(int row)
    {
        grid().setCurrentCell(row, 1);
        w->gridClicked();
    }
    int rowOf(const QString &xh)
    {
        for (int r = 1; r < grid().rows(); ++r) {
            if (grid().textMatrix(r, 1) == xh)
                return r;
        }
        return -1;
    }
    // Switches the window to a table as the import makes it from handed-in
    // data, holding the students of the batch table and the given number a
    // second time.
    QString useHandedInTable(const QString &twice)
    {
        const QString hz = u"HZ_"_s + kTable;
        Database db;
        EXPECT_TRUE(db.open(fx.program.folder.databaseFile(u"zyss_db.mdb"_s)));
        EXPECT_TRUE(createBatchTable(db, hz, batchColumns(db, kTable), QString(), XhIndex::NonUnique));
        EXPECT_TRUE(db.exec(u"INSERT INTO "_s + quoteIdent(hz) + u" SELECT * FROM "_s + quoteIdent(kTable)));
        EXPECT_TRUE(db.exec(u"INSERT INTO "_s + quoteIdent(hz) + u" SELECT * FROM "_s + quoteIdent(kTable)
                                + u" WHERE xh = ?1"_s,
                            {twice}));
        fx.state().gTable = hz;
        w->fillBrowseGrid(gridQuery(hz));
        return hz;
    }
    // Every row of a table in stored order.
    QList<QVariantList> rowsOf(const QString &table)
    {
        Database db;
        EXPECT_TRUE(db.open(fx.program.folder.databaseFile(u"zyss_db.mdb"_s), Database::ReadOnly));
        const auto rows = db.select(u"SELECT * FROM "_s + quoteIdent(table) + u" ORDER BY rowid"_s);
        EXPECT_TRUE(rows.has_value());
        return rows ? rows->rows : QList<QVariantList>();
    }
    // Types a complete new student into a new record.
    void typeStudent(const QString &xh, const QString &xm)
    {
        w->newRecord();
        for (int i = 0; i < w->boxCount(); ++i) {
            const QString type = typeOf(w->boxTag(i));
            if (w->boxText(i).isEmpty())
                w->setBoxText(i, type == u"N"_s ? u"2"_s : type == u"R"_s ? u"2005年06月07日"_s : u"填"_s);
        }
        w->setBoxText(0, xh);
        w->setBoxText(1, xm);
    }
};

} // namespace

TEST_F(ZsRecords, OpeningFillsTheGridAndLoadsNothing)
{
    ASSERT_EQ(grid().rows(), 4);
    EXPECT_EQ(grid().textMatrix(0, 1), u" 学号 "_s);
    EXPECT_EQ(grid().textMatrix(2, 1), u"2006002"_s);
    EXPECT_EQ(grid().textMatrix(2, 2), u"乙"_s);
    // The boxes hold their design texts; the toolbar its opening state.
    EXPECT_EQ(w->boxText(6), u"汉族"_s);
    EXPECT_EQ(w->boxText(63), u"0"_s);
    EXPECT_EQ(w->boxText(30), u"93071"_s);
    EXPECT_FALSE(w->toolbarButtonEnabled(2));
    EXPECT_TRUE(w->toolbarButtonEnabled(3));
    EXPECT_FALSE(w->toolbarButtonEnabled(4));
    EXPECT_TRUE(w->toolbarButtonEnabled(6));
    EXPECT_FALSE(fx.state().gDirty);
    EXPECT_EQ(w->windowTitle(), u"专业硕士数据输入"_s);
    EXPECT_EQ(w->pageArea()->count(), 3);
    EXPECT_EQ(w->pageArea()->tabText(1), u"第二页(答辩属性)"_s);
}

TEST_F(ZsRecords, OpenerShowsTheWindowOfTheKind)
{
    FakeHost host;
    fx.state().gCallMode = callOutput;
    QPointer<QWidget> opened = openEntryWindow(fx.state(), host);
    ASSERT_TRUE(opened);
    EXPECT_EQ(fx.state().gCallMode, callEntry);
    EXPECT_FALSE(host.toolbarShown);
    EXPECT_EQ(host.hint, u"不能存盘的情况下，请按<F2>键查找输入错误 "_s);
    auto *zs = qobject_cast<frmEditZS *>(opened.data());
    ASSERT_TRUE(zs);
    EXPECT_EQ(zs->browseGrid().rows(), 4);
    // A second opening gives the same window.
    EXPECT_EQ(openEntryWindow(fx.state(), host), opened.data());
    EXPECT_EQ(entryWindowOfKind(3), opened.data());
    // Closing restores the workspace and clears the reference.
    zs->commandClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(host.toolbarShown);
    EXPECT_TRUE(host.hint.isEmpty());
    EXPECT_FALSE(opened);
    EXPECT_EQ(entryWindowOfKind(3), nullptr);

    // Kinds without a window open nothing and keep the toolbar.
    FakeHost other;
    for (qint16 kind : {4, 6}) {
        fx.state().gKind = kind;
        EXPECT_EQ(openEntryWindow(fx.state(), other), nullptr) << kind;
    }
    EXPECT_TRUE(other.toolbarShown);
}

TEST_F(ZsRecords, ClickingARowLoadsItsRecord)
{
    clickRow(2);
    EXPECT_EQ(w->boxText(0), u"2006002"_s);
    EXPECT_EQ(w->boxText(1), u"乙"_s);
    EXPECT_EQ(w->boxText(5), u"03"_s);
    EXPECT_EQ(w->boxText(6), u"回族"_s);
    EXPECT_EQ(w->boxText(9), u"2001年02月03日"_s);   // dates shown in the entry form
    EXPECT_EQ(w->boxText(63), u"1"_s);
    EXPECT_FALSE(fx.state().gDirty);
    EXPECT_FALSE(fx.state().gSkipChange);
    EXPECT_TRUE(w->toolbarButtonEnabled(2));
    EXPECT_TRUE(w->toolbarButtonEnabled(3));
    EXPECT_TRUE(w->toolbarButtonEnabled(4));
    // A click on the header row reloads the record shown (after the question).
    ASSERT_TRUE(w->focusBox(1));
    w->typeInto(1, u"乙乙"_s);
    ASSERT_TRUE(w->focusGrid());
    fx.msg().answer(Messenger::AnswerNo);
    clickRow(0);
    EXPECT_EQ(w->boxText(1), u"乙"_s);
    EXPECT_EQ(grid().row(), 2);
    EXPECT_FALSE(fx.state().gDirty);
    // The grid losing the focus takes the delete button away again.
    ASSERT_TRUE(w->focusGrid());
    ASSERT_TRUE(w->focusBox(1));
    EXPECT_FALSE(w->toolbarButtonEnabled(4));
}

TEST_F(ZsRecords, LoadingWhileAListIsOpenWritesNoLookup)
{
    clickRow(1);
    ASSERT_TRUE(w->focusBox(6));   // the nationality list is open
    ASSERT_TRUE(w->listShown());
    ASSERT_FALSE(fx.state().gDirty);   // entering a box is no edit
    clickRow(2);
    EXPECT_EQ(w->boxText(5), u"03"_s);
    EXPECT_EQ(w->boxText(6), u"回族"_s);
    EXPECT_FALSE(fx.state().gDirty);
    // The training unit's list is open: a loaded unit that is no college of
    // the list stays as stored, and the supervisor's unit is not overwritten
    // by the copy that typing into the training unit makes.
    ASSERT_TRUE(w->focusBox(111));
    ASSERT_TRUE(w->listShown());
    fx.addStudent(u"2006004"_s, u"丁"_s, {{u"Szyxs"_s, u"外校"_s}, {u"Dsdw"_s, u"外单位"_s}});
    w->fillBrowseGrid(gridQuery(kTable));
    clickRow(4);
    EXPECT_EQ(w->boxText(0), u"2006004"_s);
    EXPECT_EQ(w->boxText(111), u"外校"_s);
    EXPECT_EQ(w->boxText(38), u"外单位"_s);
    EXPECT_FALSE(fx.state().gDirty);
}

TEST_F(ZsRecords, AStaleSkipFlagDoesNotSwallowAnEdit)
{
    clickRow(1);
    fx.state().gSkipChange = true;   // as a loader might leave it
    ASSERT_TRUE(w->focusBox(1));
    w->typeInto(1, u"甲乙"_s);
    EXPECT_TRUE(fx.state().gDirty);
}

TEST_F(ZsRecords, AProgramWriteIntoAnotherBoxOnlyMarksTheRecord)
{
    clickRow(1);
    ASSERT_TRUE(w->focusBox(6));
    const QString code = w->boxText(5);
    const QString name = w->boxText(6);
    w->setBoxText(108, u"ZS2006001.CG"_s);   // the memo editor writes the memo name
    EXPECT_TRUE(fx.state().gDirty);
    EXPECT_EQ(w->boxText(108), u"ZS2006001.CG"_s);
    EXPECT_EQ(w->boxText(5), code);
    EXPECT_EQ(w->boxText(6), name);
}

TEST_F(ZsRecords, AnotherRowWithUnsavedChangesAsks)
{
    clickRow(1);
    ASSERT_TRUE(w->focusBox(1));
    w->typeInto(1, u"改名"_s);
    ASSERT_TRUE(fx.state().gDirty);
    ASSERT_TRUE(w->focusGrid());

    // Cancel: the row goes back, nothing typed is lost.
    fx.msg().answer(Messenger::AnswerCancel);
    clickRow(3);
    ASSERT_EQ(fx.msg().shown().size(), 1);
    EXPECT_EQ(fx.msg().last().text, u"修改的数据没有存盘，存盘吗？"_s);
    EXPECT_EQ(fx.msg().last().title, u"警告信息"_s);
    EXPECT_EQ(fx.msg().last().buttons, Messenger::YesNoCancel);
    EXPECT_EQ(w->boxText(1), u"改名"_s);
    EXPECT_EQ(grid().row(), 1);
    EXPECT_TRUE(fx.state().gDirty);

    // No: the chosen row loads.
    fx.msg().clear();
    fx.msg().answer(Messenger::AnswerNo);
    clickRow(3);
    EXPECT_EQ(fx.msg().shown().size(), 1);
    EXPECT_EQ(w->boxText(0), u"2006003"_s);
    EXPECT_EQ(fx.stored(u"2006001"_s, u"Xm"_s).toString(), u"甲"_s);

    // Yes: saved, then the chosen row loads.
    ASSERT_TRUE(w->focusBox(1));
    w->typeInto(1, u"丙改"_s);
    ASSERT_TRUE(w->focusGrid());
    fx.msg().clear();
    fx.msg().answer(Messenger::AnswerYes);
    clickRow(rowOf(u"2006002"_s));
    EXPECT_EQ(fx.stored(u"2006003"_s, u"Xm"_s).toString(), u"丙改"_s);
    EXPECT_EQ(w->boxText(0), u"2006002"_s);
    EXPECT_FALSE(fx.state().gDirty);
}

TEST_F(ZsRecords, NewRecordDefaultsAndButtons)
{
    clickRow(2);
    w->clickTab(2);
    w->newRecord();
    EXPECT_TRUE(fx.msg().nothingShown());
    for (int i = 0; i < w->boxCount(); ++i) {
        const QString tag = w->boxTag(i);
        QString expected;
        if (tag == u"Pydwm"_s || tag == u"Ssxwdwm"_s)
            expected = u"93071"_s;
        else if (tag == u"Pydw"_s || tag == u"Ssxwdw"_s)
            expected = u"Halvenor"_s;
        else if (tag == u"Gbm"_s)
            expected = u"156"_s;
        else if (tag == u"Gb"_s)
            expected = u"中国"_s;
        else if (tag == u"Mzm"_s)
            expected = u"01"_s;
        else if (tag == u"Mz"_s)
            expected = u"汉族"_s;
        else if (tag == u"Dsdh"_s)
            expected = u"无"_s;
        EXPECT_EQ(w->boxText(i), expected) << tag.toStdString();
    }
    EXPECT_FALSE(fx.state().gDirty);
    EXPECT_FALSE(w->toolbarButtonEnabled(2));
    EXPECT_FALSE(w->toolbarButtonEnabled(3));
    EXPECT_FALSE(w->toolbarButtonEnabled(4));
    EXPECT_EQ(w->currentPage(), 0);
    EXPECT_EQ(w->focus().target, EntryWindow::Target::Box);
    EXPECT_EQ(w->focus().box, 0);
}

TEST_F(ZsRecords, NewRecordWhileAFixedListIsOpenLeavesItsBoxEmpty)
{
    clickRow(1);
    ASSERT_TRUE(w->focusBox(35));
    ASSERT_TRUE(w->listShown());
    w->newRecord();
    EXPECT_TRUE(w->boxText(35).isEmpty());
    EXPECT_TRUE(w->boxText(111).isEmpty());
    EXPECT_FALSE(fx.state().gDirty);
}

TEST_F(ZsRecords, NewRecordQuestion)
{
    clickRow(1);
    ASSERT_TRUE(w->focusBox(1));
    w->typeInto(1, u"改"_s);

    fx.msg().answer(Messenger::AnswerCancel);
    w->newRecord();
    EXPECT_EQ(fx.msg().last().text, u"修改的数据没有存盘，存盘吗？"_s);
    EXPECT_EQ(w->boxText(1), u"改"_s);
    EXPECT_TRUE(fx.state().gDirty);
    EXPECT_TRUE(w->toolbarButtonEnabled(3));

    // Yes with a save that the required check refuses: nothing typed is lost.
    w->setBoxText(2, QString());
    fx.msg().clear();
    fx.msg().answer(Messenger::AnswerYes);
    w->newRecord();
    ASSERT_EQ(fx.msg().shown().size(), 2);
    EXPECT_EQ(fx.msg().last().text, u"红色标志字段:[身份证号码] 不能为空,存盘失败!"_s);
    EXPECT_EQ(w->boxText(1), u"改"_s);
    EXPECT_TRUE(fx.state().gDirty);

    // Yes with a save that succeeds: saved, then reset.
    w->setBoxText(2, u"110"_s);
    fx.msg().clear();
    fx.msg().answer(Messenger::AnswerYes);
    w->newRecord();
    EXPECT_EQ(fx.stored(u"2006001"_s, u"Xm"_s).toString(), u"改"_s);
    EXPECT_TRUE(w->boxText(1).isEmpty());
    EXPECT_FALSE(fx.state().gDirty);
}

TEST_F(ZsRecords, SaveWithTheToolbarAndWithF2)
{
    typeStudent(u"2006010"_s, u"新生"_s);
    w->commandSave();
    EXPECT_EQ(fx.msg().last().text, u"保存成功!"_s);
    EXPECT_EQ(fx.storedCount(), 4);
    EXPECT_EQ(fx.stored(u"2006010"_s, u"Xm"_s).toString(), u"新生"_s);
    EXPECT_EQ(fx.stored(u"2006010"_s, u"Csrq"_s).toString(), u"2005-06-07"_s);
    ASSERT_EQ(grid().rows(), 5);
    EXPECT_EQ(grid().textMatrix(4, 1), u"2006010"_s);
    EXPECT_EQ(grid().textMatrix(4, 0), u"4"_s);
    EXPECT_FALSE(fx.state().gDirty);
    EXPECT_TRUE(w->toolbarButtonEnabled(3));
    // The save left the boxes alone (no other record was loaded by the grid update).
    EXPECT_EQ(w->boxText(0), u"2006010"_s);

    // F2 saves whatever the button shows; a change is stored over the same row.
    ASSERT_TRUE(w->focusBox(1));
    w->typeInto(1, u"新生二"_s);
    w->pressF2();
    EXPECT_EQ(fx.stored(u"2006010"_s, u"Xm"_s).toString(), u"新生二"_s);
    EXPECT_EQ(fx.storedCount(), 4);
    EXPECT_EQ(grid().rows(), 5);
    EXPECT_EQ(grid().textMatrix(rowOf(u"2006010"_s), 2), u"新生二"_s);

    // F2 with a required column empty names it and saves nothing.
    w->setBoxText(2, QString());
    fx.msg().clear();
    w->pressF2();
    EXPECT_EQ(fx.msg().last().text, u"红色标志字段:[身份证号码] 不能为空,存盘失败!"_s);
}

TEST_F(ZsRecords, DeleteTheClickedRecord)
{
    clickRow(2);
    ASSERT_TRUE(w->toolbarButtonEnabled(4));
    fx.msg().answer(Messenger::AnswerYes);
    w->commandDelete();
    EXPECT_EQ(fx.msg().last().text, u"真的要删除该记录吗?"_s);
    EXPECT_EQ(fx.storedCount(), 2);
    EXPECT_FALSE(fx.stored(u"2006002"_s, u"Xm"_s).isValid());
    ASSERT_EQ(grid().rows(), 3);
    EXPECT_EQ(grid().textMatrix(2, 1), u"2006003"_s);
    EXPECT_EQ(grid().textMatrix(2, 0), u"2"_s);
    // The boxes keep the deleted student until another record is loaded.
    EXPECT_EQ(w->boxText(0), u"2006002"_s);
}

TEST_F(ZsRecords, ANumberHeldTwiceIsSavedOnlyWhenTheUserAgrees)
{
    const QString hz = useHandedInTable(u"2006002"_s);
    const auto before = rowsOf(hz);
    ASSERT_EQ(before.size(), 4);
    clickRow(2);
    ASSERT_EQ(w->boxText(0), u"2006002"_s);
    ASSERT_TRUE(w->focusBox(1));
    w->typeInto(1, u"改名"_s);
    ASSERT_TRUE(fx.state().gDirty);
    const QString asked = u"学号为 '2006002' 的学生在本表中有 2 条记录。保存将用当前记录替换这 2 条记录，是否继续？"_s;
    const QString unsaved = u"修改的数据没有存盘，存盘吗？"_s;

    // 否, from the toolbar, on the way to a new record and on closing: the
    // table stays, and the window keeps the record as typed and unsaved.
    w->show();
    const struct { QStringList texts; std::function<void()> act; } refusals[] = {
        {{asked}, [&] { w->commandSave(); }},
        {{asked}, [&] { w->pressF2(); }},
        {{unsaved, asked}, [&] { w->newRecord(); }},
        {{u"数据没有存盘，存盘吗？"_s, asked}, [&] { w->commandClose(); }},
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.texts.first().toStdString());
        fx.msg().clear();
        if (r.texts.size() > 1)
            fx.msg().answer(Messenger::AnswerYes);
        fx.msg().answer(Messenger::AnswerNo);
        r.act();
        EXPECT_EQ(fx.msg().texts(), r.texts);
        EXPECT_EQ(rowsOf(hz), before);
        EXPECT_TRUE(fx.state().gDirty);
        EXPECT_EQ(w->boxText(0), u"2006002"_s);
        EXPECT_EQ(w->boxText(1), u"改名"_s);
        EXPECT_TRUE(w->toolbarButtonEnabled(2));
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_FALSE(QFileInfo::exists(saveLogPath(fx.program.folder, QDate::currentDate())));

    // 是: the record replaces both rows.
    fx.msg().clear();
    fx.msg().answer(Messenger::AnswerYes);
    w->commandSave();
    EXPECT_EQ(fx.msg().texts(), (QStringList{asked, u"保存成功!"_s}));
    const auto after = rowsOf(hz);
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[2]);
    EXPECT_EQ(after[2][0].toString(), u"2006002"_s);
    EXPECT_EQ(after[2][1].toString(), u"改名"_s);
    EXPECT_FALSE(fx.state().gDirty);
    // The grid shows what the table holds: one row of the number, numbered in order.
    ASSERT_EQ(grid().rows(), 4);
    QStringList shown;
    for (int r = 1; r < grid().rows(); ++r) {
        EXPECT_EQ(grid().textMatrix(r, 0), QString::number(r));
        shown.append(grid().textMatrix(r, 1));
    }
    EXPECT_EQ(shown.count(u"2006002"_s), 1);
    EXPECT_EQ(grid().textMatrix(grid().row(), 2), u"改名"_s);

    // Held once now: the next save asks nothing.
    ASSERT_TRUE(w->focusBox(1));
    w->typeInto(1, u"再改"_s);
    fx.msg().clear();
    w->commandSave();
    EXPECT_EQ(fx.msg().texts(), QStringList{u"保存成功!"_s});
}

TEST_F(ZsRecords, ANumberHeldTwiceIsDeletedOnlyWhenTheUserAgrees)
{
    const QString hz = useHandedInTable(u"2006002"_s);
    const auto before = rowsOf(hz);
    clickRow(2);
    const QString asked = u"学号为 '2006002' 的学生在本表中有 2 条记录。删除将删除这 2 条记录，是否继续？"_s;
    const QStringList texts = {u"真的要删除该记录吗?"_s, asked};

    fx.msg().answer(Messenger::AnswerYes);
    fx.msg().answer(Messenger::AnswerNo);
    w->commandDelete();
    EXPECT_EQ(fx.msg().texts(), texts);
    EXPECT_EQ(rowsOf(hz), before);
    ASSERT_EQ(grid().rows(), 5);
    EXPECT_EQ(grid().textMatrix(2, 1), u"2006002"_s);
    EXPECT_EQ(grid().row(), 2);

    fx.msg().clear();
    fx.msg().answer(Messenger::AnswerYes);
    fx.msg().answer(Messenger::AnswerYes);
    w->commandDelete();
    EXPECT_EQ(fx.msg().texts(), texts);
    EXPECT_EQ(rowsOf(hz), (QList<QVariantList>{before[0], before[2]}));
    // Neither row of the number is left in the grid.
    ASSERT_EQ(grid().rows(), 3);
    for (int r = 1; r < grid().rows(); ++r) {
        EXPECT_NE(grid().textMatrix(r, 1), u"2006002"_s);
        EXPECT_EQ(grid().textMatrix(r, 0), QString::number(r));
    }
}

TEST_F(ZsRecords, ClosingAsksAboutUnsavedChanges)
{
    struct Case { Messenger::Answer answer; bool emptyRequired; bool closes; bool saved; };
    const Case cases[] = {
        {Messenger::AnswerCancel, false, false, false},
        {Messenger::AnswerNo, false, true, false},
        {Messenger::AnswerYes, false, true, true},
        {Messenger::AnswerYes, true, false, false},   // the save fails: the window stays open
    };
    for (const Case &c : cases) {
        auto win = fx.window();
        win->fillBrowseGrid(gridQuery(kTable));
        win->browseGrid().setCurrentCell(1, 1);
        win->gridClicked();
        ASSERT_TRUE(win->focusBox(1));
        const QString typed = u"关前%1"_s.arg(int(&c - cases));
        win->typeInto(1, typed);
        if (c.emptyRequired)
            win->setBoxText(2, QString());
        fx.msg().clear();
        fx.msg().answer(c.answer);
        const int closedBefore = fx.host.closed;
        win->show();
        win->commandClose();
        EXPECT_EQ(fx.msg().shown().first().text, u"数据没有存盘，存盘吗？"_s);
        EXPECT_EQ(win->isVisible(), !c.closes) << int(c.answer);
        EXPECT_EQ(fx.host.closed - closedBefore, c.closes ? 1 : 0);
        EXPECT_EQ(fx.stored(u"2006001"_s, u"Xm"_s).toString() == typed, c.saved);
        if (!c.closes) {
            EXPECT_EQ(win->boxText(1), typed);
        }
        fx.state().gDirty = false;
        win->close();
    }
    // Closing a window with nothing changed asks nothing.
    auto win = fx.window();
    fx.msg().clear();
    win->show();
    win->commandClose();
    EXPECT_TRUE(fx.msg().nothingShown());
    EXPECT_FALSE(win->isVisible());
}

TEST_F(ZsRecords, SaveButtonFollowsTheRequiredBoxes)
{
    w->newRecord();
    ASSERT_FALSE(w->toolbarButtonEnabled(2));
    // Box 0 (required) left filled while other required boxes are still empty.
    w->typeInto(0, u"2006020"_s);
    ASSERT_TRUE(w->focusBox(1));
    EXPECT_FALSE(w->toolbarButtonEnabled(2));

    // Every required box filled: the button comes on when a box is left
    // right after a required one was left.
    typeStudent(u"2006020"_s, u"某"_s);
    ASSERT_TRUE(w->focusBox(1));     // leaves box 0 (required): lastIndex was 0 before
    ASSERT_TRUE(w->focusBox(2));     // isSave with lastIndex 1 (required): scan passes
    EXPECT_TRUE(w->toolbarButtonEnabled(2));

    // An optional box emptied and left after an optional one: the check is skipped.
    ASSERT_TRUE(w->focusBox(28));    // Yjfx, optional
    ASSERT_TRUE(w->focusBox(34));
    w->setBoxText(2, QString());     // a required box emptied by the program
    ASSERT_TRUE(w->focusBox(36));    // lastIndex 34 optional: unchanged
    EXPECT_TRUE(w->toolbarButtonEnabled(2));
    ASSERT_TRUE(w->focusBox(32));    // lastIndex 36 optional: unchanged
    ASSERT_TRUE(w->focusBox(33));    // lastIndex 36 optional: unchanged
    EXPECT_TRUE(w->toolbarButtonEnabled(2));
    ASSERT_TRUE(w->focusBox(34));    // lastIndex 32 required: the scan finds box 2
    EXPECT_FALSE(w->toolbarButtonEnabled(2));

    // A required box holding only blanks disables it while it is the box left last.
    w->setBoxText(2, u"1"_s);
    w->setBoxText(32, u"  "_s);
    ASSERT_TRUE(w->focusBox(32));    // lastIndex 33 optional
    ASSERT_TRUE(w->focusBox(1));     // lastIndex 34: skipped
    ASSERT_TRUE(w->focusBox(2));     // lastIndex 32 blank and required
    EXPECT_FALSE(w->toolbarButtonEnabled(2));
    ASSERT_TRUE(w->focusBox(4));     // lastIndex 1: scan, no exactly-empty required box
    EXPECT_TRUE(w->toolbarButtonEnabled(2));
}

TEST_F(ZsRecords, IsMustInputFollowsTheSettingsFile)
{
    ASSERT_TRUE(w->focusBox(1));
    EXPECT_TRUE(w->isMustInput());
    fx.setRequired(u"Xm"_s, false);
    EXPECT_FALSE(w->isMustInput());
    ASSERT_TRUE(w->focusBox(28));
    EXPECT_FALSE(w->isMustInput());
}

TEST_F(ZsRecords, AUserEntersAStudent)
{
    w->newRecord();
    auto enter = [this](int box, const QString &text) {
        ASSERT_TRUE(w->focus().target == EntryWindow::Target::Box && w->focus().box == box)
            << "expected box " << box << " got " << w->focus().box;
        w->typeInto(box, text);
        w->pressEnterInBox(box);
    };
    enter(0, u"2006099"_s);
    enter(1, u"王五"_s);
    enter(2, u"110101198001010011"_s);
    enter(4, u"男"_s);
    EXPECT_EQ(w->boxText(3), u"1"_s);
    enter(6, u"汉族"_s);
    enter(8, u"群众"_s);
    EXPECT_EQ(w->boxText(7), u"13"_s);
    ASSERT_EQ(w->focus().target, EntryWindow::Target::DateBox);
    w->typeIntoDateBox(u"1980年01月01日"_s);
    w->pressEnterInDateBox();
    enter(10, u"北京"_s);
    enter(12, u"在职"_s);
    enter(14, u"中国"_s);
    enter(16, u"非定向"_s);
    w->typeIntoDateBox(u"2004年09月01日"_s);
    w->pressEnterInDateBox();
    enter(19, u"本科"_s);
    enter(21, u"北京大学"_s);
    EXPECT_EQ(w->boxText(20), u"10001"_s);
    w->typeIntoDateBox(u"2002年07月01日"_s);
    w->pressEnterInDateBox();
    enter(23, u"计算机科学与技术"_s);
    enter(25, u"工学"_s);
    EXPECT_EQ(w->boxText(24), u"08"_s);
    enter(27, u"北京大学"_s);
    enter(28, u"系统结构"_s);
    enter(29, u"理学部"_s);
    ASSERT_TRUE(w->listShown());
    w->pressOnListItem(1);   // 物理学院
    EXPECT_EQ(w->boxText(111), u"物理学院"_s);
    EXPECT_EQ(w->boxText(38), u"物理学院"_s);
    enter(32, u"赵教授"_s);
    enter(33, u"男"_s);
    enter(34, u"50"_s);
    enter(35, u"教授"_s);
    enter(36, u"110"_s);
    enter(37, u"无"_s);
    enter(38, u"物理学院"_s);
    EXPECT_EQ(w->currentPage(), 1);
    w->typeIntoDateBox(u"2005年01月01日"_s);
    w->pressEnterInDateBox();
    w->typeIntoDateBox(u"2005年12月31日"_s);
    w->pressEnterInDateBox();
    ASSERT_EQ(w->focus().box, 110);
    w->typeInto(110, u"MPA"_s);
    w->pressEnterInList();
    EXPECT_EQ(w->boxText(44), u"公共管理"_s);
    enter(49, u"否"_s);
    EXPECT_TRUE(fx.msg().nothingShown()) << fx.msg().texts().join(u'|').toStdString();

    // The rest as a quick typist would leave it; then saved with the toolbar.
    for (int i = 52; i < w->boxCount(); ++i) {
        if (w->boxText(i).isEmpty() && w->box(i)->isEnabled())
            w->setBoxText(i, typeOf(w->boxTag(i)) == u"R"_s ? u"2006年01月05日"_s : u"1"_s);
    }
    w->commandSave();
    EXPECT_EQ(fx.msg().last().text, u"保存成功!"_s);
    EXPECT_EQ(fx.stored(u"2006099"_s, u"Mzm"_s).toString(), u"01"_s);
    EXPECT_EQ(fx.stored(u"2006099"_s, u"Hsxwzydm"_s).toString(), u"200901"_s);
    EXPECT_EQ(fx.stored(u"2006099"_s, u"Lwzsrq"_s).toString(), u"2005-12-31"_s);
    EXPECT_EQ(fx.stored(u"2006099"_s, u"Dsdw"_s).toString(), u"物理学院"_s);
    EXPECT_EQ(grid().textMatrix(rowOf(u"2006099"_s), 2), u"王五"_s);
}

TEST_F(ZsRecords, ALowWindowScrollsItsPageArea)
{
    clickRow(2);
    w->resize(1100, 620);
    w->show();
    ASSERT_TRUE(w->focusBox(6));
    w->clickTab(2);
    EXPECT_EQ(w->currentPage(), 2);
    w->resize(1100, 400);
    EXPECT_TRUE(w->pageScrollBar()->isVisible());
    const int top = w->pageArea()->y();
    w->pageScrollBar()->setValue(w->pageScrollBar()->maximum());
    EXPECT_LT(w->pageArea()->y(), top);
}

TEST_F(ZsRecords, SearchMenuSetsTheColumnAndTheCaption)
{
    QStringList captions;
    QObject::connect(w.get(), &EntryWindow::searchRequested, [&](const QString &c) { captions << c; });
    struct Case { QString key; QString column; QString caption; };
    const Case cases[] = {
        {u"commXH"_s, u"XH"_s, u"按学号查询"_s},
        {u"commZY"_s, u"HSXWZYMC"_s, u"按专业查询"_s},
        {u"commXB"_s, u"XB"_s, u"按性别查询"_s},
        {u"commMZ"_s, u"MZ"_s, u"按民族查询"_s},
        {u"commDS"_s, u"DSXM"_s, u"按导师姓名查询"_s},
    };
    for (const Case &c : cases) {
        captions.clear();
        w->searchMenu(c.key);
        EXPECT_EQ(fx.state().gQueryField, c.column);
        EXPECT_EQ(captions, QStringList{c.caption});
    }
    // By age: nothing at all.
    captions.clear();
    fx.state().gQueryField = u"XH"_s;
    w->searchMenu(u"commNL"_s);
    EXPECT_TRUE(captions.isEmpty());
    EXPECT_EQ(fx.state().gQueryField, u"XH"_s);
}
