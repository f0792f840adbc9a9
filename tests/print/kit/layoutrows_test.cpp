// Further text sources and row units of the layout interpreter, and the row's
// values as parts of a joined text (recording target, 11 pt: charW = charH =
// 220 twips).
#include "data/appstate.h"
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

struct Fixture
{
    TempProgram program;
    RecordingTarget target;
    PageCanvas canvas;
    PageRecord record;
    std::unique_ptr<PageContext> page;

    Fixture()
    {
        target.setFontSize(11);
        canvas.orgX = 1000;
        canvas.orgY = 2000;
        canvas.measure(target);
        page = std::make_unique<PageContext>(PageContext{canvas, record, *program.state, QDate()});
        record.set(u"from"_s, u"2005-09-01"_s);
        record.set(u"to"_s, u"2006年6月30日"_s);
        record.set(u"bad"_s, u"未定"_s);
        record.set(u"empty"_s, u""_s);
        record.set(u"nul"_s, QVariant());
    }
};

} // namespace

TEST(PageLayout, DatesThatKeepATextThatIsNoDateAndWholePeriods)
{
    struct Case
    {
        const char *name;
        LayoutText source;
        QString filled;
    };
    const Case cases[] = {
        {"full date", column(u"from"_s, Form::FullDateOrText), u"2005年09月01日"_s},
        {"year and month", column(u"to"_s, Form::YearMonthOrText), u"2006年06月"_s},
        {"no date, full", column(u"bad"_s, Form::FullDateOrText), u"未定"_s},
        {"no date, year and month", column(u"bad"_s, Form::YearMonthOrText), u"未定"_s},
        {"empty", column(u"empty"_s, Form::FullDateOrText), QString()},
        {"null", column(u"nul"_s, Form::YearMonthOrText), QString()},
        {"missing", column(u"nosuch"_s, Form::YearMonthOrText), QString()},
        {"whole period", wholePeriod(u"from"_s, u"to"_s), u"2005年09月至2006年06月"_s},
        {"whole period, end no date", wholePeriod(u"from"_s, u"bad"_s), u"2005年09月至未定"_s},
        {"whole period, end null", wholePeriod(u"from"_s, u"nul"_s), QString()},
        {"whole period, start empty", wholePeriod(u"empty"_s, u"to"_s), QString()},
        {"whole period, end missing", wholePeriod(u"from"_s, u"nosuch"_s), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        EXPECT_EQ(layoutText(*f.page, c.source), c.filled);
        f.canvas.emptyForm = true;
        EXPECT_EQ(layoutText(*f.page, c.source), QString());
    }
}

// With a row unit the rows' y (rows, moves, texts' y) are in that unit; rules
// and borders stay in charH.
TEST(PageLayout, RowUnitMovesRowsNotRulesOrBorderLengths)
{
    // With rowUnit 300 a row number y lands at 300*y twips below orgY. Cell widths, rule positions
    // and cell heights are still counted in the 220-twip charW and charH.
    Fixture f;
    LayoutOptions o;
    o.rowUnit = 300;
    const LayoutStep steps[] = {
        row(2), cellTall(3, 2.5),
        textAtY(0, 4, 2, label(u"甲"_s)),
        moveTo(1, 6), text(2, label(u"乙"_s)),
        rule(0, 42, 2.5),
    };
    runLayout(*f.page, f.target, steps, o);
    const QList<Entry> log = f.target.log();
    ASSERT_EQ(log.size(), 4);
    // row(2) puts the cell at 2 * 300 = 600 below the origin at 2000, not at 2 * 220.
    EXPECT_DOUBLE_EQ(log[0].y, 2000 + 600);
    // The cell's height of 2.5 is taken in charH, so it spans 2.5 * 220 = 550 twips and not 750.
    EXPECT_DOUBLE_EQ(log[0].y2, 2000 + 600 + 2.5 * 220);
    // cellTall's column 3 is counted in charW: 3 * 220 = 660 right of orgX.
    EXPECT_DOUBLE_EQ(log[0].x, 1000 + 660);
    // The text at row 4 is placed at 4 * 300 = 1200 twips, plus the 55-twip offset the test
    // expects for text.
    EXPECT_DOUBLE_EQ(log[1].y, 2000 + 1200 + 55);
    EXPECT_DOUBLE_EQ(log[2].y, 2000 + 1800 + 55);
    // moveTo's column 1 gives 220 twips, and the text sits a further 110 twips to its right.
    EXPECT_DOUBLE_EQ(log[2].x, 1000 + 220 + 110);
    // The rule's 2.5 stays in charH, so it lies 550 below orgY even though rows are in 300-twip
    // units.
    EXPECT_DOUBLE_EQ(log[3].y, 2000 + 2.5 * 220);
    // curY is relative to the origin and is left by the last move: 6 rows * 300 = 1800.
    EXPECT_DOUBLE_EQ(f.canvas.curY, 1800);
}

// Keys are matched without regard to case. part() reports a null value as an empty string but an
// absent key as nullopt. text() gives nullopt for the null value. The integer 0 comes back as "0",
// and a default-constructed record holds no keys.
TEST(PageRecord, PartsTellNullFromMissing)
{
    PageRecord r;
    r.set(u"XH"_s, u"A1"_s);
    r.set(u"xm"_s, QVariant());
    r.set(u"n"_s, 0);
    EXPECT_EQ(r.part(u"xh"_s), std::optional<QString>(u"A1"_s));
    EXPECT_EQ(r.part(u"XM"_s), std::optional<QString>(QString()));
    EXPECT_EQ(r.part(u"n"_s), std::optional<QString>(u"0"_s));
    EXPECT_EQ(r.part(u"nosuch"_s), std::nullopt);
    EXPECT_EQ(r.text(u"xm"_s), std::nullopt);
    EXPECT_EQ(PageRecord().part(u"xh"_s), std::nullopt);
}
