/*
 * Converts one table of a foreign file into a table of the same name in a copy database, then
 * serves that table's rows from the copy. sqliteFile() chooses where the copy lives: a temporary
 * folder made on first use, or the copyPath given to the constructor. It builds the table inside
 * one transaction and inserts each row that readRows() passes to its sink. It commits only when
 * every row passes and their count matches the count the file states. Converted tables are
 * remembered in m_converted, so later calls return the path without reading again. rows() converts
 * first and then reads the copy with SqliteImportSource.
 */
#include "exchange/convertedsource.h"

#include "data/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Copies list into *errors when errors is given and returns an empty optional, so that each
// failure below is a single return.
template<typename T>
std::optional<T> failWith(QList<DbError> *errors, const QList<DbError> &list)
{
    if (errors)
        *errors = list;
    return std::nullopt;
}

} // namespace

ConvertedImportSource::ConvertedImportSource(QString copyPath) : m_copyPath(std::move(copyPath)) {}

ConvertedImportSource::~ConvertedImportSource() = default;

std::optional<DbRows> ConvertedImportSource::rows(const QString &table, const QStringList &columns,
                                                  const QString &orderBy, QList<DbError> *errors)
{
    // A new SqliteImportSource is made on each call; the conversion before it runs only the first
    // time a table is asked for.
    const auto file = sqliteFile(table, errors);
    if (!file)
        return std::nullopt;
    SqliteImportSource copy(*file);
    return copy.rows(table, columns, orderBy, errors);
}

std::optional<QString> ConvertedImportSource::sqliteFile(const QString &table, QList<DbError> *errors)
{
    // The folder is made only once and only without a copyPath. It is dropped again when invalid,
    // so that the next call tries anew.
    if (!m_dir && m_copyPath.isEmpty()) {
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid()) {
            m_dir.reset();
            return failWith<QString>(errors, {{DbErr::CannotOpen, dbErrorText(DbErr::CannotOpen, QDir::tempPath())}});
        }
    }
    // Every table of this object goes into the one file, each under its own name.
    const QString copyPath = m_dir ? m_dir->filePath(u"source.db"_s) : m_copyPath;
    // value() gives false for a table not yet in the hash. A table whose conversion failed is
    // never inserted, so asking again converts it again.
    if (m_converted.value(table))
        return copyPath;
    // The copy holds the table under its own name, which must be a plain name.
    if (!isPlainName(table))
        return failWith<QString>(errors, {{DbErr::InvalidName, dbErrorText(DbErr::InvalidName, table)}});
    const auto columns = batchColumns(table, errors);
    if (!columns)
        return std::nullopt;

    Database db;
    // A file that already exists holds tables converted before, or one this object wrote at
    // copyPath; it is opened for writing rather than made anew.
    if (!(QFileInfo::exists(copyPath) ? db.open(copyPath, Database::ReadWrite) : db.create(copyPath)))
        return failWith<QString>(errors, db.errors());
    // The table's creation and every insert belong to this transaction, and only the commit near
    // the end keeps them.
    DbTransaction tx(db);
    if (!tx.isActive() || !createBatchTable(db, table, *columns, QString(), XhIndex::None))
        return failWith<QString>(errors, db.errors());

    // Builds the quoted column list and numbered placeholders: three columns give "?1, ?2, ?3". It
    // also notes which columns are named xh and xm, without regard to case, so that refusals can
    // name the student.
    const int n = int(columns->size());
    QStringList names, marks;
    int xh = -1, xm = -1;
    for (int i = 0; i < n; ++i) {
        const QString &name = columns->at(i).name;
        names.append(quoteIdent(name));
        marks.append(u'?' + QString::number(i + 1));
        if (name.compare(u"xh"_s, Qt::CaseInsensitive) == 0)
            xh = i;
        else if (name.compare(u"xm"_s, Qt::CaseInsensitive) == 0)
            xm = i;
    }
    DbQuery insert(db, u"INSERT INTO "_s + quoteIdent(table) + u" ("_s + names.join(u", "_s) + u") VALUES ("_s
                           + marks.join(u", "_s) + u')');
    if (!insert.isValid())
        return failWith<QString>(errors, db.errors());

    // Where a refused value is: the row's student or the row's number.
    qint64 rowNumber = 0;
    QList<DbError> refusal;
    // Keeps one message, the latest, and returns false so that readRows() stops at the first bad
    // row.
    const auto refuse = [&](const QVariantList &values, int number, const QString &column, const QString &why) {
        QString at = u"文件 '"_s + QDir::toNativeSeparators(path()) + u"' 的表 '"_s + table + u"' 中";
        if (xh >= 0 || xm >= 0)
            at += u"学号为 '"_s + (xh >= 0 ? values.value(xh).toString() : QString()) + u"'、姓名为 '"_s
                  + (xm >= 0 ? values.value(xm).toString() : QString()) + u"' 的学生";
        else
            at += u"第 "_s + QString::number(rowNumber) + u" 条记录";
        if (!column.isEmpty())
            at += u"的字段 '"_s + column + u'\'';
        refusal = {{number, at + u"："_s + why + u"没有导入任何数据。"_s}};
        return false;
    };
    const auto sink = [&](const QVariantList &values, const QString &undecodable) {
        // Counted before any check, so the first row is number 1 in messages and the final count
        // includes a refused row.
        ++rowNumber;
        if (!undecodable.isEmpty())
            return refuse(values, DbErr::TypeMismatch, undecodable, u"文字不是有效的 GBK 编码。"_s);
        for (int i = 0; i < n; ++i) {
            const ColumnType type = columns->at(i).type;
            // Only non-NULL text and memo values are checked against GBK; other types pass
            // unchecked.
            if ((type != ColumnType::Text && type != ColumnType::Memo) || values.value(i).isNull())
                continue;
            QString why;
            if (!encodeGbk(values.at(i).toString(), &why))
                return refuse(values, DbErr::InvalidArgument, columns->at(i).name, why);
        }
        // An INSERT yields no result row, so next() is false on success. failed() tells a
        // statement error apart from that.
        if (insert.rebind(values) && !insert.next() && !insert.failed())
            return true;
        const DbError e = db.lastError();
        // An error number of 0 is reported as DbErr::Other, so the refusal always carries a
        // nonzero number.
        return refuse(values, e.number ? e.number : DbErr::Other, QString(), e.description);
    };
    const auto declared = readRows(table, *columns, sink, errors);
    // A refusal is checked before declared, so its message replaces whatever readRows() reported
    // after the sink stopped it.
    if (!refusal.isEmpty())
        return failWith<QString>(errors, refusal);
    if (!declared)
        return std::nullopt;
    // Fewer rows than the table states: a file cut short or damaged.
    if (*declared != rowNumber)
        return failWith<QString>(errors,
                                 {{DbErr::Corrupt, dbErrorText(DbErr::Corrupt, QDir::toNativeSeparators(path()))}});
    if (!tx.commit())
        return failWith<QString>(errors, db.errors());
    m_converted.insert(table, true);
    if (errors)
        errors->clear();
    return copyPath;
}
