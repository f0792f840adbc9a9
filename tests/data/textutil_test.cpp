/*
 * Tests the text helpers used in data entry: zero padding, width counted in GBK bytes, date checks
 * and date forms, input error boxes, trimming of spaces and reading whole numbers. Most tests run
 * a table of cases through one helper and print the input when a case fails.
 */
#include "data/textutil.h"
#include "scriptedmessenger.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(TextUtil, PadZero)
{
    // ok tells whether the result fits the width; a longer input comes back whole with ok false.
    struct Case { QString in; int width; QString out; bool ok; };
    const Case cases[] = {
        {u"7"_s, 6, u"000007"_s, true},
        {u"  123 "_s, 5, u"00123"_s, true},
        {u"123456"_s, 6, u"123456"_s, true},
        {u""_s, 3, u"000"_s, true},
        {u"1234567"_s, 6, u"1234567"_s, false},   // nothing is cut
    };
    for (const Case &c : cases) {
        // ok starts as true, so the last case shows that padZero sets it to false.
        bool ok = true;
        EXPECT_EQ(padZero(c.in, c.width, &ok), c.out) << c.in.toStdString();
        EXPECT_EQ(ok, c.ok) << c.in.toStdString();
    }
    // The integer overload pads the same way: 42 at width 4 gives 0042.
    EXPECT_EQ(padZero(qint64(42), 4), u"0042"_s);
}

TEST(TextUtil, AnsiWidth)
{
    EXPECT_EQ(ansiWidth(QString()), 0);
    // Each character counts as its GBK byte length, so abc学号 is 1 + 1 + 1 + 2 + 2 = 7.
    EXPECT_EQ(ansiWidth(u"学号"_s), 4);
    EXPECT_EQ(ansiWidth(u"abc学号"_s), 7);
    EXPECT_EQ(ansiWidth(u"（，）"_s), 6);         // full-width punctuation
    EXPECT_EQ(ansiWidth(u"·—"_s), 4);             // GBK two-byte symbols
    EXPECT_EQ(ansiWidth(u"é"_s), 2);              // in GBK as two bytes
}

TEST(TextUtil, IsDateOK)
{
    struct Case { QString value; QString type; bool ok; };
    // N and C accept anything, an empty C too; R needs a real date in dash or 年月日 form, with a
    // one- or two-digit month and day, and an empty R fails.
    const Case cases[] = {
        {u"anything"_s, u"N"_s, true},
        {QString(), u"C"_s, true},
        {u"2007-06-01"_s, u"R"_s, true},
        {u"2007年06月01日"_s, u"R"_s, true},
        {u"2007-6-1"_s, u"R"_s, true},
        {u"2008-02-29"_s, u"R"_s, true},
        {QString(), u"R"_s, false},
        {u"2007-02-30"_s, u"R"_s, false},
        {u"2007年02月30日"_s, u"R"_s, false},
        {u"2007-13-01"_s, u"R"_s, false},
        {u"20070601"_s, u"R"_s, false},
        {u"2007-06-01"_s, u"r"_s, true},   // the type letter is compared exactly
    };
    for (const Case &c : cases)
        EXPECT_EQ(isDateOK(c.value, c.type), c.ok) << c.value.toStdString() << " " << c.type.toStdString();
}

TEST(TextUtil, DateForms)
{
    EXPECT_EQ(dateToIso(u"2007年6月1日"_s), u"2007-06-01"_s);
    EXPECT_EQ(dateToIso(u"2007/06/01"_s), u"2007-06-01"_s);
    // An impossible date gives an empty string, while dateToDisplay below returns text it cannot
    // read unchanged.
    EXPECT_EQ(dateToIso(u"2007-02-30"_s), QString());
    EXPECT_EQ(dateToDisplay(u"2007-06-01"_s), u"2007年06月01日"_s);
    EXPECT_EQ(dateToDisplay(u"2007年06月01日"_s), u"2007年06月01日"_s);
    EXPECT_EQ(dateToDisplay(u"not a date"_s), u"not a date"_s);
    EXPECT_EQ(dateToDisplay(QString()), QString());
}

TEST(TextUtil, ShowInputError)
{
    struct Case { QString type; QString text; };
    // R, N and C each have their own message; any other letter, lower-case n included, still shows
    // one critical box, with empty text.
    const Case cases[] = {
        {u"R"_s, u"日期输入有误! \r不能为空，格式为：yyyy-mm-dd !"_s},
        {u"N"_s, u"该字段是数据值型！请正确输入。"_s},
        {u"C"_s, u"红色标志是必输字段"_s},
        {u"M"_s, QString()},
        {u"n"_s, QString()},
    };
    for (const Case &c : cases) {
        ScriptedMessenger msg;
        showInputError(msg, c.type);
        ASSERT_EQ(msg.shown().size(), 1);
        EXPECT_EQ(msg.last().icon, Messenger::Critical);
        EXPECT_EQ(msg.last().title, u"错误信息"_s);
        EXPECT_EQ(msg.last().text, c.text);
    }
}

TEST(TextUtil, TrimBlanksOnlyBlanks)
{
    EXPECT_EQ(trimBlanks(u"  学号 "_s), u"学号"_s);
    // Only spaces are trimmed; tab, carriage return and newline are kept.
    EXPECT_EQ(trimBlanks(u"\t a\r\n"_s), u"\t a\r\n"_s);
    EXPECT_EQ(trimBlanks(u"   "_s), QString());
    EXPECT_EQ(trimBlanks(QString()), QString());
}

TEST(TextUtil, WholeNumberValue)
{
    struct Case { QString text; std::optional<qint16> value; };
    // Accepts a sign, spaces around the number and a fraction of zeros only; it refuses values
    // outside qint16, real fractions, exponents and full-width digits, so 30.00 gives 30 and 32768
    // gives nothing.
    const Case cases[] = {
        {u"12"_s, 12},
        {u" -7 "_s, -7},
        {u"+5"_s, 5},
        {u"1."_s, 1},              // a decimal point with nothing after it
        {u"1.0"_s, 1},
        {u"30.00"_s, 30},
        {u"-0.0"_s, 0},
        {u"32767"_s, 32767},
        {u"-32768"_s, -32768},
        {u"32768"_s, std::nullopt},
        {u"1.5"_s, std::nullopt},  // a fraction does not store as a whole number
        {u"1.01"_s, std::nullopt},
        {u".5"_s, std::nullopt},
        {u"."_s, std::nullopt},
        {u"1.0.0"_s, std::nullopt},
        {u"12x"_s, std::nullopt},
        {u"1e3"_s, std::nullopt},
        {u"１２"_s, std::nullopt},  // full-width digits
        {QString(), std::nullopt},
        {u"  "_s, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wholeNumberValue(c.text), c.value) << c.text.toStdString();
}
