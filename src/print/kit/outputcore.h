#pragma once

#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Database;
class DrawTarget;
struct AppState;

// The degree materials of the print window frmOutput without its widgets:
// which pages each kind has, which page printer draws each of them (looked
// up by name in a page registry, so a page that registers later is printed
// at once and a name nobody registered draws nothing), and the loops that
// print the chosen pages of the chosen students and draw the preview.

// When the page lists are filled: when the window loads, or after a
// database pick inside it.
enum class PageListMoment { Loading, Pick };

// The items of the page lists (Combo1, lstSelect) for a kind database name:
// "第一页" … "第七页" (… "第九页" for the part-time master), then "封面".
// After a pick the two doctor's kinds without pages list "封面" alone.
QStringList pageItems(const QString &dbKind, PageListMoment moment);

// The number of numbered pages of a kind (7; 9 for the part-time master; 0
// for the kinds without pages and any other text).
int pageCount(const QString &dbKind);

// The page printer's name for page `page` (1..9) of a kind, or for its cover
// (page 0); empty when the kind has no such page.
QString pagePrinterName(const QString &dbKind, int page);

// The page an item names: 1..9 for "第一页" … "第九页", 0 for "封面", -1 else.
int pageOfItem(const QString &item);

class DbQuery;

// The students of a batch table as the print window lists them: xh, xm, xb,
// mz, dsxm of every row, each read apart (NULL reads as ""), ordered by xh.
// No value when the table cannot be read or its name is not a plain name.
std::optional<QList<QStringList>> readStudentList(Database &db, const QString &table);
// The rows of a query whose first five columns are xh, xm, xb, mz and dsxm,
// as the print windows list them (NULL reads as ""); no value when the query
// cannot be run.
std::optional<QList<QStringList>> readStudentRows(Database &db, const QString &sql, const QVariantList &binds = {});
// Whether every name given (empty names passed over) is a column of the table,
// without regard to case.
bool hasColumns(Database &db, const QString &table, const QStringList &names);
// The whole row of one student (xh bound); no value when it cannot be read
// or there is no such student.
std::optional<PageRecord> readStudent(Database &db, const QString &table, const QString &xh);

// readStudent for the many students of a print run: the statement is made
// once and run again for each student. Nothing stays open between reads.
class StudentReader
{
public:
    StudentReader(Database &db, const QString &table);
    ~StudentReader();
    StudentReader(const StudentReader &) = delete;
    StudentReader &operator=(const StudentReader &) = delete;

    std::optional<PageRecord> read(const QString &xh);

private:
    Database &m_db;
    QString m_table;
    std::unique_ptr<DbQuery> m_query;
};
// The student first in xh order (the current student before any grid row is
// chosen); an empty record when the table is empty or cannot be read.
PageRecord readFirstStudent(Database &db, const QString &table);

// The record choice of a print run, as the window's controls hold it.
struct RecordChoice
{
    bool all = false;   // allREC ticked: every grid row
    QString start;      // Combo2's text (the start record number)
    QString end;        // Combo3's text (the end record number)
};

// The page choice of a print run.
struct PageChoice
{
    enum Mode { AllPages, OnePage, ChosenPages };
    Mode mode = OnePage;
    QString item;         // OnePage: the item Combo1 shows
    QList<bool> ticks;    // ChosenPages: lstSelect's ticks by position
};

// A student of the grid: row n of the grid is students[n - 1].
struct GridStudent
{
    QString xh;
    QString xm;
};

// What a print run did.
struct PrintRunResult
{
    int students = 0;                 // students whose pages were printed (copies not counted)
    bool printerFailed = false;       // the printer could not be used; the run stopped
    QList<GridStudent> unreadable;    // students whose row could not be read, passed over
    QList<MemoCut> cuts;              // memo texts the pages cut; page: the page item ("第三页")
};

class OutputCore
{
public:
    OutputCore(AppState &state, const PageRegistry &registry);

    PageCanvas canvas;     // the window's page canvas, shared by print and preview
    PageRecord record;     // the current student (curRS)
    QDate date = QDate::currentDate();   // the date covers print

    // Page origin of the print run, in twips.
    static constexpr double printOrgX = 1152;
    static constexpr double printOrgY = 576;
    static constexpr double printFontSize = 11;
    static constexpr double previewFontSize = 9;

    // Draws page `page` (0 the cover) of the current kind on the target with
    // the current record. False when the kind has no such page; true when it
    // has one, whether or not a printer is registered under its name.
    bool drawPage(DrawTarget &target, int page, float lineWidth, const PageRecord &student,
                  QList<MemoCut> *cuts = nullptr);

    // One student's document on the printer by the page choice (origin,
    // font 11 pt and units set first). Nothing at all (no page, no document
    // end) for a kind without pages or a choice naming none of its pages.
    void printPages(DrawTarget &printer, const PageChoice &pages, float lineWidth,
                    const PageRecord &student, QList<MemoCut> *cuts = nullptr);

    // The page named by `item` on the preview; the caller has set the canvas.
    void previewPage(DrawTarget &pic, const QString &item, float lineWidth);
    // Origin 1 cm, 1 cm; font 9 pt; units measured; cleared; page one of the kind.
    void previewReset(DrawTarget &pic);
    // Origin 1 cm, 1 cm; units measured in the picture's font; cleared; the
    // page named by `item` (emptyForm as the canvas holds it).
    void previewRedraw(DrawTarget &pic, const QString &item);

    // Reads a student's row for the print run; no value when it cannot be read.
    using RowReader = std::function<std::optional<PageRecord>(const QString &xh)>;

    // The print run over the grid's students (`grid`, in grid order) by the
    // record and page choices. Each student's document is printed `copies`
    // times in a row (for printers that cannot make copies themselves). The
    // current record is left as it is: every student is printed from its own
    // row. With all records and an empty grid, the pages print once from the
    // current record. The run stops as soon as the printer fails.
    PrintRunResult printJob(DrawTarget &printer, const QList<GridStudent> &grid,
                            const RecordChoice &records, const PageChoice &pages, bool emptyForm,
                            int copies, const RowReader &read);

    // The grid rows (from 1) a record choice prints, in order.
    static QList<int> chosenRows(const RecordChoice &records, int gridRows);

private:
    bool documentHasPages(const PageChoice &pages) const;

    AppState &m_state;
    const PageRegistry &m_registry;
};
