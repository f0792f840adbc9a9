#include "widgets/folderlists.h"

#include "scriptedmessenger.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(FileList, PatternMatchesWithoutCase)
{
    QTemporaryDir dir;
    for (const char *name : {"xlss_db.mdb", "XLSS_DBED.MDB", "xlbs_db.mdb", "xlss.txt", "notxlss.mdb"})
        touch(dir.filePath(QString::fromLatin1(name)));
    FileList list;
    list.setPattern(u"xlss*.mdb"_s);
    list.setFolder(dir.path());
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names.append(list.item(i)->text());
    EXPECT_EQ(names, QStringList({u"xlss_db.mdb"_s, u"XLSS_DBED.MDB"_s}));
    EXPECT_TRUE(list.fileName().isEmpty());
    list.setCurrentRow(1);
    EXPECT_EQ(list.filePath(), QDir(dir.path()).filePath(u"XLSS_DBED.MDB"_s));
}

TEST(FolderList, ShowsThePathAndSubfoldersAndSignalsChanges)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(u"b/inner"_s);
    QDir(dir.path()).mkpath(u"a"_s);
    FolderList list;
    QSignalSpy spy(&list, &FolderList::pathChanged);
    list.setPath(dir.path());
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(list.item(list.count() - 2)->text().trimmed(), u"a"_s);
    EXPECT_EQ(list.item(list.count() - 1)->text().trimmed(), u"b"_s);
    list.setPath(dir.path());   // the same folder: no change
    EXPECT_EQ(spy.count(), 1);
    // A folder that is gone gives way to the nearest one above it.
    list.setPath(dir.filePath(u"b/missing/deeper"_s));
    EXPECT_EQ(QDir(list.path()), QDir(dir.filePath(u"b"_s)));
    EXPECT_EQ(spy.count(), 2);
}

TEST(DriveList, ListsTheVolumeOfAPathAndSignalsIt)
{
    QTemporaryDir dir;
    ScriptedMessenger msg;
    DriveList drives(&msg);
    QSignalSpy spy(&drives, &DriveList::driveChanged);
    drives.setDriveOf(dir.path());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(dir.path().startsWith(drives.drive()));
    EXPECT_TRUE(msg.nothingShown());
}

TEST(DriveList, AVolumeNotReadySaysSoAndKeepsTheDrive)
{
    QTemporaryDir dir;
    ScriptedMessenger msg;
    DriveList drives(&msg);
    drives.setDriveOf(dir.path());
    const QString ready = drives.drive();
    drives.addItem(u"a:"_s, u"/no/such/volume"_s);
    QSignalSpy spy(&drives, &DriveList::driveChanged);
    drives.setCurrentIndex(drives.count() - 1);
    emit drives.activated(drives.count() - 1);
    EXPECT_EQ(spy.count(), 0);
    ASSERT_EQ(msg.shown().size(), 1);
    EXPECT_EQ(msg.last().text, u"A:盘没有准备好。"_s);
    EXPECT_EQ(msg.last().icon, Messenger::Critical);
    EXPECT_EQ(msg.last().title, u"错误信息"_s);
    EXPECT_EQ(drives.drive(), ready);
}

} // namespace
