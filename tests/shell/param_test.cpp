#include "setupfixtures.h"
#include "shell/frmparam.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using Row = QStringList;   // bz, dm, nr [, xkmldm, xkmlnr, yjdm, yjnr]

struct CodeTableEditor : ::testing::Test
{
    TempProgram p;
    void SetUp() override { ASSERT_TRUE(writeSetupManagementDb(p)); }

    void fill(const QString &table, const QList<Row> &rows)
    {
        Database db;
        ASSERT_TRUE(db.open(p.folder.managementDb()));
        for (const Row &r : rows) {
            QVariantList binds;
            QStringList marks;
            for (int i = 0; i < r.size(); ++i) {
                binds.append(r[i]);
                marks.append(u'?' + QString::number(i + 1));
            }
            const QStringList cols = db.columns(table).mid(0, r.size());
            QStringList quoted;
            for (const QString &c : cols)
                quoted.append(quoteIdent(c));
            ASSERT_TRUE(db.exec(u"INSERT INTO "_s + quoteIdent(table) + u" ("_s + quoted.join(u',')
                                    + u") VALUES ("_s + marks.join(u',') + u')',
                                binds));
        }
    }

    // Every stored row, all columns, NULL shown as "<null>", in code order.
    QList<Row> stored(const QString &table)
    {
        Database db;
        EXPECT_TRUE(db.open(p.folder.managementDb(), Database::ReadOnly));
        auto rows = db.select(u"SELECT * FROM "_s + quoteIdent(table) + u" ORDER BY dm, nr"_s);
        EXPECT_TRUE(rows.has_value());
        QList<Row> out;
        for (const QVariantList &r : rows->rows) {
            Row row;
            for (const QVariant &v : r)
                row.append(v.isNull() ? u"<null>"_s : v.toString());
            out.append(row);
        }
        return out;
    }

    static Row gridRow(const frmParam &w, int r)
    {
        Row out;
        for (int c = 0; c < 4; ++c)
            out.append(w.Grid1->item(r, c) ? w.Grid1->item(r, c)->text() : QString());
        return out;
    }

    static void choose(frmParam &w, const QString &table)
    {
        for (int i = 0; i < int(frmParam::codeTables().size()); ++i)
            if (frmParam::codeTables()[size_t(i)].table == table)
                w.List1->setCurrentRow(i);
        ASSERT_EQ(w.currentTable(), table);
    }
};

} // namespace

TEST_F(CodeTableEditor, ListsTheTwentyThreeTablesAndOpensOnTheFirst)
{
    fill(u"bsdw"_s, {{u"bsdw"_s, u"02 "_s, u"  数学学院 "_s}, {QString(), u"01"_s, u"物理学院"_s}});
    frmParam w(*p.state);
    ASSERT_EQ(w.List1->count(), 23);
    EXPECT_EQ(w.List1->item(0)->text(), u"博硕单位代码"_s);
    EXPECT_EQ(w.List1->item(6)->text(), u"工程领域代码"_s);
    EXPECT_EQ(w.List1->item(22)->text(), u"学科分委员会"_s);
    EXPECT_EQ(w.currentTable(), u"bsdw"_s);
    EXPECT_EQ(w.windowTitle(), u"代码设置--[博硕单位代码]"_s);
    EXPECT_TRUE(p.msg.nothingShown());
    ASSERT_EQ(w.Grid1->rowCount(), 2);
    EXPECT_EQ(gridRow(w, 0), (Row{u" 1"_s, u"01"_s, u"物理学院"_s, QString()}));
    EXPECT_EQ(gridRow(w, 1), (Row{u" 2"_s, u"02"_s, u"数学学院"_s, u"bsdw"_s}));
    EXPECT_EQ(w.Grid1->horizontalHeaderItem(2)->text(), u"            内                容        "_s);
    // The number column is not edited.
    EXPECT_FALSE(w.Grid1->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(w.Grid1->item(0, 1)->flags() & Qt::ItemIsEditable);
}

TEST_F(CodeTableEditor, SavingWritesTrimmedTextsAndTheTableNameForAnEmptySpare)
{
    fill(u"mzm"_s, {{u"x"_s, u"01  "_s, u"汉族"_s}});
    frmParam w(*p.state);
    choose(w, u"mzm"_s);
    w.commAdd_Click();
    ASSERT_TRUE(w.commUpdate_Click());
    EXPECT_EQ(p.msg.texts(), QStringList{u"更新完成!"_s});
    EXPECT_EQ(p.msg.last().icon, Messenger::NoIcon);
    EXPECT_TRUE(p.msg.last().title.isEmpty());
    EXPECT_EQ(stored(u"mzm"_s), (QList<Row>{{u"mzm"_s, QString(), QString()}, {u"x"_s, u"01"_s, u"汉族"_s}}));
}

TEST_F(CodeTableEditor, GclyRoundTripKeepsTheExtraColumnsOfLoadedRows)
{
    fill(u"gcly"_s, {{u"gcly"_s, u"430101"_s, u"机械工程"_s, u"08"_s, u"工学"_s, u"0802"_s, u"机械"_s},
                     {u"gcly"_s, u"430102"_s, u"光学工程"_s, u"08"_s, u"工学"_s, u"0803"_s, u"光学"_s},
                     {u"gcly"_s, u"430103"_s, u"仪器仪表"_s, u"08"_s, u"工学"_s, u"0804"_s, u"仪器"_s}});
    frmParam w(*p.state);
    choose(w, u"gcly"_s);
    ASSERT_EQ(w.Grid1->rowCount(), 3);

    // Change the first row's code and text, delete the second, add one.
    w.Grid1->item(0, 1)->setText(u"430199"_s);
    w.Grid1->item(0, 2)->setText(u"机械工程 "_s);
    w.Grid1->setCurrentCell(1, 1);
    w.commDel_Click();
    w.commAdd_Click();
    ASSERT_EQ(w.Grid1->rowCount(), 3);
    EXPECT_EQ(gridRow(w, 0)[0], u" 1"_s);
    EXPECT_EQ(gridRow(w, 1)[0], u" 3"_s);
    EXPECT_EQ(gridRow(w, 2)[0], u" 4"_s);
    w.Grid1->item(2, 1)->setText(u"430104"_s);
    w.Grid1->item(2, 2)->setText(u"材料工程"_s);
    w.Grid1->item(2, 3)->setText(u"新"_s);

    ASSERT_TRUE(w.commUpdate_Click());
    const QString null = u"<null>"_s;
    EXPECT_EQ(stored(u"gcly"_s),
              (QList<Row>{{u"gcly"_s, u"430103"_s, u"仪器仪表"_s, u"08"_s, u"工学"_s, u"0804"_s, u"仪器"_s},
                          {u"新"_s, u"430104"_s, u"材料工程"_s, null, null, null, null},
                          {u"gcly"_s, u"430199"_s, u"机械工程 "_s, u"08"_s, u"工学"_s, u"0802"_s, u"机械"_s}}));

    // A second save without reloading changes nothing more.
    ASSERT_TRUE(w.commUpdate_Click());
    EXPECT_EQ(stored(u"gcly"_s).size(), 3);
    w.Grid1->item(2, 2)->setText(u"材料"_s);
    ASSERT_TRUE(w.commUpdate_Click());
    EXPECT_EQ(stored(u"gcly"_s)[1], (Row{u"新"_s, u"430104"_s, u"材料"_s, null, null, null, null}));
}

TEST_F(CodeTableEditor, SwappedCodesUnderAUniqueIndexSave)
{
    fill(u"xbm"_s, {{u"xbm"_s, u"1"_s, u"男"_s}, {u"xbm"_s, u"2"_s, u"女"_s}});
    {
        Database db;
        ASSERT_TRUE(db.open(p.folder.managementDb()));
        ASSERT_TRUE(db.exec(u"CREATE UNIQUE INDEX xbm_dm ON xbm(dm)"_s));
    }
    frmParam w(*p.state);
    choose(w, u"xbm"_s);
    w.Grid1->item(0, 1)->setText(u"2"_s);
    w.Grid1->item(1, 1)->setText(u"1"_s);
    ASSERT_TRUE(w.commUpdate_Click());
    EXPECT_EQ(stored(u"xbm"_s), (QList<Row>{{u"xbm"_s, u"1"_s, u"女"_s}, {u"xbm"_s, u"2"_s, u"男"_s}}));
}

TEST_F(CodeTableEditor, FailedWriteLeavesTheTableAsItWas)
{
    fill(u"gcly"_s, {{u"gcly"_s, u"01"_s, u"甲"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s},
                     {u"gcly"_s, u"02"_s, u"乙"_s, u"e"_s, u"f"_s, u"g"_s, u"h"_s}});
    {
        Database db;
        ASSERT_TRUE(db.open(p.folder.managementDb()));
        ASSERT_TRUE(db.exec(u"CREATE UNIQUE INDEX gcly_dm ON gcly(dm)"_s));
    }
    const QList<Row> before = stored(u"gcly"_s);
    frmParam w(*p.state);
    choose(w, u"gcly"_s);
    w.Grid1->item(0, 2)->setText(u"改了"_s);
    w.commAdd_Click();
    w.Grid1->item(2, 1)->setText(u"01"_s);   // a code that is already taken

    EXPECT_FALSE(w.commUpdate_Click());
    EXPECT_FALSE(textsTitled(p.msg, u"出错信息"_s).isEmpty());
    EXPECT_FALSE(p.msg.texts().contains(u"更新完成!"_s));
    EXPECT_EQ(stored(u"gcly"_s), before);
}

TEST_F(CodeTableEditor, DeletingTheOnlyRowEmptiesTheTable)
{
    fill(u"xlm"_s, {{u"xlm"_s, u"1"_s, u"博士"_s}});
    frmParam w(*p.state);
    choose(w, u"xlm"_s);
    w.Grid1->setCurrentCell(0, 1);
    w.commDel_Click();
    EXPECT_EQ(w.Grid1->rowCount(), 0);
    w.commDel_Click();   // nothing left: nothing happens
    w.commAdd_Click();
    EXPECT_EQ(gridRow(w, 0)[0], u" 1"_s);
    w.Grid1->setCurrentCell(0, 1);
    w.commDel_Click();
    ASSERT_TRUE(w.commUpdate_Click());
    EXPECT_TRUE(stored(u"xlm"_s).isEmpty());
}

TEST_F(CodeTableEditor, ChoosingAnotherTableDiscardsEdits)
{
    fill(u"xlm"_s, {{u"xlm"_s, u"1"_s, u"博士"_s}});
    frmParam w(*p.state);
    choose(w, u"xlm"_s);
    w.Grid1->item(0, 2)->setText(u"硕士"_s);
    choose(w, u"zzmmm"_s);
    choose(w, u"xlm"_s);
    EXPECT_EQ(gridRow(w, 0)[2], u"博士"_s);
    EXPECT_EQ(stored(u"xlm"_s)[0][2], u"博士"_s);
}

TEST_F(CodeTableEditor, MissingTableIsReportedAndLeavesTheGridEmpty)
{
    fill(u"xlm"_s, {{u"xlm"_s, u"1"_s, u"博士"_s}});
    {
        Database db;
        ASSERT_TRUE(db.open(p.folder.managementDb()));
        ASSERT_TRUE(db.exec(u"DROP TABLE xkfwh"_s));
    }
    frmParam w(*p.state);
    choose(w, u"xlm"_s);
    w.List1->setCurrentRow(22);
    EXPECT_EQ(w.Grid1->rowCount(), 0);
    ASSERT_FALSE(p.msg.nothingShown());
    EXPECT_EQ(p.msg.last().title, u"出错信息"_s);
    p.msg.clear();
    EXPECT_FALSE(w.commUpdate_Click());
    EXPECT_EQ(p.msg.last().title, u"出错信息"_s);
}

TEST_F(CodeTableEditor, CellsAreEditedInPlaceInTheBlueEditor)
{
    fill(u"xlm"_s, {{u"xlm"_s, u"1"_s, u"博士"_s}, {u"xlm"_s, u"2"_s, u"硕士"_s}});
    frmParam w(*p.state);
    choose(w, u"xlm"_s);
    w.show();
    QCoreApplication::processEvents();

    // The number column has no editor.
    w.Grid1->setCurrentCell(1, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Grid1->findChild<QLineEdit *>(), nullptr);

    w.Grid1->setCurrentCell(1, 2);
    QCoreApplication::processEvents();
    auto *editor = w.Grid1->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), u"硕士"_s);
    EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(0, 0, 255));
    editor->setText(u"硕士研究生"_s);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.Grid1->item(1, 2)->text(), u"硕士研究生"_s);
    EXPECT_EQ(w.Grid1->findChild<QLineEdit *>(), nullptr);
    // Nothing is written until the update.
    EXPECT_EQ(stored(u"xlm"_s)[1][2], u"硕士"_s);
    ASSERT_TRUE(w.commUpdate_Click());
    EXPECT_EQ(stored(u"xlm"_s)[1][2], u"硕士研究生"_s);

    // A click on the window's background writes the text and ends the edit.
    w.Grid1->setCurrentCell(0, 1);
    editor = w.Grid1->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(u"01"_s);
    const QPointF inside(w.width() - 5, 5);
    QMouseEvent click(QEvent::MouseButtonPress, inside, w.mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &click);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.Grid1->item(0, 1)->text(), u"01"_s);
    EXPECT_EQ(w.Grid1->findChild<QLineEdit *>(), nullptr);
}

TEST_F(CodeTableEditor, AnUpdateAfterAFailedLoadNeverEmptiesTheTable)
{
    fill(u"xlm"_s, {{u"xlm"_s, u"1"_s, u"博士"_s}, {u"xlm"_s, u"2"_s, u"硕士"_s}});
    frmParam w(*p.state);
    // The management database cannot be read for a moment (moved away, locked ...).
    const QString path = p.folder.managementDb();
    ASSERT_TRUE(QFile::rename(path, path + u".away"_s));
    choose(w, u"xlm"_s);
    EXPECT_EQ(w.Grid1->rowCount(), 0);
    ASSERT_FALSE(p.msg.nothingShown());
    ASSERT_TRUE(QFile::rename(path + u".away"_s, path));

    // The empty grid is no edit of the table: an update says so and leaves it as it was.
    p.msg.clear();
    EXPECT_FALSE(w.commUpdate_Click());
    EXPECT_EQ(stored(u"xlm"_s).size(), 2);
    EXPECT_EQ(textsTitled(p.msg, u"错误信息"_s), QStringList{u"代码表没有读出，不能更新!"_s});

    // Once the table loads again it is edited and saved as usual.
    choose(w, u"zzmmm"_s);
    choose(w, u"xlm"_s);
    ASSERT_EQ(w.Grid1->rowCount(), 2);
    w.Grid1->setCurrentCell(0, 1);
    w.commDel_Click();
    EXPECT_TRUE(w.commUpdate_Click());
    EXPECT_EQ(stored(u"xlm"_s).size(), 1);
}
