#include "print/kit/outputcore.h"

#include "data/appstate.h"
#include "data/casenames.h"
#include "data/database.h"
#include "print/kit/drawtarget.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kAcademicMaster = u"学历硕士数据库"_s;
const QString kAcademicDoctor = u"学历博士数据库"_s;
const QString kProfMaster = u"专业硕士数据库"_s;
const QString kProfDoctor = u"专业博士数据库"_s;
const QString kPartTimeMaster = u"同等学力硕士数据库"_s;
const QString kPartTimeDoctor = u"同等学力博士数据库"_s;

const QString kCover = u"封面"_s;
const std::array<QString, 9> kPageItems = {
    u"第一页"_s, u"第二页"_s, u"第三页"_s, u"第四页"_s, u"第五页"_s,
    u"第六页"_s, u"第七页"_s, u"第八页"_s, u"第九页"_s,
};

// Page printers by page: [0] the cover, [1..] pages one and on.
struct KindPages
{
    const QString &dbKind;
    QStringList printers;
};

const QList<KindPages> &dispatchTable()
{
    static const QList<KindPages> table = {
        {kAcademicMaster,
         {u"pageCoverMaster"_s, u"pageApplyMaster1"_s, u"pageApplyMaster2"_s, u"pageTutorOpinion"_s,
          u"pageAcademicReview"_s, u"pageApproveMaster1"_s, u"pageApproveMaster2"_s,
          u"pageApproveMaster3"_s}},
        {kProfMaster,
         {u"pageCoverProfPartTime"_s, u"pageApplyMaster1"_s, u"pageApplyMaster2"_s,
          u"pageTutorOpinion"_s, u"pageAcademicReview"_s, u"pageApproveMaster1"_s,
          u"pageApproveMaster2"_s, u"pageApproveMaster3"_s}},
        {kPartTimeMaster,
         {u"pageCoverProfPartTime"_s, u"pageApplyPartTime1"_s, u"pageApplyPartTime2"_s,
          u"pageApplyPartTime3"_s, u"pageApplyPartTime4"_s, u"pageTutorOpinionPartTime"_s,
          u"pageAcademicReviewPartTime"_s, u"pageApprovePartTime1"_s, u"pageApprovePartTime2"_s,
          u"pageApprovePartTime3"_s}},
        {kAcademicDoctor,
         {u"pageCoverDoctor"_s, u"pageApplyDoctor1"_s, u"pageApplyDoctor2"_s,
          u"pageTutorOpinionDoctor"_s, u"pageApproveDoctor1"_s, u"pageApproveDoctor2"_s,
          u"pageApproveDoctor3"_s, u"pagePoliticalAppraisal"_s}},
    };
    return table;
}

const KindPages *kindPages(const QString &dbKind)
{
    for (const KindPages &k : dispatchTable())
        if (k.dbKind == dbKind)
            return &k;
    return nullptr;
}

// The numeric value at the start of a text ("" and "abc" read 0).
double leadingNumber(const QString &text)
{
    static const QRegularExpression number(u"^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"_s);
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

QString valueText(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

} // namespace

QStringList pageItems(const QString &dbKind, PageListMoment moment)
{
    int pages = dbKind == kPartTimeMaster ? 9 : 7;
    if (moment == PageListMoment::Pick && (dbKind == kProfDoctor || dbKind == kPartTimeDoctor))
        pages = 0;
    QStringList items;
    for (int i = 0; i < pages; ++i)
        items.append(kPageItems[size_t(i)]);
    items.append(kCover);
    return items;
}

int pageCount(const QString &dbKind)
{
    const KindPages *k = kindPages(dbKind);
    return k ? int(k->printers.size()) - 1 : 0;
}

QString pagePrinterName(const QString &dbKind, int page)
{
    const KindPages *k = kindPages(dbKind);
    if (!k || page < 0 || page >= k->printers.size())
        return QString();
    return k->printers.at(page);
}

int pageOfItem(const QString &item)
{
    if (item == kCover)
        return 0;
    for (size_t i = 0; i < kPageItems.size(); ++i)
        if (item == kPageItems[i])
            return int(i) + 1;
    return -1;
}

std::optional<QList<QStringList>> readStudentList(Database &db, const QString &table)
{
    if (!isPlainName(table) || !db.isOpen())
        return std::nullopt;
    return readStudentRows(db, u"SELECT xh, xm, xb, mz, dsxm FROM "_s + quoteIdent(table) + u" ORDER BY xh"_s);
}

std::optional<QList<QStringList>> readStudentRows(Database &db, const QString &sql, const QVariantList &binds)
{
    DbQuery q(db, sql, binds);
    if (!q.isValid())
        return std::nullopt;
    QList<QStringList> rows;
    while (q.next()) {
        // Each column read apart: a NULL in one leaves that cell empty only.
        QStringList row;
        for (int c = 0; c < 5; ++c)
            row.append(valueText(q.value(c)));
        rows.append(row);
    }
    if (q.failed())
        return std::nullopt;
    return rows;
}

bool hasColumns(Database &db, const QString &table, const QStringList &names)
{
    QStringList columns = db.columns(table);
    for (QString &c : columns)
        c = c.toLower();
    for (const QString &n : names)
        if (!n.isEmpty() && !columns.contains(n.toLower()))
            return false;
    return true;
}

std::optional<PageRecord> readStudent(Database &db, const QString &table, const QString &xh)
{
    return StudentReader(db, table).read(xh);
}

StudentReader::StudentReader(Database &db, const QString &table)
    : m_db(db)
    , m_table(table)
{
}

StudentReader::~StudentReader() = default;

std::optional<PageRecord> StudentReader::read(const QString &xh)
{
    if (!isPlainName(m_table) || !m_db.isOpen())
        return std::nullopt;
    if (!m_query) {
        m_query = std::make_unique<DbQuery>(m_db, u"SELECT * FROM "_s + quoteIdent(m_table) + u" WHERE xh = ?1"_s,
                                            QVariantList{xh});
    } else {
        m_db.clearErrors();
        m_query->rebind({xh});
    }
    DbQuery &q = *m_query;
    if (!q.isValid()) {
        m_query.reset();   // made again next time, with its error
        return std::nullopt;
    }
    std::optional<PageRecord> record;
    if (q.next()) {
        record.emplace();
        for (int i = 0; i < q.columnCount(); ++i)
            record->set(q.columnName(i), q.value(i));
    }
    q.rebind({});   // the read ends here: no lock held until the next student
    return record;
}

PageRecord readFirstStudent(Database &db, const QString &table)
{
    if (!isPlainName(table) || !db.isOpen())
        return PageRecord();
    const auto rows = db.select(u"SELECT * FROM "_s + quoteIdent(table) + u" ORDER BY xh LIMIT 1"_s);
    if (!rows || rows->isEmpty())
        return PageRecord();
    return PageRecord(*rows, 0);
}

// ---- OutputCore --------------------------------------------------------------

OutputCore::OutputCore(AppState &state, const PageRegistry &registry)
    : m_state(state)
    , m_registry(registry)
{
}

bool OutputCore::drawPage(DrawTarget &target, int page, float lineWidth, const PageRecord &student,
                          QList<MemoCut> *cuts)
{
    const QString name = pagePrinterName(m_state.gDBKind, page);
    if (name.isEmpty())
        return false;
    const PageEntry *entry = m_registry.find(name);
    if (!entry || !entry->print)
        return true;   // not built yet: the page stays blank
    PageContext context{canvas, student, m_state, date, cuts};
    const qsizetype cutsBefore = cuts ? cuts->size() : 0;
    try {
        entry->print(context, target, lineWidth);
    } catch (...) {
        // A page that fails part-way stays as drawn; the run goes on.
    }
    if (cuts) {
        // Named as the user knows the page; a page that cut twice is named once.
        const QString item = page == 0 ? kCover : kPageItems[size_t(page - 1)];
        QList<MemoCut> added = cuts->mid(cutsBefore);
        cuts->resize(cutsBefore);
        for (MemoCut &c : added) {
            c.page = item;
            bool seen = false;
            for (const MemoCut &d : std::as_const(*cuts))
                seen = seen || (d.xh == c.xh && d.xm == c.xm && d.page == c.page);
            if (!seen)
                cuts->append(c);
        }
    }
    return true;
}

bool OutputCore::documentHasPages(const PageChoice &pages) const
{
    const int n = pageCount(m_state.gDBKind);
    if (n == 0)
        return false;
    switch (pages.mode) {
    case PageChoice::AllPages:
        return true;
    case PageChoice::OnePage: {
        const int page = pageOfItem(pages.item);
        return page >= 0 && page <= n;
    }
    case PageChoice::ChosenPages:
        for (int p = 0; p <= n && p < pages.ticks.size(); ++p)
            if (pages.ticks.at(p))
                return true;
        return false;
    }
    return false;
}

void OutputCore::printPages(DrawTarget &printer, const PageChoice &pages, float lineWidth,
                            const PageRecord &student, QList<MemoCut> *cuts)
{
    canvas.orgX = printOrgX;
    canvas.orgY = printOrgY;
    printer.setFontSize(printFontSize);
    canvas.measure(printer);
    if (!documentHasPages(pages))
        return;

    const int n = pageCount(m_state.gDBKind);
    switch (pages.mode) {
    case PageChoice::AllPages:
        canvas.orgY = printOrgY;
        drawPage(printer, 0, lineWidth, student, cuts);
        printer.newPage();
        // The cover leaves charH measured in its larger font.
        canvas.measure(printer);
        for (int i = 1; i <= n; ++i) {
            canvas.orgY = printOrgY;
            canvas.pageNum = PageCanvas::pageMark(i);
            drawPage(printer, i, lineWidth, student, cuts);
            if (i < n)
                printer.newPage();
        }
        printer.endDoc();
        break;
    case PageChoice::OnePage: {
        const int page = pageOfItem(pages.item);
        if (page > 0)
            canvas.pageNum = PageCanvas::pageMark(page);
        drawPage(printer, page, lineWidth, student, cuts);
        printer.endDoc();
        break;
    }
    case PageChoice::ChosenPages:
        // By position: the pages in order, the cover (last in the list) after them.
        for (int p = 0; p < n && p < pages.ticks.size(); ++p) {
            if (!pages.ticks.at(p))
                continue;
            canvas.orgY = printOrgY;
            canvas.pageNum = PageCanvas::pageMark(p + 1);
            drawPage(printer, p + 1, lineWidth, student, cuts);
            printer.newPage();
        }
        if (n < pages.ticks.size() && pages.ticks.at(n)) {
            canvas.orgY = printOrgY;
            drawPage(printer, 0, lineWidth, student, cuts);
            printer.newPage();
        }
        printer.endDoc();
        break;
    }
}

void OutputCore::previewPage(DrawTarget &pic, const QString &item, float lineWidth)
{
    const int page = pageOfItem(item);
    if (page < 0 || page > pageCount(m_state.gDBKind))
        return;
    if (page > 0)
        canvas.pageNum = PageCanvas::pageMark(page);
    drawPage(pic, page, lineWidth, record);
}

void OutputCore::previewReset(DrawTarget &pic)
{
    canvas.orgX = 1;
    canvas.orgY = 1;
    pic.setFontSize(previewFontSize);
    canvas.measure(pic);
    pic.cls();
    if (pageCount(m_state.gDBKind) == 0)
        return;
    canvas.pageNum = PageCanvas::pageMark(1);
    drawPage(pic, 1, 1, record);
}

void OutputCore::previewRedraw(DrawTarget &pic, const QString &item)
{
    canvas.orgX = 1;
    canvas.orgY = 1;
    canvas.measure(pic);
    pic.cls();
    previewPage(pic, item, 1);
}

QList<int> OutputCore::chosenRows(const RecordChoice &records, int gridRows)
{
    QList<int> rows;
    if (records.all) {
        for (int i = 1; i <= gridRows; ++i)
            rows.append(i);
        return rows;
    }
    const double start = leadingNumber(records.start);
    const double end = leadingNumber(records.end);
    if (end < start)
        return rows;
    const long from = std::lround(start);
    const long to = std::lround(end);
    // Only the grid's student rows: the header row 0 is no student.
    for (long i = qMax(1L, from); i <= to && i <= gridRows; ++i)
        rows.append(int(i));
    return rows;
}

PrintRunResult OutputCore::printJob(DrawTarget &printer, const QList<GridStudent> &grid,
                                    const RecordChoice &records, const PageChoice &pages,
                                    bool emptyForm, int copies, const RowReader &read)
{
    PrintRunResult result;
    // Memo files are looked up without regard to case: each memo folder is
    // listed at most once in the run, not once per student.
    const CaseNamesScope memoNames;
    canvas.orgX = printOrgX;
    canvas.orgY = printOrgY;
    printer.setFontName(u"宋体"_s);
    printer.setFontSize(printFontSize);
    canvas.measure(printer);
    canvas.emptyForm = emptyForm;
    copies = qMax(1, copies);

    auto printStudent = [&](const PageRecord &student) {
        // Cuts are the same on every copy: noted once.
        for (int c = 0; c < copies && !printer.failed(); ++c)
            printPages(printer, pages, 6, student, c == 0 ? &result.cuts : nullptr);
        result.printerFailed = printer.failed();
        if (!result.printerFailed)
            ++result.students;
        return !result.printerFailed;
    };

    if (records.all && grid.isEmpty()) {
        printStudent(record);
        return result;
    }
    const QList<int> rows = chosenRows(records, int(grid.size()));
    for (int i : rows) {
        const GridStudent &s = grid.at(i - 1);
        const std::optional<PageRecord> student = read ? read(s.xh) : std::nullopt;
        if (!student) {
            result.unreadable.append(s);
            continue;
        }
        if (!printStudent(*student))
            break;
    }
    return result;
}
