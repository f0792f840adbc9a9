// Application form (三): heading, research-results memo from y 2 at 1.2 a
// line, the count table under the part-time column names, the remarks box.
// The memo stops above the count table (32 lines) and reports the cut; it
// never prints on a blank form; its file is found by kind code TS, the batch
// code or a merged table's whole name, and either case of extension.
#include "../master/pagefixture.h"

using namespace pagetest;

namespace {

// Builds n memo lines, each starting with 第, so the memo-length checks can pick memo texts out of
// everything on the page; n of 0 gives an empty list.
QStringList numberedLines(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines.append(u"第"_s + QString::number(i) + u"行 在核心期刊发表论文一篇"_s);
    return lines;
}

// The count table reads these fourteen columns in this order; fillRow numbers them 11 to 24 in the
// same order, so entry N must print as n(N) in countTexts.
const char16_t *const countColumns[] = {u"gnkwlws", u"gwkwlws", u"gnhylws", u"gjhylws", u"sci",
                                        u"ei",      u"istp",    u"gj1",     u"gj2",     u"gj3",
                                        u"gj4",     u"sb1",     u"sb2",     u"sb3"};

void fillRow(PageFixture &f)
{
    f.setRow({{u"xh", u"A001"}, {u"xm", u"王晓明"}});
    // The pre-increment gives the first column 11 rather than 10, and the last one 24.
    int i = 0;
    for (const char16_t *c : countColumns)
        f.record.set(QString::fromUtf16(c), 10 + ++i);   // numbers as the database holds them
}

// Typed from the count table of the form; counts 11 to 24 in column order.
QList<Txt> countTexts()
{
    // n(i) is 10 + i, the value fillRow stored in the i-th column: n(1) is "11" for gnkwlws and
    // n(14) is "24" for sb3.
    auto n = [](int i) { return QString::number(10 + i); };
    return {
        C(u" 发 表 论 文 数 "_s, 0, 10, 41), C(u" 国内刊物 "_s, 10, 6, 41), V(n(1), 16, 2, 41),
        C(u" 国外刊物 "_s, 18, 6, 41), V(n(2), 24, 2, 41), C(u" 国内会议 "_s, 26, 6, 41), V(n(3), 32, 2, 41),
        C(u" 国外会议 "_s, 34, 6, 41), V(n(4), 40, 2, 41),
        C(u" 被 SCI 收 录 数 "_s, 0, 10, 43), V(n(5), 10, 6, 43), C(u" EI收录数 "_s, 16, 6, 43),
        V(n(6), 22, 6, 43), C(u" ISTP收录数 "_s, 28, 8, 43), V(n(7), 36, 6, 43),
        C(u" 获国家级奖次数 "_s, 0, 10, 45), C(u" 一 等 奖 "_s, 10, 6, 45), V(n(8), 16, 2, 45),
        C(u" 二 等 奖 "_s, 18, 6, 45), V(n(9), 24, 2, 45), C(u" 三 等 奖 "_s, 26, 6, 45), V(n(10), 32, 2, 45),
        C(u" 四 等 奖 "_s, 34, 6, 45), V(n(11), 40, 2, 45),
        C(u" 获省部级奖次数 "_s, 0, 10, 47), C(u" 一 等 奖 "_s, 10, 6, 47), V(n(12), 16, 2, 47),
        C(u" 二 等 奖 "_s, 18, 6, 47), V(n(13), 24, 2, 47), C(u" 三 等 奖 "_s, 26, 6, 47), V(n(14), 32, 2, 47),
        C(u" 备 "_s, 0, 3, 49), C(u" 注 "_s, 0, 3, 53),
    };
}

QList<Txt> pageTexts(const QStringList &memo, bool footer)
{
    QList<Txt> t = {C(u" 申请人在所申请学位学科、专业领域完成科研成果情况："_s, 0, 26, 0)};
    for (qsizetype n = 1; n <= memo.size(); ++n)
        t.append(L(memo.at(n - 1), 1, 2 + 1.2 * double(n - 1)));
    t.append(countTexts());
    // Only a filled form with a row prints the number and name at the foot; blank-form and no-row
    // checks pass false.
    if (footer)
        t.append(C(u"A001 王晓明"_s, 0, 7, 55));
    t.append(C(PageCanvas::pageMark(3), 35, 7, 55));
    return t;
}

// Each rule row starts at a y the count table uses (41, 43, 45, 47, 49). Each x list repeats the
// cell starts of that row in countTexts; row 47 has no 40 because it has no fourth count. The same
// lines are expected whatever the memo length or blank state.
QList<Ln> pageLines()
{
    QList<Ln> l = frame();
    l.append(H(0, 42, 41));
    for (double x : {10, 16, 18, 24, 26, 32, 34, 40})
        l.append(B(x, 41));
    l.append(H(0, 42, 43));
    for (double x : {10, 16, 22, 28, 36})
        l.append(B(x, 43));
    l.append(H(0, 42, 45));
    for (double x : {10, 16, 18, 24, 26, 32, 34, 40})
        l.append(B(x, 45));
    l.append(H(0, 42, 47));
    for (double x : {10, 16, 18, 24, 26, 32, 34})
        l.append(B(x, 47));
    l.append(H(0, 42, 49));
    l.append({B(3, 49), B(3, 51), B(3, 53)});
    return l;
}

// Kind code TS, then the number A001, under the batch folder 200701 taken from TS200701, with the
// upper-case extension.
const QString memoFile = u"data/chengguo/200701/TSA001.CG"_s;

} // namespace

TEST(ApplyPartTime3, MemoCountTableAndFooterWhereTheFormPutsThem)
{
    // The table name carries kind code TS and batch 200701, so the memo is looked up under
    // data/chengguo/200701 by kind code and number.
    PageFixture f(TS, u"TS200701"_s);
    fillRow(f);
    const QStringList memo = numberedLines(5);
    f.writeMemo(memoFile, memo);
    f.draw(u"pageApplyPartTime3"_s, 3);
    EXPECT_EQ(f.title(), u" Halvenor非全日制在职人员硕士学位申请表(三) "_s);
    expectTexts(f.texts(), pageTexts(memo, true));
    expectLines(f.lines(), pageLines());
    // Five lines fit well above the table, so no cut is recorded.
    EXPECT_TRUE(f.cuts.isEmpty());
}

// The master's count columns are not read on a part-time row; 0 prints "0",
// Null nothing.
TEST(ApplyPartTime3, CountsFromThePartTimeColumns)
{
    PageFixture f(TS, u"TS200701"_s);
    f.setRow({{u"xh", u"A001"}, {u"xm", u"王晓明"}});
    // These columns are set to 9 so that any 9 on the page would show they were read on a
    // part-time row.
    f.record.set(u"gnkwfblws"_s, 9);
    f.record.set(u"scisls"_s, 9);
    f.record.set(u"gnkwlws"_s, 0);
    f.record.set(u"sci"_s, QVariant());
    f.draw(u"pageApplyPartTime3"_s, 3);
    // Keeps only the texts that start with a digit. A lone "0" proves that the 9s and the Null sci
    // printed nothing, and that gnkwlws's 0 did print.
    QStringList digits;
    for (const Txt &t : f.texts())
        if (t.text.at(0).isDigit())
            digits.append(t.text);
    EXPECT_EQ(digits, QStringList{u"0"_s});
}

TEST(ApplyPartTime3, MemoLengths)
{
    struct Case
    {
        int lines;
        int printed;
        bool cut;
    };
    // These cases test both sides of the 32-line limit: 31 and 32 fit, while 33 is the first
    // length cut. Zero lines writes no file at all.
    for (const Case c : {Case{0, 0, false}, Case{1, 1, false}, Case{31, 31, false}, Case{32, 32, false},
                         Case{33, 32, true}, Case{40, 32, true}, Case{60, 32, true}}) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines");
        PageFixture f(TS, u"TS200701"_s);
        fillRow(f);
        const QStringList memo = numberedLines(c.lines);
        if (c.lines > 0)
            f.writeMemo(memoFile, memo);
        f.draw(u"pageApplyPartTime3"_s, 3);
        // Expects exactly the first c.printed lines, so a cut drops the tail and keeps the head.
        expectTexts(f.texts(), pageTexts(memo.mid(0, c.printed), true));
        expectLines(f.lines(), pageLines());
        // ASSERT rather than EXPECT, so that cuts.at(0) is never read on an empty list.
        ASSERT_EQ(f.cuts.size(), c.cut ? 1 : 0);
        if (c.cut) {
            EXPECT_EQ(f.cuts.at(0).xh, u"A001"_s);
            EXPECT_EQ(f.cuts.at(0).xm, u"王晓明"_s);
            EXPECT_EQ(f.cuts.at(0).page, u"pageApplyPartTime3"_s);
        }
        // Every memo line ends above the count table's rule.
        for (const Txt &t : f.texts()) {
            // Only memo lines start with 第; the heading and the count labels start with a space.
            if (t.text.startsWith(u"第"_s))
                EXPECT_LE(t.y + 1, 41 + 1e-6);
        }
    }
}

// An empty stored line takes its step and prints nothing.
TEST(ApplyPartTime3, EmptyLinesKeepTheirPlace)
{
    PageFixture f(TS, u"TS200701"_s);
    fillRow(f);
    f.writeMemo(memoFile, {u"第一段"_s, QString(), u"第二段"_s});
    f.draw(u"pageApplyPartTime3"_s, 3);
    const QList<Txt> t = f.texts();
    EXPECT_EQ(t.at(1).text, u"第一段"_s);
    EXPECT_EQ(t.at(2).text, u"第二段"_s);
    // Indexes 1 and 2 are the two non-empty lines, so the empty line emits no text. The second
    // text still lies two 1.2 steps below the first, 2 + 2.4, not one step.
    EXPECT_NEAR(t.at(2).y, 2 + 2.4 + 0.25, 1e-6);
}

TEST(ApplyPartTime3, BlankFormPrintsNoMemoAndNoCounts)
{
    PageFixture f(TS, u"TS200701"_s);
    fillRow(f);
    // Forty lines would be cut on a filled form, so an empty cut list below shows the memo was
    // never read.
    f.writeMemo(memoFile, numberedLines(40));
    f.canvas.emptyForm = true;
    f.draw(u"pageApplyPartTime3"_s, 3);
    // With no memo and no footer, only the heading, the count labels and the page mark remain.
    expectTexts(f.texts(), pageTexts({}, false), true);
    expectLines(f.lines(), pageLines());
    EXPECT_TRUE(f.cuts.isEmpty());
}

// Which memo file the page reads.
TEST(ApplyPartTime3, MemoFileByTableNumberAndCase)
{
    struct Case
    {
        const char *name;
        QString table;
        QString xh;
        QString file;   // written under the program folder
        bool found;
    };
    // The cases cover these rules. An HZ_ table uses its whole name as the folder, while a ZH_
    // table falls back to the batch code. Another batch or another kind code finds nothing. A
    // number holding ../, a path separator or a control character finds no file even when one
    // exists at the joined path.
    const Case cases[] = {
        {"writer's upper-case extension", u"TS200701"_s, u"A001"_s, u"data/chengguo/200701/TSA001.CG"_s, true},
        {"lower-case extension", u"TS200701"_s, u"A001"_s, u"data/chengguo/200701/TSA001.cg"_s, true},
        {"merged table: the whole name", u"HZ_TS200701"_s, u"A001"_s,
         u"data/chengguo/HZ_TS200701/TSA001.CG"_s, true},
        {"ZH_ is no merged table: the batch code", u"ZH_TS200701"_s, u"A001"_s,
         u"data/chengguo/200701/TSA001.CG"_s, true},
        {"ZH_ table's whole name not used", u"ZH_TS200701"_s, u"A001"_s,
         u"data/chengguo/ZH_TS200701/TSA001.CG"_s, false},
        {"other batch", u"TS200702"_s, u"A001"_s, u"data/chengguo/200701/TSA001.CG"_s, false},
        {"kind code is TS", u"TS200701"_s, u"A001"_s, u"data/chengguo/200701/XSA001.CG"_s, false},
        {"number climbing out with ../", u"TS200701"_s, u"/../../200702/TSA001"_s,
         u"data/chengguo/200702/TSA001.CG"_s, false},
        {"number with a separator", u"TS200701"_s, u"x/A001"_s, u"data/chengguo/200701/TSx/A001.CG"_s, false},
        {"number with a control character", u"TS200701"_s, u"A0\t01"_s,
         u"data/chengguo/200701/TSA0\t01.CG"_s, false},
    };
    const QStringList memo = {u"论文一篇被EI收录"_s, u"获省部级二等奖一次"_s};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PageFixture f(TS, c.table);
        f.record.set(u"xh"_s, c.xh);
        f.record.set(u"xm"_s, u"王晓明"_s);
        f.writeMemo(c.file, memo);
        // A folder named like the kind code: an unchecked number could climb out through it.
        QDir().mkpath(f.program.path(u"data/chengguo/200701/TS"_s));
        f.draw(u"pageApplyPartTime3"_s, 3);
        // Counts page texts equal to a stored memo line: 2 when the file was read, 0 when it was
        // not.
        int memoLines = 0;
        for (const Txt &t : f.texts())
            if (memo.contains(t.text))
                ++memoLines;
        EXPECT_EQ(memoLines, c.found ? 2 : 0);
    }
}

TEST(ApplyPartTime3, UnreadableMemoOrNoRowPrintsNoMemo)
{
    // One pass gives a row with an unreadable memo, the other no row at all; neither prints memo
    // lines or records a cut.
    for (bool noRow : {false, true}) {
        SCOPED_TRACE(noRow ? "no row" : "a folder where the file should be");
        PageFixture f(TS, u"TS200701"_s);
        if (!noRow)
            fillRow(f);
        // A directory takes the memo's lower-case path, so the path exists but cannot be read as a
        // file.
        QDir().mkpath(f.program.path(u"data/chengguo/200701/TSA001.cg"_s));
        f.draw(u"pageApplyPartTime3"_s, 3);
        // The footer is expected only when a row was filled.
        expectTexts(f.texts(), pageTexts({}, !noRow), noRow);
        EXPECT_TRUE(f.cuts.isEmpty());
    }
}
