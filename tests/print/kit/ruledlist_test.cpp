// The ruled-list printer in its second configuration: a serial column,
// columns ruled on both sides and a numbered page when the list is empty.
#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"
#include "print/kit/recordingtarget.h"
#include "print/kit/ruledlist.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Prints the list when constructed, with a line width of 6, and keeps only the target and canvas
// for inspection. The program folder and the empty record go out of scope once printing is done.
struct Printed
{
    RecordingTarget target;
    PageCanvas canvas;

    Printed(const RuledList &list, const QList<QStringList> &rows)
    {
        TempProgram tp;
        const PageRecord record;
        target.setFontSize(11);
        canvas.orgX = 576;
        canvas.orgY = 576;
        canvas.measure(target);
        PageContext page{canvas, record, *tp.state};
        printRuledList(page, target, 6, list, rows);
    }
    // Keeps the text entries of one page and drops lines and other entries.
    static QList<RecordingTarget::Entry> textsOf(const QList<RecordingTarget::Entry> &page)
    {
        QList<RecordingTarget::Entry> out;
        for (const auto &e : page)
            if (e.type == RecordingTarget::Entry::Text)
                out.append(e);
        return out;
    }
};

// A 58-charW list of three columns. The serial column numbers the rows itself; the others take the
// row's strings by index, 0 for the student number and 1 for the name.
RuledList serialList()
{
    RuledList list;
    list.title = u"检索结果学生名单"_s;
    list.tableWidth = 58;
    list.ruleAfterLastColumn = true;
    list.pageWhenEmpty = true;
    list.columns = {{0, 4, u"序 号"_s, RuledListColumn::Place::Centred, RuledListColumn::runningNumber},
                    {4, 10, u"学号"_s, RuledListColumn::Place::Centred, 0},
                    {14, 10, u"姓名"_s, RuledListColumn::Place::Centred, 1}};
    return list;
}

TEST(RuledList, AnEmptyListPrintsOnlyItsPageNumberWhenConfiguredSo)
{
    Printed p(serialList(), {});
    ASSERT_EQ(p.target.log().size(), 1);
    EXPECT_EQ(p.target.log().first().text, u" 1"_s);
    EXPECT_DOUBLE_EQ(p.target.log().first().y, 576 + 44.25 * 220);

    RuledList quiet = serialList();
    quiet.pageWhenEmpty = false;
    Printed none(quiet, {});
    EXPECT_TRUE(none.target.log().isEmpty());
}

// 27 rows cause a single page break and leave one row on the second page, so the first page holds
// 26. That row's serial " 27" is centred in the 4-wide first column at row 4.25, and the page is
// numbered " 2".
TEST(RuledList, RunningNumbersContinueAcrossPagesAndEveryColumnIsRuled)
{
    QList<QStringList> rows;
    for (int i = 1; i <= 27; ++i)
        rows.append({u"XS"_s + QString::number(i), u"学生"_s});
    Printed p(serialList(), rows);
    EXPECT_EQ(p.target.count(RecordingTarget::Entry::NewPage), 1);
    const auto second = Printed::textsOf(p.target.page(1));
    // title, 3 captions, one row of 3 cells, page number
    ASSERT_EQ(second.size(), 1 + 3 + 3 + 1);
    EXPECT_EQ(second.at(4).text, u" 27"_s);
    EXPECT_DOUBLE_EQ(second.at(4).x, 576 + (4 * 220 - second.at(4).width) / 2);
    EXPECT_DOUBLE_EQ(second.at(4).y, 576 + 4.25 * 220);
    EXPECT_EQ(second.last().text, u" 2"_s);
    QList<double> columnRules;
    // Vertical lines of width 6 are the column rules: at 4 and 14, and at 24, the rule that
    // ruleAfterLastColumn adds after the last column.
    for (const auto &e : p.target.page(1))
        if (e.type == RecordingTarget::Entry::Line && e.x == e.x2 && e.width == 6)
            columnRules.append((e.x - 576) / 220);
    EXPECT_EQ(columnRules, (QList<double>{4, 14, 24}));
    // The frame is the configured 58 wide.
    double right = 0;
    // Frame lines are drawn at width 12, and the rightmost of them sits at tableWidth.
    for (const auto &e : p.target.page(0))
        if (e.type == RecordingTarget::Entry::Line && e.width == 12)
            right = qMax(right, qMax(e.x, e.x2));
    EXPECT_DOUBLE_EQ(right, 576 + 58 * 220);
}

} // namespace
