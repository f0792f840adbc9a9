#include "data/records.h"

#include "data/abstractfile.h"
#include "data/appstate.h"
#include "data/database.h"
#include "data/defaultselection.h"
#include "data/fielddict.h"
#include "data/gridrows.h"
#include "data/kinddb.h"
#include "data/memopaths.h"
#include "data/messenger.h"
#include "data/savelog.h"
#include "data/settings.h"
#include "data/textutil.h"

#include <QDir>
#include <QFile>
#include <QSignalBlocker>

#include <memory>
#include <unordered_map>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QString kAcademicDoctorDb = u"学历博士数据库"_s;

const BatchColumn *findColumn(const QList<BatchColumn> &columns, const QString &name)
{
    for (const BatchColumn &c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// The save's own error boxes name the column last handled.
void showSaveErrors(Messenger &msg, const QList<DbError> &errors, const QString &caption)
{
    for (const DbError &e : errors)
        msg.critical(u"出错信息"_s, u"错误号："_s + QString::number(e.number) + u"    ["_s + caption + u"]\r\r"_s
                                        + e.description);
}

// A box's text as the column stores it. Adds the refusal to the error list
// and returns false when the column cannot take it.
bool storedValue(Database &db, const BatchColumn &col, const QString &text, QVariant *value)
{
    switch (col.type) {
    case ColumnType::Integer: {
        if (text.isEmpty()) {
            *value = 0;
            return true;
        }
        const std::optional<qint16> n = wholeNumberValue(text);
        if (!n) {
            db.addError(DbErr::TypeMismatch, dbErrorText(DbErr::TypeMismatch, col.name));
            return false;
        }
        *value = int(*n);
        return true;
    }
    case ColumnType::Date: {
        if (text.isEmpty()) {
            *value = QVariant();
            return true;
        }
        const QString iso = dateToIso(text);
        if (iso.isEmpty()) {
            db.addError(DbErr::TypeMismatch, dbErrorText(DbErr::TypeMismatch, col.name));
            return false;
        }
        *value = iso;
        return true;
    }
    case ColumnType::Text:
        if (col.size > 0 && text.size() > col.size) {
            db.addError(DbErr::ValueTooLong, dbErrorText(DbErr::ValueTooLong, col.name));
            return false;
        }
        break;
    case ColumnType::Memo:
        break;
    }
    *value = text;
    return true;
}

// The box text of a stored value.
QString shownValue(ColumnType type, const QVariant &value)
{
    const bool empty = !value.isValid() || value.isNull() || value.toString().isEmpty();
    switch (type) {
    case ColumnType::Integer:
        return empty ? u"0"_s : value.toString();
    case ColumnType::Date:
        return empty ? QString() : dateToDisplay(value.toString());
    case ColumnType::Text:
    case ColumnType::Memo:
        break;
    }
    return empty ? QString() : value.toString();
}

bool isGridColumn(const QString &tag)
{
    return tag == u"Xh"_s || tag == u"Xm"_s || tag == u"Xb"_s || tag == u"Mz"_s || tag == u"Dsxm"_s;
}

// The first data row whose column 1 holds the student number, or -1.
int findGridRow(const GridRows &grid, const QString &xh)
{
    return grid.findRow(1, xh);
}

// Opening a kind database parses the definitions of all of its batch tables,
// which costs more the more batches the file holds. The save and the delete
// therefore keep one read-write connection to the kind database between
// calls, so that a save costs the same in a large file as in a small one.
// Between calls it holds no lock and no transaction; it is opened anew when
// another file is asked for or when the file on disk was replaced or removed
// (another file under the same name).
class KindDbKeeper
{
public:
    Database *connection(const QString &path)
    {
        m_openErrors.clear();
        const FileStamp id = FileStamp::of(path);
        if (!id.exists) {
            drop();
            Database missing;
            missing.open(path, Database::ReadWrite);   // reports why
            m_openErrors = missing.errors();
            return nullptr;
        }
        if (m_db && (m_path != path || !m_id.sameFile(id)))
            drop();
        if (m_db && m_db->inTransaction() && !m_db->rollback())
            drop();
        if (!m_db) {
            auto db = std::make_unique<Database>();
            if (!db->open(path, Database::ReadWrite)) {
                m_openErrors = db->errors();
                return nullptr;
            }
            m_id = FileStamp::of(path);
            if (!m_id.exists)
                return nullptr;
            m_db = std::move(db);
            m_path = path;
        }
        m_db->clearErrors();
        return m_db.get();
    }
    // The errors of the last open that failed.
    QList<DbError> openErrors() const { return m_openErrors; }

    // The columns of a table of the kept connection, read once while the
    // file's schema stays as it was.
    QList<BatchColumn> columns(const QString &table)
    {
        if (!schemaUnchanged())
            return {};
        const auto it = m_columns.constFind(table);
        if (it != m_columns.cend())
            return *it;
        const QList<BatchColumn> read = batchColumns(*m_db, table);
        if (!read.isEmpty())
            m_columns.insert(table, read);
        return read;
    }

    // Runs a statement on the kept connection, prepared once and run again
    // with new values by the saves that follow.
    bool exec(const QString &sql, const QVariantList &binds)
    {
        DbQuery *q = statement(sql, binds);
        if (!q)
            return false;
        while (q->next()) {
        }
        const bool ok = !q->failed();
        q->rebind({});   // done with: holds nothing between saves
        return ok;
    }

    // The first value of a kept statement's first row; no value (and the
    // error list left empty, for the work that follows to report its own)
    // when it fails.
    QVariant value(const QString &sql, const QVariantList &binds)
    {
        DbQuery *q = statement(sql, binds);
        QVariant v;
        if (q && q->next())
            v = q->value(0);
        if (q)
            q->rebind({});
        if (!v.isValid() && m_db)
            m_db->clearErrors();
        return v;
    }

private:
    // The kept statement of the SQL text with these values bound, prepared
    // at its first use; null (with the error) when it cannot be prepared.
    DbQuery *statement(const QString &sql, const QVariantList &binds)
    {
        if (!schemaUnchanged())
            return nullptr;
        auto it = m_statements.find(sql);
        if (it == m_statements.end()) {
            auto q = std::make_unique<DbQuery>(*m_db, sql, binds);
            if (!q->isValid())
                return nullptr;
            it = m_statements.emplace(sql, std::move(q)).first;
        } else {
            m_db->clearErrors();
            it->second->rebind(binds);
        }
        return it->second.get();
    }

    // False (with the error) when the schema cannot be read. A schema changed
    // since the last save (a table made, dropped or altered by anyone) clears
    // what was read of it.
    bool schemaUnchanged()
    {
        if (!m_db)
            return false;
        const QVariant version = m_db->scalar(u"PRAGMA schema_version"_s);
        if (!version.isValid())
            return false;
        if (version.toLongLong() != m_schemaVersion) {
            m_statements.clear();
            m_columns.clear();
            m_schemaVersion = version.toLongLong();
        }
        return true;
    }

    void drop()
    {
        m_statements.clear();
        m_columns.clear();
        m_schemaVersion = -1;
        m_db.reset();
        m_path.clear();
    }

    std::unique_ptr<Database> m_db;
    // Declared after the connection, so that they go before it.
    std::unordered_map<QString, std::unique_ptr<DbQuery>> m_statements;   // by SQL text
    QHash<QString, QList<BatchColumn>> m_columns;                           // by table
    qint64 m_schemaVersion = -1;
    QString m_path;
    FileStamp m_id;   // the file that m_db has open
    QList<DbError> m_openErrors;
};

KindDbKeeper &kindDbKeeper()
{
    static KindDbKeeper keeper;
    return keeper;
}

// A table made from handed-in data may hold a student number in more than one
// row, and the save and the delete act on every row of the number. When the
// number is held more than once the user is asked first, told the number, how
// many rows hold it and what becomes of them (the action text takes the count
// as %1). True when the work may go on: the number is held once or not at
// all, the rows cannot be counted (the work then reports why), or the user
// answered 是. *held, when given, gets the count.
bool everyRowAgreed(Messenger &msg, KindDbKeeper &keeper, const QString &table, const QString &xh,
                    const QString &action, int *held = nullptr)
{
    const int rows =
        keeper.value(u"SELECT count(*) FROM "_s + quoteIdent(table) + u" WHERE xh = ?1"_s, {xh}).toInt();
    if (held)
        *held = rows;
    if (rows <= 1)
        return true;
    const QString count = QString::number(rows);
    const QString text = u"学号为 '"_s + xh + u"' 的学生在本表中有 "_s + count + u" 条记录。"_s + action.arg(count)
                         + u"，是否继续？"_s;
    return msg.show(Messenger::Question, u"警告信息"_s, text, Messenger::YesNo, Messenger::AnswerNo)
           == Messenger::AnswerYes;
}

// Removes from the grid every data row of the student number except the row
// keep (0 keeps none), and numbers the rows again: after the save or the
// delete of a number that several rows held, the grid shows what the table
// holds.
void dropGridRowsOf(GridRows &grid, const QString &xh, int keep)
{
    for (int r = grid.rows() - 1; r >= 1; --r) {
        if (r == keep || grid.textMatrix(r, 1).compare(xh, Qt::CaseInsensitive) != 0)
            continue;
        if (grid.rows() > 2)
            grid.removeItem(r);
        else
            grid.setRows(1);
    }
    for (int r = 1; r < grid.rows(); ++r)
        grid.setTextMatrix(r, 0, QString::number(r));
}

// Other failures of the grid fill leave an empty grid; a file that is
// damaged, not a database or in need of recovery is named, so that it never
// passes for an empty table.
void reportUnusableFile(Messenger &msg, const DbError &e, const QString &path)
{
    if (e.number != DbErr::Corrupt && e.number != DbErr::NotADatabase && e.number != DbErr::RecoveryNeeded)
        return;
    const QString native = QDir::toNativeSeparators(path);
    QString text = e.description;
    if (!text.contains(native))
        text += u"\r数据库文件："_s + native;
    showDbErrors(msg, {{e.number, text}});
}

QList<DbError> kindDbMissing(const AppState &state)
{
    return {{DbErr::FileNotFound, dbErrorText(DbErr::FileNotFound, state.gDBFile)}};
}

} // namespace

namespace {

QString gridSelect(const QString &table)
{
    // Each column read apart: a value holding a tab or a line break stays
    // whole, and a column without a value leaves its own cell empty.
    return u"SELECT xh, xm, xb, mz, dsxm FROM "_s + quoteIdent(table);
}

} // namespace

QString gridQuery(const QString &table)
{
    return gridSelect(table) + u" ORDER BY xh"_s;
}

std::optional<query::BoundSql> gridQuery(const QString &table, const QStringList &tableColumns,
                                         const query::Condition &condition, DbError *error)
{
    auto where = condition.toSql(tableColumns, 1, error);
    if (!where)
        return std::nullopt;
    where->text = gridSelect(table) + u" WHERE "_s + where->text + u" ORDER BY xh"_s;
    return where;
}

QString collegeListQuery()
{
    return u"SELECT * FROM xueyuan WHERE dm LIKE ?1 ESCAPE '\\' ORDER BY rowid"_s;
}

QVariantList collegeListBinds(const QString &division)
{
    return {QVariant(u'%' + likeEscape(division) + u'%')};
}

void loadRecord(AppState &state, const QString &sql, const QVariantList &binds, RecordWindow &window)
{
    Database db;
    const QString path = kindDbPath(state);
    if (path.isEmpty() || !db.open(path, Database::ReadOnly))
        return;
    const QList<BatchColumn> columns = batchColumns(db, state.gTable);
    DbQuery q(db, sql, binds);
    if (!q.isValid() || !q.next())
        return;
    state.gSkipChange = true;
    const int n = qMin(q.columnCount(), window.boxCount());
    // Box i shows the column its Tag names, not the column at position i.
    QStringList names;
    for (int c = 0; c < q.columnCount(); ++c)
        names.append(q.columnName(c));
    for (int i = 0; i < n; ++i) {
        const QString tag = trimBlanks(window.boxTag(i));
        qsizetype at = -1;
        for (qsizetype c = 0; c < names.size(); ++c)
            if (names.at(c).compare(tag, Qt::CaseInsensitive) == 0) {
                at = c;
                break;
            }
        if (at < 0)
            continue;   // no such column: the box keeps its text
        const BatchColumn *col = findColumn(columns, tag);
        window.setBoxText(i, shownValue(col ? col->type : ColumnType::Text, q.value(int(at))));
    }
}

FileStamp FileStamp::of(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec),
            qint64(st.st_mtim.tv_nsec)};
}

void SaveSettings::refresh(const ProgramFolder &folder)
{
    // The program replaces the file by renaming a new one over it, so a
    // change shows in its identity as well as in its time and size.
    const QString path = folder.filePath(wzdIni());
    const FileStamp now = FileStamp::of(path);
    if (m_ini && path == m_path && m_stamp == now)
        return;
    m_ini.emplace(path);
    m_ini->load();
    m_path = path;
    m_stamp = now;
    m_section = defaultSelection(*m_ini).kindName;
    m_captions.clear();
    ++m_reads;
}

QString SaveSettings::caption(const QString &column)
{
    if (!m_ini)
        return QString();
    const auto it = m_captions.constFind(column);
    if (it != m_captions.constEnd())
        return *it;
    const QString c = getItem(m_ini->value(m_section, column), 3);
    m_captions.insert(column, c);
    return c;
}

QString SaveSettings::value(const ProgramFolder &folder, const QString &section, const QString &key)
{
    refresh(folder);
    return m_ini ? m_ini->value(section, key) : QString();
}

bool saveRecord(AppState &state, RecordWindow &window)
{
    SaveSettings once;
    return saveRecord(state, window, once);
}

bool saveRecord(AppState &state, RecordWindow &window, SaveSettings &settings)
{
    Messenger &msg = *state.msg;
    const ProgramFolder &folder = state.folder;

    // The student number, trimmed once and used so everywhere.
    const QString xh = window.boxCount() > 0 ? trimBlanks(window.boxText(0)) : QString();

    // The saved record replaces every row of its number: asked before
    // anything is written.
    const QString dbPath = kindDbPath(state);
    KindDbKeeper &keeper = kindDbKeeper();
    Database *connection = dbPath.isEmpty() ? nullptr : keeper.connection(dbPath);
    int held = 0;
    if (connection && !everyRowAgreed(msg, keeper, state.gTable, xh, u"保存将用当前记录替换这 %1 条记录"_s, &held))
        return false;

    QDir().mkpath(memoKindFolder(folder, MemoKind::Abstract));

    // The academic doctor's abstract is written before anything is checked.
    if (state.gDBKind == kAcademicDoctorDb && !xh.isEmpty()) {
        const auto path = memoFilePath(folder, MemoKind::Abstract, state.gTable, QString(), xh);
        if (!path) {
            // Names that would leave the data folder give no file name.
            const QString what = memoDirPath(folder, MemoKind::Abstract, state.gTable)
                                     ? u"学号 \""_s + xh + u'"'
                                     : u"表名 \""_s + state.gTable + u'"';
            msg.critical(u"错误信息"_s, what + u" 不能用作摘要文件名,存盘失败!"_s);
            return false;
        }
        QString why;
        if (!writeAbstractFile(findFileIgnoringCase(*path), window.abstractChinese(), window.abstractForeign(),
                               &why)) {
            msg.critical(u"错误信息"_s, u"不能写入摘要文件 '"_s + QDir::toNativeSeparators(*path) + u"',存盘失败!\r"_s
                                           + why);
            return false;
        }
    }

    if (dbPath.isEmpty()) {
        showDbErrors(msg, kindDbMissing(state));
        return false;
    }
    if (!connection) {
        showDbErrors(msg, keeper.openErrors());
        return false;
    }
    Database &db = *connection;
    const QList<BatchColumn> columns = keeper.columns(state.gTable);
    if (columns.isEmpty()) {
        db.clearErrors();
        db.addError(DbErr::TableNotFound, dbErrorText(DbErr::TableNotFound, state.gTable));
        showDbErrors(msg, db.errors());
        return false;
    }

    settings.refresh(folder);
    const int count = qMin(int(columns.size()), window.boxCount());

    // Every box must name a column of the table.
    QList<const BatchColumn *> boxColumns;
    for (int i = 0; i < count; ++i) {
        const QString tag = trimBlanks(window.boxTag(i));
        const BatchColumn *col = findColumn(columns, tag);
        if (!col) {
            db.clearErrors();
            db.addError(DbErr::FieldNotFound, dbErrorText(DbErr::FieldNotFound, tag));
            showDbErrors(msg, db.errors());
            return false;
        }
        boxColumns.append(col);
    }

    // Required columns: a box without any character (blanks count) stops the
    // save, except for whole numbers, which store 0.
    for (int i = 0; i < count; ++i) {
        const BatchColumn *col = boxColumns.at(i);
        if (window.boxText(i).isEmpty() && col->type != ColumnType::Integer && col->required) {
            msg.critical(u"错误信息"_s,
                         u"红色标志字段:["_s + settings.caption(col->name) + u"] 不能为空,存盘失败!"_s);
            return false;
        }
    }

    // From here on the old row out and the new row in are one transaction.
    QString lastCaption;
    const auto fail = [&] {
        showSaveErrors(msg, db.errors(), lastCaption);
        return false;
    };
    DbTransaction tx(db);
    if (!tx.isActive())
        return fail();
    if (!keeper.exec(u"DELETE FROM "_s + quoteIdent(state.gTable) + u" WHERE xh = ?1"_s, {xh}))
        return fail();

    QStringList names;
    QStringList params;
    QVariantList values;
    QStringList logItems;
    QStringList gridCells;
    for (int i = 0; i < count; ++i) {
        const BatchColumn *col = boxColumns.at(i);
        const QString text = i == 0 ? xh : trimBlanks(window.boxText(i));
        lastCaption = settings.caption(trimBlanks(window.boxTag(i)));
        QVariant value;
        if (!storedValue(db, *col, text, &value))
            return fail();
        names.append(quoteIdent(col->name));
        params.append(u'?' + QString::number(i + 1));
        values.append(value);
        logItems.append(saveLogItem(col->type, text));
        if (isGridColumn(window.boxTag(i)))
            gridCells.append(text);
    }

    // The log line is written before the row is committed, so a save whose
    // commit then fails still leaves its line.
    QString logError;
    if (!appendSaveLog(folder, saveLogLine(QDir::toNativeSeparators(dbPath), state.gTable, logItems),
                       QDate::currentDate(), &logError)) {
        db.clearErrors();
        db.addError(DbErr::Other, u"不能写入存盘日志 '"_s
                                      + QDir::toNativeSeparators(saveLogPath(folder, QDate::currentDate())) + u"'。"_s
                                      + logError);
        return fail();
    }

    // Required columns left empty by blanks alone are refused like the engine does.
    for (int i = 0; i < count; ++i) {
        const BatchColumn *col = boxColumns.at(i);
        const QVariant &v = values.at(i);
        if (!col->required)
            continue;
        if (!v.isValid() || v.isNull()) {
            db.addError(DbErr::RequiredEmpty, dbErrorText(DbErr::RequiredEmpty, col->name));
            return fail();
        }
        if (col->type != ColumnType::Integer && v.toString().isEmpty()) {
            db.addError(DbErr::ZeroLength, dbErrorText(DbErr::ZeroLength, col->name));
            return fail();
        }
    }

    if (!keeper.exec(u"INSERT INTO "_s + quoteIdent(state.gTable) + u" ("_s + names.join(u", "_s) + u") VALUES ("_s
                         + params.join(u", "_s) + u')',
                     values))
        return fail();
    if (!tx.commit())
        return fail();

    // The grid follows the table only once the row is committed.
    GridRows &grid = window.browseGrid();
    {
        const GridSignalBlocker blocker(grid);
        int position = findGridRow(grid, xh);
        if (held > 1 && position >= 1)
            dropGridRowsOf(grid, xh, position);
        if (position >= 1) {
            if (grid.rows() > 2) {
                grid.setRow(position);
                grid.removeItem(position);
            } else {
                grid.setRows(1);
            }
        } else {
            position = grid.rows();
        }
        grid.addRow(QStringList{QString::number(position)} + gridCells, position);
        grid.setRow(position);
        grid.setTopRow(position);
    }

    state.gDirty = false;
    msg.information(u"提示信息"_s, u"保存成功!"_s);
    window.setToolbarButtonEnabled(3, true);
    db.compactInPlace();
    return true;
}

bool deleteRecord(AppState &state, RecordWindow &window)
{
    Messenger &msg = *state.msg;
    if (!msg.askYesNo(u"警告信息"_s, u"真的要删除该记录吗?"_s))
        return false;
    GridRows &grid = window.browseGrid();
    const int row = grid.row();
    if (row < 1 || row >= grid.rows())
        return false;
    const QString xh = grid.textMatrix(row, 1);

    const QString dbPath = kindDbPath(state);
    if (dbPath.isEmpty()) {
        showDbErrors(msg, kindDbMissing(state));
        return false;
    }
    KindDbKeeper &keeper = kindDbKeeper();
    Database *db = keeper.connection(dbPath);
    if (!db) {
        showDbErrors(msg, keeper.openErrors());
        return false;
    }
    if (!everyRowAgreed(msg, keeper, state.gTable, xh, u"删除将删除这 %1 条记录"_s))
        return false;
    if (!db->exec(u"DELETE FROM "_s + quoteIdent(state.gTable) + u" WHERE xh = ?1"_s, {xh})) {
        showDbErrors(msg, db->errors());
        return false;
    }

    {
        const GridSignalBlocker blocker(grid);
        dropGridRowsOf(grid, xh, 0);
    }
    db->compactInPlace();
    return true;
}

namespace {

// Replaces the grid's data rows by one numbered row per result row.
void fillGridRows(GridRows &grid, const QList<QStringList> &rows)
{
    const GridSignalBlocker blocker(grid);
    grid.setRedraw(false);
    grid.setRows(1);
    if (!rows.isEmpty()) {
        grid.setRows(int(rows.size()) + 1);
        for (int n = 1; n <= rows.size(); ++n)
            grid.setRowCells(n, QStringList{QString::number(n)} + rows.at(n - 1));
        grid.setTopRow(grid.rows() - 1);
    }
    grid.setRedraw(true);
}

// Every column of each row of a query, one cell per column.
QList<QStringList> readCells(DbQuery &q)
{
    QList<QStringList> rows;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.columnCount(); ++c)
            cells.append(q.text(c));
        rows.append(cells);
    }
    return rows;
}

} // namespace

namespace {

// The grid-row cells of a query; *failure is the database's last error.
QList<QStringList> readGridRowCells(const AppState &state, const QString &sql, const QVariantList &binds,
                                    DbError *failure)
{
    QList<QStringList> rows;
    Database db;
    const QString path = kindDbPath(state);
    if (!path.isEmpty() && db.open(path, Database::ReadOnly)) {
        DbQuery q(db, sql, binds);
        rows = readCells(q);
    }
    if (failure)
        *failure = db.lastError();
    return rows;
}

} // namespace

QList<QStringList> gridRowCells(const AppState &state, const QString &sql, const QVariantList &binds)
{
    return readGridRowCells(state, sql, binds, nullptr);
}

std::optional<QList<QStringList>> gridRowCells(const AppState &state, const QString &table,
                                               const query::Condition &condition, DbError *error)
{
    const auto fail = [&](const DbError &e) -> std::optional<QList<QStringList>> {
        if (error)
            *error = e;
        return std::nullopt;
    };
    Database db;
    const QString path = kindDbPath(state);
    if (path.isEmpty())
        return fail(kindDbMissing(state).first());
    if (!db.open(path, Database::ReadOnly))
        return fail(db.lastError());
    const QStringList columns = db.columns(table);
    if (columns.isEmpty())
        return fail({DbErr::TableNotFound, dbErrorText(DbErr::TableNotFound, table)});
    DbError refused;
    const auto sql = gridQuery(table, columns, condition, &refused);
    if (!sql)
        return fail(refused);
    DbQuery q(db, sql->text, sql->binds);
    const QList<QStringList> rows = readCells(q);
    if (q.failed() || !q.isValid())
        return fail(db.lastError());
    if (error)
        *error = {};
    return rows;
}

void fillGrid(AppState &state, const QString &sql, GridRows &grid, const QVariantList &binds)
{
    DbError failure;
    const QList<QStringList> rows = readGridRowCells(state, sql, binds, &failure);
    reportUnusableFile(*state.msg, failure, kindDbPath(state));
    fillGridRows(grid, rows);
}

bool fillGrid(AppState &state, const QString &table, const query::Condition &condition, GridRows &grid,
              DbError *error)
{
    const auto rows = gridRowCells(state, table, condition, error);
    if (!rows)
        return false;
    fillGridRows(grid, *rows);
    return true;
}

namespace {

// Reads the rows of a management-database query, one item per row.
template<typename ItemText>
std::optional<QStringList> listItems(const ProgramFolder &folder, const QString &sql, const QVariantList &binds,
                                     ItemText itemText)
{
    Database db;
    if (!openManagementDb(folder, db, Database::ReadOnly))
        return std::nullopt;
    DbQuery q(db, sql, binds);
    if (!q.isValid() || q.columnCount() < 3)
        return std::nullopt;
    QStringList items;
    while (q.next())
        items.append(itemText(q.text(1), trimBlanks(q.text(2))));
    if (items.isEmpty() || q.failed())
        return std::nullopt;
    return items;
}

QString storedOrderQuery(const QString &table)
{
    return u"SELECT * FROM "_s + quoteIdent(table) + u" ORDER BY rowid"_s;
}

} // namespace

std::optional<QStringList> codeListItems(const ProgramFolder &folder, const QString &table)
{
    return listItems(folder, storedOrderQuery(table), {}, [](const QString &code, const QString &name) -> QString {
        return code + u" ["_s + name + u"]"_s;
    });
}

std::optional<QStringList> bracketListItems(const ProgramFolder &folder, const QString &sql,
                                            const QVariantList &binds)
{
    return listItems(folder, sql, binds, [](const QString &, const QString &name) -> QString {
        return u" ["_s + name + u"]"_s;
    });
}

std::optional<QStringList> nameListItems(const ProgramFolder &folder, const QString &table)
{
    return listItems(folder, storedOrderQuery(table), {}, [](const QString &, const QString &name) -> QString {
        return name;
    });
}
