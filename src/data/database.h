#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// One entry of the engine's error list, numbered as the windows know them.
struct DbError
{
    int number = 0;
    QString description;
};

// The error numbers the windows act on.
namespace DbErr {
inline constexpr int FileNotFound = 3024;      // the database file does not exist
inline constexpr int TableExists = 3010;       // a table of that name exists
inline constexpr int DuplicateKey = 3022;      // a unique index refused the row
inline constexpr int TableNotFound = 3078;     // no such table
inline constexpr int FieldNotFound = 3265;     // no such column
inline constexpr int RequiredEmpty = 3314;     // a required column is NULL
inline constexpr int ZeroLength = 3315;        // a required text column is ''
inline constexpr int ValueTooLong = 3163;      // the value is longer than the column
inline constexpr int TypeMismatch = 3421;      // the value does not suit the column's type
inline constexpr int NotADatabase = 3343;      // the file is not a database
inline constexpr int CannotOpen = 3051;        // the file cannot be opened (locked, no rights)
inline constexpr int ReadOnly = 3027;          // the database is read-only
inline constexpr int Syntax = 3075;            // the statement is malformed
inline constexpr int InvalidName = 3125;       // a table name that is not a plain name
inline constexpr int TrailingText = 3142;      // a statement is followed by more than blanks
inline constexpr int Corrupt = 3049;           // the file is damaged (truncated, malformed)
inline constexpr int RecoveryNeeded = 3050;    // an interrupted save left a journal that cannot be rolled back
inline constexpr int FileChanged = 3197;       // the file changed since it was read
inline constexpr int InvalidArgument = 3001;   // a text the program refuses to store (settings, text files)
inline constexpr int Other = 3000;             // any other engine failure
} // namespace DbErr

// Names of CHECK constraints tell the layer which error a refused value is:
// a constraint named "<prefix><column>" with one of these prefixes maps to the number.
namespace DbCheck {
inline constexpr char16_t RequiredPrefix[] = u"required_";   // -> RequiredEmpty
inline constexpr char16_t ZeroLengthPrefix[] = u"nonempty_";  // -> ZeroLength
inline constexpr char16_t LengthPrefix[] = u"length_";        // -> ValueTooLong
inline constexpr char16_t TypePrefix[] = u"type_";            // -> TypeMismatch
} // namespace DbCheck

// A result set read completely.
struct DbRows
{
    QStringList columns;
    QList<QVariantList> rows;
    bool isEmpty() const { return rows.isEmpty(); }
    qsizetype size() const { return rows.size(); }
    // Index of a column by name (without case), -1 when missing.
    int column(const QString &name) const;
};

class Database;

// A prepared statement stepped row by row. Values are always bound.
class DbQuery
{
public:
    DbQuery(Database &db, const QString &sql, const QVariantList &binds = {});
    ~DbQuery();
    DbQuery(const DbQuery &) = delete;
    DbQuery &operator=(const DbQuery &) = delete;

    bool isValid() const { return m_stmt != nullptr && !m_failed; }
    // Runs the same statement again with new values: back before its first
    // row, the old values replaced. False when the statement never prepared.
    bool rebind(const QVariantList &binds);
    // Steps to the next row; false at the end or on failure (see failed()).
    bool next();
    bool failed() const { return m_failed; }

    int columnCount() const;
    QString columnName(int i) const;
    QVariant value(int i) const;
    QString text(int i) const;   // the value as text; NULL is empty
    // The value as UTF-8 text without a copy, a null view for NULL; valid until
    // the next step. For readers that pass many values on as bytes.
    QByteArrayView utf8(int i) const;

private:
    Database &m_db;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_failed = false;
};

// A connection to one database file: the only code in the program that talks
// to SQLite. Errors are collected in an error list that the windows show.
class Database
{
public:
    // ReadOnly and ReadWrite are for the program's own database files: a
    // rollback journal left by a crash is rolled back (journalRefusal decides
    // whether it may be). Foreign is for a file from elsewhere (a package, an
    // import source, a file of a chosen folder): only the main file is read,
    // through SQLite's read-only immutable open; the file is never written or
    // locked, and its journal and WAL file are never read, let alone rolled back.
    // A file that was not closed cleanly is refused (uncleanRefusal).
    enum Mode { ReadOnly, ReadWrite, Foreign };

    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens an existing database. The password is accepted for the management
    // database and has no effect. The file is read once so that a file that is
    // not a database fails here (NotADatabase), not at its first use. A file
    // whose rollback journal may not be rolled back (journalRefusal) is not
    // opened for writing, nor read-only while the journal stays hot
    // (DbErr::RecoveryNeeded naming the file); nothing is changed then.
    bool open(const QString &path, Mode mode = ReadWrite, const QString &password = QString());
    // Creates a new, empty database file (with incremental auto-vacuum); fails when it exists.
    bool create(const QString &path);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    // Runs one statement that returns no rows. Values are bound to ?1, ?2 ...
    // Text after the statement other than blanks, ";" and comments (a second
    // statement) is refused (DbErr::TrailingText) and nothing runs; the same
    // holds for select, scalar and DbQuery.
    bool exec(const QString &sql, const QVariantList &binds = {});
    // Runs several statements without values (schema scripts).
    bool execScript(const QString &sql);
    // Reads every row of a query; no value on failure.
    std::optional<DbRows> select(const QString &sql, const QVariantList &binds = {});
    // The first column of the first row, or an invalid QVariant.
    QVariant scalar(const QString &sql, const QVariantList &binds = {});
    qint64 changes() const;
    qint64 lastInsertRowId() const;

    // A temporary table of this connection with one column "v" holding the
    // values, for a filter over any number of them:
    //     ... WHERE "xh" IN (SELECT "v" FROM temp."name")
    // (a list of bound values has a limit on its length, a chain of ORs on its
    // depth). A temporary table of that name is replaced. Works on read-only
    // connections too; the database files are not touched.
    bool tempValues(const QString &name, const QVariantList &values);

    // Transactions; prefer DbTransaction.
    bool begin();
    bool commit();
    bool rollback();
    bool inTransaction() const;

    // The ordinary tables of the main database (never SQLite's own), by name.
    QStringList tables();
    bool hasTable(const QString &name);
    // The column names of a table in their order.
    QStringList columns(const QString &table);

    // Makes another file reachable under a schema alias; the path is bound.
    // The connection's own file is never attached to itself (CannotOpen).
    // Like open() in ReadWrite mode it checks the attached file's journal and
    // pins its journal mode. With Foreign the file is attached as open() reads
    // a foreign file: the main file alone, read only.
    bool attach(const QString &path, const QString &alias, Mode mode = ReadWrite);

    // The journal mode of a schema ("main" or an alias), lower case: "delete"
    // for every file opened for writing. A read-write open, create and attach
    // set the rollback journal (never WAL), so that one commit over the main
    // file and attached files is atomic across them; a file that cannot be
    // switched is not opened.
    QString journalMode(const QString &schema = QString());
    bool detach(const QString &alias);

    // Returns free pages to the file system in place.
    bool compactInPlace();
    // Writes a compacted copy to a new file.
    bool compactInto(const QString &targetPath);

    // The error list of the last failed call (empty after a successful one).
    const QList<DbError> &errors() const { return m_errors; }
    DbError lastError() const { return m_errors.isEmpty() ? DbError() : m_errors.last(); }
    void clearErrors() { m_errors.clear(); }
    // Adds an error of the program's own (a refused value checked before the engine).
    void addError(int number, const QString &description);

    sqlite3 *handle() const { return m_db; }

private:
    friend class DbQuery;
    void recordError(int rc, const QString &context = QString());
    bool pinJournalMode(const QString &schema, const QString &path);
    // False, with the refusal as the only error, when the journal of the file
    // may not be rolled back.
    bool journalAllowsRecovery(const QString &path);
    // False, with the refusal as the only error, when the file from elsewhere
    // at path was not closed cleanly (uncleanRefusal).
    bool foreignAllowsRead(const QString &path);
    // One open and first read; *hotJournal tells a failure caused by the
    // rollback journal of an interrupted transaction that this open could not roll back.
    bool openFile(const QString &path, Mode mode, bool *hotJournal);

    sqlite3 *m_db = nullptr;
    QString m_path;
    Mode m_mode = ReadWrite;
    QList<DbError> m_errors;
    bool m_incrementalVacuum = false;   // the file is known to use incremental auto-vacuum
};

// A transaction that rolls back unless committed.
class DbTransaction
{
public:
    explicit DbTransaction(Database &db);
    ~DbTransaction();
    DbTransaction(const DbTransaction &) = delete;
    DbTransaction &operator=(const DbTransaction &) = delete;

    bool isActive() const { return m_active; }
    bool commit();

private:
    Database &m_db;
    bool m_active = false;
};

// Why the rollback journal beside the database file at path may not be rolled
// back; no value when it may, or when there is none. SQLite rolls a hot journal
// back at the first read of a connection that may write, and a journal that
// names a super-journal makes it read that file and delete it. So a journal is
// refused unless its super-journal name is empty or names a super-journal that
// SQLite made for it: in the database's own folder, under the name SQLite gives
// super-journals, and (when it still exists) listing this journal. A journal
// that is not a regular file is refused too, and so is a super-journal that
// lists anything but regular files of that folder. The description names the file.
std::optional<DbError> journalRefusal(const QString &path);
// Why a file from elsewhere may not be read; no value when it may. Its main
// file alone is whole only when it was closed cleanly: a hot rollback journal
// beside it (one SQLite would roll back: not empty, beginning with a journal
// header) means a change was cut off half written, and a -wal file that is not
// empty holds committed changes the main file lacks. Either, or a journal or
// -wal file that is not a regular file, refuses it (DbErr::RecoveryNeeded, the
// description naming the file and what lies beside it). Nothing is opened but
// the journal, and that without following links or blocking.
std::optional<DbError> uncleanRefusal(const QString &path);
// True when both paths name one existing file (the same device and inode:
// links and different spellings included).
bool isSameFile(const QString &a, const QString &b);
// An identifier quoted for SQL: "name" with inner quotes doubled.
QString quoteIdent(const QString &name);
// The longest table name, in characters: a name typed for a new table, an
// import or an export must also name a memo folder.
inline constexpr int kMaxTableName = 64;
// A plain name usable as a table name and a folder name: not empty, at most
// kMaxTableName characters, no path separators, no "..", no control
// characters, no quotes or brackets.
bool isPlainName(const QString &name);
// A LIKE pattern that matches the text literally (escape character '\').
QString likeEscape(const QString &text);
// The description of an error number in the program's words.
QString dbErrorText(int number, const QString &detail = QString());
