#include "exchange/browsecore.h"
#include "exchange/importsource.h"

#include "exchangefixture.h"
#include "filebytes.h"

#include <QDateTime>

#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The browse rows of a database file of the program.
QList<BrowseRow> browseFile(const QString &file, const QString &table, const QString &kind)
{
    SqliteImportSource source(file);
    return browseRows(source, table, kind);
}

// A package folder with a doctor table of three students.
struct BrowsePackage : ::testing::Test
{
    ExchangeProgram p;
    QString file;
    void SetUp() override
    {
        ASSERT_TRUE(p.ok);
        ASSERT_TRUE(p.batch(u"XB200701"_s, {{u"10"_s, u"乙"_s, u"女"_s, QVariant(), u"化学系"_s},
                                            {u"9"_s, u"甲"_s, u"男"_s, u"王"_s, u"物理系"_s},
                                            {u"11"_s, u"丙"_s, u"男"_s, u"赵"_s, u"数学系"_s}}));
        file = p.doctorDb();
    }
    QString data(const QString &rel) const { return p.path(u"database/data/"_s + rel); }
    QStringList presence(const QString &xh, const QString &kind = kDoctor) const
    {
        for (const BrowseRow &r : browseFile(file, u"XB200701"_s, kind))
            if (r.cells.value(1) == xh)
                return r.cells.mid(9);
        return {};
    }
};

TEST_F(BrowsePackage, RowsInNumberOrderWithRunningNumbers)
{
    const auto rows = browseFile(file, u"XB200701"_s, kDoctor);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].cells.mid(0, 5), QStringList({u" 1"_s, u"10"_s, u"乙"_s, QString(), QString()}));
    EXPECT_EQ(rows[2].cells.value(1), u"9"_s);        // xh is text: "9" after "11"
    EXPECT_EQ(rows[2].cells.value(8), u"物理系"_s);   // Szdw of the doctor kind
    EXPECT_EQ(rows[1].cells.size(), 12);
    EXPECT_EQ(rows[0].rowid, std::optional<qint64>(1));   // the record each row came from
    EXPECT_EQ(rows[2].rowid, std::optional<qint64>(2));
    EXPECT_TRUE(browseFile(file, u"XB200701"_s, u"专业博士数据库"_s).isEmpty());
    EXPECT_TRUE(browseFile(file, u"nosuch"_s, kDoctor).isEmpty());
    EXPECT_TRUE(browseFile(p.path(u"missing.mdb"_s), u"XB200701"_s, kDoctor).isEmpty());
}

TEST_F(BrowsePackage, PresenceCells)
{
    EXPECT_EQ(presence(u"9"_s), QStringList({u"没有"_s, u"没有"_s, u"没有"_s}));   // no data folder
    ASSERT_TRUE(writeText(data(u"chengguo/200701/XB9.CG"_s), "x"));          // capitals
    ASSERT_TRUE(writeText(data(u"chengguo/200601/XB10.cg"_s), "x"));         // another batch folder
    ASSERT_TRUE(writeText(data(u"chengguo/XB11.cg"_s), "x"));                // directly in the memo folder
    ASSERT_TRUE(writeText(data(u"chengguo/200701/deeper/XB11.cg"_s), "x"));  // too deep
    ASSERT_TRUE(writeText(data(u"lunwen/200701/9.LW"_s), "x"));              // abstract: no kind code
    ASSERT_TRUE(writeText(data(u"lunwen/200701/XB10.lw"_s), "x"));           // with a code: not the abstract
    const struct { QString xh; QStringList cells; } cases[] = {
        {u"9"_s, {u"有"_s, u"没有"_s, u"有"_s}},
        {u"10"_s, {u"有"_s, u"没有"_s, u"没有"_s}},
        {u"11"_s, {u"没有"_s, u"没有"_s, u"没有"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(presence(c.xh), c.cells) << c.xh.toStdString();
    // Another kind's code does not count, and masters never show an abstract.
    EXPECT_EQ(presence(u"9"_s, u"学历硕士数据库"_s), QStringList());   // XS columns missing: empty list
}

TEST(BrowseSort, NumbersAsNumbersOtherwiseText)
{
    const struct { QString a, b; int sign; } cases[] = {
        {u"9"_s, u"10"_s, -1}, {u" 2"_s, u" 10"_s, -1}, {u"1.5"_s, u"1.5"_s, 0},
        {u"a"_s, u"b"_s, -1}, {u"9"_s, u"a"_s, -1}, {u"b"_s, u"10"_s, 1},
    };
    for (const auto &c : cases) {
        const int r = compareCells(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a.toStdString() << " " << c.b.toStdString();
    }
}

BrowseRow gridRow(const QString &xh, const QString &name, const QString &unit)
{
    // Rows without their record: each is written by its student number.
    return {{u" 1"_s, xh, name, u"王"_s, QString(), QString(), QString(), QString(), unit, u"有"_s, u"有"_s, u"有"_s},
            std::nullopt};
}

TEST_F(BrowsePackage, UpdateWritesEachRowIntoItsOwnRecord)
{
    QList<DbError> errors;
    FileStamp stamp = FileStamp::of(file);
    ASSERT_TRUE(updateRows(file, u"XB200701"_s, kDoctor,
                           {gridRow(u"11"_s, u"丙改"_s, u"数学系"_s), gridRow(u"9"_s, u"甲改"_s, u"新单位"_s),
                            gridRow(u"404"_s, u"无"_s, u"无"_s)},
                           &stamp, &errors));
    EXPECT_EQ(p.value(file, u"SELECT Xm || Szdw FROM XB200701 WHERE Xh='9'"_s).toString(), u"甲改新单位"_s);
    EXPECT_EQ(p.value(file, u"SELECT Xm FROM XB200701 WHERE Xh='11'"_s).toString(), u"丙改"_s);
    EXPECT_EQ(p.value(file, u"SELECT count(*) FROM XB200701"_s).toInt(), 3);
}

// A merged table may hold a student number twice: each browse row goes into
// its own record; a row without its record is written only where one record
// holds its number.
TEST_F(BrowsePackage, UpdateWritesEachRowIntoItsOwnRecordWhenANumberRepeats)
{
    ASSERT_TRUE(p.batch(u"XB200702"_s, {{u"7"_s, u"甲"_s, u"男"_s, u"王"_s, u"一系"_s},
                                        {u"7"_s, u"乙"_s, u"女"_s, u"李"_s, u"二系"_s},
                                        {u"8"_s, u"丙"_s, u"男"_s, u"赵"_s, u"三系"_s}},
                        false));
    SqliteImportSource source(file);
    FileStamp stamp;
    QList<BrowseRow> rows = browseRows(source, u"XB200702"_s, kDoctor, &stamp);
    ASSERT_EQ(rows.size(), 3);
    QList<DbError> errors;
    ASSERT_TRUE(updateRows(file, u"XB200702"_s, kDoctor, rows, &stamp, &errors)) << errors.value(0).description.toStdString();
    const QString all = u"SELECT group_concat(Xh || Xm || Szdw, ',') FROM (SELECT * FROM XB200702 ORDER BY rowid)"_s;
    EXPECT_EQ(p.value(file, all).toString(), u"7甲一系,7乙二系,8丙三系"_s);
    for (BrowseRow &r : rows)
        r.cells[8] += u"改"_s;
    ASSERT_TRUE(updateRows(file, u"XB200702"_s, kDoctor, rows, &stamp, &errors)) << errors.value(0).description.toStdString();
    EXPECT_EQ(p.value(file, all).toString(), u"7甲一系改,7乙二系改,8丙三系改"_s);
    for (BrowseRow &r : rows) {
        r.cells[2] += u"无"_s;
        r.rowid.reset();
    }
    ASSERT_TRUE(updateRows(file, u"XB200702"_s, kDoctor, rows, &stamp, &errors)) << errors.value(0).description.toStdString();
    EXPECT_EQ(p.value(file, all).toString(), u"7甲一系改,7乙二系改,8丙无三系改"_s);
}

// One transaction: a refused value in a later row leaves the earlier rows unwritten.
TEST_F(BrowsePackage, RefusedValueWritesNothing)
{
    {
        QList<BatchColumn> columns{{u"Xh"_s, ColumnType::Text, 20, true}};
        for (const QString &c : browseColumns(kDoctor))
            columns.append({c, ColumnType::Text, 20, false});
        Database db;
        ASSERT_TRUE(db.open(file));
        ASSERT_TRUE(createBatchTable(db, u"XB200702"_s, columns));
        ASSERT_TRUE(db.exec(u"INSERT INTO XB200702 (Xh, Xm) SELECT Xh, Xm FROM XB200701"_s));
    }
    const QString tooLong(30, u'长');   // Xm holds 20 characters
    QList<DbError> errors;
    FileStamp stamp = FileStamp::of(file);
    EXPECT_FALSE(updateRows(file, u"XB200702"_s, kDoctor,
                            {gridRow(u"9"_s, u"甲改"_s, u"物理系"_s), gridRow(u"10"_s, tooLong, u"化学系"_s)}, &stamp,
                            &errors));
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors[0].number, DbErr::ValueTooLong);
    EXPECT_EQ(p.value(file, u"SELECT Xm FROM XB200702 WHERE Xh='9'"_s).toString(), u"甲"_s);
}

// 更新 writes only into the file the grid was read from: once the file was
// replaced, written or touched since, it is refused and nothing is written;
// after its own write it goes on from the file it wrote.
TEST_F(BrowsePackage, UpdateWritesOnlyIntoTheFileTheGridWasReadFrom)
{
    const auto setValue = [this](const QString &sql) {
        Database db;
        return db.open(file, Database::ReadWrite) && db.exec(sql);
    };
    struct Case { const char *what; std::function<bool()> change; };
    const Case cases[] = {
        {"replaced by a copy of itself",
         [this] {
             const QString copy = file + u".copy"_s;
             return QFile::copy(file, copy) && ::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()) == 0;
         }},
        {"written in place, same size",
         [&] {
             QFile f(file);
             const QDateTime before = QFileInfo(file).lastModified();
             return setValue(u"UPDATE XB200701 SET Xm = '丁' WHERE Xh = '9'"_s) && f.open(QIODevice::ReadWrite)
                    && f.setFileTime(before.addSecs(3600), QFileDevice::FileModificationTime);
         }},
        {"touched", [this] {
             QFile f(file);
             return f.open(QIODevice::ReadWrite)
                    && f.setFileTime(QFileInfo(file).lastModified().addSecs(-3600), QFileDevice::FileModificationTime);
         }},
        {"grown by a page", [this] {
             QFile f(file);
             return f.open(QIODevice::Append) && f.write(QByteArray(4096, '\0')) == 4096;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SqliteImportSource source(file);
        FileStamp stamp;
        QList<BrowseRow> rows = browseRows(source, u"XB200701"_s, kDoctor, &stamp);
        ASSERT_EQ(rows.size(), 3);
        ASSERT_TRUE(c.change());
        for (BrowseRow &r : rows)
            r.cells[2] = u"改"_s;
        const QByteArray changed = fileBytes(file);
        QList<DbError> errors;
        EXPECT_FALSE(updateRows(file, u"XB200701"_s, kDoctor, rows, &stamp, &errors));
        EXPECT_EQ(errors.value(0).description, u"文件已被修改，请重新浏览。"_s);
        EXPECT_EQ(fileBytes(file), changed);
    }
    // Browsed anew, the grid is written; its own write does not stop the next.
    SqliteImportSource source(file);
    FileStamp stamp;
    QList<BrowseRow> rows = browseRows(source, u"XB200701"_s, kDoctor, &stamp);
    QList<DbError> errors;
    for (const QString name : {u"第一"_s, u"第二"_s}) {
        for (BrowseRow &r : rows)
            r.cells[2] = name;
        ASSERT_TRUE(updateRows(file, u"XB200701"_s, kDoctor, rows, &stamp, &errors));
        EXPECT_EQ(p.value(file, u"SELECT count(*) FROM XB200701 WHERE Xm = ?1"_s, {name}).toInt(), 3);
    }
}

} // namespace
