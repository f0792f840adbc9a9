/*
 * Runs the college vote-ticket print window. The user picks a division, a training unit, a
 * sub-committee, a ticket type and a page, previews the ticket and prints it. The choices feed one
 * another: a division refills the units and sub-committees, a unit refills the student grid, and
 * the grid's size and the ticket type refill the page list. Each step ends by redrawing the
 * preview. Refills done in code run under signal blockers, and each handler calls the next step
 * itself. Every read opens the kind's database read-only for that call. Lists come from
 * collegelists, and drawing and printing from m_core.
 */
#include "print/review/frmoutputbj.h"

#include "data/appstate.h"
#include "data/committeecodes.h"
#include "data/database.h"
#include "data/messenger.h"
#include "widgets/recordgrid.h"
#include "print/committee/committeepane.h"
#include "print/kit/frmprintsetup.h"
#include "print/kit/outputcore.h"
#include "print/kit/previewpane.h"
#include "print/kit/printertarget.h"
#include "print/kit/printwindow.h"
#include "print/review/collegelists.h"
#include "shell/launchers.h"
#include "shell/picker.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

const QString kCaption = u"打印学院表决票"_s;
// First unit item; unitChosen turns it into no unit filter at all.
const QString kAll = u"全部"_s;
// Placed alone in the unit list when the division has none. unitChosen then passes it on as an
// ordinary unit name.
const QString kNone = u"None"_s;

// The three helpers fix each control kind's size: labels 1500 by 252, combos 300 high and buttons
// 1185 by 330, in the window's layout units.
QLabel *label(QWidget *parent, const QString &text, int left, int top, const QColor &colour)
{
    return printwindow::label(parent, text, QString(), {left, top, 1500, 252}, colour, true);
}

QComboBox *combo(QWidget *parent, const QString &name, bool editable, int left, int top, int width)
{
    return printwindow::combo(parent, name, {left, top, width, 300}, editable);
}

QPushButton *button(QWidget *parent, const QString &text, const QString &name, int left, int top)
{
    return printwindow::button(parent, text, name, {left, top, 1185, 330});
}

// The window opens modally from this launcher key and lives only for the exec call.
const LauncherRegistration reg{u"MDIForm1/commBJP"_s, [](AppState &state, QWidget *owner) {
                                   frmOutPutBJ window(state, owner);
                                   window.exec();
                               }};

} // namespace

// Controls must exist before loadWindow, which reads them and may run divisionChosen and so the
// whole refill chain.
frmOutPutBJ::frmOutPutBJ(AppState &state, QWidget *parent, const PageRegistry &registry)
    : PrintWindow(state, parent, u"frmOutPutBJ"_s, kCaption)
    , m_registry(registry)
    , m_core(state, registry)
{
    buildControls();
    loadWindow();
}

frmOutPutBJ::~frmOutPutBJ() = default;

void frmOutPutBJ::buildControls()
{
    // The frame takes the ballot pane's size; resizeEvent lays it out again with the same config.
    Frame = printwindow::panel(this, {0, 0, ballotPaneConfig.frameWidth, ballotPaneConfig.frameHeight});

    const QColor darkBlue(0, 0, 128);
    const QColor highlight = palette().color(QPalette::Highlight);
    label(Frame, u"所属学部"_s, 90, 390, darkBlue);
    comboXB = combo(Frame, u"comboXB"_s, true, 810, 300, 2355);
    label(Frame, u"培养单位"_s, 75, 750, darkBlue);
    comboValue = combo(Frame, u"comboValue"_s, false, 816, 690, 2340);
    label(Frame, u"第"_s, 600, 1140, highlight);
    comboInd = combo(Frame, u"comboInd"_s, false, 810, 1080, 2148);
    QFont bold = comboInd->font();
    bold.setBold(true);
    comboInd->setFont(bold);
    label(Frame, u"页"_s, 2955, 1140, highlight);
    label(Frame, u"所属学科分委员会"_s, 90, 1470, darkBlue);
    comboFWH = combo(Frame, u"comboFWH"_s, true, 120, 1710, 3015);
    label(Frame, u"选择打印类型"_s, 120, 2190, darkBlue);
    comboPrintType = combo(Frame, u"comboPrintType"_s, true, 120, 2460, 3015);
    printwindow::rule(Frame, {75, 2880, 3090, 30});

    commDBSelect = button(Frame, u"数据库选择"_s, u"commDBSelect"_s, 270, 3030);
    commPrintSetup = button(Frame, u"打印设置…"_s, u"commPrintSetup"_s, 1800, 3030);
    commPrint = button(Frame, u"打   印"_s, u"commPrint"_s, 270, 3420);
    commQuit = button(Frame, u"退   出"_s, u"commQuit"_s, 1800, 3420);
    commQuit->setToolTip(u"关闭窗口"_s);

    // These fire only on user activation. Code that changes a combo calls the matching handler
    // directly.
    connect(comboXB, &QComboBox::activated, this, &frmOutPutBJ::divisionChosen);
    connect(comboValue, &QComboBox::activated, this, &frmOutPutBJ::unitChosen);
    connect(comboInd, &QComboBox::activated, this, &frmOutPutBJ::previewRedraw);
    connect(comboFWH, &QComboBox::activated, this, &frmOutPutBJ::previewRedraw);
    connect(comboPrintType, &QComboBox::activated, this, &frmOutPutBJ::ticketTypeChosen);
    connect(Pic1, &PreviewPane::zoomed, this, &frmOutPutBJ::previewRedraw);
    connect(commDBSelect, &QPushButton::clicked, this, &frmOutPutBJ::databasePick);
    connect(commPrintSetup, &QPushButton::clicked, this, &frmOutPutBJ::printSetup);
    // Focus returns to the grid after every print attempt, whether or not anything printed.
    connect(commPrint, &QPushButton::clicked, this, [this] {
        printJob();
        Grid->setFocus();
    });
    connect(commQuit, &QPushButton::clicked, this, [this] { close(); });
}

void frmOutPutBJ::setCaption()
{
    setWindowTitle(printwindow::tableCaption(kCaption, m_state));
}

void frmOutPutBJ::loadWindow()
{
    setWindowFonts(this, songTi(9));
    Pic1->picture().setFontName(u"宋体"_s);
    Pic1->picture().setFontSize(DecisionCore::baseFontSize);
    QFont bold = comboInd->font();
    bold.setBold(true);
    comboInd->setFont(bold);
    setCaption();
    Grid->setFormatString(printwindow::studentGridFormat);
    Grid->setRows(1);
    const QString field = collegeQueryField(m_state.gDBKind);
    if (!field.isEmpty())
        m_state.gQueryField = field;
    // The three editable combos start with empty text before their items are added.
    for (QComboBox *c : {comboXB, comboFWH, comboPrintType})
        c->setCurrentText(QString());
    comboPrintType->addItems(collegeTicketTypes());
    comboPrintType->setCurrentIndex(0);
    // Without a database file the window keeps empty lists and a grid with no students.
    if (m_state.gDBFile.isEmpty())
        return;
    comboXB->addItems(readCodeTexts(m_state.folder, u"szxb"_s).value_or(QStringList()));
    // Choosing the first division runs the chain that fills units, students, pages, sub-committees
    // and the preview.
    if (comboXB->count() > 0) {
        comboXB->setCurrentIndex(0);
        divisionChosen();
    }
}

void frmOutPutBJ::fillGridRows(const QList<QStringList> &rows, bool numberBlank)
{
    Grid->setRedraw(false);
    printwindow::fillStudentGrid(Grid, rows, numberBlank);
    Grid->setRedraw(true);
}

void frmOutPutBJ::fillPageList()
{
    const QSignalBlocker blocker(comboInd);
    comboInd->clear();
    // Grid->rows() - 1 is passed as the student count, since setRows(1) is the grid with no
    // students. For example, 41 rows give 40 students for the plan.
    comboInd->addItems(collegePageItems(m_state.gDBKind, comboPrintType->currentIndex(), Grid->rows() - 1));
    comboInd->setCurrentIndex(0);
}

// Bundles what the page printer reads: the grid's student numbers, the chosen page index and the
// three combos' texts, keyed by combo name.
WindowChoices frmOutPutBJ::choices() const
{
    WindowChoices c;
    c.students = printwindow::gridNumbers(Grid);
    c.pageIndex = comboInd->currentIndex();
    c.texts.insert(u"comboFWH"_s, comboFWH->currentText());
    c.texts.insert(u"comboValue"_s, comboValue->currentText());
    c.texts.insert(u"comboXB"_s, comboXB->currentText());
    return c;
}

QString frmOutPutBJ::ticketPrinter() const
{
    // A type typed by hand (no item chosen) is the tally.
    const int index = comboPrintType->currentIndex() == 0 && comboPrintType->currentText() == collegeTicketTypes().at(0)
                          ? 0
                          : 1;
    return collegeTicketPrinter(m_state.gDBKind, index);
}

// ---- choices ---------------------------------------------------------------------

void frmOutPutBJ::divisionChosen()
{
    {
        // The unit list and grid are emptied before the read, so a failed open leaves both empty.
        const QSignalBlocker blocker(comboValue);
        comboValue->clear();
    }
    fillGridRows({}, false);
    Database db;
    const QString path = kindDatabasePath(m_state);
    std::optional<QStringList> units;
    if (!path.isEmpty() && db.open(path, Database::ReadOnly))
        units = readCollegeUnits(db, m_state.gTable, collegeUnitColumn(m_state.gDBKind), comboXB->currentText());
    {
        const QSignalBlocker blocker(comboValue);
        // A failed read and a division without units both show only None.
        if (!units || units->isEmpty()) {
            comboValue->addItem(kNone);
        } else {
            comboValue->addItem(kAll);
            comboValue->addItems(*units);
        }
        comboValue->setCurrentIndex(0);
    }
    // Runs even for None, refilling the grid, page list and preview.
    unitChosen();

    // The division's sub-committees; a division without any names none.
    const QStringList committees = readSubCommittees(m_state.folder, comboXB->currentText()).value_or(QStringList());
    {
        const QSignalBlocker blocker(comboFWH);
        comboFWH->clear();
        comboFWH->addItems(committees);
        // With no committees the index is -1 and the text is cleared, so choices() reports an
        // empty comboFWH.
        comboFWH->setCurrentIndex(committees.isEmpty() ? -1 : 0);
        if (committees.isEmpty())
            comboFWH->setCurrentText(QString());
    }
    // Drawn again because comboFWH changed after unitChosen's redraw, and its text is part of
    // choices().
    previewRedraw();
}

void frmOutPutBJ::unitChosen()
{
    const QString unit = comboValue->currentText();
    Database db;
    const QString path = kindDatabasePath(m_state);
    std::optional<QList<QStringList>> rows;
    if (!path.isEmpty() && db.open(path, Database::ReadOnly))
        rows = readCollegeStudents(db, m_state.gTable, collegeUnitColumn(m_state.gDBKind),
                                   collegeMajorCode(m_state.gDBKind), comboXB->currentText(),
                                   unit == kAll ? std::nullopt : std::optional(unit));
    // A failed open or read shows an empty grid.
    fillGridRows(rows.value_or(QList<QStringList>()), false);
    // Scrolls so that the last student row becomes the top visible row.
    if (Grid->rows() > 1)
        Grid->setTopRow(Grid->rows() - 1);
    fillPageList();
    previewRedraw();
}

void frmOutPutBJ::ticketTypeChosen()
{
    // The page list follows the ticket's own pages.
    fillPageList();
    previewRedraw();
}

void frmOutPutBJ::previewRedraw()
{
    const QString name = ticketPrinter();
    if (name.isEmpty()) {
        // For a kind without tickets, the preview is cleared and its origin reset to 1, 1.
        m_core.canvas.orgX = 1;
        m_core.canvas.orgY = 1;
        Pic1->picture().cls();
    } else {
        m_core.previewNamed(Pic1->picture(), name, choices());
    }
    Pic1->refresh();
}

void frmOutPutBJ::resizeEvent(QResizeEvent *event)
{
    PrintWindow::resizeEvent(event);
    const CommitteePaneConfig &config = ballotPaneConfig;
    layoutFrame(Frame, config.frameWidth, config.frameHeight, CommitteePaneConfig::splineWidth);
    // After a resize the preview draws the record's values rather than a blank form, at the pane's
    // reset font size.
    m_core.canvas.emptyForm = false;
    Pic1->picture().setFontSize(config.resetSize);
    previewRedraw();
}

// ---- buttons -------------------------------------------------------------------

void frmOutPutBJ::databasePick()
{
    // Nothing changes when the table pick is cancelled or fails.
    if (!pickTable(m_state, callOutput, this))
        return;
    const QString field = collegeQueryField(m_state.gDBKind);
    if (!field.isEmpty())
        m_state.gQueryField = field;
    setCaption();
    {
        const QSignalBlocker blocker(comboValue);
        comboValue->clear();
    }
    Database db;
    const QString path = kindDatabasePath(m_state);
    const bool open = !path.isEmpty() && db.open(path, Database::ReadOnly);
    // The grid first lists every student of the new table, not just one division's.
    const QList<QStringList> rows =
        open ? readStudentList(db, m_state.gTable).value_or(QList<QStringList>()) : QList<QStringList>();
    fillGridRows(rows, true);
    // Units are read across all divisions, and only when the table has students.
    const QStringList units =
        open && !rows.isEmpty()
            ? readCollegeUnits(db, m_state.gTable, collegeUnitColumn(m_state.gDBKind), std::nullopt).value_or(QStringList())
            : QStringList();
    if (units.isEmpty()) {
        // The page list and the preview follow the grid on every path.
        fillPageList();
        previewRedraw();
        return;
    }
    {
        const QSignalBlocker blocker(comboValue);
        comboValue->addItem(kAll);
        comboValue->addItems(units);
        comboValue->setCurrentIndex(0);
    }
    // With 全部 chosen, unitChosen re-reads the students of comboXB's current division, replacing
    // the whole-table grid.
    unitChosen();
}

void frmOutPutBJ::printSetup()
{
    frmPrintSetup dialog(m_state, this);
    dialog.exec();
    Grid->setFocus();
}

void frmOutPutBJ::printJob()
{
    const QString name = ticketPrinter();
    // Nothing prints for a kind without tickets or when the program printer is not ready.
    if (name.isEmpty() || !programPrinter(m_state).readyForRun(*m_state.msg, this))
        return;
    // The master's ballot turns the sheet; the others print in the printer's orientation.
    const std::optional<bool> landscape =
        name == u"frmOutPutBJ.pageBallotMaster"_s ? std::optional<bool>(true) : std::nullopt;
    const DecisionRunResult result =
        printwindow::printOn(programPrinter(m_state).printer(), [&](PrinterTarget &target) {
            // The left and top margins are converted from the state's settings to twips on each
            // print.
            return m_core.printPage(target, name, choices(), frmPrintSetup::marginTwips(m_state.gMarginLeft),
                                    frmPrintSetup::marginTwips(m_state.gMarginTop), landscape);
        });
    // Only a printer failure is reported to the user.
    if (result.printerFailed)
        printwindow::reportPrinterNotReady(*m_state.msg);
}
