// The supervisor's opinion, the academic review and approval form (三):
// positions typed from the forms, the part-time columns and titles, blank
// forms, and the vote figures.
#include "pagefixture.h"

using namespace pagetest;

namespace {

// The same note is expected at y 55 on both handwritten forms, and it stays on blank forms.
const QString penNote = u"注：必须用钢笔填写，如纸不够另加附页"_s;

// hszy and dszw are filled next to hsxwzymc and dszc. Only the TS kind is expected to print them,
// as 软件工程(同等学力) and 研究员.
void fillHeadRow(PageFixture &f)
{
    f.setRow({{u"xh", u"XS2007010001"}, {u"xm", u"王晓明"}, {u"sslwtm", u"中文文本分类研究"},
              {u"hsxwzymc", u"软件工程"}, {u"hszy", u"软件工程(同等学力)"}, {u"dsxm", u"李国华"},
              {u"dszc", u"教授"}, {u"dszw", u"研究员"}, {u"dsdw", u"信息学院"}});
}

// major and title are the only parts that differ by kind, and mark only changes the page mark at x
// 35.
QList<Txt> tutorTexts(const QString &major, const QString &title, int mark)
{
    return {
        C(u" 论文题目: "_s, 0, 6, 0), LV(u"中文文本分类研究"_s, 6, 0),
        C(u" 作者姓名: "_s, 0, 6, 2), V(u"王晓明"_s, 6, 10, 2), C(u" 专业: "_s, 16, 4, 2), LV(major, 20, 2),
        C(u" 指导教师姓名: "_s, 0, 8, 4), V(u"李国华"_s, 0, 19, 4), C(u" 职称: "_s, 0, 26, 4),
        V(title, 0, 34, 4), C(u" 所在单位: "_s, 0, 44, 4), V(u"信息学院"_s, 0, 66, 4),
        C(u" 对论文的工作过程介绍和学术评语: "_s, 0, 17, 6),
        C(u" 对论文是否达到学位标准的意见 "_s, 0, 16, 42),
        C(u" 签 名："_s, 0, 44, 50),
        C(u" 年    月    日"_s, 0, 72, 52),
        C(penNote, 0, 20, 55), C(PageCanvas::pageMark(mark), 35, 7, 55),
    };
}

// The reviewer's name, title and unit have labels only, and no values are expected after them. The
// academic comment prompt runs over two lines, y 6 and 7.
QList<Txt> reviewTexts(const QString &major, int mark)
{
    return {
        C(u" 论文题目: "_s, 0, 6, 0), LV(u"中文文本分类研究"_s, 6, 0),
        C(u" 作者姓名: "_s, 0, 6, 2), V(u"王晓明"_s, 6, 10, 2), C(u" 专业: "_s, 16, 4, 2), LV(major, 20, 2),
        C(u" 评阅人姓名: "_s, 0, 7, 4), C(u" 职称: "_s, 0, 26, 4), C(u" 所在单位: "_s, 0, 44, 4),
        C(u" 对论文的学术评语（包括论文的优缺点，数据、材料收集、论证、结论是否正确，有无 "_s, 0, 42, 6),
        C(u" 政治性错误和泄露国家机密之处，有无新的见解等。） "_s, 0, 42, 7),
        C(u" 对论文是否达到学位标准的意见 "_s, 0, 16, 42),
        C(u" 签 名："_s, 0, 44, 50),
        C(u" 年    月    日"_s, 0, 72, 52),
        C(penNote, 0, 20, 55), C(PageCanvas::pageMark(mark), 35, 7, 55),
    };
}

// Besides frame(), only the three header rows are closed, at 2, 4 and 6. The writing area below
// them has no entries.
QList<Ln> headLines()
{
    QList<Ln> l = frame();
    l.append({H(0, 42, 2), H(0, 42, 4), H(0, 42, 6)});
    return l;
}

} // namespace

TEST(HandwrittenForms, SupervisorsOpinionByKind)
{
    struct Case
    {
        QString kind;
        int mark;
        QString major;
        QString title;
    };
    // The part-time kind prints its page mark as 5 rather than 3, and it takes hszy and dszw.
    const Case cases[] = {
        {XS, 3, u"软件工程"_s, u"教授"_s},
        {ZS, 3, u"软件工程"_s, u"教授"_s},
        {TS, 5, u"软件工程(同等学力)"_s, u"研究员"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        PageFixture f(c.kind);
        fillHeadRow(f);
        f.draw(u"pageTutorOpinion"_s, c.mark);
        EXPECT_EQ(f.title(), u" Halvenor指导教师对硕士学位论文审议意见 "_s);
        expectTexts(f.texts(), tutorTexts(c.major, c.title, c.mark));
        expectLines(f.lines(), headLines());
    }
}

TEST(HandwrittenForms, AcademicReviewByKind)
{
    struct Case
    {
        QString kind;
        int mark;
        QString major;
    };
    // Here the part-time kind's mark is 6 rather than 4.
    for (const Case &c : {Case{XS, 4, u"软件工程"_s}, Case{ZS, 4, u"软件工程"_s},
                          Case{TS, 6, u"软件工程(同等学力)"_s}}) {
        SCOPED_TRACE(c.kind.toStdString());
        PageFixture f(c.kind);
        fillHeadRow(f);
        f.draw(u"pageAcademicReview"_s, c.mark);
        EXPECT_EQ(f.title(), u" Halvenor硕士学位论文学术评议书 "_s);
        expectTexts(f.texts(), reviewTexts(c.major, c.mark));
        expectLines(f.lines(), headLines());
    }
}

TEST(HandwrittenForms, BlankFormsAndNullsKeepLabelsAndNote)
{
    {
        PageFixture f;
        fillHeadRow(f);
        f.canvas.emptyForm = true;
        f.draw(u"pageTutorOpinion"_s, 3);
        expectTexts(f.texts(), tutorTexts(u"x"_s, u"x"_s, 3), true);
    }
    {
        PageFixture f(TS);
        fillHeadRow(f);
        f.canvas.emptyForm = true;
        f.draw(u"pageAcademicReview"_s, 6);
        expectTexts(f.texts(), reviewTexts(u"x"_s, 6), true);
    }
    {
        // A Null major and title: the rest of the page as usual.
        PageFixture f;
        fillHeadRow(f);
        // The fields are nulled after the row is filled, so major and title are expected as empty
        // texts. Every other text stays as in the filled form.
        f.record.set(u"hsxwzymc"_s, QVariant());
        f.record.set(u"dszc"_s, QVariant());
        f.draw(u"pageTutorOpinion"_s, 3);
        expectTexts(f.texts(), tutorTexts(QString(), QString(), 3));
    }
}

// ---- approval form (三) ------------------------------------------------------

namespace {

// Both sub-committee blocks show the same five figures. Each figure is appended to its label's
// text, so an empty figure leaves the label with only its trailing spaces.
QList<Txt> approve3Texts(const std::array<QString, 5> &v, int mark, bool footer)
{
    QList<Txt> t = {
        C(u" 答 辩 委 员 会 成 员 签 名 "_s, 0, 42, 0),
        C(u"主席"_s, 0, 4, 2.5), C(u" 委 "_s, 21, 4, 2.5), C(u" 委 "_s, 0, 4, 5.5),
        C(u" 员 "_s, 0, 4, 11), C(u" 员 "_s, 21, 4, 11),
        C(u"答辩委员会对授予学位的意见："_s, 0, 16, 14),
        C(u"答辩委员会主席签名:"_s, 24, 5, 26),
        C(u"年   月   日"_s, 30, 12, 28),
    };
    // Block 0 at y 30 puts its vote lines at 32, 33.5, 35, 36.5 and 38. Block 1 at y 42 puts them
    // at 44 to 50. Their signature and date lines follow at 39 and 40.5, and at 51.5 and 53.
    const double blockY[2] = {30, 42};
    const QString heading[2] = {u"学位评定分委员会(学科)对授予学位的意见"_s, u"学位评定分委员会(学部)对授予学位的意见"_s};
    const double signY[2] = {39, 51.5};
    const double dateY[2] = {40.5, 53};
    for (int b = 0; b < 2; ++b) {
        const double y = blockY[b];
        t.append(C(heading[b], 0, 20, y));
        t.append(L(u"委    员   "_s + v[0], 2, y + 2));
        t.append(L(u"人"_s, 14, y + 2));
        t.append(L(u"出席会议   "_s + v[1], 2, y + 3.5));
        t.append(L(u"人"_s, 14, y + 3.5));
        t.append(L(u"同意授予硕士学位   "_s + v[2], 2, y + 5));
        t.append(L(u"票"_s, 18, y + 5));
        t.append(L(u"不同意授予硕士学位 "_s + v[3], 2, y + 6.5));
        t.append(L(u"票"_s, 18, y + 6.5));
        t.append(L(u"弃             权 "_s + v[4], 2, y + 8));
        t.append(L(u"票"_s, 18, y + 8));
        t.append(C(u"主席签名:"_s, 29, 5, signY[b]));
        t.append(C(u"年   月   日"_s, 30, 12, dateY[b]));
    }
    // A blank form drops the number-and-name footer but keeps the page mark.
    if (footer)
        t.append(C(u"XS2007010001 王晓明"_s, 0, 7, 55));
    t.append(C(PageCanvas::pageMark(mark), 35, 7, 55));
    return t;
}

QList<Ln> approve3Lines()
{
    QList<Ln> l = frame();
    // The signature grid has four rows of height 3, starting at y 2. The left label column 0 to 4
    // is closed at 5 by H(0, 21, 5), and the right column 21 to 25 is never closed.
    l.append({H(0, 42, 2), B(4, 2, 3), B(21, 2, 3), B(25, 2, 3), H(0, 21, 5), H(25, 42, 5)});
    l.append({B(4, 5, 3), B(21, 5, 3), B(25, 5, 3), H(4, 21, 8), H(25, 42, 8)});
    l.append({B(4, 8, 3), B(21, 8, 3), B(25, 8, 3), H(4, 21, 11), H(25, 42, 11)});
    l.append({B(4, 11, 3), B(21, 11, 3), B(25, 11, 3), H(0, 42, 14)});
    l.append({H(0, 42, 30), H(0, 42, 42)});
    return l;
}

} // namespace

TEST(ApproveMaster3, VoteFiguresInBothBlocks)
{
    struct Case
    {
        const char *name;
        QString kind;
        int mark;
        // There are six figures, but only the first five are expected on the page. The "9" in the
        // XS case must not appear.
        std::array<QString, 6> figures;
        bool blank;
        QString title;
    };
    const QString title = u" Halvenor硕士学位审批表（三） "_s;
    // An all-empty figure array prints the bare labels. The part-time case changes the title, uses
    // mark 9 and leaves the last two figures empty.
    const Case cases[] = {
        {"XS 7 6 5 1 0", XS, 7, {u"7"_s, u"6"_s, u"5"_s, u"1"_s, u"0"_s, u"9"_s}, false, title},
        {"ZS 7 6 5 1 0", ZS, 7, {u"7"_s, u"6"_s, u"5"_s, u"1"_s, u"0"_s, QString()}, false, title},
        {"before any figures", XS, 7, {}, false, title},
        {"blank form keeps the figures", XS, 7, {u"7"_s, u"6"_s, u"5"_s, u"1"_s, u"0"_s, QString()}, true,
         title},
        {"part-time", TS, 9, {u"11"_s, u"9"_s, u"9"_s, QString(), QString(), QString()}, false,
         u" Halvenor非全日制在职人员硕士学位审批表(三) "_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PageFixture f(c.kind);
        f.setRow({{u"xh", u"XS2007010001"}, {u"xm", u"王晓明"}});
        // The figures come from the program state gFWYH, not from the record, so emptyForm does
        // not clear them.
        f.program.state->gFWYH = c.figures;
        f.canvas.emptyForm = c.blank;
        f.draw(u"pageApproveMaster3"_s, c.mark);
        EXPECT_EQ(f.title(), c.title);
        const std::array<QString, 5> v{c.figures[0], c.figures[1], c.figures[2], c.figures[3], c.figures[4]};
        expectTexts(f.texts(), approve3Texts(v, c.mark, !c.blank));
        expectLines(f.lines(), approve3Lines());
    }
}

// One chair box and seven member boxes: the cells the grid's rules close.
TEST(ApproveMaster3, OneChairBoxAndSevenMemberBoxes)
{
    PageFixture f;
    f.draw(u"pageApproveMaster3"_s, 7);
    const QList<Ln> l = f.lines();
    // hasH accepts any entry at height y that covers at least x1 to x2, within 1e-6.
    auto hasH = [&](double x1, double x2, double y) {
        for (const Ln &ln : l)
            if (near(ln.y1, y) && near(ln.y2, y) && ln.x1 <= x1 + 1e-6 && ln.x2 >= x2 - 1e-6)
                return true;
        return false;
    };
    auto hasV = [&](double x, double y1, double y2) { return verticalCovers(l, x, y1, y2); };
    // Signature boxes: the left column x 4-21 and the right one x 25-42, rows of 3 from y 2.
    int boxes = 0;
    // Two columns times four rows give eight candidate boxes, and all eight must be closed on four
    // sides.
    for (const auto &[x1, x2] : {std::pair{4.0, 21.0}, std::pair{25.0, 42.0}})
        for (double y = 2; y < 14; y += 3)
            if (hasH(x1, x2, y) && hasH(x1, x2, y + 3) && hasV(x1, y, y + 3) && hasV(x2, y, y + 3))
                ++boxes;
    EXPECT_EQ(boxes, 8);
    // The left label column is closed under "主席" only; the right one is one cell.
    EXPECT_TRUE(hasH(0, 4, 5));
    EXPECT_FALSE(hasH(0, 4, 8));
    EXPECT_FALSE(hasH(0, 4, 11));
    EXPECT_FALSE(hasH(21, 25, 5));
    EXPECT_FALSE(hasH(21, 25, 8));
}
