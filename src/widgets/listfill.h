#pragma once

#include "data/database.h"

#include <QStringList>
#include <QVariantList>

class Messenger;
class ProgramFolder;
class QComboBox;
class QListWidget;

// The lists the data layer reads, put into list controls. Each adds after
// what the control holds.

void addItems(QComboBox *list, const QStringList &items);
void addItems(QListWidget *list, const QStringList &items);

// The six kind database names in kind order.
void fillKindList(QComboBox *list);
void fillKindList(QListWidget *list);

// The tables of a database file (tableNames: a message for a file that is no
// database); Foreign for a file that is not one of the program's own.
void listTables(const QString &path, Messenger &msg, QComboBox *list, Database::Mode mode = Database::ReadOnly);
void listTables(const QString &path, Messenger &msg, QListWidget *list, Database::Mode mode = Database::ReadOnly);

// The lookup lists of the management database (codeListItems, bracketListItems,
// nameListItems). False, with nothing added, when the table or query gave nothing or failed.
bool fillCodeList(const ProgramFolder &folder, const QString &table, QComboBox *list);
bool fillBracketList(const ProgramFolder &folder, const QString &sql, const QVariantList &binds, QComboBox *list);
bool fillNameList(const ProgramFolder &folder, const QString &table, QComboBox *list);
