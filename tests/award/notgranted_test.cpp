/*
 * Exercises moving students between a batch table of a degree kind and that kind's table in the
 * shared not-granted database. The first tests call moveOut and moveIn directly, and the later
 * ones drive the frmJY window through its buttons, grid and list. The NotGranted fixture builds
 * batch tables with makeTable and reads both sides back with xhOf and rowOf, so each test checks
 * source and target together. Every move is expected to be all-or-nothing: a duplicate student, a
 * refused delete or a table with other columns leaves both tables as they were. In the JyWindow
 * tests, picks sets the answers the table picker gives to commSelDB_Click.
 */
#include "awkwardvalues.h"
#include "award/frmjy.h"
#include "award/notgranted.h"
#include "checkfixture.h"
#include "shell/launchers.h"
#include "widgets/recordgrid.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

namespace {

struct NotGranted : CheckFixture
{
    // Path of the not-granted database under the fixture's folder; the tests expect no file there
    // until the first move out creates it.
    QString unPath() const { return notGrantedDbPath(tp.folder); }

    // Builds n students numbered prefix plus a two-digit serial, e.g. prefix XS0701 with n of 3
    // gives XS070101, XS070102 and XS070103, with names on the same serial and identical birth
    // date and ID number; n of 0 or less gives an empty list.
    static QList<IdStudent> students(const QString &prefix, int n)
    {
        QList<IdStudent> s;
        for (int i = 1; i <= n; ++i) {
            // rightJustified pads to two digits but does not truncate, so i of 100 would give
            // three digits and a number one character longer.
            const QString no = QString::number(i).rightJustified(2, u'0');
            s.append({prefix + no, u"学生"_s + no, u"1980-03-15"_s, u"110101198003150012"_s});
        }
        return s;
    }

    // Every value of a row, for comparing a student before and after a round trip.
    QStringList rowOf(const QString &path, const QString &table, const QString &xh)
    {
        Database db;
        // Read-only, so taking a snapshot cannot alter the file under test; a file that will not
        // open, a failed query or an absent xh all give an empty list.
        if (!db.open(path, Database::ReadOnly))
            return {};
        // The table name is spliced into the SQL and so goes through quoteIdent, while xh is bound
        // as parameter ?1.
        const auto rows = db.select(u"SELECT xh, xm, csrq, sfzh, szyxs, hsxwzymc FROM "_s + quoteIdent(table)
                                        + u" WHERE xh = ?1"_s,
                                    {xh});
        if (!rows || rows->isEmpty())
            return {};
        QStringList out;
        for (const QVariant &v : rows->rows.first())
            out.append(v.isNull() ? u"<null>"_s : v.toString());
        return out;
    }
};

// Only the six exact kind names map to a table; a name missing its suffix or carrying a leading
// space maps to a null QString.
TEST_F(NotGranted, TablesOfTheKinds)
{
    const std::pair<QString, QString> kinds[] = {
        {u"学历硕士数据库"_s, u"unxlss"_s}, {u"学历博士数据库"_s, u"unxlbs"_s},
        {u"专业硕士数据库"_s, u"unzyss"_s}, {u"专业博士数据库"_s, u"unzybs"_s},
        {u"同等学力硕士数据库"_s, u"untdss"_s}, {u"同等学力博士数据库"_s, u"untdbs"_s},
        {u"学历硕士"_s, QString()}, {u" 学历硕士数据库"_s, QString()},
    };
    for (const auto &[kind, table] : kinds)
        EXPECT_EQ(notGrantedTable(kind), table) << qPrintable(kind);
    // Checked by suffix only, so only the database subfolder and file name are fixed, not the
    // folder above them.
    EXPECT_TRUE(notGrantedDbPath(tp.folder).endsWith(u"/database/unReg_DB.mdb"_s));
}

TEST_F(NotGranted, FirstMoveCreatesFileTableAndIndexLaterMovesAppend)
{
    makeTable(u"XS200701"_s, students(u"XS0701"_s, 3));
    makeTable(u"XS200702"_s, students(u"XS0702"_s, 2));
    // Snapshot taken before the move so the copied row can be compared value for value with the
    // source afterwards.
    const QStringList before = rowOf(pathOf(u"XS200701"_s), u"XS200701"_s, u"XS070102"_s);
    ASSERT_FALSE(QFile::exists(unPath()));

    StudentMove m = moveOut(tp.folder, u"学历硕士数据库"_s, u"xlss_db.mdb"_s, u"XS200701"_s, u"XS070102"_s);
    ASSERT_EQ(m.outcome, StudentMove::Moved);
    EXPECT_EQ(m.moved, 1);
    ASSERT_TRUE(QFile::exists(unPath()));
    EXPECT_EQ(xhOf(unPath(), u"unxlss"_s), QStringList{u"XS070102"_s});
    EXPECT_EQ(xhOf(pathOf(u"XS200701"_s), u"XS200701"_s), (QStringList{u"XS070101"_s, u"XS070103"_s}));
    // Same columns, same types, same values; the unique index on xh.
    EXPECT_EQ(rowOf(unPath(), u"unxlss"_s, u"XS070102"_s), before);
    Database un;
    ASSERT_TRUE(un.open(unPath(), Database::ReadOnly));
    Database kind;
    ASSERT_TRUE(kind.open(pathOf(u"XS200701"_s), Database::ReadOnly));
    EXPECT_EQ(batchColumns(un, u"unxlss"_s), batchColumns(kind, u"XS200701"_s));
    // Counts indexes on unxlss in sqlite_master whose SQL begins CREATE UNIQUE INDEX; exactly one
    // must exist after the first move.
    EXPECT_EQ(un.scalar(u"SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'unxlss'"
                        u" AND sql LIKE 'CREATE UNIQUE INDEX%'"_s)
                  .toInt(),
              1);
    un.close();

    // From another batch table of the kind: appended.
    m = moveOut(tp.folder, u"学历硕士数据库"_s, u"xlss_db.mdb"_s, u"XS200702"_s, u"XS070201"_s);
    ASSERT_EQ(m.outcome, StudentMove::Moved);
    EXPECT_EQ(xhOf(unPath(), u"unxlss"_s), (QStringList{u"XS070102"_s, u"XS070201"_s}));

    // Another kind gets its own table in the same file.
    makeTable(u"TS200701"_s, {{u"TS01"_s, u"甲"_s, u"1980-03-15"_s, u"1"_s}});
    m = moveOut(tp.folder, u"同等学力硕士数据库"_s, u"tdss_db.mdb"_s, u"TS200701"_s, u"TS01"_s);
    ASSERT_EQ(m.outcome, StudentMove::Moved);
    EXPECT_EQ(xhOf(unPath(), u"untdss"_s), QStringList{u"TS01"_s});
}

// Students moved out of XS200701 can be moved into XS200702 of the same kind, passed in any order;
// only the two selected leave unxlss, and XS070104 stays.
TEST_F(NotGranted, SeveralMoveInAtOnceIntoAnyBatchTableOfTheKind)
{
    makeTable(u"XS200701"_s, students(u"XS0701"_s, 4));
    makeTable(u"XS200702"_s, students(u"XS0702"_s, 1));
    for (const QString &xh : {u"XS070101"_s, u"XS070103"_s, u"XS070104"_s})
        ASSERT_EQ(moveOut(tp.folder, u"学历硕士数据库"_s, u"xlss_db.mdb"_s, u"XS200701"_s, xh).outcome,
                  StudentMove::Moved);
    // Snapshot on the not-granted side, so the row landing in XS200702 can be compared with what
    // unxlss held.
    const QStringList before = rowOf(unPath(), u"unxlss"_s, u"XS070103"_s);
    const StudentMove m = moveIn(tp.folder, u"学历硕士数据库"_s, u"xlss_db.mdb"_s, u"XS200702"_s,
                                 {u"XS070103"_s, u"XS070101"_s});
    ASSERT_EQ(m.outcome, StudentMove::Moved);
    EXPECT_EQ(m.moved, 2);
    EXPECT_EQ(xhOf(unPath(), u"unxlss"_s), QStringList{u"XS070104"_s});
    EXPECT_EQ(xhOf(pathOf(u"XS200702"_s), u"XS200702"_s),
              (QStringList{u"XS070101"_s, u"XS070103"_s, u"XS070201"_s}));
    EXPECT_EQ(rowOf(pathOf(u"XS200702"_s), u"XS200702"_s, u"XS070103"_s), before);
}

// More students than SQLite lets one chain of conditions hold (an expression
// depth of 1000) move in one go, and are found in one go when they are there.
TEST_F(NotGranted, FiveThousandStudentsMoveInAtOnce)
{
    // One real move out creates unxlss; the 5000 further rows are inserted straight into it,
    // filling only xh and xm.
    makeTable(u"XS200701"_s, students(u"XS0701"_s, 1));
    makeTable(u"XS200702"_s, {});
    ASSERT_EQ(moveOut(tp.folder, u"学历硕士数据库"_s, u"xlss_db.mdb"_s, u"XS200701"_s, u"XS070101"_s).outcome,
              StudentMove::Moved);
    {
        Database un;
        ASSERT_TRUE(un.open(unPath()));
        // printf('XS08%05d', i) yields XS0800001 to XS0805000, the same strings the loop below
        // builds with rightJustified(5), so the list passed to moveIn names exactly the inserted
        // rows.
        ASSERT_TRUE(un.exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                            u"INSERT INTO unxlss (xh, xm) SELECT printf('XS08%05d', i), '学生' || i FROM n"_s));
    }
    QStringList xh;
    for (int i = 1; i <= 5000; ++i)
        xh.append(u"XS08"_s + QString::number(i).rightJustified(5, u'0'));

    StudentMove m = moveIn(tp.folder, u"学历硕士数据库"_s, u"xlss_db.mdb"_s, u"XS200702"_s, xh);
    // On failure the first error's description is printed; value(0) gives a default entry when
    // errors is empty.
    ASSERT_EQ(m.outcome, StudentMove::Moved) << qPrintable(m.errors.value(0).description);
    EXPECT_EQ(m.moved, 5000);
    EXPECT_EQ(xhOf(unPath(), u"unxlss"_s), QStringList{u"XS070101"_s});
    EXPECT_EQ(xhOf(pathOf(u"XS200702"_s), u"XS200702"_s), xh);

    // Once more: all 5000 are already there, nothing moves.
    m = moveIn(tp.folder, u"学历硕士数据库"_s, u"xlss_db.mdb"_s, u"XS200702"_s, xh);
    // The second call finds every one of the 5000 in the target and reports them all in
    // alreadyThere instead of moving any.
    EXPECT_EQ(m.outcome, StudentMove::AlreadyThere);
    EXPECT_EQ(m.alreadyThere, xh);
}

// A student entered again into the batch table after being moved out is refused on the next move
// out, and the refusal covers the whole move.
TEST_F(NotGranted, AStudentAlreadyInTheTargetIsRefusedAndNothingMoves)
{
    makeTable(u"XS200701"_s, students(u"XS0701"_s, 3));
    ASSERT_EQ(moveOut(tp.folder, u"学历硕士数据库"_s, u"xlss_db.mdb"_s, u"XS200701"_s, u"XS070101"_s).outcome,
              StudentMove::Moved);
    ASSERT_EQ(moveOut(tp.folder, u"学历硕士数据库"_s, u"xlss_db.mdb"_s, u"XS200701"_s, u"XS070102"_s).outcome,
              StudentMove::Moved);
    // The student was entered again into the batch table.
    insert(u"XS200701"_s, {{u"XS070101"_s, u"又一次"_s, u"1980-03-15"_s, u"1"_s}});

    StudentMove m = moveOut(tp.folder, u"学历硕士数据库"_s, u"xlss_db.mdb"_s, u"XS200701"_s, u"XS070101"_s);
    EXPECT_EQ(m.outcome, StudentMove::AlreadyThere);
    EXPECT_EQ(m.alreadyThere, QStringList{u"XS070101"_s});
    EXPECT_EQ(xhOf(pathOf(u"XS200701"_s), u"XS200701"_s), (QStringList{u"XS070101"_s, u"XS070103"_s}));
    EXPECT_EQ(xhOf(unPath(), u"unxlss"_s), (QStringList{u"XS070101"_s, u"XS070102"_s}));

    // Moving in: one of two is already there; neither moves. Case does not make another student.
    m = moveIn(tp.folder, u"学历硕士数据库"_s, u"xlss_db.mdb"_s, u"XS200701"_s, {u"xs070101"_s, u"XS070102"_s});
    // xs070101 in lower case matches XS070101 in unxlss, and alreadyThere gives the stored
    // spelling; XS070102, though new to the target, does not move either.
    EXPECT_EQ(m.outcome, StudentMove::AlreadyThere);
    EXPECT_EQ(m.alreadyThere, QStringList{u"XS070101"_s});
    EXPECT_EQ(xhOf(unPath(), u"unxlss"_s), (QStringList{u"XS070101"_s, u"XS070102"_s}));
    EXPECT_EQ(xhOf(pathOf(u"XS200701"_s), u"XS200701"_s), (QStringList{u"XS070101"_s, u"XS070103"_s}));
}

// Triggers on both tables make every DELETE abort, so a move out fails after copying into unxlss
// and a move in fails after copying into XS200702; each copy must be undone.
TEST_F(NotGranted, AFailureBetweenCopyAndDeleteLeavesBothTablesAsTheyWere)
{
    makeTable(u"XS200701"_s, students(u"XS0701"_s, 3));
    ASSERT_EQ(moveOut(tp.folder, u"学历硕士数据库"_s, u"xlss_db.mdb"_s, u"XS200701"_s, u"XS070101"_s).outcome,
              StudentMove::Moved);
    // The delete from the source is refused (a lock, a damaged page would do the same).
    {
        Database db;
        ASSERT_TRUE(db.open(pathOf(u"XS200701"_s)));
        // RAISE(ABORT) fails the DELETE statement with the message refused, which the move sees as
        // an engine error.
        ASSERT_TRUE(db.exec(u"CREATE TRIGGER no_delete BEFORE DELETE ON XS200701"
                            u" BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
        Database un;
        ASSERT_TRUE(un.open(unPath()));
        ASSERT_TRUE(un.exec(u"CREATE TRIGGER no_delete BEFORE DELETE ON unxlss"
                            u" BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    }
    StudentMove m = moveOut(tp.folder, u"学历硕士数据库"_s, u"xlss_db.mdb"_s, u"XS200701"_s, u"XS070102"_s);
    EXPECT_EQ(m.outcome, StudentMove::Failed);
    EXPECT_FALSE(m.errors.isEmpty());
    EXPECT_EQ(xhOf(unPath(), u"unxlss"_s), QStringList{u"XS070101"_s});
    // XS070101 left before the trigger existed, so the source holds only 02 and 03, and XS070102
    // is still among them.
    EXPECT_EQ(xhOf(pathOf(u"XS200701"_s), u"XS200701"_s), (QStringList{u"XS070102"_s, u"XS070103"_s}));

    makeTable(u"XS200702"_s, {});
    m = moveIn(tp.folder, u"学历硕士数据库"_s, u"xlss_db.mdb"_s, u"XS200702"_s, {u"XS070101"_s});
    EXPECT_EQ(m.outcome, StudentMove::Failed);
    EXPECT_EQ(xhOf(unPath(), u"unxlss"_s), QStringList{u"XS070101"_s});
    // The target batch table stays empty, so the row copied in before the refused delete from
    // unxlss was rolled back.
    EXPECT_TRUE(xhOf(pathOf(u"XS200702"_s), u"XS200702"_s).isEmpty());
}

// XS200709 has only xh and xm, so copying a full not-granted row into it fails, with FieldNotFound
// as the first error.
TEST_F(NotGranted, ABatchTableWithOtherColumnsIsRefused)
{
    makeTable(u"XS200701"_s, students(u"XS0701"_s, 1));
    ASSERT_EQ(moveOut(tp.folder, u"学历硕士数据库"_s, u"xlss_db.mdb"_s, u"XS200701"_s, u"XS070101"_s).outcome,
              StudentMove::Moved);
    Database db;
    ASSERT_TRUE(db.open(pathOf(u"XS200701"_s)));
    ASSERT_TRUE(db.exec(u"CREATE TABLE XS200709 (xh VARCHAR(20), xm VARCHAR(20))"_s));
    db.close();
    const StudentMove m = moveIn(tp.folder, u"学历硕士数据库"_s, u"xlss_db.mdb"_s, u"XS200709"_s, {u"XS070101"_s});
    EXPECT_EQ(m.outcome, StudentMove::Failed);
    ASSERT_FALSE(m.errors.isEmpty());
    EXPECT_EQ(m.errors.first().number, DbErr::FieldNotFound);
    EXPECT_EQ(xhOf(unPath(), u"unxlss"_s), QStringList{u"XS070101"_s});
    // No selection moves nothing (and never everything).
    EXPECT_EQ(moveIn(tp.folder, u"学历硕士数据库"_s, u"xlss_db.mdb"_s, u"XS200701"_s, {}).outcome,
              StudentMove::Failed);
    // An empty selection fails rather than being read as every row; unxlss still holds its single
    // student.
    EXPECT_EQ(xhOf(unPath(), u"unxlss"_s), QStringList{u"XS070101"_s});
}

// ---- the window ------------------------------------------------------------------

struct JyWindow : NotGranted
{
    // Joins columns 0 and 1 of each grid row from row 1 on, e.g. "1 XS070101"; row 0 is present
    // even in an empty grid and is skipped.
    static QStringList gridXh(const frmJY &w)
    {
        QStringList out;
        for (int r = 1; r < w.Grid1->rows(); ++r)
            out.append(w.Grid1->textMatrix(r, 0) + u' ' + w.Grid1->textMatrix(r, 1));
        return out;
    }
    // Texts of lstExpXH in list order, each shown as student number, comma, name.
    static QStringList listItems(const frmJY &w)
    {
        QStringList out;
        for (int i = 0; i < w.lstExpXH->count(); ++i)
            out.append(w.lstExpXH->item(i)->text());
        return out;
    }
};

// A fresh window has only row 0 in the grid, an empty list and a disabled move-in button. Clicking
// move out before any table is picked shows exactly one critical message.
TEST_F(JyWindow, OpensEmptyAndAsksForAStudent)
{
    frmJY w(state);
    EXPECT_EQ(w.windowTitle(), u"评委决议"_s);
    EXPECT_EQ(w.Grid1->rows(), 1);
    EXPECT_EQ(w.lstExpXH->count(), 0);
    EXPECT_FALSE(w.commMoveIn->isEnabled());
    EXPECT_EQ(w.commMoveOut->toolTip(), u"把选中的记录移出"_s);
    EXPECT_EQ(w.commMoveIn->toolTip(), u"把选中的记录移入到当前库"_s);
    EXPECT_EQ(w.lstExpXH->selectionMode(), QAbstractItemView::ExtendedSelection);
    w.commMoveOut_Click();
    ASSERT_EQ(tp.msg.shown().size(), 1);
    EXPECT_EQ(tp.msg.last().icon, Messenger::Critical);
    EXPECT_EQ(tp.msg.last().title, u"错误信息"_s);
    EXPECT_EQ(tp.msg.last().text, u"请选择不授予学位的学号"_s);
    EXPECT_TRUE(LauncherRegistry::instance().has(u"frmDBM/commJY"_s));
}

// Names with tabs and line breaks fill their own cells whole.
TEST_F(JyWindow, CellsHoldTabsAndLineBreaksWhole)
{
    // awkwardValues supplies one name per student; each must land whole in column 2 of its own
    // row, next to the matching xh in column 1.
    const QStringList values = awkwardValues();
    QList<IdStudent> s = students(u"XS0701"_s, int(values.size()));
    for (int i = 0; i < values.size(); ++i)
        s[i].xm = values[i];
    makeTable(u"XS200701"_s, s);
    frmJY w(state);
    picks({u"XS200701"_s});
    w.commSelDB_Click();
    ASSERT_EQ(w.Grid1->rows(), values.size() + 1);
    for (int i = 0; i < values.size(); ++i) {
        EXPECT_EQ(w.Grid1->textMatrix(i + 1, 1), s[i].xh);
        EXPECT_EQ(w.Grid1->textMatrix(i + 1, 2), values[i]);
    }
}

TEST_F(JyWindow, MoveTwoOutMoveOneBackIntoAnotherTableAndTryADuplicate)
{
    makeTable(u"XS200701"_s, students(u"XS0701"_s, 4));
    makeTable(u"XS200702"_s, students(u"XS0702"_s, 2));
    frmJY w(state);
    picks({u"XS200701"_s});
    w.commSelDB_Click();
    // commSelDB_Click asked the picker once, in the callDecision mode.
    EXPECT_EQ(pickModes, QList<qint16>{callDecision});
    EXPECT_EQ(w.windowTitle(), u"评委决议 - 学历硕士数据库.XS200701"_s);
    EXPECT_EQ(gridXh(w), (QStringList{u"1 XS070101"_s, u"2 XS070102"_s, u"3 XS070103"_s, u"4 XS070104"_s}));
    EXPECT_TRUE(tp.msg.nothingShown());   // no not-granted database yet: no message
    EXPECT_FALSE(w.commMoveIn->isEnabled());

    // Out: the current row's student, whichever column is current.
    w.Grid1->setCurrentCell(3, 2);
    // Row 3 is current with column 2 selected; the student of that row, XS070103, moves out
    // whichever column is current, and column 0 is renumbered 1 to 3 afterwards.
    w.commMoveOut_Click();
    ASSERT_EQ(tp.msg.shown().size(), 1);
    EXPECT_EQ(tp.msg.last().text, u"成功移出"_s);
    EXPECT_EQ(tp.msg.last().icon, Messenger::NoIcon);
    EXPECT_TRUE(tp.msg.last().title.isEmpty());
    EXPECT_EQ(gridXh(w), (QStringList{u"1 XS070101"_s, u"2 XS070102"_s, u"3 XS070104"_s}));
    EXPECT_EQ(listItems(w), QStringList{u"XS070103,学生03"_s});
    EXPECT_TRUE(w.commMoveIn->isEnabled());
    EXPECT_EQ(pickModes.size(), 1);   // the refresh shows no picker
    w.Grid1->setCurrentCell(1, 0);
    w.commMoveOut_Click();
    EXPECT_EQ(listItems(w), (QStringList{u"XS070101,学生01"_s, u"XS070103,学生03"_s}));
    EXPECT_EQ(gridXh(w), (QStringList{u"1 XS070102"_s, u"2 XS070104"_s}));

    // In: no selection first.
    tp.msg.clear();
    // With nothing selected in the list, move in shows a critical message and moves nothing.
    w.commMoveIn_Click();
    ASSERT_EQ(tp.msg.shown().size(), 1);
    EXPECT_EQ(tp.msg.last().text, u"请选择欲移入的学号"_s);
    EXPECT_EQ(tp.msg.last().icon, Messenger::Critical);
    EXPECT_EQ(tp.msg.last().title, u"错误信息"_s);

    // Into the other batch table of the kind.
    picks({u"XS200702"_s});
    // Switching to XS200702 reloads the grid, while the list still shows both moved-out students.
    w.commSelDB_Click();
    EXPECT_EQ(listItems(w), (QStringList{u"XS070101,学生01"_s, u"XS070103,学生03"_s}));
    // Selecting item 1, XS070103, moves it into XS200702, where the grid shows it ahead of
    // XS070201, and removes it from the list.
    w.lstExpXH->item(1)->setSelected(true);
    tp.msg.clear();
    w.commMoveIn_Click();
    ASSERT_EQ(tp.msg.shown().size(), 1);
    EXPECT_EQ(tp.msg.last().text, u"成功移入"_s);
    EXPECT_EQ(listItems(w), QStringList{u"XS070101,学生01"_s});
    EXPECT_EQ(gridXh(w), (QStringList{u"1 XS070103"_s, u"2 XS070201"_s, u"3 XS070202"_s}));
    EXPECT_EQ(xhOf(unPath(), u"unxlss"_s), QStringList{u"XS070101"_s});

    // A student already in the batch table: refused, named, nothing moves.
    insert(u"XS200702"_s, {{u"XS070101"_s, u"重名"_s, u"1980-03-15"_s, u"1"_s}});
    // Only XS070101 is left in the list; it now also exists in XS200702, so the move is refused
    // with a message naming it, and it stays in the list and in unxlss.
    w.lstExpXH->item(0)->setSelected(true);
    tp.msg.clear();
    w.commMoveIn_Click();
    ASSERT_EQ(tp.msg.shown().size(), 1);
    EXPECT_EQ(tp.msg.last().icon, Messenger::Critical);
    EXPECT_EQ(tp.msg.last().title, u"错误信息"_s);
    EXPECT_TRUE(tp.msg.last().text.contains(u"XS070101"_s)) << qPrintable(tp.msg.last().text);
    EXPECT_EQ(listItems(w), QStringList{u"XS070101,学生01"_s});
    EXPECT_EQ(xhOf(unPath(), u"unxlss"_s), QStringList{u"XS070101"_s});
}

// A failed move is reported with the engine's error text, which begins Error number: and separates
// lines with a carriage return only; the success message never appears and nothing moves.
TEST_F(JyWindow, AFailedMoveShowsTheEngineErrorsAndMovesNothing)
{
    makeTable(u"XS200701"_s, students(u"XS0701"_s, 2));
    frmJY w(state);
    picks({u"XS200701"_s});
    w.commSelDB_Click();
    {
        Database db;
        ASSERT_TRUE(db.open(pathOf(u"XS200701"_s)));
        ASSERT_TRUE(db.exec(u"CREATE TRIGGER no_delete BEFORE DELETE ON XS200701"
                            u" BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
    }
    w.Grid1->setCurrentCell(1, 1);
    w.commMoveOut_Click();
    ASSERT_FALSE(tp.msg.nothingShown());
    EXPECT_TRUE(tp.msg.last().text.startsWith(u"Error number: "_s)) << qPrintable(tp.msg.last().text);
    EXPECT_TRUE(tp.msg.last().text.contains(u'\r'));
    EXPECT_FALSE(tp.msg.last().text.contains(u'\n'));
    EXPECT_EQ(tp.msg.last().icon, Messenger::NoIcon);
    EXPECT_FALSE(tp.msg.texts().contains(u"成功移出"_s));
    EXPECT_EQ(xhOf(pathOf(u"XS200701"_s), u"XS200701"_s), (QStringList{u"XS070101"_s, u"XS070102"_s}));
    EXPECT_EQ(gridXh(w).size(), 2);
    // The list stays empty, because the failed move out added nobody.
    EXPECT_EQ(w.lstExpXH->count(), 0);
    // The table made by the rolled-back move is not left behind.
    EXPECT_EQ(xhOf(unPath(), u"unxlss"_s), QStringList{u"<no table>"_s});
}

// A directory at the database path makes opening it fail. Picking a table still shows no message,
// and the failure is reported only when move out tries to use the file.
TEST_F(JyWindow, ANotGrantedDatabaseThatCannotBeOpenedIsReported)
{
    makeTable(u"XS200701"_s, students(u"XS0701"_s, 2));
    ASSERT_TRUE(QDir().mkpath(unPath()));   // a folder where the file should be
    frmJY w(state);
    picks({u"XS200701"_s});
    w.commSelDB_Click();
    EXPECT_TRUE(tp.msg.nothingShown());
    w.Grid1->setCurrentCell(2, 1);
    w.commMoveOut_Click();
    ASSERT_FALSE(tp.msg.nothingShown());
    EXPECT_TRUE(tp.msg.last().text.startsWith(u"Error number: "_s)) << qPrintable(tp.msg.last().text);
    EXPECT_FALSE(tp.msg.texts().contains(u"成功移出"_s));
    EXPECT_EQ(xhOf(pathOf(u"XS200701"_s), u"XS200701"_s), (QStringList{u"XS070101"_s, u"XS070102"_s}));
}

TEST_F(JyWindow, CancellingThePickerChangesNothing)
{
    makeTable(u"XS200701"_s, students(u"XS0701"_s, 2));
    frmJY w(state);
    // The picker answers XS200701 first and then nothing; the second, cancelled pick leaves the
    // title and grid from the first.
    picks({u"XS200701"_s, std::nullopt});
    w.commSelDB_Click();
    const QString title = w.windowTitle();
    w.commSelDB_Click();
    EXPECT_EQ(w.windowTitle(), title);
    EXPECT_EQ(gridXh(w).size(), 2);
}

} // namespace
