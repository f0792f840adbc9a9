// The decision window's pages drawn on the recording target as the print run
// draws them (宋体 11 pt, origin 864, 576 twips, line width 6): the list of
// students granted the degree over a kind database of the program folder,
// the degree decision and the doctoral abstract.
#include "committeefixture.h"
#include "pagerun.h"

#include "data/memopaths.h"
#include "data/textfile.h"
#include "data/textutil.h"
#include "print/committee/committeepages.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"

#include <cmath>

using namespace committeetest;

namespace {

// Builds the same student numbers as makeList, so 7 gives "S0007". rightJustified pads but never
// truncates, so numbers above 9999 would be longer than the five characters that listedOn accepts.
QString stu(int i)
{
    return u"S"_s + QString::number(i).rightJustified(4, u'0');
}

// Both ends are inclusive, so range(27, 27) is {"S0027"}; when from is greater than to the list is
// empty.
QStringList range(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(stu(i));
    return out;
}

} // namespace

// ---- the list ------------------------------------------------------------------

TEST(DegreeList, RowsBreaksAndPageNumbers)
{
    // Sheets hold 26 rows, so 27 students split 26 + 1 and 53 split 26 + 26 + 1. The cases show
    // the rules: on paper with all records ticked every sheet is drawn; on paper without it only
    // the sheet at pageIndex is drawn, still numbered as in the whole run; a preview draws only
    // the chosen sheet even with all ticked; pageIndex -1 falls back to the first sheet.
    const struct
    {
        const char *name;
        int students;
        bool toPrinter;
        bool all;
        int pageIndex;
        QList<QStringList> pages;   // the students of each sheet
        QStringList numbers;
    } cases[] = {
        {"26 printed whole: one sheet", 26, true, true, 0, {range(1, 26)}, {u" 1"_s}},
        {"27 printed whole: two sheets", 27, true, true, 0, {range(1, 26), range(27, 27)}, {u" 1"_s, u" 2"_s}},
        {"52 printed whole", 52, true, true, 0, {range(1, 26), range(27, 52)}, {u" 1"_s, u" 2"_s}},
        {"53 printed whole", 53, true, true, 0, {range(1, 26), range(27, 52), range(53, 53)},
         {u" 1"_s, u" 2"_s, u" 3"_s}},
        {"53, page three printed alone keeps its number", 53, true, false, 2, {range(53, 53)}, {u" 3"_s}},
        {"52, page two printed alone", 52, true, false, 1, {range(27, 52)}, {u" 2"_s}},
        {"27, preview of page two with all records ticked", 27, false, true, 1, {range(27, 27)}, {u" 2"_s}},
        {"26, preview of page one", 26, false, false, 0, {range(1, 26)}, {u" 1"_s}},
        {"no page chosen shows page one", 27, false, false, -1, {range(1, 26)}, {u" 1"_s}},
    };
    // A fresh PageRun for each case gives it its own temporary folder, kind database and recording
    // target, so no rows or entries carry over.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PageRun run(XS);
        run.makeList(c.students);
        run.window.toPrinter = c.toPrinter;
        run.window.allRecords = c.all;
        run.window.pageIndex = c.pageIndex;
        run.draw(u"pageDegreeList"_s);
        // NewPage entries mark the breaks between sheets, so N sheets must give N − 1; a single
        // sheet has none.
        EXPECT_EQ(run.target.count(Entry::NewPage), c.pages.size() - 1);
        for (qsizetype p = 0; p < c.pages.size(); ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(run.listedOn(int(p)), c.pages.at(p));
            // The page number is the last text of its sheet and is drawn with a leading space, for
            // example " 2".
            EXPECT_EQ(run.numberOn(int(p)), c.numbers.at(p));
            // Every sheet has its whole head.
            EXPECT_EQ(textsOf(run.target.page(int(p))).first(), u"Halvenor2007年上学期授予硕士学位名单"_s);
        }
        // The title is drawn bold at 13 pt, so this checks that the target is back at the plain 11
        // pt base afterwards.
        EXPECT_DOUBLE_EQ(run.target.fontSize(), 11);
        EXPECT_FALSE(run.target.fontBold());
    }
}

TEST(DegreeList, HeadColumnsAndRows)
{
    PageRun run(XS);
    run.makeList(26);
    run.draw(u"pageDegreeList"_s);
    // placed() divides by em (220 twips), so every x and y below is in base character units
    // measured from the origin.
    const auto texts = run.placed();
    // Title: bold, 2 points larger, centred over 60.
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts[0].bold);
    EXPECT_DOUBLE_EQ(texts[0].size, 13);
    // The 13 pt title is 13/11 wider than its base width, and it is centred over 60 units: x = (60
    // − widthW·13/11) / 2.
    EXPECT_NEAR(texts[0].x, (60 - widthW(texts[0].text) * 13 / 11) / 2, 1e-9);
    // Texts sit a quarter unit below the top of their row: the title row starts at 0, so 0.25; the
    // headers start at 2, so 2.25.
    EXPECT_NEAR(texts[0].y, 0.25, 1e-9);   // a quarter of the base unit
    // Headers centred over their columns at y 2.
    const struct
    {
        QString header;
        // x is the column start and w its width. 7+5+3+12+16+5+10+5 = 63, which is the frame's
        // right edge checked below.
        double x, w;
    } headers[] = {{u"学 号"_s, 0, 7},    {u"姓 名"_s, 7, 5},     {u"性别"_s, 12, 3},     {u"籍   贯"_s, 15, 12},
                   {u"专   业"_s, 27, 16}, {u"导师姓名"_s, 43, 5}, {u"学位证号"_s, 48, 10}, {u"领证签字"_s, 58, 5}};
    // texts[0] is the title, so the eight headers are texts 1 to 8.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[1 + i].text, headers[i].header);
        EXPECT_NEAR(texts[1 + i].x, headers[i].x + (headers[i].w - widthW(headers[i].header)) / 2, 1e-9);
        EXPECT_NEAR(texts[1 + i].y, 2.25, 1e-9);
        EXPECT_FALSE(texts[1 + i].bold);
    }
    // The first row at 4, the 26th at 41.5, its cells centred or half a character in.
    const auto row = [&](int k) { return texts.mid(9 + 7 * (k - 1), 7); };
    EXPECT_EQ(row(1)[0].text, u"S0001"_s);
    EXPECT_NEAR(row(1)[0].y, 4.25, 1e-9);
    EXPECT_NEAR(row(1)[0].x, (7 - widthW(u"S0001"_s)) / 2, 1e-9);
    EXPECT_EQ(row(1)[1].text, u"学生1"_s);
    // Names start half a character into their column: 7 + 0.5.
    EXPECT_NEAR(row(1)[1].x, 7.5, 1e-9);
    // makeList puts 数学 in hsxwzymc, so this shows that XS reads that column.
    EXPECT_EQ(row(1)[4].text, u"数学"_s);   // the kind's major column
    EXPECT_NEAR(row(1)[4].x, 27.5, 1e-9);
    EXPECT_EQ(row(1)[6].text, u"ZS0001"_s);
    // A NULL leaves its cell blank (an empty text draws nothing): row 3 has six texts.
    EXPECT_EQ(row(3)[0].text, u"S0003"_s);
    // Row 3's sex is NULL, so its third text is already the native place.
    EXPECT_EQ(row(3)[2].text, u"北京"_s);
    // The last row is counted from the end because the text missing in row 3 shifts the front
    // indices. The final text is the page number, and the seven before it are row 26.
    const auto last = texts.mid(texts.size() - 8, 7);
    EXPECT_EQ(last[0].text, u"S0026"_s);
    // Rows are 1.5 units apart: 4 + 25·1.5 + 0.25 = 41.75.
    EXPECT_NEAR(last[0].y, 41.75, 1e-9);
    EXPECT_EQ(texts.last().text, u" 1"_s);
    // The page number sits one row below the bottom frame line at 43.
    EXPECT_NEAR(texts.last().y, 44.25, 1e-9);
    EXPECT_NEAR(texts.last().x, (60 - widthW(u" 1"_s)) / 2, 1e-9);

    // Frame at twice the width, column lines and 26 row lines at the width.
    QList<double> columnsX, rowsY;
    for (const Entry &e : run.target.lines()) {
        const double x1 = (e.x - orgX) / em, y1 = (e.y - orgY) / em, x2 = (e.x2 - orgX) / em,
                     y2 = (e.y2 - orgY) / em;
        // The frame is the left edge at 0, the right edge at 63, the top at 2 running to 63, and
        // the bottom at 43. It is drawn at 12, twice the width 6 that draw() passes.
        const bool frame = (x1 == 0 && x2 == 0) || (x1 == 63 && x2 == 63) || (y1 == 2 && y2 == 2 && x2 == 63)
                           || (y1 == 43 && y2 == 43);
        EXPECT_DOUBLE_EQ(e.width, frame ? 12 : 6);
        // Every vertical line that is not frame is a column separator spanning 2 to 43; all
        // remaining lines are row lines.
        if (!frame && x1 == x2) {
            columnsX.append(x1);
            EXPECT_DOUBLE_EQ(y1, 2);
            EXPECT_DOUBLE_EQ(y2, 43);
        } else if (!frame) {
            rowsY.append(y1);
        }
    }
    // The separators are the running sums of the column widths in the headers table, without the 0
    // and 63 frame edges.
    EXPECT_EQ(columnsX, (QList<double>{7, 12, 15, 27, 43, 48, 58}));
    ASSERT_EQ(rowsY.size(), 26);
    EXPECT_DOUBLE_EQ(rowsY.first(), 4);
    EXPECT_DOUBLE_EQ(rowsY.last(), 41.5);
}

// In these cases the title takes its year from the table name's digits and its term from the last
// two (01 is 上学期, 02 is 下学期); the degree word comes from the kind. Narrowing by major or by unit
// puts the trimmed value before the term. 全部, an empty value or narrowing by supervisor leaves the
// title unnarrowed.
TEST(DegreeList, TitleByKindTermAndNarrowing)
{
    const struct
    {
        QString kind;
        QString table;
        QString cx;
        QString value;
        QString title;
    } cases[] = {
        {XS, u"XS200701"_s, u"按专业"_s, u" 数学 "_s, u"Halvenor2007年数学专业上学期授予硕士学位名单"_s},
        {XS, u"XS200702"_s, u"按单位"_s, u"理学院 "_s, u"Halvenor2007年理学院下学期授予硕士学位名单"_s},
        {XS, u"XS200701"_s, u"按专业"_s, u"全部"_s, u"Halvenor2007年上学期授予硕士学位名单"_s},
        {XS, u"XS200701"_s, u"按导师"_s, u"王"_s, u"Halvenor2007年上学期授予硕士学位名单"_s},
        {XS, u"XS200701"_s, u"按专业"_s, QString(), u"Halvenor2007年上学期授予硕士学位名单"_s},
        {XB, u"XB200801"_s, QString(), QString(), u"Halvenor2008年上学期授予博士学位名单"_s},
        {ZS, u"ZS200602"_s, QString(), QString(), u"Halvenor2006年下学期授予专业硕士学位名单"_s},
        {TS, u"TS200701"_s, QString(), QString(), u"Halvenor2007年上学期授予同等学力硕士学位名单"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        PageRun run(c.kind, c.table);
        run.makeList(1, c.table);
        // The page reads the narrowing choice and its value from window.texts by these control
        // names.
        run.window.texts.insert(u"comboCX"_s, c.cx);
        run.window.texts.insert(u"comboValue"_s, c.value);
        run.draw(u"pageDegreeList"_s);
        const QStringList texts = textsOf(run.target.log());
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.first(), c.title);
        // The kind's own major column.
        const QString major = c.kind == XB ? u"物理"_s : c.kind == TS ? u"化学"_s : u"数学"_s;
        EXPECT_TRUE(texts.contains(major));
    }
}

TEST(DegreeList, EdgeCases)
{
    {
        SCOPED_TRACE("no student: nothing at all");
        PageRun run(XS);
        run.makeList(0);
        run.draw(u"pageDegreeList"_s);
        // With no student at all the page draws nothing, not even its head or page number.
        EXPECT_TRUE(run.target.log().isEmpty());
    }
    {
        SCOPED_TRACE("a student no longer in the table ends the list, the number still printed");
        PageRun run(XS);
        run.makeList(30);
        // S9999 goes in ahead of S0003. The list stops at the first student it cannot find, so
        // only two rows are drawn and no second sheet starts, though 30 students would need one.
        run.window.students.insert(2, u"S9999"_s);
        run.window.toPrinter = true;
        run.window.allRecords = true;
        run.draw(u"pageDegreeList"_s);
        EXPECT_EQ(run.listedOn(0), range(1, 2));
        EXPECT_EQ(run.numberOn(0), u" 1"_s);
        EXPECT_EQ(run.target.count(Entry::NewPage), 0);
    }
    {
        SCOPED_TRACE("no kind database: the head and the number only");
        PageRun run(XS);
        // makeList is never called, so no kind database exists. The 10 texts are the title, the
        // eight headers and the page number.
        run.window.students = {u"S0001"_s};
        run.draw(u"pageDegreeList"_s);
        EXPECT_TRUE(run.listedOn(0).isEmpty());
        EXPECT_EQ(textsOf(run.target.log()).size(), 1 + 8 + 1);
    }
    {
        SCOPED_TRACE("a column the table lacks prints blank cells");
        PageRun run(XS);
        // withMissingColumn leaves out both certificate-number columns; rows still draw, and the
        // missing column's name never appears as a text.
        run.makeList(2, u"XS200701"_s, true);
        run.draw(u"pageDegreeList"_s);
        EXPECT_EQ(run.listedOn(0), range(1, 2));
        EXPECT_FALSE(textsOf(run.target.log()).contains(u"ssxwzsbh"_s));
    }
}

// ---- the decision ------------------------------------------------------------------

namespace {

// Holds the columns that every kind's decision reads. From the expectations: XS uses hsxwzymc,
// hsxwxkml, hsxwrq and szyxs; XB uses the hb… columns and szdw; TS uses hszy, hsml, hsrq and
// zzyxs. hsrq, already written with 年月日, prints as stored.
PageRecord decisionRow()
{
    PageRecord r;
    for (const auto &[c, v] : std::initializer_list<std::pair<const char16_t *, const char16_t *>>{
             {u"xm", u"王晓明"}, {u"hsxwzymc", u"应用数学"}, {u"hsxwxkml", u"理学"}, {u"ssxwzsbh", u"100713001"},
             {u"hsxwrq", u"2007-06-30"}, {u"szyxs", u"理学院"}, {u"hbzymc", u"材料学"}, {u"hbml", u"工学"},
             {u"bsxwzsbh", u"100713900"}, {u"hbxwrq", u"2007-07-01"}, {u"szdw", u"材料学院"}, {u"hszy", u"会计学"},
             {u"hsml", u"管理学"}, {u"hsrq", u"2007年12月05日"}, {u"zzyxs", u"管理学院"}, {u"hsxwzydm", u"0701"}})
        r.set(QString::fromUtf16(c), QString::fromUtf16(v));
    return r;
}

} // namespace

TEST(Decision, LayoutOfAnAcademicMaster)
{
    PageRun run(XS);
    run.record = decisionRow();
    // The two term fields fill 第五届 and 第12次 in the decision's first sentence.
    run.window.texts = {{u"txtJIE0"_s, u"五"_s}, {u"txtJIE1"_s, u"12"_s}};
    // Members, present, for, against and abstaining, in the order they print; the sixth entry is
    // empty and appears nowhere.
    run.tp.state->gXWYH = {u"25"_s, u"21"_s, u"20"_s, u"1"_s, u"0"_s, QString()};
    // Setting pageNum adds a 16th text at 11 pt at the foot; the next test leaves it unset and
    // gets 15.
    run.canvas.pageNum = u"— 8 —"_s;
    run.draw(u"pageDecision"_s);

    // A 14 pt row is 280 twips, so the page moves the origin 560 twips down. The title therefore
    // lands above the new origin, at a negative y.
    const double top = orgY + 2 * 14 * 20;   // moved down by two title heights
    const auto texts = run.placed(top);
    const struct
    {
        QString text;
        double x, y;   // left edge, top; centred texts worked out below
        // When cell is positive, the expected x is the centre of that cell, with the text's width
        // scaled by size/11. For example, "— 8 —" at 11 pt sits centred in a 7-unit cell starting
        // at 35.
        double cell;   // > 0: centred over cell from x
        double size;
    } expected[] = {
        {u" Halvenor学位评定委员会授予硕士学位的决定 "_s, 0, -2 * 14 / 11.0 + 0.25 * 14 / 11.0, 42, 14},
        {u"经第五届学位评定委员会第12次会议讨论通过，决定授予王晓明"_s, 4.5, 2.25, 0, 13},
        {u"应用数学专业理学硕士学位。"_s, 2.5, 4.25, 0, 13},
        {u"委    员   25  人"_s, 1.5, 8.25, 0, 13},
        {u"出席会议   21  人"_s, 1.5, 10.25, 0, 13},
        {u"同意授予硕士学位   20     票"_s, 1.5, 12.25, 0, 13},
        {u"不同意授予硕士学位 1     票"_s, 1.5, 14.25, 0, 13},
        {u"弃             权 0     票"_s, 1.5, 16.25, 0, 13},
        {u" 学位评定委员会主席："_s, 0, 22.25, 28, 13},
        {u" 学位评定委员会公章："_s, 0, 34.25, 28, 13},
        {u"2007年06月30日"_s, 0, 42.25, 68, 13},
        {u"学位证书编号"_s, 0, 44.25, 10, 13},
        {u"100713001"_s, 10, 44.25, 32, 13},
        {u"备注:"_s, 0, 46.25, 5, 13},
        {u"理学院"_s, 0.5, 48.25, 0, 13},
        {u"— 8 —"_s, 35, 56.25, 7, 11},
    };
    ASSERT_EQ(texts.size(), std::size(expected));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const auto &e = expected[i];
        SCOPED_TRACE(e.text.toStdString());
        EXPECT_EQ(texts[i].text, e.text);
        EXPECT_DOUBLE_EQ(texts[i].size, e.size);
        const double x = e.cell > 0 ? e.x + (e.cell - widthW(e.text) * e.size / 11) / 2 : e.x;
        EXPECT_NEAR(texts[i].x, x, 1e-9);
        EXPECT_NEAR(texts[i].y, e.y, 1e-9);
    }
    // The frame at twice the width; the two rules and the certificate border at the width.
    const QList<Entry> lines = run.target.lines();
    // The first four lines are the frame at 12, the fourth being its bottom at 55. The last three
    // are at 6; index 5 is the certificate cell's border at x 10, ending at 46.
    ASSERT_EQ(lines.size(), 7);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(lines[i].width, 12);
    EXPECT_DOUBLE_EQ((lines[3].y - top) / em, 55);
    for (int i = 4; i < 7; ++i)
        EXPECT_DOUBLE_EQ(lines[i].width, 6);
    EXPECT_DOUBLE_EQ((lines[5].x - orgX) / em, 10);   // the certificate cell's border
    EXPECT_DOUBLE_EQ((lines[5].y2 - top) / em, 46);
    // Left at the base size in 宋体, the origin moved, the units of the base size.
    EXPECT_DOUBLE_EQ(run.target.fontSize(), 11);
    EXPECT_EQ(run.target.fontName(), u"宋体"_s);
    EXPECT_DOUBLE_EQ(run.target.drawWidth(), 6);
    // The origin stays where the page moved it rather than being restored, while charH returns to
    // the 11 pt unit.
    EXPECT_DOUBLE_EQ(run.canvas.orgY, top);
    EXPECT_FLOAT_EQ(run.canvas.charH, float(em));
}

TEST(Decision, DegreeWordsByKindAndSpecialityType)
{
    const struct
    {
        QString kind;
        // With nullptr no Zylx value is set, so the record carries none.
        const char16_t *zylx;   // nullptr: none stored
        QString degree;
        QString title;
        QString date;
        QString remark;
    } cases[] = {
        {XS, nullptr, u"应用数学专业理学硕士学位。"_s, u"硕"_s, u"2007年06月30日"_s, u"理学院"_s},
        {XB, nullptr, u"材料学专业工学博士学位。"_s, u"博"_s, u"2007年07月01日"_s, u"材料学院"_s},
        {TS, nullptr, u"会计学专业管理学硕士学位。"_s, u"硕"_s, u"2007年12月05日"_s, u"管理学院"_s},
        {ZS, u"MBA", u"工商管理硕士学位。"_s, u"硕"_s, u"2007年06月30日"_s, u"理学院"_s},
        {ZS, u"EMBA", u"工商管理硕士学位。"_s, u"硕"_s, {}, {}},
        {ZS, u"MPA", u"公共管理硕士学位。"_s, u"硕"_s, {}, {}},
        {ZS, u"E法律硕士", u"法律硕士学位。"_s, u"硕"_s, {}, {}},
        {ZS, u"工程硕士", u"应用数学领域工程硕士学位。"_s, u"硕"_s, {}, {}},
        {ZS, u"口腔医学(同等学力)", u"口腔医学硕士学位。"_s, u"硕"_s, {}, {}},
        {ZS, u"临床医学", u"临床医学硕士学位。"_s, u"硕"_s, {}, {}},
        {ZS, u"同等学力", u"管理学硕士学位。"_s, u"硕"_s, {}, {}},
        {ZS, u"农业推广硕士", u"农业推广硕士学位。"_s, u"硕"_s, {}, {}},
        {ZS, u"兽医硕士", u"兽医硕士学位。"_s, u"硕"_s, {}, {}},
        {ZS, u"高校教师", u"应用数学专业理学硕士学位。"_s, u"硕"_s, {}, {}},
        {ZS, u"MPH", u"MPH硕士学位。"_s, u"硕"_s, {}, {}},
        {ZS, u"mba", u"mba硕士学位。"_s, u"硕"_s, {}, {}},   // compared exactly
        {ZS, nullptr, u"硕士学位。"_s, u"硕"_s, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(c.kind + u' ' + QString::fromUtf16(c.zylx ? c.zylx : u"-")).toStdString());
        PageRun run(c.kind);
        run.record = decisionRow();
        if (c.zylx)
            run.record.set(u"Zylx"_s, QString::fromUtf16(c.zylx));
        run.draw(u"pageDecision"_s);
        const QStringList texts = textsOf(run.target.log());
        // 15 texts because pageNum is unset.
        ASSERT_EQ(texts.size(), 15);   // no page mark set
        EXPECT_EQ(texts[0], u" Halvenor学位评定委员会授予"_s + c.title + u"士学位的决定 "_s);
        EXPECT_EQ(texts[1], u"经第届学位评定委员会第次会议讨论通过，决定授予王晓明"_s);   // no term typed
        EXPECT_EQ(texts[2], c.degree);
        // With no figures in gXWYH the spaces around each figure's place remain; only the figure
        // itself is missing.
        EXPECT_EQ(texts[3], u"委    员     人"_s);   // no figures entered
        EXPECT_EQ(texts[5], u"同意授予"_s + c.title + u"士学位        票"_s);
        // Date and remark are checked only where a case gives them; the ZS cases repeat the XS
        // columns.
        if (!c.date.isEmpty()) {
            EXPECT_EQ(texts[10], c.date);
            EXPECT_EQ(texts[14], c.remark);
        }
    }
}

TEST(Decision, BlankFormPrintsNoValueOfTheStudent)
{
    PageRun run(XS);
    run.record = decisionRow();
    // emptyForm drops every value taken from the record, including the degree word 硕, while the
    // committee figures and the page mark still print. That gives 13 texts: the date, certificate
    // number and remark texts disappear completely.
    run.canvas.emptyForm = true;
    run.tp.state->gXWYH = {u"25"_s, u"21"_s, u"20"_s, u"1"_s, u"0"_s, QString()};
    run.canvas.pageNum = u"— 8 —"_s;
    run.draw(u"pageDecision"_s);
    EXPECT_EQ(textsOf(run.target.log()),
              (QStringList{u" Halvenor学位评定委员会授予士学位的决定 "_s,
                           u"经第届学位评定委员会第次会议讨论通过，决定授予"_s, u"士学位。"_s,
                           u"委    员   25  人"_s, u"出席会议   21  人"_s, u"同意授予士学位   20     票"_s,
                           u"不同意授予士学位 1     票"_s, u"弃             权 0     票"_s,
                           u" 学位评定委员会主席："_s, u" 学位评定委员会公章："_s, u"学位证书编号"_s, u"备注:"_s,
                           u"— 8 —"_s}));
}

// ---- the abstract --------------------------------------------------------------------

namespace {

// xh must match the name writeAbstract gives the memo file, or the page finds no abstract for the
// row.
PageRecord abstractRow(const QString &xh = u"XB2007010001"_s)
{
    PageRecord r;
    for (const auto &[c, v] : std::initializer_list<std::pair<const char16_t *, QString>>{
             {u"xh", xh}, {u"xm", u"李娜"_s}, {u"xb", u"女"_s}, {u"csrq", u"1978-04-09"_s}, {u"rxny", u"2003-09-01"_s},
             {u"dsxm", u"周海"_s}, {u"hbxwrq", u"2007-06-30"_s}, {u"hbzymc", u"材料学"_s}, {u"hbml", u"工学"_s},
             {u"bslwtm", u"纳米材料的制备"_s}})
        r.set(QString::fromUtf16(c), v);
    return r;
}

// The file goes into the memo folder of the given table. Passing another batch's table places it
// where the page for XB200701 does not look.
void writeAbstract(PageRun &run, const QStringList &lines, const QString &table = u"XB200701"_s,
                   const QString &xh = u"XB2007010001"_s)
{
    const auto path = memoFilePath(run.tp.folder, MemoKind::Abstract, table, QString(), xh);
    ASSERT_TRUE(path);
    ASSERT_TRUE(writeTextLines(*path, lines));
}

} // namespace

TEST(Abstract, HeadingSketchAndLines)
{
    PageRun run(XB, u"XB200701"_s);
    run.record = abstractRow();
    // "END CN" is not printed; the list expects only the other three lines.
    writeAbstract(run, {u"第一行"_s, u"第二行"_s, u"END CN"_s, u"First line"_s});
    run.draw(u"pageAbstract"_s);
    EXPECT_EQ(textsOf(run.target.log()),
              (QStringList{u" 博士学位论文中文摘要 "_s, u"论文题目:"_s, u"纳米材料的制备"_s, u"作者简介:"_s,
                           u"李娜，女，1978年04月生，2003年从师于周海教授，"_s, u"于2007年06月毕业于Halvenor材料学,"_s,
                           u"并获工学博士学位。"_s, u"中文摘要:"_s, u"第一行"_s, u"第二行"_s, u"First line"_s}));
    const auto t = run.placed();
    // h3 converts a 14 pt row into base rows; W3 positions use the same factor.
    const double h3 = 14.0 / 11;   // a row at 14 pt in base rows
    EXPECT_DOUBLE_EQ(t[0].size, 16);
    EXPECT_TRUE(t[0].bold);
    // The 16 pt heading starts at row 2, with its quarter-row offset scaled to 16 pt.
    EXPECT_NEAR(t[0].y, 2 + 0.25 * 16 / 11, 1e-9);
    EXPECT_TRUE(t[1].bold);
    EXPECT_FALSE(t[2].bold);
    EXPECT_NEAR(t[2].x, 5 * h3 + 0.5 * h3, 1e-9);   // title at 5.5 W3
    // The sketch line starts a tenth of a twip from the origin, which becomes 0.1/220 units, plus
    // half a 14 pt character.
    EXPECT_NEAR(t[5].x, 0.1 / em + 0.5 * h3, 1e-9);   // a tenth of a twip, then half W3
    // The abstract's first line at 2 + 7 H3, the next one row lower; END CN leaves one empty row.
    EXPECT_DOUBLE_EQ(t[8].size, 11);
    // The abstract body returns to 11 pt, seven 14 pt rows below the heading's row 2, with x 1.5.
    EXPECT_NEAR(t[8].y, 2 + 7 * h3 + 0.25, 1e-9);
    EXPECT_NEAR(t[8].x, 1.5, 1e-9);
    EXPECT_NEAR(t[9].y, t[8].y + 1, 1e-9);
    // The line after END CN is two rows down, because the marker leaves one empty row.
    EXPECT_NEAR(t[10].y, t[9].y + 2, 1e-9);
    // No outline on paper; the base size and units are left.
    EXPECT_TRUE(run.target.lines().isEmpty());
    EXPECT_DOUBLE_EQ(run.target.fontSize(), 11);
    EXPECT_FALSE(run.target.fontBold());
    EXPECT_FLOAT_EQ(run.canvas.charH, float(em));
    // All lines fit on the sheet, so no cut is reported.
    EXPECT_TRUE(run.cuts.isEmpty());
}

TEST(Abstract, Cases)
{
    const QStringList fixed = {u" 博士学位论文中文摘要 "_s, u"论文题目:"_s, u"作者简介:"_s, u"中文摘要:"_s};
    {
        SCOPED_TRACE("blank form: the fixed words only, no line of the file");
        PageRun run(XB, u"XB200701"_s);
        run.record = abstractRow();
        run.canvas.emptyForm = true;
        writeAbstract(run, {u"第一行"_s});
        run.draw(u"pageAbstract"_s);
        // Four texts: the heading and three labels. The title and sketch come from the record and
        // the abstract from the file, and all of these are suppressed.
        EXPECT_EQ(textsOf(run.target.log()), fixed);
    }
    {
        SCOPED_TRACE("no file, a file in another batch's folder: no abstract lines");
        PageRun run(XB, u"XB200701"_s);
        run.record = abstractRow();
        writeAbstract(run, {u"别的批次"_s}, u"XB200702"_s);
        run.draw(u"pageAbstract"_s);
        // 8 texts: the four fixed words, the title and three sketch lines, with no abstract line.
        EXPECT_EQ(textsOf(run.target.log()).size(), 8);
    }
    {
        SCOPED_TRACE("without END CN the lines follow each other; an empty row is kept");
        PageRun run(XB, u"XB200701"_s);
        run.record = abstractRow();
        writeAbstract(run, {u"甲"_s, QString(), u"乙"_s});
        run.draw(u"pageAbstract"_s);
        const auto t = run.placed();
        // An empty line draws nothing but still takes a row: 8 + 2 texts, with 甲 and 乙 two rows
        // apart.
        ASSERT_EQ(t.size(), 10);
        EXPECT_NEAR(t[9].y - t[8].y, 2, 1e-9);
    }
    {
        SCOPED_TRACE("no row: an empty sketch and no file");
        PageRun run(XB, u"XB200701"_s);
        run.draw(u"pageAbstract"_s);
        const QStringList texts = textsOf(run.target.log());
        // Without a record the title is empty and draws nothing, so 4 fixed texts plus 3 sketch
        // lines make 7. The first sketch line keeps only its punctuation and fixed words.
        EXPECT_EQ(texts.size(), 7);
        EXPECT_TRUE(texts.contains(u"，，生，从师于教授，"_s));
    }
}

TEST(Abstract, StopsAtTheFootOfTheSheetOnPaperAndPreviewAlikeAndReportsTheCut)
{
    QStringList lines;
    for (int i = 1; i <= 80; ++i)
        lines.append(u"第"_s + QString::number(i) + u"行"_s);
    int printed[2] = {};
    // At 15 pt the rows grow with the font, so the same number of lines fits; base is then 300
    // twips per row.
    const double sizes[2] = {11, 15};   // paper, and a zoomed preview
    for (int k = 0; k < 2; ++k) {
        PageRun run(XB, u"XB200701"_s);
        run.record = abstractRow();
        writeAbstract(run, lines);
        run.draw(u"pageAbstract"_s, sizes[k]);
        const QStringList texts = textsOf(run.target.log());
        // The 8 heading, label and sketch texts are taken off the count, leaving abstract lines
        // only.
        printed[k] = int(texts.size()) - 8;
        ASSERT_EQ(run.cuts.size(), 1);
        EXPECT_EQ(run.cuts[0].xh, u"XB2007010001"_s);
        EXPECT_EQ(run.cuts[0].xm, u"李娜"_s);
        // The last line printed ends on the sheet.
        const Entry last = run.target.texts().last();
        const double base = sizes[k] * 20;
        // Removing the quarter-row offset gives the row where the last line starts, and +1 gives
        // where it ends. That end must not pass sheetFootRows.
        EXPECT_LE((last.y - base / 4 - orgY) / base + 1, sheetFootRows() + 1e-9);
    }
    EXPECT_GT(printed[0], 50);
    EXPECT_LT(printed[0], 80);
    EXPECT_EQ(printed[0], printed[1]);
    // A4 at 11 pt: the last line printed lies inside the sheet.
    EXPECT_LT(576 + sheetFootRows() * em, 16838);
}
