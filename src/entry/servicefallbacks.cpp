// Stand-ins for record and settings services whose real implementations are
// built alongside the entry windows. Every definition here is weak: the real
// one replaces it as soon as it is linked in. Remove this file once the data
// services provide all of them.
#include "data/appstate.h"
#include "data/database.h"
#include "data/fielddict.h"
#include "data/fieldsettings.h"
#include "data/kinds.h"
#include "data/messenger.h"
#include "data/recordgrid.h"
#include "data/records.h"
#include "data/settings.h"
#include "data/textutil.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

#define OSTREVIN_WEAK __attribute__((weak))

OSTREVIN_WEAK QString gridQuery(const QString &table, const QString &where)
{
    QString sql = u"SELECT xh || char(9) || xm || char(9) || xb || char(9) || mz || char(9) || dsxm || char(9) FROM "_s
                  + quoteIdent(table);
    if (!where.isEmpty())
        sql += u" WHERE "_s + where;
    return sql + u" ORDER BY xh"_s;
}

OSTREVIN_WEAK void fillGrid(AppState &state, const QString &sql, RecordGrid &grid, const QVariantList &binds)
{
    grid.setRows(1);
    Database db;
    if (!db.open(state.folder.databaseFile(state.gDBFile), Database::ReadOnly))
        return;
    const auto rows = db.select(sql, binds);
    if (!rows)
        return;
    int n = 0;
    for (const QVariantList &row : rows->rows)
        grid.addItem(QString::number(++n) + u'\t' + row.value(0).toString());
    if (grid.rows() > 1)
        grid.setTopRow(grid.rows() - 1);
}

OSTREVIN_WEAK void loadRecord(AppState &state, const QString &sql, const QVariantList &binds, RecordWindow &window)
{
    Database db;
    if (!db.open(state.folder.databaseFile(state.gDBFile), Database::ReadOnly))
        return;
    const auto rows = db.select(sql, binds);
    if (!rows || rows->isEmpty())
        return;
    state.gSkipChange = true;
    const QVariantList &row = rows->rows.first();
    for (int i = 0; i < window.boxCount() && i < rows->columns.size(); ++i) {
        const int c = rows->column(window.boxTag(i));
        const QVariant v = c >= 0 ? row.value(c) : QVariant();
        const QString type = getFieldType(state, window.boxTag(i));
        QString text = v.isNull() ? QString() : v.toString();
        if (type == u"R"_s && !text.isEmpty())
            text = dateToDisplay(text);
        if (type == u"N"_s && text.isEmpty())
            text = u"0"_s;
        window.setBoxText(i, text);
    }
}

OSTREVIN_WEAK bool saveRecord(AppState &state, RecordWindow &window)
{
    const QString xh = window.boxText(0);
    const QString section = getItem(readIni(state.folder, wzdIni(), u"Default"_s, u"DefaultDB"_s), 1);
    for (int i = 0; i < window.boxCount(); ++i) {
        const QString entry = readIni(state.folder, wzdIni(), section, window.boxTag(i));
        if (window.boxText(i).isEmpty() && getItem(entry, 1) != u"N"_s && getItem(entry, 4) == u"False"_s) {
            state.msg->critical(u"错误信息"_s, u"红色标志字段:["_s + getItem(entry, 3) + u"] 不能为空,存盘失败!"_s);
            return false;
        }
    }
    Database db;
    if (!db.open(state.folder.databaseFile(state.gDBFile), Database::ReadWrite))
        return false;
    DbTransaction tx(db);
    db.exec(u"DELETE FROM "_s + quoteIdent(state.gTable) + u" WHERE xh = ?1"_s, {xh});
    QStringList cols, marks;
    QVariantList values;
    QString gridText;
    for (int i = 0; i < window.boxCount(); ++i) {
        const QString tag = window.boxTag(i).trimmed();
        const QString text = window.boxText(i).trimmed();
        const QString type = getFieldType(state, tag);
        cols << quoteIdent(tag);
        marks << u"?%1"_s.arg(i + 1);
        if (type == u"N"_s)
            values << (text.isEmpty() ? QVariant(0) : QVariant(text.toInt()));
        else if (type == u"R"_s)
            values << (text.isEmpty() ? QVariant() : QVariant(dateToIso(text)));
        else
            values << text;
        if (QStringList{u"Xh"_s, u"Xm"_s, u"Xb"_s, u"Mz"_s, u"Dsxm"_s}.contains(window.boxTag(i)))
            gridText += u'\t' + window.boxText(i);
    }
    if (!db.exec(u"INSERT INTO "_s + quoteIdent(state.gTable) + u" ("_s + cols.join(u',') + u") VALUES ("_s
                 + marks.join(u',') + u")"_s, values)
        || !tx.commit()) {
        for (const DbError &e : db.errors())
            state.msg->critical(u"出错信息"_s, u"错误号："_s + QString::number(e.number) + u"\r\r"_s + e.description);
        return false;
    }
    RecordGrid &grid = window.browseGrid();
    int p = grid.rows();
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.textMatrix(r, 1) == xh) {
            grid.removeItem(r);
            p = r;
            break;
        }
    }
    grid.addItem(QString::number(p) + gridText, p);
    grid.setTopRow(p);
    state.gDirty = false;
    state.msg->information(u"提示信息"_s, u"保存成功!"_s);
    window.setToolbarButtonEnabled(3, true);
    return true;
}

OSTREVIN_WEAK bool deleteRecord(AppState &state, RecordWindow &window)
{
    if (!state.msg->askYesNo(u"警告信息"_s, u"真的要删除该记录吗?"_s))
        return false;
    RecordGrid &grid = window.browseGrid();
    if (grid.row() < 1)
        return false;
    const QString xh = grid.textMatrix(grid.row(), 1);
    Database db;
    if (!db.open(state.folder.databaseFile(state.gDBFile), Database::ReadWrite))
        return false;
    db.exec(u"DELETE FROM "_s + quoteIdent(state.gTable) + u" WHERE xh = ?1"_s, {xh});
    grid.removeItem(grid.row());
    for (int r = 1; r < grid.rows(); ++r)
        grid.setTextMatrix(r, 0, QString::number(r));
    return true;
}

namespace {

bool fillFrom(const ProgramFolder &folder, const QString &sql, const QVariantList &binds, QComboBox *list, bool withCode)
{
    Database db;
    if (!openManagementDb(folder, db))
        return false;
    const auto rows = db.select(sql, binds);
    if (!rows || rows->isEmpty())
        return false;
    for (const QVariantList &row : rows->rows) {
        const QString text = u"["_s + row.value(2).toString().trimmed() + u"]"_s;
        list->addItem(withCode ? QString(row.value(1).toString() + u' ' + text) : QString(u' ' + text));
    }
    return true;
}

} // namespace

OSTREVIN_WEAK bool fillCodeList(const ProgramFolder &folder, const QString &table, QComboBox *list)
{
    return fillFrom(folder, u"SELECT * FROM "_s + quoteIdent(table), {}, list, true);
}

OSTREVIN_WEAK bool fillBracketList(const ProgramFolder &folder, const QString &sql, const QVariantList &binds, QComboBox *list)
{
    return fillFrom(folder, sql, binds, list, false);
}
