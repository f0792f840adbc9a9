// Application form (二): the count table, the research area's left column and
// the opinion blocks where the form puts them; the research-results memo in
// its area (14 lines above the rule at 31, the rest cut and reported), never
// on a blank form, found only inside its memo folder.
#include "doctorfixture.h"

using namespace doctortest;

namespace {

// Checks "pageApplyDoctor2": the count table, the left column read downward, the research-results
// memo read from a file under data/chengguo, and the three opinion blocks. fillRow stores the
// counts 1 to 15, and formTexts builds the expected texts with the memo lines slotted between the
// table and the opinion blocks. formLines gives the expected rules and separators. The tests
// compare both lists with what the target recorded and read f.cuts, where the page reports memo
// lines it could not fit. proceed and dateLine are shared by the expected lists and by the font
// check, which finds the larger sentences by their text.
const QString proceed = u"     同意进行正式答辩"_s;
const QString dateLine = u"年    月    日"_s;

void fillRow(PageFixture &f)
{
    f.setRow({{u"xh", u"XB2007010001"}, {u"xm", u"王晓明"}, {u"bz", u"另有专著一部"}});
    // Each column gets its position in this list as its value, so the k-th column holds k and
    // formTexts can expect n(k). For example, sci is fifth and shows "5" in 15–18 on row 2.5.
    const char16_t *counts[] = {u"gnkw", u"gwkw", u"gnhy", u"gjhy", u"sci", u"ei", u"istp", u"gj1",
                                u"gj2", u"gj3", u"gj4", u"sb1", u"sb2", u"sb3", u"zls"};
    int i = 0;
    for (const char16_t *c : counts)
        f.record.set(QString::fromUtf16(c), ++i);   // numbers, as the database holds them
}

// Each line carries its number, so a printed line can be told apart from a cut one.
QStringList numbered(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines.append(u"第"_s + QString::number(i) + u"行 在核心期刊发表论文"_s);
    return lines;
}

QList<Txt> formTexts(const QStringList &memo, bool footer = true)
{
    auto n = [](int i) { return QString::number(i); };
    // 发表论文数 is placed at y 2, between the two rows it spans. The characters 完成其它科研情况 stand one per
    // row at x 0–3, so the heading reads downward.
    QList<Txt> t = {
        Cx(u"发表论文数"_s, 3, 10, 2),
        Cx(u"国内刊物"_s, 10, 15, 0), Vx(n(1), 15, 18, 0), Cx(u"国外刊物"_s, 18, 23, 0), Vx(n(2), 23, 26, 0),
        Cx(u"国内会议"_s, 26, 31, 0), Vx(n(3), 31, 34, 0), Cx(u"国际会议"_s, 34, 39, 0), Vx(n(4), 39, 42, 0),

        Cx(u"SCI收录数"_s, 10, 15, 2.5), Vx(n(5), 15, 18, 2.5), Cx(u"EI收录数"_s, 18, 23, 2.5),
        Vx(n(6), 23, 26, 2.5), Cx(u"ISTP收录数"_s, 26, 31, 2.5), Vx(n(7), 31, 34, 2.5),

        Cx(u"完"_s, 0, 3, 5), Cx(u"获国家级奖次数"_s, 3, 11, 5), Cx(u"一等奖"_s, 11, 15, 5), Vx(n(8), 15, 18, 5),
        Cx(u"二等奖"_s, 18, 23, 5), Vx(n(9), 23, 26, 5), Cx(u"三等奖"_s, 26, 31, 5), Vx(n(10), 31, 34, 5),
        Cx(u"四等奖"_s, 34, 39, 5), Vx(n(11), 39, 42, 5),

        Cx(u"成"_s, 0, 3, 7.5), Cx(u"获省部级奖次数"_s, 3, 11, 7.5), Cx(u"一等奖"_s, 11, 15, 7.5),
        Vx(n(12), 15, 18, 7.5), Cx(u"二等奖"_s, 18, 23, 7.5), Vx(n(13), 23, 26, 7.5), Cx(u"三等奖"_s, 26, 31, 7.5),
        Vx(n(14), 31, 34, 7.5),

        Cx(u"其"_s, 0, 3, 10), Cx(u"获 得 专 利 数"_s, 3, 15, 10), Vx(n(15), 15, 18, 10), Cx(u"备  注"_s, 18, 23, 10),
        Vx(u"另有专著一部"_s, 23, 41, 10),

        Cx(u"它"_s, 0, 3, 12.5), Cx(u"科"_s, 0, 3, 15), Cx(u"研"_s, 0, 3, 17.5), Cx(u"情"_s, 0, 3, 20),
        Cx(u"况"_s, 0, 3, 22.5),
    };
    for (qsizetype k = 1; k <= memo.size(); ++k)
        t.append(LV(memo.at(k - 1), 5, 12.5 + 1.2 * double(k)));
    // Two-character labels run down column 0–3 every 2 rows, and proceed starts each block at x 3.
    // The signatures sit in 24–33 (the committee's in 15–35), and the date lines sit in 29–38.
    t.append({
        Cx(u"指推"_s, 0, 3, 31),
        Cx(u"导荐"_s, 0, 3, 33), L(proceed, 3, 33),
        Cx(u"教意"_s, 0, 3, 35), Cx(u"  指导教师签名："_s, 24, 33, 35),
        Cx(u"师见"_s, 0, 3, 37), Cx(dateLine, 29, 38, 37),
        Cx(u"系荐"_s, 0, 3, 39),
        Cx(u"所意"_s, 0, 3, 41), L(proceed, 3, 41), Cx(u"主任(所长)签名："_s, 24, 33, 41),
        Cx(u"推见"_s, 0, 3, 43), Cx(dateLine, 29, 38, 43),
        Cx(u"学委"_s, 0, 3, 45),
        Cx(u"位员"_s, 0, 3, 47), L(proceed, 3, 47),
        Cx(u"评会"_s, 0, 3, 49),
        Cx(u"定意"_s, 0, 3, 51), Cx(u" 学位评定分委员会(学科)主席签名："_s, 15, 35, 51),
        Cx(u"分见"_s, 0, 3, 53), Cx(dateLine, 29, 38, 53),
    });
    // The blank form drops the student line but keeps the page mark.
    if (footer)
        t.append(Vx(u"XB2007010001 王晓明"_s, 0, 7, 55));
    t.append(Cx(u"\u2014 2 \u2014"_s, 35, 42, 55));
    return t;
}

QList<Ln> formLines()
{
    QList<Ln> l = frame();
    auto seps = [&](double y, std::initializer_list<double> xs) {
        for (double x : xs)
            l.append(B(x, y, 2.5));
    };
    // The rule under row 0 starts at 10, because 发表论文数 fills 3–10 across both rows. The rules from
    // 5 to 12.5 start at 3, because column 0–3 holds the vertical heading.
    seps(0, {3, 10, 15, 18, 23, 26, 31, 34, 39});
    l.append(H(10, 42, 2.5));
    seps(2.5, {3, 10, 15, 18, 23, 26, 31, 34});
    l.append(H(3, 42, 5));
    seps(5, {3, 11, 15, 18, 23, 26, 31, 34, 39});
    l.append(H(3, 42, 7.5));
    seps(7.5, {3, 11, 15, 18, 23, 26, 31, 34});
    l.append(H(3, 42, 10));
    seps(10, {3, 15, 18, 23});
    l.append(H(3, 42, 12.5));
    // Below the table only the separator at 3 continues, one 2.5 piece per row, leaving the memo
    // area from 5 open.
    for (double y : {12.5, 15.0, 17.5, 20.0, 22.5, 25.0, 27.5})
        seps(y, {3});
    l.append(B(3, 30, 3));
    // Full-width rules at 31, 39 and 44.5 close the memo area and the first two opinion blocks.
    l.append(H(0, 42, 31));
    for (double y : {33, 35, 37})
        l.append(B(3, y));
    l.append(H(0, 42, 39));
    for (double y : {39, 41, 43})
        l.append(B(3, y));
    l.append(H(0, 42, 44.5));
    for (double y : {45, 47, 49, 51, 53})
        l.append(B(3, y));
    return l;
}

// The folder is the batch code's, here "200701" for table "XB200701". The file name is the kind
// code "XB", then the student number, then ".CG".
const QString memoPath = u"data/chengguo/200701/XBXB2007010001.CG"_s;

} // namespace

TEST(ApplyDoctor2, EveryTextAndLineWhereTheFormPutsIt)
{
    DoctorFixture f;
    fillRow(f);
    // The blank middle line and the third line's leading spaces are kept, so the third line is
    // expected at 12.5 + 3 × 1.2 = 16.1.
    const QStringList memo = {u"第一行成果"_s, QString(), u"   前有空格的第三行"_s};
    f.writeMemo(memoPath, memo);
    f.draw(u"pageApplyDoctor2"_s, 2);
    EXPECT_EQ(f.title(), u" Halvenor博士学位申请表(二) "_s);
    expectTexts(f.texts(), formTexts(memo));
    expectLines(f.lines(), formLines());
    EXPECT_TRUE(f.cuts.isEmpty());
    // The three sentences 2 points larger, everything else at the body size.
    for (const Entry &e : f.target.texts().mid(1))
        EXPECT_EQ(e.fontSize, e.text == proceed ? 13 : 11) << e.text.toStdString();
    EXPECT_EQ(f.target.fontSize(), 11);
}

// A count stored as 0 prints "0", a NULL one nothing.
TEST(ApplyDoctor2, CountsZeroAndNull)
{
    DoctorFixture f;
    fillRow(f);
    f.record.set(u"gnkw"_s, 0);
    f.record.set(u"gwkw"_s, QVariant());
    f.draw(u"pageApplyDoctor2"_s, 2);
    QList<Txt> want = formTexts({});
    // Index 2 is gnkw's value, after 发表论文数 and its own label. Index 4 is gwkw's value, which the
    // NULL removes.
    want[2] = Vx(u"0"_s, 15, 18, 0);
    want.removeAt(4);
    expectTexts(f.texts(), want);
}

// Lines are printed while they end above the rule at 31; the others are a
// cut, reported once with the student, unless they are blank.
TEST(ApplyDoctor2, MemoLimitAndCutReport)
{
    struct Case
    {
        const char *name;
        QStringList memo;
        int printed;
        bool cut;
    };
    // 14 lines fit, so both 15 and 20 lines print 14 and report one cut. Lines past the limit that
    // are empty or only spaces are not a cut.
    const Case cases[] = {
        {"none", {}, 0, false},
        {"14 lines", numbered(14), 14, false},
        {"15 lines", numbered(15), 14, true},
        {"20 lines", numbered(20), 14, true},
        {"14 lines and blank ones", numbered(14) + QStringList{QString(), u"  "_s}, 14, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DoctorFixture f;
        fillRow(f);
        if (!c.memo.isEmpty())
            f.writeMemo(memoPath, c.memo);
        f.draw(u"pageApplyDoctor2"_s, 2);
        expectTexts(f.texts(), formTexts(c.memo.mid(0, c.printed)));
        // The last line printed ends above the rule at 31.
        if (c.printed > 0) {
            // With 14 lines, 12.5 + 16.8 + 1.25 = 30.55.
            EXPECT_LE(12.5 + 1.2 * c.printed + 1.25, 31);
        }
        // There is one report per page, however many lines were dropped.
        ASSERT_EQ(f.cuts.size(), c.cut ? 1 : 0);
        if (c.cut) {
            EXPECT_EQ(f.cuts.at(0).xh, u"XB2007010001"_s);
            EXPECT_EQ(f.cuts.at(0).xm, u"王晓明"_s);
            EXPECT_EQ(f.cuts.at(0).page, u"pageApplyDoctor2"_s);
        }
    }
}

TEST(ApplyDoctor2, BlankFormPrintsNoMemoAndNoValue)
{
    DoctorFixture f;
    fillRow(f);
    // 20 lines would overflow, yet the blank form draws none of them and reports no cut.
    f.writeMemo(memoPath, numbered(20));
    f.canvas.emptyForm = true;
    f.draw(u"pageApplyDoctor2"_s, 2);
    expectTexts(f.texts(), formTexts({}, false), true);
    expectLines(f.lines(), formLines());
    EXPECT_TRUE(f.cuts.isEmpty());
}

// Which file the page reads: the batch code's folder, the whole name of a
// merged table ("HZ_"), the extension in either case; a student number that
// would leave the folder reads nothing.
TEST(ApplyDoctor2, MemoFile)
{
    struct Case
    {
        const char *name;
        QString table;
        const char16_t *xh;
        QString file;
        bool found;
    };
    // DoctorFixture takes the table name. A table starting "HZ_" reads the folder named by the
    // whole table name, not the batch folder, and "ZH_" gets no such treatment. The student number
    // is trimmed. A number with "..", "/" or a control character reads nothing, even though a file
    // sits at the path it would form.
    const Case cases[] = {
        {"batch code folder", u"XB200701"_s, u"XB2007010001", memoPath, true},
        {"lower-case extension", u"XB200701"_s, u"XB2007010001", u"data/chengguo/200701/XBXB2007010001.cg"_s, true},
        {"merged table", u"HZ_XB200701"_s, u"XB2007010001", u"data/chengguo/HZ_XB200701/XBXB2007010001.CG"_s, true},
        {"merged table, batch folder not read", u"HZ_XB200701"_s, u"XB2007010001", memoPath, false},
        {"ZH_ is no merged table", u"ZH_XB200701"_s, u"XB2007010001",
         u"data/chengguo/ZH_XB200701/XBXB2007010001.CG"_s, false},
        {"student number with blanks around", u"XB200701"_s, u" XB2007010001 ", memoPath, true},
        {"parent folder", u"XB200701"_s, u"../XB2007010001", u"data/chengguo/200701/XB../XB2007010001.CG"_s, false},
        {"separator", u"XB200701"_s, u"x/XB2007010001", u"data/chengguo/200701/XBx/XB2007010001.CG"_s, false},
        {"control character", u"XB200701"_s, u"XB200701\u00010001",
         u"data/chengguo/200701/XBXB200701\u00010001.CG"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DoctorFixture f(c.table);
        f.setRow({{u"xh", c.xh}, {u"xm", u"王晓明"}});
        f.writeMemo(c.file, {u"成果一"_s});
        f.draw(u"pageApplyDoctor2"_s, 2);
        bool printed = false;
        for (const Txt &t : f.texts())
            printed = printed || t.text == u"成果一"_s;
        EXPECT_EQ(printed, c.found);
    }
}

// The file name carries the doctor's kind code whatever kind is current (a
// developer tool may draw the page for another kind).
TEST(ApplyDoctor2, MemoNamedForTheDoctorsKind)
{
    DoctorFixture f;
    // The current kind is set to XS and an XS-named file is written too, yet only the XB file's
    // line may print.
    f.program.state->gDBKind = XS;
    f.setRow({{u"xh", u"XB2007010001"}, {u"xm", u"王晓明"}});
    f.writeMemo(u"data/chengguo/200701/XSXB2007010001.CG"_s, {u"硕士的"_s});
    f.writeMemo(memoPath, {u"博士的"_s});
    f.draw(u"pageApplyDoctor2"_s, 2);
    QStringList memo;
    // Both memo texts end in 的, so this collects whichever was printed.
    for (const Txt &t : f.texts())
        if (t.text.endsWith(u"的"_s))
            memo.append(t.text);
    EXPECT_EQ(memo, QStringList{u"博士的"_s});
}
