/*
 * Runs the doctoral review-list print window. Its controls are laid out in twips on one frame. The
 * division and training-unit choices fill the student grid from the kind's database. The preview
 * pane is redrawn through the owned ReviewCore, which holds the page canvas and the current
 * record. Page choices and resizes go through previewChosen, which remeasures the character units;
 * grid clicks and zooms go through previewRedraw, which keeps them. Printing passes the grid's
 * numbers, the all-records check and the copy count to ReviewCore::printJob, then reports the
 * result. A launcher registered under "MDIForm1/commSC" builds the window on the stack and blocks
 * in exec() until it closes.
 */
#include "print/review/frmoutputsc.h"

#include "data/appstate.h"
#include "data/committeecodes.h"
#include "data/messenger.h"
#include "print/committee/committeepane.h"
#include "print/committee/decisioncore.h"
#include "print/kit/outputcore.h"
#include "print/kit/previewpane.h"
#include "print/kit/printertarget.h"
#include "print/kit/printwindow.h"
#include "print/review/collegelists.h"
#include "shell/launchers.h"
#include "widgets/recordgrid.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

const QString kCaption = u"博士生学位审查一览表"_s;
const QString kAll = u"全部"_s;

// Every frame label shares one 1500×252 twip size and a navy text colour; only its position
// varies.
QLabel *label(QWidget *parent, const QString &text, int left, int top)
{
    return printwindow::label(parent, text, QString(), {left, top, 1500, 252}, QColor(0, 0, 128), true);
}

// Every combo is 300 twips tall; only position, width and editability vary.
QComboBox *combo(QWidget *parent, const QString &name, bool editable, int left, int top, int width)
{
    return printwindow::combo(parent, name, {left, top, width, 300}, editable);
}

QPushButton *button(QWidget *parent, const QString &text, const QString &name, int left, int top)
{
    return printwindow::button(parent, text, name, {left, top, 1185, 330});
}

const LauncherRegistration reg{u"MDIForm1/commSC"_s, [](AppState &state, QWidget *owner) {
                                   frmOutPutSC window(state, owner);
                                   window.exec();
                               }};

} // namespace

frmOutPutSC::frmOutPutSC(AppState &state, QWidget *parent, const PageRegistry &registry)
    : PrintWindow(state, parent, u"frmOutPutSC"_s, kCaption)
    , m_registry(registry)
    , m_core(state, registry)
{
    // buildControls has to run first, because loadWindow fills the grid, comboPage and comboXB
    // that it creates.
    buildControls();
    loadWindow();
}

frmOutPutSC::~frmOutPutSC() = default;

void frmOutPutSC::buildControls()
{
    Frame = printwindow::panel(this, {0, 0, reviewPaneConfig.frameWidth, reviewPaneConfig.frameHeight});

    label(Frame, u"所属学部"_s, 90, 390);
    comboXB = combo(Frame, u"comboXB"_s, true, 810, 330, 2355);
    label(Frame, u"培养单位"_s, 75, 810);
    comboValue = combo(Frame, u"comboValue"_s, false, 816, 750, 2340);
    // When checked, a print run covers every grid row; otherwise it covers only the current
    // record.
    allRec = printwindow::check(Frame, u"打印所有记录"_s, u"allRec"_s, {90, 1170, 1785, 315});
    comboPage = combo(Frame, u"comboPage"_s, false, 1740, 1230, 1425);
    printwindow::rule(Frame, {60, 1770, 3090, 30});
    commPrint = button(Frame, u"打   印"_s, u"commPrint"_s, 210, 2010);
    commQuit = button(Frame, u"退   出"_s, u"commQuit"_s, 1680, 2010);
    commQuit->setToolTip(u"关闭窗口"_s);
    // The check's box (x 90–1875, y 1170–1485) overlaps comboPage (from x 1740, y 1230), so it is
    // raised to stay on top.
    allRec->raise();

    // Row 0 is the grid's header, so only a data row loads a student and redraws the preview.
    connect(Grid, &RecordGrid::currentDataRowChanged, this, [this](int row) {
        if (row >= 1)
            studentChosen();
    });
    connect(comboXB, &QComboBox::activated, this, &frmOutPutSC::divisionChosen);
    connect(comboValue, &QComboBox::activated, this, &frmOutPutSC::unitChosen);
    connect(comboPage, &QComboBox::activated, this, &frmOutPutSC::pageChosen);
    connect(Pic1, &PreviewPane::zoomed, this, &frmOutPutSC::zoomRedraw);
    connect(commPrint, &QPushButton::clicked, this, [this] {
        printJob();
        Grid->setFocus();
    });
    connect(commQuit, &QPushButton::clicked, this, [this] { close(); });
}

void frmOutPutSC::loadWindow()
{
    setWindowFonts(this, songTi(9));
    Pic1->picture().setFontName(u"宋体"_s);
    setWindowTitle(printwindow::tableCaption(kCaption, m_state));
    Grid->setFormatString(printwindow::studentGridFormat);
    Grid->setRows(1);
    // The unit column is written into gQueryField whatever the database kind.
    m_state.gQueryField = reviewUnitColumn();
    comboPage->addItems(reviewPageItems());
    comboPage->setCurrentIndex(0);
    // Page one is drawn at once, even when no database is open and the record is still empty.
    pageChosen();
    // Without a database file the division and unit lists stay empty and the grid keeps only its
    // header.
    if (m_state.gDBFile.isEmpty())
        return;
    openKindDb();
    // Gives the current record a student, so a print without a highlighted row still has one to
    // print.
    m_core.record = readFirstStudent(m_db, m_state.gTable);
    // A missing "szxb" code table gives an empty list, and no division is chosen.
    comboXB->addItems(readCodeTexts(m_state.folder, u"szxb"_s).value_or(QStringList()));
    if (comboXB->count() > 0) {
        comboXB->setCurrentIndex(0);
        // activated fires only on user action, so the handler is called directly for the first
        // division.
        divisionChosen();
    }
}

void frmOutPutSC::fillGridRows(const QList<QStringList> &rows, bool numberBlank)
{
    // Painting is switched off while rows are replaced, so the grid repaints once instead of once
    // per row.
    Grid->setRedraw(false);
    printwindow::fillStudentGrid(Grid, rows, numberBlank);
    Grid->setRedraw(true);
}

// ---- choices ---------------------------------------------------------------------

void frmOutPutSC::divisionChosen()
{
    // Clearing first means a closed database or a failed read leaves an empty grid, while the unit
    // list stays unchanged.
    fillGridRows({}, false);
    const std::optional<QList<QStringList>> all =
        m_db.isOpen() ? readStudentList(m_db, m_state.gTable) : std::nullopt;
    // An empty table keeps the unit list as it was.
    if (!all || all->isEmpty())
        return;
    // The whole table is listed first; if the division has units, unitChosen below narrows the
    // list to them.
    fillGridRows(*all, true);
    const QStringList units =
        readCollegeUnits(m_db, m_state.gTable, reviewUnitColumn(), comboXB->currentText()).value_or(QStringList());
    {
        // Keeps comboValue from emitting change signals while it is emptied and refilled;
        // unitChosen runs once afterwards.
        const QSignalBlocker blocker(comboValue);
        comboValue->clear();
        if (units.isEmpty())
            return;   // the grid keeps every student of the table
        // "全部" is always index 0, ahead of the division's units.
        comboValue->addItem(kAll);
        comboValue->addItems(units);
        comboValue->setCurrentIndex(0);
    }
    unitChosen();
}

void frmOutPutSC::unitChosen()
{
    // A null filter lists every unit of the division. This happens only when both index is 0 and
    // the text is "全部"; any other entry filters by its own text.
    const QString unit = comboValue->currentText();
    std::optional<QList<QStringList>> rows;
    if (m_db.isOpen())
        rows = readCollegeStudents(m_db, m_state.gTable, reviewUnitColumn(), collegeMajorCode(m_state.gDBKind),
                                   comboXB->currentText(),
                                   comboValue->currentIndex() == 0 && unit == kAll ? std::nullopt
                                                                                   : std::optional(unit));
    fillGridRows(rows.value_or(QList<QStringList>()), false);
    // With at least one data row, the grid scrolls so that its last row is the top visible row.
    if (Grid->rows() > 1)
        Grid->setTopRow(Grid->rows() - 1);
}

// ---- preview -------------------------------------------------------------------

void frmOutPutSC::openCurrentRecord()
{
    const int row = Grid->row();
    // When no data row is highlighted, the record is reset so the preview draws without student
    // data.
    if (row < 1 || row >= Grid->rows()) {
        m_core.record = PageRecord();
        return;
    }
    if (!m_db.isOpen())
        openKindDb();
    // If the read fails, the previous record stays current.
    if (const auto r = readStudent(m_db, m_state.gTable, Grid->textMatrix(row, 1)))
        m_core.record = *r;
}

void frmOutPutSC::resizeEvent(QResizeEvent *event)
{
    PrintWindow::resizeEvent(event);
    const CommitteePaneConfig &config = reviewPaneConfig;
    layoutFrame(Frame, config.frameWidth, config.frameHeight, CommitteePaneConfig::splineWidth);
    // Clearing emptyForm lets page two fill in the committee size from the record.
    m_core.canvas.emptyForm = false;
    if (config.reopenRecord)
        openCurrentRecord();
    // The reset shows page one whatever page is chosen.
    m_core.previewChosen(Pic1->picture(), reviewPageItems().at(0), config.measureSize, config.resetSize);
    Pic1->refresh();
}

void frmOutPutSC::pageChosen()
{
    m_core.previewChosen(Pic1->picture(), comboPage->currentText(), reviewPaneConfig.measureSize,
                         reviewPaneConfig.resetSize);
    Pic1->refresh();
}

void frmOutPutSC::zoomRedraw()
{
    // The zoom changes the text size only: the units stay as measured.
    m_core.previewRedraw(Pic1->picture(), comboPage->currentText());
    Pic1->refresh();
}

void frmOutPutSC::studentChosen()
{
    openKindDb();
    m_core.record = printwindow::currentStudentRecord(m_db, m_state.gTable, Grid);
    m_core.previewRedraw(Pic1->picture(), comboPage->currentText());
    Pic1->refresh();
}

// ---- printing ------------------------------------------------------------------

void frmOutPutSC::printJob()
{
    // If the program printer is not ready, nothing is opened or printed.
    if (!programPrinter(m_state).readyForRun(*m_state.msg, this))
        return;
    QPrinter &printer = programPrinter(m_state).printer();
    if (!m_db.isOpen())
        openKindDb();
    // Reads each listed student by number while the run goes through the grid in order.
    StudentReader students(m_db, m_state.gTable);
    const ReviewRunResult result = printwindow::printOn(printer, [&](PrinterTarget &target) {
        return m_core.printJob(target, printwindow::gridNumbers(Grid), allRec->isChecked(),
                               printwindow::documentCopies(printer),
                               [&students](const QString &xh) { return students.read(xh); });
    });
    reportRun(result);
}

void frmOutPutSC::reportRun(const ReviewRunResult &result)
{
    Messenger &msg = *m_state.msg;
    // A printer failure is reported on its own; unreadable students and cut memos are not listed
    // then.
    if (result.printerFailed) {
        printwindow::reportPrinterNotReady(msg);
        return;
    }
    printwindow::reportUnreadableAndCuts(msg, result.unreadable, result.cuts,
                                         u"以下学生的科研成果或答辩委员会决议超出了栏目，超出部分没有打印："_s);
}
