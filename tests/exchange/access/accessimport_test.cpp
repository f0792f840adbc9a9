#include "exchange/accesssource.h"
#include "exchange/foldercopy.h"
#include "exchange/handin.h"
#include "exchange/importcore.h"

#include "../exchangefixture.h"
#include "accesssamples.h"
#include "data/memopaths.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A reader of another file format holding one table in memory, with the path
// of a package folder so that its memo files are found beside it.
class StubReader : public ConvertedImportSource
{
public:
    StubReader(QString path, QString table, QList<BatchColumn> columns, QList<QVariantList> rows)
        : m_path(std::move(path)), m_table(std::move(table)), m_columns(std::move(columns)), m_rows(std::move(rows))
    {
    }
    QString path() const override { return m_path; }
    std::optional<QStringList> tables(QList<DbError> *) override { return QStringList{m_table}; }
    std::optional<QStringList> columns(const QString &, QList<DbError> *) override
    {
        QStringList out;
        for (const BatchColumn &c : m_columns)
            out.append(c.name);
        return out;
    }
    std::optional<qint64> rowCount(const QString &, QList<DbError> *) override { return m_rows.size(); }
    std::optional<QList<BatchColumn>> batchColumns(const QString &, QList<DbError> *) override { return m_columns; }
    int reads = 0;
    QString undecodable;  // reported for the last row

protected:
    std::optional<qint64> readRows(const QString &, const QList<BatchColumn> &, const RowSink &sink,
                                   QList<DbError> *) override
    {
        ++reads;
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            if (!sink(m_rows.at(i), i + 1 == m_rows.size() ? undecodable : QString()))
                return std::nullopt;
        return m_rows.size();
    }

private:
    QString m_path, m_table;
    QList<BatchColumn> m_columns;
    QList<QVariantList> m_rows;
};

const QList<QVariantList> kBatch = {
    {u"2007002"_s, u"李四"_s, u"女"_s, u"王教授"_s, u"化学系"_s},
    {u"2007001"_s, u"张三"_s, u"男"_s, QVariant(), u"物理系"_s},
    {u"2007003"_s, u"王五"_s, u"男"_s, u"赵教授"_s, u"数学系"_s},
};

// Installation A hands in XB200701 with memo files; B receives the package.
// The stub reads what the package holds, with the package table's columns.
struct ReaderImport : ::testing::Test
{
    ExchangeProgram a;
    ExchangeProgram b;
    QString package;
    QList<BatchColumn> kindColumns;
    QList<QVariantList> packageRows;

    void SetUp() override
    {
        ASSERT_TRUE(a.ok && b.ok);
        ASSERT_TRUE(a.batch(u"XB200701"_s, kBatch));
        for (const char *xh : {"2007001", "2007003"})
            ASSERT_TRUE(writeText(*memoFilePath(a.folder, MemoKind::Results, u"XB200701"_s, u"XB"_s,
                                                QString::fromLatin1(xh)),
                                  "A results " + QByteArray(xh)));
        ASSERT_EQ(writeHandIn(a.folder, kDoctor, u"XB200701"_s).status, HandInResult::Done);
        ASSERT_TRUE(mergeFolderTree(a.path(u"上缴数据"_s), b.path(u"上缴数据"_s)));
        package = b.path(u"上缴数据/xlbs_dbED.MDB"_s);
        for (const char *d : {"data/chengguo", "data/jueyi", "data/lunwen"})
            QDir().mkpath(b.path(QString::fromLatin1(d)));
        Database db;
        ASSERT_TRUE(db.open(package, Database::ReadOnly));
        kindColumns = batchColumns(db, u"xlbs_dbET"_s);
        ASSERT_FALSE(kindColumns.isEmpty());
        QStringList names;
        for (const BatchColumn &c : kindColumns)
            names.append(quoteIdent(c.name));
        const auto rows = db.select(u"SELECT "_s + names.join(u", "_s) + u" FROM xlbs_dbET ORDER BY rowid"_s);
        ASSERT_TRUE(rows && rows->size() == 3);
        packageRows = rows->rows;
    }
    std::unique_ptr<StubReader> stub(QList<QVariantList> rows = {}) const
    {
        return std::make_unique<StubReader>(package, u"xlbs_dbET"_s, kindColumns, rows.isEmpty() ? packageRows : rows);
    }
    // Every row of a table of B's doctor database, in rowid order.
    QList<QVariantList> tableRows(const QString &table) const
    {
        Database db;
        if (!db.open(b.doctorDb(), Database::ReadOnly))
            return {};
        const auto rows = db.select(u"SELECT * FROM "_s + quoteIdent(table) + u" ORDER BY rowid"_s);
        return rows ? rows->rows : QList<QVariantList>();
    }
    int column(const QString &name) const
    {
        for (qsizetype i = 0; i < kindColumns.size(); ++i)
            if (kindColumns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
};

TEST_F(ReaderImport, NewTableFromAReaderIsLikeOneFromThePackage)
{
    auto reader = stub();
    SqliteImportSource sqlite(package);
    QList<DbError> errors;
    ASSERT_TRUE(importNewTable(b.folder, *reader, u"xlbs_dbET"_s, kDoctor, u"R"_s, &errors))
        << qPrintable(errors.value(0).description);
    ASSERT_TRUE(importNewTable(b.folder, sqlite, u"xlbs_dbET"_s, kDoctor, u"S"_s, &errors));
    EXPECT_EQ(tableRows(u"HZ_R"_s), tableRows(u"HZ_S"_s));
    EXPECT_EQ(tableRows(u"HZ_R"_s).size(), 3);
    Database db;
    ASSERT_TRUE(db.open(b.doctorDb(), Database::ReadOnly));
    EXPECT_EQ(batchColumns(db, u"HZ_R"_s), batchColumns(db, u"HZ_S"_s));
    for (const QString &table : {u"HZ_R"_s, u"HZ_S"_s}) {
        const auto results = memoFilePath(b.folder, MemoKind::Results, table, u"XB"_s, u"2007003"_s);
        EXPECT_EQ(readText(findFileIgnoringCase(*results)), "A results 2007003") << qPrintable(table);
    }
    // The table is read once however often it is asked for.
    EXPECT_TRUE(reader->rows(u"xlbs_dbET"_s, {u"Xh"_s}, u"Xh"_s, &errors));
    EXPECT_EQ(reader->reads, 1);
}

TEST_F(ReaderImport, AppendFromAReaderReportsAndMergesLikeThePackage)
{
    ASSERT_TRUE(b.batch(u"XB200701"_s, {{u"2007001"_s, u"本地张三"_s, u"男"_s, QVariant(), QVariant()}}));
    const auto local = memoFilePath(b.folder, MemoKind::Results, u"XB200701"_s, u"XB"_s, u"2007001"_s);
    ASSERT_TRUE(writeText(*local, "B local"));
    auto reader = stub();
    const AppendResult r = appendRows(b.folder, *reader, u"xlbs_dbET"_s, kDoctor, u"XB200701"_s);
    ASSERT_EQ(r.status, AppendResult::Done) << qPrintable(r.errors.value(0).description);
    EXPECT_EQ(r.report.known, QList<ReportRow>({{u"2007001"_s, u"张三"_s, u"男"_s}}));
    EXPECT_EQ(r.report.fresh,
              QList<ReportRow>({{u"2007002"_s, u"李四"_s, u"女"_s}, {u"2007003"_s, u"王五"_s, u"男"_s}}));
    EXPECT_EQ(r.inserted, 2);
    EXPECT_EQ(b.value(b.doctorDb(), u"SELECT count(*) FROM XB200701"_s).toInt(), 3);
    EXPECT_EQ(readText(*local), "B local");
    const auto arrived = memoFilePath(b.folder, MemoKind::Results, u"XB200701"_s, u"XB"_s, u"2007003"_s);
    EXPECT_EQ(readText(findFileIgnoringCase(*arrived)), "A results 2007003");
}

// A value the program cannot keep stops the import naming the student and the
// column; the kind database and the memo folders stay as they were.
TEST_F(ReaderImport, RefusedValueStopsTheImportNamingStudentAndColumn)
{
    ASSERT_TRUE(b.batch(u"XB200701"_s, {}));
    const int xm = column(u"Xm"_s);
    ASSERT_GE(xm, 0);
    const struct
    {
        const char *name;
        QString xm;          // the name of 王五 as read
        bool undecodable;    // the reader could not decode it
        QString column;      // named in the message
        QString detail;      // a further part of the message
    } cases[] = {
        {"GBK lacks a character", u"王五😀"_s, false, u"Xm"_s, u"U+1F600"_s},
        {"bytes GBK cannot read", u"王五"_s, true, u"Xm"_s, u"GBK"_s},
        {"longer than the column", u"王五"_s + QString(kindColumns.at(xm).size, u'五'), false, u"Xm"_s, QString()},
    };
    for (const auto &c : cases) {
        QList<QVariantList> rows = packageRows;
        rows.last()[xm] = c.xm;
        auto reader = stub(rows);
        reader->undecodable = c.undecodable ? kindColumns.at(xm).name : QString();
        QList<DbError> errors;
        EXPECT_FALSE(importNewTable(b.folder, *reader, u"xlbs_dbET"_s, kDoctor, u"R"_s, &errors)) << c.name;
        ASSERT_EQ(errors.size(), 1) << c.name;
        const QString text = errors.first().description;
        EXPECT_TRUE(text.contains(u"2007003"_s) && text.contains(u"王五"_s)) << c.name << ": " << qPrintable(text);
        EXPECT_TRUE(text.contains(u"'"_s + c.column + u"'"_s, Qt::CaseInsensitive)) << c.name << ": " << qPrintable(text);
        EXPECT_TRUE(text.contains(c.detail)) << c.name << ": " << qPrintable(text);
        EXPECT_FALSE(b.value(b.doctorDb(), u"SELECT count(*) FROM sqlite_master WHERE name = 'HZ_R'"_s).toBool());

        auto again = stub(rows);
        again->undecodable = reader->undecodable;
        const AppendResult r = appendRows(b.folder, *again, u"xlbs_dbET"_s, kDoctor, u"XB200701"_s);
        EXPECT_EQ(r.status, AppendResult::Failed) << c.name;
        EXPECT_EQ(r.errors.value(0).description, text) << c.name;
        EXPECT_EQ(b.value(b.doctorDb(), u"SELECT count(*) FROM XB200701"_s).toInt(), 0) << c.name;
    }
    EXPECT_TRUE(QDir(b.path(u"data/chengguo"_s)).isEmpty());
}

// A value that fits the file's own column but not the kind's: the append
// stops naming the student and the column, nothing inserted.
TEST_F(ReaderImport, ValueTheTargetColumnCannotHoldNamesTheStudent)
{
    {
        Database db;
        ASSERT_TRUE(db.open(b.doctorDb()));
        ASSERT_TRUE(createBatchTable(db, u"XB200701"_s,
                                     {{u"Xh"_s, ColumnType::Text, 20, true}, {u"Xm"_s, ColumnType::Text, 2, false},
                                      {u"Xb"_s, ColumnType::Text, 2, false}}));
    }
    QList<QVariantList> rows;
    for (const QVariantList &r : packageRows)
        rows.append({r.at(column(u"Xh"_s)), r.at(column(u"Xm"_s)), r.at(column(u"Xb"_s))});
    rows[1][1] = u"张三三"_s;
    StubReader reader(package, u"t3"_s,
                      {{u"Xh"_s, ColumnType::Text, 20, false}, {u"Xm"_s, ColumnType::Text, 10, false},
                       {u"Xb"_s, ColumnType::Text, 2, false}},
                      rows);
    const AppendResult r = appendRows(b.folder, reader, u"t3"_s, kDoctor, u"XB200701"_s);
    EXPECT_EQ(r.status, AppendResult::Failed);
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_EQ(r.errors.first().number, DbErr::ValueTooLong);
    const QString text = r.errors.first().description;
    EXPECT_TRUE(text.contains(u"2007001"_s) && text.contains(u"张三三"_s) && text.contains(u"'Xm'"_s))
        << qPrintable(text);
    EXPECT_EQ(b.value(b.doctorDb(), u"SELECT count(*) FROM XB200701"_s).toInt(), 0);
}

// A real Access file offered to a kind: listed, but its tables are not the
// kind's, and a table whose name the program cannot take is refused by name.
TEST(AccessImport, RealFileIsRefusedAsAnotherKindsTable)
{
    ExchangeProgram b;
    ASSERT_TRUE(b.ok);
    ASSERT_TRUE(b.batch(u"XB200701"_s, kBatch));
    auto source = openImportSource(buildProgramFolder(), fruitMdb());
    QList<DbError> errors;
    const auto tables = source->tables(&errors);
    ASSERT_TRUE(tables);
    EXPECT_TRUE(tables->contains(u"Muffin/Bread"_s));

    // Not the kind's columns: the append's column test refuses it.
    Database db;
    ASSERT_TRUE(db.open(b.doctorDb(), Database::ReadOnly));
    const QStringList kind = db.columns(u"XB200701"_s);
    db.close();
    for (const QString &t : *tables)
        EXPECT_FALSE(sameColumns(source->columns(t, &errors).value_or(QStringList()), kind)) << qPrintable(t);
    // Appended anyway: the kind's table lacks its columns; nothing changes.
    const AppendResult r = appendRows(b.folder, *source, u"Fruit"_s, kDoctor, u"XB200701"_s);
    EXPECT_EQ(r.status, AppendResult::Failed);
    EXPECT_FALSE(r.errors.isEmpty());
    EXPECT_EQ(b.value(b.doctorDb(), u"SELECT count(*) FROM XB200701"_s).toInt(), kBatch.size());

    // "Muffin/Bread" is not a plain name: refused whether it is typed or only read.
    for (const QString &typed : {u"Muffin/Bread"_s, u"Muffin"_s}) {
        EXPECT_FALSE(importNewTable(b.folder, *source, u"Muffin/Bread"_s, kDoctor, typed, &errors));
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors.first().number, DbErr::InvalidName);
        EXPECT_TRUE(errors.first().description.contains(u"不是有效的名称"_s)) << qPrintable(errors.first().description);
    }
    // A table of the file that the program can take imports as a new table.
    ASSERT_TRUE(importNewTable(b.folder, *source, u"Dried"_s, kDoctor, u"Dried"_s, &errors))
        << qPrintable(errors.value(0).description);
    QStringList header;
    EXPECT_EQ(b.value(b.doctorDb(), u"SELECT count(*) FROM HZ_Dried"_s).toInt(),
              parseExportCsv(mdbTool(u"mdb-export"_s, {fruitMdb(), u"Dried"_s}), &header).size());
}

} // namespace
