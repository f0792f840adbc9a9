#pragma once

#include "data/database.h"
#include "data/settings.h"
#include "query/condition.h"

#include <QString>
#include <QList>
#include <QStringList>
#include <QVariantList>

#include <QHash>

#include <optional>

struct AppState;
class GridRows;
class ProgramFolder;

// What the record routines use of an entry window: the box array (box i
// edits the column named by its Tag), the record grid, the toolbar and, for
// the academic doctor, the two abstract boxes. The entry windows implement it;
// tests use a small fake.
class RecordWindow
{
public:
    virtual ~RecordWindow() = default;

    virtual int boxCount() const = 0;
    virtual QString boxTag(int i) const = 0;
    virtual QString boxText(int i) const = 0;
    virtual void setBoxText(int i, const QString &text) = 0;

    virtual GridRows &browseGrid() = 0;

    // Toolbar buttons by index: 1 separator, 2 commSave, 3 commNew, 4 commDel,
    // 5 commCX, 6 commReturn.
    virtual void setToolbarButtonEnabled(int index, bool enabled) = 0;

    // txtZWZY and txtXWZY of the academic-doctor window; empty elsewhere.
    virtual QString abstractChinese() const { return QString(); }
    virtual QString abstractForeign() const { return QString(); }
};

// The grid query of the entry workspace: for every student of the table in
// xh order the five columns xh, xm, xb, mz and dsxm, each a cell of its own.
QString gridQuery(const QString &table);
// The same for the students that satisfy the condition (the search dialog),
// checked against the table's columns. No value, with *error set, when the
// condition names a column the table lacks.
std::optional<query::BoundSql> gridQuery(const QString &table, const QStringList &tableColumns,
                                         const query::Condition &condition, DbError *error = nullptr);

// The college list of a division: the rows of xueyuan whose dm contains the
// division text literally (a "%" or "_" in it is no wildcard), in stored order.
QString collegeListQuery();
QVariantList collegeListBinds(const QString &division);

// A file's identity (device and inode), size and modification time: whether
// it was replaced or written since it was last looked at.
struct FileStamp
{
    bool exists = false;   // false (and all zero) for a missing file
    qint64 device = 0;
    qint64 inode = 0;
    qint64 size = 0;
    qint64 seconds = 0;
    qint64 nanoseconds = 0;

    static FileStamp of(const QString &path);
    bool sameFile(const FileStamp &o) const { return device == o.device && inode == o.inode; }
    bool operator==(const FileStamp &) const = default;
};

// What a save reads of the settings: the column captions of its messages,
// item 3 of the FieldSetting entries in the wzd.ini section that item 1 of
// DefaultDB names. An entry window keeps one for as long as it is open, so
// that the file is read at its first save and again only when the file
// changed since (a window of the program stored another default or rebuilt
// the field settings meanwhile), not at every save.
class SaveSettings
{
public:
    // Reads wzd.ini of the folder when it was not read yet or has changed.
    void refresh(const ProgramFolder &folder);
    // The caption of a column (empty when the section or entry is missing).
    QString caption(const QString &column);
    // An entry of the file, read again first when the file has changed;
    // empty when the file, section or entry is missing.
    QString value(const ProgramFolder &folder, const QString &section, const QString &key);
    // How often the file was read.
    int reads() const { return m_reads; }

private:
    std::optional<IniFile> m_ini;
    QString m_path;
    std::optional<FileStamp> m_stamp;
    QString m_section;
    QHash<QString, QString> m_captions;   // by column name as asked
    int m_reads = 0;
};

// Fills the boxes from the first row of the query on the current kind database.
// No row: nothing changes. Sets gSkipChange when it fills.
void loadRecord(AppState &state, const QString &sql, const QVariantList &binds, RecordWindow &window);
// Saves the boxes as the student's row (one transaction), writes the abstract
// file (academic doctor; read back with readAbstractFile of abstractfile.h)
// and the save-log line, updates the grid after the commit, compacts. True
// only when the row was committed; every failure has shown its message.
bool saveRecord(AppState &state, RecordWindow &window);
// The same with the settings an entry window keeps between its saves.
bool saveRecord(AppState &state, RecordWindow &window, SaveSettings &settings);
// Asks, then deletes the student selected in the grid. True when deleted.
bool deleteRecord(AppState &state, RecordWindow &window);

// The cells of the grid rows that a query gives on the current kind database:
// every column of each result row, one value per cell (a NULL is an empty
// cell). Empty on failure.
QList<QStringList> gridRowCells(const AppState &state, const QString &sql, const QVariantList &binds = {});
// The grid-row cells of the students of the table that satisfy the condition.
// No value, with *error set, when the database or table cannot be read or the
// condition names a column the table lacks.
std::optional<QList<QStringList>> gridRowCells(const AppState &state, const QString &table,
                                               const query::Condition &condition, DbError *error = nullptr);

// Replaces the grid's data rows by one numbered row per result row (its
// number, then the row's columns) and makes the last row the top row.
// Failures leave the header row.
void fillGrid(AppState &state, const QString &sql, GridRows &grid, const QVariantList &binds = {});
// Fills the grid with the students of the table (in the current kind
// database) that satisfy the condition. False, with *error set and the grid
// left as it was, when the database or table cannot be read or the condition
// names a column the table lacks.
bool fillGrid(AppState &state, const QString &table, const query::Condition &condition, GridRows &grid,
              DbError *error = nullptr);

// The items of the lookup lists, read from the management database: "code [name]"
// of a code table, " [name]" of a query's rows, the names of a table, in stored
// order. None when the table or query gave nothing or failed.
std::optional<QStringList> codeListItems(const ProgramFolder &folder, const QString &table);
std::optional<QStringList> bracketListItems(const ProgramFolder &folder, const QString &sql, const QVariantList &binds);
std::optional<QStringList> nameListItems(const ProgramFolder &folder, const QString &table);
