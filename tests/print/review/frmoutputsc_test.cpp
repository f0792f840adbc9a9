// The doctoral review list window over batch tables of the shipped dictionary
// and the shipped divisions: lists by division and unit per kind, a division
// without students, an empty table, a typed division; the page choice, the
// zoom that changes only the text size, and print runs (sequence, origin,
// units afterwards, the current student kept, the printer message, the cut
// report), with stub page printers that note what they were given.
#include "../committee/committeefixture.h"

#include "data/memopaths.h"
#include "print/kit/previewpane.h"
#include "print/kit/printertarget.h"
#include "print/review/frmoutputsc.h"
#include "print/review/reviewcore.h"
#include "shell/launchers.h"
#include "widgets/recordgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QRegularExpression>

using namespace committeetest;

namespace {

const QString TB = u"同等学力博士数据库"_s;

// One call of a stub page printer, taken before it draws: the page name, the student number of the
// page record (empty when the record has none), whether the target was the preview, the target's
// font size, and the canvas origin and character units it was handed.
struct Drawn
{
    QString name;
    QString xh;
    bool preview;
    double fontSize;
    double orgX, orgY;
    float charW, charH;
};

struct Stubs
{
    // Holds the two page names the review window and core look up, each mapped to a stub instead
    // of the real page layout.
    PageRegistry registry;
    QList<Drawn> drawn;

    Stubs()
    {
        // The lambdas capture this, so the registry can be used only while this Stubs object
        // lives; the fixture keeps it beside the tables for the whole test.
        for (const QString &name : {u"pageReviewList1"_s, u"pageReviewList2"_s})
            registry.add({name, QString(), QString(), [this, name](PageContext &page, DrawTarget &target, float) {
                              drawn.append({name, page.record.text(u"xh"_s).value_or(QString()), target.isPreview(),
                                            target.fontSize(), page.canvas.orgX, page.canvas.orgY, page.canvas.charW,
                                            page.canvas.charH});
                              // Moving to the origin and printing the page name puts text on each
                              // document, so a PDF run gets a page for every call.
                              target.setCurrentX(page.canvas.orgX);
                              target.setCurrentY(page.canvas.orgY);
                              target.print(name);
                              // Because each call moves the origin down by two character heights,
                              // a later page that still finds orgY at 1 or 576 proves the caller
                              // resets the origin before every page.
                              page.canvas.orgY += 2 * page.canvas.charH;   // as the pages leave it
                          }});
    }
    // An empty Drawn when nothing was drawn, so a check on name or xh fails instead of reading
    // past the list.
    Drawn last() const { return drawn.isEmpty() ? Drawn{} : drawn.last(); }
    // Only print-run calls; preview redraws caused in between by grid or combo changes are
    // dropped.
    QList<Drawn> printed() const
    {
        QList<Drawn> out;
        for (const Drawn &d : drawn)
            if (!d.preview)
                out.append(d);
        return out;
    }
};

QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// setCurrentIndex alone does not emit activated, so the signal is sent by hand as a user pick
// would send it; the fatal assert returns from this helper only, and the test goes on with the box
// unchanged.
void choose(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// Row 0 is the header, so an empty grid has rows() of 1 and this list is empty.
QStringList gridColumn(const RecordGrid *g, int c)
{
    QStringList out;
    for (int r = 1; r < g->rows(); ++r)
        out << g->textMatrix(r, c);
    return out;
}

// Sends a press only, with no release, 20 pixels in from the widget's corner; the zoom checks
// count presses.
void click(QWidget *w, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), w->mapToGlobal(QPointF(20, 20)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Counts page objects in the raw file: the lookahead keeps "/Pages" and longer names out, and
// Latin-1 maps each byte to one character. Returns -1 when the file cannot be opened.
int pdfPageCount(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(u"/Type\\s*/Page(?![s\\w])"_s);
    return int(QString::fromLatin1(f.readAll()).count(page));
}

struct ReviewWindow : ::testing::Test
{
    Tables t;
    Stubs stubs;

    // Students of a doctoral table: 人文学部 中文系 (major 0501) and 历史系
    // (0401), 理学部 数学系 (0701); added with falling numbers.
    void fill(const QString &kind, const QString &table)
    {
        ASSERT_TRUE(t.makeTable(kind, table));
        // Six students in falling numbers; D04's unit carries a trailing blank, so the window's
        // unit list must trim it to merge it with 中文系.
        const struct
        {
            const char16_t *xh, *division, *unit, *code;
        } rows[] = {{u"D09", u"人文学部", u"中文系", u"0501"}, {u"D08", u"人文学部", u"历史系", u"0401"},
                    {u"D07", u"人文学部", u"中文系", u"0501"}, {u"D06", u"理学部", u"数学系", u"0701"},
                    {u"D05", u"人文学部", u"历史系", u"0401"}, {u"D04", u"人文学部", u"中文系 ", u"0501"}};
        for (const auto &r : rows)
            ASSERT_TRUE(t.addStudent(kind, table,
                                     Row{{u"xh"_s, QVariant(QString::fromUtf16(r.xh))},
                                         {u"xm"_s, QVariant(u"学生"_s + QString::fromUtf16(r.xh))},
                                         {u"szxb"_s, QVariant(QString::fromUtf16(r.division))},
                                         {u"szdw"_s, QVariant(QString::fromUtf16(r.unit))},
                                         {u"hbzydm"_s, QVariant(QString::fromUtf16(r.code))}}));
    }

    void SetUp() override
    {
        if (!t.ready)
            GTEST_SKIP() << "no shipped management database in the build";
        // XB200702 gets the students, XB200801 stays empty for the empty-table case, and the call
        // mode is set to output before any window opens.
        fill(XB, u"XB200702"_s);
        ASSERT_TRUE(t.makeTable(XB, u"XB200801"_s));   // empty
        t.select(XB, u"XB200702"_s);
        t.tp.state->gCallMode = callOutput;
    }

    std::unique_ptr<frmOutPutSC> open(const PageRegistry *registry = nullptr)
    {
        // The registry argument lets one test draw with the real pages; every other window draws
        // the stubs.
        auto w = std::make_unique<frmOutPutSC>(*t.tp.state, nullptr, registry ? *registry : stubs.registry);
        w->resize(1200, 800);
        w->show();
        // Processing events lets the first load and preview draw finish before the test reads the
        // grid or the stubs.
        QApplication::processEvents();
        return w;
    }

    QString printToPdf(const QString &name)
    {
        const QString file = t.tp.path(name);
        // The window prints through the program-wide printer, so redirecting it to a PDF in the
        // temp folder must happen before printJob; the returned path feeds pdfPageCount.
        QPrinter &p = programPrinter(*t.tp.state).printer();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(file);
        return file;
    }
};

} // namespace

TEST_F(ReviewWindow, LoadingListsTheFirstDivisionByMajorThenNumber)
{
    // Set to another field first, so the check below proves the window itself writes Szdw.
    t.tp.state->gQueryField = u"xh"_s;
    auto w = open();
    EXPECT_EQ(w->windowTitle(), u"博士生学位审查一览表 — 学历博士数据库.XB200702"_s);
    EXPECT_EQ(t.tp.state->gQueryField, u"Szdw"_s);
    EXPECT_EQ(items(w->comboXB),
              (QStringList{u"人文学部"_s, u"社会科学学部"_s, u"理学部"_s, u"工学部"_s, u"信息学部"_s, u"医学部"_s}));
    EXPECT_EQ(items(w->comboValue), (QStringList{u"全部"_s, u"中文系"_s, u"历史系"_s}));   // trimmed, ascending
    EXPECT_EQ(items(w->comboPage), (QStringList{u"第一页"_s, u"第二页"_s}));
    // Ordered by major code, then number: 0401 gives D05, D08; 0501 gives D04, D07, D09; D06 of
    // 理学部 is left out.
    EXPECT_EQ(gridColumn(w->Grid, 1), (QStringList{u"D05"_s, u"D08"_s, u"D04"_s, u"D07"_s, u"D09"_s}));
    EXPECT_EQ(gridColumn(w->Grid, 0), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(w->Grid->textMatrix(1, 2), u"学生D05"_s);
    // The preview shows page one: text at 9 pt in units measured at 11 pt.
    const Drawn d = stubs.last();
    EXPECT_EQ(d.name, u"pageReviewList1"_s);
    EXPECT_TRUE(d.preview);
    EXPECT_DOUBLE_EQ(d.fontSize, 9);
    // The picture's font is switched to 11 pt only to measure, then put back so later preview
    // draws are unaffected; charH matching the 11-pt height while text is at 9 pt shows that units
    // and text size are set apart.
    PreviewTarget &pic = w->Pic1->picture();
    const double size = pic.fontSize();
    pic.setFontSize(11);
    EXPECT_FLOAT_EQ(d.charH, float(pic.textHeight(u"在"_s)));
    pic.setFontSize(size);
    EXPECT_DOUBLE_EQ(d.orgX, 1);
    EXPECT_DOUBLE_EQ(d.orgY, 1);

    // One unit of the division, in the same order; a NULL-free grid row per student.
    choose(w->comboValue, u"中文系"_s);
    EXPECT_EQ(gridColumn(w->Grid, 1), (QStringList{u"D04"_s, u"D07"_s, u"D09"_s}));
    choose(w->comboValue, u"历史系"_s);
    EXPECT_EQ(gridColumn(w->Grid, 1), (QStringList{u"D05"_s, u"D08"_s}));
}

TEST_F(ReviewWindow, KindsWithoutAMajorCodeListByNumber)
{
    // Each kind gets its own table, named from its kind code, filled and selected before the
    // window opens, so the grid shows that kind's students in plain number order.
    for (const QString &kind : {ZB, TB}) {
        SCOPED_TRACE(kind.toStdString());
        const QString table = getKindCode(kind) + u"200702"_s;
        fill(kind, table);
        t.select(kind, table);
        auto w = open();
        EXPECT_EQ(gridColumn(w->Grid, 1), (QStringList{u"D04"_s, u"D05"_s, u"D07"_s, u"D08"_s, u"D09"_s}));
    }
}

TEST_F(ReviewWindow, DivisionsWithoutStudentsEmptyTablesAndTypedDivisions)
{
    auto w = open();
    // A division without students: no units, every student of the table, numbers with a blank.
    choose(w->comboXB, u"医学部"_s);
    EXPECT_TRUE(items(w->comboValue).isEmpty());
    EXPECT_EQ(gridColumn(w->Grid, 1),
              (QStringList{u"D04"_s, u"D05"_s, u"D06"_s, u"D07"_s, u"D08"_s, u"D09"_s}));
    EXPECT_EQ(w->Grid->textMatrix(1, 0), u" 1"_s);

    // A typed division lists nothing by itself; the next unit choice filters by it.
    choose(w->comboXB, u"人文学部"_s);
    // An editable combo inserts typed text on Enter by default; the count staying at 6 shows that
    // insertion is off.
    w->comboXB->setEditText(u"化学部"_s);   // no such division; Enter does not add it
    {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w->comboXB->lineEdit(), &enter);
    }
    EXPECT_EQ(w->comboXB->count(), 6);
    // Setting the edit text runs no query, so the grid still holds the previous division until a
    // unit is chosen.
    w->comboXB->setEditText(u"理学部"_s);
    EXPECT_EQ(gridColumn(w->Grid, 1).size(), 5);   // still 人文学部's
    choose(w->comboValue, u"全部"_s);
    // D06 is the only 理学部 student, so 全部 now filters by the typed division.
    EXPECT_EQ(gridColumn(w->Grid, 1), QStringList{u"D06"_s});
    choose(w->comboValue, u"中文系"_s);
    EXPECT_TRUE(gridColumn(w->Grid, 1).isEmpty());

    // An empty table: the grid empties, the unit list keeps the last division's units.
    choose(w->comboXB, u"人文学部"_s);
    // The table is switched on the shared state only; the next division choice reads the empty
    // XB200801.
    t.tp.state->gTable = u"XB200801"_s;
    choose(w->comboXB, u"理学部"_s);
    EXPECT_EQ(w->Grid->rows(), 1);
    EXPECT_EQ(items(w->comboValue), (QStringList{u"全部"_s, u"中文系"_s, u"历史系"_s}));
}

TEST_F(ReviewWindow, OpenedWithoutADatabase)
{
    // With no database file the window opens with empty lists and still draws page one for a
    // record without a number.
    t.tp.state->gDBFile.clear();
    auto w = open();
    EXPECT_EQ(w->Grid->rows(), 1);
    EXPECT_EQ(w->comboXB->count(), 0);
    EXPECT_EQ(w->comboValue->count(), 0);
    EXPECT_EQ(stubs.last().name, u"pageReviewList1"_s);
    EXPECT_EQ(stubs.last().xh, QString());
}

TEST_F(ReviewWindow, PageChoiceZoomAndGridKeepTheUnits)
{
    auto w = open();
    // Row 2 is the second grid row, D08 in the first division's order.
    w->Grid->setRow(2);
    EXPECT_EQ(stubs.last().xh, u"D08"_s);
    choose(w->comboPage, u"第二页"_s);
    const Drawn page2 = stubs.last();
    EXPECT_EQ(page2.name, u"pageReviewList2"_s);
    EXPECT_DOUBLE_EQ(page2.fontSize, 9);
    // A zoom click enlarges the text only: the units stay.
    click(w->Pic1, Qt::LeftButton);
    click(w->Pic1, Qt::LeftButton);
    EXPECT_EQ(stubs.last().name, u"pageReviewList2"_s);
    EXPECT_DOUBLE_EQ(stubs.last().fontSize, 11);
    // charH equal to page two's at 9 pt shows that the zoom changed only the text size.
    EXPECT_FLOAT_EQ(stubs.last().charH, page2.charH);
    EXPECT_DOUBLE_EQ(stubs.last().orgY, 1);   // the origin set again before the page
    // Another student keeps the enlarged text.
    w->Grid->setRow(3);
    EXPECT_EQ(stubs.last().xh, u"D04"_s);
    EXPECT_DOUBLE_EQ(stubs.last().fontSize, 11);
    // The page choice returns to 9 pt; a resize to page one.
    choose(w->comboPage, u"第二页"_s);
    EXPECT_DOUBLE_EQ(stubs.last().fontSize, 9);
    // The press zooms again, but the resize that follows redraws page one at 9 pt for the same
    // student.
    click(w->Pic1, Qt::LeftButton);
    w->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(stubs.last().name, u"pageReviewList1"_s);
    EXPECT_DOUBLE_EQ(stubs.last().fontSize, 9);
    EXPECT_EQ(stubs.last().xh, u"D04"_s);
}

TEST_F(ReviewWindow, PrintingOneStudentAndEveryListedStudent)
{
    auto w = open();
    w->Grid->setRow(2);   // D08
    const Drawn preview = stubs.last();
    const QString one = printToPdf(u"one.pdf"_s);
    // With allRec unchecked only the current student is printed, page one then page two.
    w->printJob();
    QList<Drawn> printed = stubs.printed();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[0].name, u"pageReviewList1"_s);
    EXPECT_EQ(printed[1].name, u"pageReviewList2"_s);
    for (const Drawn &d : printed) {
        EXPECT_EQ(d.xh, u"D08"_s);
        // Each page starts at 576 twips although the stub moved orgY after page one, so the run
        // resets the origin per page.
        EXPECT_DOUBLE_EQ(d.orgX, 576);
        EXPECT_DOUBLE_EQ(d.orgY, 576);
        EXPECT_DOUBLE_EQ(d.fontSize, 11);
    }
    EXPECT_EQ(pdfPageCount(one), 2);
    // A working printer shows no message.
    EXPECT_TRUE(t.tp.msg.nothingShown());

    // Every listed student: two documents each in grid order, every page from the same origin.
    stubs.drawn.clear();
    // With allRec checked every grid row is printed in grid order, two documents per student,
    // giving ten PDF pages.
    w->allRec->click();
    const QString all = printToPdf(u"all.pdf"_s);
    w->printJob();
    printed = stubs.printed();
    QStringList order;
    for (const Drawn &d : printed) {
        order << d.xh;
        EXPECT_DOUBLE_EQ(d.orgX, 576);
        EXPECT_DOUBLE_EQ(d.orgY, 576);
    }
    EXPECT_EQ(order, (QStringList{u"D05"_s, u"D05"_s, u"D08"_s, u"D08"_s, u"D04"_s, u"D04"_s, u"D07"_s,
                                  u"D07"_s, u"D09"_s, u"D09"_s}));
    EXPECT_EQ(pdfPageCount(all), 10);
    // Afterwards the highlighted student is current and the preview's units are back.
    EXPECT_EQ(w->core().record.text(u"xh"_s), u"D08"_s);
    EXPECT_FLOAT_EQ(w->core().canvas.charH, preview.charH);
    click(w->Pic1, Qt::LeftButton);
    EXPECT_EQ(stubs.last().xh, u"D08"_s);
    EXPECT_FLOAT_EQ(stubs.last().charH, preview.charH);
    EXPECT_TRUE(stubs.last().preview);
}

TEST_F(ReviewWindow, AnUnusablePrinterSaysItIsNotReady)
{
    auto w = open();
    QPrinter &p = programPrinter(*t.tp.state).printer();
    p.setOutputFormat(QPrinter::PdfFormat);
    // An output file in a folder that does not exist makes the PDF printer fail to start.
    p.setOutputFileName(t.tp.path(u"no/such/folder/out.pdf"_s));
    w->allRec->click();
    w->printJob();
    ASSERT_EQ(t.tp.msg.shown().size(), 1);
    EXPECT_EQ(t.tp.msg.last().text, u"打印机没有准备好！"_s);
    // At most one non-preview draw is allowed before the failure stops the run.
    EXPECT_TRUE(stubs.printed().size() <= 1);
}

TEST_F(ReviewWindow, APrintRunNamesTheStudentsWhoseTextsWereCut)
{
    // The real pages: D05's resolution is longer than its area.
    const auto path = memoFilePath(t.tp.folder, MemoKind::Resolution, u"XB200702"_s, u"XB"_s, u"D05"_s);
    ASSERT_TRUE(path.has_value());
    QDir().mkpath(QFileInfo(*path).path());
    QFile f(*path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < 30; ++i)
        f.write(QString(u"决议第"_s + QString::number(i + 1) + u"行\r\n"_s).toUtf8());
    f.close();
    // The real page registry, so the memo is actually laid out and cut.
    auto w = open(&PageRegistry::instance());
    w->allRec->click();
    printToPdf(u"cut.pdf"_s);
    w->printJob();
    ASSERT_EQ(t.tp.msg.shown().size(), 1);
    EXPECT_TRUE(t.tp.msg.last().text.contains(u"D05 学生D05"_s));
    EXPECT_FALSE(t.tp.msg.last().text.contains(u"D08"_s));
}

TEST(ReviewCoreRun, PageOneEndPageTwoEndPerStudent)
{
    TempProgram tp;
    Stubs stubs;
    // The core alone, without a window; charW 0.5 and charH 0.4 act as preview units that must
    // come back after each run.
    ReviewCore core(*tp.state, stubs.registry);
    core.record.set(u"xh"_s, u"C1"_s);
    core.canvas.charW = 0.5f;
    core.canvas.charH = 0.4f;
    // Returns no record for MISSING, as for a student who cannot be read.
    const auto read = [](const QString &xh) -> std::optional<PageRecord> {
        if (xh == u"MISSING")
            return std::nullopt;
        PageRecord r;
        r.set(u"xh"_s, xh);
        return r;
    };
    // Without the all flag only the current student C1 prints, whatever is listed; with it and an
    // empty list C1 prints once; with MISSING in the list that student is skipped and named in
    // unreadable.
    const struct
    {
        bool all;
        QStringList students;
        QStringList expected;
    } cases[] = {
        {false, {u"A"_s, u"B"_s}, {u"C1"_s}},
        {true, {}, {u"C1"_s}},   // nothing listed: the current student once
        {true, {u"A"_s, u"MISSING"_s, u"B"_s}, {u"A"_s, u"B"_s}},
    };
    for (const auto &c : cases) {
        RecordingTarget target;
        stubs.drawn.clear();
        const ReviewRunResult r = core.printJob(target, c.students, c.all, 1, read);
        QStringList log;
        // Each document logs its page name, then an EndDoc entry marks its end.
        for (const auto &e : target.log())
            log << (e.type == RecordingTarget::Entry::EndDoc ? u"end"_s : e.text);
        QStringList expected, printedFor;
        // The comma operator runs both appends per student: four log entries and two stub calls
        // each.
        for (const QString &xh : c.expected)
            expected << u"pageReviewList1"_s << u"end"_s << u"pageReviewList2"_s << u"end"_s, printedFor << xh << xh;
        EXPECT_EQ(log, expected);
        QStringList drawnFor;
        for (const Drawn &d : stubs.drawn)
            drawnFor << d.xh;
        EXPECT_EQ(drawnFor, printedFor);
        EXPECT_EQ(r.documents, 2 * c.expected.size());
        EXPECT_EQ(r.unreadable, c.students.contains(u"MISSING"_s) ? QStringList{u"MISSING"_s} : QStringList());
        for (const Drawn &d : stubs.drawn) {
            // Every page of every case starts at 576 twips and is measured at 11 pt on the
            // recording target, 220 twips high.
            EXPECT_DOUBLE_EQ(d.orgX, 576);
            EXPECT_DOUBLE_EQ(d.orgY, 576);
            EXPECT_FLOAT_EQ(d.charH, 220);   // 11 pt on the printer
        }
        // The preview's units and the current student afterwards.
        EXPECT_FLOAT_EQ(core.canvas.charW, 0.5f);
        EXPECT_FLOAT_EQ(core.canvas.charH, 0.4f);
        EXPECT_EQ(core.record.text(u"xh"_s), u"C1"_s);
    }
}

TEST(ReviewLauncher, TheWorkspaceKeyOpensTheWindow)
{
    EXPECT_TRUE(LauncherRegistry::instance().has(u"MDIForm1/commSC"_s));
}
