#include "data/database.h"

#include "data/wildcard.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The column or constraint named at the end of an SQLite constraint message
// ("NOT NULL constraint failed: t.col", "CHECK constraint failed: length_col").
QString messageTail(const QString &message)
{
    const qsizetype colon = message.lastIndexOf(u':');
    QString tail = colon >= 0 ? message.mid(colon + 1).trimmed() : message;
    const qsizetype dot = tail.lastIndexOf(u'.');
    if (dot >= 0)
        tail = tail.mid(dot + 1);
    return tail;
}

QString quotedName(const QString &message)
{
    static const QRegularExpression re(uR"re((?:table|column):?\s+"?([^\s"]+)"?)re"_s);
    const auto m = re.match(message);
    return m.hasMatch() ? m.captured(1) : QString();
}

// An empty file is an empty database to SQLite, but never one of ours; any
// other foreign file SQLite itself recognises at its first read. The file is
// not opened here: closing a second descriptor of a database file would drop
// the locks that SQLite holds on it.
bool isEmptyFile(const QString &path)
{
    return QFileInfo(path).size() == 0;
}

// The name SQLite opens a file by. A foreign file is named by a URI that opens
// it read-only and immutable: SQLite then reads the main file alone, takes no
// lock and never looks for a journal or WAL file. Its path is the one the
// kernel resolves (links followed, then ".."), so that SQLite reads the very
// file that was chosen and checked. Every other name is an absolute path, so
// that a name beginning with "file:" is never taken for a URI.
QByteArray sqliteName(const QString &path, bool foreign)
{
    const QFileInfo info(path);
    if (!foreign)
        return QFile::encodeName(info.absoluteFilePath());
    const QString canonical = info.canonicalFilePath();
    return "file:" + QFile::encodeName(canonical.isEmpty() ? info.absoluteFilePath() : canonical).toPercentEncoding("/")
           + "?mode=ro&immutable=1";
}

// The magic number that opens every rollback journal header and closes its
// super-journal record.
constexpr char kJournalMagic[8] = {'\xd9', '\xd5', '\x05', '\xf9', '\x20', '\xa1', '\x63', '\xd7'};
// Longer super-journal names are not read here: no path SQLite makes is that long.
constexpr quint32 kMaxSuperJournalName = 65536;

// The super-journal name recorded at the end of a rollback journal: the name,
// its length and checksum (4-byte big-endian numbers) and the journal magic.
// Read as SQLite reads it, up to its first NUL; empty when the journal records
// none. No value when the journal cannot be read. The checksum is not tested:
// a name that SQLite would pass over is refused all the same.
std::optional<QByteArray> superJournalName(QFile &journal)
{
    const qint64 size = journal.size();
    if (size < 16)
        return QByteArray();
    if (!journal.seek(size - 16))
        return std::nullopt;
    const QByteArray tail = journal.read(16);
    if (tail.size() != 16)
        return std::nullopt;
    if (std::memcmp(tail.constData() + 8, kJournalMagic, 8) != 0)
        return QByteArray();
    const quint32 length = qFromBigEndian<quint32>(tail.constData());
    if (length == 0 || length > size - 16)
        return QByteArray();
    if (length > kMaxSuperJournalName || !journal.seek(size - 16 - length))
        return std::nullopt;
    QByteArray name = journal.read(length);
    if (name.size() != qsizetype(length))
        return std::nullopt;
    const qsizetype nul = name.indexOf('\0');
    if (nul >= 0)
        name.truncate(nul);
    return name;
}

bool isRegularFile(const QByteArray &path, struct stat *st)
{
    return ::lstat(path.constData(), st) == 0 && S_ISREG(st->st_mode);
}

// True when name is a super-journal that SQLite made for the journal at
// journalPath: an absolute path in the journal's (the database's) folder, with the name
// SQLite gives super-journals (the main file's name, "-mj", six hex digits,
// "9", two hex digits), and, while it exists, a regular file that lists the
// journal and nothing but regular files of that folder.
// A super-journal that no longer exists makes SQLite drop the journal unread.
// After the rollback SQLite opens every journal the super-journal lists to see
// whether it may delete it: a pipe or a device among them could block it for
// ever, a link would lead it out of the folder. So each listed name is looked
// at without being opened (lstat). A name that does not exist is accepted:
// SQLite passes over it without opening anything.
bool isOwnSuperJournal(const QString &journalPath, const QByteArray &name)
{
    const QString super = QFile::decodeName(name);
    if (QFile::encodeName(super) != name || QDir::isRelativePath(super) || QDir::cleanPath(super) != super)
        return false;
    static const QRegularExpression pattern(u"-mj[0-9A-F]{6}9[0-9A-F]{2}$"_s);
    const QFileInfo info(super);
    const QString folder = QFileInfo(journalPath).absolutePath();
    if (!pattern.match(info.fileName()).hasMatch() || !isSameFile(info.absolutePath(), folder))
        return false;
    struct stat st;
    if (!isRegularFile(name, &st))
        return ::lstat(name.constData(), &st) != 0 && errno == ENOENT;
    if (st.st_size > kMaxSuperJournalName)
        return false;
    QFile file(super);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray children = file.readAll();
    bool listed = false;
    for (const QByteArray &child : children.split('\0')) {
        if (child.isEmpty())
            continue;
        struct stat cst;
        if (::lstat(child.constData(), &cst) != 0) {
            if (errno == ENOENT)
                continue;
            return false;
        }
        const QString childPath = QFile::decodeName(child);
        if (!S_ISREG(cst.st_mode) || !isSameFile(QFileInfo(childPath).absolutePath(), folder))
            return false;
        listed = listed || isSameFile(childPath, journalPath);
    }
    return listed;
}

// True when the rollback journal at journalPath (a regular file, looked at
// through lstat) is one SQLite would roll back into its database: not empty,
// beginning with a journal header that SQLite can read (its magic number; a
// journal whose first byte is zero, or whose header SQLite cannot read, rolls
// nothing back). Opened without following a link and without blocking, in
// case it was replaced since it was looked at; one that cannot be read counts
// as hot, since what it holds cannot be told.
bool isHotJournal(const QByteArray &journalPath)
{
    const int fd = ::open(journalPath.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return true;
    struct stat st;
    char header[sizeof kJournalMagic];
    const bool hot = ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
                     || (::read(fd, header, sizeof header) == qint64(sizeof header)
                         && std::memcmp(header, kJournalMagic, sizeof header) == 0);
    ::close(fd);
    return hot;
}

// wildmatch(pattern, value): the query builder's LIKE patterns (data/wildcard.h).
void wildmatchFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto text = [](sqlite3_value *v) {
        const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
        return QString::fromUtf8(p, sqlite3_value_bytes(v));
    };
    sqlite3_result_int(ctx, wildcardMatch(text(argv[0]), text(argv[1])) ? 1 : 0);
}

void configureConnection(sqlite3 *db)
{
    sqlite3_create_function_v2(db, kWildcardFunction, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               wildmatchFunction, nullptr, nullptr, nullptr);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 3000);
    // A double-quoted name is always a name: without this, SQLite silently takes
    // "xh" for the text 'xh' when no such column exists.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

void bindValues(sqlite3_stmt *stmt, const QVariantList &binds)
{
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant &v = binds.at(i);
        const int idx = i + 1;
        if (!v.isValid() || v.isNull()) {
            sqlite3_bind_null(stmt, idx);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            sqlite3_bind_int64(stmt, idx, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            sqlite3_bind_double(stmt, idx, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(stmt, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate: {
            const QByteArray b = v.toDate().toString(u"yyyy-MM-dd"_s).toUtf8();
            sqlite3_bind_text(stmt, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QString s = v.toString();
            sqlite3_bind_text16(stmt, idx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
            break;
        }
        }
    }
}

} // namespace

int DbRows::column(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString dbErrorText(int number, const QString &detail)
{
    switch (number) {
    case DbErr::FileNotFound:
        return u"找不到文件 '"_s + detail + u"'。"_s;
    case DbErr::TableExists:
        return u"表 '"_s + detail + u"' 已存在。"_s;
    case DbErr::DuplicateKey:
        return u"由于将在索引、主关键字或关系中创建重复的值，请求对表的改变没有成功。"_s;
    case DbErr::TableNotFound:
        return u"找不到输入表或查询 '"_s + detail + u"'。"_s;
    case DbErr::FieldNotFound:
        return u"在此集合中找不到项目 '"_s + detail + u"'。"_s;
    case DbErr::RequiredEmpty:
        return u"字段 '"_s + detail + u"' 不能包含 Null 值。"_s;
    case DbErr::ZeroLength:
        return u"字段 '"_s + detail + u"' 不能是零长度的字符串。"_s;
    case DbErr::ValueTooLong:
        return u"字段 '"_s + detail + u"' 太小而不能接受所要添加的数据的数量。"_s;
    case DbErr::TypeMismatch:
        return u"数据类型转换错误：字段 '"_s + detail + u"' 的值类型不对。"_s;
    case DbErr::NotADatabase:
        return u"不可识别的数据库格式。"_s;
    case DbErr::Corrupt:
        return u"数据库文件 '"_s + detail + u"' 已损坏，不能读取。"_s;
    case DbErr::RecoveryNeeded:
        return u"数据库文件 '"_s + detail
               + u"' 需要恢复：上次保存被中断，而该文件或它所在的文件夹不能写入。请使它们可以写入后再试。"_s;
    case DbErr::CannotOpen:
        return u"不能打开文件 '"_s + detail + u"'。"_s;
    case DbErr::ReadOnly:
        return u"不能更新。数据库或对象为只读。"_s;
    case DbErr::Syntax:
        return u"语法错误：'"_s + detail + u"'。"_s;
    case DbErr::InvalidName:
        return u"'"_s + detail + u"' 不是有效的名称。请确认它不包含无效的字符或标点，且名称不太长。"_s;
    case DbErr::FileChanged:
        return u"文件已被修改，请重新浏览。"_s;
    case DbErr::TrailingText:
        return u"在 SQL 语句结尾之后找到字符。"_s;
    default:
        return detail;
    }
}

// ---- Database ------------------------------------------------------------

Database::Database() = default;

Database::~Database()
{
    close();
}

void Database::addError(int number, const QString &description)
{
    m_errors.append({number, description});
}

void Database::recordError(int rc, const QString &context)
{
    const int ext = m_db ? sqlite3_extended_errcode(m_db) : rc;
    const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
    int number = DbErr::Other;
    QString detail = message;

    switch (ext) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        number = DbErr::DuplicateKey;
        break;
    case SQLITE_CONSTRAINT_NOTNULL:
        number = DbErr::RequiredEmpty;
        detail = messageTail(message);
        break;
    case SQLITE_CONSTRAINT_CHECK: {
        const QString name = messageTail(message);
        const auto strip = [&](const char16_t *prefix) {
            const QString p = QString::fromUtf16(prefix);
            if (!name.startsWith(p))
                return false;
            detail = name.mid(p.size());
            return true;
        };
        if (strip(DbCheck::RequiredPrefix))
            number = DbErr::RequiredEmpty;
        else if (strip(DbCheck::ZeroLengthPrefix))
            number = DbErr::ZeroLength;
        else if (strip(DbCheck::LengthPrefix))
            number = DbErr::ValueTooLong;
        else if (strip(DbCheck::TypePrefix))
            number = DbErr::TypeMismatch;
        break;
    }
    default:
        switch (ext & 0xff) {
        case SQLITE_NOTADB:
            number = DbErr::NotADatabase;
            break;
        case SQLITE_CORRUPT:
            number = DbErr::Corrupt;
            detail = QDir::toNativeSeparators(context.isEmpty() ? m_path : context);
            break;
        case SQLITE_CANTOPEN:
            number = DbErr::CannotOpen;
            detail = context;
            break;
        case SQLITE_READONLY:
            number = DbErr::ReadOnly;
            break;
        case SQLITE_ERROR:
            if (message.contains(u"already exists"_s)) {
                number = DbErr::TableExists;
                detail = quotedName(message);
            } else if (message.startsWith(u"no such table"_s)) {
                number = DbErr::TableNotFound;
                detail = messageTail(message);
            } else if (message.startsWith(u"no such column"_s) || message.contains(u"has no column named"_s)) {
                number = DbErr::FieldNotFound;
                detail = messageTail(message);
            } else if (message.contains(u"syntax error"_s)) {
                number = DbErr::Syntax;
            }
            break;
        default:
            break;
        }
    }
    m_errors.append({number, number == DbErr::Other ? message : dbErrorText(number, detail)});
}

bool Database::open(const QString &path, Mode mode, const QString &password)
{
    Q_UNUSED(password);
    bool hotJournal = false;
    if (openFile(path, mode, &hotJournal))
        return true;
    if (!hotJournal)
        return false;
    // A save cut off by a crash left the file with its rollback journal. A
    // read-only connection cannot roll it back and would see no tables at
    // all: one read-write open rolls it back (when the journal may be rolled
    // back), then the open goes on as asked.
    if (mode == ReadOnly) {
        Database recovery;
        bool stillHot = false;
        if (recovery.openFile(path, ReadWrite, &stillHot)) {
            recovery.close();
            if (openFile(path, mode, &stillHot))
                return true;
            if (!stillHot)
                return false;
        } else if (!stillHot) {
            // Refused before SQLite saw the file (a journal that is not its own).
            close();
            m_errors = recovery.errors();
            return false;
        }
    }
    // The file or its folder cannot be written: the journal stays for a later open.
    close();
    m_errors = {{DbErr::RecoveryNeeded, dbErrorText(DbErr::RecoveryNeeded, QDir::toNativeSeparators(path))}};
    return false;
}

bool Database::openFile(const QString &path, Mode mode, bool *hotJournal)
{
    *hotJournal = false;
    close();
    m_errors.clear();
    if (!QFileInfo::exists(path)) {
        addError(DbErr::FileNotFound, dbErrorText(DbErr::FileNotFound, path));
        return false;
    }
    if (isEmptyFile(path)) {
        addError(DbErr::NotADatabase, dbErrorText(DbErr::NotADatabase));
        return false;
    }
    // SQLite rolls a hot journal back at the first read of a connection that may write.
    if (mode == ReadWrite && !journalAllowsRecovery(path))
        return false;
    if (mode == Foreign && !foreignAllowsRead(path))
        return false;
    const int flags = (mode == ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_URI
                      | SQLITE_OPEN_FULLMUTEX;
    const QByteArray p = sqliteName(path, mode == Foreign);
    const int rc = sqlite3_open_v2(p.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        recordError(rc, path);
        close();
        return false;
    }
    m_path = path;
    m_mode = mode;
    configureConnection(m_db);
    // Read once: SQLite reports a damaged or foreign file only at the first read.
    if (!scalar(u"SELECT count(*) FROM sqlite_master"_s).isValid()) {
        // Rolling a journal back needs the file and the journal writable and
        // the journal deletable: a read-only file, journal or folder stops it.
        // A foreign file's journal is never looked at.
        const int ext = sqlite3_extended_errcode(m_db);
        const int primary = ext & 0xff;
        *hotJournal = mode != Foreign
                      && (ext == SQLITE_READONLY_ROLLBACK
                          || ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY)
                              && QFileInfo(path + u"-journal"_s).size() > 0));
        const QList<DbError> errs = m_errors;
        close();
        m_errors = errs;
        return false;
    }
    if (mode == ReadWrite && !pinJournalMode(u"main"_s, path)) {
        const QList<DbError> errs = m_errors;
        close();
        m_errors = errs;
        return false;
    }
    return true;
}

bool Database::journalAllowsRecovery(const QString &path)
{
    const auto refusal = journalRefusal(path);
    if (!refusal)
        return true;
    m_errors = {*refusal};
    return false;
}

bool Database::foreignAllowsRead(const QString &path)
{
    // A file from elsewhere is read from its main file alone, which is whole
    // only when the file was closed cleanly.
    const auto refusal = uncleanRefusal(path);
    if (!refusal)
        return true;
    m_errors = {*refusal};
    return false;
}

bool Database::pinJournalMode(const QString &schema, const QString &path)
{
    const QVariant mode = scalar(u"PRAGMA "_s + quoteIdent(schema) + u".journal_mode = DELETE"_s);
    if (mode.toString().compare(u"delete"_s, Qt::CaseInsensitive) == 0)
        return true;
    m_errors.clear();
    addError(DbErr::CannotOpen, u"不能以回滚日志方式打开数据库 '"_s + path + u"'（文件可能正被其他程序以 WAL 方式使用）。"_s);
    return false;
}

QString Database::journalMode(const QString &schema)
{
    return scalar(u"PRAGMA "_s + quoteIdent(schema.isEmpty() ? u"main"_s : schema) + u".journal_mode"_s)
        .toString()
        .toLower();
}

bool Database::create(const QString &path)
{
    close();
    m_errors.clear();
    if (QFileInfo::exists(path)) {
        addError(DbErr::CannotOpen, u"文件 '"_s + path + u"' 已存在。"_s);
        return false;
    }
    const QByteArray p = sqliteName(path, false);
    const int rc = sqlite3_open_v2(p.constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        recordError(rc, path);
        close();
        QFile::remove(path);
        return false;
    }
    m_path = path;
    m_mode = ReadWrite;
    configureConnection(m_db);
    // Incremental auto-vacuum must be chosen before the first table; VACUUM writes the header.
    if (!execScript(u"PRAGMA auto_vacuum = INCREMENTAL; VACUUM;"_s) || !pinJournalMode(u"main"_s, path)) {
        const QList<DbError> errs = m_errors;
        close();
        QFile::remove(path);
        m_errors = errs;
        return false;
    }
    return true;
}

void Database::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_path.clear();
    m_incrementalVacuum = false;
}

bool Database::exec(const QString &sql, const QVariantList &binds)
{
    DbQuery q(*this, sql, binds);
    if (!q.isValid())
        return false;
    while (q.next()) {
    }
    return !q.failed();
}

bool Database::execScript(const QString &sql)
{
    m_errors.clear();
    if (!m_db) {
        addError(DbErr::Other, u"数据库没有打开。"_s);
        return false;
    }
    char *err = nullptr;
    const QByteArray s = sql.toUtf8();
    const int rc = sqlite3_exec(m_db, s.constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK) {
        recordError(rc);
        return false;
    }
    return true;
}

std::optional<DbRows> Database::select(const QString &sql, const QVariantList &binds)
{
    DbQuery q(*this, sql, binds);
    if (!q.isValid())
        return std::nullopt;
    DbRows rows;
    const int n = q.columnCount();
    rows.columns.reserve(n);
    for (int i = 0; i < n; ++i)
        rows.columns.append(q.columnName(i));
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(q.value(i));
        rows.rows.append(std::move(row));
    }
    if (q.failed())
        return std::nullopt;
    return rows;
}

QVariant Database::scalar(const QString &sql, const QVariantList &binds)
{
    DbQuery q(*this, sql, binds);
    if (!q.isValid() || !q.next())
        return QVariant();
    QVariant v = q.value(0);
    if (!v.isValid())
        v = QVariant(QString());   // a NULL result is still a result
    return v;
}

qint64 Database::changes() const
{
    return m_db ? sqlite3_changes64(m_db) : 0;
}

qint64 Database::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool Database::tempValues(const QString &name, const QVariantList &values)
{
    const QString table = u"temp."_s + quoteIdent(name);
    // One savepoint around the inserts: inside a transaction or on its own.
    if (!exec(u"SAVEPOINT temp_values"_s))
        return false;
    bool ok = exec(u"DROP TABLE IF EXISTS "_s + table) && exec(u"CREATE TABLE "_s + table + u" (\"v\")"_s);
    if (ok) {
        DbQuery insert(*this, u"INSERT INTO "_s + table + u" VALUES (?1)"_s);
        ok = insert.isValid();
        for (qsizetype i = 0; ok && i < values.size(); ++i)
            ok = insert.rebind({values.at(i)}) && !insert.next() && !insert.failed();
    }
    if (ok)
        return exec(u"RELEASE temp_values"_s);
    const QList<DbError> errs = m_errors;
    exec(u"ROLLBACK TO temp_values"_s);
    exec(u"RELEASE temp_values"_s);
    m_errors = errs;
    return false;
}

bool Database::begin() { return exec(u"BEGIN IMMEDIATE"_s); }
bool Database::commit() { return exec(u"COMMIT"_s); }
bool Database::rollback()
{
    if (!inTransaction())
        return true;
    const QList<DbError> errs = m_errors;   // keep the error that caused the rollback
    const bool ok = exec(u"ROLLBACK"_s);
    if (ok)
        m_errors = errs;
    return ok;
}
bool Database::inTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

QStringList Database::tables()
{
    QStringList out;
    const auto rows = select(u"SELECT name FROM sqlite_master WHERE type = 'table' "
                             "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name COLLATE NOCASE"_s);
    if (!rows)
        return out;
    for (const QVariantList &r : rows->rows)
        out.append(r.at(0).toString());
    return out;
}

bool Database::hasTable(const QString &name)
{
    const QVariant v = scalar(u"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"_s,
                              {name});
    return v.toInt() > 0;
}

QStringList Database::columns(const QString &table)
{
    QStringList out;
    const auto rows = select(u"SELECT name FROM pragma_table_info(?1) ORDER BY cid"_s, {table});
    if (!rows)
        return out;
    for (const QVariantList &r : rows->rows)
        out.append(r.at(0).toString());
    return out;
}

bool Database::attach(const QString &path, const QString &alias, Mode mode)
{
    m_errors.clear();
    if (!QFileInfo::exists(path)) {
        addError(DbErr::FileNotFound, dbErrorText(DbErr::FileNotFound, path));
        return false;
    }
    if (isEmptyFile(path)) {
        addError(DbErr::NotADatabase, dbErrorText(DbErr::NotADatabase));
        return false;
    }
    // Two handles on one file in one connection would lock each other out.
    if (isSameFile(path, m_path)) {
        addError(DbErr::CannotOpen, u"数据库文件 '"_s + path + u"' 不能附加到它自己。"_s);
        return false;
    }
    const bool foreign = mode == Foreign;
    if (!foreign && m_mode == ReadWrite && !journalAllowsRecovery(path))
        return false;
    if (foreign && !foreignAllowsRead(path))
        return false;
    if (!exec(u"ATTACH DATABASE ?1 AS "_s + quoteIdent(alias), {QFile::decodeName(sqliteName(path, foreign))}))
        return false;
    // As on open: a file that is no database shows itself only at the first read.
    if (!scalar(u"SELECT count(*) FROM "_s + quoteIdent(alias) + u".sqlite_master"_s).isValid()
        || (!foreign && m_mode == ReadWrite && !pinJournalMode(alias, path))) {
        const QList<DbError> errs = m_errors;
        exec(u"DETACH DATABASE "_s + quoteIdent(alias));
        m_errors = errs;
        return false;
    }
    return true;
}

bool Database::detach(const QString &alias)
{
    return exec(u"DETACH DATABASE "_s + quoteIdent(alias));
}

bool Database::compactInPlace()
{
    // Only this program converts a file, so a connection asks once.
    if (!m_incrementalVacuum) {
        const int mode = scalar(u"PRAGMA auto_vacuum"_s).toInt();
        if (mode != 2) {
            // A file made without incremental auto-vacuum is converted once.
            if (!execScript(u"PRAGMA auto_vacuum = INCREMENTAL; VACUUM;"_s))
                return false;
        }
        m_incrementalVacuum = true;
    }
    return execScript(u"PRAGMA incremental_vacuum;"_s);
}

bool Database::compactInto(const QString &targetPath)
{
    if (QFileInfo::exists(targetPath)) {
        m_errors.clear();
        addError(DbErr::CannotOpen, u"文件 '"_s + targetPath + u"' 已存在。"_s);
        return false;
    }
    return exec(u"VACUUM INTO ?1"_s, {QFile::decodeName(sqliteName(targetPath, false))});
}

// ---- DbQuery -------------------------------------------------------------

DbQuery::DbQuery(Database &db, const QString &sql, const QVariantList &binds)
    : m_db(db)
{
    m_db.m_errors.clear();
    if (!m_db.m_db) {
        m_db.addError(DbErr::Other, u"数据库没有打开。"_s);
        m_failed = true;
        return;
    }
    const auto *text = reinterpret_cast<const char16_t *>(sql.utf16());
    const char16_t *end = text + sql.size();
    const void *tail = nullptr;
    const int rc = sqlite3_prepare16_v2(m_db.m_db, text, int(sql.size() * 2), &m_stmt, &tail);
    if (rc != SQLITE_OK) {
        m_db.recordError(rc);
        m_failed = true;
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        return;
    }
    // Only one statement runs: anything after it that is a statement of its own
    // is refused, so that no caller believes a second statement ran.
    auto *rest = static_cast<const char16_t *>(tail);
    while (rest && rest < end) {
        sqlite3_stmt *next = nullptr;
        const void *nextTail = nullptr;
        const int rc2 = sqlite3_prepare16_v2(m_db.m_db, rest, int((end - rest) * 2), &next, &nextTail);
        sqlite3_finalize(next);
        const auto *after = static_cast<const char16_t *>(nextTail);
        if (rc2 != SQLITE_OK || next || !after || after <= rest) {
            m_db.m_errors.clear();
            m_db.addError(DbErr::TrailingText, dbErrorText(DbErr::TrailingText));
            m_failed = true;
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            return;
        }
        rest = after;
    }
    bindValues(m_stmt, binds);
}

DbQuery::~DbQuery()
{
    sqlite3_finalize(m_stmt);
}

bool DbQuery::rebind(const QVariantList &binds)
{
    if (!m_stmt)
        return false;
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_failed = false;
    bindValues(m_stmt, binds);
    return true;
}

bool DbQuery::next()
{
    if (!m_stmt || m_failed)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        m_failed = true;
        m_db.recordError(rc);
    }
    return false;
}

int DbQuery::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString DbQuery::columnName(int i) const
{
    return m_stmt ? QString::fromUtf16(static_cast<const char16_t *>(sqlite3_column_name16(m_stmt, i))) : QString();
}

QVariant DbQuery::value(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_TEXT: {
        const auto *p = static_cast<const char16_t *>(sqlite3_column_text16(m_stmt, i));
        const int bytes = sqlite3_column_bytes16(m_stmt, i);
        return QVariant(QString::fromUtf16(p, bytes / 2));
    }
    case SQLITE_BLOB: {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(m_stmt, i));
        return QVariant(QByteArray(p, sqlite3_column_bytes(m_stmt, i)));
    }
    default:
        return QVariant();
    }
}

QString DbQuery::text(int i) const
{
    if (sqlite3_column_type(m_stmt, i) == SQLITE_NULL)
        return QString();
    const auto *p = static_cast<const char16_t *>(sqlite3_column_text16(m_stmt, i));
    const int bytes = sqlite3_column_bytes16(m_stmt, i);
    return QString::fromUtf16(p, bytes / 2);
}

QByteArrayView DbQuery::utf8(int i) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
    if (!p)
        return QByteArrayView();
    return QByteArrayView(p, sqlite3_column_bytes(m_stmt, i));
}

// ---- DbTransaction -------------------------------------------------------

DbTransaction::DbTransaction(Database &db)
    : m_db(db)
{
    m_active = m_db.begin();
}

DbTransaction::~DbTransaction()
{
    if (m_active)
        m_db.rollback();
}

bool DbTransaction::commit()
{
    if (!m_active)
        return false;
    if (!m_db.commit()) {
        m_db.rollback();
        m_active = false;
        return false;
    }
    m_active = false;
    return true;
}

// ---- names ---------------------------------------------------------------

QString quoteIdent(const QString &name)
{
    QString s = name;
    s.replace(u'"', u"\"\""_s);
    return u'"' + s + u'"';
}

bool isSameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat sa;
    struct stat sb;
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::optional<DbError> journalRefusal(const QString &path)
{
    // SQLite names the journal after the file's full path, links resolved.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString journalPath = (canonical.isEmpty() ? path : canonical) + u"-journal"_s;
    const QByteArray journalName = QFile::encodeName(journalPath);
    const DbError refusal{DbErr::RecoveryNeeded,
                          u"数据库文件 '"_s + QDir::toNativeSeparators(path) + u"' 需要手工恢复：它旁边的日志文件 '"_s
                              + QDir::toNativeSeparators(journalPath)
                              + u"' 不是程序为它留下的，不能用来恢复。没有改动任何文件。"_s};
    struct stat st;
    if (::lstat(journalName.constData(), &st) != 0)
        return std::nullopt;
    if (!S_ISREG(st.st_mode))
        return refusal;
    if (st.st_size == 0)
        return std::nullopt;
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly))
        return refusal;
    // A journal whose first byte is zero is not hot: SQLite leaves it alone.
    char first = 0;
    if (journal.read(&first, 1) != 1 || first == 0)
        return std::nullopt;
    const auto super = superJournalName(journal);
    if (!super)
        return refusal;
    if (super->isEmpty() || isOwnSuperJournal(journalPath, *super))
        return std::nullopt;
    return refusal;
}

std::optional<DbError> uncleanRefusal(const QString &path)
{
    // SQLite names the journal and the -wal file after the file's full path, links resolved.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || QFileInfo(canonical).size() == 0)
        return std::nullopt;   // no file, or one that holds nothing to be torn
    const auto refusal = [&path](const QString &beside) {
        return DbError{DbErr::RecoveryNeeded, u"数据库文件 '"_s + QDir::toNativeSeparators(path) + u"' 没有正常关闭（旁边有日志文件 '"_s
                                                  + QDir::toNativeSeparators(beside)
                                                  + u"'），不能读取。请在生成它的计算机上用本程序打开一次后再交来。"_s};
    };
    // A journal or -wal file that is not a regular file (a link, a pipe) was
    // not left by SQLite, and what it holds cannot be told without following
    // the link or opening the pipe, which may lead out of the folder or block:
    // the file is refused as one that was not closed cleanly.
    struct stat st;
    const QString journalPath = canonical + u"-journal"_s;
    const QByteArray journalName = QFile::encodeName(journalPath);
    if (::lstat(journalName.constData(), &st) == 0
        && (!S_ISREG(st.st_mode) || (st.st_size > 0 && isHotJournal(journalName))))
        return refusal(journalPath);
    const QString walPath = canonical + u"-wal"_s;
    if (::lstat(QFile::encodeName(walPath).constData(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_size > 0))
        return refusal(walPath);
    return std::nullopt;
}

bool isPlainName(const QString &name)
{
    if (name.trimmed().isEmpty() || name != name.trimmed())
        return false;
    if (QStringView(name).toUcs4().size() > kMaxTableName)
        return false;
    if (name.contains(u".."_s))
        return false;
    static const QString forbidden = u"/\\:*?\"<>|[]'`;"_s;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c))
            return false;
    }
    return !name.startsWith(u"sqlite_"_s, Qt::CaseInsensitive);
}

QString likeEscape(const QString &text)
{
    QString s = text;
    s.replace(u'\\', u"\\\\"_s);
    s.replace(u'%', u"\\%"_s);
    s.replace(u'_', u"\\_"_s);
    return s;
}
