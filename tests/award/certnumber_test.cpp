/*
 * Table-driven checks of the certificate numbering functions, all without a database. categoryFor
 * picks a category from kind and type, and makeCertNumber builds a number from category, level,
 * year and serial. The key, start-counter, serial-parsing, highest-tail and stored-counter helpers
 * are each tried on worked cases, with startCounter reading through a lambda over a map and
 * highestTails getting its rows as a plain list. The category table itself is checked for distinct
 * boxes, keys and prefix-letter pairs and for its counts per kind.
 */
#include "award/certnumber.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The serial is counter plus one, so the TS case with counter 4 yields a number ending in 00005.
struct NumberCase
{
    const char16_t *table;
    const char16_t *kind;
    const char16_t *zylx;
    qint64 counter;       // the counter before the student
    const char16_t *expected;
};

// The worked examples, then one number for every category.
const NumberCase kNumberCases[] = {
    {u"XS200701", u"XS", u"", 0, u"9307132007000001"},
    {u"XB200701", u"XB", u"", 0, u"9307122007000001"},
    {u"TS200702", u"TS", u"临床医学(同等学力)", 4, u"TZ9307132007L00005"},
    {u"TS200702", u"TS", u"同等学力", 4, u"T9307132007000005"},
    {u"ZS200701", u"ZS", u"高校教师", 0, u"GT9307132007000001"},
    {u"ZS200701", u"ZS", u"MBA", 12, u"Z9307132007S00013"},
    {u"ZS200702", u"ZS", u"MBA", 20, u"Z9307132007S00021"},
    {u"XS200802", u"XS", u"MBA", 41, u"9307132008000042"},   // the academic kinds ignore the type
    {u"XB200901", u"XB", u"", 999998, u"9307122009999999"},
    {u"TS200801", u"TS", u"口腔医学(同等学力)", 0, u"TZ9307132008D00001"},
    {u"TS200801", u"TS", u"同等学力", 32766, u"T9307132008032767"},
    {u"ZS200801", u"ZS", u"EMBA", 6, u"TZ9307132008S00007"},
    {u"ZS200801", u"ZS", u"MPA", 99, u"Z9307132008E00100"},
    {u"ZS200801", u"ZS", u"MPH", 0, u"Z9307132008G00001"},
    {u"ZS200801", u"ZS", u"法律硕士", 1, u"Z9307132008F00002"},
    {u"ZS200801", u"ZS", u"E法律硕士", 2, u"TZ9307132008F00003"},
    {u"ZS200801", u"ZS", u"工程硕士", 3, u"Z9307132008C00004"},
    {u"ZS200801", u"ZS", u"临床医学", 4, u"Z9307132008L00005"},
    {u"ZS200801", u"ZS", u"口腔医学", 5, u"Z9307132008D00006"},
    {u"ZS200801", u"ZS", u"农业推广硕士", 6, u"Z9307132008A00007"},
    {u"ZS200801", u"ZS", u"兽医硕士", 7, u"Z9307132008B00008"},
    {u"HZ_ZS200801", u"ZS", u"MBA", 0, u"Z9307132008S00001"},   // the year from the last six characters
};

} // namespace

// seen counts cases per category index; the final check proves the cases reach every one of the
// kCategoryCount categories.
TEST(CertNumber, NumbersOfEveryCategory)
{
    QMap<int, int> seen;
    for (const NumberCase &c : kNumberCases) {
        const QString kind = QString::fromUtf16(c.kind);
        const CertCategory *cat = categoryFor(kind, QString::fromUtf16(c.zylx));
        ASSERT_NE(cat, nullptr) << QString::fromUtf16(c.expected).toStdString();
        ++seen[cat->index];
        // Level 2 for XB and 3 for every other kind in the table; certYear reads the year from the
        // table name, so the ZS200801 cases carry 2008.
        const QString level = kind == u"XB" ? u"2"_s : u"3"_s;
        const QString number = makeCertNumber(*cat, level, certYear(QString::fromUtf16(c.table)), c.counter + 1);
        EXPECT_EQ(number, QString::fromUtf16(c.expected));
        // 16 characters after the prefix, always.
        EXPECT_EQ(number.size() - cat->prefix.size(), 16) << qPrintable(number);
    }
    EXPECT_EQ(seen.size(), kCategoryCount);
}

// Matching is exact: lower case, a trailing blank, full-width parentheses, a type of another kind
// and any doctoral kind all give null.
TEST(CertNumber, TypesOutsideTheTableHaveNoCategory)
{
    struct Case { const char16_t *kind; const char16_t *zylx; };
    const Case cases[] = {
        {u"ZS", u"工商管理硕士"}, {u"ZS", u""}, {u"ZS", u"mba"}, {u"ZS", u"MBA "},
        {u"TS", u"临床医学（同等学力）"},   // full-width parentheses
        {u"TS", u"MBA"}, {u"ZS", u"同等学力"},
        {u"ZB", u""}, {u"TB", u"同等学力"}, {u"", u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(categoryFor(QString::fromUtf16(c.kind), QString::fromUtf16(c.zylx)), nullptr)
            << QString::fromUtf16(c.kind).toStdString() << " " << QString::fromUtf16(c.zylx).toStdString();
}

TEST(CertNumber, CategoryTableAgreesWithTheWindowAndTheStore)
{
    // Each box, key word and (prefix, letter) pair belongs to one category.
    QStringList boxes, keys, marks;
    // categoryOfBox must return the table's own element (pointer equality); a category with a
    // letter has a five-digit serial, one without a letter a six-digit serial.
    for (const CertCategory &c : certCategories()) {
        boxes.append(c.box);
        keys.append(c.kindCode + c.keyWord);
        marks.append(c.kindCode + c.prefix + u'/' + c.letter);
        EXPECT_EQ(categoryOfBox(c.box), &c);
        EXPECT_EQ(c.serialWidth, c.letter.isEmpty() ? 6 : 5) << qPrintable(c.box);
        EXPECT_LE(c.tailWidth, c.storedWidth);
    }
    // Sets drop duplicates, so each size equal to kCategoryCount shows that the boxes,
    // kind-qualified key words and prefix-letter pairs are all distinct.
    EXPECT_EQ(QSet<QString>(boxes.begin(), boxes.end()).size(), kCategoryCount);
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), kCategoryCount);
    EXPECT_EQ(QSet<QString>(marks.begin(), marks.end()).size(), kCategoryCount);
    EXPECT_EQ(categoriesOfKind(u"ZS"_s).size(), 12);
    EXPECT_EQ(categoriesOfKind(u"TS"_s).size(), 3);
    EXPECT_TRUE(categoriesOfKind(u"ZB"_s).isEmpty());
}

// A key is the key word followed by the table name; the first and second batch keys replace the
// last two characters with 01 and 02, so MBA with ZS200701 gives MBAZS200701 and MBAZS200702.
TEST(CertNumber, Keys)
{
    struct Case { const char16_t *word; const char16_t *table; const char16_t *own, *first, *second; };
    const Case cases[] = {
        {u"", u"XB200701", u"XB200701", u"XB200701", u"XB200702"},
        {u"MBA", u"ZS200701", u"MBAZS200701", u"MBAZS200701", u"MBAZS200702"},
        {u"同等学力", u"TS200702", u"同等学力TS200702", u"同等学力TS200701", u"同等学力TS200702"},
        {u"工程", u"ZS200802", u"工程ZS200802", u"工程ZS200801", u"工程ZS200802"},
    };
    for (const Case &c : cases) {
        const QString w = QString::fromUtf16(c.word), t = QString::fromUtf16(c.table);
        EXPECT_EQ(ownKey(w, t), QString::fromUtf16(c.own));
        EXPECT_EQ(firstBatchKey(w, t), QString::fromUtf16(c.first));
        EXPECT_EQ(secondBatchKey(w, t), QString::fromUtf16(c.second));
    }
}

// The read lambda logs every key asked for, printed on failure, and answers "0" for a key missing
// from the map.
TEST(CertNumber, StartCounters)
{
    struct Case
    {
        QMap<QString, QString> store;   // a key without a row reads "0"
        const char16_t *word, *table;
        const char16_t *box;
        std::optional<qint64> serial;
    };
    // As the cases show, the own key's value is used unless it is empty or reads as zero; the
    // first batch key's value is used then. A different year's key is never read. A value that is
    // no number is shown as it stands, with no serial and no fall-back.
    const Case cases[] = {
        // own key
        {{{u"MBAZS200702"_s, u"00007"_s}, {u"MBAZS200701"_s, u"00020"_s}}, u"MBA", u"ZS200702", u"00007", 7},
        // fall-back to the year's first batch
        {{{u"MBAZS200701"_s, u"00020"_s}}, u"MBA", u"ZS200702", u"00020", 20},
        {{{u"MBAZS200702"_s, u"00000"_s}, {u"MBAZS200701"_s, u"00020"_s}}, u"MBA", u"ZS200702", u"00020", 20},
        {{{u"XB200702"_s, u""_s}, {u"XB200701"_s, u"000150"_s}}, u"", u"XB200702", u"000150", 150},
        // neither
        {{}, u"MBA", u"ZS200702", u"0", 0},
        {{{u"MBAZS200601"_s, u"00030"_s}}, u"MBA", u"ZS200702", u"0", 0},
        // a first batch falls back to itself
        {{{u"XS200701"_s, u"000000"_s}}, u"", u"XS200701", u"000000", 0},
        // a stored text that is no number: shown, no serial, no fall-back
        {{{u"MBAZS200702"_s, u"abc"_s}, {u"MBAZS200701"_s, u"00020"_s}}, u"MBA", u"ZS200702", u"abc", std::nullopt},
        // a large stored serial is kept whole
        {{{u"MBAZS200702"_s, u"40000"_s}}, u"MBA", u"ZS200702", u"40000", 40000},
    };
    for (const Case &c : cases) {
        QStringList reads;
        auto read = [&](const QString &key) {
            reads.append(key);
            return c.store.value(key, u"0"_s);
        };
        const StartCounter s = startCounter(read, QString::fromUtf16(c.word), QString::fromUtf16(c.table));
        EXPECT_EQ(s.boxText, QString::fromUtf16(c.box)) << qPrintable(reads.join(u',')) ;
        EXPECT_EQ(s.serial, c.serial) << qPrintable(s.boxText);
    }
}

// Blanks around the text are ignored and fractions go down (12.9 gives 12, -0.5 gives -1).
// Letters, exponents, a lone dot and blank text give no value, and a value too large is held at
// 1000000000000000.
TEST(CertNumber, SerialValues)
{
    struct Case { const char16_t *text; std::optional<qint64> value; };
    const Case cases[] = {
        {u"000150", 150}, {u" 12 ", 12}, {u"12.9", 12}, {u"0", 0}, {u"-3", -3}, {u"-0.5", -1},
        {u"", std::nullopt}, {u"   ", std::nullopt}, {u"abc", std::nullopt}, {u"12a", std::nullopt},
        {u"S00013", std::nullopt}, {u"1e3", std::nullopt}, {u".", std::nullopt}, {u"99999999999999999999", 1000000000000000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(serialValue(QString::fromUtf16(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(CertNumber, HighestTailsAreComparedAsText)
{
    // For each category of ZS, highestTails keeps the largest tail as text. A row whose type has
    // no category or whose number is empty or blank is skipped, a category without rows reads "0",
    // and a six-digit serial is cut to five digits.
    const QList<NumberedRow> rows = {
        {u"Z9307132007S00013"_s, u"MBA"_s},
        {u"Z9307132007S00009"_s, u"MBA"_s},
        {u"TZ9307132007S00002"_s, u"EMBA"_s},
        {u"GT9307132007000012"_s, u"高校教师"_s},   // six digits, compared on five
        {u"GT9307132007000003"_s, u"高校教师"_s},
        {u"Z9307132007F00100"_s, u"工商管理硕士"_s},   // no category
        {u""_s, u"MPA"_s},                            // no number
        {u" "_s, u"MPH"_s},
        {u"x9"_s, u"法律硕士"_s},                       // a short hand-typed text, as text "x9" > "0"
    };
    const auto max = highestTails(u"ZS"_s, rows);
    EXPECT_EQ(max[categoryOfBox(u"txtMBABH"_s)->index], u"00013"_s);
    EXPECT_EQ(max[categoryOfBox(u"txtEMBABH"_s)->index], u"00002"_s);
    EXPECT_EQ(max[categoryOfBox(u"txtGXJS"_s)->index], u"00012"_s);
    EXPECT_EQ(max[categoryOfBox(u"txtMPABH"_s)->index], u"0"_s);
    EXPECT_EQ(max[categoryOfBox(u"txtMPHBH"_s)->index], u"0"_s);
    EXPECT_EQ(max[categoryOfBox(u"txtFLBH"_s)->index], u"x9"_s);
    EXPECT_EQ(max[categoryOfBox(u"txtGCBH"_s)->index], u"0"_s);

    // Text order, not number order: "9" beats "10" when the tails differ in length.
    const auto xs = highestTails(u"XS"_s, {{u"9"_s, {}}, {u"10"_s, {}}});
    EXPECT_EQ(xs[categoryOfBox(u"txtXLBH"_s)->index], u"9"_s);
}

// storedCounter pads a tail to the category's stored width, as when "0" becomes "00000" for
// txtMBABH and "000000" for txtGXJS. It gives nothing for a tail with non-digits, an empty tail or
// one over the category's limit, as 32768 is for txtMBABH while 32767 passes.
TEST(CertNumber, StoredCounters)
{
    struct Case { const char16_t *box; const char16_t *tail; std::optional<QString> stored; };
    const Case cases[] = {
        {u"txtMBABH", u"00014", u"00014"_s},
        {u"txtMBABH", u"0", u"00000"_s},
        {u"txtGXJS", u"00003", u"000003"_s},
        {u"txtGXJS", u"0", u"000000"_s},
        {u"txtZZBH", u"00005", u"00005"_s},
        {u"txtXLBH", u"000012", u"000012"_s},
        {u"txtXLBH", u"0", u"000000"_s},
        {u"txtXLBH", u"999999", u"999999"_s},
        {u"txtMBABH", u"32767", u"32767"_s},
        {u"txtMBABH", u"32768", std::nullopt},     // beyond the category's limit
        {u"txtGXJS", u"40000", std::nullopt},
        {u"txtMBABH", u"S0013", std::nullopt},     // a typing slip: no serial
        {u"txtMBABH", u"x9", std::nullopt},
        {u"txtXLBH", u"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(storedCounter(*categoryOfBox(QString::fromUtf16(c.box)), QString::fromUtf16(c.tail)), c.stored)
            << QString::fromUtf16(c.box).toStdString() << " " << QString::fromUtf16(c.tail).toStdString();
}

// numberingKindOf needs the exact database name, so a trailing blank fails; the two doctoral names
// tested here have no numbering kind at all.
TEST(CertNumber, NumberingKinds)
{
    EXPECT_EQ(numberingKindOf(u"学历硕士数据库"_s)->dateColumn, u"hsxwrq"_s);
    EXPECT_EQ(numberingKindOf(u"学历博士数据库"_s)->numberColumn, u"bsxwzsbh"_s);
    EXPECT_EQ(numberingKindOf(u"学历博士数据库"_s)->degreeLevel, u"2"_s);
    EXPECT_EQ(numberingKindOf(u"同等学力硕士数据库"_s)->dateColumn, u"hsrq"_s);
    EXPECT_TRUE(numberingKindOf(u"专业硕士数据库"_s)->hasType);
    EXPECT_EQ(numberingKindOf(u"专业博士数据库"_s), nullptr);
    EXPECT_EQ(numberingKindOf(u"同等学力博士数据库"_s), nullptr);
    EXPECT_EQ(numberingKindOf(u"学历硕士数据库 "_s), nullptr);
}
