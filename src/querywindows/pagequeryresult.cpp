// The printed query result in the page registry, so that the developer tools
// draw it: the list of the students the print window's choices name (as
// renderpage --students N generates them), with the columns 学号, 姓名 and
// 导师姓名 and the condition texts of the choices in the title.
#include "data/appstate.h"
#include "data/database.h"
#include "data/kinddb.h"
#include "data/settings.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pageregistry.h"
#include "print/kit/ruledlist.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

void pageQueryResult(PageContext &page, DrawTarget &target, float lineWidth)
{
    const WindowChoices &w = page.window();
    const QString section = w.text(u"ComboDB"_s).isEmpty() ? u"学历硕士数据库"_s : w.text(u"ComboDB"_s);
    struct Shown
    {
        QString name, caption;
        int size;
    };
    QList<Shown> shown = {{u"xh"_s, u"学号"_s, 20}, {u"xm"_s, u"姓名"_s, 10}, {u"dsxm"_s, u"导师姓名"_s, 10}};
    // Captions and sizes from the settings where the folder has them.
    for (Shown &s : shown) {
        const QString entry = readIni(page.state.folder, wzdIni(), section, s.name);
        bool ok = false;
        const int size = getItem(entry, 2).toInt(&ok);
        if (ok) {
            s.size = size;
            s.caption = getItem(entry, 3);
        }
    }
    QHash<QString, QStringList> byXh;
    Database db;
    if (!page.state.gDBFile.isEmpty() && isPlainName(page.state.gTable)
        && db.open(kindDbPath(page.state.folder, page.state.gDBFile), Database::ReadOnly)) {
        if (const auto rows = db.select(u"SELECT * FROM "_s + quoteIdent(page.state.gTable))) {
            for (qsizetype i = 0; i < rows->size(); ++i) {
                QStringList cells;
                for (const Shown &s : shown) {
                    const int c = rows->column(s.name);
                    cells.append(c < 0 ? QString() : rows->rows.at(i).at(c).toString());
                }
                byXh.insert(cells.first(), cells);
            }
        }
    }
    QList<QStringList> rows;
    for (const QString &xh : w.students)
        rows.append(byXh.value(xh, {xh}));

    QStringList headers;
    QList<int> sizes;
    for (const Shown &s : shown) {
        headers.append(s.caption);
        sizes.append(s.size);
    }
    const QString field = w.texts.contains(u"ComboField"_s) ? w.text(u"ComboField"_s) : u"姓名"_s;
    const QString op = w.texts.contains(u"ComboOperate"_s) ? w.text(u"ComboOperate"_s) : u" LIKE "_s;
    const QString value = w.texts.contains(u"ComboValue"_s) ? w.text(u"ComboValue"_s) : u"王"_s;
    printRuledList(target, page.canvas,
                   queryResultList(queryResultTitle(field, op, value), headers, rows, queryColumnWidths(sizes)),
                   lineWidth);
}

const PageRegistration reg{u"pageQueryResult"_s, u"数据查询结果"_s, u"学历硕士数据库"_s, pageQueryResult, false,
                           PrintForm{true, 576, 576}, true};

} // namespace
