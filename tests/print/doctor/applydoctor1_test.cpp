// Application form (一): every label, value, rule and separator where the
// form puts it; blank form; NULL dates; a table that has the direct-entry
// column; line widths on the printer and the preview.
#include "doctorfixture.h"

using namespace doctortest;

namespace {

// Checks the page registered as "pageApplyDoctor1" by filling a fixture row, drawing the page and
// comparing what the target recorded with expected lists in character units: x runs across the
// form from 0 to 42 and y runs down it in rows of 2.5. fillRow supplies the record, and formTexts
// and formLines give every label, value, rule and separator. Each test hands these lists to
// expectTexts and expectLines; where values must be left out, the same text list goes in with a
// true third argument. The first test also pins the font, character height, origin and pen
// position that the page leaves for the page drawn after it.
void fillRow(PageFixture &f)
{
    // Dates are stored as "yyyy-MM-dd" text. formTexts expects csrq in full with 年月日 and the other
    // dates as year and month only, so "2004-09-01" becomes "2004年09月". sfzb is left unset, so the
    // 是否直博 value stays absent unless a case sets it.
    f.setRow({{u"xh", u"XB2007010001"}, {u"xm", u"王晓明"}, {u"xb", u"男"}, {u"csrq", u"1980-03-15"},
              {u"mz", u"汉族"}, {u"zzmm", u"中共党员"}, {u"jg", u"北京市"}, {u"rxny", u"2004-09-01"},
              {u"sfzh", u"110101198003150012"}, {u"hbzymc", u"计算机应用技术"}, {u"lqlb", u"非定向"},
              {u"byjfx", u"数据挖掘"}, {u"dsxm", u"李国华"}, {u"dszc", u"教授"}, {u"rbqxl", u"硕士"},
              {u"dxbny", u"2001-07-01"}, {u"hxsml", u"工学"}, {u"dxbyyx", u"北方工业大学"},
              {u"dxbzy", u"计算机科学"}, {u"ssxwdw", u"北京航空航天大学"}, {u"hszymc", u"软件工程"},
              {u"hsxwrq", u"2004-07-01"}, {u"hsml", u"工学"}});
}

QList<Txt> formTexts()
{
    // Each entry is a text, the x0 and x1 of its cell and its row y. Rows run every 2.5 from 0 to
    // 27.5, and the student line and the page mark sit at 55.
    return {
        Cx(u"姓 名"_s, 0, 4, 0), Vx(u"王晓明"_s, 4, 10, 0), Cx(u"曾用名"_s, 10, 14, 0), Cx(u"性别"_s, 19, 22, 0),
        Vx(u"男"_s, 22, 26, 0), Cx(u"出生年月"_s, 26, 31, 0), Vx(u"1980年03月15日"_s, 31, 43, 0),

        Cx(u"民 族"_s, 0, 4, 2.5), Vx(u"汉族"_s, 4, 10, 2.5), Cx(u"政治面貌"_s, 10, 15, 2.5),
        Vx(u"中共党员"_s, 15, 25, 2.5), Cx(u"籍 贯"_s, 25, 28, 2.5), Vx(u"北京市"_s, 28, 41, 2.5),

        Cx(u"博士生入学时间"_s, 0, 8, 5), Vx(u"2004年09月"_s, 8, 15, 5), Cx(u"学 号"_s, 15, 18, 5),
        Vx(u"XB2007010001"_s, 18, 25, 5), Cx(u"身份证号码"_s, 25, 31, 5), Vx(u"110101198003150012"_s, 31, 42, 5),

        Cx(u"学  习  专  业"_s, 0, 8, 7.5), Vx(u"计算机应用技术"_s, 8, 25, 7.5), Cx(u"培养类别"_s, 25, 31, 7.5),
        Vx(u"非定向"_s, 31, 42, 7.5),

        Cx(u"研  究  方  向"_s, 0, 8, 10), Vx(u"数据挖掘"_s, 8, 31, 10), Cx(u"是否直博"_s, 31, 36, 10),

        Cx(u"指导教师姓名"_s, 0, 8, 12.5), Vx(u"李国华"_s, 8, 25, 12.5), Cx(u"职    称"_s, 25, 31, 12.5),
        Vx(u"教授"_s, 31, 41, 12.5),

        Cx(u"入 学 前 学 历"_s, 0, 8, 15), Vx(u"硕士"_s, 8, 18, 15), Cx(u"大学毕业时间"_s, 18, 25, 15),
        Vx(u"2001年07月"_s, 25, 31, 15), Cx(u"获学士学位门类"_s, 31, 39, 15), Vx(u"工学"_s, 39, 42, 15),

        Cx(u"大学毕业院校"_s, 0, 8, 17.5), Vx(u"北方工业大学"_s, 8, 23, 17.5), Cx(u"大学毕业专业"_s, 23, 29, 17.5),
        Vx(u"计算机科学"_s, 29, 42, 17.5),

        Cx(u"攻读硕士学位单位"_s, 0, 8, 20), Vx(u"北京航空航天大学"_s, 8, 23, 20), Cx(u"获硕专业"_s, 23, 29, 20),
        Vx(u"软件工程"_s, 29, 42, 20),

        Cx(u"获硕士学位时间"_s, 0, 8, 22.5), Vx(u"2004年07月"_s, 8, 23, 22.5), Cx(u"获硕门类"_s, 23, 29, 22.5),
        Vx(u"工学"_s, 29, 42, 22.5),

        Cx(u"个   人   简   历"_s, 0, 42, 25),

        Cx(u"自何年何月"_s, 0, 7, 27.5), Cx(u"至何年何月"_s, 7, 14, 27.5),
        Cx(u"在何单位工作或学习、所学专业"_s, 14, 34, 27.5), Cx(u"职 务 或 职 称"_s, 34, 42, 27.5),

        Vx(u"XB2007010001 王晓明"_s, 0, 7, 55), Cx(u"\u2014 1 \u2014"_s, 35, 42, 55),
    };
}

QList<Ln> formLines()
{
    QList<Ln> l = frame();
    // Full-width rules under every row: i = 1 gives 2.5 and i = 21 gives 52.5.
    for (int i = 1; i <= 21; ++i)
        l.append(H(0, 42, 2.5 * i));
    struct Row
    {
        double y;
        QList<double> xs;
    };
    // Each row lists the x of every separator in the 2.5-high band that starts at its y. These
    // match the cell bounds in formTexts; row 10, for example, splits at 8, 31 and 36 around 研究方向
    // and 是否直博.
    const Row rows[] = {
        {0, {4, 10, 14, 19, 22, 26, 31}}, {2.5, {4, 10, 15, 25, 28}}, {5, {8, 15, 18, 25, 31}},
        {7.5, {8, 25, 31}}, {10, {8, 31, 36}}, {12.5, {8, 25, 31}}, {15, {8, 18, 25, 31, 39}},
        {17.5, {8, 23, 29}}, {20, {8, 23, 29}}, {22.5, {8, 23, 29}}, {27.5, {7, 14, 34}},
    };
    for (const Row &r : rows)
        for (double x : r.xs)
            l.append(B(x, r.y, 2.5));
    // The résumé's three column lines each run as one piece from 30, under the heading row at
    // 27.5, down to the footer row at 55.
    for (double x : {7, 14, 34})
        l.append({x, 30, x, 55});
    return l;
}

} // namespace

TEST(ApplyDoctor1, EveryTextAndLineWhereTheFormPutsIt)
{
    DoctorFixture f;
    fillRow(f);
    f.draw(u"pageApplyDoctor1"_s, 1);
    EXPECT_EQ(f.title(), u" Halvenor博士学位申请表(一) "_s);
    // The first text recorded is drawn at 14 points, while the body is left at 11.
    EXPECT_EQ(f.target.texts().at(0).fontSize, 14);
    expectTexts(f.texts(), formTexts());
    expectLines(f.lines(), formLines());
    // Units and state as the next page expects them.
    EXPECT_EQ(f.target.fontSize(), 11);
    // After drawing, the origin has moved down three character heights and the pen stands at x 35,
    // y 55, where the page mark was drawn.
    EXPECT_FLOAT_EQ(f.canvas.charH, em11);
    EXPECT_DOUBLE_EQ(f.canvas.orgY, orgY + 3 * em11);
    EXPECT_DOUBLE_EQ(f.canvas.curX, 35 * em11);
    EXPECT_DOUBLE_EQ(f.canvas.curY, 55 * em11);
}

TEST(ApplyDoctor1, BlankFormAndNoRowLeaveOutEveryValue)
{
    // When true, a filled row is drawn as a blank form; when false, there is no row at all. Both
    // must give the labels and lines and no value.
    for (const bool blank : {true, false}) {
        SCOPED_TRACE(blank ? "blank form" : "no row");
        DoctorFixture f;
        if (blank)
            fillRow(f);
        f.canvas.emptyForm = blank;
        f.draw(u"pageApplyDoctor1"_s, 1);
        expectTexts(f.texts(), formTexts(), true);
        expectLines(f.lines(), formLines());
    }
}

// A NULL date or one that reads as no date leaves only its cell blank; a
// table with a direct-entry column shows it after "是否直博".
TEST(ApplyDoctor1, SingleCells)
{
    struct Case
    {
        const char *name;
        const char16_t *column;
        QVariant value;
        QString missing;   // the text no longer drawn
        QString shown;     // a text drawn instead, centred in x0-x1 at y
        double x0, x1, y;
    };
    // The coordinates are read only when shown is set. "不详" is text that reads as no date and must
    // drop just like NULL. With sfzb set to "是", the value appears centred in 36–43 on row 10.
    const Case cases[] = {
        {"NULL birth date", u"csrq", QVariant(), u"1980年03月15日"_s, QString(), 0, 0, 0},
        {"NULL master's date", u"hsxwrq", QVariant(), u"2004年07月"_s, QString(), 0, 0, 0},
        {"birth date no date", u"csrq", u"不详"_s, u"1980年03月15日"_s, QString(), 0, 0, 0},
        {"direct entry", u"sfzb", u"是"_s, QString(), u"是"_s, 36, 43, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DoctorFixture f;
        fillRow(f);
        f.record.set(QString::fromUtf16(c.column), c.value);
        f.draw(u"pageApplyDoctor1"_s, 1);
        QList<Txt> want = formTexts();
        if (!c.missing.isEmpty())
            want.removeIf([&](const Txt &t) { return t.text == c.missing; });
        if (!c.shown.isEmpty()) {
            const auto at = std::find_if(want.begin(), want.end(),
                                         [](const Txt &t) { return t.text == u"是否直博"_s; });
            // Inserted right after the label, so the expected order follows the order in which the
            // page draws.
            want.insert(at + 1, Vx(c.shown, c.x0, c.x1, c.y));
        }
        expectTexts(f.texts(), want);
    }
}

// The same geometry on the preview's line width; the frame twice as wide.
TEST(ApplyDoctor1, LineWidths)
{
    // For each width, the four frame lines come first at twice the width (12 or 2), every other
    // line uses the width itself, and the target's draw width is left at the width passed.
    for (const float width : {6.0f, 1.0f}) {
        DoctorFixture f;
        f.draw(u"pageApplyDoctor1"_s, 1, width);
        expectLines(f.lines(), formLines());
        const QList<Entry> lines = f.target.lines();
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines.at(i).width, i < 4 ? 2 * width : width) << i;
        EXPECT_EQ(f.target.drawWidth(), width);
    }
}

// Drawn twice without the origin set again, the second copy lies 3 charH lower.
TEST(ApplyDoctor1, SecondDrawingThreeLinesLower)
{
    DoctorFixture f;
    f.draw(u"pageApplyDoctor1"_s, 1);
    const double first = f.target.lines().at(0).y;
    const qsizetype n = f.target.lines().size();
    // The page is printed again straight through the registry with the fixture's canvas, record,
    // state, date and cut list, so nothing sets the origin between the two copies.
    PageContext context{f.canvas, f.record, *f.program.state, f.date, &f.cuts};
    PageRegistry::instance().find(u"pageApplyDoctor1"_s)->print(context, f.target, 6);
    // lines().at(n) is the first line of the second copy; it sits 3 × em11 lower, the shift the
    // first test sees in orgY.
    EXPECT_DOUBLE_EQ(f.target.lines().at(n).y - first, 3 * em11);
}
