#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DrawTarget;
class PageCanvas;
class ProgramFolder;

// A framed landscape list: a title over the frame, a serial column, data
// columns side by side and a fixed number of ruled rows a page, the page
// number at every page's foot. Positions are in the canvas's charW across and
// charH down from its origin; the caller measures the canvas in the list's
// font first and ends the document after it.
//
// Three configurations: the query result (serial column, every column ruled on
// its right, cells centred, a numbered page when empty), the list of wrong
// identity-card numbers (idList(): no serial column, the last column closed
// by the frame alone, cells indented, nothing printed when empty) and the
// list of students granted the degree (no serial column, a wider frame than
// its title, a signature column left blank, its pages split by the caller's
// page plan and each printed with printRuledPage()).
struct RuledList
{
    struct Column
    {
        QString header;
        double width = 0;   // in charW
        bool indented = false;   // the cell half a charW right of the left edge; else centred
    };

    // The order the frame's four sides are drawn in (the frame is the same):
    // Around: top, right side, bottom, left side, each from where the last
    // ended; SidesFirst: left side, top, right side, bottom, the sides drawn
    // downwards and the top and bottom rightwards.
    enum class FrameOrder { Around, SidesFirst };

    QString title;                 // empty: no title (and no page begins until a row does)
    QString serialHeader = QStringLiteral("序 号");
    double serialWidth = 4;        // 0: no serial column
    bool ruleAfterLastColumn = true;   // a column rule at the last column's right edge too
    bool pageWhenEmpty = true;         // no rows: one page holding only its number " 1"
    QList<Column> columns;          // the columns that print, left to right
    QList<QStringList> rows;        // cells per column; missing cells print empty
    int rowsPerPage = 26;           // the rows a page holds, each ruled under its top
    double frameWidth = 58;         // the frame and the row rules
    double titleWidth = 60;         // the title and the page number are centred over this
    double frameTop = 2;
    double frameBottom = 43;
    double rowHeight = 1.5;
    double footerY = 44;
    FrameOrder frameOrder = FrameOrder::Around;
};

// Prints the list: for every page the previous page's number, a new page,
// then title (bold, 2 pt larger), frame (line width 2a), header, column rules
// and row rules; every row its serial number " n" (counted over the whole
// list) and its cells. After the last row the last page's number. A list
// without rows prints only the page number " 1" (pageWhenEmpty) or nothing.
void printRuledList(DrawTarget &target, PageCanvas &canvas, const RuledList &list, float lineWidth);

// One page of a list whose caller splits the rows over pages itself (by a
// page plan, or a page shown alone): the head with rowsPerPage row rules, all
// of list.rows (serial numbers from " 1") and the page number " number". A
// page without rows still has its head. The caller begins a new page between
// two pages; the canvas is measured as for printRuledList().
void printRuledPage(DrawTarget &target, PageCanvas &canvas, const RuledList &list, int number, float lineWidth);

// The query result's columns: each shown column is half its size in wzd.ini
// (section = the kind database name) wide, a size of 0 counting 10; columns
// print while the running sum of widths stays at maxWidth or below, the rest
// are left out. No value when a column's size is not a number (no entry).
std::optional<QList<double>> queryColumnWidths(const ProgramFolder &folder, const QString &section,
                                               const QStringList &columnNames, double maxWidth = 70);
// The same rule over sizes already read (a size of 0 counts 10).
QList<double> queryColumnWidths(const QList<int> &sizes, double maxWidth = 70);

// The query result's title: "Halvenor" + condition column + operator + value + "学生名单".
QString queryResultTitle(const QString &field, const QString &op, const QString &value);

// The query result as a ruled list: the grid's header and rows (without the
// run's own numbering column), cut to the widths given.
RuledList queryResultList(const QString &title, const QStringList &headers, const QList<QStringList> &rows,
                          const QList<double> &widths);
