// A damaged kind database in the windows of the shell: named, never shown as
// an empty file, left as it is.
#include "damagefile.h"
#include "filebytes.h"
#include "setupfixtures.h"
#include "shellfixture.h"

#include "shell/frminit.h"
#include "shell/frmsetdefaultdb.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(DamagedKindFile, ChooserNamesTheTruncatedFile)
{
    TempProgram t;
    ASSERT_TRUE(makeKindDb(t, u"xlss_db.mdb"_s, {u"XS200701"_s, u"XS200702"_s}));
    const QString path = t.folder.databaseFile(u"xlss_db.mdb"_s);
    ASSERT_TRUE(damageFile(path, Damage::Truncated));
    const QByteArray before = fileBytes(path);

    frmSetDefaultDB dlg(*t.state);
    EXPECT_EQ(dlg.lstTB->count(), 0);
    EXPECT_FALSE(dlg.commOK->isEnabled());
    ASSERT_EQ(t.msg.shown().size(), 1);
    EXPECT_EQ(t.msg.last().icon, Messenger::Critical);
    EXPECT_EQ(t.msg.last().text, u"数据库文件 '"_s + QDir::toNativeSeparators(path) + u"' 已损坏，不能读取。"_s);
    EXPECT_EQ(fileBytes(path), before);
}

TEST(DamagedKindFile, InitialisationReportsItInChinese)
{
    TempProgram p;
    ASSERT_TRUE(writeSetupManagementDb(p));
    createKindFiles(p);
    const QString path = p.folder.databaseFile(u"xlss_db.mdb"_s);
    {
        Database db;
        ASSERT_TRUE(db.open(path));
        ASSERT_TRUE(db.exec(u"CREATE TABLE \"XS200001\" (xh TEXT)"_s));
    }
    ASSERT_TRUE(damageFile(path, Damage::Truncated));
    const QByteArray before = fileBytes(path);

    frmInit w(*p.state);
    w.lstDB->setCurrentRow(0);
    w.commOK_Click();
    EXPECT_EQ(p.msg.texts(),
              (QStringList{u"错误号：3049\r数据库文件 '"_s + QDir::toNativeSeparators(path) + u"' 已损坏，不能读取。"_s,
                           u"学历硕士数据库:初始化失败!"_s}));
    EXPECT_EQ(fileBytes(path), before);
}
