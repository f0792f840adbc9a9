#include "widgets/listfill.h"

#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/records.h"

#include <QComboBox>
#include <QListWidget>

#include <optional>

namespace {

bool addIfAny(QComboBox *list, const std::optional<QStringList> &items)
{
    if (!items)
        return false;
    addItems(list, *items);
    return true;
}

} // namespace

void addItems(QComboBox *list, const QStringList &items)
{
    if (list)
        list->addItems(items);
}

void addItems(QListWidget *list, const QStringList &items)
{
    if (list)
        list->addItems(items);
}

void fillKindList(QComboBox *list)
{
    addItems(list, kindDbNames());
}

void fillKindList(QListWidget *list)
{
    addItems(list, kindDbNames());
}

void listTables(const QString &path, Messenger &msg, QComboBox *list, Database::Mode mode)
{
    addItems(list, tableNames(path, msg, mode));
}

void listTables(const QString &path, Messenger &msg, QListWidget *list, Database::Mode mode)
{
    addItems(list, tableNames(path, msg, mode));
}

bool fillCodeList(const ProgramFolder &folder, const QString &table, QComboBox *list)
{
    return addIfAny(list, codeListItems(folder, table));
}

bool fillBracketList(const ProgramFolder &folder, const QString &sql, const QVariantList &binds, QComboBox *list)
{
    return addIfAny(list, bracketListItems(folder, sql, binds));
}

bool fillNameList(const ProgramFolder &folder, const QString &table, QComboBox *list)
{
    return addIfAny(list, nameListItems(folder, table));
}
