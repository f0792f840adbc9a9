#pragma once

#include "exchange/accessfile.h"
#include "exchange/importsource.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

// What a file's header says it is.
enum class DbFileFormat {
    Missing,  // no such file, or it cannot be read
    Sqlite,   // a database file of this program
    Jet3,     // an Access 97 file
    Jet4,     // an Access 2000 to 2003 file
    Unknown,  // anything else (Access 2007 files included)
};
DbFileFormat dbFileFormat(const QString &path);

class QTemporaryDir;

// How long a reader process may go without reporting progress before it is
// taken as hanging.
inline constexpr std::chrono::milliseconds kAccessReaderStall{20000};

// An Access file (Jet 3 or Jet 4), read only. The reading itself runs in a
// reader process (the program folder's ostrevin-accessread, see accessfile.h)
// that lists the tables and converts a table into a database file of this
// program, which rows() and sqliteFile() then read as ConvertedImportSource
// does. A reader that reports no progress for the stall time is ended; one
// that ends without its result (killed, crashed, a failed check of its own)
// leaves nothing behind. Both refuse the file as damaged, naming it. While a
// reader runs, events other than user input are handled (the window repaints,
// its progress shows). The catalogue is read once per object, before any
// table is converted; a table is converted once per object. A file whose
// catalogue is refused (damaged, protected, or its reader ended) is refused
// with the same errors by every later call, without a reader.
class AccessImportSource : public ImportSource
{
public:
    // reader: the reader program (ProgramFolder::filePath(kAccessReaderName)).
    AccessImportSource(QString reader, QString path);
    ~AccessImportSource() override;

    QString path() const override { return m_path; }
    std::optional<QStringList> tables(QList<DbError> *errors) override;
    std::optional<QStringList> columns(const QString &table, QList<DbError> *errors) override;
    std::optional<qint64> rowCount(const QString &table, QList<DbError> *errors) override;
    std::optional<DbRows> rows(const QString &table, const QStringList &columns, const QString &orderBy,
                               QList<DbError> *errors) override;
    std::optional<QString> sqliteFile(const QString &table, QList<DbError> *errors) override;
    // The table's columns in the program's types (see AccessFileReader).
    std::optional<QList<BatchColumn>> batchColumns(const QString &table, QList<DbError> *errors);

    // What a caller shows while a reader runs: started and finished around
    // each run, progress as the reader reports it (total 0: not known yet).
    struct Watch
    {
        std::function<void()> started;
        std::function<void(qint64 done, qint64 total)> progress;
        std::function<void()> finished;
    };
    void setWatch(Watch watch) { m_watch = std::move(watch); }
    void setStallTimeout(std::chrono::milliseconds stall) { m_stall = stall; }

private:
    std::optional<QJsonObject> run(const QStringList &args, QList<DbError> *errors);
    const AccessTable *table(const QString &name, QList<DbError> *errors);

    QString m_reader;
    QString m_path;
    Watch m_watch;
    std::chrono::milliseconds m_stall = kAccessReaderStall;
    bool m_catalogueRead = false;
    QList<AccessTable> m_tables;
    QList<DbError> m_catalogueErrors;
    std::unique_ptr<QTemporaryDir> m_dir;
    QHash<QString, QString> m_copies;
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
