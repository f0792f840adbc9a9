// Application form (一) and approval form (一): every text and rule where the
// forms put them, blank forms, missing rows and dates, both kinds alike.
#include "pagefixture.h"

using namespace pagetest;

namespace {

// The dates are stored as yyyy-MM-dd, and applyTexts expects them reshaped: csrq 1980-03-05 is
// drawn as 1980年03月05日 with the zeros kept, while rxny 2004-09-01 is drawn as "2004" and "9" and
// dxbny 2004-07-01 as "2004" and "7", with no leading zero on the month.
void fillApplyRow(PageFixture &f)
{
    f.setRow({{u"xm", u"王晓明"}, {u"xh", u"XS2007010001"}, {u"sfzh", u"110101198003150012"},
              {u"xb", u"男"}, {u"mz", u"汉族"}, {u"zzmm", u"中共党员"}, {u"csrq", u"1980-03-05"},
              {u"jg", u"北京"}, {u"xxfs", u"全日制"}, {u"gb", u"中国"}, {u"lqlb", u"非定向"},
              {u"hsxwzymc", u"计算机应用技术"}, {u"rxny", u"2004-09-01"}, {u"rsqxl", u"本科"},
              {u"dxbyyx", u"北方工业大学"}, {u"dxbny", u"2004-07-01"}, {u"dxbzy", u"计算机科学"},
              {u"hxsxwxkml", u"工学"}, {u"dsxm", u"李国华"}, {u"dsxb", u"女"}, {u"dszc", u"教授"}});
}

// Typed from the form's row table, in drawing order.
QList<Txt> applyTexts()
{
    // The same spaced date text is expected at x 32, width 8, on the two signature lines at y 34
    // and 42, and on the third block's date line at y 53.
    const QString date = u"年     月     日"_s;
    // Each row's entries lie side by side, so each one starts where the one before it ends. In row
    // 1, 姓 名 spans 0 to 3, its value 3 to 9, 学 号 9 to 12, the number 12 to 19, 身份证号码 19 to 25 and
    // the ID value 25 to 39. These boundaries are the x values that applyLines gives for the same
    // y.
    return {
        // row 1, y 0
        C(u"姓 名"_s, 0, 3, 0), V(u"王晓明"_s, 3, 6, 0), C(u"学 号"_s, 9, 3, 0),
        V(u"XS2007010001"_s, 12, 7, 0), C(u"身份证号码"_s, 19, 6, 0), V(u"110101198003150012"_s, 25, 14, 0),
        // row 2, y 2
        C(u"性 别"_s, 0, 3, 2), V(u"男"_s, 3, 3, 2), C(u"民 族"_s, 6, 3, 2), V(u"汉族"_s, 9, 5, 2),
        C(u"政治面貌"_s, 14, 5, 2), V(u"中共党员"_s, 19, 9, 2), C(u"出生日期"_s, 28, 5, 2),
        V(u"1980年03月05日"_s, 33, 9, 2),
        // row 3, y 4
        C(u"籍 贯"_s, 0, 3, 4), V(u"北京"_s, 3, 23, 4), C(u"学习方式"_s, 28, 5, 4), V(u"全日制"_s, 33, 9, 4),
        // row 4, y 6
        C(u"国 别"_s, 0, 3, 6), V(u"中国"_s, 3, 4, 6), C(u"录取类别"_s, 7, 5, 6), V(u"非定向"_s, 12, 11, 6),
        C(u"学习专业"_s, 23, 5, 6), V(u"计算机应用技术"_s, 28, 16, 6),
        // row 5, y 8
        C(u"研究生入学时间"_s, 0, 8, 8), V(u"2004"_s, 8, 5, 8), C(u"年"_s, 8, 11, 8), V(u"9"_s, 13, 5, 8),
        C(u"月"_s, 13, 8, 8), C(u"入硕前学历"_s, 19, 6, 8), V(u"本科"_s, 25, 14, 8),
        // row 6, y 10
        C(u" 大学毕业学校 "_s, 0, 8, 10), V(u"北方工业大学"_s, 8, 13, 10), C(u"大学毕业时间"_s, 21, 7, 10),
        V(u"2004"_s, 28, 7, 10), C(u"年"_s, 28, 14, 10), V(u"7"_s, 35, 5, 10), C(u"月"_s, 35, 10, 10),
        // row 7, y 12
        C(u" 大学毕业专业 "_s, 0, 8, 12), V(u"计算机科学"_s, 8, 13, 12),
        C(u"获学士学位学科门类"_s, 21, 10, 12), V(u"工学"_s, 31, 10, 12),
        // row 8, y 14
        C(u" 指导教师姓名 "_s, 0, 8, 14), V(u"李国华"_s, 8, 5, 14), C(u"性 别"_s, 13, 3, 14),
        V(u"女"_s, 16, 2, 14), C(u"职 称"_s, 18, 3, 14), V(u"教授"_s, 21, 5, 14), C(u"出生年月"_s, 26, 5, 14),
        // resume
        C(u"自何年何月"_s, 4, 7, 16), C(u"至何年何月"_s, 11, 7, 16),
        C(u"在 何 单 位 工 作 或 学 习"_s, 18, 16, 16), C(u"职 务 或 职 称"_s, 34, 8, 16),
        C(u"个"_s, 0, 4, 18), C(u"人"_s, 0, 4, 20), C(u"简"_s, 0, 4, 22), C(u"历"_s, 0, 4, 24),
        // opinion blocks
        C(u"指  导"_s, 0, 4, 28), C(u"教  师"_s, 0, 4, 30), C(u"推  荐"_s, 0, 4, 32), C(u"意  见"_s, 0, 4, 34),
        C(u"        指导教师签名:"_s, 4, 30, 34), C(date, 32, 8, 34),
        C(u"院、系"_s, 0, 4, 36), C(u"所  推"_s, 0, 4, 38), C(u"荐意见"_s, 0, 4, 40),
        C(u"院长(主任、所长)签名:"_s, 4, 30, 42), C(date, 32, 8, 42),
        C(u"学  位"_s, 0, 4, 44), C(u"评  定"_s, 0, 4, 46), C(u"分  委"_s, 0, 4, 48), C(u"员  会"_s, 0, 4, 50),
        C(u"学位评定分委员会(学科)主席签名："_s, 4, 30, 50), C(u"意  见"_s, 0, 4, 52), C(date, 32, 8, 53),
        // footer
        V(u"XS2007010001 王晓明"_s, 0, 7, 55), C(u"\u2014 1 \u2014"_s, 35, 7, 55),
    };
}

// The x values passed to B at each y are the boundaries between that row's texts in applyTexts. At
// y 0 these are 3, 9, 12, 19 and 25. At y 16 they are 4, 11, 18 and 34, the edges of the four
// resume headings.
QList<Ln> applyLines()
{
    QList<Ln> l = frame();
    // The eight H(0, 42, y) entries for y 2 to 16, with 28, 36 and 44 below, give the full-width
    // list that AgreesWithTheSummaryOfRows checks. The 0 and 55 in that list are not appended
    // here.
    for (int y = 2; y <= 16; y += 2)
        l.append(H(0, 42, y));
    for (double x : {3, 9, 12, 19, 25})
        l.append(B(x, 0));
    for (double x : {3, 6, 9, 14, 19, 28, 33})
        l.append(B(x, 2));
    for (double x : {3, 28, 33})
        l.append(B(x, 4));
    for (double x : {3, 7, 12, 23, 28})
        l.append(B(x, 6));
    for (double x : {8, 19, 25})
        l.append(B(x, 8));
    for (double x : {8, 21, 28})
        l.append(B(x, 10));
    for (double x : {8, 21, 31})
        l.append(B(x, 12));
    for (double x : {8, 13, 16, 18, 21, 26, 31})
        l.append(B(x, 14));
    for (double x : {4, 11, 18, 34})
        l.append(B(x, 16));
    // The five resume body rows start at x 4, not 0. This leaves the 0 to 4 column, where 个, 人, 简
    // and 历 stand, undivided, and horizontalsFrom(l, 4, 42) must return exactly 18 to 26.
    for (int y = 18; y <= 26; y += 2)
        l.append(H(4, 42, y));
    for (int y = 18; y <= 26; y += 2)
        for (double x : {4, 11, 18, 34})
            l.append(B(x, y));
    // The three opinion blocks are separated only at y 28, 36 and 44. Inside each block the only
    // entries are at x 4, which keeps the label column apart from the signature area.
    l.append(H(0, 42, 28));
    for (int y : {28, 30, 32, 34})
        l.append(B(4, y));
    l.append(H(0, 42, 36));
    for (int y : {36, 38, 40, 42})
        l.append(B(4, y));
    l.append(H(0, 42, 44));
    for (int y : {44, 46, 48, 50})
        l.append(B(4, y));
    // The x 4 entries from y 16 down, ending with this one, must join up to y 55.
    // verticalCovers(l, 4, 16, 55) relies on this.
    l.append(B(4, 52, 3));
    return l;
}

} // namespace

TEST(ApplyMaster1, EveryTextAndRuleWhereTheFormPutsIt)
{
    // The expected title, texts and lines do not depend on the kind, so the XS and ZS forms must
    // come out identical.
    for (const QString &kind : {XS, ZS}) {
        SCOPED_TRACE(kind.toStdString());
        PageFixture f(kind);
        fillApplyRow(f);
        f.draw(u"pageApplyMaster1"_s);
        EXPECT_EQ(f.title(), u" Halvenor硕士学位申请表(一) "_s);
        expectTexts(f.texts(), applyTexts());
        expectLines(f.lines(), applyLines());
    }
}

// No kind and no row are given, because the line layout must not depend on the data.
TEST(ApplyMaster1, AgreesWithTheSummaryOfRows)
{
    PageFixture f;
    f.draw(u"pageApplyMaster1"_s);
    const QList<Ln> l = f.lines();
    EXPECT_EQ(horizontalsFrom(l, 0, 42), (QList<double>{0, 2, 4, 6, 8, 10, 12, 14, 16, 28, 36, 44, 55}));
    EXPECT_EQ(horizontalsFrom(l, 4, 42), (QList<double>{18, 20, 22, 24, 26}));
    EXPECT_TRUE(verticalCovers(l, 4, 16, 55));
    // Row y 14 has its dividers at 8, 13, 16 and so on, with none at x 4, so coverage from 14 must
    // fail.
    EXPECT_FALSE(verticalCovers(l, 4, 14, 55));
}

TEST(ApplyMaster1, BlankFormAndMissingRowLeaveOutEveryValue)
{
    struct Case
    {
        const char *name;
        bool blank;
        bool withRow;
    };
    // emptyForm is set in every case, so "no row" also checks the non-blank path, where values are
    // missing only because the record is empty.
    for (const Case c : {Case{"blank form", true, true}, Case{"no row", false, false},
                         Case{"blank form, no row", true, false}}) {
        SCOPED_TRACE(c.name);
        PageFixture f;
        if (c.withRow)
            fillApplyRow(f);
        f.canvas.emptyForm = c.blank;
        f.draw(u"pageApplyMaster1"_s);
        expectTexts(f.texts(), applyTexts(), true);
        expectLines(f.lines(), applyLines());
    }
}

TEST(ApplyMaster1, DatesPrintTheirOwnForms)
{
    struct Case
    {
        const char *name;
        const char16_t *csrq, *rxny, *dxbny;
        QStringList expected;   // the date values drawn, in order
    };
    // In "December, shown form", a birth date already in 年月日 form is printed unchanged, and the
    // two-digit months 12 and 10 come out as is. In "not dates", 不详, month 13 and an empty string
    // each produce no date text at all.
    const Case cases[] = {
        {"all three", u"1980-03-05", u"2004-09-01", u"2004-07-01",
         {u"1980年03月05日"_s, u"2004"_s, u"9"_s, u"2004"_s, u"7"_s}},
        {"December, shown form", u"1980年12月25日", u"2004-12-01", u"2005-10-31",
         {u"1980年12月25日"_s, u"2004"_s, u"12"_s, u"2005"_s, u"10"_s}},
        {"graduation missing", u"1980-03-05", u"2004-09-01", nullptr,
         {u"1980年03月05日"_s, u"2004"_s, u"9"_s}},
        {"not dates", u"不详", u"2004-13-01", u"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PageFixture f;
        f.setRow({{u"csrq", c.csrq}, {u"rxny", c.rxny}});
        // A null dxbny leaves the field unset altogether. This differs from the empty string in
        // the "not dates" case.
        if (c.dxbny)
            f.setRow({{u"dxbny", c.dxbny}});
        f.canvas.emptyForm = false;
        f.draw(u"pageApplyMaster1"_s);
        QStringList drawn;
        // Only csrq and rxny are set, so the labels, the em-dash page mark and the empty footer
        // start with no digit. Every text that does start with a digit is therefore a drawn date
        // value, in drawing order.
        for (const Txt &t : f.texts())
            if (t.text.at(0).isDigit())
                drawn.append(t.text);
        EXPECT_EQ(drawn, c.expected);
    }
}
