// The layout interpreter and the memo block on the recording target (11 pt:
// charW = charH = 220 twips, a Latin character half a charW).
#include "data/appstate.h"
#include "data/memopaths.h"
#include "data/textfile.h"
#include "data/textutil.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"
#include "print/kit/recordingtarget.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Entry = RecordingTarget::Entry;
using Form = LayoutText::Form;

namespace {

// Expected places are written in charW/charH and multiplied by this to give twips on the recording
// target.
constexpr double u = 220;

// Each test, and each case of a table, builds its own fixture, so a flag such as emptyForm set by
// one case cannot carry into the next.
struct Fixture
{
    TempProgram program;
    RecordingTarget target;
    PageCanvas canvas;
    PageRecord record;
    QList<MemoCut> cuts;
    std::unique_ptr<PageContext> page;

    Fixture()
    {
        target.setFontSize(11);
        canvas.orgX = 1000;
        canvas.orgY = 2000;
        // Measured after the font size is set, so charW and charH come from 11 pt; the origin of
        // 1000, 2000 twips is added to every expected drawn position.
        canvas.measure(target);
        program.state->gDBKind = u"学历硕士数据库"_s;
        // The memo tests write their files under this table's name.
        program.state->gTable = u"XS200701"_s;
        // Built last, from members already set up. The tests change canvas, record and state
        // afterwards, and layoutText sees those changes through page.
        page = std::make_unique<PageContext>(PageContext{canvas, record, *program.state, QDate(), &cuts});
    }
};

} // namespace

// Every source is laid out twice: first with the row below, then on a blank form, where only
// labels, vote figures and the page mark keep their text. Column names match in any case, so "XM"
// reads xm. A numeric 0 still prints as "0".
TEST(PageLayout, TextSourcesAndForms)
{
    struct Case
    {
        const char *name;
        LayoutText source;
        QString filled;   // with the row below
        QString blank;    // on a blank form
    };
    // Dates are read from "1980-03-05" as well as from "2007年12月31日". A period joins the start and
    // end year-months with 至, keeps 至 when one side is missing, and is empty when both are.
    // voteFigure appends gFWYH at its index to the label: index 0 gives "7", while index 4 was
    // never set and index 9 is out of range, so both leave the label alone.
    const Case cases[] = {
        {"label", label(u" 姓 名 "_s), u" 姓 名 "_s, u" 姓 名 "_s},
        {"as stored", column(u"XM"_s), u" 王 五 "_s, QString()},
        {"trimmed", column(u"xm"_s, Form::Trimmed), u"王 五"_s, QString()},
        {"full date", column(u"csrq"_s, Form::FullDate), u"1980年03月05日"_s, QString()},
        {"year and month", column(u"csrq"_s, Form::YearMonth), u"1980年03月"_s, QString()},
        {"year", column(u"csrq"_s, Form::Year), u"1980"_s, QString()},
        {"month, no leading zero", column(u"csrq"_s, Form::Month), u"3"_s, QString()},
        {"a date that is no date", column(u"bad"_s, Form::FullDate), QString(), QString()},
        {"a number", column(u"n"_s), u"0"_s, QString()},
        {"null", column(u"nul"_s), QString(), QString()},
        {"missing column", column(u"nosuch"_s), QString(), QString()},
        {"period", period(u"csrq"_s, u"ysrq"_s), u"1980年03月至2007年12月"_s, QString()},
        {"period without end", period(u"csrq"_s, u"nosuch"_s), u"1980年03月至"_s, QString()},
        {"period without start", period(u"bad"_s, u"ysrq"_s), u"至2007年12月"_s, QString()},
        {"period, neither", period(u"bad"_s, u"nul"_s), QString(), QString()},
        {"vote figure", voteFigure(u"委    员   "_s, 0), u"委    员   7"_s, u"委    员   7"_s},
        {"empty vote figure", voteFigure(u"弃权 "_s, 4), u"弃权 "_s, u"弃权 "_s},
        {"vote item out of range", voteFigure(u"x"_s, 9), u"x"_s, u"x"_s},
        {"page mark", pageMarkText(), u"\u2014 3 \u2014"_s, u"\u2014 3 \u2014"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.record.set(u"xm"_s, u" 王 五 "_s);
        f.record.set(u"csrq"_s, u"1980-03-05"_s);
        f.record.set(u"ysrq"_s, u"2007年12月31日"_s);
        f.record.set(u"bad"_s, u"不详"_s);
        f.record.set(u"n"_s, 0);
        f.record.set(u"nul"_s, QVariant());
        f.program.state->gFWYH[0] = u"7"_s;
        f.program.state->gFWYH[5] = u"9"_s;
        // The page mark source prints this mark, "— 3 —".
        f.canvas.pageNum = PageCanvas::pageMark(3);
        EXPECT_EQ(layoutText(*f.page, c.source), c.filled);
        // Set on the same fixture after the filled check, so the second call sees the blank form.
        f.canvas.emptyForm = true;
        EXPECT_EQ(layoutText(*f.page, c.source), c.blank);
    }
}

// columnFor redirects one column name to another column. Its key matches in any case, and without
// the options a column reads itself.
TEST(PageLayout, ColumnsReadUnderAnotherName)
{
    Fixture f;
    f.record.set(u"hsxwzymc"_s, u"软件工程"_s);
    f.record.set(u"hszy"_s, u"计算机技术"_s);
    LayoutOptions o;
    o.columnFor.insert(u"hsxwzymc"_s, u"hszy"_s);
    EXPECT_EQ(layoutText(*f.page, column(u"hsxwzymc"_s), o), u"计算机技术"_s);
    EXPECT_EQ(layoutText(*f.page, column(u"HSXWZYMC"_s), o), u"计算机技术"_s);
    EXPECT_EQ(layoutText(*f.page, column(u"hsxwzymc"_s)), u"软件工程"_s);
}

// Each step is one call of the canvas at the place the step names.
TEST(PageLayout, StepsMakeTheirCanvasCalls)
{
    Fixture f;
    f.record.set(u"xm"_s, u"王五"_s);
    // Texts are centred over their width. 姓名 is 2 charW wide over 3 from x 0, so it starts at 0.5.
    // AB is two half-width Latin characters, 1 charW, over 4 from 20, so it starts at 21.5. Each
    // text sits a quarter charH below its row. On row 4 a plain cell's border runs from 4 to 6.
    // cellTall(5, 3) follows moveTo(10) and a text of 2, so its border lands at 15.
    const LayoutStep steps[] = {
        row(4),
        text(3, label(u"姓名"_s)), cell(3),      // centred over 3 at x 0, border at 3
        text(6, column(u"xm"_s)),                // centred over 6 at x 3
        moveTo(10), text(2, label(u"年"_s)),      // no border for a move
        cellTall(5, 3),                          // border at 15, 3 long
        textAt(20, 4, label(u"AB"_s)),           // centred over 4 from x 20, same row
        textAtY(1, 7.5, 2, label(u"月"_s)),      // row 7.5
        moveTo(30, 9), cell(2),                  // border at 32 from row 9
        leftAt(2, 11, label(u"左"_s)),
        rule(4, 42, 12.5),
        lineStep(1, 2, 3, 4),
    };
    // The target records entries in step order, which is the order of the expected lists.
    runLayout(*f.page, f.target, steps);
    struct T
    {
        QString text;
        double x, y;   // in charW/charH from the origin
    };
    const T texts[] = {
        {u"姓名"_s, 0.5, 4.25}, {u"王五"_s, 5, 4.25}, {u"年"_s, 10.5, 4.25}, {u"AB"_s, 21.5, 4.25},
        {u"月"_s, 1.5, 7.75}, {u"左"_s, 2, 11.25},
    };
    const QList<Entry> drawn = f.target.texts();
    ASSERT_EQ(drawn.size(), std::size(texts));
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(texts[i].text.toStdString());
        EXPECT_EQ(drawn.at(i).text, texts[i].text);
        EXPECT_DOUBLE_EQ(drawn.at(i).x, 1000 + texts[i].x * u);
        EXPECT_DOUBLE_EQ(drawn.at(i).y, 2000 + texts[i].y * u);
    }
    struct Ln
    {
        double x1, y1, x2, y2;
    };
    // Only cell, cellTall, rule and lineStep draw lines; moves and texts draw none.
    const Ln lines[] = {{3, 4, 3, 6}, {15, 4, 15, 7}, {32, 9, 32, 11}, {4, 12.5, 42, 12.5}, {1, 2, 3, 4}};
    const QList<Entry> ls = f.target.lines();
    ASSERT_EQ(ls.size(), std::size(lines));
    for (qsizetype i = 0; i < ls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(ls.at(i).x, 1000 + lines[i].x1 * u);
        EXPECT_DOUBLE_EQ(ls.at(i).y, 2000 + lines[i].y1 * u);
        EXPECT_DOUBLE_EQ(ls.at(i).x2, 1000 + lines[i].x2 * u);
        EXPECT_DOUBLE_EQ(ls.at(i).y2, 2000 + lines[i].y2 * u);
    }
    // The cursor ends where leftAt put it, at 2 and 11, measured from the origin without adding
    // it; rule and lineStep leave it in place.
    EXPECT_DOUBLE_EQ(f.canvas.curX, 2 * u);
    EXPECT_DOUBLE_EQ(f.canvas.curY, 11 * u);
}

// A vertical label and a text printed larger for itself alone.
TEST(PageLayout, VerticalAndLargerTexts)
{
    // Vertical text puts each character on its own line, 1.5 charH apart, centred on x 2. 论 and 文
    // are 1 charW wide and start at 1.5; A is half as wide and starts at 1.75. larger(…, 3) prints
    // 标题 at 14 pt: 2 × 14/11 charW wide and centred over 42, it starts at 21 minus half that. The
    // next text is back at 11 pt.
    Fixture f;
    const LayoutStep steps[] = {
        verticalAt(2, 10, 1.5, label(u"论文A"_s)),
        larger(textAtY(0, 20, 42, label(u"标题"_s)), 3),
        leftAt(1, 22, label(u"正文"_s)),
    };
    runLayout(*f.page, f.target, steps);
    struct T
    {
        QString text;
        double x, y;    // charW/charH from the origin
        double size;
    };
    // Character i (from 1) centred on x 2, its top at 10 + 1.5 i - 0.75.
    const T texts[] = {
        {u"论"_s, 1.5, 10.75, 11}, {u"文"_s, 1.5, 12.25, 11}, {u"A"_s, 1.75, 13.75, 11},
        {u"标题"_s, 21 - 2 * 14.0 / 11 / 2, 20.25, 14}, {u"正文"_s, 1, 22.25, 11},
    };
    const QList<Entry> drawn = f.target.texts();
    ASSERT_EQ(drawn.size(), std::size(texts));
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(texts[i].text.toStdString());
        EXPECT_EQ(drawn.at(i).text, texts[i].text);
        EXPECT_NEAR(drawn.at(i).x, 1000 + texts[i].x * u, 1e-6);
        EXPECT_NEAR(drawn.at(i).y, 2000 + texts[i].y * u, 1e-6);
        EXPECT_EQ(drawn.at(i).fontSize, texts[i].size);
    }
    // The target's font size is back to 11 after the larger text.
    EXPECT_EQ(f.target.fontSize(), 11);
}

// The memo block: lines from curY at the pitch, stopping above the limit.
TEST(PageLayout, MemoBlockStopsAboveItsLimit)
{
    struct Case
    {
        const char *name;
        double startY;
        double pitch;
        double limit;
        int lines;
        int printed;
        bool cut;
    };
    const Case cases[] = {
        // Line n ends at start + pitch n + 1.25.
        {"exact fit", 0, 1, 10.25, 9, 9, false},
        {"one over an exact fit", 0, 1, 10.25, 10, 9, true},
        {"just short", 0, 1, 10.24, 9, 8, true},
        {"from y 5, pitch 1.5", 5, 1.5, 20, 20, 9, true},
        {"nothing fits", 0, 1.2, 2, 3, 0, true},
        {"no lines", 0, 1.2, 2, 0, 0, false},
        {"first line at curY", 2, -1.2, 41.2, 40, 32, true},   // 2 + 1.2 (n - 1) + 1.25 <= 41.2
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.record.set(u"xh"_s, u"S1"_s);
        f.record.set(u"xm"_s, u"王五"_s);
        QStringList lines;
        for (int i = 1; i <= c.lines; ++i)
            lines.append(u"行"_s + QString::number(i));
        // The memo is written where printMemoBlock looks for the Results memo of student S1 in
        // table XS200701.
        const auto path = memoFilePath(f.program.folder, MemoKind::Results, u"XS200701"_s, u"XS"_s, u"S1"_s);
        ASSERT_TRUE(path);
        ASSERT_TRUE(writeTextLines(*path, lines));
        // curY is in twips from the origin, while startY is in charH.
        f.canvas.curY = c.startY * u;
        // A negative pitch in the table: the first line at curY itself.
        const bool stepBefore = c.pitch > 0;
        const double pitch = std::abs(c.pitch);
        // The 3 is the block's x in charW, where every drawn line starts; somePage is the page
        // name the cut records.
        const MemoBlock block{MemoKind::Results, 3, pitch, c.limit, u"somePage"_s, stepBefore};
        EXPECT_EQ(printMemoBlock(*f.page, f.target, block), c.printed);
        const QList<Entry> drawn = f.target.texts();
        ASSERT_EQ(drawn.size(), c.printed);
        for (int n = 1; n <= c.printed; ++n) {
            EXPECT_DOUBLE_EQ(drawn.at(n - 1).x, 1000 + 3 * u);
            // Each line is drawn a quarter charH below its row.
            const double y = c.startY + pitch * (stepBefore ? n : n - 1);
            EXPECT_NEAR(drawn.at(n - 1).y, 2000 + (y + 0.25) * u, 1e-6);
        }
        ASSERT_EQ(f.cuts.size(), c.cut ? 1 : 0);
        if (c.cut) {
            EXPECT_EQ(f.cuts.at(0).xh, u"S1"_s);
            EXPECT_EQ(f.cuts.at(0).page, u"somePage"_s);
        }
    }
}

// The student number is trimmed as the entry windows save it; the memo
// folder of a merged table is its whole name.
TEST(PageLayout, MemoLinesFromTheStudentsFile)
{
    // The record's student number has spaces, yet the file read is XSS1.cg. A table named HZ_…
    // keeps that whole name as its memo folder. The Resolution memo has no file here and gives no
    // lines. A blank form gives none even though the file exists.
    Fixture f;
    f.record.set(u"xh"_s, u" S1 "_s);
    const QString dir = f.program.path(u"data/chengguo/HZ_XS200701"_s);
    f.program.state->gTable = u"HZ_XS200701"_s;
    ASSERT_TRUE(writeTextLines(dir + u"/XSS1.cg"_s, {u"甲"_s, u"乙"_s}));
    EXPECT_EQ(memoLines(*f.page, MemoKind::Results), (QStringList{u"甲"_s, u"乙"_s}));
    EXPECT_TRUE(memoLines(*f.page, MemoKind::Resolution).isEmpty());
    f.canvas.emptyForm = true;
    EXPECT_TRUE(memoLines(*f.page, MemoKind::Results).isEmpty());
}

#include "print/kit/drawtarget.h"
#include "widgets/windowfonts.h"

// "隶书" falls back through the same faces as the windows' clerical font.
TEST(PageLayout, ClericalFaceFallsBackAsInTheWindows)
{
    // The second argument asks for bold, which the font keeps; 宋体 keeps its own family.
    const DesignFont clerical(u"隶书"_s, true, false);
    EXPECT_EQ(clerical.font().families(), liShu(12).families());
    EXPECT_TRUE(clerical.font().bold());
    const DesignFont song(u"宋体"_s, false, false);
    EXPECT_EQ(song.font().family(), u"宋体"_s);
}
