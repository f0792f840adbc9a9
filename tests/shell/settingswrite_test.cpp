// The chooser in a program folder whose settings file cannot be written.
#include "filebytes.h"
#include "refusedwrites.h"
#include "shellfixture.h"

#include "data/appstate.h"
#include "shell/frmsetdefaultdb.h"
#include "shell/mdiform1.h"

#include <QDir>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ChooserSettingsWrite, AFailedWriteIsReportedAndTheWorkspaceOpensOnTheChoice)
{
    TempProgram t;
    ASSERT_TRUE(makeKindDb(t, u"xlss_db.mdb"_s, {u"XS200701"_s}));
    ASSERT_TRUE(makeKindDb(t, u"zyss_db.mdb"_s, {u"ZS200902"_s}));
    writeDefault(t, u"xlss_db.mdb,学历硕士数据库,"_s, u"XS200701,"_s);
    const QString ini = t.folder.filePath(wzdIni());
    const QByteArray before = fileBytes(ini);

    frmSetDefaultDB dlg(*t.state);
    dlg.comboDB_Click(2);
    ASSERT_EQ(dlg.lstTB->count(), 1);
    dlg.lstTB->item(0)->setSelected(true);
    {
        RefusedWrites refused(t.dir.path(), ini);
        dlg.commOK_Click();
    }

    ASSERT_EQ(t.msg.shown().size(), 1);
    EXPECT_EQ(t.msg.last().icon, Messenger::Critical);
    EXPECT_EQ(t.msg.last().title, u"错误信息"_s);
    EXPECT_TRUE(t.msg.last().text.contains(QDir::toNativeSeparators(ini))) << t.msg.last().text.toStdString();
    EXPECT_EQ(fileBytes(ini), before);

    MDIForm1 *ws = MDIForm1::find();
    ASSERT_NE(ws, nullptr);
    EXPECT_EQ(ws->windowTitle(), u"Ostrevin - [专业硕士数据库].ZS200902"_s);
    const AppState &s = *t.state;
    EXPECT_EQ(s.gDBFile, u"zyss_db.mdb"_s);
    EXPECT_EQ(s.gDBKind, u"专业硕士数据库"_s);
    EXPECT_EQ(s.gTable, u"ZS200902"_s);
    EXPECT_EQ(s.gKind, 3);
    EXPECT_EQ(s.gDefDBFile, u"zyss_db.mdb"_s);
    EXPECT_EQ(s.gDefKind, u"专业硕士数据库"_s);
    EXPECT_EQ(s.gDefTable, u"ZS200902"_s);
    closeWorkspaces();
}
