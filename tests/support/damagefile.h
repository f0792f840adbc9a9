#pragma once

#include "data/database.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// Ways a database file gets damaged on a disk: cut short, or a page of one of
// its tables overwritten. Each returns false when the file could not be changed.
enum class Damage { Truncated, TablePageOverwritten };

inline bool damageFile(const QString &path, Damage damage, const QString &table = QString())
{
    if (damage == Damage::Truncated)
        return QFile::resize(path, 1500);
    qint64 pageSize = 0;
    qint64 rootPage = 0;
    {
        Database db;
        if (!db.open(path, Database::ReadOnly))
            return false;
        pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        rootPage = db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?1"), {table})
                       .toLongLong();
    }
    if (pageSize <= 0 || rootPage <= 1)
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.seek((rootPage - 1) * pageSize))
        return false;
    return f.write(QByteArray(int(pageSize), '\x55')) == pageSize;
}
