// Approval form (三): the defence block, the committee's opinion and the two
// sub-committee blocks where the form puts them, with the figures as entered
// (also on a blank form), and nothing between label and unit while empty.
#include "doctorfixture.h"

using namespace doctortest;

namespace {

// Shared by the defence block and both sub-committee blocks, always in the cell from x 30 to 42.
const QString dateLine = u"年   月   日"_s;

void subBlock(QList<Txt> &t, double y, const QString &heading, const QStringList &f)
{
    t.append({
        Cx(heading, 0, 20, y),
        L(u"委    员   "_s + f.value(0), 2, y + 2.5), L(u"人"_s, 14, y + 2.5),
        L(u"出席会议   "_s + f.value(1), 2, y + 3.5), L(u"人"_s, 14, y + 3.5),
        L(u"同意授予博士学位   "_s + f.value(2), 2, y + 4.5), L(u"票"_s, 18, y + 4.5),
        L(u"不同意授予博士学位 "_s + f.value(3), 2, y + 5.5), L(u"票"_s, 18, y + 5.5),
        L(u"弃             权 "_s + f.value(4), 2, y + 6.5), L(u"票"_s, 18, y + 6.5),
        Cx(u"主席签名:"_s, 29, 34, y + 7.5),
        Cx(dateLine, 30, 42, y + 9.5),
    });
}

QList<Txt> formTexts(const QStringList &defence, const QStringList &sub)
{
    // The defence figures sit between the label and the blanks before 票, at rows 2.5, 5 and 7.5,
    // centred in 0 to 16.
    QList<Txt> t = {
        Cx(u"答辩委员会表决情况       "_s, 0, 14, 0),
        Cx(u"同意授予博士学位   "_s + defence.value(0) + u"     票"_s, 0, 16, 2.5),
        Cx(u"不同意授予博士学位 "_s + defence.value(1) + u"     票"_s, 0, 16, 5),
        Cx(u"弃             权 "_s + defence.value(2) + u"     票"_s, 0, 16, 7.5),
        Cx(u"答辩委员会成员签名:      "_s, 0, 14, 10),
        Cx(dateLine, 30, 42, 17.5),
        Cx(u"答辩委员会对授予学位的意见"_s, 0, 14, 20),
        Cx(u"答辩委员会主席签名："_s, 22, 37, 25),
        Cx(dateLine, 30, 42, 27.5),
    };
    // Both blocks take the same figures, since the test fills a single sub-committee array. They
    // start at 30 and 42, which are the rules formLines draws above them.
    subBlock(t, 30, u"学位评定分委员会(学科)对授予学位的意见"_s, sub);
    subBlock(t, 42, u"学位评定分委员会(学部)对授予学位的意见"_s, sub);
    // Row 55 is the footer: the student's number and name on the left, and the page mark of sheet
    // 6 on the right.
    t.append({Vx(u"XB2007010001 王晓明"_s, 0, 7, 55), Cx(u"\u2014 6 \u2014"_s, 35, 42, 55)});
    return t;
}

QList<Ln> formLines()
{
    QList<Ln> l = frame();
    // Three full-width rules: above the opinion at 20, and above each sub-committee block at 30
    // and 42.
    l.append({H(0, 42, 20), H(0, 42, 30), H(0, 42, 42)});
    return l;
}

} // namespace

TEST(ApproveDoctor3, FiguresWhereTheFormPutsThem)
{
    struct Case
    {
        const char *name;
        QStringList defence, sub;
        bool blank;
    };
    // Five figures in the order of the block's rows: members, present, for, against, abstaining.
    const QStringList figures = {u"9"_s, u"7"_s, u"6"_s, u"1"_s, u"0"_s};
    const Case cases[] = {
        {"sub-committee figures", {}, figures, false},
        {"nothing entered", {}, {}, false},
        {"blank form prints the figures", {}, figures, true},
        {"defence figures when the state holds them", {u"5"_s, u"1"_s, u"0"_s}, figures, false},
        {"wide figures keep their units in place", {}, {u"120"_s, u"118"_s, u"100"_s, u"10"_s, u"8"_s}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DoctorFixture f;
        f.setRow({{u"xh", u"XB2007010001"}, {u"xm", u"王晓明"}});
        // Only as many state entries are written as the case holds; the rest stay as the fixture
        // leaves them.
        for (qsizetype i = 0; i < c.sub.size(); ++i)
            f.program.state->gFWYH[std::size_t(i)] = c.sub.at(i);
        for (qsizetype i = 0; i < c.defence.size(); ++i)
            f.program.state->gDBWYH[std::size_t(i)] = c.defence.at(i);
        // formTexts is built the same way for the blank case, so the entered figures are expected
        // on a blank form too.
        f.canvas.emptyForm = c.blank;
        f.draw(u"pageApproveDoctor3"_s, 6);
        EXPECT_EQ(f.title(), u" Halvenor博士学位审批表(三) "_s);
        expectTexts(f.texts(), formTexts(c.defence, c.sub), c.blank);
        expectLines(f.lines(), formLines());
    }
}

// The rule above the (学科) block lies just above its heading's text.
TEST(ApproveDoctor3, TitleAboveTheFrame)
{
    DoctorFixture f;
    f.draw(u"pageApproveDoctor3"_s, 6);
    const Entry title = f.target.texts().at(0);
    // A title stands a quarter of the 14 pt height below the origin, before the origin moves down.
    EXPECT_DOUBLE_EQ(title.y, orgY + em14 / 4);
    // The first recorded line lies three 11 pt heights below the origin, which is the frame's top
    // that DoctorFixture sets.
    EXPECT_DOUBLE_EQ(f.target.lines().at(0).y, orgY + 3 * em11);
}
