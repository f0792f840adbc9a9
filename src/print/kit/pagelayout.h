#pragma once

#include "data/memopaths.h"

#include <QHash>
#include <QString>

#include <span>

class DrawTarget;
struct PageContext;

// Pages as data. A page that is a table of texts, cells and rules is an
// ordered list of layout steps; runLayout() runs them on the page canvas, each
// step one call of the canvas or the target, in the list's order. Every
// position and width in a step is in charW across and charH down from the
// page origin, as the canvas measured them when the step runs.
//
//     const LayoutStep rows[] = {
//         row(0),                                // curX 0, curY 0
//         text(3, label(u"姓 名"_s)), cell(3),   // centred over 3, border at 3
//         text(6, column(u"xm"_s)),  cell(6),
//         textAt(25, 14, column(u"sfzh"_s)),     // centred over 14 from x 25
//         rule(0, 42, 2),                        // horizontal rule at y 2
//     };
//     runLayout(page, target, rows);
//
// Values taken from the student's row are left out on a blank form and when
// the row cannot give them; labels, vote figures and the page mark never are.

// Where a text comes from and in which printed form.
struct LayoutText
{
    enum class Source {
        Label,      // the text itself
        Column,     // a column of the student's row
        Period,     // two date columns as "YYYY年MM月至YYYY年MM月"
        Vote,       // the text followed by a sub-committee figure (gFWYH)
        PageMark,   // the canvas's page mark
        Joined,     // two columns joined with nothing between; nothing when either has no value
        WholePeriod,   // as Period, but nothing unless both dates are there
        DefenceVote, // the text, a defence committee figure (gDBWYH), the unit
        Concat,     // two columns with a joiner: a NULL part empty, a missing column nothing
    };
    enum class Form {
        AsStored,   // the value as the row holds it
        Trimmed,    // blanks removed at both ends
        FullDate,   // "YYYY年MM月DD日"; nothing when the value is no date
        YearMonth,  // "YYYY年MM月"; nothing when the value is no date
        Year,       // the year as a bare number; nothing when no date
        YearWord,   // "YYYY年"; nothing when the value is no date
        Month,      // the month as a bare number without a leading zero
        FullDateOrText,    // "YYYY年MM月DD日"; a text that is no date as stored
        YearMonthOrText,   // "YYYY年MM月"; a text that is no date as stored
    };

    Source source = Source::Label;
    QString text;      // the label, the column, the figure's label, the period's (joined) first column
    QString column2;   // the period's end column; the second joined column
    Form form = Form::AsStored;
    int item = 0;      // the figure's item of gFWYH
    QString joiner;    // Concat: between the two columns; DefenceVote: the unit after the figure
};

LayoutText label(const QString &text);
LayoutText column(const QString &name, LayoutText::Form form = LayoutText::Form::AsStored);
// From..to: both as "YYYY年MM月" joined by "至"; with one date missing the
// other with "至" on its side; nothing when both are missing.
LayoutText period(const QString &from, const QString &to);
// From..to as one cell: both as "YYYY年MM月" (a text that is no date as
// stored) joined by "至"; nothing when either is missing or empty.
LayoutText wholePeriod(const QString &from, const QString &to);
// The label followed by gFWYH[item] exactly as entered (the label alone while empty).
LayoutText voteFigure(const QString &labelText, int item);
LayoutText pageMarkText();
// The two columns' values one after the other ("张三" + "教授"); nothing when
// either column has no value (NULL or missing), so a half-known value is not printed.
LayoutText joined(const QString &first, const QString &second);
// The label, gDBWYH[item] as entered, then the unit.
LayoutText defenceVoteFigure(const QString &labelText, int item, const QString &unit);
// first + joiner + second; a NULL part reads as empty text, but when the row
// lacks either column (or there is no row) the text is left out.
LayoutText concatenated(const QString &first, const QString &joiner, const QString &second);

struct LayoutStep
{
    enum class Op {
        Row,        // curX = 0, curY = y
        Center,     // txtOutCenter over w, from x when given, at y when given
        Left,       // txtOutLeft, from x when given, at y when given
        Indent,     // txtOutIndent in the current cell (half a charW in); the cell is not moved
        Move,       // curX = x, and curY = y when given
        Cell,       // nextCell(n)
        CellTall,   // nextCellTall(n, k)
        Rule,       // a line from (x, y) to (x2, y2)
        Vertical,   // txtOutV at x, row y, one character per w charH
    };
    static constexpr double here = -1e9;   // x or y: keep the current cell's

    Op op = Op::Row;
    double x = here;
    double y = here;
    double w = 0;        // Center: width; Cell/CellTall: n
    double k = 0;        // CellTall: height; Rule: y2
    double x2 = 0;       // Rule
    double points = 0;   // texts: printed this many points larger, for this text alone
    LayoutText text;
};

LayoutStep row(double y);
// Centred over w in the current cell (its left edge is curX).
LayoutStep text(double w, LayoutText t);
// Centred over w from x in the current row.
LayoutStep textAt(double x, double w, LayoutText t);
// Centred over w from x at row y (curX and curY both set).
LayoutStep textAtY(double x, double y, double w, LayoutText t);
// Left at x, row y.
LayoutStep leftAt(double x, double y, LayoutText t);
// Half a charW right of the current cell's left edge (txtOutIndent); neither
// wrapped nor cut.
LayoutStep indented(LayoutText t);
// curX = x; curY = y when given (a cell's corner, to draw its borders).
LayoutStep moveTo(double x, double y = LayoutStep::here);
LayoutStep cell(int n);
LayoutStep cellTall(int n, double k);
// Horizontal rule from x1 to x2 at y.
LayoutStep rule(double x1, double x2, double y);
// Any straight line.
LayoutStep lineStep(double x1, double y1, double x2, double y2);
// Downwards, one character per step charH, each centred on x, from row y.
LayoutStep verticalAt(double x, double y, double step, LayoutText t);
// The text step printed n points larger than the current font, for that text alone.
LayoutStep larger(LayoutStep s, double points);

struct LayoutOptions
{
    // Columns a page reads under another name for the current kind
    // (the part-time master's speciality "hszy" in place of "hsxwzymc").
    QHash<QString, QString> columnFor;
    // The unit of the rows' y (Row, Move and the texts' y), in target units;
    // 0: charH as the canvas holds it. A page that takes its row pitch from
    // charH on entry sets it; rules and borders stay in the canvas's charH.
    double rowUnit = 0;
};

// Runs the steps on the page's canvas and target.
void runLayout(PageContext &page, DrawTarget &target, std::span<const LayoutStep> steps,
               const LayoutOptions &options = {});

// A stored date in one of the printed date forms (nothing when the value is no
// date; AsStored and Trimmed give the value itself).
QString dateText(const QString &value, LayoutText::Form form);

// The text a source gives for the page (empty when it gives none).
QString layoutText(const PageContext &page, const LayoutText &t, const LayoutOptions &options = {});

// ---- memo block ------------------------------------------------------------
// A memo text of the student printed line for line: the memo file by
// memoFilePath() with the kind code of gDBKind (lookup ignoring case, GBK or
// UTF-8), each line left at x, the first one pitch below the current curY (or
// at it, see stepBefore) and the next ones pitch apart, exactly as stored. A line is printed only while
// its text ends above limitY (the block that follows); a text line that does
// not fit is a cut, reported once through PageContext::reportCut(pageName).
// A blank form, a missing or unreadable file, or a student number that gives
// no path prints nothing.
struct MemoBlock
{
    MemoKind kind = MemoKind::Results;
    double x = 1;          // charW
    double pitch = 1.2;    // charH between lines
    double limitY = 0;     // charH: where the block that follows starts
    QString pageName;      // for the cut report
    // The first line pitch below the current curY (each line steps, then
    // prints); false: the first line at curY itself (each prints, then steps).
    bool stepBefore = true;
    // The kind code of the memo file name; empty: the code of gDBKind.
    QString kindCode;
};

// The memo's lines (none when blank form, no path, no file, unreadable), the
// file named with `kindCode` (empty: the code of gDBKind).
QStringList memoLines(const PageContext &page, MemoKind kind, const QString &kindCode = QString());
// Prints the memo block from the current curY; returns the lines printed.
int printMemoBlock(PageContext &page, DrawTarget &target, const MemoBlock &block);
