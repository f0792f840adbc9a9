#pragma once

#include "data/kinddb.h"
#include "exchange/importsource.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class QTemporaryDir;

// An import source in another file format, read row by row. A table is
// converted once, when first read or copied, into a database file of this
// program in a temporary folder that lives as long as this object; rows() and
// sqliteFile() read that copy, so the import copies from it as from any
// package of the program. The conversion checks every value as the program's
// tables do (length, range, date, a text GBK cannot hold, a text the reader
// could not decode) and checks the row count against the one the file states.
// It fails whole, naming the file, the row's student (xh, xm) or its number,
// and the column; nothing of the table is kept then.
// With a copyPath, the copy is written there instead (a new file, or one this
// object wrote before).
class ConvertedImportSource : public ImportSource
{
public:
    explicit ConvertedImportSource(QString copyPath = QString());
    ~ConvertedImportSource() override;

    std::optional<DbRows> rows(const QString &table, const QStringList &columns, const QString &orderBy,
                               QList<DbError> *errors) override;
    std::optional<QString> sqliteFile(const QString &table, QList<DbError> *errors) override;

    // The table's columns in the program's types, in their order; no value,
    // with *errors naming the column, for a type the program does not take.
    virtual std::optional<QList<BatchColumn>> batchColumns(const QString &table, QList<DbError> *errors) = 0;

protected:
    // One row: values in the types of the columns (an invalid QVariant for
    // NULL), and the name of a column whose text could not be decoded (empty
    // when every text could). False stops the reading.
    using RowSink = std::function<bool(const QVariantList &values, const QString &undecodable)>;
    // Passes every row of the table to sink in the table's order and returns
    // the number of rows the file states for the table; no value with *errors
    // when the table cannot be read.
    virtual std::optional<qint64> readRows(const QString &table, const QList<BatchColumn> &columns,
                                           const RowSink &sink, QList<DbError> *errors) = 0;

private:
    QString m_copyPath;
    std::unique_ptr<QTemporaryDir> m_dir;
    QHash<QString, bool> m_converted;
};
