/*
 * Builds a temporary program folder for each query test and gives a way to read its data back. The
 * settings file gets seven column entries under the 学历硕士数据库 section, and xlss_db.mdb gets table
 * XS200701 with 40 rows computed from the loop counter, so a test can predict which rows a
 * condition matches. xhWhere opens dbPath, so it only works after SetUp has set that path and
 * filled the table.
 */
#pragma once

#include "data/database.h"
#include "data/kinddb.h"
#include "data/settings.h"
#include "tempfolder.h"

#include <QStringList>

#include <gtest/gtest.h>

// A program folder with xlss_db.mdb holding the batch table XS200701 of 40
// students (学号 xh, 姓名 xm, 导师姓名 dsxm, 学院 szyxs, 篇数 sci N, 授予日期
// hsxwrq R, 备注 bz M) and their wzd.ini entries.
struct QueryFixture : ::testing::Test
{
    TempProgram t;
    QString dbPath;

    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        const QString section = u"学历硕士数据库"_s;
        const std::pair<QString, QString> entries[] = {
            {u"xh"_s, u"1,C,20,学号,False,"_s},       {u"xm"_s, u"2,C,10,姓名,False,"_s},
            {u"dsxm"_s, u"3,C,10,导师姓名,True,"_s}, {u"szyxs"_s, u"4,C,20,学院,True,"_s},
            {u"sci"_s, u"5,N,2,篇数,True,"_s},       {u"hsxwrq"_s, u"6,R,8,授予日期,True,"_s},
            {u"bz"_s, u"7,M,0,备注,True,"_s},
        };
        // A failed ASSERT returns from SetUp, and gtest then skips the test body.
        for (const auto &[key, value] : entries)
            ASSERT_TRUE(writeIni(t.folder, wzdIni(), section, key, value));
        // Kept in the fixture because xhWhere reopens the file on its own connection.
        dbPath = t.folder.databaseFile(u"xlss_db.mdb"_s);
        Database db;
        ASSERT_TRUE(db.create(dbPath));
        const QList<BatchColumn> columns = {
            {u"xh"_s, ColumnType::Text, 20, true},   {u"xm"_s, ColumnType::Text, 10, false},
            {u"dsxm"_s, ColumnType::Text, 10, false}, {u"szyxs"_s, ColumnType::Text, 20, false},
            {u"sci"_s, ColumnType::Integer, 0, false}, {u"hsxwrq"_s, ColumnType::Date, 0, false},
            {u"bz"_s, ColumnType::Memo, 0, false},
        };
        ASSERT_TRUE(createBatchTable(db, u"XS200701"_s, columns));
        const QStringList surnames = {u"王"_s, u"李"_s, u"张"_s, u"刘"_s, u"陈"_s};
        const QStringList colleges = {u"信息学院"_s, u"理学院"_s, u"材料学院"_s, u"经管学院"_s};
        // All 40 inserts run inside one transaction, which commit ends.
        ASSERT_TRUE(db.begin());
        for (int i = 1; i <= 40; ++i) {
            // For i = 7 this gives "007", so xh is "XS2007010007". Every number is three digits
            // wide, so ordering by xh is the same as ordering by i.
            const QString no = QString::number(i).rightJustified(3, u'0');
            // Traced for i = 7: name 张生007 (7 % 5 = 2), tutor 导师0 (7 % 7 = 0), college 经管学院 (7 % 4
            // = 3), sci 1 (7 % 6), and date 2007-06-30 because 7 % 3 is nonzero. bz is always
            // NULL.
            ASSERT_TRUE(db.exec(u"INSERT INTO \"XS200701\" VALUES (?1, ?2, ?3, ?4, ?5, ?6, NULL)"_s,
                                QVariantList{QString(u"XS2007010"_s + no), QString(surnames.at(i % 5) + u"生"_s + no),
                                 QString(u"导师"_s + QString::number(i % 7)), colleges.at(i % 4), QVariant(i % 6),
                                 QString(i % 3 ? u"2007-06-30"_s : u"2007-12-30"_s)}))
                << qPrintable(db.lastError().description);
        }
        ASSERT_TRUE(db.commit());
    }

    // The condition is pasted into the SQL as written, and binds fill its ?n placeholders. The
    // default "1" matches all 40 rows. EXPECT is used rather than ASSERT because a fatal assertion
    // cannot return from a function that yields a value. On failure the test is marked failed and
    // the list comes back empty.
    QStringList xhWhere(const QString &sqlCondition = QStringLiteral("1"), const QVariantList &binds = {})
    {
        Database db;
        EXPECT_TRUE(db.open(dbPath, Database::ReadOnly));
        QStringList out;
        const auto rows = db.select(QStringLiteral("SELECT xh FROM \"XS200701\" WHERE ") + sqlCondition
                                        + QStringLiteral(" ORDER BY xh"),
                                    binds);
        EXPECT_TRUE(rows.has_value());
        if (rows)
            for (const QVariantList &r : rows->rows)
                out.append(r.at(0).toString());
        return out;
    }
};
