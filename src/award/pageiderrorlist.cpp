#include "award/pageiderrorlist.h"

#include "data/appstate.h"
#include "data/kinddb.h"
#include "data/textutil.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pageregistry.h"
#include "print/kit/ruledlist.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

RuledList makeList()
{
    RuledList list;
    list.title = u"身份证有误学生名单"_s;
    list.serialWidth = 0;   // the grid's running number is not printed
    list.frameWidth = 63;
    list.titleWidth = 60;
    list.ruleAfterLastColumn = false;
    list.pageWhenEmpty = false;
    // The student number centred, the other cells indented.
    list.columns = {
        {u"学 号"_s, 8, false},   {u"姓 名"_s, 5, true},  {u"出生日期"_s, 6, true}, {u"身份证号"_s, 8, true},
        {u"培养单位"_s, 16, true}, {u"专   业"_s, 16, true}, {u"出错原因"_s, 4, true},
    };
    return list;
}

// The printed cells of the grid's rows: columns 1 to 7.
QList<QStringList> printedCells(const QList<QStringList> &grid)
{
    QList<QStringList> out;
    out.reserve(grid.size());
    for (const QStringList &row : grid)
        out.append(row.mid(1, 7));
    return out;
}

QList<QStringList> checkedRows(const PageContext &page)
{
    const QStringList &students = page.window().students;
    if (students.isEmpty())
        return {};
    QHash<QString, IdCheckRow> wrong;
    if (const auto result = runIdCheck(kindDbPath(page.state), page.state.gDBKind, page.state.gTable))
        for (const IdCheckRow &r : result->wrong)
            wrong.insert(r.xh, r);
    QList<QStringList> grid;
    for (const QString &xh : students) {
        IdCheckRow row = wrong.value(xh);
        row.xh = xh;
        grid.append(idErrorGridRow(int(grid.size()) + 1, row));
    }
    return grid;
}

} // namespace

const RuledList &idErrorList()
{
    static const RuledList list = makeList();
    return list;
}

QStringList idErrorGridRow(int number, const IdCheckRow &row)
{
    return {u' ' + QString::number(number), row.xh, row.xm, row.csrq.isEmpty() ? QString() : dateToDisplay(row.csrq),
            row.sfzh, row.unit, row.major, row.reason};
}

void pageIdErrorList(PageContext &page, DrawTarget &target, float lineWidth)
{
    const WindowChoices &w = page.window();
    RuledList list = idErrorList();
    list.rows = printedCells(w.gridRows.isEmpty() ? checkedRows(page) : w.gridRows);
    printRuledList(target, page.canvas, list, lineWidth);
}

namespace {
const PageRegistration reg{u"pageIdErrorList"_s, u"身份证有误学生名单"_s, u"同等学力硕士数据库"_s, pageIdErrorList,
                           false, PrintForm{true, 864, 576, 9}, true};
}
