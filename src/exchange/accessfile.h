#pragma once

#include "exchange/convertedsource.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>

// The reading of an Access file through libmdb. It runs only in the reader
// process (ostrevin-accessread), never in the program: a damaged file can make
// libmdb loop or crash, and the program then ends the reader and names the
// file (see AccessImportSource in accesssource.h).

// An Access file (Jet 3 or Jet 4), read through libmdb and never opened for
// writing. Its columns read as the program's: text and memo as text, the
// whole-number types and yes/no as whole numbers, dates as ISO dates; any
// other type is refused naming the column. Jet 4 text is Unicode; Jet 3 text
// is read as GBK. A file cut short, one with a password or encrypted, or one
// whose catalog or table definition cannot be read is refused naming the file.
// copyPath: where the converted copy is written (see ConvertedImportSource).
class AccessFileReader : public ConvertedImportSource
{
public:
    explicit AccessFileReader(QString path, QString copyPath = QString())
        : ConvertedImportSource(std::move(copyPath)), m_path(std::move(path))
    {
    }

    QString path() const override { return m_path; }
    std::optional<QStringList> tables(QList<DbError> *errors) override;
    std::optional<QStringList> columns(const QString &table, QList<DbError> *errors) override;
    std::optional<qint64> rowCount(const QString &table, QList<DbError> *errors) override;
    std::optional<QList<BatchColumn>> batchColumns(const QString &table, QList<DbError> *errors) override;

    // Called every 16 rows while a table is read: rows read, rows the table states.
    void setRowProgress(std::function<void(qint64 done, qint64 total)> progress) { m_progress = std::move(progress); }

protected:
    std::optional<qint64> readRows(const QString &table, const QList<BatchColumn> &columns, const RowSink &sink,
                                   QList<DbError> *errors) override;

private:
    QString m_path;
    std::function<void(qint64, qint64)> m_progress;
};

// What the catalogue says of one table of an Access file: its columns and
// row count, and its columns in the program's types or why it cannot be read.
struct AccessTable
{
    QString name;
    QStringList columns;
    qint64 rows = 0;
    QList<BatchColumn> batchColumns;
    // Why the table cannot be read (its definition) or copied (a column type);
    // empty when it can.
    QList<DbError> definitionErrors;
    QList<DbError> batchErrors;

    bool operator==(const AccessTable &) const = default;
};

// Every table of the file with what the catalogue says of it; no value with
// *errors when the file cannot be read. progress: tables described, tables.
std::optional<QList<AccessTable>> describeAccessFile(const QString &path,
                                                     const std::function<void(qint64, qint64)> &progress,
                                                     QList<DbError> *errors);

// What passes between the reader process and the program, as JSON.
QJsonArray errorsToJson(const QList<DbError> &errors);
QList<DbError> errorsFromJson(const QJsonArray &array);
QJsonObject accessTableToJson(const AccessTable &table);
AccessTable accessTableFromJson(const QJsonObject &object);

// The reader process: its arguments, and the lines it writes to the program.
//   ostrevin-accessread catalogue <file>
//   ostrevin-accessread convert <file> <table> <copy file>
// Each line on its standard output is "progress <done> <total>" or, last,
// "result <JSON>": {"errors": [...]} on a refusal; else {"tables": [...]} for
// catalogue, {} for convert (the copy then holds the table). What libmdb
// prints goes to standard error. The exit code is 0 when a result was written.
inline constexpr char kAccessReaderName[] = "ostrevin-accessread";
// For the tests of a reader that dies half-way: with this variable set to n in
// its environment, the reader kills itself (SIGKILL) right after its n-th
// progress line.
inline constexpr char kAccessReaderKillAfter[] = "OSTREVIN_ACCESSREAD_KILL_AFTER";
int accessReaderMain(int argc, char **argv);

// What the reader of a file of fileSize bytes may take, set as its first act
// before it reads anything: memory beyond what it holds at its start (address
// space and data segment alike), and the size of each file it writes. A reader
// that reaches either limit fails, and the file is refused as damaged.
struct AccessReaderLimits
{
    qint64 memory;
    qint64 fileSize;
};
AccessReaderLimits accessReaderLimits(qint64 fileSize);
