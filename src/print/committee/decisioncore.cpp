/*
 * Maps a database kind and a document item to what the decision window prints: the kind's document
 * list, each item's group, the row plan of the paged groups, and the registered page printer to
 * dispatch to. It also builds the per-kind queries that narrow the grid. DecisionCore drives
 * previews and print runs. Each run first sets the canvas origin and measures units. drawDocument
 * then finds the printer in the registry and calls it with a PageContext built from the canvas, a
 * record, the state and the date. Previews clear toPrinter; print runs set it and end each
 * document on the target.
 */
#include "print/committee/decisioncore.h"

#include "data/appstate.h"
#include "data/casenames.h"
#include "data/database.h"
#include "data/kinddb.h"
#include "print/kit/drawtarget.h"
#include "print/kit/outputcore.h"

using namespace Qt::StringLiterals;

namespace {

const QString kAcademicMaster = u"学历硕士数据库"_s;
const QString kAcademicDoctor = u"学历博士数据库"_s;
const QString kProfMaster = u"专业硕士数据库"_s;
const QString kPartTimeMaster = u"同等学力硕士数据库"_s;

const QString kListMaster = u"打印授予硕士学位名单"_s;
const QString kListDoctor = u"打印授予博士学位名单"_s;
const QString kDecisionMaster = u"打印硕士决议"_s;
const QString kDecisionDoctor = u"打印博士决议"_s;
const QString kAbstract = u"打印博士论文摘要"_s;
const QString kCertMaster = u"打印硕士学位证明"_s;
const QString kCertDoctor = u"打印博士学位证明"_s;
const QString kTicketMaster = u"打印学部硕士学位表决票"_s;
const QString kTallyMaster = u"打印学部硕士学位表决统计票"_s;
const QString kTicketDivisionDoctor = u"打印学部博士学位表决票"_s;
const QString kTallyDivisionDoctor = u"打印学部博士学位表决统计票"_s;
const QString kTicketUniversityDoctor = u"打印校博士学位表决票"_s;
const QString kTallyUniversityDoctor = u"打印校博士学位表决统计票"_s;

// The three master kinds share one document list; kAcademicDoctor is the only doctor kind; any
// other kind gets no documents and no dispatch.
bool isMasterKind(const QString &dbKind)
{
    return dbKind == kAcademicMaster || dbKind == kProfMaster || dbKind == kPartTimeMaster;
}

// Null and invalid variants both read as "", so NULL cells never show as text.
QString cellText(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

} // namespace

QStringList decisionDocuments(const QString &dbKind)
{
    // The order is the Combo1 order, and fillDocuments selects index 0, so the degree list is the
    // default document.
    if (isMasterKind(dbKind))
        return {kListMaster, kDecisionMaster, kCertMaster, kTicketMaster, kTallyMaster};
    if (dbKind == kAcademicDoctor)
        return {kListDoctor, kAbstract, kDecisionDoctor, kCertDoctor, kTicketDivisionDoctor,
                kTallyDivisionDoctor, kTicketUniversityDoctor, kTallyUniversityDoctor};
    return {};
}

DocGroup documentGroup(const QString &item)
{
    // The item is trimmed, so padded combo text still matches. Certificate items get a group but
    // never a dispatch.
    const QString t = item.trimmed();
    if (t == kListMaster || t == kListDoctor)
        return DocGroup::List;
    if (t == kTicketMaster)
        return DocGroup::TicketMaster;
    if (t == kTicketDivisionDoctor || t == kTicketUniversityDoctor)
        return DocGroup::TicketDoctor;
    if (t == kTallyMaster || t == kTallyDivisionDoctor || t == kTallyUniversityDoctor)
        return DocGroup::Tally;
    if (t == kDecisionMaster || t == kDecisionDoctor)
        return DocGroup::Decision;
    if (t == kAbstract)
        return DocGroup::Abstract;
    if (t == kCertMaster || t == kCertDoctor)
        return DocGroup::Certificate;
    return DocGroup::None;
}

int PagePlan::firstRow(int page) const
{
    // Pages count from 0. Example with the tally plan {30, 35, 36}: page 0 starts at row 0, page 1
    // at 30, page 2 at 65 and page 3 at 30 + 35 + 36 = 101.
    if (page <= 0)
        return 0;
    if (page == 1)
        return first;
    return first + second + (page - 2) * later;
}

int PagePlan::pages(int students) const
{
    // Zero or negative student counts give one page. A non-positive `first` always gives 1 page, a
    // non-positive `second` caps the result at 2, and a non-positive `later` caps it at 3.
    if (students <= first || first <= 0)
        return 1;
    if (students <= first + second || second <= 0)
        return 2;
    if (later <= 0)
        return 3;
    // Rounds the remainder up. With {30, 35, 36}: 101 students give 2 + (36 + 35) / 36 = 3 pages,
    // and 102 students give 2 + (37 + 35) / 36 = 4 pages.
    return 2 + (students - first - second + later - 1) / later;
}

std::optional<PagePlan> pagePlan(DocGroup group)
{
    // Only these four groups are paged. Decisions, abstracts and certificates get no plan and
    // therefore an empty page list.
    switch (group) {
    case DocGroup::List: return PagePlan{26, 26, 26};
    case DocGroup::TicketMaster: return PagePlan{25, 25, 25};
    case DocGroup::TicketDoctor: return PagePlan{33, 33, 33};
    case DocGroup::Tally: return PagePlan{30, 35, 36};
    default: return std::nullopt;
    }
}

// Example: 60 students on the list plan {26, 26, 26} give 2 + (8 + 25) / 26 = 3 pages, so the
// items are " 1", " 2", " 3".
QStringList pageListItems(const QString &item, int students)
{
    const auto plan = pagePlan(documentGroup(item));
    if (!plan)
        return {};
    QStringList items;
    const int n = plan->pages(students);
    for (int i = 1; i <= n; ++i)
        items.append(u' ' + QString::number(i));
    return items;
}

std::optional<DocumentDispatch> documentDispatch(const QString &dbKind, const QString &item)
{
    const QString t = item.trimmed();
    // Kind and item are checked together, so a doctor item under a master kind, or any item under
    // another kind, returns none.
    const bool master = isMasterKind(dbKind);
    const bool doctor = dbKind == kAcademicDoctor;
    if ((master && t == kListMaster) || (doctor && t == kListDoctor))
        return DocumentDispatch{u"pageDegreeList"_s, QString(), false, true};
    if (master && t == kDecisionMaster)
        return DocumentDispatch{u"pageDecision"_s, PageCanvas::pageMark(dbKind == kPartTimeMaster ? 10 : 8), true,
                                false};
    if (doctor && t == kDecisionDoctor)
        return DocumentDispatch{u"pageDecision"_s, PageCanvas::pageMark(9), true, false};
    if (doctor && t == kAbstract)
        return DocumentDispatch{u"pageAbstract"_s, QString(), true, false};
    if (master && t == kTicketMaster)
        return DocumentDispatch{u"pageBallotMaster"_s, QString(), false, true};
    if (master && t == kTallyMaster)
        return DocumentDispatch{u"pageBallotTally"_s, QString(), false, true};
    if (doctor && (t == kTicketDivisionDoctor || t == kTicketUniversityDoctor))
        return DocumentDispatch{u"pageBallotDoctor"_s, QString(), false, true};
    if (doctor && (t == kTallyDivisionDoctor || t == kTallyUniversityDoctor))
        return DocumentDispatch{u"pageBallotTally"_s, QString(), false, true};
    return std::nullopt;
}

// ---- narrowing -------------------------------------------------------------------

QStringList queryKinds()
{
    // The order is comboCX's order. Each text must match a queryKind key in queryColumns' table
    // exactly, because no trimming happens there.
    return {u"按学号"_s, u"按专业"_s, u"按导师"_s, u"按单位"_s, u"按学部"_s, u"按学位证号"_s};
}

std::optional<QueryColumns> queryColumns(const QString &dbKind, const QString &queryKind)
{
    // By kind: XS, XB, ZS, TS; other kinds have only the three shared columns.
    struct Row
    {
        QString queryKind;
        QueryColumns xs, xb, zs, ts;
        bool shared;   // the same column for every kind
    };
    static const QList<Row> table = {
        {u"按学号"_s, {u"xh"_s, u"xh"_s}, {u"xh"_s, u"xh"_s}, {u"xh"_s, u"xh"_s}, {u"xh"_s, u"xh"_s}, true},
        {u"按专业"_s, {u"hsxwzymc"_s, u"hsxwzydm"_s}, {u"hbzymc"_s, u"hbzydm"_s}, {u"hsxwzymc"_s, u"hsxwzydm"_s},
         {u"hszy"_s, u"hszym"_s}, false},
        {u"按导师"_s, {u"dsxm"_s, u"dsxm"_s}, {u"dsxm"_s, u"dsxm"_s}, {u"dsxm"_s, u"dsxm"_s}, {u"dsxm"_s, u"dsxm"_s},
         true},
        {u"按单位"_s, {u"szyxs"_s, u"szyxs"_s}, {u"szdw"_s, u"szdw"_s}, {u"szyxs"_s, u"szyxs"_s},
         {u"zzyxs"_s, u"zzyxs"_s}, false},
        {u"按学部"_s, {u"szxb"_s, u"szxb"_s}, {u"szxb"_s, u"szxb"_s}, {u"szxb"_s, u"szxb"_s}, {u"szxb"_s, u"szxb"_s},
         true},
        {u"按学位证号"_s, {u"ssxwzsbh"_s, u"ssxwzsbh"_s}, {u"bsxwzsbh"_s, u"bsxwzsbh"_s},
         {u"ssxwzsbh"_s, u"ssxwzsbh"_s}, {u"ssxwzsbh"_s, u"ssxwzsbh"_s}, false},
    };
    // The first row whose query kind matches decides the result; a query kind not in the table
    // returns none.
    for (const Row &r : table) {
        if (r.queryKind != queryKind)
            continue;
        if (dbKind == kAcademicMaster)
            return r.xs;
        if (dbKind == kAcademicDoctor)
            return r.xb;
        if (dbKind == kProfMaster)
            return r.zs;
        if (dbKind == kPartTimeMaster)
            return r.ts;
        // For a kind outside the four, only rows marked shared answer, and they use the XS
        // columns.
        if (r.shared)
            return r.xs;
        return std::nullopt;
    }
    return std::nullopt;
}

QString majorCodeColumn(const QString &dbKind)
{
    // The professional master kind shares the academic master code column, while the part-time
    // kind has its own.
    if (dbKind == kAcademicMaster || dbKind == kProfMaster)
        return u"hsxwzydm"_s;
    if (dbKind == kAcademicDoctor)
        return u"hbzydm"_s;
    if (dbKind == kPartTimeMaster)
        return u"hszym"_s;
    return QString();
}

std::optional<QStringList> readQueryValues(Database &db, const QString &table, const QueryColumns &columns)
{
    // The table name is spliced into the SQL text, not bound, so it must pass isPlainName and both
    // columns must exist before any query runs.
    if (!db.isOpen() || !isPlainName(table) || !hasColumns(db, table, {columns.listed, columns.sort}))
        return std::nullopt;
    // DISTINCT applies to the (listed, sort) pair, so one listed value can appear more than once
    // when it pairs with different sort values. ORDER BY 2 sorts on the sort column.
    DbQuery q(db, u"SELECT DISTINCT "_s + quoteIdent(columns.listed) + u", "_s + quoteIdent(columns.sort)
                      + u" FROM "_s + quoteIdent(table) + u" ORDER BY 2"_s);
    if (!q.isValid())
        return std::nullopt;
    QStringList values;
    while (q.next())
        values.append(cellText(q.value(0)).trimmed());
    // A read error part-way through returns none rather than a partial list.
    if (q.failed())
        return std::nullopt;
    return values;
}

std::optional<QList<QStringList>> readFilteredStudents(Database &db, const QString &table,
                                                       const QueryColumns &columns,
                                                       const QString &majorCode,
                                                       const std::optional<QString> &value)
{
    if (!db.isOpen() || !isPlainName(table) || !hasColumns(db, table, {columns.listed, columns.sort, majorCode}))
        return std::nullopt;
    QString sql = u"SELECT xh, xm, xb, mz, dsxm FROM "_s + quoteIdent(table);
    QVariantList binds;
    if (value) {
        // A student without a value belongs to the empty item of the value list.
        sql += u" WHERE TRIM(COALESCE("_s + quoteIdent(columns.listed) + u", '')) = ?1"_s;
        // The value is trimmed to match the TRIM applied to the column side.
        binds.append(value->trimmed());
    }
    sql += u" ORDER BY "_s + quoteIdent(columns.sort);
    if (!majorCode.isEmpty())
        sql += u", "_s + quoteIdent(majorCode);
    // xh is the last key, so students tied on every other key still come out in one fixed order.
    sql += u", xh"_s;
    return readStudentRows(db, sql, binds);
}

QString kindDatabasePath(const AppState &state)
{
    return kindDbPath(state);
}

// ---- DecisionCore ------------------------------------------------------------------

DecisionCore::DecisionCore(AppState &state, const PageRegistry &registry)
    : m_state(state)
    , m_registry(registry)
{
}

bool DecisionCore::drawDocument(DrawTarget &target, const QString &printer, const WindowChoices &choices,
                                float lineWidth, const PageRecord &student, QList<MemoCut> *cuts)
{
    // Returns false only when no printer has that name or the entry has no print function.
    // Otherwise it returns true, even when the printer threw.
    const PageEntry *entry = m_registry.find(printer);
    if (!entry || !entry->print)
        return false;   // not built yet: nothing drawn
    PageContext context{canvas, student, m_state, date, cuts, &choices};
    try {
        entry->print(context, target, lineWidth);
    } catch (...) {
        // A page that fails part-way stays as drawn.
    }
    return true;
}

void DecisionCore::previewPage(DrawTarget &pic, const WindowChoices &choices, float lineWidth)
{
    const auto d = documentDispatch(m_state.gDBKind, choices.text(u"Combo1"_s));
    if (!d)
        return;
    // The page mark persists on the canvas, so a dispatch with an empty mark leaves whatever mark
    // an earlier document set.
    if (!d->pageNum.isEmpty())
        canvas.pageNum = d->pageNum;
    // Works on a copy, so the caller's choices keep their toPrinter value.
    WindowChoices preview = choices;
    preview.toPrinter = false;
    drawDocument(pic, d->printer, preview, lineWidth, record, nullptr);
}

void DecisionCore::previewRedraw(DrawTarget &pic, const WindowChoices &choices)
{
    canvas.orgX = 1;
    canvas.orgY = 1;
    // Units are measured in the picture's current font before clearing and drawing.
    canvas.measure(pic);
    pic.cls();
    previewPage(pic, choices, 1);
}

void DecisionCore::previewReset(DrawTarget &pic, const WindowChoices &choices)
{
    canvas.orgX = 1;
    canvas.orgY = 1;
    // Setting the base size before measuring makes the reset preview's units follow 11 pt,
    // whatever font size the picture had before.
    pic.setFontSize(baseFontSize);
    canvas.measure(pic);
    pic.cls();
    // For a kind without documents the picture is left cleared and blank.
    if (decisionDocuments(m_state.gDBKind).isEmpty())
        return;
    WindowChoices list = choices;
    list.toPrinter = false;
    // The reset always draws the degree list, whatever Combo1 holds.
    drawDocument(pic, u"pageDegreeList"_s, list, 1, record, nullptr);
}

DecisionRunResult DecisionCore::printJob(DrawTarget &printer, const WindowChoices &choices, bool emptyForm,
                                         int copies, const RowReader &read)
{
    DecisionRunResult result;
    // Memo files are looked up without regard to case: each memo folder is
    // listed at most once in the run, not once per student.
    const CaseNamesScope memoNames;
    const auto d = documentDispatch(m_state.gDBKind, choices.text(u"Combo1"_s));
    if (!d)
        return result;
    const PageEntry *entry = m_registry.find(d->printer);
    // The print form supplies the origin and orientation; a default PrintForm is used when the
    // printer is not registered.
    const PrintForm form = entry ? entry->form : PrintForm{};
    // A copy count of zero or less prints one copy.
    copies = qMax(1, copies);

    WindowChoices run = choices;
    run.toPrinter = true;
    canvas.emptyForm = emptyForm;
    if (!d->pageNum.isEmpty())
        canvas.pageNum = d->pageNum;

    // Origin, 宋体 11 pt and the units, before every document.
    auto prepare = [&] {
        canvas.orgX = form.orgX;
        canvas.orgY = form.orgY;
        printer.setFontName(printerFont);
        printer.setFontSize(printFontSize);
        printer.setFontBold(false);
        canvas.measure(printer);
    };
    // Cuts are gathered only from the first copy, so each cut is reported once per student. A
    // false return tells the per-student loop to stop.
    auto printDocument = [&](const PageRecord &student, QList<MemoCut> *cuts) {
        for (int c = 0; c < copies && !printer.failed(); ++c) {
            prepare();
            drawDocument(printer, d->printer, run, 6, student, c == 0 ? cuts : nullptr);
            // A failure ends the run at once: the document is not ended.
            if (printer.failed())
                break;
            printer.endDoc();
            ++result.documents;
        }
        result.printerFailed = printer.failed();
        return !result.printerFailed;
    };

    if (!d->perStudent) {
        // Orientation is restored to portrait after the run, even when the printer failed.
        if (d->setsOrientation)
            printer.setLandscape(form.landscape);
        printDocument(record, &result.cuts);
        if (d->setsOrientation)
            printer.setLandscape(false);
        return result;
    }

    // Without the all-records switch, only the highlighted student is printed.
    if (!choices.allRecords) {
        printDocument(record, &result.cuts);
        return result;
    }
    for (const QString &xh : choices.students) {
        // With no reader set, every student counts as unreadable and nothing is printed.
        const std::optional<PageRecord> student = read ? read(xh) : std::nullopt;
        if (!student) {
            result.unreadable.append(xh);
            continue;
        }
        if (!printDocument(*student, &result.cuts))
            break;
    }
    return result;
}

DecisionRunResult DecisionCore::printPage(DrawTarget &printer, const QString &name, const WindowChoices &choices,
                                          double orgX, double orgY, std::optional<bool> landscape)
{
    // An unknown name returns an empty result without touching the printer.
    DecisionRunResult result;
    if (!m_registry.find(name))
        return result;
    canvas.orgX = orgX;
    canvas.orgY = orgY;
    // Unlike printJob, this prints one copy and never a blank form.
    canvas.emptyForm = false;
    printer.setFontName(printerFont);
    printer.setFontSize(printFontSize);
    printer.setFontBold(false);
    canvas.measure(printer);
    if (landscape)
        printer.setLandscape(*landscape);
    WindowChoices run = choices;
    run.toPrinter = true;
    drawDocument(printer, name, run, 6, record, &result.cuts);
    // The document is ended and counted only when the printer has not failed.
    if (!printer.failed()) {
        printer.endDoc();
        ++result.documents;
    }
    if (landscape)
        printer.setLandscape(false);
    result.printerFailed = printer.failed();
    return result;
}

void DecisionCore::previewNamed(DrawTarget &pic, const QString &name, const WindowChoices &choices)
{
    canvas.orgX = 1;
    canvas.orgY = 1;
    canvas.measure(pic);
    pic.cls();
    WindowChoices preview = choices;
    preview.toPrinter = false;
    drawDocument(pic, name, preview, 1, record, nullptr);
}
