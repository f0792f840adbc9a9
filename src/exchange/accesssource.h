#pragma once

#include "exchange/convertedsource.h"

#include <QString>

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
// writing. Its columns read as the program's: text and memo as text, the
// whole-number types and yes/no as whole numbers, dates as ISO dates; any
// other type is refused naming the column. Jet 4 text is Unicode; Jet 3 text
// is read as GBK. A file cut short, one with a password or encrypted, or one
// whose catalog or table definition cannot be read is refused naming the file.
class AccessImportSource : public ConvertedImportSource
{
public:
    explicit AccessImportSource(QString path) : m_path(std::move(path)) {}

    QString path() const override { return m_path; }
    std::optional<QStringList> tables(QList<DbError> *errors) override;
    std::optional<QStringList> columns(const QString &table, QList<DbError> *errors) override;
    std::optional<qint64> rowCount(const QString &table, QList<DbError> *errors) override;
    std::optional<QList<BatchColumn>> batchColumns(const QString &table, QList<DbError> *errors) override;

protected:
    std::optional<qint64> readRows(const QString &table, const QList<BatchColumn> &columns, const RowSink &sink,
                                   QList<DbError> *errors) override;

private:
    QString m_path;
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
