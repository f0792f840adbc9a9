#include "data/appstate.h"
#include "data/fielddict.h"
#include "data/fieldsettings.h"
#include "data/kinddb.h"
#include "entry/entrywindows.h"
#include "data/settings.h"
#include "shell/frmcreatedb.h"
#include "shell/frminit.h"
#include "scopedlauncher.h"
#include "shell/mdiform1.h"
#include "shellfixture.h"
#include "activewindow.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QCloseEvent>
#include <QTime>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct WorkspaceFixture : ::testing::Test
{
    TempProgram t;
    void TearDown() override { closeWorkspaces(); }

    // A management database with a small dictionary: two columns of the academic master.
    void makeManagementDb()
    {
        Database db;
        ASSERT_TRUE(db.create(t.folder.managementDb()));
        ASSERT_TRUE(createFieldDictionaryTable(db));
        FieldInfoEntry e;
        e.dbtype = u"XS001"_s; e.fieldname = u"xh"_s; e.fieldcaption = u"学号"_s;
        e.fieldtype = u"C"_s; e.fieldsize = 20; e.allowempty = false;
        ASSERT_TRUE(insertFieldInfo(db, e));
        e.dbtype = u"XS002"_s; e.fieldname = u"xm"_s; e.fieldcaption = u"姓名"_s;
        e.fieldsize = 30;
        ASSERT_TRUE(insertFieldInfo(db, e));
    }
};

const QString kFirstRun = u"第一次运行请先进行系统初始化工作"_s;

} // namespace

TEST_F(WorkspaceFixture, LoadTakesTheStoredDefault)
{
    writeDefault(t, u"xlbs_db.mdb,学历博士数据库,"_s, u"XB200702,"_s);
    MDIForm1 ws(*t.state);
    EXPECT_TRUE(t.msg.nothingShown());
    EXPECT_EQ(t.state->gDBFile, u"xlbs_db.mdb"_s);
    EXPECT_EQ(t.state->gDBKind, u"学历博士数据库"_s);
    EXPECT_EQ(t.state->gTable, u"XB200702"_s);
    EXPECT_EQ(t.state->gDefDBFile, t.state->gDBFile);
    EXPECT_EQ(t.state->gDefKind, t.state->gDBKind);
    EXPECT_EQ(t.state->gDefTable, t.state->gTable);
    EXPECT_EQ(ws.windowTitle(), u"Ostrevin - [学历博士数据库].XB200702"_s);
    EXPECT_FALSE(QFile::exists(t.path(u"DB.ini"_s)));
}

TEST_F(WorkspaceFixture, EitherEntryMissingIsAFirstRunThatBuildsTheSettingsFiles)
{
    makeManagementDb();
    writeIni(t.folder, wzdIni(), u"Default"_s, u"DefaultTB"_s, u"XS200701,"_s);
    bool initShown = false;
    onModals({[&](QWidget *w) {
        // System initialisation opens after the settings files are built.
        initShown = qobject_cast<frmInit *>(w) != nullptr;
        EXPECT_FALSE(readIni(t.folder, dbIni(), u"学历硕士数据库"_s, u"FIELDNUM"_s).isEmpty());
        qobject_cast<QDialog *>(w)->reject();
    }});
    MDIForm1 ws(*t.state);
    EXPECT_TRUE(initShown);
    ASSERT_FALSE(t.msg.nothingShown());
    EXPECT_EQ(t.msg.shown().first().text, kFirstRun);
    EXPECT_EQ(t.msg.shown().first().title, u"提示信息"_s);
    EXPECT_EQ(t.msg.shown().first().icon, Messenger::Information);
    EXPECT_EQ(t.msg.shown().size(), 1) << qPrintable(t.msg.texts().join(u'|'));

    EXPECT_EQ(readIni(t.folder, dbIni(), u"学历硕士数据库"_s, u"FIELDNUM"_s), u"2"_s);
    EXPECT_FALSE(readIni(t.folder, wzdIni(), u"学历硕士数据库"_s, u"xm"_s).isEmpty());
    for (const QString &file : {u"xlss_db.mdb"_s, u"tdbs_db.mdb"_s})
        EXPECT_TRUE(QFile::exists(t.folder.databaseFile(file))) << qPrintable(file);
    // The values read before the rebuild stay: DefaultDB was empty.
    EXPECT_EQ(t.state->gDBFile, QString());
    EXPECT_EQ(t.state->gTable, u"XS200701"_s);
    EXPECT_EQ(ws.windowTitle(), u"Ostrevin - [].XS200701"_s);
}

TEST_F(WorkspaceFixture, WithNothingStoredTheSelectionIsEmpty)
{
    makeManagementDb();
    t.state->gDBFile = u"old.mdb"_s;
    t.state->gTable = u"OLD"_s;
    onModals({[](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); }});
    MDIForm1 ws(*t.state);
    EXPECT_EQ(t.msg.shown().first().text, kFirstRun);
    EXPECT_EQ(t.state->gDBFile, QString());
    EXPECT_EQ(t.state->gDBKind, QString());
    EXPECT_EQ(t.state->gTable, QString());
    EXPECT_EQ(t.state->gDefTable, QString());
    EXPECT_EQ(ws.windowTitle(), u"Ostrevin - []."_s);
}

TEST_F(WorkspaceFixture, AFirstRunWithoutManagementDatabaseReportsAndGoesOn)
{
    bool initShown = false;
    onModals({[&](QWidget *w) {
        initShown = qobject_cast<frmInit *>(w) != nullptr;
        qobject_cast<QDialog *>(w)->reject();
    }});
    MDIForm1 ws(*t.state);
    EXPECT_TRUE(initShown);
    ASSERT_GE(t.msg.shown().size(), 2);
    EXPECT_EQ(t.msg.shown().first().text, kFirstRun);
    EXPECT_EQ(t.msg.shown()[1].title, u"出错信息"_s);
    EXPECT_TRUE(t.msg.shown()[1].text.startsWith(u"错误号："_s));
    EXPECT_EQ(ws.windowTitle(), u"Ostrevin - []."_s);
}

TEST_F(WorkspaceFixture, ToolbarButtonsByKeyAndPosition)
{
    writeDefault(t, u"xlss_db.mdb,学历硕士数据库,"_s, u"XS200701,"_s);
    MDIForm1 ws(*t.state);
    const QStringList keys = {QString(), u"commInput"_s, u"commOutPut"_s, u"commBJP"_s, u"commSC"_s,
                              u"commImport"_s, u"commExport"_s, u"commDBM"_s, QString(), u"commQuit"_s};
    ASSERT_EQ(ws.Toolbar1->actions().size(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        QAction *a = ws.buttonAt(i + 1);
        EXPECT_EQ(a->isSeparator(), keys[i].isEmpty()) << i + 1;
        if (!keys[i].isEmpty()) {
            EXPECT_EQ(a, ws.button(keys[i]));
        }
    }
    EXPECT_EQ(ws.buttonAt(5)->text(), u"学位审查"_s);
    EXPECT_EQ(ws.buttonAt(5)->toolTip(), u"博士毕业生学位审查一览表"_s);
    EXPECT_FALSE(ws.buttonAt(5)->isVisible());
    ws.setReviewListShown(true);
    EXPECT_TRUE(ws.buttonAt(5)->isVisible());
    EXPECT_TRUE(ws.button(u"commQuit"_s)->isEnabled());

    // The status bar: hint, Ins, CAPS, clock.
    EXPECT_EQ(ws.panel(2)->text(), u"Ins"_s);
    EXPECT_EQ(ws.panel(3)->text(), u"CAPS"_s);
    EXPECT_TRUE(QTime::fromString(ws.panel(4)->text(), u"HH:mm"_s).isValid());
}

TEST_F(WorkspaceFixture, PrintKeysSetTheOutputModeAndClearTheLogin)
{
    writeDefault(t, u"xlbs_db.mdb,学历博士数据库,"_s, u"XB200702,"_s);
    MDIForm1 ws(*t.state);
    for (const QString &key : {u"commOutPut"_s, u"commBJP"_s, u"commSC"_s}) {
        t.state->gAdminOK = true;
        t.state->gCallMode = callCheck;
        // The print windows are replaced by a launcher that only notes the mode.
        qint16 seen = -1;
        const ScopedLauncher stand(u"MDIForm1/"_s + key,
                                   [&seen](AppState &s, QWidget *) { seen = s.gCallMode; });
        ws.Toolbar1_ButtonClick(key);
        EXPECT_EQ(seen, callOutput) << qPrintable(key);
        EXPECT_EQ(t.state->gCallMode, callOutput) << qPrintable(key);
        EXPECT_FALSE(t.state->gAdminOK) << qPrintable(key);
    }
}

TEST_F(WorkspaceFixture, TheEntryKeyFollowsTheKindOfTheCurrentDatabase)
{
    writeDefault(t, u"xlbs_db.mdb,学历博士数据库,"_s, u"XB200702,"_s);
    MDIForm1 ws(*t.state);
    t.state->gKind = 5;   // the query builder's kind list changed it
    t.state->gCallMode = callOutput;
    ws.Toolbar1_ButtonClick(u"commInput"_s);
    EXPECT_EQ(t.state->gCallMode, callEntry);
    EXPECT_EQ(t.state->gKind, 2);
    EXPECT_EQ(t.state->gDBFile, u"xlbs_db.mdb"_s);
}

TEST_F(WorkspaceFixture, EntryHostHintToolbarAndClose)
{
    writeDefault(t, u"xlss_db.mdb,学历硕士数据库,"_s, u"XS200701,"_s);
    auto *ws = new MDIForm1(*t.state);
    QPointer<MDIForm1> guard(ws);
    ws->show();
    EntryHost &host = *ws;
    host.setSaveHint(u"不能存盘的情况下，请按<F2>键查找输入错误 "_s);
    EXPECT_EQ(ws->panel(1)->text(), u"不能存盘的情况下，请按<F2>键查找输入错误 "_s);
    host.setToolbarShown(false);
    EXPECT_FALSE(ws->Toolbar1->isVisible());
    host.entryWindowClosed();
    EXPECT_TRUE(ws->Toolbar1->isVisible());
    EXPECT_TRUE(ws->panel(1)->text().isEmpty());

    // An entry window that refuses to close (Cancel on its question) keeps the workspace open.
    struct Stubborn : QWidget
    {
        bool refuse = true;
        void closeEvent(QCloseEvent *e) override { refuse ? e->ignore() : e->accept(); }
    };
    auto *child = new Stubborn;
    host.mdiArea()->addSubWindow(child)->show();
    ws->Toolbar1_ButtonClick(u"commQuit"_s);
    EXPECT_TRUE(ws->isVisible());
    EXPECT_EQ(MDIForm1::find(), ws);
    child->refuse = false;
    ws->Toolbar1_ButtonClick(u"commQuit"_s);
    EXPECT_EQ(MDIForm1::find(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()) << "the workspace deletes itself when closed";
}

TEST_F(WorkspaceFixture, TheIconCycles)
{
    writeDefault(t, u"xlss_db.mdb,学历硕士数据库,"_s, u"XS200701,"_s);
    MDIForm1 ws(*t.state);
    EXPECT_EQ(ws.Timer1->interval(), 500);
    EXPECT_EQ(ws.iconCounter(), 10);
    QList<int> seen;
    for (int i = 0; i < 7; ++i) {
        ws.Timer1_Timer();
        seen << ws.iconCounter();
    }
    EXPECT_EQ(seen, (QList<int>{11, 12, 13, 14, 15, 16, 11}));
}

TEST_F(WorkspaceFixture, TableManagementOpensModallyAndSetsTheReviewButton)
{
    writeDefault(t, u"xlss_db.mdb,学历硕士数据库,"_s, u"XS200701,"_s);
    MDIForm1 ws(*t.state);
    EXPECT_TRUE(ws.button(u"commDBM"_s)->isEnabled());
    bool shown = false;
    onModals({[&](QWidget *w) {
        auto *tables = qobject_cast<frmCreateDB *>(w);
        ASSERT_NE(tables, nullptr);
        shown = true;
        EXPECT_EQ(tables->parentWidget(), &ws);
        ASSERT_TRUE(tables->setReviewButtonVisible);
        tables->setReviewButtonVisible(true);
        EXPECT_TRUE(ws.buttonAt(5)->isVisible());
        tables->setReviewButtonVisible(false);
        EXPECT_FALSE(ws.buttonAt(5)->isVisible());
        tables->reject();
    }});
    ws.Toolbar1_ButtonClick(u"commDBM"_s);
    EXPECT_TRUE(shown);
}

TEST_F(WorkspaceFixture, TheEntryKeyOpensTheWindowOfKindsThatHaveOne)
{
    ASSERT_TRUE(t.copyManagementDb());
    ASSERT_TRUE(buildFieldIni(t.folder));
    ASSERT_TRUE(buildDBIni(t.folder));
    ASSERT_TRUE(createTable(t.folder, t.msg, t.folder.databaseFile(u"zyss_db.mdb"_s), u"ZS200701"_s, u"ZS"_s));

    struct Case { QString defaultDB; QString table; bool enabled; };
    const Case cases[] = {
        {u"xlss_db.mdb,学历硕士数据库,"_s, u"XS200701,"_s, true},
        {u"zybs_db.mdb,专业博士数据库,"_s, u"ZB200701,"_s, true},    // no window: the key does nothing
        {u"zyss_db.mdb,专业硕士数据库,"_s, u"ZS200701,"_s, true},
    };
    for (const Case &c : cases) {
        writeDefault(t, c.defaultDB, c.table);
        MDIForm1 ws(*t.state);
        EXPECT_EQ(ws.button(u"commInput"_s)->isEnabled(), c.enabled) << qPrintable(c.defaultDB);
    }

    auto *ws = new MDIForm1(*t.state);
    ws->show();
    ws->Toolbar1_ButtonClick(u"commInput"_s);
    ASSERT_NE(entryWindowOfKind(3), nullptr);
    EXPECT_EQ(ws->mdiArea()->subWindowList().size(), 1);
    EXPECT_FALSE(ws->Toolbar1->isVisible());
    EXPECT_TRUE(t.msg.nothingShown()) << qPrintable(t.msg.texts().join(u'|'));

    // The chooser or table management switching to another kind with a window.
    t.state->gDBKind = u"学历博士数据库"_s;
    ws->setReviewListShown(true);
    EXPECT_TRUE(ws->button(u"commInput"_s)->isEnabled());
}

TEST_F(WorkspaceFixture, TheEntryKeyOpensEveryKindsWindow)
{
    ASSERT_TRUE(t.copyManagementDb());
    ASSERT_TRUE(buildFieldIni(t.folder));
    ASSERT_TRUE(buildDBIni(t.folder));
    struct Case { int kind; QString file; QString name; QString table; QString window; };
    const Case cases[] = {
        {1, u"xlss_db.mdb"_s, u"学历硕士数据库"_s, u"XS200701"_s, u"frmEditXS"_s},
        {2, u"xlbs_db.mdb"_s, u"学历博士数据库"_s, u"XB200701"_s, u"frmEditXB"_s},
        {5, u"tdss_db.mdb"_s, u"同等学力硕士数据库"_s, u"TS200701"_s, u"frmEditTS"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window.toStdString());
        ASSERT_TRUE(createTable(t.folder, t.msg, t.folder.databaseFile(c.file), c.table, c.table.left(2)));
        writeDefault(t, c.file + u","_s + c.name + u","_s, c.table + u","_s);
        QPointer<MDIForm1> ws = new MDIForm1(*t.state);   // deletes itself when closed
        ws->show();
        ASSERT_TRUE(ws->button(u"commInput"_s)->isEnabled());
        ws->Toolbar1_ButtonClick(u"commInput"_s);
        QWidget *w = entryWindowOfKind(c.kind);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), c.window);
        EXPECT_EQ(ws->mdiArea()->subWindowList().size(), 1);
        EXPECT_FALSE(ws->Toolbar1->isVisible());
        EXPECT_TRUE(t.msg.nothingShown()) << qPrintable(t.msg.texts().join(u'|'));
        ws->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(entryWindowOfKind(c.kind), nullptr);
    }
}

TEST_F(WorkspaceFixture, TheCaptionNamesTheTableTheButtonsActOn)
{
    writeDefault(t, u"xlss_db.mdb,学历硕士数据库,"_s, u"XS200701,"_s);
    auto *ws = new MDIForm1(*t.state);
    ASSERT_TRUE(showActive(ws));
    EXPECT_EQ(ws->windowTitle(), u"Ostrevin - [学历硕士数据库].XS200701"_s);

    // A window of the main menu makes another table current while the workspace is open.
    {
        QWidget mainMenu;
        ASSERT_TRUE(showActive(&mainMenu));
        t.state->gDBFile = u"xlbs_db.mdb"_s;
        t.state->gDBKind = u"学历博士数据库"_s;
        t.state->gTable = u"XB200702"_s;
    }
    ASSERT_TRUE(showActive(ws));
    EXPECT_EQ(ws->windowTitle(), u"Ostrevin - [学历博士数据库].XB200702"_s);

    // So does a window a toolbar key opens.
    const ScopedLauncher importer(u"MDIForm1/commImport"_s, [](AppState &state, QWidget *) {
        state.gTable = u"XB200801"_s;
    });
    ws->button(u"commImport"_s)->setEnabled(true);
    QTest::mouseClick(ws->Toolbar1->widgetForAction(ws->button(u"commImport"_s)), Qt::LeftButton);
    EXPECT_EQ(ws->windowTitle(), u"Ostrevin - [学历博士数据库].XB200801"_s);
}
