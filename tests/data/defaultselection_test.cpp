#include "data/defaultselection.h"
#include "data/settings.h"

#include "filebytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(DefaultSelection, AwkwardNamesComeBackAsWritten)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    const DefaultSelection cases[] = {
        {u"xlss_db.mdb"_s, u"学历硕士数据库"_s, u"XS200701"_s, true},
        {u"zybs_db.mdb"_s, u"专业博士数据库"_s, u"HZ_ZB2008 01"_s, true},          // blank inside
        {u"tdss_db.mdb"_s, u"同等学力硕士数据库"_s, u"表=名[1];x"_s, true},       // "=", brackets, ";"
        {u"xlbs_db.mdb"_s, u"学历博士数据库"_s, u"XB2007 "_s, true},              // trailing blank
        {u"xlbs_db.mdb"_s, u"学历博士数据库"_s, u"XB.2007'\"%_*"_s, true},
        {u"xlbs_db.mdb"_s, u" 学历博士数据库"_s, u"X"_s, true},                  // blank after the comma
    };
    for (const DefaultSelection &s : cases) {
        DbError error{1, u"x"_s};
        ASSERT_TRUE(writeDefaultSelection(folder, s, &error)) << qPrintable(error.description);
        EXPECT_EQ(error.number, 0);
        EXPECT_EQ(readDefaultSelection(folder), s) << qPrintable(s.table);
    }
    // Stored as the two comma-terminated lists.
    EXPECT_EQ(readIni(folder, wzdIni(), u"Default"_s, u"DefaultDB"_s), u"xlbs_db.mdb, 学历博士数据库,"_s);
    EXPECT_EQ(readIni(folder, wzdIni(), u"Default"_s, u"DefaultTB"_s), u"X,"_s);
}

TEST(DefaultSelection, NamesThatWouldNotComeBackAreRefusedAndNothingIsWritten)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    const DefaultSelection good{u"xlss_db.mdb"_s, u"学历硕士数据库"_s, u"XS200701"_s, true};
    ASSERT_TRUE(writeDefaultSelection(folder, good));
    const QByteArray before = fileBytes(folder.filePath(wzdIni()));

    struct Case { DefaultSelection s; QString named; };
    const Case cases[] = {
        // Read back as "XS2007": entry would work on another batch.
        {{u"xlss_db.mdb"_s, u"学历硕士数据库"_s, u"XS2007,01"_s, true}, u"逗号"_s},
        {{u"xlss_db.mdb"_s, u"学历,硕士"_s, u"XS200701"_s, true}, u"逗号"_s},
        {{u"x,y.mdb"_s, u"学历硕士数据库"_s, u"XS200701"_s, true}, u"逗号"_s},
        {{u"xlss_db.mdb"_s, u"学历硕士数据库"_s, u" XS200701"_s, true}, u"空格"_s},
        {{u" xlss_db.mdb"_s, u"学历硕士数据库"_s, u"XS200701"_s, true}, u"空格"_s},
        {{u"xlss_db.mdb"_s, u"学历硕士数据库"_s, u"XS\r\n[Maintenance]"_s, true}, u"回车"_s},
        {{u"xlss_db.mdb"_s, u"学历硕士\n数据库"_s, u"XS200701"_s, true}, u"回车"_s},
        {{u"xlss_db.mdb"_s, u"学历硕士数据库"_s, QString(700, u'表'), true}, u"太长"_s},
    };
    for (const Case &c : cases) {
        DbError error;
        EXPECT_FALSE(writeDefaultSelection(folder, c.s, &error)) << qPrintable(c.s.table);
        EXPECT_EQ(error.number, DbErr::InvalidArgument);
        EXPECT_TRUE(error.description.contains(c.named)) << qPrintable(error.description);
        EXPECT_EQ(fileBytes(folder.filePath(wzdIni())), before);
    }
    EXPECT_EQ(readDefaultSelection(folder), good);
}

TEST(DefaultSelection, EitherEntryMissingIsNotStored)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    EXPECT_FALSE(readDefaultSelection(folder).stored);
    ASSERT_TRUE(writeIni(folder, wzdIni(), u"Default"_s, u"DefaultTB"_s, u"XS200701,"_s));
    const DefaultSelection s = readDefaultSelection(folder);
    EXPECT_FALSE(s.stored);
    EXPECT_EQ(s.table, u"XS200701"_s);
    ASSERT_TRUE(writeIni(folder, wzdIni(), u"Default"_s, u"DefaultDB"_s, u"xlss_db.mdb"_s));   // no comma
    EXPECT_TRUE(readDefaultSelection(folder).stored);
    EXPECT_TRUE(readDefaultSelection(folder).dbFile.isEmpty());
}
