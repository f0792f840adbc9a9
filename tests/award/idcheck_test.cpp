/*
 * Tests the ID-card check. idCardFault gives the reason, if any, for one birth date and number;
 * idCheckCount builds the progress label; idCheckColumns picks the unit and major columns per
 * database kind. runIdCheck reads a whole table and lists its wrong rows along with the engine
 * errors it meets.
 */
#include "award/idcheck.h"
#include "checkfixture.h"

namespace {

// One case: a trace label, a birth date, a number, and the reason idCardFault must return.
struct FaultCase
{
    const char *what;
    QString birth;
    QString number;
    QString reason;
};

// A default-constructed QString, the result expected when the number passes.
const QString ok;
const QString length = QString::fromUtf16(kWrongLength);
const QString date = QString::fromUtf16(kWrongDate);

TEST(IdCardFault, ReasonsForEachKindOfNumber)
{
    // The cases show the rules. Surrounding spaces are trimmed but a tab is not. Only lengths 15
    // and 18 pass the length test. An 18-character number holds yyyymmdd at characters 7-14, so
    // "19800315" matches 1980-03-15; a 15-character one holds yymmdd at 7-12, so "800315". Other
    // characters go unchecked, counted as characters, and a missing birth date fails the date
    // part.
    const FaultCase cases[] = {
        {"18, date part right", u"1980-03-15"_s, u"110101198003150012"_s, ok},
        {"18, day one higher", u"1980-03-15"_s, u"110101198003160012"_s, date},
        {"18, year wrong", u"1980-03-15"_s, u"110101198103150012"_s, date},
        {"18, trailing letter, date right", u"1980-03-15"_s, u"11010119800315001X"_s, ok},
        {"18, trailing letter, date wrong", u"1980-03-15"_s, u"11010119800316001X"_s, date},
        {"15, date part right", u"1980-03-15"_s, u"110101800315001"_s, ok},
        {"15, day one higher", u"1980-03-15"_s, u"110101800316001"_s, date},
        {"15, four-digit year is not the date", u"1980-03-15"_s, u"110101198003151"_s, date},
        {"16 characters", u"1980-03-15"_s, u"1101011980031500"_s, length},
        {"17 characters", u"1980-03-15"_s, u"11010119800315001"_s, length},
        {"19 characters", u"1980-03-15"_s, u"1101011980031500123"_s, length},
        {"empty", u"1980-03-15"_s, QString(), length},
        {"blanks only", u"1980-03-15"_s, u"   "_s, length},
        {"surrounding blanks, right", u"1980-03-15"_s, u"  110101198003150012 "_s, ok},
        {"surrounding blanks, 15 right", u"1980-03-15"_s, u" 110101800315001 "_s, ok},
        {"a tab is not a blank", u"1980-03-15"_s, u"\t110101198003150012"_s, length},
        {"counted in characters, not bytes", u"1980-03-15"_s, u"北京市东城区19800315001X"_s, ok},
        {"no birth date, 18", QString(), u"110101198003150012"_s, date},
        {"no birth date, 15", QString(), u"110101800315001"_s, date},
        {"no birth date, 17", QString(), u"11010119800315001"_s, length},
        {"month and day with leading zeros", u"1979-01-02"_s, u"110101197901020012"_s, ok},
        {"digits are not tested", u"1980-03-15"_s, u"ABCDEF19800315WXYZ"_s, ok},
    };
    for (const FaultCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(idCardFault(c.birth, c.number), c.reason);
    }
}

TEST(IdCardFault, CountLabel)
{
    // As both cases show, each number is preceded by one space, so 3 of 120 reads " 3/ 120".
    EXPECT_EQ(idCheckCount(3, 120), u" 3/ 120"_s);
    EXPECT_EQ(idCheckCount(0, 30), u" 0/ 30"_s);
}

TEST(IdCardFault, KindsWithAndWithoutACheck)
{
    EXPECT_EQ(idCheckColumns(u"学历硕士数据库"_s)->unit, u"szyxs"_s);
    EXPECT_EQ(idCheckColumns(u"专业硕士数据库"_s)->major, u"hsxwzymc"_s);
    EXPECT_EQ(idCheckColumns(u"同等学力硕士数据库"_s)->unit, u"zzyxs"_s);
    EXPECT_EQ(idCheckColumns(u"同等学力硕士数据库"_s)->major, u"hszy"_s);
    EXPECT_EQ(idCheckColumns(u"学历博士数据库"_s)->unit, u"szdw"_s);
    // The two doctoral kinds other than 学历博士 have no columns to check, and a kind name with a
    // trailing space matches none.
    EXPECT_FALSE(idCheckColumns(u"专业博士数据库"_s));
    EXPECT_FALSE(idCheckColumns(u"同等学力博士数据库"_s));
    EXPECT_FALSE(idCheckColumns(u"学历硕士数据库 "_s));
}

using IdCheckRun = CheckFixture;

TEST_F(IdCheckRun, ListsTheWrongOnesInUnitThenNumberOrder)
{
    // TS01 is right; TS02 lacks its birth date; TS03's day is one off; TS04 has no number; TS05
    // keeps 14 characters once trimmed.
    makeTable(u"TS200701"_s, {
                                 {u"TS03"_s, u"丙"_s, u"1980-03-15"_s, u"110101198003160012"_s, u"理学院"_s},
                                 {u"TS01"_s, u"甲"_s, u"1980-03-15"_s, u"110101198003150012"_s, u"理学院"_s},
                                 {u"TS02"_s, u"乙"_s, QVariant(), u"110101800315001"_s, u"材料学院"_s},
                                 {u"TS04"_s, u"丁"_s, u"1980-03-15"_s, QVariant(), u"材料学院"_s},
                                 {u"TS05"_s, u"戊"_s, u"1980-03-15"_s, u" 11010119800315 "_s, u"理学院"_s},
                             });
    QList<DbError> errors;
    QList<qint64> steps;
    const auto r = runIdCheck(pathOf(u"TS200701"_s), u"同等学力硕士数据库"_s, u"TS200701"_s, &errors,
                              [&](qint64 done, qint64 total) {
                                  EXPECT_EQ(total, 5);
                                  steps.append(done);
                              });
    ASSERT_TRUE(r);
    EXPECT_EQ(r->read, 5);
    // The callback runs once per row read, with done counting 1 to 5 against a total of 5.
    EXPECT_EQ(steps, (QList<qint64>{1, 2, 3, 4, 5}));
    QStringList got;
    for (const IdCheckRow &w : r->wrong)
        got.append(w.unit + u' ' + w.xh + u' ' + w.reason + u" [" + w.sfzh + u"] " + w.csrq);
    // The wrong rows come grouped by unit, then by student number. The number is kept untrimmed,
    // and a missing birth date shows as empty.
    EXPECT_EQ(got, (QStringList{u"材料学院 TS02 数据有误 [110101800315001] "_s,
                                u"材料学院 TS04 长度不对 [] 1980-03-15"_s,
                                u"理学院 TS03 数据有误 [110101198003160012] 1980-03-15"_s,
                                u"理学院 TS05 长度不对 [ 11010119800315 ] 1980-03-15"_s}));
}

TEST_F(IdCheckRun, FailuresGiveTheEngineErrors)
{
    makeTable(u"XS200701"_s, {});
    QList<DbError> errors;
    EXPECT_FALSE(runIdCheck(pathOf(u"XS200701"_s), u"学历硕士数据库"_s, u"XS209999"_s, &errors));
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.first().number, DbErr::TableNotFound);
    errors.clear();
    EXPECT_FALSE(runIdCheck(tp.path(u"database/none.mdb"_s), u"学历硕士数据库"_s, u"XS200701"_s, &errors));
    EXPECT_FALSE(errors.isEmpty());
    errors.clear();
    EXPECT_FALSE(runIdCheck(pathOf(u"XS200701"_s), u"专业博士数据库"_s, u"XS200701"_s, &errors));
    EXPECT_FALSE(errors.isEmpty());
    // A table name is never written into the statement unchecked.
    errors.clear();
    // A name carrying a quote and a comment mark is refused as InvalidName rather than run.
    EXPECT_FALSE(runIdCheck(pathOf(u"XS200701"_s), u"学历硕士数据库"_s, u"XS200701\" --"_s, &errors));
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.first().number, DbErr::InvalidName);
    // Called without an error list, an empty table gives a result with zero rows read.
    const auto empty = runIdCheck(pathOf(u"XS200701"_s), u"学历硕士数据库"_s, u"XS200701"_s);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->read, 0);
}

} // namespace
