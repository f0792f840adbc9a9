#pragma once

#include "data/kinddb.h"
#include "exchange/importsource.h"

#include <QHash>
#include <QString>

#include <memory>

class QTemporaryDir;

// What a file's header says it is.
enum class DbFileFormat {
    Missing,  // no such file, or it cannot be read
    Sqlite,   // a database file of this program
    Jet3,     // an Access 97 file
    Jet4,     // an Access 2000 to 2003 file
    Unknown,  // anything else (Access 2007 files included)
};
DbFileFormat dbFileFormat(const QString &path);

// An Access file (Jet 3 or Jet 4), read through libmdb and never opened for
// writing. Its tables read as the program's batch columns: text and memo as
// text, the whole-number types and yes/no as whole numbers, dates as ISO
// dates; any other type is refused naming the column. Jet 4 text is Unicode,
// Jet 3 text is read as GBK. A table is converted once into a database file of
// this program in a temporary folder that lives as long as this object; rows()
// and sqliteFile() read that copy. The conversion checks every value as the
// program's tables do (a text GBK cannot hold, a text longer than its column,
// a number out of range, a row count that does not match the table's own)
// and fails whole, naming the file, the row's student and the column.
class AccessImportSource : public ImportSource
{
public:
    explicit AccessImportSource(QString path);
    ~AccessImportSource() override;

    QString path() const override { return m_path; }
    std::optional<QStringList> tables(QList<DbError> *errors) override;
    std::optional<QStringList> columns(const QString &table, QList<DbError> *errors) override;
    std::optional<qint64> rowCount(const QString &table, QList<DbError> *errors) override;
    std::optional<DbRows> rows(const QString &table, const QStringList &columns, const QString &orderBy,
                               QList<DbError> *errors) override;
    std::optional<QString> sqliteFile(const QString &table, QList<DbError> *errors) override;

    // The table's columns as the program's types, in their order.
    std::optional<QList<BatchColumn>> batchColumns(const QString &table, QList<DbError> *errors);

private:
    QString m_path;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Converted tables: the source name -> done.
    QHash<QString, bool> m_converted;
};

// A source that reads nothing: every call fails with these errors (a file
// that is no database the program can read).
class UnreadableImportSource : public ImportSource
{
public:
    UnreadableImportSource(QString path, QList<DbError> errors) : m_path(std::move(path)), m_errors(std::move(errors)) {}

    QString path() const override { return m_path; }
    std::optional<QStringList> tables(QList<DbError> *errors) override { return fail<QStringList>(errors); }
    std::optional<QStringList> columns(const QString &, QList<DbError> *errors) override
    {
        return fail<QStringList>(errors);
    }
    std::optional<qint64> rowCount(const QString &, QList<DbError> *errors) override { return fail<qint64>(errors); }
    std::optional<DbRows> rows(const QString &, const QStringList &, const QString &, QList<DbError> *errors) override
    {
        return fail<DbRows>(errors);
    }
    std::optional<QString> sqliteFile(const QString &, QList<DbError> *errors) override
    {
        return fail<QString>(errors);
    }

private:
    template<typename T>
    std::optional<T> fail(QList<DbError> *errors)
    {
        if (errors)
            *errors = m_errors;
        return std::nullopt;
    }
    QString m_path;
    QList<DbError> m_errors;
};
