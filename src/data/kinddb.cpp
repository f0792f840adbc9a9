#include "data/kinddb.h"

#include <algorithm>

#include "data/appstate.h"
#include "data/fielddict.h"
#include "data/messenger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace {

// The largest size of a text column; also the size of a text column whose
// dictionary row gives none.
constexpr int kMaxTextSize = 255;

QString constraintName(const char16_t *prefix, const QString &column)
{
    return quoteIdent(QString::fromUtf16(prefix) + column);
}

// A name for the table's xh index that no other object of the file carries
// (index names are shared by all tables of a file).
QString freeIndexName(Database &db, const QString &schema, const QString &table)
{
    const QString master = quoteIdent(schema) + u".sqlite_master"_s;
    const QString base = table + u"_xh_ind"_s;
    QString name = base;
    for (int n = 2;
         db.scalar(u"SELECT count(*) FROM "_s + master + u" WHERE name = ?1 COLLATE NOCASE"_s, {name}).toInt() > 0;
         ++n)
        name = base + u'_' + QString::number(n);
    return name;
}

} // namespace

QString batchColumnDefinition(const BatchColumn &column)
{
    const QString type = declaredType(column.type, column.size);
    const QString &name = column.name;
    const QString col = quoteIdent(name);
    const bool required = column.required;
    QString def = col + u' ' + type;
    switch (column.type) {
    case ColumnType::Text: {
        def += u" COLLATE NOCASE"_s;
        if (required)
            def += u" CONSTRAINT "_s + constraintName(DbCheck::RequiredPrefix, name) + u" NOT NULL"_s;
        const int size = column.size > 0 && column.size <= kMaxTextSize ? column.size : kMaxTextSize;
        def += u" CONSTRAINT "_s + constraintName(DbCheck::LengthPrefix, name)
               + u" CHECK (length("_s + col + u") <= "_s + QString::number(size) + u')';
        if (required)
            def += u" CONSTRAINT "_s + constraintName(DbCheck::ZeroLengthPrefix, name)
                   + u" CHECK ("_s + col + u" <> '')"_s;
        break;
    }
    case ColumnType::Integer:
        if (required)
            def += u" CONSTRAINT "_s + constraintName(DbCheck::RequiredPrefix, name) + u" NOT NULL"_s;
        def += u" CONSTRAINT "_s + constraintName(DbCheck::TypePrefix, name) + u" CHECK ("_s + col
               + u" IS NULL OR (typeof("_s + col + u") = 'integer' AND "_s + col
               + u" BETWEEN -32768 AND 32767))"_s;
        break;
    case ColumnType::Date:
        if (required)
            def += u" CONSTRAINT "_s + constraintName(DbCheck::RequiredPrefix, name) + u" NOT NULL"_s;
        def += u" CONSTRAINT "_s + constraintName(DbCheck::TypePrefix, name) + u" CHECK ("_s + col
               + u" IS NULL OR (typeof("_s + col + u") = 'text' AND date("_s + col + u", '+0 days') IS "_s + col + u"))"_s;
        break;
    case ColumnType::Memo:
        if (required) {
            def += u" CONSTRAINT "_s + constraintName(DbCheck::RequiredPrefix, name) + u" NOT NULL"_s;
            def += u" CONSTRAINT "_s + constraintName(DbCheck::ZeroLengthPrefix, name)
                   + u" CHECK ("_s + col + u" <> '')"_s;
        }
        break;
    }
    return def;
}

bool createBatchTable(Database &db, const QString &table, const QList<BatchColumn> &columns,
                      const QString &schema, XhIndex xhIndex)
{
    const QString where = schema.isEmpty() ? u"main"_s : schema;
    if (!isPlainName(table)) {
        db.clearErrors();
        db.addError(DbErr::InvalidName, dbErrorText(DbErr::InvalidName, table));
        return false;
    }
    QStringList defs;
    defs.reserve(columns.size());
    for (const BatchColumn &c : columns)
        defs.append(batchColumnDefinition(c));
    const QString quotedTable = quoteIdent(table);
    if (!db.exec(u"CREATE TABLE "_s + quoteIdent(where) + u'.' + quotedTable + u" ("_s + defs.join(u", "_s) + u')'))
        return false;
    if (xhIndex == XhIndex::None)
        return true;
    // A merged table is indexed for lookups by student number; one taken from a
    // file whose table has no such column has nothing to index.
    const bool hasXh = std::any_of(columns.begin(), columns.end(),
                                   [](const BatchColumn &c) { return c.name.compare(u"xh"_s, Qt::CaseInsensitive) == 0; });
    if (xhIndex == XhIndex::NonUnique && !hasXh)
        return true;
    const QString index = freeIndexName(db, where, table);
    const QString create = xhIndex == XhIndex::Unique ? u"CREATE UNIQUE INDEX "_s : u"CREATE INDEX "_s;
    return db.exec(create + quoteIdent(where) + u'.' + quoteIdent(index) + u" ON "_s + quotedTable
                   + u" (\"xh\")"_s);
}

QString declaredType(ColumnType type, int size)
{
    switch (type) {
    case ColumnType::Text:
        return declaredType(u"C"_s, size);
    case ColumnType::Integer:
        return declaredType(u"N"_s, size);
    case ColumnType::Date:
        return declaredType(u"R"_s, size);
    case ColumnType::Memo:
        return declaredType(u"M"_s, size);
    }
    return QString();
}

QString declaredType(const QString &typeLetter, int size)
{
    if (typeLetter == u"C"_s)
        return u"VARCHAR("_s + QString::number(size > 0 && size <= kMaxTextSize ? size : kMaxTextSize) + u')';
    if (typeLetter == u"N"_s)
        return u"SMALLINT"_s;
    if (typeLetter == u"R"_s)
        return u"DATETEXT"_s;
    if (typeLetter == u"M"_s)
        return u"LONGTEXT"_s;
    return QString();
}

ColumnType columnTypeOf(const QString &declared)
{
    const QString t = declared.trimmed().toUpper();
    if (t.startsWith(u"LONGTEXT"_s) || t.startsWith(u"MEMO"_s))
        return ColumnType::Memo;
    if (t.contains(u"CHAR"_s))
        return ColumnType::Text;
    if (t.startsWith(u"DATE"_s))
        return ColumnType::Date;
    if (t.contains(u"INT"_s))
        return ColumnType::Integer;
    return ColumnType::Text;
}

QList<BatchColumn> batchColumns(Database &db, const QString &table, const QString &schema)
{
    QList<BatchColumn> out;
    const auto rows = db.select(u"SELECT name, type, \"notnull\" FROM pragma_table_info(?1, ?2) ORDER BY cid"_s,
                                {table, schema.isEmpty() ? u"main"_s : schema});
    if (!rows)
        return out;
    static const QRegularExpression sizeRe(uR"(\(\s*(\d+)\s*\))"_s);
    for (const QVariantList &r : rows->rows) {
        BatchColumn c;
        c.name = r.at(0).toString();
        const QString declared = r.at(1).toString();
        c.type = columnTypeOf(declared);
        if (c.type == ColumnType::Text) {
            const auto m = sizeRe.match(declared);
            c.size = m.hasMatch() ? m.captured(1).toInt() : 0;
        }
        c.required = r.at(2).toInt() != 0;
        out.append(c);
    }
    return out;
}

QString kindDbPath(const ProgramFolder &folder, const QString &dbFile)
{
    return isPlainName(dbFile) ? folder.databaseFile(dbFile) : QString();
}

QString kindDbPath(const AppState &state)
{
    return kindDbPath(state.folder, state.gDBFile);
}

bool createDBFile(const QString &path, QList<DbError> *errors)
{
    if (QFileInfo::exists(path))
        return true;
    Database db;
    if (!db.create(path)) {
        if (errors)
            *errors = db.errors();
        return false;
    }
    db.close();
    return true;
}

bool createTable(const ProgramFolder &folder, Messenger &msg, const QString &dbPath,
                 const QString &table, const QString &kindCode)
{
    // The name may come from outside (an imported file): it becomes an SQL
    // identifier and a memo folder, so only plain names will do.
    if (!isPlainName(table)) {
        showDbErrors(msg, {{DbErr::InvalidName, dbErrorText(DbErr::InvalidName, table)}});
        return false;
    }
    std::optional<QList<FieldInfoEntry>> rows;
    {
        Database manage;
        if (!openManagementDb(folder, manage, Database::ReadOnly)) {
            showDbErrors(msg, manage.errors());
            return false;
        }
        rows = readFieldDictionary(manage, DictOrder::ByDbtype, kindCode);
        if (!rows) {
            showDbErrors(msg, manage.errors());
            return false;
        }
    }
    if (rows->isEmpty())
        return false;

    QList<BatchColumn> columns;
    columns.reserve(rows->size());
    for (const FieldInfoEntry &row : *rows) {
        const QString type = declaredType(row.fieldtype, row.fieldsize);
        if (type.isEmpty()) {
            showDbErrors(msg, {{DbErr::Other, u"字段 '"_s + row.fieldname + u"' 的数据类型 '"_s + row.fieldtype
                                                  + u"' 无效。"_s}});
            return false;
        }
        BatchColumn c;
        c.name = row.fieldname;
        c.type = columnTypeOf(type);
        c.size = c.type == ColumnType::Text ? (row.fieldsize > 0 && row.fieldsize <= kMaxTextSize ? row.fieldsize
                                                                                                  : kMaxTextSize)
                                            : 0;
        c.required = !row.allowempty;
        columns.append(c);
    }

    Database db;
    if (!db.open(dbPath, Database::ReadWrite)) {
        showDbErrors(msg, db.errors());
        return false;
    }
    // The table and its index appear together or not at all.
    DbTransaction tx(db);
    if (!tx.isActive()) {
        showDbErrors(msg, db.errors());
        return false;
    }
    if (!createBatchTable(db, table, columns) || !tx.commit()) {
        const QList<DbError> errs = db.errors();
        db.rollback();
        showDbErrors(msg, errs);
        return false;
    }
    return true;
}

QStringList tableNames(const QString &path, Messenger &msg, Database::Mode mode)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    Database db;
    QStringList names;
    if (db.open(path, mode))
        names = db.tables();
    // A damaged file or one that needs recovery is named, never shown as empty.
    const DbError e = db.lastError();
    if (e.number == DbErr::NotADatabase)
        msg.critical(u"错误信息"_s, u"不可识别的数据库格式。"_s);
    else if (e.number == DbErr::Corrupt || e.number == DbErr::RecoveryNeeded)
        msg.critical(u"错误信息"_s, e.description);
    return names;
}

Database::Mode readModeFor(const ProgramFolder &folder, const QString &path)
{
    const bool own = !folder.isNull() && !path.isEmpty()
                     && isSameFile(QFileInfo(path).absolutePath(), folder.databaseDir());
    return own ? Database::ReadOnly : Database::Foreign;
}

void compactDB(const QString &source, const QString &target)
{
    if (source == target) {
        // SQLite returns the free pages itself; the file never leaves its place.
        Database db;
        if (db.open(source, Database::ReadWrite))
            db.compactInPlace();
        return;
    }
    if (QFileInfo::exists(target))
        return;
    Database db;
    if (!db.open(source, Database::ReadOnly))
        return;
    // Written under a temporary name beside the target, which gets its name
    // only when complete; a failure leaves no half-written target behind.
    const QFileInfo info(target);
    QTemporaryFile tmp(info.absolutePath() + u"/."_s + info.fileName() + u".XXXXXX"_s);
    if (!tmp.open())
        return;
    const QString tmpPath = tmp.fileName();
    tmp.close();
    QFile::remove(tmpPath);
    if (!db.compactInto(tmpPath))
        return;
    db.close();
    QFile::rename(tmpPath, target);
}

void showDbErrors(Messenger &msg, const QList<DbError> &errors)
{
    for (const DbError &e : errors)
        msg.critical(u"出错信息"_s, u"错误号："_s + QString::number(e.number) + u'\r' + e.description);
}

void showEngineErrors(Messenger &msg, const QList<DbError> &errors, Messenger::Icon icon, const QString &title)
{
    for (const DbError &e : errors)
        msg.show(icon, title, u"Error number: "_s + QString::number(e.number) + u'\r' + e.description, Messenger::Ok);
}
