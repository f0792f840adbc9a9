/*
 * Tests the table management window frmCreateDB. Covered are its caption rule, its opening state,
 * the refusal of empty, malformed and comma-bearing names, silent creation, deletion with a Yes/No
 * prompt, and making a table the default. Tables are checked on disk through kindTables and
 * message boxes through p.msg. The QWidget passed as the second constructor argument receives the
 * caption the window rewrites. Kind numbers in create and kindTables are one more than the combo
 * index: index 1 is kind 2, with XB tables in xlbs_db.mdb.
 */
#include "setupfixtures.h"
#include "shell/frmcreatedb.h"

#include "data/database.h"
#include "data/settings.h"
#include "filebytes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct TableManagement : ::testing::Test
{
    TempProgram p;
    QWidget workspace;

    // A known starting caption lets the tests compare the rewritten title exactly.
    void SetUp() override
    {
        ASSERT_TRUE(writeSetupManagementDb(p));
        createKindFiles(p);
        workspace.setWindowTitle(u"Ostrevin - [学历硕士数据库].XS200701"_s);
    }

    // Chooses a kind as the user does, which lists its tables.
    static void chooseKind(frmCreateDB &w, int index)
    {
        // ComboDB_Click is called explicitly after the index is set, because the listing checks
        // depend on it refilling lstTable.
        w.ComboDB->setCurrentIndex(index);
        w.ComboDB_Click();
    }

    // setCurrentItem makes the table current for commDel_Click and commDefault_Click. A failed
    // ASSERT returns only from this helper.
    static void selectTable(frmCreateDB &w, const QString &name)
    {
        const auto found = w.lstTable->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        w.lstTable->setCurrentItem(found.first());
    }

    static QStringList listed(const frmCreateDB &w)
    {
        QStringList out;
        for (int i = 0; i < w.lstTable->count(); ++i)
            out.append(w.lstTable->item(i)->text());
        return out;
    }

    void create(int kind, const QString &table)
    {
        // kindByNumber(1) yields xlss_db.mdb, and its code is handed to createTable with the file.
        ASSERT_TRUE(createTable(p.folder, p.msg, p.folder.databaseFile(kindByNumber(kind)->dbFile),
                                table, kindByNumber(kind)->code));
    }
};

} // namespace

// The caption keeps the text up to and including the first dash and drops the space after it. For
// example, "Ostrevin - […" becomes "Ostrevin -" plus "[学历博士数据库].XB200702". A caption without a
// dash becomes only "[kind].table".
TEST(TableManagementCaption, KeepsTheTextUpToTheFirstDash)
{
    struct Case { QString before, kind, table, after; };
    const QList<Case> cases = {
        {u"Ostrevin - [学历硕士数据库].XS200701"_s, u"学历博士数据库"_s, u"XB200702"_s,
         u"Ostrevin -[学历博士数据库].XB200702"_s},
        // A second change starts again from the first dash.
        {u"Ostrevin -[学历博士数据库].XB200702"_s, u"专业硕士数据库"_s, u"ZS200801"_s,
         u"Ostrevin -[专业硕士数据库].ZS200801"_s},
        {u"Ostrevin - []."_s, u"学历硕士数据库"_s, u"XS200001"_s, u"Ostrevin -[学历硕士数据库].XS200001"_s},
        // A caption without a dash keeps nothing of itself.
        {u"Ostrevin"_s, u"学历硕士数据库"_s, u"XS200001"_s, u"[学历硕士数据库].XS200001"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(frmCreateDB::defaultCaption(c.before, c.kind, c.table), c.after) << c.before.toStdString();
}

// Index 1 lists nothing because only an XS table was created.
TEST_F(TableManagement, OpensOnTheFirstKindWithItsTables)
{
    create(1, u"XS200701"_s);
    frmCreateDB w(*p.state, &workspace);
    EXPECT_EQ(w.windowTitle(), u"数据表管理"_s);
    EXPECT_EQ(w.lstTable->font().family(), u"宋体"_s);
    EXPECT_EQ(w.lstTable->font().pointSizeF(), 9.0);
    EXPECT_EQ(w.ComboDB->count(), 6);
    EXPECT_FALSE(w.ComboDB->isEditable());
    EXPECT_EQ(w.ComboDB->currentText(), u"学历硕士数据库"_s);
    EXPECT_EQ(listed(w), QStringList{u"XS200701"_s});
    chooseKind(w, 1);
    EXPECT_TRUE(listed(w).isEmpty());
}

TEST_F(TableManagement, EmptyNameIsRefused)
{
    frmCreateDB w(*p.state, &workspace);
    w.commOK_Click();
    EXPECT_EQ(p.msg.texts(), QStringList{u"请输入新表名称!"_s});
    EXPECT_EQ(p.msg.last().title, u"错误信息"_s);
    EXPECT_EQ(p.msg.last().icon, Messenger::Critical);
    EXPECT_TRUE(kindTables(p, 1).isEmpty());
}

// Each name breaks a different rule: edge spaces, path or quote characters, brackets, a semicolon,
// the sqlite_ prefix, a tab, or 65 characters. Every one gets the same single box naming all the
// rules, and 64 characters are accepted in a later test.
TEST_F(TableManagement, NamesThatAreNoPlainNamesAreRefusedWithTheReason)
{
    frmCreateDB w(*p.state, &workspace);
    const QStringList refused = {u" XS200701"_s, u"XS200701 "_s, u"a/b"_s, u"..\\x"_s, u"x\"y"_s,
                                 u"x[1]"_s, u"a;b"_s, u"sqlite_master2"_s, u"a\tb"_s, QString(65, u'学')};
    for (const QString &name : refused) {
        p.msg.clear();
        w.txtTBname->setText(name);
        w.commOK_Click();
        ASSERT_EQ(p.msg.shown().size(), 1) << name.toStdString();
        EXPECT_EQ(p.msg.last().title, u"错误信息"_s);
        EXPECT_EQ(p.msg.last().icon, Messenger::Critical);
        EXPECT_TRUE(p.msg.last().text.contains(u"不能使用"_s)) << p.msg.last().text.toStdString();
        EXPECT_TRUE(p.msg.last().text.contains(u"表名称前后不能有空格"_s));
        EXPECT_TRUE(p.msg.last().text.contains(u"不能超过 64 个字符"_s));
    }
    EXPECT_TRUE(kindTables(p, 1).isEmpty());
}

TEST_F(TableManagement, ACommaInANewNameIsRefusedNamingWhy)
{
    frmCreateDB w(*p.state, &workspace);
    w.txtTBname->setText(u"XS2007,01"_s);
    w.commOK_Click();
    ASSERT_EQ(p.msg.shown().size(), 1);
    EXPECT_EQ(p.msg.last().icon, Messenger::Critical);
    EXPECT_TRUE(p.msg.last().text.contains(u"不能有逗号"_s)) << p.msg.last().text.toStdString();
    EXPECT_TRUE(p.msg.last().text.contains(u"缺省"_s));
    EXPECT_TRUE(kindTables(p, 1).isEmpty());
}

TEST_F(TableManagement, ATableWithACommaCannotBeMadeTheDefault)
{
    // Such a table can come with a file from elsewhere.
    create(1, u"XS200701"_s);
    {
        Database db;
        ASSERT_TRUE(db.open(p.folder.databaseFile(u"xlss_db.mdb"_s)));
        ASSERT_TRUE(db.exec(u"CREATE TABLE \"XS2007,01\" (xh TEXT)"_s));
    }
    frmCreateDB w(*p.state, &workspace);
    selectTable(w, u"XS200701"_s);
    w.commDefault_Click();
    // The snapshot is taken after a successful default, so the refused second call is compared
    // against that state.
    const QByteArray before = fileBytes(p.path(u"wzd.ini"_s));
    const QString caption = workspace.windowTitle();

    selectTable(w, u"XS2007,01"_s);
    w.commDefault_Click();
    ASSERT_EQ(p.msg.shown().size(), 1);
    EXPECT_EQ(p.msg.last().title, u"出错信息"_s);
    // The box text starts with the number 3001 followed by a carriage return and names the table.
    EXPECT_TRUE(p.msg.last().text.startsWith(u"错误号：3001\r"_s)) << p.msg.last().text.toStdString();
    EXPECT_TRUE(p.msg.last().text.contains(u"XS2007,01"_s));
    EXPECT_EQ(fileBytes(p.path(u"wzd.ini"_s)), before);
    EXPECT_EQ(p.state->gTable, u"XS200701"_s);
    EXPECT_EQ(workspace.windowTitle(), caption);
}

TEST_F(TableManagement, AnyPlainNameIsCreatedSilentlyAndTheListIsNotRefreshed)
{
    frmCreateDB w(*p.state, &workspace);
    chooseKind(w, 2);
    // All four names go into kind 3 (index 2). txtTBname keeps the last text, and lstTable stays
    // empty until the kind is chosen again.
    for (const QString &name : {u"ZS200801"_s, u"毕业生 2008"_s, QString(64, u'学'), u"abc"_s}) {
        w.txtTBname->setText(name);
        w.commOK_Click();
    }
    EXPECT_TRUE(p.msg.nothingShown()) << p.msg.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(kindTables(p, 3).size(), 4);
    EXPECT_EQ(w.txtTBname->text(), u"abc"_s);
    EXPECT_TRUE(listed(w).isEmpty());
    chooseKind(w, 2);
    EXPECT_EQ(listed(w).size(), 4);
}

// A duplicate is refused by the database engine itself, so the box carries its 出错信息 title, and the
// file still holds one table.
TEST_F(TableManagement, ExistingNameIsReportedByTheEngine)
{
    create(1, u"XS200701"_s);
    frmCreateDB w(*p.state, &workspace);
    w.txtTBname->setText(u"XS200701"_s);
    w.commOK_Click();
    EXPECT_FALSE(textsTitled(p.msg, u"出错信息"_s).isEmpty());
    EXPECT_EQ(kindTables(p, 1), QStringList{u"XS200701"_s});
}

// With no current item, the window only asks for a selection. With one, it asks for confirmation:
// No keeps both tables, and Yes drops the table on disk and in the list, then reports 删除完成.
TEST_F(TableManagement, DeleteAsksAndRemovesTheTable)
{
    create(2, u"XB200701"_s);
    create(2, u"XB200702"_s);
    frmCreateDB w(*p.state, &workspace);
    chooseKind(w, 1);

    w.commDel_Click();
    EXPECT_EQ(p.msg.texts(), QStringList{u"请选择你要删除的数据表!"_s});
    EXPECT_EQ(p.msg.last().title, u"错误信息"_s);

    // No keeps everything.
    selectTable(w, u"XB200701"_s);
    p.msg.clear();
    p.msg.answer(Messenger::AnswerNo);
    w.commDel_Click();
    EXPECT_EQ(p.msg.texts(), QStringList{u"你真的要删除该表吗?"_s});
    EXPECT_EQ(p.msg.last().title, u"警告"_s);
    EXPECT_EQ(p.msg.last().icon, Messenger::Question);
    EXPECT_EQ(listed(w).size(), 2);
    EXPECT_EQ(kindTables(p, 2).size(), 2);

    // Yes drops the table and its list entry.
    p.msg.clear();
    p.msg.answer(Messenger::AnswerYes);
    w.commDel_Click();
    EXPECT_EQ(p.msg.texts(), (QStringList{u"你真的要删除该表吗?"_s, u"删除完成"_s}));
    EXPECT_EQ(p.msg.last().title, u"提示信息"_s);
    EXPECT_EQ(listed(w), QStringList{u"XB200702"_s});
    EXPECT_EQ(kindTables(p, 2), QStringList{u"XB200702"_s});

    // Nothing is selected after a deletion.
    p.msg.clear();
    w.commDel_Click();
    EXPECT_EQ(p.msg.texts(), QStringList{u"请选择你要删除的数据表!"_s});
    EXPECT_EQ(kindTables(p, 2), QStringList{u"XB200702"_s});
}

// The table is dropped behind the window's back, so the Yes path hits an engine error. No
// completion box appears and the stale entry stays listed.
TEST_F(TableManagement, DeleteOfATableGoneMeanwhileReportsAndKeepsTheList)
{
    create(1, u"XS200701"_s);
    frmCreateDB w(*p.state, &workspace);
    selectTable(w, u"XS200701"_s);
    {
        Database db;
        ASSERT_TRUE(db.open(p.folder.databaseFile(u"xlss_db.mdb"_s)));
        ASSERT_TRUE(db.exec(u"DROP TABLE \"XS200701\""_s));
    }
    p.msg.answer(Messenger::AnswerYes);
    w.commDel_Click();
    EXPECT_FALSE(textsTitled(p.msg, u"出错信息"_s).isEmpty());
    EXPECT_FALSE(p.msg.texts().contains(u"删除完成"_s));
    EXPECT_EQ(listed(w), QStringList{u"XS200701"_s});
}

TEST_F(TableManagement, MakeDefaultMakesTheTableCurrentAndRewritesTheCaption)
{
    create(2, u"XB200702"_s);
    create(3, u"ZS200801"_s);
    p.state->gDefDBFile = u"xlss_db.mdb"_s;
    p.state->gDefKind = u"学历硕士数据库"_s;
    p.state->gDefTable = u"XS200701"_s;
    p.state->gKind = 1;

    frmCreateDB w(*p.state, &workspace);
    QList<bool> reviewButton;
    // The hook records each visibility the window requests. The lambda captures reviewButton by
    // reference, so it must not outlive this test.
    w.setReviewButtonVisible = [&](bool visible) { reviewButton.append(visible); };

    chooseKind(w, 1);
    selectTable(w, u"XB200702"_s);
    w.commDefault_Click();

    EXPECT_TRUE(p.msg.nothingShown());
    EXPECT_EQ(workspace.windowTitle(), u"Ostrevin -[学历博士数据库].XB200702"_s);
    EXPECT_EQ(p.state->gDBFile, u"xlbs_db.mdb"_s);
    EXPECT_EQ(p.state->gDBKind, u"学历博士数据库"_s);
    EXPECT_EQ(p.state->gTable, u"XB200702"_s);
    EXPECT_EQ(p.state->gKind, 2);
    // Kind 2 shows the review-list button, and the later kind 3 hides it.
    EXPECT_EQ(reviewButton, QList<bool>{true});
    EXPECT_EQ(readIni(p.folder, wzdIni(), u"Default"_s, u"DefaultDB"_s), u"xlbs_db.mdb,学历博士数据库,"_s);
    EXPECT_EQ(readIni(p.folder, wzdIni(), u"Default"_s, u"DefaultTB"_s), u"XB200702,"_s);
    // The workspace's own default stays as it loaded it.
    EXPECT_EQ(p.state->gDefDBFile, u"xlss_db.mdb"_s);
    EXPECT_EQ(p.state->gDefKind, u"学历硕士数据库"_s);
    EXPECT_EQ(p.state->gDefTable, u"XS200701"_s);

    // A master's kind hides the review-list button.
    chooseKind(w, 2);
    selectTable(w, u"ZS200801"_s);
    w.commDefault_Click();
    EXPECT_EQ(workspace.windowTitle(), u"Ostrevin -[专业硕士数据库].ZS200801"_s);
    EXPECT_EQ(p.state->gKind, 3);
    EXPECT_EQ(reviewButton, (QList<bool>{true, false}));
}

TEST_F(TableManagement, MakeDefaultNeedsASelectedTableAndWorksWithoutWorkspace)
{
    create(1, u"XS200701"_s);
    // With no workspace and no hook set, the first click without a selection gets one Critical
    // box. It changes neither gTable nor DefaultTB. After a table is selected, gTable and gKind
    // are still set.
    frmCreateDB w(*p.state, nullptr);
    w.commDefault_Click();
    ASSERT_EQ(p.msg.shown().size(), 1);
    EXPECT_EQ(p.msg.last().title, u"错误信息"_s);
    EXPECT_EQ(p.msg.last().icon, Messenger::Critical);
    EXPECT_TRUE(p.state->gTable.isEmpty());
    EXPECT_TRUE(readIni(p.folder, wzdIni(), u"Default"_s, u"DefaultTB"_s).isEmpty());

    selectTable(w, u"XS200701"_s);
    w.commDefault_Click();   // no workspace and no hook: the selection still changes
    EXPECT_EQ(p.state->gTable, u"XS200701"_s);
    EXPECT_EQ(p.state->gKind, 1);
}
