/*
 * Reads a chosen source file for the import, opening a fresh Database handle for each request, and
 * picks a reader from the file's header. Each SqliteImportSource query first calls open(), which
 * checks that the path is a file and then opens it with the stored mode. It then runs one
 * statement. On failure a query returns no value and, when a list was passed, copies the handle's
 * errors into *errors. openImportSource hands Jet3/Jet4 files to the Access reader and unknown
 * headers to a source that only reports an error; SQLite and missing files go to
 * SqliteImportSource.
 */
#include "exchange/importsource.h"

#include "data/programfolder.h"
#include "exchange/accesssource.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Shared failure path. It copies the engine's errors out of db before the caller's local handle is
// destroyed, then returns an empty optional of the caller's result type.
template<typename T>
std::optional<T> failed(Database &db, QList<DbError> *errors)
{
    if (errors)
        *errors = db.errors();
    return std::nullopt;
}

} // namespace

bool SqliteImportSource::open(Database &db, QList<DbError> *errors)
{
    // The existence check runs before the engine is asked, so a missing path is reported as
    // FileNotFound naming m_path, not as whatever the engine would say.
    if (!QFileInfo(m_path).isFile()) {
        if (errors)
            *errors = {{DbErr::FileNotFound, dbErrorText(DbErr::FileNotFound, m_path)}};
        return false;
    }
    // m_mode was settled in the constructor: a ReadWrite request is stored as ReadOnly, so an
    // import never opens its source for writing.
    if (db.open(m_path, m_mode))
        return true;
    if (errors)
        *errors = db.errors();
    return false;
}

std::optional<QStringList> SqliteImportSource::tables(QList<DbError> *errors)
{
    Database db;
    if (!open(db, errors))
        return std::nullopt;
    return db.tables();
}

std::optional<QStringList> SqliteImportSource::columns(const QString &table, QList<DbError> *errors)
{
    Database db;
    if (!open(db, errors))
        return std::nullopt;
    if (!db.hasTable(table)) {
        if (errors)
            *errors = {{DbErr::TableNotFound, dbErrorText(DbErr::TableNotFound, table)}};
        return std::nullopt;
    }
    return db.columns(table);
}

std::optional<qint64> SqliteImportSource::rowCount(const QString &table, QList<DbError> *errors)
{
    Database db;
    if (!open(db, errors))
        return std::nullopt;
    // The table name is quoted as an identifier. An invalid QVariant is how a failed count shows,
    // and then the engine's errors are passed on.
    const QVariant n = db.scalar(u"SELECT count(*) FROM "_s + quoteIdent(table));
    if (!n.isValid())
        return failed<qint64>(db, errors);
    return n.toLongLong();
}

std::optional<DbRows> SqliteImportSource::rows(const QString &table, const QStringList &columns,
                                               const QString &orderBy, QList<DbError> *errors)
{
    Database db;
    if (!open(db, errors))
        return std::nullopt;
    QStringList quoted;
    for (const QString &c : columns)
        quoted.append(quoteIdent(c));
    QString sql = u"SELECT "_s + quoted.join(u", "_s) + u" FROM "_s + quoteIdent(table);
    // An empty orderBy leaves the rows in the engine's own order. A non-empty one is quoted as a
    // single column name, so it cannot carry DESC or an expression.
    if (!orderBy.isEmpty())
        sql += u" ORDER BY "_s + quoteIdent(orderBy);
    auto out = db.select(sql);
    if (!out)
        return failed<DbRows>(db, errors);
    return out;
}

// The table argument is unused because the file itself holds every table. Opening first means the
// path is handed out only for a file that opens.
std::optional<QString> SqliteImportSource::sqliteFile(const QString &, QList<DbError> *errors)
{
    Database db;
    if (!open(db, errors))
        return std::nullopt;
    return m_path;
}

std::unique_ptr<ImportSource> openImportSource(const ProgramFolder &folder, const QString &path)
{
    // Missing shares the SQLite branch so that open() later reports FileNotFound with the path.
    switch (dbFileFormat(path)) {
    case DbFileFormat::Jet3:
    case DbFileFormat::Jet4:
        return std::make_unique<AccessImportSource>(folder.filePath(QString::fromLatin1(kAccessReaderName)), path);
    case DbFileFormat::Unknown:
        return std::make_unique<UnreadableImportSource>(
            path, QList<DbError>{{DbErr::NotADatabase, dbErrorText(DbErr::NotADatabase)}});
    case DbFileFormat::Sqlite:
    case DbFileFormat::Missing:
        break;
    }
    // A missing file reports itself through the reader as it always has.
    return std::make_unique<SqliteImportSource>(path);
}
