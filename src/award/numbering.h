#pragma once

#include "award/certnumber.h"
#include "data/database.h"
#include "data/programfolder.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The work of the numbering window without its widgets: loading a batch
// table and its counters, numbering the rows of the grid, confirming them
// into the batch table and the counter store, and clearing a batch's counters.

// One row of the numbering grid.
struct NumberingRow
{
    QString xh;
    QString xm;
    QString number;
    QString date;   // as shown: "YYYY年MM月DD日"
    QString zylx;
    // The record the row was loaded from (none for a row made by hand): a
    // merged table may hold a student number twice.
    std::optional<qint64> rowid = std::nullopt;
};

// ---- loading ---------------------------------------------------------------

// The rows of a batch table in the grid's order, dates as shown. Nothing when
// the kind has no numbers, the file is no plain name of database/, or the
// database or the query fails.
std::optional<QList<NumberingRow>> loadNumberingRows(const ProgramFolder &folder, const NumberingKind &kind,
                                                     const QString &dbFile, const QString &table);

// The start counters of the kind's categories for a batch table, indexed by
// category; a category of another kind, or one whose read failed, has none.
std::array<std::optional<StartCounter>, kCategoryCount>
loadStartCounters(const ProgramFolder &folder, const QString &kindCode, const QString &table);

// ---- 编号 --------------------------------------------------------------------

// The running serials of the window: nothing until a number was read
// (the academic kinds), 0 when the window opens (the other fifteen).
using RunningSerials = std::array<std::optional<qint64>, kCategoryCount>;
RunningSerials initialSerials();

struct NumberingOutcome
{
    // A box of the kind holds a serial outside its category's range (or the
    // academic box no number at all): nothing was changed.
    const CertCategory *refusedBox = nullptr;
    QString refusedText;
    // The run stopped before this row because its category reached its limit.
    const CertCategory *limitReached = nullptr;
    int stoppedAtRow = -1;
    // Rows given a number (indices into the rows), and the student numbers of
    // rows of no category, left unnumbered.
    QList<int> numberedRows;
    QStringList unnumbered;
    // The boxes after the run (one per category; nothing: left as it is).
    std::array<std::optional<QString>, kCategoryCount> boxes;
};

// Numbers every row whose number cell holds nothing but blanks, in order,
// counting on from the kind's boxes. kind is nullptr for the kinds without
// numbers (no row changes). Rows and serials change in place.
NumberingOutcome numberRows(const NumberingKind *kind, const QString &table, const QString &awardDate,
                            const std::array<QString, kCategoryCount> &boxes, RunningSerials &serials,
                            QList<NumberingRow> &rows);

// ---- 确认 --------------------------------------------------------------------

struct ConfirmOutcome
{
    enum Status { Done, Refused, Failed };
    Status status = Failed;
    // Refused: the category whose highest tail is no serial of its range.
    const CertCategory *refused = nullptr;
    QString refusedTail;
    // Failed: the engine's errors (possibly empty).
    QList<DbError> errors;
    // Done: the highest tail of each category of the kind, as found.
    std::array<std::optional<QString>, kCategoryCount> maxima;
};

// Writes the number and date of every row into the batch table and stores
// each category's highest tail under the table's own key,
// all in one transaction on the kind database with the management database
// attached: on any failure nothing is stored. A date cell that is empty
// writes no date; any other text must name a date. A row goes into the
// record it was loaded from while that record still holds the row's student
// number; otherwise (the number typed over, or a row made by hand) into the
// one record of its student number: none, or two, fail the run.
ConfirmOutcome confirmNumbers(const ProgramFolder &folder, const NumberingKind *kind, const QString &dbFile,
                              const QString &table, const QList<NumberingRow> &rows);

// ---- 清空编号 ------------------------------------------------------------------

struct ClearOutcome
{
    bool ok = false;
    QList<DbError> errors;
    // The boxes afterwards: the first batch's serial ("0" when none), per category of the kind.
    std::array<std::optional<QString>, kCategoryCount> boxes;
};

// Removes the counters of a batch (and, for an "01" batch, those of the
// year's "02" batch) for every category of the kind, in one transaction.
ClearOutcome clearCounters(const ProgramFolder &folder, const QString &kindCode, const QString &table);
