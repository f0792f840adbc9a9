#include "print/kit/ruledlist.h"

#include "print/kit/drawtarget.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagelayout.h"
#include "print/kit/pageregistry.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

void pageNumber(PageContext &page, DrawTarget &target, const RuledList &list, int number)
{
    const LayoutStep step[] = {
        textAtY(0, RuledList::pageNumberRow, list.titleWidth, label(u' ' + QString::number(number)))};
    runLayout(page, target, step);
}

void pageHead(PageContext &page, DrawTarget &target, float lineWidth, const RuledList &list)
{
    const double top = RuledList::tableTop;
    const double bottom = RuledList::tableBottom;
    const double width = list.tableWidth;

    target.setFontBold(true);
    const LayoutStep title[] = {larger(textAtY(0, 0, list.titleWidth, label(list.title)), 2)};
    runLayout(page, target, title);
    target.setFontBold(false);

    target.setDrawWidth(2.0 * lineWidth);
    const LayoutStep frame[] = {
        lineStep(0, top, 0, bottom),
        lineStep(0, top, width, top),
        lineStep(width, top, width, bottom),
        lineStep(0, bottom, width, bottom),
    };
    runLayout(page, target, frame);

    target.setDrawWidth(lineWidth);
    std::vector<LayoutStep> steps;
    for (qsizetype i = 0; i < list.columns.size(); ++i) {
        const RuledListColumn &col = list.columns.at(i);
        steps.push_back(textAtY(col.x, top, col.w, label(col.header)));
        if (i + 1 < list.columns.size() || list.ruleAfterLastColumn)
            steps.push_back(lineStep(col.x + col.w, top, col.x + col.w, bottom));
    }
    for (int k = 0; k < RuledList::rowsPerPage; ++k)
        steps.push_back(rule(0, width, RuledList::firstRule + RuledList::rowHeight * k));
    runLayout(page, target, steps);
}

void printRow(PageContext &page, DrawTarget &target, const RuledList &list, const QStringList &cells,
              int number, double y)
{
    std::vector<LayoutStep> steps;
    for (const RuledListColumn &col : list.columns) {
        const QString text = col.cell == RuledListColumn::runningNumber ? u' ' + QString::number(number)
                                                                        : cells.value(col.cell);
        if (col.place == RuledListColumn::Place::Centred)
            steps.push_back(textAtY(col.x, y, col.w, label(text)));
        else
            steps.push_back(leftAt(col.x + 0.5, y, label(text)));
    }
    runLayout(page, target, steps);
}

} // namespace

void printRuledList(PageContext &page, DrawTarget &target, float lineWidth, const RuledList &list,
                    const QList<QStringList> &rows)
{
    if (rows.isEmpty()) {
        if (list.pageWhenEmpty)
            pageNumber(page, target, list, 1);
        return;
    }
    int pageCounter = 1;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const int onPage = int(r % RuledList::rowsPerPage);
        if (onPage == 0) {
            if (r > 0) {
                pageNumber(page, target, list, pageCounter);
                target.newPage();
                ++pageCounter;
            }
            pageHead(page, target, lineWidth, list);
        }
        printRow(page, target, list, rows.at(r), int(r + 1),
                 RuledList::firstRule + RuledList::rowHeight * onPage);
    }
    pageNumber(page, target, list, pageCounter);
}
