#include "data/database.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
struct DbFixture : ::testing::Test
{
    QTemporaryDir dir;
    QString path = dir.filePath(u"t.mdb"_s);
    Database db;
    void SetUp() override
    {
        ASSERT_TRUE(db.create(path));
        ASSERT_TRUE(db.execScript(
            u"CREATE TABLE \"XB200702\" (xh TEXT NOT NULL, xm TEXT COLLATE NOCASE,"
            " n INTEGER CONSTRAINT \"type_n\" CHECK (n IS NULL OR typeof(n) = 'integer'),"
            " CONSTRAINT \"length_xm\" CHECK (length(xm) <= 4));"
            "CREATE UNIQUE INDEX \"XB200702_xh\" ON \"XB200702\"(xh);"_s));
    }
};
} // namespace

TEST_F(DbFixture, BoundValuesAndReading)
{
    ASSERT_TRUE(db.exec(u"INSERT INTO \"XB200702\" (xh, xm, n) VALUES (?1, ?2, ?3)"_s,
                        {u"001'; DROP TABLE x;--"_s, u"张三"_s, 5}));
    const auto rows = db.select(u"SELECT xh, xm, n FROM \"XB200702\""_s);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->rows[0][0].toString(), u"001'; DROP TABLE x;--"_s);
    EXPECT_EQ(rows->rows[0][1].toString(), u"张三"_s);
    EXPECT_EQ(rows->rows[0][2].toInt(), 5);
    EXPECT_EQ(rows->column(u"XM"_s), 1);
}

TEST_F(DbFixture, AStatementRunsAgainWithNewValues)
{
    for (const auto &[xh, xm] : {std::pair{u"A"_s, u"甲"_s}, std::pair{u"B"_s, u"乙"_s}})
        ASSERT_TRUE(db.exec(u"INSERT INTO \"XB200702\" (xh, xm) VALUES (?1, ?2)"_s, {xh, xm}));
    DbQuery q(db, u"SELECT xm FROM \"XB200702\" WHERE xh = ?1"_s);
    // Each lookup finds its own row, also after one that found nothing or was
    // left before its end.
    const std::pair<QString, QString> lookups[] = {{u"B"_s, u"乙"_s}, {u"Z"_s, QString()}, {u"A"_s, u"甲"_s},
                                                   {u"A"_s, u"甲"_s}};
    for (const auto &[xh, xm] : lookups) {
        SCOPED_TRACE(xh.toStdString());
        ASSERT_TRUE(q.rebind({xh}));
        EXPECT_EQ(q.next(), !xm.isEmpty());
        if (!xm.isEmpty())
            EXPECT_EQ(q.text(0), xm);
        EXPECT_FALSE(q.failed());
    }
    DbQuery broken(db, u"SELECT nothing FROM nowhere WHERE xh = ?1"_s);
    EXPECT_FALSE(broken.rebind({u"A"_s}));
    EXPECT_FALSE(broken.next());
}

TEST_F(DbFixture, ErrorNumbers)
{
    ASSERT_TRUE(db.exec(u"INSERT INTO \"XB200702\" (xh) VALUES ('1')"_s));
    struct Case { QString sql; QVariantList binds; int number; };
    const Case cases[] = {
        {u"INSERT INTO \"XB200702\" (xh) VALUES (?1)"_s, {u"1"_s}, DbErr::DuplicateKey},
        {u"INSERT INTO \"XB200702\" (xh) VALUES (NULL)"_s, {}, DbErr::RequiredEmpty},
        {u"INSERT INTO \"XB200702\" (xh, xm) VALUES ('2', ?1)"_s, {u"五个汉字长"_s}, DbErr::ValueTooLong},
        {u"INSERT INTO \"XB200702\" (xh, n) VALUES ('3', ?1)"_s, {u"abc"_s}, DbErr::TypeMismatch},
        {u"CREATE TABLE \"XB200702\" (a)"_s, {}, DbErr::TableExists},
        {u"SELECT * FROM \"nope\""_s, {}, DbErr::TableNotFound},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(db.exec(c.sql, c.binds)) << c.sql.toStdString();
        ASSERT_FALSE(db.errors().isEmpty());
        EXPECT_EQ(db.lastError().number, c.number) << c.sql.toStdString() << " "
                                                   << db.lastError().description.toStdString();
    }
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM \"XB200702\""_s).toInt(), 1);
}

TEST_F(DbFixture, ASecondStatementIsRefusedAndNothingRuns)
{
    ASSERT_TRUE(db.exec(u"INSERT INTO \"XB200702\" (xh) VALUES ('1')"_s));
    const QString tails[] = {
        u"; DELETE FROM \"XB200702\""_s,
        u";DELETE FROM \"XB200702\";"_s,
        u"; -- note\n DELETE FROM \"XB200702\""_s,
        u"; SELECT * FROM \"nope\""_s,   // a second statement that would not even prepare
        u"; garbage"_s,
    };
    for (const QString &tail : tails) {
        const QString sql = u"UPDATE \"XB200702\" SET xm = 'x'"_s + tail;
        EXPECT_FALSE(db.exec(sql)) << qPrintable(sql);
        EXPECT_EQ(db.lastError().number, DbErr::TrailingText) << qPrintable(sql);
        EXPECT_FALSE(db.select(u"SELECT 1"_s + tail)) << qPrintable(sql);
        EXPECT_EQ(db.lastError().number, DbErr::TrailingText);
    }
    // The first statement did not run either.
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM \"XB200702\" WHERE xm IS NULL"_s).toInt(), 1);

    // Blanks, semicolons and comments after the statement are no statement.
    for (const QString &tail : {u";"_s, u";  \r\n"_s, u" ;;"_s, u"; -- done"_s, u"; /* done */ "_s}) {
        EXPECT_TRUE(db.exec(u"UPDATE \"XB200702\" SET xm = 'y'"_s + tail)) << qPrintable(tail);
        EXPECT_TRUE(db.errors().isEmpty());
    }
    EXPECT_EQ(db.scalar(u"SELECT xm FROM \"XB200702\""_s).toString(), u"y"_s);
}

TEST_F(DbFixture, TransactionRollsBackUnlessCommitted)
{
    {
        DbTransaction tx(db);
        ASSERT_TRUE(tx.isActive());
        ASSERT_TRUE(db.exec(u"INSERT INTO \"XB200702\" (xh) VALUES ('a')"_s));
    }
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM \"XB200702\""_s).toInt(), 0);
    {
        DbTransaction tx(db);
        ASSERT_TRUE(db.exec(u"INSERT INTO \"XB200702\" (xh) VALUES ('a')"_s));
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM \"XB200702\""_s).toInt(), 1);
}

TEST_F(DbFixture, TablesListsOnlyOrdinaryTables)
{
    ASSERT_TRUE(db.exec(u"CREATE TABLE \"ZS200701\" (xh TEXT)"_s));
    EXPECT_EQ(db.tables(), (QStringList{u"XB200702"_s, u"ZS200701"_s}));
    EXPECT_TRUE(db.hasTable(u"xb200702"_s));
    EXPECT_EQ(db.columns(u"XB200702"_s), (QStringList{u"xh"_s, u"xm"_s, u"n"_s}));
}

TEST(Database, OpenRefusesMissingAndForeignFiles)
{
    QTemporaryDir dir;
    Database db;
    EXPECT_FALSE(db.open(dir.filePath(u"missing.mdb"_s)));
    EXPECT_EQ(db.lastError().number, DbErr::FileNotFound);

    for (const QByteArray &content : {QByteArray("this is a text file named .mdb\r\n"), QByteArray()}) {
        const QString p = dir.filePath(u"text.mdb"_s);
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        EXPECT_FALSE(db.open(p, Database::ReadOnly));
        EXPECT_EQ(db.lastError().number, DbErr::NotADatabase);
        EXPECT_EQ(db.lastError().description, u"不可识别的数据库格式。"_s);
        EXPECT_FALSE(db.isOpen());
    }
}

TEST(Database, ReadOnlyRefusesWrites)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(u"r.mdb"_s);
    {
        Database db;
        ASSERT_TRUE(db.create(p));
        ASSERT_TRUE(db.exec(u"CREATE TABLE t (a)"_s));
    }
    Database db;
    ASSERT_TRUE(db.open(p, Database::ReadOnly, u"secret"_s));
    EXPECT_FALSE(db.exec(u"INSERT INTO t VALUES (1)"_s));
    EXPECT_EQ(db.lastError().number, DbErr::ReadOnly);
}

TEST(Database, AttachByBoundPath)
{
    QTemporaryDir dir;
    const QString other = dir.filePath(u"o'ther \"x.mdb"_s);
    {
        Database db;
        ASSERT_TRUE(db.create(other));
        ASSERT_TRUE(db.exec(u"CREATE TABLE t (a)"_s));
        ASSERT_TRUE(db.exec(u"INSERT INTO t VALUES (42)"_s));
    }
    Database db;
    ASSERT_TRUE(db.create(dir.filePath(u"main.mdb"_s)));
    ASSERT_TRUE(db.attach(other, u"src"_s));
    EXPECT_EQ(db.scalar(u"SELECT a FROM src.t"_s).toInt(), 42);
    EXPECT_TRUE(db.tables().isEmpty());
    ASSERT_TRUE(db.detach(u"src"_s));
}

TEST(Database, CompactionShrinksAndKeepsData)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(u"c.mdb"_s);
    Database db;
    ASSERT_TRUE(db.create(p));
    ASSERT_TRUE(db.exec(u"CREATE TABLE t (a TEXT)"_s));
    {
        DbTransaction tx(db);
        for (int i = 0; i < 2000; ++i)
            ASSERT_TRUE(db.exec(u"INSERT INTO t VALUES (?1)"_s, {QVariant(QString(200, u'x') + QString::number(i))}));
        ASSERT_TRUE(tx.commit());
    }
    const qint64 full = QFile(p).size();
    ASSERT_TRUE(db.exec(u"DELETE FROM t WHERE rowid > 10"_s));
    ASSERT_TRUE(db.compactInPlace());
    EXPECT_LT(QFile(p).size(), full / 4);
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM t"_s).toInt(), 10);

    const QString copy = dir.filePath(u"copy.mdb"_s);
    ASSERT_TRUE(db.compactInto(copy));
    EXPECT_FALSE(db.compactInto(copy));   // never over an existing file
    Database c;
    ASSERT_TRUE(c.open(copy));
    EXPECT_EQ(c.scalar(u"SELECT count(*) FROM t"_s).toInt(), 10);
}

TEST(Names, PlainNamesAndQuoting)
{
    // At most 64 characters, counted as characters (not bytes, not UTF-16 units).
    const QString longest = QString(63, u'学') + QString::fromUcs4(U"\U00020000", 1);
    for (const QString &ok : {u"XB200702"_s, u"HZ_XB200702"_s, u"学历表"_s, longest})
        EXPECT_TRUE(isPlainName(ok)) << ok.toStdString();
    for (const QString &bad : {QString(), u" "_s, u"a/b"_s, u"a\\b"_s, u".."_s, u"a..b"_s, u"x\ny"_s,
                               u"t\"; DROP"_s, u"sqlite_master"_s, u" XB"_s, u"[x]"_s, QString(longest + u'x')})
        EXPECT_FALSE(isPlainName(bad)) << bad.toStdString();
    EXPECT_EQ(quoteIdent(u"a\"b"_s), u"\"a\"\"b\""_s);
    EXPECT_EQ(likeEscape(u"50%_\\"_s), u"50\\%\\_\\\\"_s);
}

TEST_F(DbFixture, QuotedNamesNeverTurnIntoText)
{
    // A misspelt quoted column is an error, not the text 'xhh'.
    EXPECT_FALSE(db.select(u"SELECT \"xhh\" FROM \"XB200702\""_s));
    EXPECT_EQ(db.lastError().number, DbErr::FieldNotFound);
    EXPECT_FALSE(db.exec(u"CREATE INDEX \"i\" ON \"XB200702\" (\"nosuch\")"_s));
}

TEST(Database, AttachRefusesForeignFiles)
{
    QTemporaryDir dir;
    Database db;
    ASSERT_TRUE(db.create(dir.filePath(u"main.mdb"_s)));
    for (const QByteArray &content : {QByteArray("not a database at all, but longer than a header............"
                                                 "..................................................."),
                                      QByteArray()}) {
        const QString p = dir.filePath(u"foreign.mdb"_s);
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        EXPECT_FALSE(db.attach(p, u"other"_s));
        EXPECT_EQ(db.lastError().number, DbErr::NotADatabase);
        // Nothing stays attached under the alias.
        EXPECT_FALSE(db.scalar(u"SELECT count(*) FROM other.sqlite_master"_s).isValid());
    }
}
