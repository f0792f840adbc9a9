// Application forms (一), (二) and (四) of the part-time dossier: every text
// and line where the forms put them, blank forms, dates, the footer's parts,
// and the rows of (一) and (四) stepping by charH as the page found it.
#include "../master/pagefixture.h"

using namespace pagetest;

namespace {

// The part-time batch table; the fixture defaults to an XS table, so every test here passes TS and
// this name.
const QString TSTable = u"TS200701"_s;

// Fills every column that form (一) shows. Dates are ISO strings, which the page prints as 年/月/日.
// apply1Texts expects 工学, so the page must find the column given here as HXSML.
void fillApply1Row(PageFixture &f)
{
    f.setRow({{u"xh", u"TS2007010001"}, {u"xm", u"王晓明"}, {u"sfzh", u"110101197503150012"},
              {u"gb", u"中国"}, {u"xb", u"男"}, {u"mz", u"汉族"}, {u"zzmm", u"中共党员"},
              {u"csrq", u"1975-03-15"}, {u"jg", u"北京市东城区"}, {u"sqrq", u"2007-03-01"},
              {u"sqzygznx", u"8"}, {u"zyjszw", u"高级工程师"}, {u"xzzw", u"处长"}, {u"gzdw", u"北京市信息中心"},
              {u"gzdwtxz", u"北京市西城区复兴门内大街1号"}, {u"gzdwym", u"100031"}, {u"sqqxl", u"本科"},
              {u"xxfs", u"在职"}, {u"hszy", u"计算机应用技术"}, {u"dsxm", u"李国华"}, {u"dszw", u"教授"},
              {u"dxbyyx", u"北方工业大学"}, {u"hxszy", u"计算机科学"}, {u"HXSML", u"工学"},
              {u"hxsny", u"1997-07-01"}, {u"wymc", u"英语"}, {u"wycj", u"72"}, {u"wytknf", u"2005-06-01"},
              {u"wytkzshm", u"WY2005001"}, {u"zhks", u"计算机"}, {u"zhkscj", u"80"}, {u"zhksrq", u"2006-05-20"},
              {u"zhkszshm", u"ZH2006001"}});
}

// Typed from the layout table of (一): row n at y 2.5 (n - 1).
QList<Txt> apply1Texts(const QString &footer = u"TS2007010001 王晓明"_s)
{
    // Rows step by 2.5 charH, from 0 to 27.5; the résumé heading is at 30, its column heads at
    // 32.5, and the footer at 55. Worked: "姓 名" is 2.5 charW wide, so centred over 3 from 0 it
    // starts at x 0.25, y 0.25.
    return {
        C(u"姓 名"_s, 0, 3, 0), V(u"王晓明"_s, 3, 6, 0), C(u"身份证号码"_s, 9, 6, 0),
        V(u"110101197503150012"_s, 15, 14, 0), C(u"国 别"_s, 29, 3, 0), V(u"中国"_s, 32, 10, 0),

        C(u"性 别"_s, 0, 3, 2.5), V(u"男"_s, 3, 3, 2.5), C(u"民 族"_s, 6, 3, 2.5), V(u"汉族"_s, 9, 4, 2.5),
        C(u"政治面貌"_s, 13, 5, 2.5), V(u"中共党员"_s, 18, 10, 2.5), C(u"出生日期"_s, 28, 5, 2.5),
        V(u"1975年03月15日"_s, 33, 9, 2.5),

        C(u"籍 贯"_s, 0, 3, 5), V(u"北京市东城区"_s, 3, 23, 5), C(u"申请日期"_s, 28, 5, 5),
        V(u"2007年03月01日"_s, 33, 9, 5),

        C(u"申请专业工作年限"_s, 0, 9, 7.5), V(u"8"_s, 9, 4, 7.5), C(u"技术职务"_s, 13, 5, 7.5),
        V(u"高级工程师"_s, 18, 10, 7.5), C(u"行政职务"_s, 28, 5, 7.5), V(u"处长"_s, 33, 9, 7.5),

        C(u"工作单位名称"_s, 0, 9, 10), V(u"北京市信息中心"_s, 9, 33, 10),

        C(u"通信地址"_s, 0, 6, 12.5), V(u"北京市西城区复兴门内大街1号"_s, 6, 22, 12.5), C(u"邮 编"_s, 28, 4, 12.5),
        V(u"100031"_s, 32, 10, 12.5),

        C(u"申请前学历"_s, 0, 6, 15), V(u"本科"_s, 6, 6, 15), C(u"学习方式"_s, 12, 5, 15), V(u"在职"_s, 17, 6, 15),
        C(u"硕士学习专业"_s, 23, 7, 15), V(u"计算机应用技术"_s, 30, 12, 15),

        C(u"指导教师姓名"_s, 0, 7, 17.5), V(u"李国华"_s, 7, 16, 17.5), C(u"技 术 职 务"_s, 23, 7, 17.5),
        V(u"教授"_s, 30, 12, 17.5),

        C(u"大学毕业院校"_s, 0, 7, 20), V(u"北方工业大学"_s, 7, 16, 20), C(u"大学毕业专业"_s, 23, 7, 20),
        V(u"计算机科学"_s, 30, 12, 20),

        C(u"获学士学位学科门类"_s, 0, 10, 22.5), V(u"工学"_s, 10, 13, 22.5), C(u"获学士学位时间"_s, 23, 8, 22.5),
        V(u"1997年07月"_s, 31, 11, 22.5),

        C(u"统考外语语种"_s, 0, 7, 25), V(u"英语"_s, 7, 5, 25), C(u"成绩"_s, 12, 3, 25), V(u"72"_s, 15, 3, 25),
        C(u"时间"_s, 18, 3, 25), V(u"2005年06月"_s, 21, 6, 25), C(u"合格证书号码"_s, 27, 7, 25),
        V(u"WY2005001"_s, 34, 8, 25),

        C(u"综合考试名称"_s, 0, 7, 27.5), V(u"计算机"_s, 7, 5, 27.5), C(u"成绩"_s, 12, 3, 27.5),
        V(u"80"_s, 15, 3, 27.5), C(u"时间"_s, 18, 3, 27.5), V(u"2006年05月"_s, 21, 6, 27.5),
        C(u"合格证书号码"_s, 27, 7, 27.5), V(u"ZH2006001"_s, 34, 8, 27.5),

        C(u"个   人   简   历  (从中学毕业后写起)"_s, 0, 42, 30),

        C(u"自何年何月"_s, 0, 7, 32.5), C(u"至何年何月"_s, 7, 7, 32.5),
        C(u"在 何 单 位 工 作 或 学 习"_s, 14, 20, 32.5), C(u"职 务 或 职 称"_s, 34, 8, 32.5),

        V(footer, 0, 7, 55), C(PageCanvas::pageMark(1), 35, 7, 55),
    };
}

// Frame, 21 rules, then the separators row by row (2.5 tall), the resume grid.
QList<Ln> apply1Lines()
{
    // Rules are at 2.5, 5, … 52.5. Each data row then gets its own separators, 2.5 tall. Row 30
    // has none because its heading spans the width. Below the résumé's column heads, three
    // verticals run from 35 to the frame's foot at 55.
    QList<Ln> l = frame();
    for (int i = 1; i <= 21; ++i)
        l.append(H(0, 42, 2.5 * i));
    const QList<std::pair<double, QList<double>>> seps = {
        {0, {3, 9, 15, 29, 32}},        {2.5, {3, 6, 9, 13, 18, 28, 33}}, {5, {3, 28, 33}},
        {7.5, {9, 13, 18, 28, 33}},     {10, {9}},                        {12.5, {6, 28, 32}},
        {15, {6, 12, 17, 23, 30}},      {17.5, {7, 23, 30}},              {20, {7, 23, 30}},
        {22.5, {10, 23, 31}},           {25, {7, 12, 15, 18, 21, 27, 34}}, {27.5, {7, 12, 15, 18, 21, 27, 34}},
        {32.5, {7, 14, 34}},
    };
    for (const auto &[y, xs] : seps)
        for (double x : xs)
            l.append(B(x, y, 2.5));
    for (double x : {7, 14, 34})
        l.append({x, 35, x, 55});
    return l;
}

} // namespace

TEST(ApplyPartTime1, EveryTextAndLineWhereTheFormPutsThem)
{
    PageFixture f(TS, TSTable);
    fillApply1Row(f);
    f.draw(u"pageApplyPartTime1"_s, 1);
    EXPECT_EQ(f.title(), u" Halvenor非全日制在职人员硕士学位申请表(一) "_s);
    expectTexts(f.texts(), apply1Texts());
    expectLines(f.lines(), apply1Lines());
    // The page leaves the canvas at the footer's page mark and the line width as given.
    EXPECT_DOUBLE_EQ(f.canvas.curX, 35 * em11);
    EXPECT_DOUBLE_EQ(f.canvas.curY, 55 * em11);
    EXPECT_EQ(f.target.drawWidth(), 6);
    EXPECT_EQ(f.target.fontSize(), 11);
}

TEST(ApplyPartTime1, FrameAtTwiceTheLineWidthTheRestAtIt)
{
    // The first four lines drawn are the frame, at twice the given width; every other line uses
    // the width as given, so 1 gives a frame of 2.
    for (float lw : {6.0f, 1.0f}) {
        PageFixture f(TS, TSTable);
        f.draw(u"pageApplyPartTime1"_s, 1, lw);
        const QList<Entry> lines = f.target.lines();
        ASSERT_EQ(lines.size(), apply1Lines().size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines.at(i).width, i < 4 ? 2 * lw : lw) << i;
    }
}

TEST(ApplyPartTime1, BlankFormAndMissingRowLeaveOutEveryValue)
{
    struct Case
    {
        const char *name;
        bool blank;
        bool withRow;
    };
    // Both cases must drop every value text and keep every label and line: a blank form ignores
    // the row, and no row has nothing to print.
    for (const Case c : {Case{"blank form", true, true}, Case{"no row", false, false}}) {
        SCOPED_TRACE(c.name);
        PageFixture f(TS, TSTable);
        if (c.withRow)
            fillApply1Row(f);
        f.canvas.emptyForm = c.blank;
        f.draw(u"pageApplyPartTime1"_s, 1);
        expectTexts(f.texts(), apply1Texts(), true);
        expectLines(f.lines(), apply1Lines());
    }
}

// The five date cells: their own forms; Null or empty blank; a text that is
// no date as stored.
TEST(ApplyPartTime1, DateCells)
{
    struct Case
    {
        const char *name;
        QVariant value;
        QString fullDate;    // csrq, sqrq
        QString yearMonth;   // hxsny, wytknf, zhksrq
    };
    // A shown-form date is accepted as is, and a text that is no date prints as stored. Null and
    // empty give empty text, which expectTexts drops, so nothing is drawn.
    const Case cases[] = {
        {"ISO date", u"2005-09-01"_s, u"2005年09月01日"_s, u"2005年09月"_s},
        {"December, shown form", u"1999年12月31日"_s, u"1999年12月31日"_s, u"1999年12月"_s},
        {"Null", QVariant(), QString(), QString()},
        {"empty", u""_s, QString(), QString()},
        {"no date", u"不详"_s, u"不详"_s, u"不详"_s},
    };
    // true marks the two columns printed as a full date; the other three are printed as year and
    // month.
    const std::pair<const char *, bool> columns[] = {
        {"csrq", true}, {"sqrq", true}, {"hxsny", false}, {"wytknf", false}, {"zhksrq", false}};
    // Each date cell's x, width and row, in the same order as columns, so a replaced value stays
    // centred on its own cell.
    const double cell[5][3] = {{33, 9, 2.5}, {33, 9, 5}, {31, 11, 22.5}, {21, 6, 25}, {21, 6, 27.5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PageFixture f(TS, TSTable);
        fillApply1Row(f);
        for (const auto &[col, full] : columns)
            f.record.set(QString::fromLatin1(col), c.value);
        f.draw(u"pageApplyPartTime1"_s, 1);
        QList<Txt> want = apply1Texts();
        for (int i = 0; i < 5; ++i) {
            // Each cell's default date is found by its text among the expected values. This works
            // only because the five defaults from fillApply1Row are distinct.
            const QString before = i < 2 ? (i == 0 ? u"1975年03月15日"_s : u"2007年03月01日"_s)
                                         : (i == 2 ? u"1997年07月"_s : i == 3 ? u"2005年06月"_s : u"2006年05月"_s);
            const QString now = columns[i].second ? c.fullDate : c.yearMonth;
            for (Txt &t : want)
                if (t.value && t.text == before)
                    t = V(now, cell[i][0], cell[i][1], cell[i][2]);
        }
        expectTexts(f.texts(), want);
    }
}

// jg sits on x 14.5 whatever its length; a long name runs over its borders.
TEST(ApplyPartTime1, LongValuesCentredOnTheirCells)
{
    PageFixture f(TS, TSTable);
    fillApply1Row(f);
    // This overwrites two columns after fillApply1Row. The name is 8 charW in a 6-wide cell from
    // 3, so it starts at 3 + (6 − 8) / 2 = 2, left of its border.
    f.setRow({{u"jg", u"内蒙古自治区呼和浩特市新城区海拉尔东路"}, {u"xm", u"欧阳司马诸葛上官"}});
    f.draw(u"pageApplyPartTime1"_s, 1);
    for (const Txt &t : f.texts()) {
        if (t.text.startsWith(u"内蒙古"_s)) {
            // jg's cell runs from 3 to 26, so its centre is 14.5.
            EXPECT_NEAR(t.x + widthW(t.text) / 2, 14.5, 1e-6);
        }
        if (t.text == u"欧阳司马诸葛上官"_s) {
            EXPECT_NEAR(t.x + widthW(t.text) / 2, 6, 1e-6);
            EXPECT_LT(t.x, 3);
        }
    }
}

// The rows step by charH as the page found it (2.5 of it a row), the rules and
// borders by charH measured after the title: a canvas left at another height
// (as a cover leaves it) moves the texts, not the lines.
TEST(EntryPitch, RowsStepByTheEntryHeightLinesByTheBodyHeight)
{
    struct Case
    {
        const char *page;
        int mark;
        double rowY;    // a row's y in entry units
        QString text;   // a label in that row
        double footerRows;
    };
    const Case cases[] = {
        {"pageApplyPartTime1", 1, 30, u"个   人   简   历  (从中学毕业后写起)"_s, 55},
        {"pageApplyPartTime4", 4, 27.5, u"组长签字："_s, 55},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        // 340 twips replaces the 220 that measure() set, imitating the height a cover page leaves
        // behind.
        const double entry = 340;   // twips: charH as a cover leaves it
        PageFixture normal(TS, TSTable);
        normal.draw(QString::fromLatin1(c.page), c.mark);

        PageFixture f(TS, TSTable);
        f.target.setFontName(u"宋体"_s);
        f.target.setFontSize(11);
        f.canvas.orgX = orgX;
        f.canvas.orgY = orgY;
        f.canvas.pageNum = PageCanvas::pageMark(c.mark);
        f.canvas.measure(f.target);
        // This has to follow measure(), which would otherwise reset charH.
        f.canvas.charH = float(entry);
        PageContext context{f.canvas, f.record, *f.program.state, f.date, &f.cuts};
        PageRegistry::instance().find(QString::fromLatin1(c.page))->print(context, f.target, 6);
        // The title is measured at its own size: the same frame and rules as
        // usual; each border starts at its row's top and is 2.5 body heights long.
        const QList<Ln> usual = normal.lines();
        const QList<Ln> lines = f.lines();
        ASSERT_EQ(lines.size(), usual.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const Ln &a = lines.at(i);
            const Ln &b = usual.at(i);
            // A border is a vertical whose usual length is 2.5. Every other line must match the
            // usual drawing exactly.
            const bool border = near(a.x1, a.x2) && near(b.y2 - b.y1, 2.5);
            if (!border) {
                EXPECT_TRUE(near(a.y1, b.y1) && near(a.y2, b.y2) && near(a.x1, b.x1)) << i;
                continue;
            }
            // A border's top moves to row × 340 twips. The row at 2.5 starts at 850 twips, read
            // back as 850 / 220 ≈ 3.86, while its length stays 2.5 body heights.
            EXPECT_NEAR(a.y1 * em11, b.y1 * entry, 1e-6) << i;
            EXPECT_NEAR(a.y2 - a.y1, 2.5, 1e-6) << i;
        }
        bool found = false;
        for (const Entry &e : f.target.texts()) {
            if (e.text == c.text) {
                found = true;
                // Texts are offset by a quarter of 220, not of 340. The résumé heading lands at 30
                // × 340 + 55 = 10255 twips below the frame's top.
                EXPECT_NEAR(e.y - frameTop, c.rowY * entry + em11 / 4, 1e-6);
            }
            if (e.text == PageCanvas::pageMark(c.mark)) {
                EXPECT_NEAR(e.y - frameTop, c.footerRows * entry + em11 / 4, 1e-6);
            }
        }
        EXPECT_TRUE(found);
    }
}

// The footer's number and name: a Null part is empty text; a column the row
// lacks, or no row, leaves the cell blank. Pages 1, 2, 3, 4 and 7 alike.
TEST(PartTimeFooter, NullPartsAreEmptyMissingColumnsBlank)
{
    struct Case
    {
        const char *name;
        QVariant xh, xm;
        bool haveXh, haveXm;
        QString footer;   // empty: none
    };
    // A Null part becomes empty text on its side of the space. If the name column is missing, or
    // there is no row at all, no footer is drawn.
    const Case cases[] = {
        {"both", u"A1"_s, u"张三"_s, true, true, u"A1 张三"_s},
        {"Null name", u"A1"_s, QVariant(), true, true, u"A1 "_s},
        {"Null number", QVariant(), u"张三"_s, true, true, u" 张三"_s},
        {"no name column", u"A1"_s, QVariant(), true, false, QString()},
        {"no row", QVariant(), QVariant(), false, false, QString()},
    };
    const std::pair<const char *, int> pages[] = {{"pageApplyPartTime1", 1}, {"pageApplyPartTime2", 2},
                                                  {"pageApplyPartTime3", 3}, {"pageApplyPartTime4", 4},
                                                  {"pageApprovePartTime1", 7}};
    for (const auto &[page, mark] : pages) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(page) + ": " + c.name);
            PageFixture f(TS, TSTable);
            if (c.haveXh)
                f.record.set(u"xh"_s, c.xh);
            if (c.haveXm)
                f.record.set(u"xm"_s, c.xm);
            f.draw(QString::fromLatin1(page), mark);
            const QList<Txt> t = f.texts();
            ASSERT_GE(t.size(), 2);
            const Txt &markText = t.last();
            EXPECT_EQ(markText.text, PageCanvas::pageMark(mark));
            EXPECT_NEAR(markText.x, 35 + (7 - widthW(markText.text)) / 2, 1e-6);
            const Txt &before = t.at(t.size() - 2);
            // The footer counts as printed only if the text before the mark lies in the left cell
            // (x below 7) on the mark's row.
            const bool printed = before.x < 7 && std::abs(before.y - markText.y) < 1e-6;
            EXPECT_EQ(printed, !c.footer.isEmpty());
            if (printed) {
                EXPECT_EQ(before.text, c.footer);
                // Worked: "A1 张三" is 3.5 charW wide, so centred over 7 it starts at 1.75.
                EXPECT_NEAR(before.x, (7 - widthW(c.footer)) / 2, 1e-6);
            }
        }
    }
}

// ---- application form (二) --------------------------------------------------

namespace {

// Each date line is centred over 68 from 0, past the 42-wide frame. " 年    月    日" is 7.5 charW
// wide, so x = 30.25 and its centre is 34. The footer is a value, so a blank form drops it.
QList<Txt> apply2Texts(int mark)
{
    const QString date = u" 年    月    日"_s;
    return {
        C(u"申请人所在单位对其政治思想、工作表现、业务能力及学术水平的评语"_s, 0, 42, 0),
        C(u"负责人签字："_s, 25, 7, 28),
        C(date, 0, 68, 30),
        C(u"申请人所在单位对其申请学位意见:"_s, 0, 18, 32),
        C(u"      单位(人事)公章:"_s, 0, 20, 50),
        C(u"负责人签字:"_s, 25, 7, 50),
        C(date, 0, 68, 52),
        V(u"A1 张三"_s, 0, 7, 55),
        C(PageCanvas::pageMark(mark), 35, 7, 55),
    };
}

} // namespace

TEST(ApplyPartTime2, LabelsRulesAndFooter)
{
    for (bool blank : {false, true}) {
        SCOPED_TRACE(blank ? "blank form" : "filled");
        PageFixture f(TS, TSTable);
        f.setRow({{u"xh", u"A1"}, {u"xm", u"张三"}});
        f.canvas.emptyForm = blank;
        f.draw(u"pageApplyPartTime2"_s, 2);
        EXPECT_EQ(f.title(), u" Halvenor非全日制在职人员硕士学位申请表(二) "_s);
        expectTexts(f.texts(), apply2Texts(2), blank);
        // The only rules besides the frame are at 2 and 32, under the two headings.
        expectLines(f.lines(), frame() << H(0, 42, 2) << H(0, 42, 32));
        // The date line centred on 34, the footer on 3.5, the mark on 38.5.
        EXPECT_NEAR(f.texts().at(2).x + widthW(u" 年    月    日"_s) / 2, 34, 1e-6);
    }
}

// Drawn twice without setting the origin again: two title heights lower.
TEST(ApplyPartTime2, SecondDrawingStandsTwoTitleHeightsLower)
{
    // The title moves the canvas origin down two title heights, and nothing resets it between the
    // two prints.
    PageFixture f(TS, TSTable);
    f.draw(u"pageApplyPartTime2"_s, 2);
    const double firstTop = f.target.lines().at(1).y;
    const PageEntry *e = PageRegistry::instance().find(u"pageApplyPartTime2"_s);
    PageContext context{f.canvas, f.record, *f.program.state, f.date, &f.cuts};
    e->print(context, f.target, 6);
    const QList<Entry> lines = f.target.lines();
    // Both drawings add the same number of lines, so lines.size() / 2 + 1 is the second drawing's
    // top rule.
    EXPECT_NEAR(lines.at(lines.size() / 2 + 1).y - firstTop, 2 * em14, 1e-6);
}

// ---- application form (四) --------------------------------------------------

namespace {

// Single characters are stacked at 1.25-charH steps in the two left columns. The sub-committee's
// twelve characters run from row 35 to 48.75. The date is centred over 72, giving a centre of 36.
QList<Txt> apply4Texts(int mark)
{
    const QString date = u" 年    月    日"_s;
    QList<Txt> t = {
        C(u"审"_s, 4, 4, 1.25), C(u"姓     名"_s, 8, 8, 0), C(u"职     称"_s, 16, 8, 0),
        C(u"  所   在   单   位   "_s, 24, 18, 0),
        C(u"查"_s, 4, 4, 2.5),
        C(u"资"_s, 0, 4, 5), C(u"小"_s, 4, 4, 3.75), C(u"组"_s, 4, 4, 5),
        C(u"名"_s, 4, 4, 6.25), C(u"单"_s, 4, 4, 7.5),
        C(u"格"_s, 0, 4, 10), C(u" 是否同意接受申请:"_s, 8, 11, 10),
        C(u"审"_s, 4, 4, 12.5), C(u"审"_s, 0, 4, 15), C(u"查"_s, 4, 4, 17.5), C(u"查"_s, 0, 4, 20),
        C(u"意"_s, 4, 4, 22.5), C(u"见"_s, 4, 4, 27.5), C(u"组长签字："_s, 26, 6, 27.5),
        C(date, 0, 72, 30),
        C(u" 是否同意接受申请:"_s, 4, 11, 32.5),
    };
    const QString sub = u"学位评定分委员会审查意见"_s;
    for (int i = 0; i < sub.size(); ++i)
        t.append(C(sub.mid(i, 1), 0, 4, 35 + 1.25 * i));
    t.append({C(u"学位评定分委员会(学科)主席签字(盖章):"_s, 16, 9, 50), C(date, 0, 72, 51.25),
              V(u"A1 张三"_s, 0, 7, 55), C(PageCanvas::pageMark(mark), 35, 7, 55)});
    return t;
}

// Rows 0 to 7.5 are the member table: separators at 4, 8, 16 and 24, with rules starting at 8.
// Rows 10 to 30 keep only 4 and 8. A full rule at 32.5 closes the review part, and one vertical at
// 4 runs on to 55.
QList<Ln> apply4Lines()
{
    QList<Ln> l = frame();
    auto seps = [&l](double y, std::initializer_list<double> xs) {
        for (double x : xs)
            l.append(B(x, y, 2.5));
    };
    seps(0, {4, 8, 16, 24});
    l.append(H(8, 42, 2.5));
    seps(2.5, {4, 8, 16, 24});
    l.append(H(8, 42, 5));
    seps(5, {4, 8, 16, 24});
    l.append(H(8, 42, 7.5));
    seps(7.5, {4, 8, 16, 24});
    l.append(H(4, 42, 10));
    for (double y : {10.0, 12.5, 15.0, 17.5, 20.0, 22.5, 25.0, 27.5, 30.0})
        seps(y, {4, 8});
    l.append(H(0, 42, 32.5));
    l.append({4, 32.5, 4, 55});
    return l;
}

} // namespace

TEST(ApplyPartTime4, EveryTextAndLineWhereTheFormPutsThem)
{
    struct Case
    {
        const char *name;
        bool blank;
        bool row;
    };
    for (const Case c : {Case{"filled", false, true}, Case{"blank form", true, true}, Case{"no row", false, false}}) {
        SCOPED_TRACE(c.name);
        PageFixture f(TS, TSTable);
        if (c.row)
            f.setRow({{u"xh", u"A1"}, {u"xm", u"张三"}});
        f.canvas.emptyForm = c.blank;
        f.draw(u"pageApplyPartTime4"_s, 4);
        EXPECT_EQ(f.title(), u" Halvenor非全日制在职人员硕士学位申请表(四) "_s);
        // Both the blank form and the missing row must drop the footer, the only value text on
        // this page.
        expectTexts(f.texts(), apply4Texts(4), c.blank || !c.row);
        expectLines(f.lines(), apply4Lines());
        EXPECT_DOUBLE_EQ(f.canvas.curX, 35 * em11);
        EXPECT_DOUBLE_EQ(f.canvas.curY, 55 * em11);
    }
}

TEST(ApplyPartTime4, ColumnsAndLabelsJoinUp)
{
    PageFixture f(TS, TSTable);
    f.draw(u"pageApplyPartTime4"_s, 4);
    const QList<Ln> l = f.lines();
    EXPECT_TRUE(verticalCovers(l, 4, 0, 55));
    // The separators at 8 stop at 32.5, so coverage to 33 fails. Those at 16 belong only to the
    // member rows and stop at 10.
    EXPECT_TRUE(verticalCovers(l, 8, 0, 32.5));
    EXPECT_FALSE(verticalCovers(l, 8, 0, 33));
    EXPECT_TRUE(verticalCovers(l, 16, 0, 10));
    EXPECT_FALSE(verticalCovers(l, 16, 0, 10.5));
    // The sub-committee's twelve characters stand inside the frame.
    for (const Txt &t : f.texts()) {
        // No row is set, so the only text at row 55 is the page mark, which sits at 55.25 and is
        // excluded.
        if (t.text != PageCanvas::pageMark(4)) {
            EXPECT_LT(t.y, 55) << t.text.toStdString();
        }
    }
}
