// The printed query result on the recording target: title, frame, serial
// column, rules, 26 rows a page, the width rule and its cut, the page numbers.
#include "data/settings.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pageregistry.h"
#include "print/kit/recordingtarget.h"
#include "print/kit/ruledlist.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;
using Entry = RecordingTarget::Entry;

namespace {

// A print of the list at 11 pt from the origin 576/576 with line width 6.
struct Printed
{
    RecordingTarget target;
    PageCanvas canvas;
    double w = 0, h = 0;

    explicit Printed(const RuledList &list)
    {
        target.setFontName(u"宋体"_s);
        target.setFontSize(11);
        canvas.orgX = 576;
        canvas.orgY = 576;
        canvas.measure(target);
        w = canvas.charW;
        h = canvas.charH;
        printRuledList(target, canvas, list, 6);
    }
    // A text's top in charH from the origin, and its centre in charW.
    double top(const Entry &e) const { return (e.y - 576) / h; }
    double centre(const Entry &e) const { return (e.x - 576 + e.width / 2) / w; }
    QList<Entry> texts(int page) const
    {
        QList<Entry> out;
        for (const Entry &e : target.page(page))
            if (e.type == Entry::Text)
                out.append(e);
        return out;
    }
    QList<Entry> lines(int page) const
    {
        QList<Entry> out;
        for (const Entry &e : target.page(page))
            if (e.type == Entry::Line)
                out.append(e);
        return out;
    }
    std::optional<Entry> text(int page, const QString &t) const
    {
        for (const Entry &e : target.page(page))
            if (e.type == Entry::Text && e.text == t)
                return e;
        return std::nullopt;
    }
};

RuledList sample(int rows, const QList<int> &sizes = {20, 10, 10})
{
    QList<QStringList> cells;
    for (int i = 1; i <= rows; ++i)
        cells.append({u"XS2007010"_s + QString::number(i).rightJustified(3, u'0'), u"王明"_s, u"导师"_s});
    return queryResultList(queryResultTitle(u"姓名"_s, u" LIKE "_s, u"王"_s), {u"学号"_s, u"姓名"_s, u"导师姓名"_s},
                           cells, queryColumnWidths(sizes));
}

} // namespace

TEST(QueryResultPage, OnePageGeometry)
{
    Printed p(sample(3));
    ASSERT_EQ(p.target.count(Entry::NewPage), 0);
    // Title: bold, 13 pt, centred over 60, its top a quarter charH down.
    const auto title = p.text(0, u"Halvenor姓名 LIKE 王学生名单"_s);
    ASSERT_NE(title, std::nullopt);
    EXPECT_TRUE(title->bold);
    EXPECT_DOUBLE_EQ(title->fontSize, 13);
    EXPECT_NEAR(p.top(*title), 0.25, 1e-6);
    EXPECT_NEAR(p.centre(*title), 30, 1e-6);
    // Frame 0,2 to 58,43 at line width 12; the rest at 6.
    int thick = 0;
    for (const Entry &l : p.lines(0)) {
        if (l.width == 12) {
            ++thick;
            for (double x : {l.x, l.x2})
                EXPECT_TRUE(std::abs(x - 576) < 1e-6 || std::abs(x - 576 - 58 * p.w) < 1e-6);
            for (double y : {l.y, l.y2})
                EXPECT_TRUE(std::abs(y - 576 - 2 * p.h) < 1e-6 || std::abs(y - 576 - 43 * p.h) < 1e-6);
        } else {
            EXPECT_EQ(l.width, 6);
        }
    }
    EXPECT_EQ(thick, 4);
    // Column rules at 4, 4 + 10, + 5, + 5 from y 2 to 43; 26 row rules from 4 to 41.5.
    QList<double> verticals, horizontals;
    for (const Entry &l : p.lines(0)) {
        if (l.width != 6)
            continue;
        if (l.x == l.x2) {
            verticals.append((l.x - 576) / p.w);
            EXPECT_NEAR((l.y - 576) / p.h, 2, 1e-6);
            EXPECT_NEAR((l.y2 - 576) / p.h, 43, 1e-6);
        } else {
            horizontals.append((l.y - 576) / p.h);
            EXPECT_NEAR((l.x2 - l.x) / p.w, 58, 1e-6);
        }
    }
    ASSERT_EQ(verticals.size(), 4);
    EXPECT_NEAR(verticals[0], 4, 1e-6);
    EXPECT_NEAR(verticals[1], 14, 1e-6);
    EXPECT_NEAR(verticals[3], 24, 1e-6);
    ASSERT_EQ(horizontals.size(), 26);
    EXPECT_NEAR(horizontals.first(), 4, 1e-6);
    EXPECT_NEAR(horizontals.last(), 41.5, 1e-6);
    // Header and rows: "序 号" centred in 0..4 at 2.25; row k's texts at 4.25 + 1.5k.
    const auto serial = p.text(0, u"序 号"_s);
    ASSERT_NE(serial, std::nullopt);
    EXPECT_NEAR(p.top(*serial), 2.25, 1e-6);
    EXPECT_NEAR(p.centre(*serial), 2, 1e-6);
    const auto header = p.text(0, u"学号"_s);
    ASSERT_NE(header, std::nullopt);
    EXPECT_NEAR(p.centre(*header), 9, 1e-6);
    for (int k = 0; k < 3; ++k) {
        const auto n = p.text(0, u' ' + QString::number(k + 1));
        ASSERT_NE(n, std::nullopt);
        EXPECT_NEAR(p.top(*n), 4.25 + 1.5 * k, 1e-6);
        EXPECT_NEAR(p.centre(*n), 2, 1e-6);
    }
    // The page number at 44.25, centred over 60, then nothing more.
    const QList<Entry> texts = p.texts(0);
    EXPECT_EQ(texts.last().text, u" 1"_s);
    EXPECT_NEAR(p.top(texts.last()), 44.25, 1e-6);
    EXPECT_NEAR(p.centre(texts.last()), 30, 1e-6);
}

TEST(QueryResultPage, TwentySixRowsAPage)
{
    {
        Printed p(sample(26));
        EXPECT_EQ(p.target.count(Entry::NewPage), 0);
        EXPECT_NE(p.text(0, u" 26"_s), std::nullopt);
    }
    Printed p(sample(27));
    ASSERT_EQ(p.target.count(Entry::NewPage), 1);
    // The first page gets its number before the new page; serials go on.
    EXPECT_EQ(p.texts(0).last().text, u" 1"_s);
    const auto row27 = p.text(1, u" 27"_s);
    ASSERT_NE(row27, std::nullopt);
    EXPECT_NEAR(p.top(*row27), 4.25, 1e-6);
    EXPECT_NE(p.text(1, u"Halvenor姓名 LIKE 王学生名单"_s), std::nullopt);
    EXPECT_EQ(p.texts(1).last().text, u" 2"_s);
}

TEST(QueryResultPage, WidthRuleAndCut)
{
    struct Case
    {
        QList<int> sizes;
        QList<double> widths;
    };
    const Case cases[] = {
        {{40, 40, 40, 40}, {20, 20, 20}},   // sums 20, 40, 60, 80: the fourth is left out
        {{140}, {70}},                      // exactly 70 still prints
        {{142}, {}},
        {{0, 20}, {5, 10}},                 // a size of 0 counts 10
        {{40, 142, 10}, {20}},              // everything after the cut is left out
    };
    for (const Case &c : cases)
        EXPECT_EQ(queryColumnWidths(c.sizes), c.widths);
    // Printed: the cut column appears neither in the header nor in the rows.
    Printed p(sample(1, {40, 40, 142}));
    EXPECT_NE(p.text(0, u"姓名"_s), std::nullopt);
    EXPECT_EQ(p.text(0, u"导师姓名"_s), std::nullopt);
    EXPECT_EQ(p.text(0, u"导师"_s), std::nullopt);
}

TEST(QueryResultPage, EmptyResultPrintsOnlyThePageNumber)
{
    Printed p(sample(0));
    const QList<Entry> texts = p.texts(0);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts.first().text, u" 1"_s);
    EXPECT_EQ(p.target.count(Entry::Line), 0);
    EXPECT_EQ(p.target.count(Entry::NewPage), 0);
}

TEST(QueryResultPage, SizesFromTheSettings)
{
    TempProgram t;
    ASSERT_TRUE(writeIni(t.folder, wzdIni(), u"学历硕士数据库"_s, u"xh"_s, u"1,C,20,学号,False,"_s));
    ASSERT_TRUE(writeIni(t.folder, wzdIni(), u"学历硕士数据库"_s, u"xm"_s, u"2,C,0,姓名,False,"_s));
    const auto widths = queryColumnWidths(t.folder, u"学历硕士数据库"_s, {u"xh"_s, u"xm"_s});
    ASSERT_TRUE(widths);
    EXPECT_EQ(*widths, (QList<double>{10, 5}));
    // A column without an entry (or a kind without settings) stops the print.
    EXPECT_FALSE(queryColumnWidths(t.folder, u"学历硕士数据库"_s, {u"xh"_s, u"dsxm"_s}));
    EXPECT_FALSE(queryColumnWidths(t.folder, u"专业博士数据库"_s, {u"xh"_s}));
}

TEST(QueryResultPage, RegisteredLandscapeAtTheQueryOrigin)
{
    const PageEntry *e = PageRegistry::instance().find(u"pageQueryResult"_s);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->form.landscape);
    EXPECT_EQ(e->form.orgX, 576);
    EXPECT_EQ(e->form.orgY, 576);
}
