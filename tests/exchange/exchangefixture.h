#pragma once

#include "data/database.h"
#include "data/kinddb.h"
#include "sbkfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Program folders for the exchange tests: the shipped management database and
// an academic doctor database with batch tables of the shipped columns
// (without required checks, so that rows need only a few columns).

inline const QString kDoctor = QStringLiteral("学历博士数据库");

inline bool writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

inline QByteArray readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The columns most tests fill: xh, xm, xb, dsxm, Szdw.
inline const QStringList kRowColumns = {QStringLiteral("Xh"), QStringLiteral("Xm"), QStringLiteral("Xb"),
                                        QStringLiteral("Dsxm"), QStringLiteral("Szdw")};

struct ExchangeProgram : TempProgram
{
    ExchangeProgram()
    {
        ok = copyManagementDb() && createDBFile(doctorDb());
        msg.clear();
    }
    QString doctorDb() const { return folder.databaseFile(QStringLiteral("xlbs_db.mdb")); }
    // A doctor batch table with these rows (values for kRowColumns).
    bool batch(const QString &table, const QList<QVariantList> &rows, bool uniqueXh = true) const
    {
        if (!createLooseBatchTable(folder, doctorDb(), table, QStringLiteral("XB"))
            || !insertRows(doctorDb(), table, kRowColumns, rows))
            return false;
        if (!uniqueXh)
            return true;
        Database db;
        return db.open(doctorDb()) && db.exec(QStringLiteral("CREATE UNIQUE INDEX ") + quoteIdent(table + QStringLiteral("_xh_ind"))
                                              + QStringLiteral(" ON ") + quoteIdent(table) + QStringLiteral(" (\"Xh\")"));
    }
    QVariant value(const QString &dbPath, const QString &sql, const QVariantList &binds = {}) const
    {
        Database db;
        return db.open(dbPath, Database::ReadOnly) ? db.scalar(sql, binds) : QVariant();
    }
    bool ok = false;
};
