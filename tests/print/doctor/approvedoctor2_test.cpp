// Approval form (二): the thesis rows where the form puts them, the
// resolution memo under its heading (38 lines inside the frame, the rest cut
// and reported; never on a blank form) and the footer at 55.5.
#include "doctorfixture.h"

using namespace doctortest;

namespace {

// Checks "pageApproveDoctor2", drawn as page 5: four thesis rows 1.5 high, the committee's
// resolution read from a file under data/jueyi and printed under its heading at 6, and the footer
// at 55.5. fillRow, formTexts and formLines play the same parts as on the other pages, with the
// memo lines appended to the expected texts. The tests read f.cuts for the report of lines that
// did not fit.
void fillRow(PageFixture &f)
{
    f.setRow({{u"xh", u"XB2007010001"}, {u"xm", u"王晓明"}, {u"bslwtm", u"中文文本分类方法研究"},
              {u"lwztc", u"文本分类"}, {u"lwqzrq", u"1999.01-2000.01"}, {u"lwlx", u"应用研究"},
              {u"lwzs", u"12万"}, {u"lwxtly", u"国家自然科学基金"}});
}

QStringList numbered(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines.append(u"第"_s + QString::number(i) + u"行 答辩委员会一致同意"_s);
    return lines;
}

QList<Txt> formTexts(const QStringList &memo)
{
    QList<Txt> t = {
        Cx(u"论  文  题  目"_s, 0, 9, 0), Vx(u"中文文本分类方法研究"_s, 9, 42, 0),
        Cx(u"论 文 主 题 词"_s, 0, 9, 1.5), Vx(u"文本分类"_s, 9, 42, 1.5),
        Cx(u"论文工作起止日期"_s, 0, 9, 3), Vx(u"1999.01-2000.01"_s, 9, 19, 3), Cx(u"论文类型"_s, 19, 24, 3),
        Vx(u"应用研究"_s, 24, 33, 3), Cx(u"论文字数"_s, 33, 38, 3), Vx(u"12万"_s, 38, 42, 3),
        Cx(u"论文选题来源"_s, 0, 9, 4.5), Vx(u"国家自然科学基金"_s, 9, 42, 4.5),
        Cx(u"答辩委员会对论文及答辩情况的评语"_s, 0, 17, 6),
    };
    for (qsizetype n = 1; n <= memo.size(); ++n)
        t.append(LV(memo.at(n - 1), 1, 7 + 1.2 * double(n)));
    // The footer sits half a row below the frame's bottom at 55.
    t.append({Vx(u"XB2007010001 王晓明"_s, 0, 7, 55.5), Cx(u"\u2014 5 \u2014"_s, 35, 42, 55.5)});
    return t;
}

QList<Ln> formLines()
{
    QList<Ln> l = frame();
    // The title and subject rows split only at 9, while the date row splits at 9, 19, 24, 33 and
    // 38.
    l.append({B(9, 0, 1.5), H(0, 42, 1.5), B(9, 1.5, 1.5), H(0, 42, 3)});
    for (double x : {9, 19, 24, 33, 38})
        l.append(B(x, 3, 1.5));
    l.append({H(0, 42, 4.5), B(9, 4.5, 1.5), H(0, 42, 6)});
    return l;
}

// The same naming as the research memo, but under jueyi with ".JY".
const QString memoPath = u"data/jueyi/200701/XBXB2007010001.JY"_s;

} // namespace

TEST(ApproveDoctor2, EveryTextAndLineWhereTheFormPutsIt)
{
    DoctorFixture f;
    fillRow(f);
    const QStringList memo = numbered(3);
    f.writeMemo(memoPath, memo);
    f.draw(u"pageApproveDoctor2"_s, 5);
    EXPECT_EQ(f.title(), u" Halvenor博士学位审批表(二) "_s);
    expectTexts(f.texts(), formTexts(memo));
    expectLines(f.lines(), formLines());
    // The footer half a row below the frame's bottom.
    EXPECT_DOUBLE_EQ(f.canvas.curY, 55.5 * em11);
    EXPECT_DOUBLE_EQ(f.canvas.curX, 35 * em11);
}

// Lines are printed while they end inside the frame (55); the others are a
// cut, reported once.
TEST(ApproveDoctor2, MemoLimitAndCutReport)
{
    struct Case
    {
        int lines, printed;
        bool cut;
    };
    // 38 lines fit exactly, so 39 and 45 lines both print 38 and report one cut.
    for (const Case c : {Case{0, 0, false}, Case{38, 38, false}, Case{39, 38, true}, Case{45, 38, true}}) {
        SCOPED_TRACE(c.lines);
        DoctorFixture f;
        fillRow(f);
        // The file is written with ".jy", so these cases also cover the lower-case extension.
        if (c.lines > 0)
            f.writeMemo(u"data/jueyi/200701/XBXB2007010001.jy"_s, numbered(c.lines));
        f.draw(u"pageApproveDoctor2"_s, 5);
        expectTexts(f.texts(), formTexts(numbered(c.printed)));
        if (c.printed > 0) {
            EXPECT_LE(7 + 1.2 * c.printed + 1.25, 55);
        }
        ASSERT_EQ(f.cuts.size(), c.cut ? 1 : 0);
        if (c.cut) {
            EXPECT_EQ(f.cuts.at(0).xh, u"XB2007010001"_s);
            EXPECT_EQ(f.cuts.at(0).page, u"pageApproveDoctor2"_s);
        }
    }
}

TEST(ApproveDoctor2, BlankFormPrintsNoMemoAndNoValue)
{
    DoctorFixture f;
    fillRow(f);
    // 45 lines would be a cut, but the blank form prints none of them and reports none.
    f.writeMemo(memoPath, numbered(45));
    f.canvas.emptyForm = true;
    f.draw(u"pageApproveDoctor2"_s, 5);
    expectTexts(f.texts(), formTexts({}), true);
    expectLines(f.lines(), formLines());
    EXPECT_TRUE(f.cuts.isEmpty());
}

// The resolution is read from the jueyi folder of the batch or of a merged
// table, never from outside it.
TEST(ApproveDoctor2, MemoFile)
{
    struct Case
    {
        const char *name;
        QString table;
        const char16_t *xh;
        QString file;
        bool found;
    };
    // The research-results file is not read for this page. A table name containing ".." reads
    // nothing, even with a file at the path it would form.
    const Case cases[] = {
        {"batch code folder", u"XB200701"_s, u"XB2007010001", memoPath, true},
        {"merged table", u"HZ_XB200701"_s, u"XB2007010001", u"data/jueyi/HZ_XB200701/XBXB2007010001.JY"_s, true},
        {"research results are not the resolution", u"XB200701"_s, u"XB2007010001",
         u"data/chengguo/200701/XBXB2007010001.CG"_s, false},
        {"parent folder", u"XB200701"_s, u"../XB2007010001", u"data/jueyi/200701/XB../XB2007010001.JY"_s, false},
        {"table leaving the folder", u"XB/../../x"_s, u"XB2007010001", u"data/jueyi/XBXB2007010001.JY"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DoctorFixture f(c.table);
        f.setRow({{u"xh", c.xh}, {u"xm", u"王晓明"}});
        f.writeMemo(c.file, {u"决议一"_s});
        f.draw(u"pageApproveDoctor2"_s, 5);
        bool printed = false;
        for (const Txt &t : f.texts())
            printed = printed || t.text == u"决议一"_s;
        EXPECT_EQ(printed, c.found);
    }
}
