// The print window's core: page lists, dispatch by name, the print run's
// loops over records and pages, and the preview's reset, on the recording
// target with stub page printers.
#include "print/kit/outputcore.h"
#include "print/kit/recordingtarget.h"

#include "data/database.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// These kind names are stored in gDBKind to choose a page list and its page printers. The tests
// use the short names as the six kinds.
const QString XS = u"学历硕士数据库"_s;
const QString XB = u"学历博士数据库"_s;
const QString ZS = u"专业硕士数据库"_s;
const QString ZB = u"专业博士数据库"_s;
const QString TS = u"同等学力硕士数据库"_s;
const QString TB = u"同等学力博士数据库"_s;

// What a stub page saw when it was called.
struct StubCall
{
    QString name;
    // This is the page mark at call time. Tests compare it with the "— n —" form or check that a
    // cover left the previous mark unchanged.
    QString pageNum;
    // Every stub moves orgY down after printing, so a recorded orgY equal to the print origin
    // shows that the core reset it before this page.
    double orgY;
    float charH;
    bool emptyForm;
};

// A registry of stub printers under every name of the dispatch table. Each
// prints "<name>@<xh>", moves the origin down as a real page does, and the
// covers leave charH measured in a larger font. A page named in `cutOn`
// reports a cut memo text.
struct StubRegistry
{
    PageRegistry registry;
    QList<StubCall> calls;
    QString cutOn;

    // Names are gathered for page 0 (the cover) through pageCount of each kind. A name listed in
    // leaveOut is skipped so a test can register it later through add().
    explicit StubRegistry(const QStringList &leaveOut = {})
    {
        QStringList names;
        for (const QString &kind : {XS, XB, ZS, TS})
            for (int p = 0; p <= pageCount(kind); ++p)
                names.append(pagePrinterName(kind, p));
        // XS and ZS share their seven page printers and differ only in the cover, so duplicates
        // are dropped to register each name once.
        names.removeDuplicates();
        for (const QString &name : names)
            if (!leaveOut.contains(name))
                add(name);
    }

    // The callback captures this. A StubRegistry must therefore stay where it is while its
    // registry is in use: a copy would still append to the original's calls.
    void add(const QString &name)
    {
        const bool cover = name.startsWith(u"pageCover"_s);
        registry.add({name, QString(), QString(),
                      [this, name, cover](PageContext &page, DrawTarget &target, float) {
                          PageCanvas &c = page.canvas;
                          calls.append({name, c.pageNum, c.orgY, c.charH, c.emptyForm});
                          target.setCurrentX(c.orgX);
                          target.setCurrentY(c.orgY);
                          // A record without xh prints nothing after the '@', e.g.
                          // "pageApplyMaster1@".
                          target.print(name + u'@' + page.record.text(u"xh"_s).value_or(QString()));
                          // This pushes the origin down two character heights, as a real page
                          // would, so a later page that did not reset orgY would show it.
                          c.orgY += 2 * double(c.charH);
                          // The cover measures the canvas in a font 10 points larger and then
                          // restores the target's size. This leaves charH too large, so the next
                          // page shows whether the core measured again.
                          if (cover) {
                              const double size = target.fontSize();
                              target.setFontSize(size + 10);
                              c.measure(target);
                              target.setFontSize(size);
                          }
                          // Only the page named in cutOn reports a cut, under its printer name.
                          // The result still lists it by page item, as the cut test expects.
                          if (name == cutOn)
                              page.reportCut(name);
                      },
                      cover});
    }
};

// The recorded run as tokens: page texts, "/" for a page break, "#" for a
// document end.
QString trace(const RecordingTarget &t)
{
    QStringList tokens;
    for (const RecordingTarget::Entry &e : t.log()) {
        switch (e.type) {
        case RecordingTarget::Entry::Text: tokens.append(e.text); break;
        case RecordingTarget::Entry::NewPage: tokens.append(u"/"_s); break;
        case RecordingTarget::Entry::EndDoc: tokens.append(u"#"_s); break;
        case RecordingTarget::Entry::Line: tokens.append(u"-"_s); break;
        case RecordingTarget::Entry::Clear: tokens.append(u"cls"_s); break;
        }
    }
    // Tokens are joined by single spaces, e.g. one student with one page gives "pageApplyMaster1@A
    // #".
    return tokens.join(u' ');
}

PageRecord student(const QString &xh, const QString &xm = QString())
{
    PageRecord r;
    r.set(u"xh"_s, xh);
    // With no name given, xm is built from xh. student("B") has xm "姓名B", which the cut test tells
    // apart from the grid's "乙".
    r.set(u"xm"_s, xm.isEmpty() ? u"姓名"_s + xh : xm);
    return r;
}

OutputCore::RowReader readerOf(const QStringList &unreadable = {})
{
    // The list is captured by value. Any xh in it yields nullopt, which the run reports as
    // unreadable, and every other xh gets a fresh student() record.
    return [unreadable](const QString &xh) -> std::optional<PageRecord> {
        if (unreadable.contains(xh))
            return std::nullopt;
        return student(xh);
    };
}

// Grid rows are 1-based in record ranges: "2" to "3" selects B and C.
const QList<GridStudent> kGridABC = {{u"A"_s, u"甲"_s}, {u"B"_s, u"乙"_s}, {u"C"_s, u"丙"_s}};

PageChoice all() { return {PageChoice::AllPages, QString(), {}}; }
PageChoice one(const QString &item) { return {PageChoice::OnePage, item, {}}; }
PageChoice chosen(QList<bool> ticks) { return {PageChoice::ChosenPages, QString(), std::move(ticks)}; }
// The first field false means a range applies. Start and end stay text as a user typed them, and
// chosenRows converts them.
RecordChoice range(const QString &start, const QString &end) { return {false, start, end}; }
RecordChoice allRecords() { return {true, QString(), QString()}; }

} // namespace

TEST(OutputCore, PageListsByMomentAndKind)
{
    const QStringList seven = {u"第一页"_s, u"第二页"_s, u"第三页"_s, u"第四页"_s,
                               u"第五页"_s, u"第六页"_s, u"第七页"_s, u"封面"_s};
    // The part-time master inserts pages eight and nine before the cover, so the cover is always
    // the last item.
    QStringList nine = seven;
    nine.insert(7, u"第八页"_s);
    nine.insert(8, u"第九页"_s);
    struct Case
    {
        QString kind;
        PageListMoment moment;
        QStringList items;
    };
    const Case cases[] = {
        {XS, PageListMoment::Loading, seven}, {XB, PageListMoment::Loading, seven},
        {ZS, PageListMoment::Loading, seven}, {ZB, PageListMoment::Loading, seven},
        {TS, PageListMoment::Loading, nine},  {TB, PageListMoment::Loading, seven},
        {XS, PageListMoment::Pick, seven},    {XB, PageListMoment::Pick, seven},
        {ZS, PageListMoment::Pick, seven},    {ZB, PageListMoment::Pick, {u"封面"_s}},
        {TS, PageListMoment::Pick, nine},     {TB, PageListMoment::Pick, {u"封面"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.kind + (c.moment == PageListMoment::Pick ? u" pick"_s : u" load"_s)).toStdString());
        EXPECT_EQ(pageItems(c.kind, c.moment), c.items);
    }
    // pageCount leaves out the cover. ZB and TB count 0 even though their loading list shows seven
    // pages, and an unknown kind also gives 0.
    EXPECT_EQ(pageCount(XS), 7);
    EXPECT_EQ(pageCount(TS), 9);
    EXPECT_EQ(pageCount(ZB), 0);
    EXPECT_EQ(pageCount(TB), 0);
    EXPECT_EQ(pageCount(QString()), 0);
    EXPECT_EQ(pageOfItem(u"第九页"_s), 9);
    // The cover item maps to page 0 and an unknown item to -1. Page numbers past pageCount give no
    // printer name.
    EXPECT_EQ(pageOfItem(u"封面"_s), 0);
    EXPECT_EQ(pageOfItem(u"第十页"_s), -1);
    EXPECT_EQ(pagePrinterName(TS, 8), u"pageApprovePartTime2"_s);
    EXPECT_EQ(pagePrinterName(XB, 7), u"pagePoliticalAppraisal"_s);
    EXPECT_EQ(pagePrinterName(ZS, 0), u"pageCoverProfPartTime"_s);
    EXPECT_TRUE(pagePrinterName(XS, 8).isEmpty());
}

TEST(OutputCore, PrintRunsByKindPagesAndRecords)
{
    const QString xsPages = u"pageApplyMaster1@A / pageApplyMaster2@A / pageTutorOpinion@A / "
                            "pageAcademicReview@A / pageApproveMaster1@A / pageApproveMaster2@A / "
                            "pageApproveMaster3@A #"_s;
    // Eight ticks match the seven pages plus the cover, and ten cover the part-time master's nine
    // plus the cover. A tick's position selects the page in the list's order.
    const QList<bool> none(8, false);
    const QList<bool> allTicks(10, true);
    struct Case
    {
        const char *name;
        QString kind;
        PageChoice pages;
        RecordChoice records;
        QList<GridStudent> grid;
        int copies;
        QString expected;
    };
    const QList<GridStudent> gridA = {{u"A"_s, u"甲"_s}};
    // '/' separates pages within a document and '#' ends it. Chosen pages end each page with '/',
    // even the last. With an empty grid, all records print once from core.record ("CUR"), while a
    // range prints nothing. Copies repeat one student's document before the next student.
    const Case cases[] = {
        {"all pages, academic master: cover first, then seven", XS, all(), range(u"1"_s, u"1"_s), gridA, 1,
         u"pageCoverMaster@A / "_s + xsPages},
        {"all pages, professional master: its own cover", ZS, all(), range(u"1"_s, u"1"_s), gridA, 1,
         u"pageCoverProfPartTime@A / "_s + xsPages},
        {"all pages, part-time master: nine pages", TS, all(), range(u"1"_s, u"1"_s), gridA, 1,
         u"pageCoverProfPartTime@A / pageApplyPartTime1@A / pageApplyPartTime2@A / pageApplyPartTime3@A / "
         "pageApplyPartTime4@A / pageTutorOpinionPartTime@A / pageAcademicReviewPartTime@A / "
         "pageApprovePartTime1@A / pageApprovePartTime2@A / pageApprovePartTime3@A #"_s},
        {"all pages, academic doctor", XB, all(), range(u"1"_s, u"1"_s), gridA, 1,
         u"pageCoverDoctor@A / pageApplyDoctor1@A / pageApplyDoctor2@A / pageTutorOpinionDoctor@A / "
         "pageApproveDoctor1@A / pageApproveDoctor2@A / pageApproveDoctor3@A / pagePoliticalAppraisal@A #"_s},
        {"one page", XB, one(u"第三页"_s), range(u"1"_s, u"1"_s), gridA, 1, u"pageTutorOpinionDoctor@A #"_s},
        {"one page: the cover", XS, one(u"封面"_s), range(u"1"_s, u"1"_s), gridA, 1, u"pageCoverMaster@A #"_s},
        {"one page the kind lacks", XS, one(u"第八页"_s), range(u"1"_s, u"1"_s), gridA, 1, QString()},
        {"page nine of the part-time master", TS, one(u"第九页"_s), range(u"1"_s, u"1"_s), gridA, 1,
         u"pageApprovePartTime3@A #"_s},
        {"chosen pages: the cover after the pages", XS,
         chosen({false, true, false, false, false, false, false, true}), range(u"1"_s, u"1"_s), gridA, 1,
         u"pageApplyMaster2@A / pageCoverMaster@A / #"_s},
        {"chosen pages, none ticked: no document", XS, chosen(none), range(u"1"_s, u"1"_s), gridA, 1, QString()},
        {"chosen pages of the part-time master by position", TS,
         chosen({false, false, false, false, false, false, false, true, false, false}),
         range(u"1"_s, u"1"_s), gridA, 1, u"pageApprovePartTime2@A / #"_s},
        {"professional doctor, all pages", ZB, all(), range(u"1"_s, u"1"_s), gridA, 1, QString()},
        {"professional doctor, the cover", ZB, one(u"封面"_s), range(u"1"_s, u"1"_s), gridA, 1, QString()},
        {"professional doctor, every page ticked", ZB, chosen(allTicks), range(u"1"_s, u"1"_s), gridA, 1, QString()},
        {"part-time doctor, all pages", TB, all(), allRecords(), gridA, 1, QString()},
        {"part-time doctor, one page", TB, one(u"第一页"_s), allRecords(), gridA, 1, QString()},
        {"part-time doctor, every page ticked", TB, chosen(allTicks), allRecords(), gridA, 1, QString()},
        {"all records in grid order", XS, one(u"第一页"_s), allRecords(), kGridABC, 1,
         u"pageApplyMaster1@A # pageApplyMaster1@B # pageApplyMaster1@C #"_s},
        {"records 2 to 3", XS, one(u"第一页"_s), range(u"2"_s, u"3"_s), kGridABC, 1,
         u"pageApplyMaster1@B # pageApplyMaster1@C #"_s},
        {"start 3, end 2: nothing", XS, one(u"第一页"_s), range(u"3"_s, u"2"_s), kGridABC, 1, QString()},
        {"empty lists with a range: nothing", XS, one(u"第一页"_s), range(QString(), QString()), {}, 1, QString()},
        {"empty table, all records: once on the open row", XS, one(u"第一页"_s), allRecords(), {}, 1,
         u"pageApplyMaster1@CUR #"_s},
        {"three copies, each student's document three times", XS, one(u"第二页"_s), range(u"1"_s, u"2"_s),
         kGridABC, 3,
         u"pageApplyMaster2@A # pageApplyMaster2@A # pageApplyMaster2@A # "
         "pageApplyMaster2@B # pageApplyMaster2@B # pageApplyMaster2@B #"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempProgram tp;
        tp.state->gDBKind = c.kind;
        StubRegistry stubs;
        OutputCore core(*tp.state, stubs.registry);
        core.record = student(u"CUR"_s);
        RecordingTarget printer;
        // The fifth argument reaches canvas.emptyForm, as the next test shows by passing true.
        const PrintRunResult r = core.printJob(printer, c.grid, c.records, c.pages, false, c.copies, readerOf());
        EXPECT_EQ(trace(printer), c.expected);
        EXPECT_FALSE(r.printerFailed);
        EXPECT_TRUE(r.unreadable.isEmpty());
        // Every page starts at the print origin, whatever the page before left.
        for (const StubCall &call : stubs.calls)
            EXPECT_DOUBLE_EQ(call.orgY, OutputCore::printOrgY) << call.name.toStdString();
        // The run prints each student from its own row: the current one stays.
        EXPECT_EQ(core.record.text(u"xh"_s), u"CUR"_s);
    }
}

TEST(OutputCore, AllPagesMarkEachPageAndMeasureAgainAfterTheCover)
{
    for (const QString &kind : {XS, TS}) {
        SCOPED_TRACE(kind.toStdString());
        TempProgram tp;
        tp.state->gDBKind = kind;
        StubRegistry stubs;
        OutputCore core(*tp.state, stubs.registry);
        core.canvas.pageNum = u"old"_s;
        RecordingTarget printer;
        // Passing true here shows the fifth argument reaching the stubs as canvas.emptyForm.
        core.printJob(printer, {{u"A"_s, u"甲"_s}}, allRecords(), all(), true, 1, readerOf());
        const int n = pageCount(kind);
        // There are n pages plus the cover. A single student with all pages gives one document,
        // checked below by the single EndDoc.
        ASSERT_EQ(stubs.calls.size(), n + 1);
        EXPECT_EQ(stubs.calls[0].pageNum, u"old"_s);   // a cover sets no mark
        // Points become twips at 20 per point, so 11 pt gives 220.
        const float baseH = float(OutputCore::printFontSize * 20);   // 11 pt in twips
        // The cover is called first, so it still sees the charH measured at the base size before
        // raising the font.
        EXPECT_FLOAT_EQ(stubs.calls[0].charH, baseH);
        for (int i = 1; i <= n; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(stubs.calls[i].pageNum, u"— "_s + QString::number(i) + u" —"_s);
            EXPECT_FLOAT_EQ(stubs.calls[i].charH, baseH);   // not the cover's larger unit
            EXPECT_TRUE(stubs.calls[i].emptyForm);
        }
        EXPECT_EQ(printer.count(RecordingTarget::Entry::EndDoc), 1);
        EXPECT_EQ(printer.log().last().type, RecordingTarget::Entry::EndDoc);
        EXPECT_EQ(printer.fontName(), u"宋体"_s);
    }
}

TEST(OutputCore, UnreadableStudentsArePassedOverAndNamed)
{
    TempProgram tp;
    tp.state->gDBKind = XS;
    StubRegistry stubs;
    OutputCore core(*tp.state, stubs.registry);
    RecordingTarget printer;
    const PrintRunResult r = core.printJob(printer, kGridABC, allRecords(), one(u"第一页"_s), false, 1,
                                           readerOf({u"B"_s}));
    EXPECT_EQ(trace(printer), u"pageApplyMaster1@A # pageApplyMaster1@C #"_s);
    ASSERT_EQ(r.unreadable.size(), 1);
    // The skipped student is named from the grid's row, so xm is the grid's "乙" rather than
    // anything from the reader.
    EXPECT_EQ(r.unreadable[0].xh, u"B"_s);
    EXPECT_EQ(r.unreadable[0].xm, u"乙"_s);
}

namespace {

// A printer that stops working after a number of documents.
class FailingTarget : public RecordingTarget
{
public:
    explicit FailingTarget(int documents) : m_documents(documents) {}
    // The target counts as failed once its finished documents reach m_documents. With 0 it is
    // failed before anything prints.
    bool failed() const override { return count(Entry::EndDoc) >= m_documents; }

private:
    int m_documents;
};

} // namespace

TEST(OutputCore, AnUnusablePrinterStopsTheRunAtOnce)
{
    const struct
    {
        const char *name;
        int goodDocuments;
        int copies;
        QString expected;
    } cases[] = {
        {"from the start", 0, 1, QString()},
        {"after the first student", 1, 1, u"pageApplyMaster1@A #"_s},
        {"between copies", 2, 3, u"pageApplyMaster1@A # pageApplyMaster1@A #"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempProgram tp;
        tp.state->gDBKind = XS;
        StubRegistry stubs;
        OutputCore core(*tp.state, stubs.registry);
        FailingTarget printer(c.goodDocuments);
        const PrintRunResult r = core.printJob(printer, kGridABC, allRecords(), one(u"第一页"_s), false,
                                               c.copies, readerOf());
        EXPECT_TRUE(r.printerFailed);
        EXPECT_EQ(trace(printer), c.expected);
    }
}

TEST(OutputCore, CutMemoTextsAreCollectedOncePerStudentAndPage)
{
    TempProgram tp;
    tp.state->gDBKind = XS;
    StubRegistry stubs;
    stubs.cutOn = u"pageApplyMaster2"_s;
    OutputCore core(*tp.state, stubs.registry);
    RecordingTarget printer;
    // Range 2 to 3 prints B and C with two copies each, yet each student's cut on page two is
    // listed once. The list gives the page item, and xm comes from the reader's record rather than
    // the grid.
    const PrintRunResult r = core.printJob(printer, kGridABC, range(u"2"_s, u"3"_s), all(), false, 2, readerOf());
    ASSERT_EQ(r.cuts.size(), 2);
    EXPECT_EQ(r.cuts[0].xh, u"B"_s);
    EXPECT_EQ(r.cuts[0].xm, u"姓名B"_s);
    EXPECT_EQ(r.cuts[0].page, u"第二页"_s);
    EXPECT_EQ(r.cuts[1].xh, u"C"_s);

    // The preview reports nothing.
    RecordingTarget pic;
    core.record = student(u"B"_s);
    core.previewRedraw(pic, u"第二页"_s);
    // A redraw starts with a Clear ("cls") and draws the current record's page; it returns no cut
    // list.
    EXPECT_EQ(trace(pic), u"cls pageApplyMaster2@B"_s);
}

TEST(OutputCore, PreviewResetDrawsPageOneOfTheKindAtNinePoints)
{
    TempProgram tp;
    // pageApplyDoctor1 is left out, so the academic doctor's page one has no printer until it is
    // added below.
    StubRegistry stubs({u"pageApplyDoctor1"_s});
    OutputCore core(*tp.state, stubs.registry);
    core.record = student(u"D1"_s);
    RecordingTarget pic;
    pic.setFontSize(14);   // zoomed
    core.canvas.emptyForm = true;

    const struct
    {
        QString kind;
        QString expected;
    } cases[] = {
        {XS, u"cls pageApplyMaster1@D1"_s},
        {ZS, u"cls pageApplyMaster1@D1"_s},
        {TS, u"cls pageApplyPartTime1@D1"_s},
        {XB, u"cls"_s},   // its page one is not registered yet
        {ZB, u"cls"_s},
        {TB, u"cls"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        tp.state->gDBKind = c.kind;
        pic.clearLog();
        // A reset always clears, sets the picture to 9 pt and orgX to 1 whatever the zoom, and
        // leaves emptyForm as it was. A kind with no registered page one draws nothing more.
        core.previewReset(pic);
        EXPECT_EQ(trace(pic), c.expected);
        EXPECT_DOUBLE_EQ(pic.fontSize(), 9);
        EXPECT_DOUBLE_EQ(core.canvas.orgX, 1);
        EXPECT_TRUE(core.canvas.emptyForm);   // a reset keeps it
    }

    // A page printer that registers later is drawn at once.
    stubs.add(u"pageApplyDoctor1"_s);
    tp.state->gDBKind = XB;
    core.canvas.pageNum = u"— 3 —"_s;
    pic.clearLog();
    // The printer is looked up when the reset draws, so one added after the core was built is
    // found. The reset also marks the page "— 1 —", replacing "— 3 —".
    core.previewReset(pic);
    EXPECT_EQ(trace(pic), u"cls pageApplyDoctor1@D1"_s);
    EXPECT_EQ(stubs.calls.last().pageNum, u"— 1 —"_s);
    EXPECT_DOUBLE_EQ(stubs.calls.last().orgY, 1);
}

TEST(OutputCore, PreviewRedrawDrawsTheNamedPageInThePicturesFont)
{
    TempProgram tp;
    tp.state->gDBKind = XS;
    StubRegistry stubs;
    OutputCore core(*tp.state, stubs.registry);
    core.record = student(u"A"_s);
    RecordingTarget pic;
    pic.setFontSize(12);
    const struct
    {
        QString item;
        QString expected;
        QString mark;
    } cases[] = {
        {u"第三页"_s, u"cls pageTutorOpinion@A"_s, u"— 3 —"_s},
        {u"封面"_s, u"cls pageCoverMaster@A"_s, u"— 3 —"_s},   // a cover keeps the mark
        {u"第八页"_s, u"cls"_s, u"— 3 —"_s},
        {QString(), u"cls"_s, u"— 3 —"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        pic.clearLog();
        // The redraw resets orgY to 1 before drawing, overriding the 999 set here.
        core.canvas.orgY = 999;
        core.previewRedraw(pic, c.item);
        EXPECT_EQ(trace(pic), c.expected);
        // Drawing page three sets the mark "— 3 —". The cover, an unknown item and an empty item
        // leave it as it was.
        EXPECT_EQ(core.canvas.pageNum, c.mark);
        EXPECT_DOUBLE_EQ(pic.fontSize(), 12);   // the zoom stays
    }
    // The canvas is measured in the picture's own 12 pt: 12 * 20 = 240 twips.
    EXPECT_FLOAT_EQ(stubs.calls.first().charH, 12 * 20);
    EXPECT_DOUBLE_EQ(stubs.calls.first().orgY, 1);
}

TEST(OutputCore, RecordChoiceRows)
{
    const struct
    {
        RecordChoice choice;
        int gridRows;
        QList<int> rows;
    } cases[] = {
        {allRecords(), 3, {1, 2, 3}},
        {allRecords(), 0, {}},
        {range(u"1"_s, u"3"_s), 3, {1, 2, 3}},
        {range(u"2"_s, u"2"_s), 3, {2}},
        {range(u"3"_s, u"2"_s), 3, {}},
        {range(u"2"_s, u"9"_s), 3, {2, 3}},     // never past the grid
        {range(QString(), QString()), 0, {}},   // the header row is no student
        {range(u"2.6"_s, u"3"_s), 5, {3}},      // rounded to whole numbers
        {range(u"2abc"_s, u" 4"_s), 5, {2, 3, 4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(c.choice.start + u".."_s + c.choice.end).toStdString());
        // Rows are 1-based and the end is cut at the grid's size. A start past the end gives
        // nothing. "2.6" rounds to 3, and "2abc" and " 4" are read as 2 and 4, so the leading
        // number counts.
        EXPECT_EQ(OutputCore::chosenRows(c.choice, c.gridRows), c.rows);
    }
}

TEST(OutputCore, StudentListReadsColumnsApartAndQuotesTheTableName)
{
    TempProgram tp;
    Database db;
    ASSERT_TRUE(db.create(tp.folder.databaseFile(u"xlss_db.mdb"_s)));
    ASSERT_TRUE(db.execScript(
        u"CREATE TABLE \"XS 2007\" (xh TEXT, xm TEXT, xb TEXT, mz TEXT, dsxm TEXT, lwtm TEXT);"
        "INSERT INTO \"XS 2007\" VALUES ('S2', '乙', '女', NULL, '李', 't2');"
        "INSERT INTO \"XS 2007\" VALUES ('S1', NULL, '男', '汉族', '王', 't1');"
        "CREATE TABLE XS200701 (xh TEXT, xm TEXT);"_s));

    // The table name holds a space and still opens. Each row carries five columns (xh, xm, xb, mz,
    // dsxm) and not lwtm. NULL comes back as a null QString, and the rows are ordered S1, S2
    // although S2 was inserted first.
    const auto rows = readStudentList(db, u"XS 2007"_s);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ(rows->at(0), (QStringList{u"S1"_s, QString(), u"男"_s, u"汉族"_s, u"王"_s}));
    EXPECT_EQ(rows->at(1), (QStringList{u"S2"_s, u"乙"_s, u"女"_s, QString(), u"李"_s}));

    // Names that are not plain names open nothing.
    for (const QString &bad : {u"XS200701\" WHERE 1=0 --"_s, u"../x"_s, QString()})
        EXPECT_FALSE(readStudentList(db, bad).has_value()) << bad.toStdString();
    EXPECT_FALSE(readStudentList(db, u"XS200799"_s).has_value());   // no such table
    // A table that lacks the needed columns fails the same way as a missing table.
    EXPECT_FALSE(readStudentList(db, u"XS200701"_s).has_value());   // columns missing

    const auto s = readStudent(db, u"XS 2007"_s, u"S2"_s);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->text(u"lwtm"_s), u"t2"_s);
    // An xh containing quotes matches no student instead of widening the lookup.
    EXPECT_FALSE(readStudent(db, u"XS 2007"_s, u"' OR '1'='1"_s).has_value());
    EXPECT_FALSE(readStudent(db, u"XS 2007"_s, u"S9"_s).has_value());
    EXPECT_EQ(readFirstStudent(db, u"XS 2007"_s).text(u"xh"_s), u"S1"_s);
    // readFirstStudent returns an empty record, not an optional, when the table lacks the columns.
    EXPECT_TRUE(readFirstStudent(db, u"XS200701"_s).isEmpty());
}
