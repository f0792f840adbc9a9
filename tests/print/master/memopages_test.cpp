// The two memo pages: application form (二) with the research results and the
// count table, approval form (二) with the committee's resolution. Memo
// texts of 0 to 40 lines, found whatever the extension's case, cut above the
// block that follows and reported; never on a blank form.
#include "pagefixture.h"

using namespace pagetest;

namespace {

// The heading of application form (二) is set at the title's size.
constexpr double headingH = em14 / em11;

// Returns n memo lines, each starting with 第 and carrying its own number, so a misplaced line
// shows in expectTexts and TrailingBlankLinesAreNoCut can count printed lines by that prefix; n =
// 0 gives an empty list and so an empty memo file.
QStringList numberedLines(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines.append(u"第"_s + QString::number(i) + u"行 在核心期刊发表论文一篇"_s);
    return lines;
}

// Sets the footer's number and name, then the fourteen count columns to 1..14 in the order given.
// countTexts expects n(1)..n(14) cell by cell in that same order, so reordering either list moves
// the numbers to other cells.
void fillCounts(PageFixture &f)
{
    f.setRow({{u"xh", u"XS2007010001"}, {u"xm", u"王晓明"}});
    const char16_t *columns[] = {u"gnkwfblws", u"gwkwfblws", u"gnhylws", u"gjhylws", u"scisls",
                                 u"eisls", u"istpsls", u"gj1djcs", u"gj2djcs", u"gj3djcs",
                                 u"gj4djcs", u"sb1djcs", u"sb2djcs", u"sb3djcs"};
    int i = 0;
    for (const char16_t *c : columns)
        f.record.set(QString::fromUtf16(c), ++i);   // numbers as the database holds them
}

// Four rows, each 2 charH tall, at 41, 43, 45 and 47, then the remark labels at 49 and 53. Worked:
// " 国内刊物 " is 4 characters plus 2 spaces, 5 charW wide, so C(…, 10, 6, 41) puts it at x 10.5, y
// 41.25.
QList<Txt> countTexts()
{
    auto n = [](int i) { return QString::number(i); };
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

// The rule under the heading sits two heading heights down, 2 × 280 / 220 ≈ 2.545 charH. After
// each table row's rule come that row's borders, each 2 charH long. The provincial row at 47 has
// only three awards, so it has no border at 40. The remark column's left edge is three borders at
// x 3 that run from 49 to 55.
QList<Ln> apply2Lines()
{
    QList<Ln> l = frame();
    l.append(H(0, 42, 2 * headingH));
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

// Application form (二): heading, memo lines, count table, footer.
QList<Txt> apply2Texts(const QStringList &memo, bool footer)
{
    const QString heading = u" 在 学 期 间 完 成 科 研 成 果 "_s;
    // widthW measures at 11 points, so the width is scaled by headingH (280 / 220) to centre the
    // 14-point heading across the 42-charW frame. Its top sits a quarter of its own height down,
    // not the 0.25 that C uses.
    QList<Txt> t = {{heading, (42 - widthW(heading) * headingH) / 2, headingH / 4, false}};
    for (qsizetype k = 1; k <= memo.size(); ++k)
        t.append(L(memo.at(k - 1), 1, 2 * headingH + 1.2 * double(k)));
    t.append(countTexts());
    // The footer depends on the row and the blank-form flag; the page mark after it is expected in
    // every case.
    if (footer)
        t.append(C(u"XS2007010001 王晓明"_s, 0, 7, 55));
    t.append(C(PageCanvas::pageMark(2), 35, 7, 55));
    return t;
}

QList<Txt> approve2Texts(const QStringList &memo, bool footer, int mark)
{
    QList<Txt> t = {C(u"答辩委员会对论文及答辩情况的评语："_s, 0, 18, 0)};
    for (qsizetype n = 1; n <= memo.size(); ++n)
        t.append(L(memo.at(n - 1), 1, 1 + 1.2 * double(n)));
    t.append({
        C(u" 年    月    日"_s, 0, 68, 34),
        C(u"答辩委员会表决情况:"_s, 0, 11, 38),
        L(u"同意授予硕士学位        票"_s, 2, 41),
        L(u"不同意授予硕士学位      票"_s, 2, 44),
        L(u"弃            权       票"_s, 2, 47),
    });
    if (footer)
        t.append(C(u"XS2007010001 王晓明"_s, 0, 7, 55));
    t.append(C(PageCanvas::pageMark(mark), 35, 7, 55));
    return t;
}

} // namespace

TEST(ApplyMaster2, CountTableAndMemoWhereTheFormPutsThem)
{
    PageFixture f;
    fillCounts(f);
    // The empty second line keeps its slot, so the third line still goes to k = 3. expectTexts
    // drops empty expected texts, since nothing is drawn for them. The leading spaces stay part of
    // the text, so it still starts at x 1.
    const QStringList memo = {u"第一行成果"_s, QString(), u"   前有空格的第三行"_s};
    f.writeMemo(u"data/chengguo/200701/XSXS2007010001.CG"_s, memo);
    f.draw(u"pageApplyMaster2"_s, 2);
    EXPECT_EQ(f.title(), u" Halvenor硕士学位申请表(二) "_s);
    // Entry 0 is the title; the memo and the table must be drawn in the same font as the title.
    EXPECT_EQ(f.target.texts().at(0).fontName, u"宋体"_s);
    // The empty second line takes its place and prints nothing.
    QList<Txt> want = apply2Texts(memo, true);
    expectTexts(f.texts(), want);
    expectLines(f.lines(), apply2Lines());
    // The memo fits, so no cut is reported.
    EXPECT_TRUE(f.cuts.isEmpty());
}

// This drives the page directly on a target preset to 黑体. Every text, including the title, must
// come out in 宋体, so the page sets its font before drawing anything. It also leaves 宋体 at 11
// points behind for the next page.
TEST(ApplyMaster2, SetsSongTiBeforeItsTitle)
{
    PageFixture f;
    RecordingTarget t2;
    t2.setFontName(u"黑体"_s);
    t2.setFontSize(11);
    PageCanvas canvas;
    canvas.orgX = orgX;
    canvas.orgY = orgY;
    canvas.measure(t2);
    // The context has no date and no cut list; the page must print without either.
    PageContext context{canvas, f.record, *f.program.state};
    PageRegistry::instance().find(u"pageApplyMaster2"_s)->print(context, t2, 6);
    for (const Entry &e : t2.texts())
        EXPECT_EQ(e.fontName, u"宋体"_s) << e.text.toStdString();
    EXPECT_EQ(t2.fontName(), u"宋体"_s);
    EXPECT_EQ(t2.fontSize(), 11);
}

// Lines fit while they end above the count table at 41: 31 at 11 points.
TEST(ApplyMaster2, MemoLengths)
{
    struct Case
    {
        int lines;
        int printed;
        bool cut;
    };
    // 0 is the empty memo and 31 the last that fits. 32 is the first cut. 40 shows that many
    // excess lines still give a single cut entry, not one entry per line.
    for (const Case c : {Case{0, 0, false}, Case{3, 3, false}, Case{31, 31, false}, Case{32, 31, true},
                         Case{40, 31, true}}) {
        SCOPED_TRACE(c.lines);
        PageFixture f;
        fillCounts(f);
        const QStringList memo = numberedLines(c.lines);
        f.writeMemo(u"data/chengguo/200701/XSXS2007010001.CG"_s, memo);
        f.draw(u"pageApplyMaster2"_s, 2);
        // Only the first `printed` lines are expected, in the same rows as on an uncut page.
        expectTexts(f.texts(), apply2Texts(memo.mid(0, c.printed), true));
        ASSERT_EQ(f.cuts.size(), c.cut ? 1 : 0);
        if (c.cut) {
            EXPECT_EQ(f.cuts.at(0).xh, u"XS2007010001"_s);
            EXPECT_EQ(f.cuts.at(0).xm, u"王晓明"_s);
            EXPECT_EQ(f.cuts.at(0).page, u"pageApplyMaster2"_s);
        }
    }
}

// A blank form prints neither the memo nor the counts.
TEST(ApplyMaster2, BlankFormPrintsNoMemo)
{
    PageFixture f;
    fillCounts(f);
    f.writeMemo(u"data/chengguo/200701/XSXS2007010001.CG"_s, numberedLines(40));
    // On a blank form the counts (value texts) and the memo are both left out, so a long memo
    // gives no cut either.
    f.canvas.emptyForm = true;
    f.draw(u"pageApplyMaster2"_s, 2);
    expectTexts(f.texts(), apply2Texts({}, false), true);
    EXPECT_TRUE(f.cuts.isEmpty());
}

TEST(ApproveMaster2, MemoLengthsAndTheBlockBelow)
{
    struct Case
    {
        int lines;
        int printed;
        bool cut;
    };
    // The approval form's memo area holds 26 lines (see approve2Texts), so 27 is the first cut.
    for (const Case c : {Case{0, 0, false}, Case{3, 3, false}, Case{26, 26, false}, Case{27, 26, true},
                         Case{40, 26, true}}) {
        SCOPED_TRACE(c.lines);
        PageFixture f;
        f.setRow({{u"xh", u"XS2007010001"}, {u"xm", u"王晓明"}});
        const QStringList memo = numberedLines(c.lines);
        f.writeMemo(u"data/jueyi/200701/XSXS2007010001.JY"_s, memo);
        f.draw(u"pageApproveMaster2"_s, 6);
        EXPECT_EQ(f.title(), u" Halvenor硕士学位审批表(二) "_s);
        expectTexts(f.texts(), approve2Texts(memo.mid(0, c.printed), true, 6));
        // The only rule besides the frame is the one at 36, between the dated resolution and the
        // vote block.
        expectLines(f.lines(), frame() << H(0, 42, 36));
        EXPECT_EQ(f.cuts.size(), c.cut ? 1 : 0);
    }
}

// Which memo file a page reads, by kind, table and student number.
TEST(MemoPages, MemoFileByKindTableAndCase)
{
    struct Case
    {
        const char *name;
        QString kind;
        QString table;
        QString xh;
        QString file;      // written under the program folder
        bool utf8;
        bool found;
        QString title;     // approval form (二)
    };
    const QString title = u" Halvenor硕士学位审批表(二) "_s;
    const QString titleTS = u" Halvenor非全日制在职人员申请硕士学位审批表(二) "_s;
    // Each case writes one file and says whether the page must read it. XS200701 reads
    // data/jueyi/200701/XSXS001.JY, with either case of extension and in GBK or UTF-8. A table
    // with another prefix (HZ_XS200701) keeps its whole name as the folder. Another batch, another
    // kind's letters, or a student number with a path separator finds nothing.
    const Case cases[] = {
        {"XS, upper-case extension", XS, u"XS200701"_s, u"XS001"_s, u"data/jueyi/200701/XSXS001.JY"_s, false,
         true, title},
        {"lower-case extension", XS, u"XS200701"_s, u"XS001"_s, u"data/jueyi/200701/XSXS001.jy"_s, false, true,
         title},
        {"UTF-8 text", XS, u"XS200701"_s, u"XS001"_s, u"data/jueyi/200701/XSXS001.JY"_s, true, true, title},
        {"ZS reads ZS", ZS, u"ZS200702"_s, u"ZS001"_s, u"data/jueyi/200702/ZSZS001.JY"_s, false, true, title},
        {"ZS does not read XS", ZS, u"ZS200702"_s, u"ZS001"_s, u"data/jueyi/200702/XSZS001.JY"_s, false, false,
         title},
        {"TS reads TS", TS, u"TS200701"_s, u"TS001"_s, u"data/jueyi/200701/TSTS001.JY"_s, false, true, titleTS},
        {"merged table: whole name", XS, u"HZ_XS200701"_s, u"XS001"_s,
         u"data/jueyi/HZ_XS200701/XSXS001.JY"_s, false, true, title},
        {"other batch", XS, u"XS200702"_s, u"XS001"_s, u"data/jueyi/200701/XSXS001.JY"_s, false, false, title},
        {"number leaving the folder", XS, u"XS200701"_s, u"/../../200702/XSXS001"_s,
         u"data/jueyi/200702/XSXS001.JY"_s, false, false, title},
        {"number with a separator", XS, u"XS200701"_s, u"a/XS001"_s, u"data/jueyi/200701/XSa/XS001.JY"_s, false,
         false, title},
    };
    const QStringList memo = {u"答辩委员会认为论文选题有意义"_s, u"同意授予硕士学位"_s};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both the kind and the batch table decide the folder, the file's prefix and which title
        // is drawn.
        PageFixture f(c.kind, c.table);
        f.record.set(u"xh"_s, c.xh);
        f.record.set(u"xm"_s, u"王晓明"_s);
        f.writeMemo(c.file, memo, c.utf8);
        // A folder named like the kind code: an unchecked number could climb out through it.
        QDir().mkpath(f.program.path(u"data/jueyi/200701/XS"_s));
        f.draw(u"pageApproveMaster2"_s, 6);
        EXPECT_EQ(f.title(), c.title);
        int memoLines = 0;
        // Memo lines are counted by text. Both lines must appear when the file is found, and none
        // when it is not.
        for (const Txt &t : f.texts())
            if (memo.contains(t.text))
                ++memoLines;
        EXPECT_EQ(memoLines, c.found ? 2 : 0);
    }
}

TEST(MemoPages, UnreadableOrMissingMemoPrintsNothing)
{
    struct Case
    {
        const char *name;
        bool folderInPlace;   // a folder where the file should be
        bool noRow;
        bool blank;
    };
    // A directory standing where the lower-case file would be must read as no memo. Without a row
    // there is no footer and no memo. A blank form prints no memo even though the file exists.
    for (const Case c : {Case{"a folder of that name", true, false, false}, Case{"no row", false, true, false},
                         Case{"blank form", false, false, true}}) {
        SCOPED_TRACE(c.name);
        PageFixture f;
        if (!c.noRow)
            f.setRow({{u"xh", u"XS2007010001"}, {u"xm", u"王晓明"}});
        if (c.folderInPlace)
            QDir().mkpath(f.program.path(u"data/jueyi/200701/XSXS2007010001.jy"_s));
        else
            f.writeMemo(u"data/jueyi/200701/XSXS2007010001.JY"_s, numberedLines(30));
        f.canvas.emptyForm = c.blank;
        f.draw(u"pageApproveMaster2"_s, 6);
        // approve2Texts has no value texts, so the footer is switched off by the flag here, not by
        // expectTexts' blank-form filter.
        expectTexts(f.texts(), approve2Texts({}, !c.noRow && !c.blank, 6));
        EXPECT_TRUE(f.cuts.isEmpty());
    }
}

// Blank lines beyond the area are no cut; the cut list is optional.
TEST(MemoPages, TrailingBlankLinesAreNoCut)
{
    PageFixture f;
    f.setRow({{u"xh", u"XS2007010001"}, {u"xm", u"王晓明"}});
    QStringList memo = numberedLines(26);
    memo << QString() << u"   "_s << QString();
    f.writeMemo(u"data/jueyi/200701/XSXS2007010001.JY"_s, memo);
    f.draw(u"pageApproveMaster2"_s, 6);
    EXPECT_TRUE(f.cuts.isEmpty());

    RecordingTarget t;
    t.setFontSize(11);
    PageCanvas canvas;
    canvas.measure(t);
    // A thirtieth line with text makes the memo too long. The context below has no cut list, so
    // the page has nowhere to report the cut, yet it must still print.
    memo << u"第三十行"_s;
    f.writeMemo(u"data/jueyi/200701/XSXS2007010001.JY"_s, memo);
    PageContext noList{canvas, f.record, *f.program.state};
    PageRegistry::instance().find(u"pageApproveMaster2"_s)->print(noList, t, 6);
    // Every memo line starts with 第 and no other text on this page does. Exactly the 26 lines that
    // fit are drawn, and the extra one is dropped.
    int printed = 0;
    for (const Entry &e : t.texts())
        if (e.text.startsWith(u"第"_s))
            ++printed;
    EXPECT_EQ(printed, 26);
}
