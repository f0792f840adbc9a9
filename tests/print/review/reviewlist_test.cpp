// The two pages of the doctoral review list on the recording target as the
// print run draws them (11 pt, origin 576/576 twips, line width 6): cell
// borders and rules by row, the vertical labels, the supervisor cell, the
// dates, the count table, the memo areas with their cut, and the defence
// committee's size.
#include "data/appstate.h"
#include "data/kinds.h"
#include "data/memopaths.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"
#include "print/kit/recordingtarget.h"
#include "print/review/reviewlist.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace {

using Entry = RecordingTarget::Entry;

// All in twips: 11 pt at 20 twips per point is 220, and the frame's top lies two em below the
// origin, at 1016.
constexpr double em = 220;   // 11 pt in twips: charW and charH of "在"
constexpr double org = 576;
constexpr double frameTop = org + 2 * em;

// Positions in charW / charH from the frame's top-left corner, rounded to 1/1000.
double ux(double x)
{
    // Example: x 1236 gives (1236 − 576) / 220 = 3; rounding to thousandths lets lines drawn at
    // the same coordinate share one map key.
    return std::round((x - org) / em * 1000) / 1000;
}
double uy(double y)
{
    // Same conversion for y, counted from the frame's top at 1016 rather than the origin.
    return std::round((y - frameTop) / em * 1000) / 1000;
}

// One page context: a temp program set to an XB table, a recording target, the canvas and record
// handed to the page, and the cuts the page reports.
struct Sheet
{
    TempProgram tp;
    RecordingTarget target;
    PageCanvas canvas;
    PageRecord record;
    QList<MemoCut> cuts;

    Sheet()
    {
        tp.state->gDBKind = u"学历博士数据库"_s;
        tp.state->gDBFile = u"xlbs_db.mdb"_s;
        tp.state->gTable = u"XB200702"_s;
    }

    void draw(const QString &name)
    {
        // The log is cleared and the font set to 宋体 11 pt before measuring, so charW and charH
        // come out as 220 and every position converts with em.
        target.clearLog();
        target.setFontName(u"宋体"_s);
        target.setFontSize(11);
        canvas.orgX = org;
        canvas.orgY = org;
        canvas.measure(target);
        const PageEntry *e = PageRegistry::instance().find(name);
        ASSERT_NE(e, nullptr);
        // cuts is passed by address so the page can report the memo texts it had to shorten.
        PageContext context{canvas, record, *tp.state, QDate(2007, 6, 15), &cuts, nullptr};
        e->print(context, target, 6);
    }

    // Vertical lines of width 6 by their top: the x of each.
    std::map<double, std::set<double>> borders(double length) const
    {
        // Only width-6 vertical lines of the given length count, keyed by their top row, so the
        // frame's width-12 sides never enter.
        std::map<double, std::set<double>> out;
        for (const Entry &e : target.lines())
            if (e.width == 6 && e.x == e.x2 && std::abs((e.y2 - e.y) / em - length) < 1e-6)
                out[uy(e.y)].insert(ux(e.x));
        return out;
    }
    // Horizontal lines of width 6: y -> start x (each must end at x 42).
    std::map<double, double> rules() const
    {
        // A second rule at the same y overwrites the first rule's start.
        std::map<double, double> out;
        for (const Entry &e : target.lines())
            if (e.width == 6 && e.y == e.y2) {
                EXPECT_DOUBLE_EQ(ux(e.x2), 42);
                out[uy(e.y)] = ux(e.x);
            }
        return out;
    }
    // The texts at a row (text top = row + 1/4).
    QStringList textsAt(double rowY) const
    {
        // Text tops sit a quarter em below their row, so row 12 matches texts at 12.25.
        QStringList out;
        for (const Entry &e : target.texts())
            if (std::abs(uy(e.y) - (rowY + 0.25)) < 1e-3)
                out.append(e.text);
        return out;
    }
    std::optional<Entry> find(const QString &text) const
    {
        // The first text equal to the whole string; a repeated text such as 票 yields its first
        // drawing.
        for (const Entry &e : target.texts())
            if (e.text == text)
                return e;
        return std::nullopt;
    }

    void writeMemo(MemoKind kind, const QString &xh, const QString &ext, const QStringList &lines,
                   const QString &code = u"XB"_s)
    {
        // Keeps the folder and base name from memoFilePath but swaps the extension, so tests can
        // write .CG, .cg or .JY; lines are joined with CRLF and no trailing break.
        const auto path = memoFilePath(tp.folder, kind, tp.state->gTable, code, xh);
        ASSERT_TRUE(path.has_value());
        const QString file = QFileInfo(*path).path() + u'/' + QFileInfo(*path).completeBaseName() + ext;
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join(u"\r\n"_s).toUtf8());
    }
};

std::set<double> xs(std::initializer_list<double> v)
{
    return std::set<double>(v);
}

} // namespace

TEST(ReviewPageOne, FrameBordersAndRulesRowByRow)
{
    Sheet s;
    s.draw(u"pageReviewList1"_s);
    // The frame at twice the line width, 42 x 55 under the title band.
    int frame = 0;
    for (const Entry &e : s.target.lines())
        if (e.width == 12) {
            ++frame;
            EXPECT_TRUE(ux(e.x) == 0 || ux(e.x) == 42) << e.x;
            EXPECT_TRUE(uy(e.y) == 0 || uy(e.y) == 55) << e.y;
        }
    EXPECT_EQ(frame, 4);

    std::map<double, std::set<double>> expected;
    expected[0] = xs({3, 9, 12, 16, 21, 31, 36});
    expected[2] = xs({3, 8, 13, 22, 27, 33, 36});
    expected[4] = xs({7, 22, 29});
    expected[6] = xs({8, 28, 36});
    expected[8] = xs({8});
    expected[10] = xs({7});
    for (double y = 12; y <= 26; y += 2)
        expected[y] = xs({5, 10, 15, 34});
    for (double y = 28; y <= 46; y += 2)
        expected[y] = xs({2, 5, 10, 15, 34});
    EXPECT_EQ(s.borders(2), expected);

    std::map<double, double> rules;
    // k counts rows from y 2 to 48: rows 2–12, 28 and 48 run the full width, row 30 starts at x 2
    // beside the 答辩委员会 column, and every other row starts at x 5 beside the vertical labels.
    for (int k = 1; k <= 24; ++k)
        rules[2.0 * k] = k <= 6 || k == 14 || k == 24 ? 0 : k == 15 ? 2 : 5;
    EXPECT_EQ(s.rules(), rules);

    // The title 3 points larger, centred over the frame in the band above it.
    const auto title = s.find(u" Halvenor博士毕业生学位审查一览表(一) "_s);
    ASSERT_TRUE(title.has_value());
    EXPECT_DOUBLE_EQ(title->fontSize, 14);
    // 11 pt plus 3 gives 14; the centre lies at x 21, half the 42-wide frame.
    EXPECT_NEAR(title->x + title->width / 2, org + 21 * em, 1e-6);
    EXPECT_NEAR(title->y, org + em / 4, 1e-6);
    EXPECT_DOUBLE_EQ(s.target.fontSize(), 11);   // left as found
}

TEST(ReviewPageOne, VerticalLabelsAndMergedColumns)
{
    Sheet s;
    s.draw(u"pageReviewList1"_s);
    const QString label = u"论文评阅人"_s;
    // Five characters spaced 8/3 em apart from 13⅓ to 24, each centred on x 2.5, the middle of
    // column 0–5.
    const double tops[] = {13.0 + 1.0 / 3, 16, 18.0 + 2.0 / 3, 21.0 + 1.0 / 3, 24};
    for (int i = 0; i < 5; ++i) {
        const auto e = s.find(label.mid(i, 1));
        ASSERT_TRUE(e.has_value()) << i;
        EXPECT_NEAR(uy(e->y), tops[i], 1e-3) << i;
        EXPECT_NEAR(ux(e->x + e->width / 2), 2.5, 1e-3) << i;   // centred on x 2.5
    }
    // 答辩委员会 down the column x 0–2, 主席 / 委 / 员 in x 2–5.
    const struct
    {
        double row;
        QStringList labels;
    } rows[] = {{28, {u"主席"_s}}, {30, {u"答"_s}}, {32, {u"委"_s}}, {34, {u"辩"_s}}, {36, {}},
                {38, {u"委"_s}}, {40, {}}, {42, {u"员"_s}}, {44, {u"员"_s}}, {46, {u"会"_s}}};
    // 答辩委员会 falls one character every other row from 30 to 46, while 委 at 32 and 员 at 44 belong to
    // the x 2–5 column; rows 36 and 40 carry no label.
    for (const auto &r : rows)
        EXPECT_EQ(s.textsAt(r.row), r.labels) << r.row;
    EXPECT_EQ(s.textsAt(12), (QStringList{u"姓   名"_s, u"职   称"_s, u"工   作   单   位"_s, u"是否博士生导师"_s}));
}

TEST(ReviewPageOne, SupervisorCellJoinsNameAndTitle)
{
    // A NULL name or a NULL title prints nothing; an empty title leaves the name alone.
    const struct
    {
        QVariant name, title;
        QString printed;
    } cases[] = {
        {u"张三"_s, u"教授"_s, u"张三教授"_s},
        {u"张三"_s, u""_s, u"张三"_s},
        {u"张三"_s, QVariant(), QString()},
        {QVariant(), u"教授"_s, QString()},
    };
    for (const auto &c : cases) {
        Sheet s;
        s.record.set(u"xh"_s, u"XB01"_s);
        s.record.set(u"dsxm"_s, c.name);
        s.record.set(u"DSZC"_s, c.title);   // column names without regard to case
        s.draw(u"pageReviewList1"_s);
        QStringList row2 = s.textsAt(2);
        // Empty value texts are drawn too, so they are removed before comparing with the row's
        // labels.
        row2.removeAll(u""_s);
        const QStringList labels{u"民族"_s, u"录取类别"_s, u"入学时间"_s, u"导师"_s};
        QStringList expected = labels;
        if (!c.printed.isEmpty())
            expected.append(c.printed);
        EXPECT_EQ(row2, expected) << c.printed.toStdString();
        if (!c.printed.isEmpty()) {
            const auto e = s.find(c.printed);
            ASSERT_TRUE(e.has_value());
            EXPECT_NEAR(ux(e->x + e->width / 2), 39, 1e-3);   // centred in the cell x 36–42
        }
    }
}

TEST(ReviewPageOne, DatesAndIndentedValues)
{
    Sheet s;
    s.record.set(u"csrq"_s, u"1975-03-08"_s);
    s.record.set(u"rxny"_s, u"2003-09-01"_s);
    s.record.set(u"hbzymc"_s, u"材料学"_s);
    const QString longTitle = QString(40, QChar(u'论'));
    s.record.set(u"bslwtm"_s, longTitle);
    s.draw(u"pageReviewList1"_s);
    // The stored date is printed as year, month and day; rxny shows only year and month.
    const auto born = s.find(u"1975年03月08日"_s);
    ASSERT_TRUE(born.has_value());
    EXPECT_NEAR(ux(born->x + born->width / 2), 26, 1e-3);   // centred in x 21–31
    ASSERT_TRUE(s.find(u"2003年09月"_s).has_value());
    const auto major = s.find(u"材料学"_s);
    ASSERT_TRUE(major.has_value());
    EXPECT_NEAR(ux(major->x), 8.5, 1e-3);   // half a character into its cell
    // Row 6 plus the quarter-em text offset.
    EXPECT_NEAR(uy(major->y), 6.25, 1e-3);
    // A long title runs on past the frame, neither wrapped nor cut.
    const auto title = s.find(longTitle);
    ASSERT_TRUE(title.has_value());
    EXPECT_NEAR(ux(title->x), 7.5, 1e-3);
    EXPECT_GT(ux(title->x + title->width), 42);
}

TEST(ReviewPageOne, WithoutARecordEveryLabelAndLineStands)
{
    // The three values set here are the only differences, so the empty sheet must draw the same
    // lines and three fewer non-empty texts.
    Sheet full;
    full.record.set(u"xm"_s, u"李四"_s);
    full.record.set(u"lwpy1"_s, u"王五"_s);
    full.record.set(u"dcy6bdf"_s, u"是"_s);
    full.draw(u"pageReviewList1"_s);
    Sheet empty;
    empty.draw(u"pageReviewList1"_s);
    EXPECT_EQ(empty.target.lines().size(), full.target.lines().size());
    QStringList texts;
    for (const Entry &e : empty.target.texts())
        if (!e.text.isEmpty())
            texts.append(e.text);
    EXPECT_FALSE(texts.contains(u"李四"_s));
    EXPECT_EQ(texts.size() + 3, [&] {
        int n = 0;
        for (const Entry &e : full.target.texts())
            n += e.text.isEmpty() ? 0 : 1;
        return n;
    }());
}

TEST(ReviewPageTwo, CountTableVoteBlockAndRules)
{
    Sheet s;
    s.record.set(u"xh"_s, u"XB01"_s);
    // gnkw 0, gwkw NULL and istp 12 test the count cells.
    s.record.set(u"gnkw"_s, 0);
    s.record.set(u"gwkw"_s, QVariant());
    s.record.set(u"istp"_s, 12);
    s.draw(u"pageReviewList2"_s);
    std::map<double, std::set<double>> expected;
    // The count table's rows 0–6 use cells 1.5 em high; the vote block sits at rows 54 and 55.5.
    expected[0] = xs({7, 11, 15, 19, 23, 27, 31, 35});
    expected[1.5] = xs({7, 11, 18, 22, 29});
    expected[3] = xs({7, 11, 15, 19, 23, 27, 31, 35});
    expected[4.5] = xs({7, 11, 15, 19, 23, 27});
    expected[54] = xs({7, 15, 22, 32});
    expected[55.5] = xs({7, 15, 22, 32});
    EXPECT_EQ(s.borders(1.5), expected);
    // Full-width rules close each count row and the memo areas at 27 and 54; the last, at 55.5,
    // starts at x 7, so the label column at x 0–7 is not split.
    const std::map<double, double> rules{{1.5, 0}, {3, 0}, {4.5, 0}, {6, 0}, {27, 0}, {54, 0}, {55.5, 7}};
    EXPECT_EQ(s.rules(), rules);
    int frame = 0;
    for (const Entry &e : s.target.lines())
        if (e.width == 12)
            frame += uy(std::max(e.y, e.y2)) == 57 ? 1 : 0;
    EXPECT_EQ(frame, 3);   // both sides and the bottom reach y 57

    // A count of 0 prints "0", a NULL count nothing; ISTP read without regard to case.
    EXPECT_EQ(s.textsAt(0), (QStringList{u"发表论文数"_s, u"国内刊物"_s, u"0"_s, u"国外刊物"_s, u"国内会议"_s,
                                         u"国外会议"_s}));
    const auto istp = s.find(u"12"_s);
    ASSERT_TRUE(istp.has_value());
    EXPECT_NEAR(ux(istp->x + istp->width / 2), 31, 1e-3);   // centred in 4 from x 29
    EXPECT_EQ(s.textsAt(54), (QStringList{u"答辩委员会"_s, u"同意授予学位"_s, u"票"_s, u"不同意授予学位"_s, u"票"_s}));
    // find returns the first 票, the one in the 同意授予学位 cell.
    const auto vote = s.find(u"票"_s);
    EXPECT_NEAR(ux(vote->x + vote->width / 2), 19.5, 1e-3);   // centred in 9 from x 15
    const auto heading = s.find(u" 科研成果:"_s);
    ASSERT_TRUE(heading.has_value());
    EXPECT_NEAR(ux(heading->x), 0.5, 1e-3);
    EXPECT_NEAR(uy(heading->y), 6.25, 1e-3);
    const auto resolution = s.find(u" 答辩委员会决议:"_s);
    ASSERT_TRUE(resolution.has_value());
    EXPECT_NEAR(uy(resolution->y), 27.25, 1e-3);
}

TEST(ReviewPageTwo, MemoLinesStopAboveTheirRulesAndAreReported)
{
    Sheet s;
    // A professional doctor: the memo files carry "XB" all the same.
    s.tp.state->gDBKind = u"专业博士数据库"_s;
    s.record.set(u"xh"_s, u"XB01"_s);
    s.record.set(u"xm"_s, u"赵六"_s);
    QStringList results, resolution;
    for (int i = 1; i <= 20; ++i)
        results.append(u"成果"_s + QString::number(i));
    for (int i = 1; i <= 30; ++i)
        resolution.append(u"决议"_s + QString::number(i));
    // Mixed-case extensions check that the lookup does not depend on case.
    s.writeMemo(MemoKind::Results, u"XB01"_s, u".CG"_s, results);
    s.writeMemo(MemoKind::Resolution, u"XB01"_s, u".jy"_s, resolution);
    s.draw(u"pageReviewList2"_s);
    for (int k = 0; k < 20; ++k) {
        const auto e = s.find(results.at(k));
        ASSERT_EQ(e.has_value(), k < 16) << k;
        if (e) {
            EXPECT_NEAR(ux(e->x), 3.5, 1e-3);
            EXPECT_NEAR(uy(e->y), 7.2 + 1.2 * k + 0.25, 1e-3) << k;
        }
    }
    // Resolution lines lie 1 em apart from row 28; 25 are drawn and five are dropped.
    for (int k = 0; k < 30; ++k) {
        const auto e = s.find(resolution.at(k));
        ASSERT_EQ(e.has_value(), k < 25) << k;
        if (e) {
            EXPECT_NEAR(ux(e->x), 1.5, 1e-3);
            EXPECT_NEAR(uy(e->y), 28 + k + 0.25, 1e-3) << k;
        }
    }
    // One cut per memo area, each carrying the student's number and name.
    ASSERT_EQ(s.cuts.size(), 2);
    EXPECT_EQ(s.cuts[0].xh, u"XB01"_s);
    EXPECT_EQ(s.cuts[0].xm, u"赵六"_s);

    // Exactly 16 and 25 lines fit: no cut.
    Sheet fits;
    fits.record.set(u"xh"_s, u"XB02"_s);
    fits.writeMemo(MemoKind::Results, u"XB02"_s, u".cg"_s, results.mid(0, 16));
    fits.writeMemo(MemoKind::Resolution, u"XB02"_s, u".JY"_s, resolution.mid(0, 25));
    fits.draw(u"pageReviewList2"_s);
    EXPECT_TRUE(fits.find(results.at(15)).has_value());
    EXPECT_TRUE(fits.find(resolution.at(24)).has_value());
    EXPECT_TRUE(fits.cuts.isEmpty());
}

TEST(ReviewPageTwo, CommitteeSize)
{
    // In these cases the size is one more than the highest-numbered non-empty cyzc title, and 3
    // when no title is non-empty or the columns are missing; it comes back as text with a leading
    // blank.
    const struct
    {
        QHash<QString, QVariant> titles;
        QString size;
    } cases[] = {
        {{{u"cyzc6"_s, u"教授"_s}}, u" 7"_s},
        {{{u"cyzc5"_s, u"教授"_s}, {u"cyzc6"_s, u""_s}}, u" 6"_s},
        {{{u"cyzc5"_s, u"教授"_s}, {u"cyzc4"_s, u""_s}}, u" 6"_s},
        {{{u"cyzc4"_s, u"副教授"_s}}, u" 5"_s},
        {{{u"cyzc3"_s, u"教授"_s}}, u" 4"_s},
        {{{u"cyzc3"_s, QVariant()}, {u"cyzc4"_s, u""_s}, {u"cyzc6"_s, QVariant()}}, u" 3"_s},
        {{{u"xh"_s, u"XB01"_s}}, u" 3"_s},   // a row without the title columns
    };
    for (const auto &c : cases) {
        PageRecord r;
        for (auto it = c.titles.begin(); it != c.titles.end(); ++it)
            r.set(it.key(), it.value());
        EXPECT_EQ(reviewCommitteeSize(r), c.size) << c.size.toStdString();
    }
    // No record: the size cell stays empty.
    EXPECT_EQ(reviewCommitteeSize(PageRecord()), QString());
    Sheet s;
    s.draw(u"pageReviewList2"_s);
    // The empty record draws only labels at row 55.5, with no size text.
    EXPECT_EQ(s.textsAt(55.5), (QStringList{u"表决情况"_s, u"弃   权"_s, u"票"_s, u"答辩委员会组成人数"_s}));
    Sheet seven;
    seven.record.set(u"cyzc6"_s, u"教授"_s);
    seven.draw(u"pageReviewList2"_s);
    const auto size = seven.find(u" 7"_s);
    ASSERT_TRUE(size.has_value());
    EXPECT_NEAR(ux(size->x + size->width / 2), 35.5, 1e-3);   // centred in 7 from x 32
    EXPECT_NEAR(uy(size->y), 55.75, 1e-3);
}
