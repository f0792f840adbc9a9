/*
 * Tests the export core in two ways: the pure name helpers get table-driven cases, and exportTable
 * runs against a real batch table. The ExportRun fixture fills XB200701 of the doctor database
 * with two rows. Each job targets table T in out/xlbs_dbED.mdb and exports Xh and Xm unless a test
 * names other columns. Results are read back from the target file, and failures from the DbError
 * list.
 */
#include "exchange/exportcore.h"

#include "exchangefixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The kind prefix is matched case-sensitively anywhere in the name, while the .mdb check ignores
// case. So "old_xlss_1.mdb" stays as typed, but "XLSS_A.MDB" still gets xlss_ in front. A name
// ending in another extension, such as data.txt, has .mdb appended. The last two kinds get no
// prefix from this function.
TEST(ExportNames, CompletionAddsExtensionThenPrefix)
{
    const QString xs = u"学历硕士数据库"_s;
    const QString zb = u"专业博士数据库"_s;
    const struct { QString kind, typed, completed; } cases[] = {
        {xs, u"export"_s, u"xlss_export.mdb"_s},
        {xs, u"EXPORT.MDB"_s, u"xlss_EXPORT.MDB"_s},
        {xs, u"data.txt"_s, u"xlss_data.txt.mdb"_s},
        {xs, u"old_xlss_1.mdb"_s, u"old_xlss_1.mdb"_s},
        {xs, u"XLSS_A.MDB"_s, u"xlss_XLSS_A.MDB"_s},
        {xs, u"xlss_dbED.mdb"_s, u"xlss_dbED.mdb"_s},
        {u"同等学力硕士数据库"_s, u"a"_s, u"tdss_a.mdb"_s},
        {zb, u"export"_s, u"export.mdb"_s},
        {u"同等学力博士数据库"_s, u"export"_s, u"export.mdb"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(completeExportName(c.kind, c.typed), c.completed) << c.typed.toStdString();
}

// getExp leaves a name that already ends in .mdb untouched, so "a.mdb" gets no prefix. Unlike
// completeExportName, it does prefix the professional doctor kind.
TEST(ExportNames, GetExpAndDefaults)
{
    const struct { QString kind, text, file; } cases[] = {
        {u"学历硕士数据库"_s, u"export"_s, u"xlss_export.mdb"_s},
        {u"学历硕士数据库"_s, u"a.mdb"_s, u"a.mdb"_s},
        {u"专业博士数据库"_s, u"x"_s, u"zybs_x.mdb"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(getExp(c.kind, c.text), c.file);
    const ExportNames n = defaultExportNames(u"学历硕士数据库"_s, u"XS200701"_s);
    EXPECT_EQ(n.file, u"xlss_dbED.mdb"_s);
    EXPECT_EQ(n.table, u"xlss_dbETXS200701"_s);
}

struct ExportRun : ::testing::Test
{
    ExchangeProgram p;
    QString target;
    void SetUp() override
    {
        ASSERT_TRUE(p.ok);
        ASSERT_TRUE(p.batch(u"XB200701"_s, {{u"1"_s, u"甲"_s, u"男"_s, u"导师"_s, u"单位"_s},
                                            {u"2"_s, u"乙"_s, u"女"_s, QVariant(), QVariant()}}));
        target = p.path(u"out/xlbs_dbED.mdb"_s);
        // Only the folder is made; exportTable creates the target file itself.
        QDir().mkpath(p.path(u"out"_s));
    }
    ExportJob job(bool append, const QStringList &columns = {u"Xh"_s, u"Xm"_s}) const
    {
        return {p.doctorDb(), u"XB200701"_s, columns, target, u"T"_s, append};
    }
};

TEST_F(ExportRun, NewTableWithChosenColumnsAndIndexThenAppendLeavesKnownOut)
{
    QList<DbError> errors;
    ASSERT_TRUE(exportTable(job(false), &errors));
    Database db;
    ASSERT_TRUE(db.open(target, Database::ReadOnly));
    EXPECT_EQ(db.columns(u"T"_s), QStringList({u"Xh"_s, u"Xm"_s}));
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM sqlite_master WHERE type='index' AND tbl_name='T'"_s).toInt(), 1);
    db.close();

    // Again as a new table: the engine refuses it.
    EXPECT_FALSE(exportTable(job(false), &errors));
    // The list holds just this failure, so the successful run before it added no entry.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].number, DbErr::TableExists);

    // Appending after a new row: only that row goes in.
    ASSERT_TRUE(insertRows(p.doctorDb(), u"XB200701"_s, kRowColumns, {{u"3"_s, u"丙"_s, u"男"_s, QVariant(), QVariant()}}));
    // Rows 1 and 2 are already in T, so only row 3 is added. Copying known rows again would make
    // the sorted list 1,1,2,2,3.
    ASSERT_TRUE(exportTable(job(true), &errors));
    EXPECT_EQ(p.value(target, u"SELECT group_concat(Xh) FROM (SELECT Xh FROM T ORDER BY Xh)"_s).toString(),
              u"1,2,3"_s);
}

// Table, rows and index are one transaction: a new table without xh fails
// at the index and leaves only the empty file.
TEST_F(ExportRun, NewTableWithoutXhLeavesOnlyTheEmptyFile)
{
    QList<DbError> errors;
    EXPECT_FALSE(exportTable(job(false, {u"Xm"_s, u"Xb"_s}), &errors));
    EXPECT_FALSE(errors.isEmpty());
    ASSERT_TRUE(QFileInfo::exists(target));
    Database db;
    ASSERT_TRUE(db.open(target, Database::ReadOnly));
    EXPECT_TRUE(db.tables().isEmpty());
}

TEST_F(ExportRun, NoColumnMakesTheFileAndNothingElse)
{
    QList<DbError> errors;
    // With no column the call fails without an error entry, yet the target file already exists.
    EXPECT_FALSE(exportTable(job(false, {}), &errors));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(target));
}

TEST_F(ExportRun, TargetNamesThatAreNotPlainAreRefused)
{
    // Each name breaks one rule: a bracket, a leading space, a semicolon, the sqlite_ prefix, or a
    // length of 65 characters.
    for (const QString &name : {u"a]b"_s, u" T"_s, u"x;y"_s, u"sqlite_x"_s, QString(65, u'学')}) {
        ExportJob j = job(false);
        j.targetTable = name;
        QList<DbError> errors;
        EXPECT_FALSE(exportTable(j, &errors)) << name.toStdString();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors[0].number, DbErr::InvalidName);
    }
}

TEST_F(ExportRun, SourceFileItselfAsTarget)
{
    ExportJob j = job(false);
    j.targetPath = p.doctorDb();
    // A null error list is accepted, and exporting into the source file adds T beside XB200701
    // with both rows.
    ASSERT_TRUE(exportTable(j, nullptr));
    EXPECT_EQ(p.value(p.doctorDb(), u"SELECT count(*) FROM T"_s).toInt(), 2);
}

} // namespace
