#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class DrawTarget;
struct PageContext;

// The ruled list of the printed lists of students (the wrong identity-card
// numbers, a query's result): a bold title 2 points larger than the table
// text, a framed table with a header row and 26 rows a page of 1.5 charH,
// and the page number under the frame. Every position is in charW across and
// charH down from the page origin:
//
//   title          centred over titleWidth, text top at 0.25
//   frame          0 .. tableWidth by 2 .. 43, twice the line width
//   header row     2 .. 4, captions centred in their columns
//   column rules   at each column's right edge, 2 .. 43
//   row rules      across the table at 4 + 1.5k, k = 0 .. 25
//   row k          text top at 4.25 + 1.5k
//   page number    " n" centred over titleWidth, text top at 44.25
//
// One printer, configured per list: its columns, the frame's width and
// whether an empty list still prints its (numbered) page.
struct RuledListColumn
{
    enum class Place { Centred, Indented };   // indented: half a charW right of the left edge

    double x = 0;        // left edge
    double w = 0;        // width
    QString header;
    Place place = Place::Centred;
    int cell = 0;        // the row's cell printed here; runningNumber: the row's number in the list
    static constexpr int runningNumber = -1;
};

struct RuledList
{
    QString title;
    QList<RuledListColumn> columns;
    double tableWidth = 63;
    double titleWidth = 60;
    bool ruleAfterLastColumn = false;   // a column rule at the last column's right edge too
    bool pageWhenEmpty = false;         // no rows: one page holding only its number

    static constexpr int rowsPerPage = 26;
    static constexpr double tableTop = 2;
    static constexpr double tableBottom = 43;
    static constexpr double firstRule = 4;
    static constexpr double rowHeight = 1.5;
    static constexpr double pageNumberRow = 44;
};

// Prints every row on as many pages as they need, starting new pages itself
// (the caller ends the document). Row cells are printed as given, a text
// wider than its column running over the rule.
void printRuledList(PageContext &page, DrawTarget &target, float lineWidth, const RuledList &list,
                    const QList<QStringList> &rows);
