// The query builder's statements: conditions by type letter, run and delete
// forms, flat AND/OR, bound values, the column checks and the delete of
// exactly the shown rows.
#include "data/database.h"
#include "data/wildcard.h"
#include "query/querybuilder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace query;

namespace {

// Each test gets a fresh database. xh and xm use COLLATE NOCASE, bz is never filled, and the
// "other" table's survival shows that typed text never ran as a statement. The eight rows cover an
// apostrophe, an empty text, an all-null row (S05), literal %, _ and *, a name that is exactly 王,
// and text that looks like a statement.
struct BuilderFixture : ::testing::Test
{
    QTemporaryDir dir;
    QString path;
    const QString table = u"XS200701"_s;

    void SetUp() override
    {
        path = dir.filePath(u"xlss_db.mdb"_s);
        Database db;
        ASSERT_TRUE(db.create(path));
        ASSERT_TRUE(db.execScript(u"CREATE TABLE \"XS200701\" (xh VARCHAR(12) COLLATE NOCASE, "
                                  "xm VARCHAR(8) COLLATE NOCASE, nl SMALLINT, dbrq DATETEXT, bz LONGTEXT);"
                                  "CREATE TABLE \"other\" (xh TEXT);"_s));
        const QVariantList rows[] = {
            {u"S01"_s, u"王明"_s, 9, u"2007-06-01"_s},  {u"S02"_s, u"小王"_s, 10, u"2007-12-01"_s},
            {u"S03"_s, u"O'Neil"_s, 25, QVariant()},    {u"S04"_s, u""_s, 30, u"2008-01-15"_s},
            {u"S05"_s, QVariant(), QVariant(), QVariant()}, {u"S06"_s, u"50%_off*"_s, 7, u"2006-01-01"_s},
            {u"S07"_s, u"王"_s, 100, u"2009-09-09"_s},   {u"S08"_s, u"x; DROP TABLE other"_s, 1, QVariant()},
        };
        // Values are inserted as binds ?1 to ?4, never spliced into the text.
        for (const QVariantList &r : rows)
            ASSERT_TRUE(db.exec(u"INSERT INTO \"XS200701\" (xh, xm, nl, dbrq) VALUES (?1, ?2, ?3, ?4)"_s, r));
    }

    // The table's column list, which buildCondition and toSql use to check that every clause names
    // an existing column.
    QStringList columns()
    {
        Database db;
        EXPECT_TRUE(db.open(path, Database::ReadOnly));
        return db.columns(table);
    }

    // The student numbers the condition selects, in xh order.
    QStringList select(const BuiltCondition &built)
    {
        EXPECT_TRUE(built.ok());
        Database db;
        EXPECT_TRUE(db.open(path, Database::ReadOnly));
        const auto where = built.condition.toSql(db.columns(table));
        EXPECT_TRUE(where.has_value());
        DbError error;
        const auto sql = selectSql(db, table, {u"xh"_s}, *where, u"xh"_s, false, &error);
        EXPECT_TRUE(sql.has_value());
        const auto rows = db.select(sql->text, sql->binds);
        EXPECT_TRUE(rows.has_value()) << qPrintable(sql->text) << qPrintable(db.lastError().description);
        QStringList out;
        for (const QVariantList &r : rows->rows)
            out.append(r.at(0).toString());
        return out;
    }

    // Every xh ascending, with no condition, used to see what a delete left behind.
    QStringList allXh()
    {
        Database db;
        EXPECT_TRUE(db.open(path, Database::ReadOnly));
        QStringList out;
        const auto rows = db.select(u"SELECT xh FROM \"XS200701\" ORDER BY xh"_s);
        EXPECT_TRUE(rows.has_value());
        if (rows)
            for (const QVariantList &r : rows->rows)
                out.append(r.at(0).toString());
        return out;
    }
};

// Builds one clause, And unless a connector is given. In these tests the type letters work as
// follows: C text, N number and R date are built, while M and an empty type are refused.
QueryClause qc(const QString &column, Operator op, const QString &value, const QString &type,
               Connector connector = Connector::And)
{
    return {connector, column, op, value, type};
}

} // namespace

TEST_F(BuilderFixture, EachTypeAndOperatorSelectsForRunAndDelete)
{
    struct Case
    {
        QueryClause first;
        QStringList run;      // rows a run lists
        QStringList remove;   // rows a delete built from the same controls would take
    };
    // Each case holds one clause and two expected row lists. For a run, LIKE 王 finds 王 anywhere
    // (S01 王明, S02 小王, S07 王), but a delete takes it as typed and finds only S07. An empty LIKE on
    // a run matches every non-null xm, which leaves out S05, while the delete matches only S04's
    // empty text. Equal 'o'neil' finds O'Neil because xm is NOCASE. In nl > 9, 9 itself (S01) is
    // left out, and LIKE "10" does not match 100.
    const Case cases[] = {
        // Text: a run's LIKE looks for the value anywhere; a delete takes it as typed.
        {qc(u"xm"_s, Operator::Like, u"王"_s, u"C"_s), {u"S01"_s, u"S02"_s, u"S07"_s}, {u"S07"_s}},
        {qc(u"xm"_s, Operator::Like, u""_s, u"C"_s),
         {u"S01"_s, u"S02"_s, u"S03"_s, u"S04"_s, u"S06"_s, u"S07"_s, u"S08"_s}, {u"S04"_s}},
        {qc(u"xm"_s, Operator::Like, u"王*"_s, u"C"_s), {u"S01"_s, u"S02"_s, u"S07"_s}, {u"S01"_s, u"S07"_s}},
        {qc(u"xm"_s, Operator::Equal, u"o'neil"_s, u"C"_s), {u"S03"_s}, {u"S03"_s}},
        {qc(u"xm"_s, Operator::NotEqual, u"王"_s, u"C"_s),
         {u"S01"_s, u"S02"_s, u"S03"_s, u"S04"_s, u"S06"_s, u"S08"_s},
         {u"S01"_s, u"S02"_s, u"S03"_s, u"S04"_s, u"S06"_s, u"S08"_s}},
        // "%" and "_" are no wildcards of the program; "[*]" is a star.
        {qc(u"xm"_s, Operator::Like, u"50%_off[*]"_s, u"C"_s), {u"S06"_s}, {u"S06"_s}},
        {qc(u"xm"_s, Operator::Like, u"%"_s, u"C"_s), {u"S06"_s}, {}},
        // Numbers compare as numbers.
        {qc(u"nl"_s, Operator::Greater, u"9"_s, u"N"_s), {u"S02"_s, u"S03"_s, u"S04"_s, u"S07"_s},
         {u"S02"_s, u"S03"_s, u"S04"_s, u"S07"_s}},
        {qc(u"nl"_s, Operator::LessOrEqual, u"9"_s, u"N"_s), {u"S01"_s, u"S06"_s, u"S08"_s},
         {u"S01"_s, u"S06"_s, u"S08"_s}},
        {qc(u"nl"_s, Operator::Like, u"10"_s, u"N"_s), {u"S02"_s}, {u"S02"_s}},
        // Dates in either typed form compare with the stored ISO date.
        {qc(u"dbrq"_s, Operator::GreaterOrEqual, u"2007年12月01日"_s, u"R"_s), {u"S02"_s, u"S04"_s, u"S07"_s},
         {u"S02"_s, u"S04"_s, u"S07"_s}},
        {qc(u"dbrq"_s, Operator::Less, u"2007-06-01"_s, u"R"_s), {u"S06"_s}, {u"S06"_s}},
    };
    const QStringList cols = columns();
    for (const Case &c : cases) {
        SCOPED_TRACE(clauseLine(c.first).toStdString());
        // Run and delete are built from the same clause and the same columns, so any difference in
        // rows comes only from the Use value.
        EXPECT_EQ(select(buildCondition(c.first, {}, Use::Run, cols)), c.run);
        EXPECT_EQ(select(buildCondition(c.first, {}, Use::Delete, cols)), c.remove);
    }
}

// The first clause A is nl = 100, giving S07. B is nl < 8 with Or, and C is xm LIKE 50* with And.
// Joined flat, this is A OR (B AND C): S06 (nl 7, 50%_off*) passes B and C, while S08 (nl 1) fails
// C. In the second check, the clause's LIKE 王 takes S07 only, since even under Use::Run only the
// first clause gets wildcards.
TEST_F(BuilderFixture, ClausesJoinFlatAndNeverGetWildcards)
{
    const QStringList cols = columns();
    // A OR (B AND C): S07 by A; S06 needs both B and C.
    const QList<QueryClause> clauses = {qc(u"nl"_s, Operator::Less, u"8"_s, u"N"_s, Connector::Or),
                                        qc(u"xm"_s, Operator::Like, u"50*"_s, u"C"_s, Connector::And)};
    EXPECT_EQ(select(buildCondition(qc(u"nl"_s, Operator::Equal, u"100"_s, u"N"_s), clauses, Use::Run, cols)),
              (QStringList{u"S06"_s, u"S07"_s}));
    // A LIKE clause takes its value as typed.
    const QList<QueryClause> likeClause = {qc(u"xm"_s, Operator::Like, u"王"_s, u"C"_s, Connector::Or)};
    EXPECT_EQ(select(buildCondition(qc(u"nl"_s, Operator::Equal, u"9"_s, u"N"_s), likeClause, Use::Run, cols)),
              (QStringList{u"S01"_s, u"S07"_s}));
}

// For every value and operator, the statement text equals the one built from "v" and only the
// binds differ. The second bind must hold the typed value unchanged.
TEST_F(BuilderFixture, TypedTextNeverChangesTheStatement)
{
    const QStringList cols = columns();
    const QString values[] = {u"'"_s, u"' OR '1'='1"_s, u"x; DROP TABLE other"_s, u"%"_s, u"*"_s,
                              u"\") OR 1=1 --"_s, u"?1"_s, u"王' OR xm LIKE '%"_s};
    // The statement of each operator is the same text whatever the value: only the binds differ.
    auto statement = [&](Operator op, const QString &v) {
        const auto built = buildCondition(qc(u"xm"_s, op, v, u"C"_s), {qc(u"xh"_s, op, v, u"C"_s, Connector::Or)},
                                          Use::Run, cols);
        EXPECT_TRUE(built.ok());
        return built.condition.toSql(cols).value_or(BoundSql{});
    };
    for (const QString &v : values) {
        SCOPED_TRACE(v.toStdString());
        for (Operator op : operators()) {
            const BoundSql plain = statement(op, u"v"_s);
            const BoundSql typed = statement(op, v);
            EXPECT_EQ(typed.text, plain.text);
            ASSERT_EQ(typed.binds.size(), 2);
            EXPECT_EQ(typed.binds.at(1).toString(), v);
        }
        // The typed text selects only rows holding it, and no statement runs from it.
        const QStringList found = select(buildCondition(qc(u"xm"_s, Operator::Equal, v, u"C"_s), {}, Use::Run, cols));
        EXPECT_EQ(found, v == u"x; DROP TABLE other" ? QStringList{u"S08"_s} : QStringList{});
    }
    Database db;
    ASSERT_TRUE(db.open(path, Database::ReadOnly));
    EXPECT_TRUE(db.hasTable(u"other"_s));
}

// Each case names the failure and the column. 2007-02-30 is not a real date, and an empty date is
// refused too. "abc" and "1 OR 1=1" are not numbers, and the types M and empty are refused. For a
// missing column, the clause's column dsxm is named, not the first clause's xm.
TEST_F(BuilderFixture, RefusedValuesAndColumns)
{
    const QStringList cols = columns();
    struct Case
    {
        QueryClause first;
        QList<QueryClause> clauses;
        BuildFailure failure;
        QString column;
    };
    const Case cases[] = {
        {qc(u"dbrq"_s, Operator::Equal, u"2007-02-30"_s, u"R"_s), {}, BuildFailure::DateValue, u"dbrq"_s},
        {qc(u"dbrq"_s, Operator::Equal, u""_s, u"R"_s), {}, BuildFailure::DateValue, u"dbrq"_s},
        {qc(u"nl"_s, Operator::Equal, u"abc"_s, u"N"_s), {}, BuildFailure::NumberValue, u"nl"_s},
        {qc(u"nl"_s, Operator::Equal, u"1 OR 1=1"_s, u"N"_s), {}, BuildFailure::NumberValue, u"nl"_s},
        {qc(u"bz"_s, Operator::Equal, u"x"_s, u"M"_s), {}, BuildFailure::NoType, u"bz"_s},
        {qc(u"xm"_s, Operator::Equal, u"x"_s, u""_s), {}, BuildFailure::NoType, u"xm"_s},
        // A clause kept from another table names a column this one lacks.
        {qc(u"xm"_s, Operator::Equal, u"x"_s, u"C"_s), {qc(u"dsxm"_s, Operator::Equal, u"y"_s, u"C"_s)},
         BuildFailure::MissingColumn, u"dsxm"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column.toStdString());
        const BuiltCondition b = buildCondition(c.first, c.clauses, Use::Run, cols);
        EXPECT_EQ(b.failure, c.failure);
        EXPECT_EQ(b.column, c.column);
        EXPECT_TRUE(b.condition.isEmpty() || !b.ok());
    }
    // buildError's description also names the missing column.
    EXPECT_TRUE(buildError(buildCondition(qc(u"xm"_s, Operator::Equal, u"x"_s, u"C"_s),
                                          {qc(u"dsxm"_s, Operator::Equal, u"y"_s, u"C"_s)}, Use::Run, cols))
                    .description.contains(u"dsxm"_s));
}

// Names are checked against the table rather than spliced in. A table name carrying a quote and --
// gives TableNotFound, and "xh, xm" taken as one field gives FieldNotFound. A sort of "nl DESC" is
// not a column name and fails. "NL" is accepted, and with descending order the first value is 100.
TEST_F(BuilderFixture, SortAndNamesComeFromTheTable)
{
    Database db;
    ASSERT_TRUE(db.open(path, Database::ReadOnly));
    DbError error;
    const BoundSql all{u"1"_s, {}};
    EXPECT_FALSE(selectSql(db, u"XS200701\" --"_s, {}, all, {}, false, &error));
    EXPECT_EQ(error.number, DbErr::TableNotFound);
    EXPECT_FALSE(selectSql(db, table, {u"xh, xm"_s}, all, {}, false, &error));
    EXPECT_EQ(error.number, DbErr::FieldNotFound);
    EXPECT_FALSE(selectSql(db, table, {}, all, u"nl DESC"_s, false, &error));
    const auto desc = selectSql(db, table, {u"NL"_s}, all, u"nl"_s, true, &error);
    ASSERT_TRUE(desc);
    const auto rows = db.select(desc->text);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->rows.first().at(0).toInt(), 100);
}

TEST_F(BuilderFixture, DeleteRemovesExactlyTheShownRows)
{
    const QStringList cols = columns();
    // The run of 姓名 LIKE 王 lists S01, S02, S07; its predicate is kept.
    const BuiltCondition run = buildCondition(qc(u"xm"_s, Operator::Like, u"王"_s, u"C"_s), {}, Use::Run, cols);
    const QStringList shown = select(run);
    // The kept predicate holds the file, the table and the run's bound SQL, so the delete does not
    // read the controls again.
    ShownPredicate kept{path, table, *run.condition.toSql(cols)};
    // Whatever the controls hold afterwards, the kept predicate deletes the shown rows.
    QList<DbError> errors;
    // deleteRows returns the number of deleted rows, 3 here, the same as the run showed, leaving
    // S03, S04, S05, S06 and S08.
    const auto n = deleteRows(kept, &errors);
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(*n, shown.size());
    QStringList expected = {u"S03"_s, u"S04"_s, u"S05"_s, u"S06"_s, u"S08"_s};
    EXPECT_EQ(allXh(), expected);
    // A failing delete reports and deletes nothing.
    ShownPredicate broken{path, table, {u"(\"nosuch\" = ?1)"_s, {1}}};
    EXPECT_FALSE(deleteRows(broken, &errors));
    EXPECT_FALSE(errors.isEmpty());
    EXPECT_EQ(allXh(), expected);
}

TEST_F(BuilderFixture, ValueListIsDistinctWithoutNull)
{
    Database db;
    ASSERT_TRUE(db.open(path, Database::ReadWrite));
    // A second 王 (S09) is added, yet the list holds it once. 7 = six distinct texts plus S04's
    // empty text, with S05's NULL left out. An unknown column fails.
    ASSERT_TRUE(db.exec(u"INSERT INTO \"XS200701\" (xh, xm) VALUES ('S09', '王')"_s));
    QList<DbError> errors;
    const auto values = distinctValues(db, table, u"xm"_s, &errors);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->count(u"王"_s), 1);
    EXPECT_FALSE(values->contains(QString()) && values->count(QString()) > 1);
    EXPECT_EQ(values->size(), 7);   // six texts and the empty text; NULL left out
    EXPECT_FALSE(distinctValues(db, table, u"nosuch"_s, &errors));
}

TEST(Wildcard, Patterns)
{
    struct Case
    {
        const char16_t *pattern;
        const char16_t *text;
        bool match;
    };
    // In these patterns, * matches any run including the empty one, and ? matches one character,
    // so 王 counts as one. # matches one digit. Matching ignores case, both for letters and inside
    // ranges ([a-c] takes B). [!...] negates a set, [*] is a literal star, and % and _ are plain
    // characters. An unclosed [ is literal, and a ] first in a set is literal. A pattern must
    // cover the whole text, so 王 does not match 小王, and *a*b fails on a trailing c.
    const Case cases[] = {
        {u"*", u"", true},           {u"*", u"abc", true},        {u"a*", u"ABC", true},
        {u"*王*", u"小王明", true},   {u"王", u"小王", false},      {u"?", u"王", true},
        {u"??", u"王", false},        {u"#", u"7", true},           {u"#", u"a", false},
        {u"[a-c]x", u"Bx", true},     {u"[!a-c]x", u"bx", false},   {u"[!a-c]x", u"dx", true},
        {u"[*]", u"*", true},         {u"[*]", u"a", false},        {u"%", u"abc", false},
        {u"%", u"%", true},           {u"_", u"a", false},          {u"a[", u"a[", true},
        {u"*a*b", u"xaxxb", true},    {u"*a*b", u"xaxxbc", false},  {u"", u"", true},
        {u"[张王]*", u"王五", true},  {u"[]]", u"]", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wildcardMatch(QString::fromUtf16(c.pattern), QString::fromUtf16(c.text)), c.match)
            << QString::fromUtf16(c.pattern).toStdString() << " / " << QString::fromUtf16(c.text).toStdString();
}

TEST(Wildcard, RegisteredOnEveryConnection)
{
    QTemporaryDir dir;
    Database db;
    ASSERT_TRUE(db.create(dir.filePath(u"w.mdb"_s)));
    // wildmatch is available on a newly created connection. A NULL text gives NULL, and the number
    // 12 is matched as text against 1#.
    EXPECT_EQ(db.scalar(u"SELECT wildmatch(?1, ?2)"_s, {u"王*"_s, u"王明"_s}).toInt(), 1);
    EXPECT_TRUE(db.scalar(u"SELECT wildmatch(?1, NULL) IS NULL"_s, {u"*"_s}).toBool());
    EXPECT_EQ(db.scalar(u"SELECT wildmatch('1#', 12)"_s).toInt(), 1);
    db.close();
    // Reopening the file read-only still provides wildmatch.
    Database ro;
    ASSERT_TRUE(ro.open(dir.filePath(u"w.mdb"_s), Database::ReadOnly));
    EXPECT_EQ(ro.scalar(u"SELECT wildmatch('a?', 'ab')"_s).toInt(), 1);
}
