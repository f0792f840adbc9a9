#pragma once

#include "data/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

// What the import reads of a source file: its tables, a table's columns and
// row count, and rows of chosen columns. The program's own database files are
// read by SqliteImportSource; a reader of another file format plugs in by
// implementing this interface and, for the copies, sqliteFile().
class ImportSource
{
public:
    virtual ~ImportSource() = default;

    // The file as the user chose it.
    virtual QString path() const = 0;
    // The tables in a stable order; no value with *errors set when the file
    // cannot be read.
    virtual std::optional<QStringList> tables(QList<DbError> *errors) = 0;
    // The column names of a table in their order.
    virtual std::optional<QStringList> columns(const QString &table, QList<DbError> *errors) = 0;
    virtual std::optional<qint64> rowCount(const QString &table, QList<DbError> *errors) = 0;
    // Every row of the table with these columns (by name), ordered by the
    // column orderBy (empty: the table's own order).
    virtual std::optional<DbRows> rows(const QString &table, const QStringList &columns, const QString &orderBy,
                                       QList<DbError> *errors) = 0;
    // A database file of this program holding the table, for copies through the
    // table-copy module: the file itself, or a converted copy that lives as
    // long as this object.
    virtual std::optional<QString> sqliteFile(const QString &table, QList<DbError> *errors) = 0;
};

// A database file of this program's format, opened for each read: by
// default as a file from elsewhere (Database::Foreign, the file alone), or
// ReadOnly for one of the program's own database files.
class SqliteImportSource : public ImportSource
{
public:
    explicit SqliteImportSource(QString path, Database::Mode mode = Database::Foreign)
        : m_path(std::move(path)), m_mode(mode == Database::ReadWrite ? Database::ReadOnly : mode)
    {
    }

    QString path() const override { return m_path; }
    std::optional<QStringList> tables(QList<DbError> *errors) override;
    std::optional<QStringList> columns(const QString &table, QList<DbError> *errors) override;
    std::optional<qint64> rowCount(const QString &table, QList<DbError> *errors) override;
    std::optional<DbRows> rows(const QString &table, const QStringList &columns, const QString &orderBy,
                               QList<DbError> *errors) override;
    std::optional<QString> sqliteFile(const QString &table, QList<DbError> *errors) override;

private:
    bool open(Database &db, QList<DbError> *errors);
    QString m_path;
    Database::Mode m_mode;
};

class ProgramFolder;

// The reader for the file at path, chosen by the file's header: the program's
// own database files, Access files (see accesssource.h: read by the reader
// program of the program folder); any other file reads nothing
// ("不可识别的数据库格式。").
std::unique_ptr<ImportSource> openImportSource(const ProgramFolder &folder, const QString &path);
