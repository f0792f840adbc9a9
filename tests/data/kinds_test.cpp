#include "data/kinds.h"
#include "data/programfolder.h"
#include "widgets/listfill.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Kinds, TableInKindOrder)
{
    const QStringList codes = {u"XS"_s, u"XB"_s, u"ZS"_s, u"ZB"_s, u"TS"_s, u"TB"_s};
    const QStringList files = {u"xlss_db.mdb"_s, u"xlbs_db.mdb"_s, u"zyss_db.mdb"_s,
                               u"zybs_db.mdb"_s, u"tdss_db.mdb"_s, u"tdbs_db.mdb"_s};
    const QStringList names = {u"学历硕士数据库"_s, u"学历博士数据库"_s, u"专业硕士数据库"_s,
                               u"专业博士数据库"_s, u"同等学力硕士数据库"_s, u"同等学力博士数据库"_s};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(getKindCode(names[i]), codes[i]);
        EXPECT_EQ(getDBFile(names[i]), files[i]);
        EXPECT_EQ(kindSection(i + 1), names[i]);
    }
    EXPECT_TRUE(kindHasEntryWindow(u"ZS"_s));
    EXPECT_FALSE(kindHasEntryWindow(u"ZB"_s));
    EXPECT_FALSE(kindHasEntryWindow(u"TB"_s));
}

TEST(Kinds, ExactMatchOnly)
{
    for (const QString &t : {QString(), u"学历硕士数据库 "_s, u"XS"_s, u" 学历硕士数据库"_s}) {
        EXPECT_EQ(getKindCode(t), u"无"_s) << t.toStdString();
        EXPECT_TRUE(getDBFile(t).isEmpty()) << t.toStdString();
    }
    EXPECT_TRUE(kindSection(0).isEmpty());
    EXPECT_TRUE(kindSection(7).isEmpty());
}

TEST(Kinds, FillKindListAppendsWithoutSelecting)
{
    QComboBox box;
    box.addItem(u"已有"_s);
    box.setCurrentIndex(-1);
    fillKindList(&box);
    ASSERT_EQ(box.count(), 7);
    EXPECT_EQ(box.itemText(0), u"已有"_s);
    EXPECT_EQ(box.itemText(1), u"学历硕士数据库"_s);
    EXPECT_EQ(box.itemText(6), u"同等学力博士数据库"_s);
    EXPECT_EQ(box.currentIndex(), -1);
}

TEST(ProgramFolderTest, Slashes)
{
    EXPECT_EQ(addSlash(QString()), u"/"_s);
    EXPECT_EQ(addSlash(u"/a/b"_s), u"/a/b/"_s);
    EXPECT_EQ(addSlash(u"/a/b/"_s), u"/a/b/"_s);
    EXPECT_EQ(ProgramFolder(u"/"_s).appPathSlash(), u"/"_s);
    const ProgramFolder f(u"/opt/ost"_s);
    EXPECT_EQ(f.appPathSlash(), u"/opt/ost/"_s);
    EXPECT_EQ(f.filePath(u"\\db.ini"_s), u"/opt/ost/db.ini"_s);
    EXPECT_EQ(f.managementDb(), u"/opt/ost/database/dbmanage.mdb"_s);
    EXPECT_EQ(f.databaseFile(u"xlss_db.mdb"_s), u"/opt/ost/database/xlss_db.mdb"_s);
}
