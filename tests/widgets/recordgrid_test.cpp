#include "widgets/recordgrid.h"

#include "gridcells.h"

#include <QHeaderView>
#include <QScrollBar>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct GridFixture : ::testing::Test
{
    RecordGrid grid;
    void SetUp() override
    {
        grid.setFormatString(u"^序号|< 学号 |> 姓 名 "_s);
        grid.resize(300, 150);
    }
    void addRows(int n)
    {
        for (int i = 1; i <= n; ++i)
            grid.addRow({QString::number(i), u"S"_s + QString::number(i), u"名"_s + QString::number(i)});
    }
};

} // namespace

TEST_F(GridFixture, FormatStringSetsHeaderAlignmentAndWidths)
{
    EXPECT_EQ(grid.cols(), 3);
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.textMatrix(0, 0), u"序号"_s);
    EXPECT_EQ(grid.textMatrix(0, 1), u" 学号 "_s);
    EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), u" 姓 名 "_s);
    addRows(1);
    EXPECT_EQ(grid.item(1, 0)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(grid.item(1, 1)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(grid.item(1, 2)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // A caption with blanks around it makes its column wider than without.
    const QFontMetrics fm(grid.horizontalHeader()->font());
    EXPECT_GE(grid.columnWidth(1), fm.horizontalAdvance(u" 学号 "_s));
}

TEST_F(GridFixture, HeaderStaysInViewWhenRowsScroll)
{
    grid.show();
    addRows(50);
    grid.setTopRow(30);
    EXPECT_EQ(grid.topRow(), 30);
    // Row 0 is never drawn as a data row; the header shows its captions.
    EXPECT_TRUE(grid.isRowHidden(0));
    EXPECT_TRUE(grid.horizontalHeader()->isVisible());
    EXPECT_EQ(grid.horizontalHeader()->geometry().top(), grid.frameWidth());
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), u" 学号 "_s);
    // The first visible data row sits right below the header.
    EXPECT_EQ(grid.rowAt(0), 30);
    EXPECT_EQ(grid.rowViewportPosition(30), 0);
}

TEST_F(GridFixture, TopRowSetBeforeShowIsAppliedWhenShown)
{
    addRows(50);
    grid.setTopRow(20);
    EXPECT_EQ(grid.topRow(), 20);
    grid.show();
    EXPECT_EQ(grid.topRow(), 20);
}

TEST_F(GridFixture, RowsAddRemoveAndCount)
{
    addRows(3);
    EXPECT_EQ(grid.rows(), 4);
    grid.addRow({u"x"_s, u"SX"_s}, 2);
    EXPECT_EQ(grid.textMatrix(2, 1), u"SX"_s);
    EXPECT_EQ(grid.textMatrix(2, 2), QString());   // missing cells are empty
    grid.addRow({u"y"_s, u"SY"_s}, 0);                   // never before the header
    EXPECT_EQ(grid.textMatrix(0, 1), u" 学号 "_s);
    EXPECT_EQ(grid.textMatrix(5, 1), u"SY"_s);
    grid.removeItem(0);                            // the header cannot be removed
    EXPECT_EQ(grid.rows(), 6);
    grid.removeItem(2);
    EXPECT_EQ(grid.textMatrix(2, 1), u"S2"_s);
    grid.setRows(0);
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.textMatrix(0, 2), u" 姓 名 "_s);
    EXPECT_TRUE(grid.isRowHidden(0));
    grid.setTextMatrix(0, 2, u"新"_s);
    EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), u"新"_s);
}

TEST_F(GridFixture, OnlyTheUserOrSetRowChangesTheCurrentDataRow)
{
    addRows(5);
    QList<int> reported;
    QObject::connect(&grid, &RecordGrid::currentDataRowChanged, [&](int row) { reported.append(row); });
    grid.setRow(3);
    EXPECT_EQ(reported, QList<int>{3});
    EXPECT_EQ(grid.row(), 3);
    grid.removeItem(3);
    grid.addRow({u"n"_s, u"SN"_s}, 1);
    grid.setRows(3);
    EXPECT_EQ(reported, QList<int>{3});
    grid.setRow(0);                                // the header is never current
    EXPECT_NE(grid.row(), 0);
}

// Every column starts wide enough for its caption and the widest value of the
// rows shown, however the rows came in; a grid filled anew starts again from
// its captions.
TEST_F(GridFixture, ColumnsStartWideEnoughForCaptionAndValues)
{
    const int captionWidth = grid.columnWidth(1);
    addRows(3);
    EXPECT_EQ(grid.columnWidth(1), captionWidth);   // short numbers fit the caption
    grid.addRow({u"4"_s, u"ZS2024010203040506"_s, u"欧阳青青"_s});
    grid.setTextMatrix(2, 2, u"很长很长的一个名字"_s);
    EXPECT_EQ(cutCells(&grid), QStringList());
    EXPECT_GT(grid.columnWidth(1), captionWidth);

    grid.setRows(1);
    addRows(2);
    EXPECT_EQ(grid.columnWidth(1), captionWidth);
    EXPECT_EQ(cutCells(&grid), QStringList());

    // The font the window gives later counts too.
    QFont big = grid.font();
    big.setPointSize(big.pointSize() * 3);
    grid.setFont(big);
    EXPECT_EQ(cutCells(&grid), QStringList());
}

// findRow answers as a look at every row would, after every kind of change
// made to the grid, whoever makes it (also straight through QTableWidget).
TEST_F(GridFixture, FindRowFollowsEveryChangeOfTheGrid)
{
    addRows(6);
    const auto scanned = [&](int col, const QString &text) {
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.textMatrix(r, col).compare(text, Qt::CaseInsensitive) == 0)
                return r;
        return -1;
    };
    const QStringList asked = {u"S1"_s, u"s2"_s, u"S3"_s, u"S4"_s, u"S5"_s, u"S6"_s, u"S7"_s, u"S8"_s,
                               u"x"_s,  u"X"_s,  u""_s,   u"名3"_s, u"S9"_s};
    struct Change
    {
        const char *what;
        std::function<void()> make;
    };
    const QList<Change> changes = {
        {"a row added at the end", [&] { grid.addRow({u"7"_s, u"S7"_s, u"名7"_s}); }},
        {"a row added in the middle", [&] { grid.addRow({u"8"_s, u"S8"_s, u"名8"_s}, 2); }},
        {"an empty row inserted straight", [&] { grid.insertRow(2); }},
        {"a middle row removed", [&] { grid.removeItem(3); }},
        {"the last row removed", [&] { grid.removeItem(grid.rows() - 1); }},
        {"a value repeated below", [&] { grid.addRow({u"9"_s, u"s1"_s, u""_s}); }},
        {"the first of a repeated value changed", [&] { grid.setTextMatrix(1, 1, u"X"_s); }},
        {"a cell set straight", [&] { grid.setItem(2, 1, new QTableWidgetItem(u"S9"_s)); }},
        {"a cell emptied", [&] { grid.setTextMatrix(2, 1, QString()); }},
        {"a cell taken away", [&] { delete grid.takeItem(4, 1); }},
        {"the rows replaced", [&] { grid.setRowCells(1, {u"1"_s, u"S2"_s, u"名1"_s}); }},
        {"the grid sorted", [&] { grid.sortItems(1, Qt::DescendingOrder); }},
        {"rows added by count", [&] { grid.setRows(grid.rows() + 2); }},
        {"a cell of an added row set", [&] { grid.setTextMatrix(grid.rows() - 1, 1, u"S3"_s); }},
        {"the grid emptied", [&] { grid.setRows(1); }},
        {"rows again", [&] { addRows(3); }},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        // Asked before the change too, so the index is there to be kept or dropped.
        (void)grid.findRow(1, u"S1"_s);
        c.make();
        for (const QString &text : asked)
            EXPECT_EQ(grid.findRow(1, text), scanned(1, text)) << text.toStdString();
        EXPECT_EQ(grid.findRow(2, u"名3"_s), scanned(2, u"名3"_s));
        EXPECT_EQ(grid.findRow(1, u"S2"_s), scanned(1, u"S2"_s));
    }
}
