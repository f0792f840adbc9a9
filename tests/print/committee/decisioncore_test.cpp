// The decision window's documents without widgets: documents by kind, page
// plans and page lists, the dispatch to page printers, the print run, and
// the narrowing of the grid by a query kind over tables of the shipped
// dictionary.
#include "committeefixture.h"

#include "print/committee/decisioncore.h"
#include "print/kit/pagecanvas.h"

using namespace committeetest;

namespace {

// One record per stub call, capturing what the page printer saw at that moment.
struct Call
{
    QString name;
    QString xh;
    // The canvas page-number text when the call was made, which shows whether the run overwrote
    // it.
    QString pageNum;
    double orgX, orgY;
    bool landscape;
    bool toPrinter;
    // Shows whether the run marked the canvas as an empty form for this call.
    bool emptyForm;
};

// Stub page printers under the dispatched names: each notes the call and draws a text.
struct Stubs
{
    // Holds the three stubs under the names that documentDispatch returns.
    PageRegistry registry;
    QList<Call> calls;

    Stubs()
    {
        const QList<std::pair<QString, PrintForm>> pages = {
            {u"pageDegreeList"_s, {true, 864, 576}},
            {u"pageDecision"_s, {false, 864, 576}},
            {u"pageAbstract"_s, {false, 864, 576}},
        };
        for (const auto &[name, form] : pages) {
            PageEntry e{name, QString(), QString(),
                        [this, name](PageContext &page, DrawTarget &target, float) {
                            // The xh comes from the page record, or an empty string when the
                            // record has none.
                            calls.append({name, page.record.text(u"xh"_s).value_or(QString()), page.canvas.pageNum,
                                          page.canvas.orgX, page.canvas.orgY, target.landscape(),
                                          page.window().toPrinter, page.canvas.emptyForm});
                            // Each stub prints its own name at the origin, so counting Text
                            // entries shows whether anything was drawn.
                            target.setCurrentX(page.canvas.orgX);
                            target.setCurrentY(page.canvas.orgY);
                            target.print(name);
                        }};
            e.form = form;
            registry.add(e);
        }
    }
};

// A record holding only xh, which is all the stubs read.
PageRecord student(const QString &xh)
{
    PageRecord r;
    r.set(u"xh"_s, xh);
    return r;
}

DecisionCore::RowReader readerOf(const QStringList &missing = {})
{
    // An xh listed in missing reads as nullopt, standing for a student whose row cannot be read;
    // every other xh gives a record.
    return [missing](const QString &xh) -> std::optional<PageRecord> {
        if (missing.contains(xh))
            return std::nullopt;
        return student(xh);
    };
}

// Combo1 names the document. The default grid is A, B, C, and all false means only the highlighted
// record is printed.
WindowChoices chose(const QString &document, bool all = false, QStringList students = {u"A"_s, u"B"_s, u"C"_s})
{
    WindowChoices c;
    c.texts.insert(u"Combo1"_s, document);
    c.allRecords = all;
    c.students = std::move(students);
    return c;
}

// Joins the calls as "name@xh" with blanks, for example "pageDecision@C pageDecision@A".
QString trace(const QList<Call> &calls)
{
    QStringList out;
    for (const Call &c : calls)
        out.append(c.name + u'@' + c.xh);
    return out.join(u' ');
}

class FailingTarget : public RecordingTarget
{
public:
    explicit FailingTarget(int documents) : m_documents(documents) {}
    // Reports failure as soon as the given number of documents has ended, so FailingTarget(0)
    // fails before the first document.
    bool failed() const override { return count(Entry::EndDoc) >= m_documents; }

private:
    int m_documents;
};

} // namespace

TEST(DecisionDocuments, ListedByKind)
{
    // The three master kinds share the same five documents. XB has eight with the abstract second,
    // and ZB, the equal-level doctoral kind or no kind at all get none.
    EXPECT_EQ(decisionDocuments(XS), (QStringList{u"打印授予硕士学位名单"_s, u"打印硕士决议"_s, u"打印硕士学位证明"_s,
                                                  u"打印学部硕士学位表决票"_s, u"打印学部硕士学位表决统计票"_s}));
    EXPECT_EQ(decisionDocuments(ZS), decisionDocuments(XS));
    EXPECT_EQ(decisionDocuments(TS), decisionDocuments(XS));
    EXPECT_EQ(decisionDocuments(XB).size(), 8);
    EXPECT_EQ(decisionDocuments(XB).at(1), u"打印博士论文摘要"_s);
    EXPECT_TRUE(decisionDocuments(ZB).isEmpty());
    EXPECT_TRUE(decisionDocuments(u"同等学力博士数据库"_s).isEmpty());
    EXPECT_TRUE(decisionDocuments(QString()).isEmpty());
}

TEST(DecisionDocuments, PageListLengths)
{
    const QString list = u"打印授予硕士学位名单"_s;
    const struct
    {
        int students;
        int pages;
    } cases[] = {{0, 1}, {1, 1}, {24, 1}, {25, 1}, {26, 1}, {27, 2}, {52, 2}, {53, 3}, {5000, 193}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.students);
        const QStringList items = pageListItems(list, c.students);
        ASSERT_EQ(items.size(), c.pages);
        // Items are the page numbers with a leading blank, from " 1" to " n".
        EXPECT_EQ(items.first(), u" 1"_s);
        EXPECT_EQ(items.last(), u' ' + QString::number(c.pages));
    }
    // The tickets by their own plans: 25, 33, and the tally's 30, 35, 36.
    const struct
    {
        QString item;
        QList<std::pair<int, int>> counts;   // students, pages
    } tickets[] = {
        {u"打印学部硕士学位表决票"_s, {{0, 1}, {23, 1}, {24, 1}, {25, 1}, {26, 2}, {49, 2}, {50, 2}, {51, 3}}},
        {u"打印校博士学位表决票"_s, {{31, 1}, {32, 1}, {33, 1}, {34, 2}, {100, 4}}},
        {u"打印学部博士学位表决统计票"_s, {{30, 1}, {31, 2}, {65, 2}, {66, 3}, {101, 3}, {102, 4}}},
        {u"打印学部硕士学位表决统计票"_s, {{31, 2}}},
    };
    for (const auto &t : tickets)
        for (const auto &[students, pages] : t.counts)
            EXPECT_EQ(pageListItems(t.item, students).size(), pages) << t.item.toStdString() << ' ' << students;
    // Documents printed per student, and the certificates, have no page list.
    for (const QString &item : {u"打印硕士决议"_s, u"打印博士论文摘要"_s, u"打印博士学位证明"_s, u"什么"_s})
        EXPECT_TRUE(pageListItems(item, 30).isEmpty()) << item.toStdString();

    // The last count repeats for every later page. firstRow(3) is 30 + 35 + 36 = 101, so 101 rows
    // fit in three pages and 102 need a fourth.
    const PagePlan plan{30, 35, 36};
    EXPECT_EQ(plan.firstRow(0), 0);
    EXPECT_EQ(plan.firstRow(1), 30);
    EXPECT_EQ(plan.firstRow(3), 101);
    EXPECT_EQ(plan.pages(30), 1);
    EXPECT_EQ(plan.pages(65), 2);
    EXPECT_EQ(plan.pages(66), 3);
    EXPECT_EQ(plan.pages(101), 3);
    EXPECT_EQ(plan.pages(102), 4);
}

TEST(DecisionDocuments, DispatchByKindAndItem)
{
    const QString ten = u"— 10 —"_s;
    const struct
    {
        QString kind;
        QString item;
        QString printer;   // empty: nothing
        QString pageNum;
        bool perStudent;
    } cases[] = {
        {XS, u"打印授予硕士学位名单"_s, u"pageDegreeList"_s, QString(), false},
        {XS, u"  打印授予硕士学位名单 "_s, u"pageDegreeList"_s, QString(), false},   // trimmed
        {XS, u"打印硕士决议"_s, u"pageDecision"_s, u"— 8 —"_s, true},
        {ZS, u"打印硕士决议"_s, u"pageDecision"_s, u"— 8 —"_s, true},
        {TS, u"打印硕士决议"_s, u"pageDecision"_s, ten, true},
        {XB, u"打印博士决议"_s, u"pageDecision"_s, u"— 9 —"_s, true},
        {XB, u"打印博士论文摘要"_s, u"pageAbstract"_s, QString(), true},
        {XB, u"打印授予博士学位名单"_s, u"pageDegreeList"_s, QString(), false},
        {XS, u"打印学部硕士学位表决票"_s, u"pageBallotMaster"_s, QString(), false},
        {XS, u"打印学部硕士学位表决统计票"_s, u"pageBallotTally"_s, QString(), false},
        {XB, u"打印校博士学位表决票"_s, u"pageBallotDoctor"_s, QString(), false},
        {XB, u"打印学部博士学位表决统计票"_s, u"pageBallotTally"_s, QString(), false},
        {XS, u"打印硕士学位证明"_s, QString(), QString(), false},
        {XB, u"打印博士学位证明"_s, QString(), QString(), false},
        {XS, u"打印博士决议"_s, QString(), QString(), false},   // another kind's document
        {ZB, u"打印博士决议"_s, QString(), QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(c.kind + u" "_s + c.item).toStdString());
        const auto d = documentDispatch(c.kind, c.item);
        if (c.printer.isEmpty()) {
            EXPECT_FALSE(d.has_value());
            continue;
        }
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->printer, c.printer);
        EXPECT_EQ(d->pageNum, c.pageNum);
        EXPECT_EQ(d->perStudent, c.perStudent);
        // In every case listed, only documents that are not printed per student set the sheet
        // orientation.
        EXPECT_EQ(d->setsOrientation, !c.perStudent);
    }
}

TEST(DecisionCore, PrintRunsTurnTheSheetOnlyForLists)
{
    const struct
    {
        const char *name;
        QString kind;
        QString item;
        bool landscapeBefore;   // as the printer set-up left it
        bool drawnLandscape;
        bool landscapeAfter;
        QString pageNum;
    } cases[] = {
        {"list of a master's kind", XS, u"打印授予硕士学位名单"_s, false, true, false, u"old"_s},
        {"list after a landscape set-up", XB, u"打印授予博士学位名单"_s, true, true, false, u"old"_s},
        {"decision keeps portrait", XS, u"打印硕士决议"_s, false, false, false, u"— 8 —"_s},
        {"decision keeps the set-up's landscape", TS, u"打印硕士决议"_s, true, true, true, u"— 10 —"_s},
        {"doctor's decision", XB, u"打印博士决议"_s, false, false, false, u"— 9 —"_s},
        {"abstract", XB, u"打印博士论文摘要"_s, false, false, false, u"old"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempProgram tp;
        tp.state->gDBKind = c.kind;
        Stubs stubs;
        DecisionCore core(*tp.state, stubs.registry);
        // Starting from "old" shows that only decisions overwrite the page number, with the text
        // their dispatch carries.
        core.canvas.pageNum = u"old"_s;
        core.record = student(u"B"_s);
        RecordingTarget printer;
        printer.setLandscape(c.landscapeBefore);
        const DecisionRunResult r = core.printJob(printer, chose(c.item), false, 1, readerOf());
        ASSERT_EQ(stubs.calls.size(), 1);
        // With all records off, exactly one document is printed, for the record held as current.
        EXPECT_EQ(stubs.calls[0].xh, u"B"_s);   // all records off: the highlighted student
        EXPECT_EQ(stubs.calls[0].landscape, c.drawnLandscape);
        EXPECT_EQ(stubs.calls[0].pageNum, c.pageNum);
        EXPECT_TRUE(stubs.calls[0].toPrinter);
        EXPECT_DOUBLE_EQ(stubs.calls[0].orgX, 864);
        EXPECT_DOUBLE_EQ(stubs.calls[0].orgY, 576);
        EXPECT_EQ(printer.landscape(), c.landscapeAfter);
        EXPECT_EQ(printer.count(RecordingTarget::Entry::EndDoc), 1);
        EXPECT_EQ(r.documents, 1);
        EXPECT_FALSE(r.printerFailed);
    }
}

TEST(DecisionCore, AllRecordsPrintOneDocumentPerListedStudentAndKeepTheHighlightedOne)
{
    TempProgram tp;
    tp.state->gDBKind = XB;
    Stubs stubs;
    DecisionCore core(*tp.state, stubs.registry);
    core.record = student(u"B"_s);
    RecordingTarget printer;
    const DecisionRunResult r = core.printJob(printer, chose(u"打印博士决议"_s, true, {u"C"_s, u"A"_s, u"B"_s}), true,
                                              1, readerOf());
    // Students follow the grid's order C, A, B, not the alphabet, and each one ends its own
    // document.
    EXPECT_EQ(trace(stubs.calls), u"pageDecision@C pageDecision@A pageDecision@B"_s);   // grid order
    EXPECT_EQ(printer.count(RecordingTarget::Entry::EndDoc), 3);
    for (const Call &c : stubs.calls) {
        EXPECT_DOUBLE_EQ(c.orgY, 576);   // set again before each student
        EXPECT_TRUE(c.emptyForm);
    }
    EXPECT_EQ(r.documents, 3);
    // The highlighted student stays current: the next single print is B again.
    EXPECT_EQ(core.record.text(u"xh"_s), u"B"_s);

    stubs.calls.clear();
    core.printJob(printer, chose(u"打印博士决议"_s, true, {}), false, 1, readerOf());
    // All records over an empty grid draws nothing and ends no document.
    EXPECT_TRUE(stubs.calls.isEmpty());   // all records of an empty grid: nothing

    // Copies come one after another, each a document; a student who cannot be
    // read is passed over and named.
    RecordingTarget copies;
    // Two copies are printed student by student, each copy its own document. B cannot be read, so
    // it is skipped and reported in unreadable, giving four documents for A and C.
    const DecisionRunResult c2 = core.printJob(copies, chose(u"打印博士论文摘要"_s, true), false, 2, readerOf({u"B"_s}));
    EXPECT_EQ(trace(stubs.calls), u"pageAbstract@A pageAbstract@A pageAbstract@C pageAbstract@C"_s);
    EXPECT_EQ(copies.count(RecordingTarget::Entry::EndDoc), 4);
    EXPECT_EQ(c2.unreadable, QStringList{u"B"_s});
}

TEST(DecisionCore, AFailingPrinterStopsTheRun)
{
    for (int good : {0, 1}) {
        SCOPED_TRACE(good);
        TempProgram tp;
        tp.state->gDBKind = XS;
        Stubs stubs;
        DecisionCore core(*tp.state, stubs.registry);
        FailingTarget printer(good);
        // With good 0 nothing is drawn. With good 1 the first student's document ends and then the
        // run stops before the second student.
        const DecisionRunResult r = core.printJob(printer, chose(u"打印硕士决议"_s, true), false, 1, readerOf());
        EXPECT_TRUE(r.printerFailed);
        EXPECT_EQ(r.documents, good);
        EXPECT_EQ(stubs.calls.size(), good);   // nothing is drawn once the printer failed
    }
}

TEST(DecisionCore, NothingForCertificatesAndKindsWithoutDocuments)
{
    TempProgram tp;
    Stubs stubs;
    DecisionCore core(*tp.state, stubs.registry);
    for (const auto &[kind, item] : {std::pair{XS, u"打印硕士学位证明"_s}, std::pair{ZB, u"打印博士决议"_s}}) {
        tp.state->gDBKind = kind;
        RecordingTarget printer;
        core.printJob(printer, chose(item, true), false, 1, readerOf());
        // The preview redraw also stays blank for these items, so neither path draws or ends a
        // document.
        core.previewRedraw(printer, chose(item));
        EXPECT_EQ(printer.count(RecordingTarget::Entry::Text), 0);
        EXPECT_EQ(printer.count(RecordingTarget::Entry::EndDoc), 0);
    }
}

TEST(DecisionCore, PreviewResetShowsPageOneOfTheListAtElevenPoints)
{
    TempProgram tp;
    Stubs stubs;
    DecisionCore core(*tp.state, stubs.registry);
    for (const QString &kind : {XS, XB, ZS, TS, ZB}) {
        SCOPED_TRACE(kind.toStdString());
        tp.state->gDBKind = kind;
        stubs.calls.clear();
        RecordingTarget pic;
        pic.setFontSize(17);
        WindowChoices c = chose(u"打印硕士决议"_s);
        c.pageIndex = 2;
        // The reset draws page one of the degree list even though Combo1 names a decision and
        // pageIndex is 2, but only for kinds that have documents.
        core.previewReset(pic, c);
        EXPECT_DOUBLE_EQ(pic.fontSize(), 11);
        // The character height follows the font size: 11 points times 20 gives 220.
        EXPECT_FLOAT_EQ(core.canvas.charH, 11 * 20);
        if (kind == ZB) {
            EXPECT_TRUE(stubs.calls.isEmpty());
            continue;
        }
        ASSERT_EQ(stubs.calls.size(), 1);
        EXPECT_EQ(stubs.calls[0].name, u"pageDegreeList"_s);
        EXPECT_FALSE(stubs.calls[0].toPrinter);
    }
}

// ---- narrowing -------------------------------------------------------------------

TEST(QueryKinds, ColumnsByKind)
{
    // The six query kinds come in this order for every database kind.
    EXPECT_EQ(queryKinds(), (QStringList{u"按学号"_s, u"按专业"_s, u"按导师"_s, u"按单位"_s, u"按学部"_s,
                                         u"按学位证号"_s}));
    const struct
    {
        QString kind;
        QString query;
        QString listed;   // empty: none
        QString sort;
    } cases[] = {
        {XS, u"按专业"_s, u"hsxwzymc"_s, u"hsxwzydm"_s}, {XB, u"按专业"_s, u"hbzymc"_s, u"hbzydm"_s},
        {ZS, u"按专业"_s, u"hsxwzymc"_s, u"hsxwzydm"_s}, {TS, u"按专业"_s, u"hszy"_s, u"hszym"_s},
        {ZB, u"按专业"_s, QString(), QString()},         {XS, u"按单位"_s, u"szyxs"_s, u"szyxs"_s},
        {XB, u"按单位"_s, u"szdw"_s, u"szdw"_s},         {TS, u"按单位"_s, u"zzyxs"_s, u"zzyxs"_s},
        {ZB, u"按单位"_s, QString(), QString()},         {ZB, u"按导师"_s, u"dsxm"_s, u"dsxm"_s},
        {ZB, u"按学号"_s, u"xh"_s, u"xh"_s},             {ZB, u"按学部"_s, u"szxb"_s, u"szxb"_s},
        {XB, u"按学位证号"_s, u"bsxwzsbh"_s, u"bsxwzsbh"_s}, {TS, u"按学位证号"_s, u"ssxwzsbh"_s, u"ssxwzsbh"_s},
        {ZB, u"按学位证号"_s, QString(), QString()},     {XS, u"按姓名"_s, QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(c.kind + u" "_s + c.query).toStdString());
        const auto q = queryColumns(c.kind, c.query);
        if (c.listed.isEmpty()) {
            EXPECT_FALSE(q.has_value());
            continue;
        }
        ASSERT_TRUE(q.has_value());
        EXPECT_EQ(q->listed, c.listed);
        EXPECT_EQ(q->sort, c.sort);
    }
    EXPECT_EQ(majorCodeColumn(XS), u"hsxwzydm"_s);
    EXPECT_EQ(majorCodeColumn(XB), u"hbzydm"_s);
    EXPECT_EQ(majorCodeColumn(TS), u"hszym"_s);
    EXPECT_EQ(majorCodeColumn(ZB), QString());
}

namespace {

// r.value(c) yields an empty string for a row shorter than c, so a short row shows up as a blank
// instead of failing.
QStringList column(const QList<QStringList> &rows, int c)
{
    QStringList out;
    for (const QStringList &r : rows)
        out.append(r.value(c));
    return out;
}

} // namespace

TEST(QueryKinds, NarrowingOverShippedTables)
{
    Tables t;
    // The test is skipped when no shipped management database exists, because makeTable and
    // addStudent need its field dictionary.
    REQUIRE_SHIPPED(t);
    ASSERT_TRUE(t.makeTable(XS, u"XS200701"_s));
    // Majors: code 0812 "计算机", 0701 "数学", 0702 "物理" (also stored with a
    // trailing blank), a major whose name holds a quote.
    const struct
    {
        const char16_t *xh, *major, *code, *tutor;
    } students[] = {
        {u"XS04", u"计算机", u"0812", u"王"},      {u"XS01", u"数学", u"0701", u"李"},
        {u"XS03", u"计算机", u"0812", u"王"},      {u"XS02", u"物理 ", u"0702", u"赵"},
        {u"XS05", u"O'Neil学", u"0901", u"李"},    {u"XS06", u"数学", u"0701", u"张"},
    };
    for (const auto &s : students) {
        const Row r{{u"xh"_s, QString::fromUtf16(s.xh)}, {u"hsxwzymc"_s, QString::fromUtf16(s.major)},
                    {u"hsxwzydm"_s, QString::fromUtf16(s.code)}, {u"xm"_s, u"某"_s},
                    {u"dsxm"_s, QString::fromUtf16(s.tutor)}};
        ASSERT_TRUE(t.addStudent(XS, u"XS200701"_s, r));
    }
    Database db;
    // The database file opened here is the one makeTable created for XS through getDBFile.
    ASSERT_TRUE(db.open(t.tp.folder.databaseFile(u"xlss_db.mdb"_s)));

    const auto major = *queryColumns(XS, u"按专业"_s);
    EXPECT_EQ(readQueryValues(db, u"XS200701"_s, major),
              (QStringList{u"数学"_s, u"物理"_s, u"计算机"_s, u"O'Neil学"_s}));   // by code, trimmed
    const auto all = readFilteredStudents(db, u"XS200701"_s, major, u"hsxwzydm"_s, std::nullopt);
    ASSERT_TRUE(all);
    // Without a value every student is listed, sorted by major code and then xh, so the two 0701
    // students XS01 and XS06 come first.
    EXPECT_EQ(column(*all, 0), (QStringList{u"XS01"_s, u"XS06"_s, u"XS02"_s, u"XS03"_s, u"XS04"_s, u"XS05"_s}));
    const auto maths = readFilteredStudents(db, u"XS200701"_s, major, u"hsxwzydm"_s, u"数学"_s);
    EXPECT_EQ(column(*maths, 0), (QStringList{u"XS01"_s, u"XS06"_s}));
    // A listed value that was stored with blanks still finds its students.
    EXPECT_EQ(column(*readFilteredStudents(db, u"XS200701"_s, major, u"hsxwzydm"_s, u"物理"_s), 0),
              QStringList{u"XS02"_s});
    // A quote is a value like any other.
    EXPECT_EQ(column(*readFilteredStudents(db, u"XS200701"_s, major, u"hsxwzydm"_s, u"O'Neil学"_s), 0),
              QStringList{u"XS05"_s});
    // The value is compared as data, so text shaped like SQL matches no student.
    EXPECT_TRUE(readFilteredStudents(db, u"XS200701"_s, major, u"hsxwzydm"_s, u"' OR '1'='1"_s)->isEmpty());

    const auto tutor = *queryColumns(XS, u"按导师"_s);
    EXPECT_EQ(readQueryValues(db, u"XS200701"_s, tutor), (QStringList{u"张"_s, u"李"_s, u"王"_s, u"赵"_s}));
    const auto li = readFilteredStudents(db, u"XS200701"_s, tutor, u"hsxwzydm"_s, u"李"_s);
    // Filtering by tutor keeps the major code and then xh as tie-breakers, so XS01 (0701) comes
    // before XS05 (0901).
    EXPECT_EQ(column(*li, 0), (QStringList{u"XS01"_s, u"XS05"_s}));   // tutor, then major code, then xh

    // A column the table lacks, or a table that is not there: no list at all.
    EXPECT_FALSE(readQueryValues(db, u"XS200701"_s, {u"hszy"_s, u"hszym"_s}));
    EXPECT_FALSE(readFilteredStudents(db, u"XS200701"_s, major, u"hbzydm"_s, std::nullopt));
    EXPECT_FALSE(readQueryValues(db, u"XS209901"_s, major));
    EXPECT_FALSE(readQueryValues(db, u"XS2007\"01"_s, major));
}

TEST(QueryKinds, AStudentWithoutSupervisorKeepsHisRow)
{
    // A table of a handed-in file may hold NULLs where the dictionary asks for a value.
    TempProgram tp;
    Database db;
    // The table is built directly, without the shipped dictionary, so this test needs no
    // REQUIRE_SHIPPED.
    ASSERT_TRUE(db.create(tp.folder.databaseFile(u"xlss_db.mdb"_s)));
    ASSERT_TRUE(db.exec(u"CREATE TABLE \"XS200702\" (xh TEXT, xm TEXT, xb TEXT, mz TEXT, dsxm TEXT, "
                        "hsxwzymc TEXT, hsxwzydm TEXT)"_s));
    const QVariantList rows[] = {
        {u"XS1"_s, u"甲"_s, u"男"_s, u"汉族"_s, QVariant(), u"数学"_s, u"0701"_s},
        {u"XS2"_s, u"乙"_s, QVariant(), u"汉族"_s, u"王"_s, u"数学"_s, u"0701"_s},
    };
    for (const QVariantList &r : rows)
        ASSERT_TRUE(db.exec(u"INSERT INTO \"XS200702\" VALUES (?, ?, ?, ?, ?, ?, ?)"_s, r));
    const auto tutor = *queryColumns(XS, u"按导师"_s);
    // A NULL supervisor is listed as an empty string, ahead of 王.
    EXPECT_EQ(readQueryValues(db, u"XS200702"_s, tutor), (QStringList{QString(), u"王"_s}));
    // An empty filter value selects the student whose supervisor is NULL.
    const auto none = readFilteredStudents(db, u"XS200702"_s, tutor, u"hsxwzydm"_s, QString());
    ASSERT_TRUE(none);
    ASSERT_EQ(none->size(), 1);
    // Rows carry xh, xm, xb, mz and dsxm, with NULL shown as an empty string.
    EXPECT_EQ(none->at(0), (QStringList{u"XS1"_s, u"甲"_s, u"男"_s, u"汉族"_s, QString()}));
    const auto all = readFilteredStudents(db, u"XS200702"_s, *queryColumns(XS, u"按专业"_s), u"hsxwzydm"_s,
                                          std::nullopt);
    ASSERT_EQ(all->size(), 2);
    EXPECT_EQ(all->at(1), (QStringList{u"XS2"_s, u"乙"_s, QString(), u"汉族"_s, u"王"_s}));
}
