#include "award/pageiderrorlist.h"

#include "data/appstate.h"
#include "data/kinddb.h"
#include "data/textutil.h"
#include "print/kit/pageregistry.h"
#include "print/kit/ruledlist.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

using Place = RuledListColumn::Place;

RuledList makeList()
{
    RuledList list;
    list.title = u"身份证有误学生名单"_s;
    list.tableWidth = 63;
    list.titleWidth = 60;
    // Cells are the grid's columns 1 to 7; its running number is not printed.
    list.columns = {
        {0, 8, u"学 号"_s, Place::Centred, 0},
        {8, 5, u"姓 名"_s, Place::Indented, 1},
        {13, 6, u"出生日期"_s, Place::Indented, 2},
        {19, 8, u"身份证号"_s, Place::Indented, 3},
        {27, 16, u"培养单位"_s, Place::Indented, 4},
        {43, 16, u"专   业"_s, Place::Indented, 5},
        {59, 4, u"出错原因"_s, Place::Indented, 6},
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
    const QList<QStringList> grid = w.gridRows.isEmpty() ? checkedRows(page) : w.gridRows;
    printRuledList(page, target, lineWidth, idErrorList(), printedCells(grid));
}

namespace {
const PageRegistration reg{u"pageIdErrorList"_s, u"身份证有误学生名单"_s, u"同等学力硕士数据库"_s, pageIdErrorList,
                           false, PrintForm{true, 864, 576, 9}, true};
}
