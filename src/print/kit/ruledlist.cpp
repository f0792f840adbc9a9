/*
 * Draws RuledList tables onto a DrawTarget through a PageCanvas, with positions computed as list
 * units times charW or charH. pageHead draws the title, frame, header and rules, and leaves curY
 * one rowHeight above the first row so that printPage can advance before drawing each row. footer
 * centres the page number. printRuledList splits the rows into pages of rowsPerPage, while
 * printRuledPage prints the rows it is given as one page. The query helpers turn wzd.ini sizes
 * into column widths and build the query list.
 */
#include "print/kit/ruledlist.h"

#include "data/settings.h"
#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

void footer(DrawTarget &target, PageCanvas &c, const RuledList &list, int page)
{
    c.curX = 0;
    // footerY is in charH: with the default 44, the number sits 44 character heights down.
    c.curY = list.footerY * double(c.charH);
    c.txtOutCenter(target, u' ' + QString::number(page), float(list.titleWidth * c.charW));
}

void pageHead(DrawTarget &target, PageCanvas &c, const RuledList &list, float a)
{
    const double w = c.charW, h = c.charH;
    c.curX = 0;
    c.curY = 0;
    target.setFontBold(true);
    // The size is raised by 2 points for the title only, and both the size and bold are undone
    // before the frame and header.
    target.setFontSize(target.fontSize() + 2);
    c.txtOutCenter(target, list.title, float(list.titleWidth * w));
    target.setFontSize(target.fontSize() - 2);
    target.setFontBold(false);

    // Lines are given in coordinates with the canvas origin added, while text is placed through
    // curX and curY.
    const double x0 = c.orgX, y0 = c.orgY;
    const double right = x0 + list.frameWidth * w;
    const double top = y0 + list.frameTop * h, bottom = y0 + list.frameBottom * h;
    // The frame is drawn at twice the line width; every rule after it uses the line width itself.
    target.setDrawWidth(2 * a);
    if (list.frameOrder == RuledList::FrameOrder::SidesFirst) {
        target.line(x0, top, x0, bottom);
        target.line(x0, top, right, top);
        target.line(right, top, right, bottom);
        target.line(x0, bottom, right, bottom);
    } else {
        target.line(x0, top, right, top);
        target.line(right, top, right, bottom);
        target.line(right, bottom, x0, bottom);
        target.line(x0, bottom, x0, top);
    }
    target.setDrawWidth(a);

    c.curX = 0;
    c.curY = list.frameTop * h;
    if (list.serialWidth > 0) {
        c.txtOutCenter(target, list.serialHeader, float(list.serialWidth * w));
        c.curX = list.serialWidth * w;
        target.line(x0 + c.curX, top, x0 + c.curX, bottom);
    }
    for (qsizetype j = 0; j < list.columns.size(); ++j) {
        const RuledList::Column &col = list.columns.at(j);
        c.txtOutCenter(target, col.header, float(col.width * w));
        c.curX += col.width * w;
        // Without ruleAfterLastColumn, the last column is closed only by the frame's right side.
        if (j + 1 < list.columns.size() || list.ruleAfterLastColumn)
            target.line(x0 + c.curX, top, x0 + c.curX, bottom);
    }
    for (int k = 0; k < list.rowsPerPage; ++k) {
        // The header takes two charH, so with the defaults (frameTop 2, rowHeight 1.5) the rules
        // fall at 4, 5.5 and so on up to 41.5 for k = 25, above frameBottom 43.
        const double y = y0 + (list.frameTop + 2 + list.rowHeight * k) * h;
        target.line(x0, y, right, y);
    }
    // Example with the defaults: curY becomes 2.5 charH, and printPage's first step of 1.5 puts
    // the first row at 4, its rule.
    c.curY = (list.frameTop + 2 - list.rowHeight) * h;
}

// The head, rows [from, from + count) of the list and the page number.
void printPage(DrawTarget &target, PageCanvas &c, const RuledList &list, qsizetype from, qsizetype count,
               int page, float lineWidth)
{
    pageHead(target, c, list, lineWidth);
    for (qsizetype i = from; i < from + count; ++i) {
        const QStringList &row = list.rows.at(i);
        c.curX = 0;
        c.curY += list.rowHeight * double(c.charH);
        if (list.serialWidth > 0) {
            // Serial numbers count across the whole list: with 26 rows a page, page 2 starts at "
            // 27". printRuledPage passes from = 0, so its rows start at " 1".
            c.txtOutCenter(target, u' ' + QString::number(i + 1), float(list.serialWidth * c.charW));
            c.curX = list.serialWidth * double(c.charW);
        }
        for (qsizetype j = 0; j < list.columns.size(); ++j) {
            const RuledList::Column &col = list.columns.at(j);
            const double w = col.width * double(c.charW);
            // A row with fewer cells than columns prints blanks; cells beyond the last column are
            // ignored.
            const QString cell = j < row.size() ? row.at(j) : QString();
            if (col.indented)
                c.txtOutIndent(target, cell, float(w));
            else
                c.txtOutCenter(target, cell, float(w));
            c.curX += w;
        }
    }
    footer(target, c, list, page);
}

} // namespace

void printRuledList(DrawTarget &target, PageCanvas &c, const RuledList &list, float lineWidth)
{
    if (list.rows.isEmpty()) {
        // An empty list gets no head or title; at most the page number " 1" is printed.
        if (list.pageWhenEmpty)
            footer(target, c, list, 1);
        return;
    }
    // The floor of 1 keeps the loop moving when rowsPerPage is 0 or negative; otherwise from would
    // never grow.
    const qsizetype perPage = qMax(1, list.rowsPerPage);
    int page = 1;
    for (qsizetype from = 0; from < list.rows.size(); from += perPage, ++page) {
        // A new page is begun only between pages; ending the document is left to the caller.
        if (from > 0)
            target.newPage();
        // Example: 60 rows at 26 a page print 26, 26 and 8 rows on pages 1 to 3.
        printPage(target, c, list, from, qMin(perPage, list.rows.size() - from), page, lineWidth);
    }
}

void printRuledPage(DrawTarget &target, PageCanvas &c, const RuledList &list, int number, float lineWidth)
{
    printPage(target, c, list, 0, list.rows.size(), number, lineWidth);
}

QList<double> queryColumnWidths(const QList<int> &sizes, double maxWidth)
{
    QList<double> widths;
    double sum = 0;
    for (int s : sizes) {
        // Example: a size of 0 counts as 10 and gives 5; a size of 12 gives 6.
        const double w = (s == 0 ? 10 : s) / 2.0;
        sum += w;
        // The first column that pushes the sum past maxWidth ends the list, and later narrower
        // columns are dropped too. Sizes {100, 40, 20} with maxWidth 70 give 50 and 70 (equal is
        // allowed), then stop.
        if (sum > maxWidth)
            break;
        widths.append(w);
    }
    return widths;
}

std::optional<QList<double>> queryColumnWidths(const ProgramFolder &folder, const QString &section,
                                               const QStringList &columnNames, double maxWidth)
{
    QList<int> sizes;
    for (const QString &name : columnNames) {
        bool ok = false;
        const double size = getItem(readIni(folder, wzdIni(), section, name), 2).trimmed().toDouble(&ok);
        // One size that is not a number, is infinite or exceeds 32767 in magnitude voids the whole
        // result. Valid sizes are truncated toward zero, so 12.7 counts as 12.
        if (!ok || !std::isfinite(size) || std::abs(size) > 32767)
            return std::nullopt;
        sizes.append(int(std::trunc(size)));
    }
    return queryColumnWidths(sizes, maxWidth);
}

QString queryResultTitle(const QString &field, const QString &op, const QString &value)
{
    return u"Halvenor"_s + field + op + value + u"学生名单"_s;
}

RuledList queryResultList(const QString &title, const QStringList &headers, const QList<QStringList> &rows,
                          const QList<double> &widths)
{
    RuledList list;
    list.title = title;
    // There are only as many columns as the shorter of widths and headers; rows are kept whole,
    // and their extra cells are ignored when printed.
    for (qsizetype j = 0; j < widths.size() && j < headers.size(); ++j)
        list.columns.append({headers.at(j), widths.at(j)});
    list.rows = rows;
    return list;
}
