/*
 * Drives the database chooser frmSetDefaultDB directly through its slots and widgets against
 * temporary program folders. The tests check which kinds and tables it lists, when OK is enabled,
 * what each call mode writes to the shared state and to wzd.ini, and whether the MDIForm1
 * workspace opens. In the picker modes the choice only goes into the state. In callEntry mode it
 * is also stored as the default and the workspace is shown. Message boxes are captured by t.msg
 * rather than displayed, so tests count and read them.
 */
#include "data/appstate.h"
#include "data/settings.h"
#include "shell/frmsetdefaultdb.h"
#include "shell/mdiform1.h"
#include "shellfixture.h"
#include "filebytes.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Three kinds get a database file: xlss with two tables, zybs and zyss with one each. Every other
// kind has no file, so choosing it lists nothing.
struct ChooserFixture : ::testing::Test
{
    TempProgram t;
    void SetUp() override
    {
        ASSERT_TRUE(makeKindDb(t, u"xlss_db.mdb"_s, {u"XS200701"_s, u"XS200702"_s}));
        ASSERT_TRUE(makeKindDb(t, u"zybs_db.mdb"_s, {u"ZB200801"_s}));
        ASSERT_TRUE(makeKindDb(t, u"zyss_db.mdb"_s, {u"ZS200902"_s}));
    }
    // Runs after each test because several tests assert on MDIForm1::find().
    void TearDown() override { closeWorkspaces(); }

    // comboDB_Click refills lstTB for the row. The table must then be listed exactly once. Rows
    // map as 0 = 学历硕士, 1 = 学历博士, 2 = 专业硕士, 3 = 专业博士. A failed ASSERT here returns only from this
    // helper, not from the test.
    static void choose(frmSetDefaultDB &dlg, int kindRow, const QString &table)
    {
        dlg.comboDB_Click(kindRow);
        const QList<QListWidgetItem *> items = dlg.lstTB->findItems(table, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << qPrintable(table);
        items.first()->setSelected(true);
    }
    QString ini(const QString &key) const { return readIni(t.folder, wzdIni(), u"Default"_s, key); }
};

QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

// The stored default names zybs, yet the dialog still starts on row 0 with its two tables and OK
// disabled. Only labDB reflects the current choice, in the form [kind].table.
TEST_F(ChooserFixture, OpensOnTheFirstKindWithOkDisabledWhateverTheDefault)
{
    writeDefault(t, u"zybs_db.mdb,专业博士数据库,"_s, u"ZB200801,"_s);
    t.state->gTable = u"ZB200801"_s;
    frmSetDefaultDB dlg(*t.state);
    EXPECT_EQ(dlg.windowTitle(), u"选择数据库"_s);
    EXPECT_EQ(dlg.comboDB->text(), u"学历硕士数据库"_s);
    EXPECT_EQ(dlg.comboDBList->count(), 6);
    EXPECT_EQ(dlg.comboDBList->item(5)->text(), u"同等学力博士数据库"_s);
    EXPECT_EQ(texts(dlg.lstTB), (QStringList{u"XS200701"_s, u"XS200702"_s}));
    EXPECT_FALSE(dlg.commOK->isEnabled());
    EXPECT_EQ(dlg.labDB->text(), u"[专业博士数据库].ZB200801"_s);
}

TEST_F(ChooserFixture, TheLabelEndsInADotBeforeAnyChoice)
{
    frmSetDefaultDB dlg(*t.state);
    EXPECT_EQ(dlg.labDB->text(), u"[]."_s);
}

// Switching kinds drops the table selection, which is why OK turns off again. Row 1 has no file in
// this fixture and produces no message.
TEST_F(ChooserFixture, AnotherKindClearsTheTablesAndDisablesOk)
{
    frmSetDefaultDB dlg(*t.state);
    choose(dlg, 0, u"XS200702"_s);
    EXPECT_TRUE(dlg.commOK->isEnabled());
    dlg.comboDB_Click(3);
    EXPECT_EQ(dlg.comboDB->text(), u"专业博士数据库"_s);
    EXPECT_EQ(texts(dlg.lstTB), QStringList{u"ZB200801"_s});
    EXPECT_FALSE(dlg.commOK->isEnabled());
    // A kind without a database file lists nothing and leaves only 退出.
    dlg.comboDB_Click(1);
    EXPECT_EQ(dlg.lstTB->count(), 0);
    EXPECT_FALSE(dlg.commOK->isEnabled());
    EXPECT_TRUE(t.msg.nothingShown());
}

// Each picker mode fills gDBKind, gDBFile and gTable from row 3. It leaves gKind at 1, where entry
// mode would set 4, and it writes nothing to wzd.ini.
TEST_F(ChooserFixture, AsAPickerItOnlyHandsTheChoiceBack)
{
    writeDefault(t, u"xlss_db.mdb,学历硕士数据库,"_s, u"XS200701,"_s);
    for (const qint16 mode : {callOutput, callDecision, callBatchEdit, callCheck}) {
        t.state->gCallMode = mode;
        t.state->gKind = 1;
        t.state->gPickResult = 0;
        frmSetDefaultDB dlg(*t.state);
        choose(dlg, 3, u"ZB200801"_s);
        dlg.commOK_Click();
        EXPECT_EQ(t.state->gPickResult, pickOK) << mode;
        EXPECT_EQ(t.state->gDBKind, u"专业博士数据库"_s);
        EXPECT_EQ(t.state->gDBFile, u"zybs_db.mdb"_s);
        EXPECT_EQ(t.state->gTable, u"ZB200801"_s);
        EXPECT_EQ(t.state->gKind, 1) << "a picker leaves gKind";
        EXPECT_EQ(ini(u"DefaultDB"_s), u"xlss_db.mdb,学历硕士数据库,"_s);
        EXPECT_EQ(ini(u"DefaultTB"_s), u"XS200701,"_s);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(MDIForm1::find(), nullptr) << "a picker opens no workspace";
    }
}

// In entry mode the comma is refused with one box. wzd.ini stays byte-for-byte identical, the
// state is unchanged and the dialog is not accepted.
TEST_F(ChooserFixture, ATableWithACommaCannotBecomeTheDefaultButCanBePicked)
{
    {
        Database db;
        ASSERT_TRUE(db.open(t.folder.databaseFile(u"xlss_db.mdb"_s)));
        ASSERT_TRUE(db.exec(u"CREATE TABLE \"XS2007,01\" (xh TEXT)"_s));
    }
    writeDefault(t, u"xlss_db.mdb,学历硕士数据库,"_s, u"XS200701,"_s);
    const QByteArray before = fileBytes(t.path(u"wzd.ini"_s));
    t.state->gCallMode = callEntry;
    t.state->gTable = u"XS200701"_s;
    t.state->gPickResult = 0;
    {
        frmSetDefaultDB dlg(*t.state);
        choose(dlg, 0, u"XS2007,01"_s);
        dlg.commOK_Click();
        ASSERT_EQ(t.msg.shown().size(), 1);
        EXPECT_EQ(t.msg.last().title, u"出错信息"_s);
        EXPECT_TRUE(t.msg.last().text.contains(u"逗号"_s)) << t.msg.last().text.toStdString();
        EXPECT_EQ(fileBytes(t.path(u"wzd.ini"_s)), before);
        EXPECT_EQ(t.state->gTable, u"XS200701"_s);
        EXPECT_EQ(t.state->gPickResult, 0);
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(MDIForm1::find(), nullptr);
    }
    // A pick for one run stores nothing, so any table will do.
    t.msg.clear();
    t.state->gCallMode = callOutput;
    frmSetDefaultDB dlg(*t.state);
    choose(dlg, 0, u"XS2007,01"_s);
    dlg.commOK_Click();
    EXPECT_TRUE(t.msg.nothingShown());
    EXPECT_EQ(t.state->gTable, u"XS2007,01"_s);
    EXPECT_EQ(t.state->gPickResult, pickOK);
}

// DefaultDB stays empty because the fixture never writes it and Exit adds nothing.
TEST_F(ChooserFixture, ExitChangesNothingButThePickResult)
{
    for (const qint16 mode : {callEntry, callOutput, callCheck}) {
        t.state->gCallMode = mode;
        t.state->gDBFile = u"xlss_db.mdb"_s;
        t.state->gDBKind = u"学历硕士数据库"_s;
        t.state->gTable = u"XS200701"_s;
        frmSetDefaultDB dlg(*t.state);
        choose(dlg, 2, u"ZS200902"_s);
        dlg.commAbort_Click();
        EXPECT_EQ(t.state->gPickResult, pickCancel);
        EXPECT_EQ(t.state->gDBFile, u"xlss_db.mdb"_s);
        EXPECT_EQ(t.state->gDBKind, u"学历硕士数据库"_s);
        EXPECT_EQ(t.state->gTable, u"XS200701"_s);
        EXPECT_TRUE(ini(u"DefaultDB"_s).isEmpty());
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
}

// Row 3 sets gKind to 4, one more than the row. The workspace caption and gDefTable come from this
// first choice.
TEST_F(ChooserFixture, ForDataEntryTheChoiceBecomesTheDefaultAndTheWorkspaceOpens)
{
    t.state->gCallMode = callEntry;
    {
        frmSetDefaultDB dlg(*t.state);
        choose(dlg, 3, u"ZB200801"_s);
        dlg.commOK_Click();
    }
    EXPECT_EQ(ini(u"DefaultDB"_s), u"zybs_db.mdb,专业博士数据库,"_s);
    EXPECT_EQ(ini(u"DefaultTB"_s), u"ZB200801,"_s);
    EXPECT_EQ(t.state->gKind, 4);
    EXPECT_EQ(t.state->gPickResult, pickOK);
    MDIForm1 *ws = MDIForm1::find();
    ASSERT_NE(ws, nullptr);
    EXPECT_TRUE(ws->isVisible());
    EXPECT_TRUE(ws->isMaximized());
    EXPECT_TRUE(ws->buttonAt(5)->isVisible()) << "the review list shows for a doctoral kind";
    EXPECT_EQ(ws->windowTitle(), u"Ostrevin - [专业博士数据库].ZB200801"_s);
    EXPECT_EQ(t.state->gDefTable, u"ZB200801"_s);

    // A second choice while the workspace is open: same window, load not run again.
    {
        // While the workspace exists the same window is reused. gKind, gTable and the ini follow
        // the new choice, but the caption and gDefTable keep the first one.
        frmSetDefaultDB dlg(*t.state);
        choose(dlg, 2, u"ZS200902"_s);
        dlg.commOK_Click();
    }
    EXPECT_EQ(MDIForm1::find(), ws);
    EXPECT_FALSE(ws->buttonAt(5)->isVisible()) << "hidden for a master's kind";
    EXPECT_EQ(t.state->gKind, 3);
    EXPECT_EQ(t.state->gTable, u"ZS200902"_s);
    EXPECT_EQ(ini(u"DefaultTB"_s), u"ZS200902,"_s);
    EXPECT_EQ(ws->windowTitle(), u"Ostrevin - [专业博士数据库].ZB200801"_s);
    EXPECT_EQ(t.state->gDefTable, u"ZB200801"_s);
    EXPECT_TRUE(t.msg.nothingShown());
}

// setText does not refill lstTB, so the XS200701 selection survives and OK stays enabled. The
// unknown text is stored with an empty file name as ",某数据库,", and gKind keeps its earlier 2.
TEST_F(ChooserFixture, ATypedTextThatIsNoKindIsStoredAsTyped)
{
    t.state->gCallMode = callEntry;
    t.state->gKind = 2;
    {
        frmSetDefaultDB dlg(*t.state);
        choose(dlg, 0, u"XS200701"_s);
        dlg.comboDB->setText(u"某数据库"_s);   // typing does not refill the tables
        EXPECT_TRUE(dlg.commOK->isEnabled());
        dlg.commOK_Click();
    }
    EXPECT_EQ(t.state->gDBFile, QString());
    EXPECT_EQ(t.state->gDBKind, u"某数据库"_s);
    EXPECT_EQ(ini(u"DefaultDB"_s), u",某数据库,"_s);
    EXPECT_EQ(t.state->gKind, 2);
    MDIForm1 *ws = MDIForm1::find();
    ASSERT_NE(ws, nullptr);
    EXPECT_TRUE(ws->isVisible());
    EXPECT_FALSE(ws->buttonAt(5)->isVisible());
}

// The dialog opens on row 0, whose file here is not a database. The single error therefore appears
// during construction.
TEST(Chooser, AFileThatIsNoDatabaseIsReportedAndListsNothing)
{
    TempProgram t;
    QFile f(t.folder.databaseFile(u"xlss_db.mdb"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database at all, just some text that fills a page ...................");
    f.close();
    frmSetDefaultDB dlg(*t.state);
    EXPECT_EQ(dlg.lstTB->count(), 0);
    EXPECT_FALSE(dlg.commOK->isEnabled());
    ASSERT_EQ(t.msg.shown().size(), 1);
    EXPECT_EQ(t.msg.last().text, u"不可识别的数据库格式。"_s);
}

// A click on a kind in the list lists its tables once: an unreadable file is
// reported by one box, not two.
TEST(Chooser, AClickOnAKindListsItsTablesOnce)
{
    // The bad file belongs to row 1, so opening on row 0 shows nothing. A real press and release
    // then reach the list viewport, and exactly one box proves the click listed the tables once.
    TempProgram t;
    QFile f(t.folder.databaseFile(u"xlbs_db.mdb"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database at all, just some text that fills a page ...................");
    f.close();
    frmSetDefaultDB dlg(*t.state);
    dlg.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(t.msg.nothingShown());

    QWidget *viewport = dlg.comboDBList->viewport();
    const QPoint at = dlg.comboDBList->visualItemRect(dlg.comboDBList->item(1)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The press reports LeftButton as held and the release reports no button, as a real click
        // does.
        QMouseEvent e(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &e);
    }
    EXPECT_EQ(dlg.comboDB->text(), u"学历博士数据库"_s);
    EXPECT_EQ(t.msg.texts(), QStringList{u"不可识别的数据库格式。"_s});
}

// The kind list shows all six kinds at once, none of them cut or scrolled away.
TEST_F(ChooserFixture, TheKindListShowsEverySixKinds)
{
    frmSetDefaultDB dlg(*t.state);
    // Showing the dialog and processing events lets the layout size the viewport before any item
    // rectangles are compared.
    dlg.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(dlg.comboDBList->count(), 6);
    const QRect shown = dlg.comboDBList->viewport()->rect();
    for (int i = 0; i < dlg.comboDBList->count(); ++i) {
        SCOPED_TRACE(dlg.comboDBList->item(i)->text().toStdString());
        EXPECT_TRUE(shown.contains(dlg.comboDBList->visualItemRect(dlg.comboDBList->item(i))));
    }
}
