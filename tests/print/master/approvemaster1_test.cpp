// Approval form (一): thesis data, reviewers, defence committee and the
// sub-committee block where the form puts them; the thesis period's cases.
#include "pagefixture.h"

using namespace pagetest;

namespace {

// Only committee members 1 and 6 are given, so rows y 22 to 28 must carry labels alone. There is
// no third reviewer, so reviewer row y 16 stays empty.
void fillApproveRow(PageFixture &f)
{
    f.setRow({{u"xh", u"ZS2007010002"}, {u"xm", u"李娜"}, {u"hsxwzymc", u"软件工程"},
              {u"sslwtm", u"中文文本分类研究"}, {u"lwztc", u"文本分类"}, {u"lwqsrq", u"2006-09-01"},
              {u"lwzsrq", u"2007-05-20"}, {u"lwlx", u"应用研究"}, {u"lwxtly", u"自选"},
              {u"lwpy1", u"张一"}, {u"gzdw1", u"北京大学"}, {u"zc1", u"教授"},
              {u"lwpy2", u"张二"}, {u"gzdw2", u"清华大学"}, {u"zc2", u"副教授"},
              {u"dwhzx", u"赵主"}, {u"zxgzdw", u"北航"}, {u"zxzc", u"教授"},
              {u"dwhcy1", u"孙一"}, {u"cygzdw1", u"理学院"}, {u"cyzc1", u"教授"},
              {u"dwhcy6", u"孙六"}, {u"cygzdw6", u"文学院"}, {u"cyzc6", u"讲师"}});
}

QList<Txt> approveTexts()
{
    // The thesis period is built from lwqsrq and lwzsrq with the days dropped. For example,
    // 2006-09-01 and 2007-05-20 become 2006年09月至2007年05月.
    QList<Txt> t = {
        C(u"研究生姓名"_s, 0, 7, 0), V(u"李娜"_s, 7, 7, 0), C(u"所学专业"_s, 14, 5, 0),
        V(u"软件工程"_s, 19, 25, 0),
        C(u"学位论文题目"_s, 0, 7, 2), V(u"中文文本分类研究"_s, 7, 34, 2),
        C(u"学位论文主题词"_s, 0, 8, 4), V(u"文本分类"_s, 8, 35, 4),
        C(u"论文工作起止日期"_s, 0, 8, 6), V(u"2006年09月至2007年05月"_s, 8, 15, 6),
        C(u"论文类型"_s, 22, 5, 6), V(u"应用研究"_s, 27, 14, 6),
        C(u"论文选题来源"_s, 0, 8, 8), V(u"自选"_s, 8, 34, 8),
        // reviewers: the vertical label, the header, three rows
        C(u"论"_s, 0, 4, 11), C(u"文"_s, 0, 4, 12), C(u"评"_s, 0, 4, 13), C(u"阅"_s, 0, 4, 14),
        C(u"人"_s, 0, 4, 15),
        C(u"姓  名"_s, 4, 4, 10), C(u"工   作   单   位"_s, 8, 26, 10), C(u"职    称"_s, 34, 8, 10),
        V(u"张一"_s, 4, 4, 12), V(u"北京大学"_s, 8, 26, 12), V(u"教授"_s, 34, 8, 12),
        V(u"张二"_s, 4, 4, 14), V(u"清华大学"_s, 8, 26, 14), V(u"副教授"_s, 34, 8, 14),
        // defence committee
        C(u"答"_s, 0, 2, 18), C(u"主席"_s, 2, 2, 18),
        V(u"赵主"_s, 4, 4, 18), V(u"北航"_s, 8, 26, 18), V(u"教授"_s, 34, 8, 18),
        C(u"辩"_s, 0, 2, 20), V(u"孙一"_s, 4, 4, 20), V(u"理学院"_s, 8, 26, 20), V(u"教授"_s, 34, 8, 20),
        C(u"委"_s, 0, 2, 22), C(u"委"_s, 2, 2, 22),
        C(u"员"_s, 0, 2, 24),
        C(u"会"_s, 0, 2, 26),
        C(u"组"_s, 0, 2, 28), C(u"员"_s, 2, 2, 28),
        C(u"成"_s, 0, 2, 30), V(u"孙六"_s, 4, 4, 30), V(u"文学院"_s, 8, 26, 30), V(u"讲师"_s, 34, 8, 30),
        // sub-committee
        C(u"学科学"_s, 0, 4, 34), C(u"位评定"_s, 0, 4, 36), C(u"分委员"_s, 0, 4, 38), C(u"会对答"_s, 0, 4, 40),
        C(u"辩委员"_s, 0, 4, 42), C(u"会组成"_s, 0, 4, 44), C(u"的意见"_s, 0, 4, 46),
        C(u" 学位评定分委员会(学科)主席签名： "_s, 9, 18, 50),
        C(u" 年    月    日"_s, 4, 68, 52),
        V(u"ZS2007010002 李娜"_s, 0, 7, 55), C(u"\u2014 5 \u2014"_s, 35, 7, 55),
    };
    return t;
}

QList<Ln> approveLines()
{
    QList<Ln> l = frame();
    for (double x : {7, 14, 19})
        l.append(B(x, 0));
    l.append(H(0, 42, 2));
    l.append(B(7, 2));
    l.append(H(0, 42, 4));
    l.append(B(8, 4));
    l.append(H(0, 42, 6));
    for (double x : {8, 22, 27})
        l.append(B(x, 6));
    l.append(H(0, 42, 8));
    l.append(B(8, 8));
    l.append(H(0, 42, 10));
    // The reviewer rows split at 4, 8 and 34, the edges of the 姓  名, 工作单位 and 职称 headings. Each
    // row is closed from x 4, leaving the vertical 论文评阅人 label open. Only the last row, y 16, is
    // closed across the full width at 18, which ends the block.
    for (int y : {10, 12, 14, 16}) {
        for (double x : {4, 8, 34})
            l.append(B(x, y));
        l.append(y == 16 ? H(0, 42, 18) : H(4, 42, y + 2));
    }
    // The committee rows add a divider at x 2 between the 答辩委员会组成 column and the 主席/委员 column.
    // Below the chair row the closing entry starts at x 2, so only the chair cell is closed across
    // 2 to 4. The block ends with a full-width entry at 32.
    for (int y = 18; y <= 30; y += 2) {
        for (double x : {2, 4, 8, 34})
            l.append(B(x, y));
        l.append(y == 18 ? H(2, 42, 20) : y == 30 ? H(0, 42, 32) : H(4, 42, y + 2));
    }
    // The sub-committee block has no inner rows, only x 4 entries from y 32 to 50 and the final
    // one at 52.
    for (int y = 32; y <= 50; y += 2)
        l.append(B(4, y));
    l.append(B(4, 52, 3));
    return l;
}

} // namespace

TEST(ApproveMaster1, EveryTextAndRuleWhereTheFormPutsIt)
{
    for (const QString &kind : {XS, ZS}) {
        SCOPED_TRACE(kind.toStdString());
        PageFixture f(kind);
        fillApproveRow(f);
        // Mark 5 is passed so that the footer's page mark reads "— 5 —", as approveTexts expects.
        f.draw(u"pageApproveMaster1"_s, 5);
        EXPECT_EQ(f.title(), u" Halvenor硕士学位审批表（一） "_s);
        expectTexts(f.texts(), approveTexts());
        expectLines(f.lines(), approveLines());
    }
}

TEST(ApproveMaster1, AgreesWithTheSummaryOfRows)
{
    PageFixture f;
    f.draw(u"pageApproveMaster1"_s, 5);
    const QList<Ln> l = f.lines();
    EXPECT_EQ(horizontalsFrom(l, 0, 42), (QList<double>{0, 2, 4, 6, 8, 10, 18, 32, 55}));
    // The 4 to 42 list holds the reviewer rows 12 to 16 and committee rows 22 to 30. It leaves out
    // 20, which starts at 2 and so appears alone in the 2 to 42 list.
    EXPECT_EQ(horizontalsFrom(l, 4, 42), (QList<double>{12, 14, 16, 22, 24, 26, 28, 30}));
    EXPECT_EQ(horizontalsFrom(l, 2, 42), (QList<double>{20}));
    EXPECT_TRUE(verticalCovers(l, 4, 10, 55));
}

TEST(ApproveMaster1, BlankFormAndMissingRowLeaveOutEveryValue)
{
    // Here blank both fills the row and sets emptyForm, while the false case has no row and
    // emptyForm false. Both cases must still leave out every value.
    for (const bool blank : {true, false}) {
        PageFixture f;
        if (blank)
            fillApproveRow(f);
        f.canvas.emptyForm = blank;
        f.draw(u"pageApproveMaster1"_s, 5);
        expectTexts(f.texts(), approveTexts(), true);
        expectLines(f.lines(), approveLines());
    }
}

// The period centres on x 15.5 whatever it holds.
TEST(ApproveMaster1, ThesisPeriod)
{
    struct Case
    {
        const char *name;
        const char16_t *from, *to;
        QString expected;
    };
    // Each side is reduced to year and month, with the day dropped. A side that is missing, empty
    // or not a date leaves out only its own half: 未定 as the end gives "2006年09月至". When both sides
    // fail, the whole text is dropped, including 至.
    const Case cases[] = {
        {"both", u"2006-09-01", u"2007-05-20", u"2006年09月至2007年05月"_s},
        {"shown forms", u"2006年09月01日", u"2007年05月20日", u"2006年09月至2007年05月"_s},
        {"no end", u"2006-09-01", nullptr, u"2006年09月至"_s},
        {"no start", nullptr, u"2007-05-20", u"至2007年05月"_s},
        {"end not a date", u"2006-09-01", u"未定", u"2006年09月至"_s},
        {"none", nullptr, nullptr, QString()},
        {"both empty", u"", u"", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PageFixture f;
        if (c.from)
            f.setRow({{u"lwqsrq", c.from}});
        if (c.to)
            f.setRow({{u"lwzsrq", c.to}});
        f.draw(u"pageApproveMaster1"_s, 5);
        QList<Txt> inRow;
        // Only texts lying inside the value cell are kept, between its left edge at 8 and the 论文类型
        // label at 22.
        for (const Txt &t : f.texts())
            if (near(t.y, 6.25) && t.x > 8 && t.x + widthW(t.text) < 22.5)
                inRow.append(t);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(inRow.isEmpty());
            continue;
        }
        ASSERT_EQ(inRow.size(), 1);
        EXPECT_EQ(inRow.at(0).text, c.expected);
        // The value cell starts at 8 and is 15 wide, so its centre is 8 + 15 / 2 = 15.5.
        EXPECT_NEAR(inRow.at(0).x + widthW(c.expected) / 2, 15.5, 1e-6);
    }
}
