// The academic master's cover on the recording target, in twips from the
// origin: 11 pt base, so charH 220, T (26 pt) 520, L (12 pt) 240, the office
// line's height (17 pt) 340; a text is a quarter of the height in force below
// its y. The value cell lies 20 charW + orgX right of the origin.
#include "covertexts.h"

#include "print/kit/coverpage.h"

using namespace pagetest;

namespace {

// Each size in points is times 20 in twips: 11 pt gives 220, 26 pt gives 520, 12 pt gives 240 and
// 17 pt gives 340.
constexpr double W = 220;              // charW
constexpr double T = 520, L = 240, O = 340;
// Y1 = 1320 + 1040 + 4320 = 6680 twips. This is the top of the first label line, below six base
// lines and two title lines.
constexpr double Y1 = 6 * 220 + 2 * T + 18 * L;
constexpr double cell = 20 * W + orgX;

QList<CoverText> coverTexts(const QStringList &values, const QString &date)
{
    const QStringList labels = {
        u"申    请    人    姓    名                           "_s,
        u"申   请   学   位   专  业                           "_s,
        u"研      究      方      向                           "_s,
        u"申 请 人 所 在 培 养 单 位                           "_s,
    };
    // The 23 spaces are drawn underlined in the value cell, forming the blank under each value.
    // They are drawn even when the value is missing.
    const QString blanks(23, u' ');
    QList<CoverText> t = {
        {u" Halvenor "_s, centred(u" Halvenor "_s, 0, 42 * W, 26), 6 * 220 + T / 4, 26, true, false, u"隶书"_s},
        {u" 申请和授予硕士学位材料 "_s, centred(u" 申请和授予硕士学位材料 "_s, 0, 42 * W, 22),
         6 * 220 + 2 * T + T / 4, 22, true},
    };
    for (int k = 0; k < 4; ++k) {
        // The lines are 2.8 L = 672 twips apart: k 3 lies at 6680 + 2016 = 8696.
        const double y = Y1 + 2.8 * L * k;
        t.append({labels.at(k), centred(labels.at(k), 0, 42 * W, 12), y + L / 4, 12});
        t.append({blanks, centred(blanks, cell, 12 * W, 12), y + L / 4, 12, false, true});
        // An empty or missing value adds no entry at all. A value is drawn 0.2 L = 48 twips above
        // its blank.
        if (!values.value(k).isEmpty())
            t.append({values.at(k), centred(values.at(k), cell, 12 * W, 12), y - 0.2 * L + L / 4, 12});
    }
    // y5 = 6680 + 11.2 × 240 = 9368, which is four steps of 2.8 L below the first line.
    const double y5 = Y1 + 11.2 * L;
    const QString dateLabel = u"填      表      日      期                           "_s;
    t.append({dateLabel, centred(dateLabel, 0, 42 * W, 12), y5 + L / 4, 12});
    // The date itself is underlined and padded, so no separate blank is expected under it.
    t.append({date, centred(date, cell, 12 * W, 12), y5 - 0.2 * L + L / 4, 12, false, true});
    const QString office = u" Halvenor学位办公室制 "_s;
    // The office line is at Y1 + 19 L = 11240, drawn at the 17 pt height O.
    t.append({office, centred(office, 0, 42 * W, 17), Y1 + 19 * L + O / 4, 17, true});
    return t;
}

} // namespace

TEST(CoverMaster, LinesWhereTheCoverPutsThem)
{
    struct Case
    {
        const char *name;
        bool blank;
        bool row;
        QDate date;
        QStringList values;
        QString dateText;
    };
    const QStringList full = {u"王晓明"_s, u"计算机应用技术"_s, u"数据挖掘"_s, u"信息科学与技术学院计算机系"_s};
    // Without a row the date is still drawn from the given date. A blank form replaces it with the
    // spaced 年 and 月 text whatever the date is.
    const Case cases[] = {
        {"June 2007", false, true, QDate(2007, 6, 15), full, u"       2007年6月       "_s},
        {"December 2006", false, true, QDate(2006, 12, 1), full, u"       2006年12月       "_s},
        {"blank form", true, true, QDate(2007, 6, 15), {}, u"          年     月  "_s},
        {"no row: today's date all the same", false, false, QDate(2007, 6, 15), {}, u"       2007年6月       "_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PageFixture f;
        // The speciality is stored under an upper-case key with padding, yet it must print as
        // full[1], trimmed.
        if (c.row)
            f.setRow({{u"xm", u"王晓明"}, {u"HSXWZYMC", u"  计算机应用技术  "}, {u"yjfx", u"数据挖掘"},
                      {u"szyxs", u"信息科学与技术学院计算机系"}});
        f.canvas.emptyForm = c.blank;
        f.date = c.date;
        f.draw(u"pageCoverMaster"_s);
        expectCover(f.target, coverTexts(c.values, c.dateText));
        // No frame, no footer, no page mark on the printer.
        EXPECT_TRUE(f.target.lines().isEmpty());
        // The entry size back, charW kept, charH left at base + 6.
        EXPECT_EQ(f.target.fontSize(), 11);
        EXPECT_EQ(f.target.fontName(), u"宋体"_s);
        EXPECT_FALSE(f.target.fontBold());
        EXPECT_FLOAT_EQ(f.canvas.charW, W);
        EXPECT_FLOAT_EQ(f.canvas.charH, O);
        EXPECT_EQ(f.canvas.curX, 0);
    }
}

// Only the speciality is trimmed; the others print as stored.
TEST(CoverMaster, SpecialityTrimmedOthersAsStored)
{
    PageFixture f;
    f.setRow({{u"xm", u" 王 晓明 "}, {u"hsxwzymc", u"  计算机 应用  "}, {u"yjfx", u" 数据挖掘"},
              {u"szyxs", u"信息学院 "}});
    f.draw(u"pageCoverMaster"_s);
    QStringList values;
    // Values are the only 12 pt texts that are neither underlined nor contain four spaces in a
    // row. The labels contain such runs, and the blanks and the date are underlined.
    for (const Entry &e : f.target.texts())
        if (!e.underline && e.fontSize == 12 && !e.text.contains(u"    "_s))
            values.append(e.text);
    EXPECT_EQ(values, (QStringList{u" 王 晓明 "_s, u"计算机 应用"_s, u" 数据挖掘"_s, u"信息学院 "_s}));
}

TEST(CoverMaster, RegisteredAsCover)
{
    const PageEntry *e = PageRegistry::instance().find(u"pageCoverMaster"_s);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->cover);
    // Every other master page must be registered under its own name and not as a cover.
    for (const QString &name : {u"pageApplyMaster1"_s, u"pageApplyMaster2"_s, u"pageTutorOpinion"_s,
                                u"pageAcademicReview"_s, u"pageApproveMaster1"_s, u"pageApproveMaster2"_s,
                                u"pageApproveMaster3"_s}) {
        const PageEntry *p = PageRegistry::instance().find(name);
        ASSERT_NE(p, nullptr) << name.toStdString();
        EXPECT_EQ(p->name, name);
        EXPECT_FALSE(p->cover);
    }
}

// The date text on its own.
TEST(CoverMaster, DateText)
{
    struct Case
    {
        QDate date;
        bool blank;
        QString expected;
    };
    // The month keeps no leading zero: June prints as 6. A blank form ignores the date.
    const Case cases[] = {
        {QDate(2007, 6, 1), false, u"       2007年6月       "_s},
        {QDate(2010, 11, 30), false, u"       2010年11月       "_s},
        {QDate(2007, 6, 1), true, u"          年     月  "_s},
    };
    for (const Case &c : cases) {
        PageFixture f;
        f.canvas.emptyForm = c.blank;
        // A PageContext is built by hand so that coverDateText can be checked without drawing a
        // page.
        PageContext context{f.canvas, f.record, *f.program.state, c.date};
        EXPECT_EQ(coverDateText(context), c.expected);
    }
}
