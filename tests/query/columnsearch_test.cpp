#include "query/columnsearch.h"

#include "data/database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using query::Operator;

namespace {

// A batch-like table: text columns without case and a 16-bit number.
struct SearchFixture : ::testing::Test
{
    QTemporaryDir dir;
    Database db;
    const QString table = u"ZS200601"_s;

    void SetUp() override
    {
        ASSERT_TRUE(db.create(dir.filePath(u"k.mdb"_s)));
        ASSERT_TRUE(db.execScript(u"CREATE TABLE \"ZS200601\" (Xh VARCHAR(12) COLLATE NOCASE, "
                                  "Hsxwzymc VARCHAR(40) COLLATE NOCASE, Mz VARCHAR(10) COLLATE NOCASE, Nl SMALLINT);"_s));
        const QVariantList rows[] = {
            {u"10"_s, u"计算机技术"_s, u"汉族"_s, 10},
            {u"9"_s, u"计算机应用"_s, u"回族"_s, 9},
            {u"A1"_s, u"O'Neil"_s, u"汉族"_s, 25},
            {u"A2"_s, QString(u""_s), u"汉族"_s, 100},   // an empty text
            {u"A3"_s, QVariant(), QVariant(), QVariant()}, // no value at all
            {u"A4"_s, u"50%_off"_s, u"满族"_s, 7},
            {u"A5"_s, u"5000"_s, u"壮族"_s, 7},
            {u"A6"_s, u"*[a]?"_s, u"汉族"_s, 8},
            {u"A7"_s, u"xa"_s, u"汉族"_s, 8},
        };
        for (const QVariantList &r : rows)
            ASSERT_TRUE(db.exec(u"INSERT INTO \"ZS200601\" VALUES (?1, ?2, ?3, ?4)"_s, r));
    }

    QStringList matches(const QString &column, Operator op, const QString &value)
    {
        const auto sql = query::columnSearch(column, op, value).toSql(db.columns(table));
        EXPECT_TRUE(sql.has_value());
        if (!sql)
            return {u"<refused>"_s};
        // The value is bound, never part of the text.
        EXPECT_FALSE(value.size() > 1 && sql->text.contains(value)) << qPrintable(sql->text);
        const auto rows = db.select(u"SELECT Xh FROM \"ZS200601\" WHERE "_s + sql->text + u" ORDER BY Xh"_s,
                                    sql->binds);
        EXPECT_TRUE(rows.has_value()) << qPrintable(db.lastError().description);
        QStringList out;
        if (rows)
            for (const QVariantList &r : rows->rows)
                out.append(r.at(0).toString());
        return out;
    }
};

} // namespace

TEST_F(SearchFixture, EachOperatorComparesAsText)
{
    struct Case
    {
        QString column;
        Operator op;
        QString value;
        QStringList expected;
    };
    const Case cases[] = {
        {u"xh"_s, Operator::Equal, u"9"_s, {u"9"_s}},
        // Texts: "10" comes before "9", also in a number column.
        {u"xh"_s, Operator::Greater, u"9"_s, {u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s, u"A5"_s, u"A6"_s, u"A7"_s}},
        {u"xh"_s, Operator::Less, u"9"_s, {u"10"_s}},
        {u"xh"_s, Operator::LessOrEqual, u"9"_s, {u"10"_s, u"9"_s}},
        {u"xh"_s, Operator::GreaterOrEqual, u"A6"_s, {u"A6"_s, u"A7"_s}},
        {u"Nl"_s, Operator::Greater, u"9"_s, {}},
        {u"Nl"_s, Operator::Less, u"25"_s, {u"10"_s, u"A2"_s}},
        // No value is never equal, nor unequal.
        {u"mz"_s, Operator::NotEqual, u"汉族"_s, {u"9"_s, u"A4"_s, u"A5"_s}},
        // Without regard to case, as the text columns compare.
        {u"xh"_s, Operator::Equal, u"a1"_s, {u"A1"_s}},
        // " = " with an empty value: the empty text, not the missing value.
        {u"HSXWZYMC"_s, Operator::Equal, QString(), {u"A2"_s}},
        // LIKE: the column begins with the value.
        {u"HSXWZYMC"_s, Operator::Like, u"计算机"_s, {u"10"_s, u"9"_s}},
        {u"HSXWZYMC"_s, Operator::Like, u"计算机技"_s, {u"10"_s}},
        // An empty LIKE: every text, the empty one included, no missing value.
        {u"HSXWZYMC"_s, Operator::Like, QString(), {u"10"_s, u"9"_s, u"A1"_s, u"A2"_s, u"A4"_s, u"A5"_s, u"A6"_s, u"A7"_s}},
        // The typed text is taken literally.
        {u"HSXWZYMC"_s, Operator::Like, u"50%"_s, {u"A4"_s}},
        {u"HSXWZYMC"_s, Operator::Like, u"5%"_s, {}},
        {u"HSXWZYMC"_s, Operator::Like, u"50%_"_s, {u"A4"_s}},
        {u"HSXWZYMC"_s, Operator::Like, u"5_"_s, {}},
        {u"HSXWZYMC"_s, Operator::Like, u"*"_s, {u"A6"_s}},
        {u"HSXWZYMC"_s, Operator::Like, u"*[a]?"_s, {u"A6"_s}},
        {u"HSXWZYMC"_s, Operator::Like, u"?"_s, {}},
        {u"HSXWZYMC"_s, Operator::Like, u"[x]"_s, {}},
        // A quote is searched for unchanged.
        {u"HSXWZYMC"_s, Operator::Equal, u"O'Neil"_s, {u"A1"_s}},
        {u"HSXWZYMC"_s, Operator::Like, u"O'"_s, {u"A1"_s}},
        {u"HSXWZYMC"_s, Operator::Equal, u"x' OR '1'='1"_s, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.column + query::operatorText(c.op) + c.value));
        EXPECT_EQ(matches(c.column, c.op, c.value), c.expected);
    }
}

TEST_F(SearchFixture, DistinctValuesSortedWithoutMissingOnes)
{
    DbError error;
    const auto mz = query::distinctColumnValues(db, table, u"MZ"_s, &error);
    ASSERT_TRUE(mz.has_value()) << qPrintable(error.description);
    // By pinyin: hanzu, huizu, manzu, zhuangzu; no item for the missing value.
    EXPECT_EQ(*mz, (QStringList{u"汉族"_s, u"回族"_s, u"满族"_s, u"壮族"_s}));

    const auto xh = query::distinctColumnValues(db, table, u"xh"_s);
    ASSERT_TRUE(xh.has_value());
    EXPECT_EQ(xh->first(), u"10"_s);
    EXPECT_EQ(xh->at(1), u"9"_s);

    // The empty text is a value of its own; numbers come as text.
    const auto major = query::distinctColumnValues(db, table, u"Hsxwzymc"_s);
    ASSERT_TRUE(major.has_value());
    EXPECT_EQ(major->size(), 8);
    EXPECT_TRUE(major->contains(QString(u""_s)));
    const auto age = query::distinctColumnValues(db, table, u"Nl"_s);
    ASSERT_TRUE(age.has_value());
    EXPECT_EQ(*age, (QStringList{u"10"_s, u"100"_s, u"25"_s, u"7"_s, u"8"_s, u"9"_s}));
}

TEST_F(SearchFixture, AColumnOrTableThatIsNotThereGivesNoList)
{
    DbError error;
    EXPECT_FALSE(query::distinctColumnValues(db, table, u"Zy\" FROM sqlite_master --"_s, &error).has_value());
    EXPECT_EQ(error.number, DbErr::FieldNotFound);
    EXPECT_FALSE(query::distinctColumnValues(db, u"ZS200602"_s, u"xh"_s, &error).has_value());
    EXPECT_EQ(error.number, DbErr::TableNotFound);
    DbError refused;
    EXPECT_FALSE(query::columnSearch(u"Hsxwzy"_s, Operator::Equal, u"x"_s).toSql(db.columns(table), 1, &refused));
    EXPECT_EQ(refused.number, DbErr::FieldNotFound);
}

TEST(ValueListOrder, LatinFirstThenChineseByPinyin)
{
    QStringList texts = {u"计算机技术"_s, u"b2"_s, u"机械工程"_s, u"B1"_s, u"电气工程"_s, u"10"_s, u"9"_s,
                         u"O'Neil"_s, QString(u""_s), u"计算机应用技术"_s, u"a"_s};
    query::sortForList(texts);
    EXPECT_EQ(texts, (QStringList{QString(u""_s), u"10"_s, u"9"_s, u"a"_s, u"B1"_s, u"b2"_s, u"O'Neil"_s,
                                  u"电气工程"_s, u"机械工程"_s, u"计算机技术"_s, u"计算机应用技术"_s}));
}
