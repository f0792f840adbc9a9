// The decision print window over batch tables of the shipped dictionary:
// loading, document and page choices, narrowing the grid, database picks,
// the preview's zoom and font, and print runs to PDF, with stub page
// printers that note what they were given.
#include "committeefixture.h"

#include "widgets/recordgrid.h"
#include "print/committee/frmoutputjy.h"
#include "print/kit/previewpane.h"
#include "print/kit/printertarget.h"
#include "shell/launchers.h"
#include "shell/picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTest>

using namespace committeetest;

namespace {

// One note per call of a stub page printer: the page's name, the current student's xh (empty when
// the record has none), the window choices, the target's font size, the blank-form and preview
// flags, and the canvas page number text.
struct Drawn
{
    QString name;
    QString xh;
    WindowChoices window;
    double fontSize;
    bool emptyForm;
    bool preview;
    QString pageNum;
};

// Registers three stub pages under the names the window looks up. Each stub notes its arguments,
// then draws its name and a short line so every call leaves output on the target. The lambdas
// capture this, so a copy of Stubs would still report into this object's list.
struct Stubs
{
    PageRegistry registry;
    QList<Drawn> drawn;

    Stubs()
    {
        for (const QString &name : {u"pageDegreeList"_s, u"pageDecision"_s, u"pageAbstract"_s}) {
            // The float argument is ignored; what a stub notes comes from the page context and the
            // target.
            PageEntry e{name, QString(), QString(), [this, name](PageContext &page, DrawTarget &target, float) {
                            drawn.append({name, page.record.text(u"xh"_s).value_or(QString()), page.window(),
                                          target.fontSize(), page.canvas.emptyForm, target.isPreview(),
                                          page.canvas.pageNum});
                            // Text and a 3-unit diagonal line at the canvas origin give each call
                            // drawn output on its target, preview or printer.
                            target.setCurrentX(page.canvas.orgX);
                            target.setCurrentY(page.canvas.orgY);
                            target.print(name);
                            target.line(page.canvas.orgX, page.canvas.orgY, page.canvas.orgX + 3,
                                        page.canvas.orgY + 3);
                        }};
            // Only the degree list's form is marked landscape; the decision and abstract forms
            // keep the default.
            e.form.landscape = name == u"pageDegreeList"_s;
            registry.add(e);
        }
    }
    // Returns a value-initialised Drawn when nothing was drawn, so a test reading last() never
    // indexes an empty list.
    Drawn last() const { return drawn.isEmpty() ? Drawn{} : drawn.last(); }
    // Drops the preview draws and keeps only the calls of a print run, in the order they came.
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

// QComboBox::setCurrentIndex does not emit activated, which Qt sends only for user choices, so it
// is emitted by hand to run the window's choice handlers.
void choose(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void choose(QComboBox *box, const QString &text)
{
    // findText matches the whole text, case-sensitively.
    const int i = box->findText(text);
    // An ASSERT in a void helper ends only this helper, not the test; the failure is still
    // recorded, and the test goes on.
    ASSERT_GE(i, 0) << text.toStdString();
    choose(box, i);
}

// Sends only a press, never a release, at (20, 20) in the widget, delivered synchronously by
// sendEvent, so the handler has run when this returns.
void click(QWidget *w, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), w->mapToGlobal(QPointF(20, 20)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Counts page objects in the file's raw bytes; -1 tells an unopenable file apart from a PDF with
// no pages.
int pdfPageCount(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The lookahead keeps "/Type /Pages", the page tree node, from counting as a page; Latin-1
    // maps each byte to one character, so binary streams cannot break the text.
    static const QRegularExpression page(u"/Type\\s*/Page(?![s\\w])"_s);
    return int(QString::fromLatin1(f.readAll()).count(page));
}

QStringList gridColumn(const RecordGrid *g, int c)
{
    QStringList out;
    // Starts at row 1 because row 0 of the grid is the header.
    for (int r = 1; r < g->rows(); ++r)
        out << g->textMatrix(r, c);
    return out;
}

struct DecisionWindow : ::testing::Test
{
    Tables t;
    Stubs stubs;

    void SetUp() override
    {
        // Tests are skipped, not failed, when the fixture could not reach the shipped database.
        if (!t.ready)
            GTEST_SKIP() << "no shipped management database in the build";
        // XS200801 is never filled; DatabasePicks uses it as the empty table.
        ASSERT_TRUE(t.makeTable(XS, u"XS200701"_s));
        ASSERT_TRUE(t.makeTable(XS, u"XS200801"_s));
        ASSERT_TRUE(t.makeTable(XB, u"XB200701"_s));
        // 30 academic masters, added backwards; majors 数学 (0701), 计算机 (0812).
        for (int i = 30; i >= 1; --i) {
            // Every third student is in maths: XS03, XS06, up to XS30, ten in all; the other
            // twenty are in 计算机.
            const bool maths = i % 3 == 0;
            // The two-digit pad makes text order match number order, so XS09 sorts before XS10.
            ASSERT_TRUE(t.addStudent(XS, u"XS200701"_s,
                                     Row{{u"xh"_s, QVariant(u"XS"_s + QString::number(i).rightJustified(2, u'0'))},
                                         {u"xm"_s, QVariant(u"学生"_s + QString::number(i))},
                                         {u"hsxwzymc"_s, QVariant(maths ? u"数学"_s : u"计算机"_s)},
                                         {u"hsxwzydm"_s, QVariant(maths ? u"0701"_s : u"0812"_s)}}));
        }
        // Three doctoral students, listed later as XB0001 to XB0003.
        ASSERT_TRUE(t.addStudents(XB, u"XB200701"_s, u"XB"_s, 3));
        t.select(XS, u"XS200701"_s);
        // The decision call mode is what pickNext's picker expects to be called with.
        t.tp.state->gCallMode = callDecision;
    }
    // Clears the picker so the lambda holding this test's pick cannot answer in a later test.
    void TearDown() override { setTablePicker({}); }

    std::unique_ptr<frmOutPutJy> open()
    {
        // The window draws through the stub registry, so every page it draws lands in stubs.drawn.
        auto w = std::make_unique<frmOutPutJy>(*t.tp.state, nullptr, stubs.registry);
        w->resize(1200, 800);
        w->show();
        // Showing and processing events runs the first layout, whose reset draws the first preview
        // that the tests read.
        QApplication::processEvents();
        return w;
    }

    // The next database pick returns this value; std::nullopt stands for a cancelled picker.
    void pickNext(std::optional<TablePick> pick)
    {
        setTablePicker([pick](AppState &, qint16 mode, QWidget *) {
            EXPECT_EQ(mode, callDecision);
            return pick;
        });
    }

    // Redirects the program's shared printer to a PDF under the fixture's path and returns that
    // path for pdfPageCount.
    QString printToPdf(const QString &name)
    {
        const QString file = t.tp.path(name);
        QPrinter &p = programPrinter(*t.tp.state).printer();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(file);
        return file;
    }
};

} // namespace

TEST_F(DecisionWindow, LoadingListsTheTableAndPreviewsPageOneOfTheList)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), u"打印决议"_s);
    // 31 rows are the header plus the 30 students.
    ASSERT_EQ(w->Grid->rows(), 31);
    EXPECT_EQ(w->Grid->textMatrix(1, 0), u" 1"_s);
    EXPECT_EQ(w->Grid->textMatrix(1, 1), u"XS01"_s);   // xh order
    EXPECT_EQ(w->Grid->textMatrix(30, 1), u"XS30"_s);
    EXPECT_EQ(w->Grid->textMatrix(0, 5), u"导师姓名"_s);
    EXPECT_EQ(items(w->Combo1), decisionDocuments(XS));
    EXPECT_EQ(w->Combo1->currentIndex(), 0);
    EXPECT_EQ(items(w->comboCX), queryKinds());
    EXPECT_EQ(w->comboCX->currentIndex(), -1);
    EXPECT_EQ(t.tp.state->gQueryField, u"xh"_s);
    // The 30 students of the list take two pages.
    EXPECT_EQ(items(w->comboInd), (QStringList{u" 1"_s, u" 2"_s}));
    EXPECT_TRUE(w->comboInd->isVisible());
    EXPECT_TRUE(w->comboInd->font().bold());
    EXPECT_FALSE(w->txtJIE[0]->isVisible());
    EXPECT_FALSE(w->Label4[3]->isVisible());
    EXPECT_EQ(w->font().family(), u"宋体"_s);
    // The reset after the first layout: the list, page one, 11 pt, preview mode.
    const Drawn d = stubs.last();
    EXPECT_EQ(d.name, u"pageDegreeList"_s);
    EXPECT_TRUE(d.preview);
    EXPECT_EQ(d.window.pageIndex, 0);
    EXPECT_FALSE(d.window.toPrinter);
    EXPECT_DOUBLE_EQ(d.fontSize, 11);
    EXPECT_EQ(d.window.students.size(), 30);
    EXPECT_EQ(d.window.students.first(), u"XS01"_s);
    // The tickets and tallies are listed but cannot be chosen while they have no page.
    auto *model = qobject_cast<QStandardItemModel *>(w->Combo1->model());
    ASSERT_NE(model, nullptr);
    // Items 1 and 2 can be chosen; items 3 and 4 cannot, since no page is registered for them.
    EXPECT_TRUE(model->item(1)->isEnabled());
    EXPECT_TRUE(model->item(2)->isEnabled());   // the certificate: chosen, shows nothing
    EXPECT_FALSE(model->item(3)->isEnabled());
    EXPECT_FALSE(model->item(4)->isEnabled());
    EXPECT_TRUE(LauncherRegistry::instance().has(u"frmDBM/commPrint"_s));
}

TEST_F(DecisionWindow, OpenedWithoutADatabase)
{
    // With no database file or kind the window opens bare: header row only, no documents, no draw.
    t.tp.state->gDBFile.clear();
    t.tp.state->gDBKind.clear();
    auto w = open();
    EXPECT_EQ(w->windowTitle(), u"打印决议"_s);
    EXPECT_EQ(w->Grid->rows(), 1);
    EXPECT_EQ(w->Combo1->count(), 0);
    EXPECT_TRUE(stubs.drawn.isEmpty());
    pickNext(TablePick{u"xlbs_db.mdb"_s, XB, u"XB200701"_s});
    w->databasePick();
    EXPECT_EQ(w->windowTitle(), u"打印决议 — 学历博士数据库.XB200701"_s);
    EXPECT_EQ(items(w->Combo1), decisionDocuments(XB));
    // Four rows: the header and the three XB students.
    EXPECT_EQ(w->Grid->rows(), 4);
}

TEST_F(DecisionWindow, DocumentChoices)
{
    auto w = open();
    {
        SCOPED_TRACE("a decision shows the term and meeting boxes and redraws as they are typed");
        choose(w->Combo1, u"打印硕士决议"_s);
        EXPECT_TRUE(w->txtJIE[1]->isVisible());
        EXPECT_TRUE(w->Label4[2]->isVisible());
        EXPECT_FALSE(w->comboInd->isVisible());
        EXPECT_FALSE(w->Label5[0]->isVisible());
        EXPECT_EQ(w->comboInd->count(), 0);
        EXPECT_EQ(stubs.last().name, u"pageDecision"_s);
        // The master's decision carries the page number 8; the doctor's, further down, carries 9.
        EXPECT_EQ(stubs.last().pageNum, u"— 8 —"_s);
        EXPECT_EQ(stubs.last().xh, u"XS01"_s);
        w->txtJIE[0]->setText(u"五"_s);
        EXPECT_EQ(stubs.last().window.text(u"txtJIE0"_s), u"五"_s);
        w->emptyCHK->click();
        EXPECT_TRUE(stubs.last().emptyForm);
    }
    {
        SCOPED_TRACE("a certificate: a blank preview, no page list, no boxes");
        const qsizetype before = stubs.drawn.size();
        choose(w->Combo1, u"打印硕士学位证明"_s);
        // An unchanged count shows that choosing the certificate drew nothing.
        EXPECT_EQ(stubs.drawn.size(), before);
        EXPECT_FALSE(w->txtJIE[0]->isVisible());
        EXPECT_FALSE(w->comboInd->isVisible());
        EXPECT_EQ(w->comboInd->count(), 0);
    }
    {
        SCOPED_TRACE("the list: page list, page two, the blank-form box returns to page one");
        choose(w->Combo1, u"打印授予硕士学位名单"_s);
        EXPECT_EQ(w->comboInd->count(), 2);
        choose(w->comboInd, 1);
        EXPECT_EQ(stubs.last().window.pageIndex, 1);
        w->emptyCHK->click();
        // Ticking the blank-form box sends the page list back to page one and redraws it.
        EXPECT_EQ(w->comboInd->currentIndex(), 0);
        EXPECT_EQ(stubs.last().window.pageIndex, 0);
        // All records is read when printing only.
        const qsizetype before = stubs.drawn.size();
        w->allCHK->click();
        EXPECT_EQ(stubs.drawn.size(), before);
    }
    {
        SCOPED_TRACE("a grid row makes its student current");
        choose(w->Combo1, u"打印硕士决议"_s);
        w->Grid->setRow(5);
        // Grid row 5 is XS05 because the grid is in xh order, and 5 is not a multiple of 3, so the
        // major is 计算机.
        EXPECT_EQ(stubs.last().xh, u"XS05"_s);
        EXPECT_EQ(w->core().record.text(u"hsxwzymc"_s), u"计算机"_s);   // the whole row
    }
}

TEST_F(DecisionWindow, NarrowingByMajorAndShowingAll)
{
    auto w = open();
    choose(w->comboCX, u"按专业"_s);
    // Values follow major code: 0701 (数学) before 0812 (计算机), after 全部.
    EXPECT_EQ(items(w->comboValue), (QStringList{u"全部"_s, u"数学"_s, u"计算机"_s}));   // by code
    EXPECT_EQ(t.tp.state->gQueryField, u"hsxwzydm"_s);
    // "全部" is chosen at once: every student, by major code, then xh.
    ASSERT_EQ(w->Grid->rows(), 31);
    // The ten maths students fill rows 1 to 10 in xh order, XS03 to XS30; the computer students
    // start at row 11 with XS01.
    EXPECT_EQ(w->Grid->textMatrix(1, 1), u"XS03"_s);
    EXPECT_EQ(w->Grid->textMatrix(10, 1), u"XS30"_s);
    EXPECT_EQ(w->Grid->textMatrix(11, 1), u"XS01"_s);
    EXPECT_EQ(w->Grid->textMatrix(1, 0), u"1"_s);   // refilled: numbers without a blank

    choose(w->comboValue, u"数学"_s);
    EXPECT_EQ(gridColumn(w->Grid, 1), (QStringList{u"XS03"_s, u"XS06"_s, u"XS09"_s, u"XS12"_s, u"XS15"_s,
                                                   u"XS18"_s, u"XS21"_s, u"XS24"_s, u"XS27"_s, u"XS30"_s}));
    // Ten students fit on one list page.
    EXPECT_EQ(items(w->comboInd), QStringList{u" 1"_s});   // the page list follows the grid
    const Drawn d = stubs.last();
    EXPECT_EQ(d.window.students.size(), 10);
    EXPECT_EQ(d.window.text(u"comboCX"_s), u"按专业"_s);
    EXPECT_EQ(d.window.text(u"comboValue"_s), u"数学"_s);

    // A query kind the kind has no column for leaves the value list empty.
    pickNext(TablePick{u"xlbs_db.mdb"_s, XB, u"XB200701"_s});
    w->databasePick();
    EXPECT_EQ(w->comboValue->count(), 0);
    EXPECT_EQ(w->comboCX->currentText(), u"按专业"_s);   // kept
    // A kind named by hand, so the 按单位 query runs against a kind that has no column for it.
    t.tp.state->gDBKind = u"专业博士数据库"_s;
    choose(w->comboCX, u"按单位"_s);
    EXPECT_EQ(w->comboValue->count(), 0);
}

TEST_F(DecisionWindow, DatabasePicks)
{
    auto w = open();
    {
        SCOPED_TRACE("cancel: the preview is cleared, nothing else changes");
        // Drawing first gives the preview content that the cancelled pick must clear.
        click(w->Pic1, Qt::LeftButton);
        pickNext(std::nullopt);
        const qsizetype before = stubs.drawn.size();
        w->databasePick();
        EXPECT_EQ(stubs.drawn.size(), before);
        EXPECT_EQ(w->Grid->rows(), 31);
        EXPECT_EQ(w->windowTitle(), u"打印决议"_s);
        EXPECT_EQ(t.tp.state->gTable, u"XS200701"_s);
        const QImage &img = w->Pic1->picture().image();
        // The pixel at (40, 40) showing the background is how the cleared preview is detected.
        EXPECT_EQ(img.pixelColor(40, 40), w->Pic1->picture().background());
    }
    {
        SCOPED_TRACE("another kind: documents, caption, grid, the first student current");
        // Chosen before the pick, so that the value list is checked after a change of kind.
        choose(w->comboCX, u"按导师"_s);
        pickNext(TablePick{u"xlbs_db.mdb"_s, XB, u"XB200701"_s});
        w->databasePick();
        EXPECT_EQ(w->windowTitle(), u"打印决议 — 学历博士数据库.XB200701"_s);
        EXPECT_EQ(items(w->Combo1), decisionDocuments(XB));
        EXPECT_EQ(gridColumn(w->Grid, 1), (QStringList{u"XB0001"_s, u"XB0002"_s, u"XB0003"_s}));
        EXPECT_EQ(w->Grid->row(), 1);
        EXPECT_EQ(w->comboValue->count(), 0);
        EXPECT_EQ(items(w->comboInd), QStringList{u" 1"_s});
        // Three students in the preview's window choices, against thirty before the pick.
        EXPECT_EQ(stubs.last().window.students.size(), 3);   // the preview follows the new grid
        choose(w->Combo1, u"打印博士论文摘要"_s);
        EXPECT_EQ(stubs.last().xh, u"XB0001"_s);
        EXPECT_FALSE(w->comboInd->isVisible());
        EXPECT_FALSE(w->txtJIE[0]->isVisible());
        choose(w->Combo1, u"打印博士决议"_s);
        EXPECT_EQ(stubs.last().pageNum, u"— 9 —"_s);
    }
    {
        SCOPED_TRACE("an empty table: header only, one empty page, no student");
        pickNext(TablePick{u"xlss_db.mdb"_s, XS, u"XS200801"_s});
        w->databasePick();
        EXPECT_EQ(w->Grid->rows(), 1);
        EXPECT_EQ(items(w->comboInd), QStringList{u" 1"_s});
        EXPECT_TRUE(stubs.last().window.students.isEmpty());
        // An empty table leaves no current record for the pages to read.
        EXPECT_TRUE(w->core().record.isEmpty());
    }
    // A pick is current while the window is open: closing it puts back the selection it opened with.
    EXPECT_EQ(t.tp.state->gTable, u"XS200801"_s);
    w->close();
    // Closing puts back the file, kind and table that were current when the window opened, undoing
    // the picks made since.
    EXPECT_EQ(t.tp.state->gDBFile, u"xlss_db.mdb"_s);
    EXPECT_EQ(t.tp.state->gDBKind, XS);
    EXPECT_EQ(t.tp.state->gTable, u"XS200701"_s);
}

TEST_F(DecisionWindow, ZoomAndFont)
{
    auto w = open();
    choose(w->Combo1, u"打印硕士决议"_s);
    // A left click on the preview zooms one point, from 11 to 12.
    click(w->Pic1, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(stubs.last().fontSize, 12);
    // The character height is measured again from the preview at the new size.
    EXPECT_FLOAT_EQ(w->core().canvas.charH, float(w->Pic1->picture().textHeight(u"在"_s)));   // measured again
    w->Grid->setRow(2);
    EXPECT_DOUBLE_EQ(stubs.last().fontSize, 12);   // a redraw keeps the zoom
    // Setting 4 pt by hand, then a right click, goes down one point to 3.
    w->Pic1->picture().setFontSize(4);
    click(w->Pic1, Qt::RightButton);
    EXPECT_DOUBLE_EQ(stubs.last().fontSize, 3);
    const qsizetype before = stubs.drawn.size();
    click(w->Pic1, Qt::RightButton);
    // 3 pt is the floor: a further right click leaves the size there but still draws once more.
    EXPECT_DOUBLE_EQ(stubs.last().fontSize, 3);   // the floor, redrawn all the same
    EXPECT_EQ(stubs.drawn.size(), before + 1);
    // A resize returns to 11 pt and the list.
    w->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(stubs.last().name, u"pageDegreeList"_s);
    EXPECT_DOUBLE_EQ(stubs.last().fontSize, 11);

    // The font set-up: face and size reach the preview, the face the printer.
    t.tp.msg.answerFont(FontChoice{u"AR PL UMing CN"_s, 14, true, false, false, false});
    w->fontSetup();
    // The dialog was opened with the preview's current 11 pt.
    EXPECT_EQ(t.tp.msg.lastFontInitial().pointSize, 11);
    EXPECT_DOUBLE_EQ(stubs.last().fontSize, 14);
    EXPECT_EQ(w->Pic1->picture().fontName(), u"AR PL UMing CN"_s);
    EXPECT_TRUE(w->Pic1->picture().fontBold());
    EXPECT_EQ(w->core().printerFont, u"AR PL UMing CN"_s);
    // Cancelling applies the values the dialog started with.
    w->fontSetup();
    EXPECT_DOUBLE_EQ(stubs.last().fontSize, 14);
    EXPECT_EQ(t.tp.msg.fontDialogs(), 2);
}

TEST_F(DecisionWindow, PrintingTheListAndDecisionsToPdf)
{
    auto w = open();
    const QString file = printToPdf(u"list.pdf"_s);
    // Page two of the list is chosen before the run, so the run must print that page.
    choose(w->comboInd, 1);
    w->printJob();
    // One printed draw: a page run without all records prints only the chosen page.
    ASSERT_EQ(stubs.printed().size(), 1);
    EXPECT_TRUE(stubs.printed()[0].window.toPrinter);
    EXPECT_FALSE(stubs.printed()[0].window.allRecords);
    EXPECT_EQ(stubs.printed()[0].window.pageIndex, 1);
    EXPECT_EQ(pdfPageCount(file), 1);
    EXPECT_EQ(w->comboInd->currentIndex(), 0);   // back to page one, previewed
    EXPECT_EQ(stubs.last().window.pageIndex, 0);
    EXPECT_TRUE(stubs.last().preview);
    // The printer ends the run in portrait, although the list's form is marked landscape.
    EXPECT_EQ(programPrinter(*t.tp.state).printer().pageLayout().orientation(), QPageLayout::Portrait);

    // Decisions of a narrowed grid with all records: one document each, in grid order.
    choose(w->comboCX, u"按专业"_s);
    choose(w->comboValue, u"数学"_s);
    choose(w->Combo1, u"打印硕士决议"_s);
    // Row 2 of the narrowed grid is XS06, the student that must be current again after the run.
    w->Grid->setRow(2);
    w->allCHK->click();
    // Clearing the notes leaves only this run's draws for printed() to count.
    stubs.drawn.clear();
    const QString decisions = printToPdf(u"decisions.pdf"_s);
    w->printJob();
    QStringList printed;
    for (const Drawn &d : stubs.printed())
        printed << d.xh;
    EXPECT_EQ(printed.size(), 10);
    EXPECT_EQ(printed.first(), u"XS03"_s);
    EXPECT_EQ(printed.last(), u"XS30"_s);
    // Ten decisions make ten pages in the one PDF file.
    EXPECT_EQ(pdfPageCount(decisions), 10);   // a run to a file is one PDF
    EXPECT_TRUE(t.tp.msg.nothingShown());
    // The highlighted student is current again, not the last printed.
    EXPECT_EQ(w->core().record.text(u"xh"_s), u"XS06"_s);
    choose(w->Combo1, u"打印硕士决议"_s);
    EXPECT_EQ(stubs.last().xh, u"XS06"_s);
}

TEST_F(DecisionWindow, AnUnusablePrinterSaysItIsNotReady)
{
    auto w = open();
    QPrinter &p = programPrinter(*t.tp.state).printer();
    p.setOutputFormat(QPrinter::PdfFormat);
    // A folder that does not exist under the fixture's path, so the PDF cannot be written.
    p.setOutputFileName(t.tp.path(u"no/such/folder/out.pdf"_s));
    choose(w->Combo1, u"打印硕士决议"_s);
    w->allCHK->click();
    w->printJob();
    ASSERT_EQ(t.tp.msg.shown().size(), 1);
    EXPECT_EQ(t.tp.msg.last().text, u"打印机没有准备好！"_s);
    EXPECT_EQ(t.tp.msg.last().buttons, Messenger::Ok);
    // The stub was reached once, for the first student of the narrowed grid, before the run
    // stopped.
    EXPECT_EQ(stubs.printed().size(), 1);   // stopped at the first student
    EXPECT_TRUE(w->isVisible());
}

// Typing into a box of the window and pressing Enter, as the user does.
static void typeAndEnter(QComboBox *box, const QString &text)
{
    // Return in an editable QComboBox would, under Qt's default insert policy, add the typed text
    // as an item; the test below checks that these lists do not change.
    box->setFocus();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

TEST_F(DecisionWindow, TypingIntoTheEditableListsChangesNothingUntilAnItemIsChosen)
{
    auto w = open();
    {
        SCOPED_TRACE("a page number typed into the page list is no page");
        // Typing 9 adds no page and leaves page one chosen.
        typeAndEnter(w->comboInd, u"9"_s);
        EXPECT_EQ(items(w->comboInd), (QStringList{u" 1"_s, u" 2"_s}));
        EXPECT_EQ(w->comboInd->currentIndex(), 0);
        printToPdf(u"list.pdf"_s);
        // Clicking the real print button, so the same run is checked through the button's
        // connection.
        QTest::mouseClick(w->commPrint, Qt::LeftButton);
        ASSERT_EQ(stubs.printed().size(), 1);
        EXPECT_EQ(stubs.printed().last().window.pageIndex, 0);
    }
    {
        SCOPED_TRACE("a query kind or a value typed by hand lists nothing and keeps the lists");
        choose(w->comboCX, u"按专业"_s);
        const QStringList values = items(w->comboValue);
        ASSERT_EQ(values, (QStringList{u"全部"_s, u"数学"_s, u"计算机"_s}));
        typeAndEnter(w->comboCX, u"abc"_s);
        EXPECT_EQ(items(w->comboCX), queryKinds());
        EXPECT_EQ(items(w->comboValue), values);
        EXPECT_EQ(w->Grid->rows(), 31);
        typeAndEnter(w->comboValue, u"xyz"_s);
        EXPECT_EQ(items(w->comboValue), values);
        EXPECT_EQ(w->Grid->rows(), 31);
        // The pages read the chosen items, not the typed texts.
        choose(w->comboInd, 1);
        EXPECT_EQ(stubs.last().window.text(u"comboCX"_s), u"按专业"_s);
        EXPECT_EQ(stubs.last().window.text(u"comboValue"_s), u"全部"_s);
        // All 30 students, since the typed value 'xyz' did not narrow the grid.
        EXPECT_EQ(stubs.last().window.students.size(), 30);
    }
}

TEST_F(DecisionWindow, AFailedPrintOfAListPageKeepsThePageChosen)
{
    auto w = open();
    QPrinter &p = programPrinter(*t.tp.state).printer();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(t.tp.path(u"no/such/folder/out.pdf"_s));
    choose(w->comboInd, 1);
    QTest::mouseClick(w->commPrint, Qt::LeftButton);
    ASSERT_EQ(t.tp.msg.shown().size(), 1);
    EXPECT_EQ(t.tp.msg.last().text, u"打印机没有准备好！"_s);
    // A failed run keeps page two chosen; a run that succeeds returns to page one.
    EXPECT_EQ(w->comboInd->currentIndex(), 1);
    // A redraw shows the page chosen, as before the run.
    click(w->Pic1, Qt::LeftButton);
    EXPECT_TRUE(stubs.last().preview);
    EXPECT_EQ(stubs.last().window.pageIndex, 1);
}

TEST_F(DecisionWindow, TheResetDrawsTheListPageThatThePageListShows)
{
    auto w = open();
    // Page two is chosen first, so the reset after the resize has to keep it.
    choose(w->comboInd, 1);
    w->resize(1000, 700);
    QApplication::processEvents();
    const Drawn d = stubs.last();
    EXPECT_EQ(d.name, u"pageDegreeList"_s);
    EXPECT_DOUBLE_EQ(d.fontSize, 11);
    EXPECT_EQ(d.window.pageIndex, 1);
    EXPECT_EQ(w->comboInd->currentIndex(), 1);
}
