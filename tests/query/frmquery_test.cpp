// The query window over a kind database of 40 students: runs, the kept
// predicate of the delete, the value list, the column checks, the clause
// list, the print, the layout and gKind after closing.
#include "craftedjournal.h"
#include "data/appstate.h"
#include "print/kit/printertarget.h"
#include "querywindows/frmquery.h"
#include "queryfixture.h"
#include "shell/launchers.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fixture over QueryFixture, which supplies t.state, t.folder, t.msg, dbPath, xhWhere and
// folderBytes. Each helper sets a widget's selection or text and then calls the matching _Click
// handler directly, so the window reacts at once without a real click.
struct FrmQueryTest : QueryFixture
{
    // The window with the kind's file and table chosen.
    std::unique_ptr<frmQuery> open()
    {
        // The window opens on the fixture's database folder, and folder() must return the absolute
        // form of databaseDir.
        auto w = std::make_unique<frmQuery>(*t.state);
        EXPECT_EQ(w->folder(), QDir(t.folder.databaseDir()).absolutePath());
        // findItems with MatchExactly must find exactly one entry. value(0) yields a null item
        // instead of failing when nothing was found, so a miss shows up as a failed expectation
        // rather than a crash.
        const auto files = w->File1->findItems(u"xlss_db.mdb"_s, Qt::MatchExactly);
        EXPECT_EQ(files.size(), 1);
        w->File1->setCurrentItem(files.value(0));
        // file1_Click is what fills lstTB with the chosen file's tables, so it has to come after
        // setCurrentItem.
        w->file1_Click();
        const auto tables = w->lstTB->findItems(u"XS200701"_s, Qt::MatchExactly);
        EXPECT_EQ(tables.size(), 1);
        w->lstTB->setCurrentItem(tables.value(0));
        // After lstTB_Click the tests find seven fields in lstFld and "(NONE)" as the first sort
        // entry.
        w->lstTB_Click();
        return w;
    }

    // Selects exactly the lstFld entries whose text is in captions and deselects all others, then
    // clicks. ClickingTheColumnsDropsTheShownRows shows that this click also empties the grid's
    // rows and drops the kept predicate.
    static void show(frmQuery &w, const QStringList &captions)
    {
        for (int i = 0; i < w.lstFld->count(); ++i)
            w.lstFld->item(i)->setSelected(captions.contains(w.lstFld->item(i)->text()));
        w.lstFld_Click();
    }

    // Fills one clause's controls in order: field, comboField_Click (which refills ComboValue with
    // the column's values, seven for 导师姓名), operator, and value last. The operator texts carry
    // their own spaces, as in " LIKE ". A caption or operator that is not found gives index -1.
    static void condition(frmQuery &w, const QString &caption, const QString &op, const QString &value)
    {
        w.ComboField->setCurrentIndex(w.ComboField->findText(caption));
        w.comboField_Click();
        w.ComboOperate->setCurrentIndex(w.ComboOperate->findText(op));
        w.ComboValue->setEditText(value);
    }

    // Reads column c of BrowseGrid top to bottom, and a cell without an item reads as an empty
    // QString. Column 0 holds the padded row numbers such as " 1", and column 1 holds the first
    // shown field.
    static QStringList column(const frmQuery &w, int c)
    {
        QStringList out;
        for (int r = 0; r < w.BrowseGrid->rowCount(); ++r)
            out.append(w.BrowseGrid->item(r, c) ? w.BrowseGrid->item(r, c)->text() : QString());
        return out;
    }
};

} // namespace

// A kind file in a folder chosen in the window that was not closed cleanly
// (a hot journal beside it, here one naming the program's management database
// as its super-journal) is named and not listed; one that becomes so after it
// was listed is named by the run and the delete, which writes nothing. No
// file changes anywhere.
TEST_F(FrmQueryTest, JournalBesideAChosenFileChangesNothing)
{
    // The copy sits in a temporary folder outside the program's folder. The management database is
    // created first so the first crafted journal names a file that exists.
    QTemporaryDir chosen;
    const QString file = chosen.filePath(u"xlss_copy.mdb"_s);
    ASSERT_TRUE(QFile::copy(dbPath, file));
    const QString manage = t.folder.managementDb();
    {
        Database db;
        ASSERT_TRUE(db.create(manage));
    }
    // namesIt needs exactly one shown message that contains both the file and its journal in
    // native separators.
    const QString journal = QDir::toNativeSeparators(file + u"-journal"_s);
    const auto namesIt = [&] {
        return t.msg.shown().size() == 1 && t.msg.last().text.contains(QDir::toNativeSeparators(file))
               && t.msg.last().text.contains(journal);
    };
    ASSERT_TRUE(writeCraftedJournal(file, QFile::encodeName(manage)));
    // Byte snapshots of the chosen folder and the whole program folder. Matching them afterwards
    // shows that listing, running and deleting wrote nothing, the management database included.
    const auto chosenBefore = folderBytes(chosen.path());
    const auto programBefore = folderBytes(t.folder.root());

    frmQuery w(*t.state);
    w.setFolder(chosen.path());
    const auto files = w.File1->findItems(u"xlss_copy.mdb"_s, Qt::MatchExactly);
    ASSERT_EQ(files.size(), 1);
    w.File1->setCurrentItem(files.first());
    t.msg.clear();
    // With the hot journal beside it, the file click lists no tables and names the file instead.
    w.file1_Click();
    EXPECT_EQ(w.lstTB->count(), 0);
    EXPECT_TRUE(namesIt()) << qPrintable(t.msg.texts().join(u" | "_s));
    EXPECT_TRUE(QFileInfo::exists(manage));
    EXPECT_EQ(folderBytes(chosen.path()), chosenBefore);
    EXPECT_EQ(folderBytes(t.folder.root()), programBefore);

    // Listed and run while it is clean, then left with a hot journal of its own.
    ASSERT_TRUE(QFile::remove(file + u"-journal"_s));
    w.file1_Click();
    const auto tables = w.lstTB->findItems(u"XS200701"_s, Qt::MatchExactly);
    ASSERT_EQ(tables.size(), 1);
    w.lstTB->setCurrentItem(tables.first());
    w.lstTB_Click();
    show(w, {u"学号"_s});
    condition(w, u"姓名"_s, u" LIKE "_s, u"王"_s);
    w.commRun_Click();
    EXPECT_EQ(column(w, 1).size(), 8);
    // The second crafted journal is passed an empty QByteArray as its super-journal. The file is
    // already listed and a run has kept its predicate.
    ASSERT_TRUE(writeCraftedJournal(file, QByteArray()));
    const auto leftBefore = folderBytes(chosen.path());
    t.msg.clear();
    // Answering Yes lets the confirmation through, so the second of the two messages must be the
    // delete's own refusal naming the file and its journal.
    t.msg.answer(Messenger::AnswerYes);
    w.commDel_Click();
    EXPECT_EQ(t.msg.shown().size(), 2);   // the question, then the refusal
    EXPECT_TRUE(t.msg.last().text.contains(QDir::toNativeSeparators(file)) && t.msg.last().text.contains(journal))
        << qPrintable(t.msg.texts().join(u" | "_s));
    t.msg.clear();
    // A run now also stops with the single naming message, and neither folder's bytes have
    // changed.
    w.commRun_Click();
    EXPECT_TRUE(namesIt()) << qPrintable(t.msg.texts().join(u" | "_s));
    EXPECT_EQ(folderBytes(chosen.path()), leftBefore);
    EXPECT_EQ(folderBytes(t.folder.root()), programBefore);
}

// The two empty files exist only to be listed. File1 shows the kind's two files in the order
// checked, differently cased name first, and leaves zyss_db.mdb out while gKind is 1. gKind
// follows ComboDB's index plus one: index 2 gives 3, after which File1 holds a single file.
TEST_F(FrmQueryTest, LoadListsKindsOperatorsAndTheKindsFiles)
{
    ASSERT_TRUE(QFile(t.folder.databaseFile(u"XLSS_copy.MDB"_s)).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile(t.folder.databaseFile(u"zyss_db.mdb"_s)).open(QIODevice::WriteOnly));
    frmQuery w(*t.state);
    EXPECT_EQ(w.windowTitle(), u"数据查询"_s);
    EXPECT_EQ(w.ComboDB->count(), 6);
    EXPECT_EQ(t.state->gKind, 1);
    EXPECT_EQ(w.ComboOperate->count(), 7);
    EXPECT_EQ(w.ComboOperate->currentText(), u" = "_s);
    EXPECT_EQ(w.ComboSort->currentText(), u"(NONE)"_s);
    QStringList files;
    for (int i = 0; i < w.File1->count(); ++i)
        files.append(w.File1->item(i)->text());
    EXPECT_EQ(files, (QStringList{u"XLSS_copy.MDB"_s, u"xlss_db.mdb"_s}));
    w.ComboDB->setCurrentIndex(2);
    w.comboDB_Click();
    EXPECT_EQ(t.state->gKind, 3);
    EXPECT_EQ(w.File1->count(), 1);
}

// Option2 with ComboSort index 1 sorts by 学号 descending, so the grid's column 1 must equal the
// reference list reversed. Column 0 numbers the rows " 1" to " 8", and lstPrint gets one entry for
// each of the three shown columns.
TEST_F(FrmQueryTest, RunListsSortsAndNumbers)
{
    auto w = open();
    EXPECT_EQ(w->lstFld->count(), 7);
    EXPECT_EQ(w->ComboSort->itemText(0), u"(NONE)"_s);
    show(*w, {u"学号"_s, u"姓名"_s, u"导师姓名"_s});
    condition(*w, u"姓名"_s, u" LIKE "_s, u"王"_s);
    w->Option2->setChecked(true);
    w->ComboSort->setCurrentIndex(1);   // 学号, descending
    w->commRun_Click();
    const QStringList expected = xhWhere(u"xm LIKE '王%'"_s);
    ASSERT_EQ(expected.size(), 8);
    QStringList reversed(expected.rbegin(), expected.rend());
    EXPECT_EQ(column(*w, 1), reversed);
    EXPECT_EQ(column(*w, 0).first(), u" 1"_s);
    EXPECT_EQ(column(*w, 0).last(), u" 8"_s);
    EXPECT_EQ(w->lstPrint->count(), 3);
    EXPECT_TRUE(t.msg.nothingShown());
}

// After the run, the value is blanked and the operator is reset to index 0. The delete still uses
// the predicate kept from the run, so exactly the eight shown rows go: 40 - 8 = 32 remain, and
// none of them is a shown one.
TEST_F(FrmQueryTest, DeleteRemovesExactlyTheShownRowsAfterTheControlsChanged)
{
    auto w = open();
    show(*w, {u"学号"_s});
    condition(*w, u"姓名"_s, u" LIKE "_s, u"王"_s);
    w->commRun_Click();
    const QStringList shown = column(*w, 1);
    ASSERT_EQ(shown.size(), 8);
    // The value and operator change after the run: the delete still takes the shown rows.
    w->ComboValue->setEditText(u""_s);
    w->ComboOperate->setCurrentIndex(0);
    t.msg.answer(Messenger::AnswerYes);
    w->commDel_Click();
    // The first message is the confirmation with title 警告, and the last one reports completion.
    EXPECT_EQ(t.msg.shown().first().title, u"警告"_s);
    EXPECT_EQ(t.msg.shown().first().text, u"真的要删除吗？"_s);
    EXPECT_EQ(t.msg.last().text, u"删除完成!"_s);
    const QStringList left = xhWhere();
    EXPECT_EQ(left.size(), 32);
    for (const QString &xh : shown)
        EXPECT_FALSE(left.contains(xh));
    // The grid still shows the deleted rows until the next run.
    EXPECT_EQ(column(*w, 1), shown);
}

// With no run, the delete builds its condition from the controls. "王" matches only a name that is
// exactly 王, and there is none, so 40 stay. "李生001" removes one row, leaving 39. "王*" removes the
// names starting with 王: 39 - 8 = 31.
TEST_F(FrmQueryTest, DeleteWithoutShownRowsTakesTheValueAsTyped)
{
    // No run's rows: LIKE compares with the value as typed; only the user's own wildcards count.
    auto w2 = open();
    w2->show();
    const struct
    {
        QString value;
        int left;
    } cases[] = {{u"王"_s, 40}, {u"李生001"_s, 39}, {u"王*"_s, 31}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        condition(*w2, u"姓名"_s, u" LIKE "_s, c.value);
        t.msg.answer(Messenger::AnswerYes);
        // A real mouse click on commDel, so the button's connection to the delete is exercised as
        // well.
        QTest::mouseClick(w2->commDel, Qt::LeftButton);
        EXPECT_EQ(t.msg.last().text, u"删除完成!"_s);
        EXPECT_EQ(xhWhere().size(), c.left);
    }
    EXPECT_EQ(xhWhere(u"xm LIKE '王%'"_s), QStringList());
    EXPECT_EQ(xhWhere(u"xm = '李生001'"_s), QStringList());
    // No answers Yes: nothing deleted.
    t.msg.clear();
    condition(*w2, u"学院"_s, u" = "_s, u"理学院"_s);
    // With No, only the question is shown and the count stays at 31.
    t.msg.answer(Messenger::AnswerNo);
    QTest::mouseClick(w2->commDel, Qt::LeftButton);
    EXPECT_EQ(t.msg.shown().size(), 1);
    EXPECT_EQ(xhWhere().size(), 31);
}

// Each refused value shows exactly one 错误信息 message, leaves the grid empty, and the delete that
// follows never reports completion. The checks run in order: the number field refuses "1 OR 1=1",
// the date field refuses month 13, and 备注 gives the error text shown. All 40 rows survive.
TEST_F(FrmQueryTest, RefusedValuesAndMissingColumnsRunNothing)
{
    auto w = open();
    show(*w, {u"学号"_s});
    struct Case
    {
        QString caption, value, title, text;
    };
    const Case cases[] = {
        {u"篇数"_s, u"1 OR 1=1"_s, u"错误信息"_s, u"该字段是数据值型！请正确输入。"_s},
        {u"授予日期"_s, u"2007-13-01"_s, u"错误信息"_s, u"日期输入有误! \r不能为空，格式为：yyyy-mm-dd !"_s},
        {u"备注"_s, u"x"_s, u"错误信息"_s, u"Error number: 3075\r"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        t.msg.clear();
        condition(*w, c.caption, u" = "_s, c.value);
        w->commRun_Click();
        ASSERT_EQ(t.msg.shown().size(), 1);
        EXPECT_EQ(t.msg.last().title, c.title);
        EXPECT_TRUE(t.msg.last().text.startsWith(c.text)) << t.msg.last().text.toStdString();
        EXPECT_EQ(w->BrowseGrid->rowCount(), 0);
        t.msg.answer(Messenger::AnswerYes);
        w->commDel_Click();
        EXPECT_NE(t.msg.last().text, u"删除完成!"_s);
    }
    EXPECT_EQ(xhWhere().size(), 40);

    // A clause kept from a table with other columns is named, and nothing runs.
    {
        // XS200702 has only xh and xm. A clause on 导师姓名 kept from XS200701 therefore names a
        // column this table lacks.
        Database db;
        ASSERT_TRUE(db.open(dbPath, Database::ReadWrite));
        ASSERT_TRUE(db.exec(u"CREATE TABLE \"XS200702\" (xh VARCHAR(20), xm VARCHAR(10))"_s));
        ASSERT_TRUE(db.exec(u"INSERT INTO \"XS200702\" VALUES ('A1', '王一')"_s));
    }
    condition(*w, u"导师姓名"_s, u" = "_s, u"导师1"_s);
    w->commOR_Click();
    // file1_Click re-reads the file's tables so the newly created XS200702 appears. The clause
    // list survives the table change, as the run's message naming dsxm shows.
    w->file1_Click();
    w->lstTB->setCurrentItem(w->lstTB->findItems(u"XS200702"_s, Qt::MatchExactly).value(0));
    w->lstTB_Click();
    show(*w, {u"学号"_s});
    t.msg.clear();
    w->commRun_Click();
    ASSERT_EQ(t.msg.shown().size(), 1);
    EXPECT_TRUE(t.msg.last().text.contains(u"dsxm"_s));
    t.msg.answer(Messenger::AnswerYes);
    w->commDel_Click();
    EXPECT_NE(t.msg.last().text, u"删除完成!"_s);
    EXPECT_EQ(xhWhere().size(), 40);
}

// Each lstQuery line is built from the connector, the column, the operator with its spaces, and a
// literal. Text is quoted, a number is bare and a date is wrapped in Format('...'). 2007-02-30 is
// not a real date, so that AND adds nothing and the count stays 3.
TEST_F(FrmQueryTest, ClausesShowTheirLiteralsAndJoinFlat)
{
    auto w = open();
    show(*w, {u"学号"_s});
    condition(*w, u"学院"_s, u" = "_s, u"理学院"_s);
    w->commOR_Click();
    condition(*w, u"篇数"_s, u" > "_s, u"4"_s);
    w->commAND_Click();
    condition(*w, u"授予日期"_s, u" = "_s, u"2007-12-30"_s);
    w->commAND_Click();
    condition(*w, u"授予日期"_s, u" = "_s, u"2007-02-30"_s);
    w->commAND_Click();   // refused: not a date
    ASSERT_EQ(w->lstQuery->count(), 3);
    EXPECT_EQ(w->lstQuery->item(0)->text(), u" OR szyxs  =  '理学院'"_s);
    EXPECT_EQ(w->lstQuery->item(1)->text(), u" AND sci  >  4"_s);
    EXPECT_EQ(w->lstQuery->item(2)->text(), u" AND hsxwrq  =  Format('2007-12-30')"_s);
    // Remove the date clause: A OR (B AND C) with A = 姓名 LIKE 王.
    w->lstQuery->setCurrentRow(2);
    // Double-clicking removes the selected clause, here the date clause.
    w->lstQuery_DblClick();
    ASSERT_EQ(w->lstQuery->count(), 2);
    condition(*w, u"姓名"_s, u" LIKE "_s, u"王"_s);
    // The current condition comes first and is joined flat with the clauses. Because AND binds
    // tighter, this reads A OR (B AND C), matching the reference query written the same way.
    w->commRun_Click();
    EXPECT_EQ(column(*w, 1), xhWhere(u"xm LIKE '王%' OR szyxs = '理学院' AND sci > 4"_s));
}

// A typed value joins ComboValue only after a run that returns rows. "nobody" finds none, so the
// count stays 7. LIKE "导师" finds all 40 and adds an entry (8), and a repeated run adds nothing
// more. Choosing the field again through condition refills the list from the column, so typing
// 导师1, which is already listed, leaves 7.
TEST_F(FrmQueryTest, TypedValueJoinsTheValueListOnlyAfterARunWithRows)
{
    auto w = open();
    show(*w, {u"学号"_s});
    condition(*w, u"导师姓名"_s, u" = "_s, u"nobody"_s);
    const int before = w->ComboValue->count();
    EXPECT_EQ(before, 7);   // 导师0 ... 导师6, each once
    w->commRun_Click();
    EXPECT_EQ(w->ComboValue->count(), before);
    condition(*w, u"导师姓名"_s, u" LIKE "_s, u"导师"_s);
    w->commRun_Click();
    EXPECT_EQ(w->BrowseGrid->rowCount(), 40);
    EXPECT_EQ(w->ComboValue->count(), before + 1);
    w->commRun_Click();
    EXPECT_EQ(w->ComboValue->count(), before + 1);
    // A value already listed is not added again.
    condition(*w, u"导师姓名"_s, u" = "_s, u"导师1"_s);
    w->commRun_Click();
    // Both lookups land on the same entry, so 导师1 is not listed twice.
    EXPECT_EQ(w->ComboValue->findText(u"导师1"_s), w->ComboValue->findText(u"导师1"_s, Qt::MatchExactly));
    EXPECT_EQ(w->ComboValue->count(), before);
}

TEST_F(FrmQueryTest, PrintGoesThroughTheDialogAndEndsPortrait)
{
    auto w = open();
    show(*w, {u"学号"_s, u"姓名"_s});
    condition(*w, u"姓名"_s, u" LIKE "_s, u"王"_s);
    w->commRun_Click();
    QTemporaryDir out;
    const QString pdf = out.filePath(u"q.pdf"_s);
    // Cancel: nothing printed, portrait.
    t.msg.answerPrintDialog(false);
    w->commPrint_Click();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    t.msg.answerPrintDialog([&](QPrinter *p) {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return true;
    });
    w->commPrint_Click();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    // After each print, cancelled or not, the shared printer is back in portrait.
    EXPECT_EQ(t.state->printer->printer().pageLayout().orientation(), QPageLayout::Portrait);
    // A printer that cannot start (a file in a missing folder): nothing sent, portrait again.
    const QString lost = out.filePath(u"missing/q.pdf"_s);
    t.msg.answerPrintDialog([&](QPrinter *p) {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(lost);
        return true;
    });
    w->commPrint_Click();
    EXPECT_FALSE(QFileInfo::exists(lost));
    EXPECT_EQ(t.state->printer->printer().pageLayout().orientation(), QPageLayout::Portrait);
    // A shown column without a size stops before any page.
    QFile::remove(pdf);
    show(*w, {u"学号"_s, u"姓名"_s});
    // The ini entry written for xm leaves 姓名 as a shown column without a size. Printing then adds
    // no message and writes no file.
    ASSERT_TRUE(writeIni(t.folder, wzdIni(), u"学历硕士数据库"_s, u"xm"_s, u"2,C,x,姓名,False,"_s));
    w->commRun_Click();
    const int dialogs = int(t.msg.shown().size());
    w->commPrint_Click();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(int(t.msg.shown().size()), dialogs);
}

TEST_F(FrmQueryTest, ClickingTheColumnsDropsTheShownRows)
{
    auto w = open();
    show(*w, {u"学号"_s});
    condition(*w, u"姓名"_s, u" LIKE "_s, u"王"_s);
    w->commRun_Click();
    // A run keeps its predicate. Clicking the column list drops it and the rows, and leaves the
    // heading 序号 plus the two chosen columns, 3 in all.
    EXPECT_TRUE(w->shownPredicate().has_value());
    show(*w, {u"学号"_s, u"姓名"_s});
    EXPECT_FALSE(w->shownPredicate().has_value());
    EXPECT_EQ(w->BrowseGrid->rowCount(), 0);
    EXPECT_EQ(w->BrowseGrid->columnCount(), 3);
    EXPECT_EQ(w->BrowseGrid->horizontalHeaderItem(0)->text(), u"序号"_s);
}

TEST_F(FrmQueryTest, SplitterStaysInsideAndKindStaysAfterClosing)
{
    {
        auto w = open();
        w->resize(1000, 700);
        // The panel takes the dragged height, and the grid starts below SepLineV and ends at the
        // window's bottom.
        w->dragSplitterTo(300);
        EXPECT_EQ(w->SSPanel1->height(), 300);
        EXPECT_EQ(w->BrowseGrid->y(), 300 + w->SepLineV->height());
        EXPECT_EQ(w->BrowseGrid->y() + w->BrowseGrid->height(), w->height());
        // Drags beyond the window (5000) or below zero (-50) are clamped. The grid's height never
        // goes negative, and the panel ranges from 0 to the window's height.
        w->dragSplitterTo(5000);
        EXPECT_GE(w->BrowseGrid->height(), 0);
        EXPECT_LE(w->SSPanel1->height(), w->height());
        w->dragSplitterTo(-50);
        EXPECT_EQ(w->SSPanel1->height(), 0);
        w->ComboDB->setCurrentIndex(4);
        w->comboDB_Click();
    }
    // The window is destroyed at the end of the block, yet gKind keeps the last choice, index 4 +
    // 1 = 5, and gDBFile is empty.
    EXPECT_EQ(t.state->gKind, 5);
    EXPECT_TRUE(t.state->gDBFile.isEmpty());
}

TEST_F(FrmQueryTest, RegisteredUnderTheMainMenu)
{
    EXPECT_TRUE(LauncherRegistry::instance().has(u"frmMain/数据查询"_s));
    EXPECT_TRUE(LauncherRegistry::instance().has(u"frmDBM/commXG"_s));
}

TEST_F(FrmQueryTest, AClickOnTheFileListBlanksEveryCellOfTheGrid)
{
    auto w = open();
    w->show();
    show(*w, {u"学号"_s, u"姓名"_s});
    condition(*w, u"姓名"_s, u" LIKE "_s, u"王"_s);
    QTest::mouseClick(w->commRun, Qt::LeftButton);
    ASSERT_EQ(w->BrowseGrid->rowCount(), 8);
    ASSERT_EQ(w->BrowseGrid->columnCount(), 3);
    ASSERT_EQ(w->BrowseGrid->horizontalHeaderItem(1)->text(), u"学号"_s);
    const auto files = w->File1->findItems(u"xlss_db.mdb"_s, Qt::MatchExactly);
    ASSERT_EQ(files.size(), 1);
    // The click lands on the viewport at the centre of the entry's rectangle, where the list
    // receives mouse input. Rows, columns and headings are kept but every cell turns blank, and
    // lstTB is refilled with the file's single table.
    QTest::mouseClick(w->File1->viewport(), Qt::LeftButton, {}, w->File1->visualItemRect(files.first()).center());
    // The grid keeps its rows and columns, every cell blank, the heading row too.
    EXPECT_EQ(w->BrowseGrid->rowCount(), 8);
    EXPECT_EQ(w->BrowseGrid->columnCount(), 3);
    for (int c = 0; c < w->BrowseGrid->columnCount(); ++c) {
        const QTableWidgetItem *h = w->BrowseGrid->horizontalHeaderItem(c);
        EXPECT_TRUE(!h || h->text().isEmpty()) << c;
        for (int r = 0; r < w->BrowseGrid->rowCount(); ++r)
            EXPECT_EQ(column(*w, c).at(r), QString()) << r << ',' << c;
    }
    EXPECT_EQ(w->lstTB->count(), 1);   // the file's tables listed again
}
