#pragma once

#include "data/database.h"
#include "data/programfolder.h"

#include <QList>
#include <QString>

#include <optional>

// The certificate-number counters: table xwbh of the management database,
// columns dbn (the key: key word + batch table name) and xwbh (the last serial
// given, zero-padded). The store normally holds one row per key; where a key
// has several, its first row (lowest rowid) is read and its last (highest
// rowid) replaced or removed. The key is always a bound value.
class CounterStore
{
public:
    // The store on a connection: on its main database, or on the database
    // attached under `schema` (a plain alias).
    explicit CounterStore(Database &db, const QString &schema = QStringLiteral("main"));

    // The stored serial of the key's first row; "0" when the key has no row.
    // Nothing when the engine failed (errors on the connection).
    std::optional<QString> getXWBH(const QString &key);
    // Removes the key's last row (if any), then adds key = value.
    bool setXWBH(const QString &key, const QString &value);
    // Removes the key's last row; nothing when it has none.
    bool setCls(const QString &key);

    Database &database() { return m_db; }

private:
    QString table() const;

    Database &m_db;
    QString m_schema;
};

// The same operations on the management database of the program folder,
// each opening and closing it. Engine errors go to *errors.
std::optional<QString> getXWBH(const ProgramFolder &folder, const QString &key, QList<DbError> *errors = nullptr);
bool setXWBH(const ProgramFolder &folder, const QString &key, const QString &value,
             QList<DbError> *errors = nullptr);
bool setCls(const ProgramFolder &folder, const QString &key, QList<DbError> *errors = nullptr);
