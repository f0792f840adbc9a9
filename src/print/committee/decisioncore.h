#pragma once

#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Database;
class DrawTarget;
struct AppState;

// The committee documents of the decision window frmOutPutJy without its
// widgets: the documents each kind offers, the page plans of the documents
// that list students, the query kinds that narrow the grid, the dispatch
// from a document to its page printer (looked up by name in a page
// registry) and the print run.

// The documents of a kind (Combo1), in list order; none for the kinds without.
QStringList decisionDocuments(const QString &dbKind);

enum class DocGroup {
    None,           // no such document
    List,           // list of students granted the degree
    TicketMaster,   // sub-committee master's vote ticket
    TicketDoctor,   // doctoral vote tickets
    Tally,          // vote tally tickets
    Decision,       // one decision per student
    Abstract,       // one doctoral abstract per student
    Certificate,    // certificate items: no page behind them
};
DocGroup documentGroup(const QString &item);

// How a document that lists students splits them into pages: `first` rows on
// page one, `second` on page two, `later` on every further page. The page
// list, the page printers' row ranges, their breaks and their page numbers
// all come from the plan.
struct PagePlan
{
    int first = 26;
    int second = 26;
    int later = 26;

    int rowsOn(int page) const { return page <= 0 ? first : page == 1 ? second : later; }
    // Index (from 0) of the first student of page `page` (from 0).
    int firstRow(int page) const;
    // The number of pages for n students: at least one.
    int pages(int students) const;
};

// The plan of a document group; none for the documents printed per student.
std::optional<PagePlan> pagePlan(DocGroup group);
// The page list (comboInd) for a document and a number of students: " 1", " 2" …
QStringList pageListItems(const QString &item, int students);

// The page printer of a document and what a run of it sets.
struct DocumentDispatch
{
    QString printer;          // the page printer's registered name
    QString pageNum;          // the page mark set before it (decisions); empty for none
    bool perStudent = false;  // one document per student (decisions, abstract)
    bool setsOrientation = false;   // the run turns the sheet as the page's print form says, portrait after
};
// None for a document without a page (certificate items) or another kind's.
std::optional<DocumentDispatch> documentDispatch(const QString &dbKind, const QString &item);

// ---- narrowing the grid ----------------------------------------------------------

// The query kinds of comboCX, in order.
QStringList queryKinds();

// The listed column (shown in the value list and compared by the filter) and
// the sort column of a query kind for a kind; none when the kind lacks it.
struct QueryColumns
{
    QString listed;
    QString sort;
};
std::optional<QueryColumns> queryColumns(const QString &dbKind, const QString &queryKind);
// The kind's major-code column, the filtered grid's second sort key; empty for none.
QString majorCodeColumn(const QString &dbKind);

// The value list of a query: the distinct (listed, sort) pairs of the table
// ordered by the sort column, each listed value trimmed (NULL reads as "").
// No value when the table or a column is not there or the query fails.
std::optional<QStringList> readQueryValues(Database &db, const QString &table, const QueryColumns &columns);

// The grid rows (xh, xm, xb, mz, dsxm; NULL reads as "") of the students whose
// listed column, trimmed, equals `value` (every student when no value is
// given), ordered by the sort column, the major code column (when given) and
// xh. The value is bound; the columns must be columns of the table.
std::optional<QList<QStringList>> readFilteredStudents(Database &db, const QString &table,
                                                       const QueryColumns &columns,
                                                       const QString &majorCode,
                                                       const std::optional<QString> &value);

// The path of the current kind database (database/<gDBFile>); empty when
// gDBFile is empty or not a plain file name.
QString kindDatabasePath(const AppState &state);

// ---- the print run ---------------------------------------------------------------

struct DecisionRunResult
{
    int documents = 0;              // documents handed to the printer
    bool printerFailed = false;     // the printer could not be used; the run stopped
    QStringList unreadable;         // students whose row could not be read, passed over
    QList<MemoCut> cuts;            // texts cut at the foot of the sheet
};

class DecisionCore
{
public:
    DecisionCore(AppState &state, const PageRegistry &registry);

    PageCanvas canvas;     // the window's page canvas
    PageRecord record;     // curRS: the highlighted student's row
    QDate date = QDate::currentDate();
    QString printerFont = QStringLiteral("宋体");   // the face the font set-up chose

    static constexpr double printFontSize = 11;
    static constexpr double baseFontSize = 11;   // the preview's size after a reset

    // Reads a student's row for the print run; no value when it cannot be read.
    using RowReader = std::function<std::optional<PageRecord>(const QString &xh)>;

    // Draws the document named in choices' "Combo1" on the preview (the
    // caller has set the origin, measured and cleared).
    void previewPage(DrawTarget &pic, const WindowChoices &choices, float lineWidth);
    // Origin 1 cm, 1 cm; units measured in the picture's font; cleared; the
    // chosen document drawn (blank form as the canvas holds it).
    void previewRedraw(DrawTarget &pic, const WindowChoices &choices);
    // Origin 1 cm, 1 cm; 11 pt; measured; cleared; the list of students granted
    // the degree (the page the page list shows) for the kinds that have it, else blank.
    void previewReset(DrawTarget &pic, const WindowChoices &choices);

    // The print run of the chosen document. Each per-student document is
    // printed `copies` times and is a document of its own; the current record
    // stays the highlighted student's. The run stops when the printer fails.
    DecisionRunResult printJob(DrawTarget &printer, const WindowChoices &choices, bool emptyForm, int copies,
                               const RowReader &read);

    // A window's print of one registered page printer that draws all its pages
    // itself (the college window's tickets): origin, 宋体 11 pt and the units
    // set, the page drawn, its document ended. With
    // `landscape` set the sheet turns so for the run and back to portrait after.
    DecisionRunResult printPage(DrawTarget &printer, const QString &name, const WindowChoices &choices,
                                double orgX, double orgY, std::optional<bool> landscape);
    // The named page printer on the preview (origin 1 cm, units measured,
    // cleared first); nothing when no page printer has that name.
    void previewNamed(DrawTarget &pic, const QString &name, const WindowChoices &choices);

private:
    bool drawDocument(DrawTarget &target, const QString &printer, const WindowChoices &choices, float lineWidth,
                      const PageRecord &student, QList<MemoCut> *cuts);

    AppState &m_state;
    const PageRegistry &m_registry;
};
