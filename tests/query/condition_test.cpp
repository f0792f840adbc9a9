/*
 * Checks query::Condition, its operator list and its wildcard conversion against one fixture
 * table. Seven rows include an empty text, a row with no values and a lower-case student number.
 * matches() renders a condition with toSql over the table's columns, appends the text to a SELECT
 * with the binds passed separately, and returns the Xh values in order. The tests cover each
 * operator, text comparison in a number column, AND binding before OR, bound values, and refusal
 * of unknown columns.
 */
#include "query/condition.h"

#include "data/database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using query::Comparison;
using query::Condition;
using query::Operator;

namespace {

// A batch-like table: text columns without case, a 16-bit number, a date as ISO text.
struct ConditionFixture : ::testing::Test
{
    // The temporary directory holds the database file for the fixture's lifetime.
    QTemporaryDir dir;
    Database db;
    const QString table = u"XS200701"_s;

    void SetUp() override
    {
        ASSERT_TRUE(db.create(dir.filePath(u"k.mdb"_s)));
        // COLLATE NOCASE makes Xh and Xm compare and sort without regard to case. As a result, s07
        // sorts after S06 in the ORDER BY Xh below.
        ASSERT_TRUE(db.execScript(u"CREATE TABLE \"XS200701\" (Xh VARCHAR(12) COLLATE NOCASE, "
                                  "Xm VARCHAR(8) COLLATE NOCASE, Nl SMALLINT, Dbrq DATETEXT);"_s));
        // S04 has an empty Xm, while S05 has no value in any column but Xh. The tests rely on
        // telling these two apart.
        const QVariantList rows[] = {
            {u"S01"_s, u"张三"_s, 9, u"2007-06-01"_s},
            {u"S02"_s, u"李四"_s, 10, u"2007-12-01"_s},
            {u"S03"_s, u"O'Neil"_s, 25, QVariant()},
            {u"S04"_s, QString(u""_s), 30, u"2008-01-15"_s},   // empty text
            {u"S05"_s, QVariant(), QVariant(), QVariant()},     // no value at all
            {u"S06"_s, u"50%_off*"_s, 7, u"2006-01-01"_s},
            {u"s07"_s, u"abc"_s, 100, u"2009-09-09"_s},
        };
        for (const QVariantList &r : rows)
            ASSERT_TRUE(db.exec(u"INSERT INTO \"XS200701\" VALUES (?1, ?2, ?3, ?4)"_s, r));
    }

    // The student numbers the condition selects, in xh order.
    QStringList matches(const Condition &c)
    {
        const auto sql = c.toSql(db.columns(table));
        EXPECT_TRUE(sql.has_value());
        // A refused condition yields "<refused>", so the expected list cannot match and the case
        // fails visibly.
        if (!sql)
            return {u"<refused>"_s};
        const auto rows = db.select(u"SELECT Xh FROM \"XS200701\" WHERE "_s + sql->text + u" ORDER BY Xh"_s,
                                    sql->binds);
        EXPECT_TRUE(rows.has_value()) << qPrintable(sql->text) << " " << qPrintable(db.lastError().description);
        QStringList out;
        if (rows)
            for (const QVariantList &r : rows->rows)
                out.append(r.at(0).toString());
        return out;
    }
};

} // namespace

// operators() is a fixed list of seven in this order, and each text carries surrounding spaces.
// Each text maps back to its operator, "like" is accepted in any case, and anything else,
// including a bare "IS" or trailing text, gives no operator.
TEST(ConditionOperators, TheFixedListAndItsTexts)
{
    QStringList texts;
    for (const Operator op : query::operators())
        texts.append(query::operatorText(op));
    EXPECT_EQ(texts, (QStringList{u" = "_s, u" > "_s, u" >= "_s, u" < "_s, u" <= "_s, u" <> "_s, u" LIKE "_s}));
    for (const Operator op : query::operators())
        EXPECT_EQ(query::operatorFromText(query::operatorText(op)), op);
    EXPECT_EQ(query::operatorFromText(u"like"_s), Operator::Like);
    for (const QString &bad : {u""_s, u"=="_s, u"!="_s, u"= 1; DROP"_s, u"IS"_s, u"LIKE x"_s})
        EXPECT_FALSE(query::operatorFromText(bad).has_value()) << qPrintable(bad);
}

// In likePattern, * becomes % and ? becomes _. A literal %, _ or backslash is escaped with a
// backslash, which matches the ESCAPE '\' in the rendered SQL. A single character in brackets
// stands for itself, so [%] becomes \%. Longer bracket texts and a lone [ pass through unchanged,
// and an empty pattern stays empty.
TEST(ConditionWildcards, PatternsBecomeEscapedLikePatterns)
{
    struct Case { QString wildcards, like; };
    const Case cases[] = {
        {u"张*"_s, u"张%"_s},
        {u"*三*"_s, u"%三%"_s},
        {u"S0?"_s, u"S0_"_s},
        {u"50%_off"_s, u"50\\%\\_off"_s},      // "%" and "_" are no wildcards
        {u"a\\b"_s, u"a\\\\b"_s},
        {u"[*]x"_s, u"*x"_s},                  // one character in brackets is itself
        {u"[?]"_s, u"?"_s},
        {u"[%]"_s, u"\\%"_s},
        {u"[ab]"_s, u"[ab]"_s},                // anything else in brackets is plain text
        {u"["_s, u"["_s},
        {QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(query::likePattern(c.wildcards), c.like) << qPrintable(c.wildcards);
}

TEST_F(ConditionFixture, OneComparisonPerOperator)
{
    struct Case { Condition c; QStringList expected; };
    // NotEqual, Less and the other comparisons never select S05, whose values are missing. The
    // typed text "10" on Nl still compares as a number and picks 9, 10 and 7. Dates compare as ISO
    // text, so only 2007-06-01 and 2006-01-01 are before 2007-12-01. A LIKE without a wildcard
    // must match the whole value, and "s0?" on Xh matches all seven rows, ignoring case.
    const Case cases[] = {
        {Condition::where(u"Xm"_s, Operator::Equal, u"张三"_s), {u"S01"_s}},
        {Condition::where(u"xm"_s, Operator::Equal, u"ABC"_s), {u"s07"_s}},               // text without case
        {Condition::where(u"Xm"_s, Operator::Equal, u""_s), {u"S04"_s}},                 // empty text, not NULL
        {Condition::where(u"Xm"_s, Operator::Equal, u"O'Neil"_s), {u"S03"_s}},            // a quote as typed
        {Condition::where(u"Xm"_s, Operator::NotEqual, u"张三"_s), {u"S02"_s, u"S03"_s, u"S04"_s, u"S06"_s, u"s07"_s}},
        {Condition::where(u"Nl"_s, Operator::Greater, 25), {u"S04"_s, u"s07"_s}},
        {Condition::where(u"Nl"_s, Operator::GreaterOrEqual, 25), {u"S03"_s, u"S04"_s, u"s07"_s}},
        {Condition::where(u"Nl"_s, Operator::Less, 10), {u"S01"_s, u"S06"_s}},
        {Condition::where(u"Nl"_s, Operator::LessOrEqual, u"10"_s), {u"S01"_s, u"S02"_s, u"S06"_s}},  // typed text, number column
        {Condition::where(u"Dbrq"_s, Operator::Less, u"2007-12-01"_s), {u"S01"_s, u"S06"_s}},
        {Condition::where(u"Xm"_s, Operator::Like, u"*"_s), {u"S01"_s, u"S02"_s, u"S03"_s, u"S04"_s, u"S06"_s, u"s07"_s}},
        {Condition::where(u"Xm"_s, Operator::Like, u"张*"_s), {u"S01"_s}},
        {Condition::where(u"Xm"_s, Operator::Like, u"*n*"_s), {u"S03"_s}},                 // without case
        {Condition::where(u"Xm"_s, Operator::Like, u"50%_*"_s), {u"S06"_s}},
        {Condition::where(u"Xm"_s, Operator::Like, u"5%*"_s), QStringList()},             // "%" is itself
        {Condition::where(u"Xm"_s, Operator::Like, u"*[*]"_s), {u"S06"_s}},
        {Condition::where(u"Xm"_s, Operator::Like, u"李?"_s), {u"S02"_s}},
        {Condition::where(u"Xm"_s, Operator::Like, u"李"_s), QStringList()},               // no wildcard: whole value
        {Condition::where(u"Xh"_s, Operator::Like, u"s0?"_s),
         {u"S01"_s, u"S02"_s, u"S03"_s, u"S04"_s, u"S05"_s, u"S06"_s, u"s07"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(matches(c.c), c.expected) << qPrintable(c.c.toSql(db.columns(table))->text);
}

// By default, Nl < "9" keeps only 7, so S01 with 9 is not less. AsText compares "10", "25", "30"
// and "100" as texts, and they all sort before "9", as does "7". A LIKE on Nl with "1*" matches 10
// and 100.
TEST_F(ConditionFixture, AsTextComparesTextsEvenInANumberColumn)
{
    // As stored, 10 > 9; as text, "10" < "9".
    EXPECT_EQ(matches(Condition::where(u"Nl"_s, Operator::Less, u"9"_s)), (QStringList{u"S06"_s}));
    EXPECT_EQ(matches(Condition::where(u"Nl"_s, Operator::Less, u"9"_s, Comparison::AsText)),
              (QStringList{u"S02"_s, u"S03"_s, u"S04"_s, u"S06"_s, u"s07"_s}));
    // Text columns keep their comparison without case.
    EXPECT_EQ(matches(Condition::where(u"Xm"_s, Operator::Equal, u"abc"_s, Comparison::AsText)), QStringList{u"s07"_s});
    // A Like on a number column reads the number as text.
    EXPECT_EQ(matches(Condition::where(u"Nl"_s, Operator::Like, u"1*"_s)), (QStringList{u"S02"_s, u"s07"_s}));
}

// Clauses are kept in one flat list, and AND binds tighter than OR whatever order they are added
// in.
TEST_F(ConditionFixture, ClausesJoinFlatWithAndBeforeOr)
{
    // A OR B AND C selects A OR (B AND C).
    Condition c = Condition::where(u"Xh"_s, Operator::Equal, u"S01"_s);
    // Xh = S01 OR (Nl > 20 AND Xm LIKE O*). S03 qualifies with 25 and O'Neil.
    c.orWhere(u"Nl"_s, Operator::Greater, 20).andWhere(u"Xm"_s, Operator::Like, u"O*"_s);
    EXPECT_EQ(matches(c), (QStringList{u"S01"_s, u"S03"_s}));

    // A AND B OR C selects (A AND B) OR C.
    Condition d = Condition::where(u"Nl"_s, Operator::Greater, 20);
    d.andWhere(u"Xm"_s, Operator::Like, u"O*"_s).orWhere(u"Xh"_s, Operator::Equal, u"S01"_s);
    EXPECT_EQ(matches(d), (QStringList{u"S01"_s, u"S03"_s}));

    // The condition is one expression: ANDed with another term, the OR stays inside.
    const auto sql = c.toSql(db.columns(table));
    ASSERT_TRUE(sql);
    const auto rows = db.select(u"SELECT Xh FROM \"XS200701\" WHERE Xh <> 'S01' AND "_s + sql->text, sql->binds);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->rows[0][0].toString(), u"S03"_s);

    // No clause: every row.
    EXPECT_EQ(matches(Condition()).size(), 7);
}

TEST_F(ConditionFixture, ValuesAreBoundAndColumnsChecked)
{
    const QString hostile = u"x' OR 1=1 --"_s;
    Condition c = Condition::where(u"XM"_s, Operator::Equal, hostile);
    c.orWhere(u"nl"_s, Operator::Like, u"\"; DROP TABLE \"XS200701\"; --"_s);
    // Placeholders are numbered from the given start, so the two values here become ?3 and ?4.
    // Column names are rewritten to the table's own spelling and quoted.
    const auto sql = c.toSql(db.columns(table), 3);
    ASSERT_TRUE(sql);
    EXPECT_EQ(sql->text, u"(\"Xm\" = ?3 OR \"Nl\" LIKE ?4 ESCAPE '\\')"_s);   // the table's own spelling
    ASSERT_EQ(sql->binds.size(), 2);
    EXPECT_EQ(sql->binds[0].toString(), hostile);
    // The hostile texts match no row, and the table still exists afterwards.
    EXPECT_TRUE(matches(c).isEmpty());
    EXPECT_TRUE(db.hasTable(table));

    // A column the table lacks gives no SQL at all.
    for (const QString &column : {u"Missing"_s, u"Xm\" OR 1=1 OR \"Xm"_s, QString(), u"Xm "_s}) {
        Condition bad = Condition::where(u"Xh"_s, Operator::Equal, u"S01"_s);
        bad.andWhere(column, Operator::Equal, 1);
        DbError error;
        EXPECT_FALSE(bad.toSql(db.columns(table), 1, &error).has_value()) << qPrintable(column);
        EXPECT_EQ(error.number, DbErr::FieldNotFound);
        EXPECT_TRUE(error.description.contains(column));
    }
}
