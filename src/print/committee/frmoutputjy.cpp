/*
 * Builds the decision window: a left frame of query, value and document lists, session fields, a
 * page selector and buttons, beside a record grid and a preview pane, all placed in twips.
 * Choosing a query kind fills the value list from the kind database. Choosing a value refills the
 * grid, then the page list, then loads the first student into the core's record and redraws the
 * preview. choices() copies the widgets into WindowChoices, which is all DecisionCore sees of
 * them. Printing passes that copy, with a per-student row reader, to DecisionCore::printJob and
 * reports the result.
 */
#include "print/committee/frmoutputjy.h"

#include "data/appstate.h"
#include "data/messenger.h"
#include "widgets/recordgrid.h"
#include "print/committee/committeepane.h"
#include "print/kit/frmfz.h"
#include "print/kit/outputcore.h"
#include "print/kit/previewpane.h"
#include "print/kit/printertarget.h"
#include "print/kit/printwindow.h"
#include "shell/launchers.h"
#include "shell/picker.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStandardItemModel>

using namespace Qt::StringLiterals;

namespace {

const QString kCaption = u"打印决议"_s;
const QString kAll = u"全部"_s;

QLabel *label(QWidget *parent, const QString &text, const QString &name, int left, int top, int width,
              const QColor &colour)
{
    // Every label is 252 twips high; only position and width vary.
    return printwindow::label(parent, text, name, {left, top, width, 252}, colour);
}

QPushButton *button(QWidget *parent, const QString &text, const QString &name, int left, int top)
{
    // Every button has the same 1188 by 324 twip size.
    return printwindow::button(parent, text, name, {left, top, 1188, 324});
}

// The window runs modally and is destroyed when exec returns.
const LauncherRegistration reg{u"frmDBM/commPrint"_s, [](AppState &state, QWidget *owner) {
                                   frmOutPutJy window(state, owner);
                                   window.exec();
                               }};

} // namespace

frmOutPutJy::frmOutPutJy(AppState &state, QWidget *parent, const PageRegistry &registry)
    : PrintWindow(state, parent, u"frmOutPutJy"_s, kCaption)
    , m_registry(registry)
    , m_core(state, registry)
{
    // Controls must exist before loadTable fills and connects them.
    buildControls();
    loadTable();
}

frmOutPutJy::~frmOutPutJy() = default;

void frmOutPutJy::buildControls()
{
    // The frame uses the same design size that resizeEvent passes to layoutFrame, so the two
    // agree.
    Frame = printwindow::panel(this, {0, 0, decisionPaneConfig.frameWidth, decisionPaneConfig.frameHeight});

    const QColor darkBlue(0, 0, 128);
    const QColor highlight = palette().color(QPalette::Highlight);
    Label2 = label(Frame, u"查询选择"_s, u"Label2"_s, 240, 240, 720, darkBlue);
    Label1 = label(Frame, u"可能值列表"_s, u"Label1"_s, 48, 552, 912, darkBlue);
    Label3 = label(Frame, u"打印类型"_s, u"Label3"_s, 216, 864, 744, darkBlue);

    comboCX = printwindow::combo(Frame, u"comboCX"_s, {960, 216, 2196, 276}, true);
    comboValue = printwindow::combo(Frame, u"comboValue"_s, {960, 528, 2196, 276}, true);
    Combo1 = printwindow::combo(Frame, u"Combo1"_s, {960, 840, 2196, 276}, false);

    emptyCHK = printwindow::check(Frame, u"空表"_s, u"emptyCHK"_s, {75, 1230, 750, 255});
    allCHK = printwindow::check(Frame, u"全部记录"_s, u"allCHK"_s, {75, 1590, 1065, 255});

    comboInd = printwindow::combo(Frame, u"comboInd"_s, {1632, 1440, 876, 276}, true);
    Label5[0] = label(Frame, u"第"_s, u"Label5_0"_s, 1416, 1464, 216, highlight);
    Label5[1] = label(Frame, u"页"_s, u"Label5_1"_s, 2520, 1464, 216, highlight);

    const int jieTop[2] = {1248, 1608};
    // The two session boxes start hidden; documentChosen shows them only for decision documents.
    for (int i = 0; i < 2; ++i) {
        txtJIE[size_t(i)] = new QLineEdit(Frame);
        txtJIE[size_t(i)]->setObjectName(u"txtJIE_"_s + QString::number(i));
        twips::place(txtJIE[size_t(i)], 1632, jieTop[i], 876, 264);
        txtJIE[size_t(i)]->hide();
    }
    Label4[0] = label(Frame, u"第"_s, u"Label4_0"_s, 1416, 1272, 216, darkBlue);
    Label4[1] = label(Frame, u"届"_s, u"Label4_1"_s, 2520, 1296, 216, darkBlue);
    Label4[2] = label(Frame, u"第"_s, u"Label4_2"_s, 1416, 1656, 216, darkBlue);
    Label4[3] = label(Frame, u"次会议"_s, u"Label4_3"_s, 2520, 1656, 660, darkBlue);
    for (QLabel *l : Label4)
        l->hide();

    commDBSelect = button(Frame, u"数据库选择"_s, u"commDBSelect"_s, 264, 2184);
    commFontSetup = button(Frame, u"字体设置…"_s, u"commFontSetup"_s, 1800, 2184);
    commPrintSetup = button(Frame, u"打印设置…"_s, u"commPrintSetup"_s, 264, 2544);
    commFZ = button(Frame, u"辅助数据"_s, u"commFZ"_s, 1800, 2544);
    commPrint = button(Frame, u"打   印"_s, u"commPrint"_s, 264, 2904);
    commQuit = button(Frame, u"退   出"_s, u"commQuit"_s, 1800, 2904);

    connect(Grid, &RecordGrid::currentDataRowChanged, this, [this](int row) {
        // Row 0 is the header, so only data rows reload the student.
        if (row >= 1)
            currentStudent();
    });
    connect(Combo1, &QComboBox::activated, this, &frmOutPutJy::documentChosen);
    // Every keystroke in a session box refills the page list and redraws the preview.
    for (QLineEdit *box : txtJIE)
        connect(box, &QLineEdit::textChanged, this, &frmOutPutJy::documentChosen);
    connect(emptyCHK, &QCheckBox::clicked, this, &frmOutPutJy::documentChosen);
    connect(comboCX, &QComboBox::activated, this, &frmOutPutJy::queryKindChosen);
    connect(comboValue, &QComboBox::activated, this, &frmOutPutJy::valueChosen);
    connect(comboInd, &QComboBox::activated, this, &frmOutPutJy::previewRedraw);
    connect(Pic1, &PreviewPane::zoomed, this, &frmOutPutJy::zoomRedraw);
    connect(commDBSelect, &QPushButton::clicked, this, &frmOutPutJy::databasePick);
    connect(commFontSetup, &QPushButton::clicked, this, &frmOutPutJy::fontSetup);
    connect(commPrintSetup, &QPushButton::clicked, this, &frmOutPutJy::printSetup);
    connect(commFZ, &QPushButton::clicked, this, &frmOutPutJy::voteFigures);
    connect(commPrint, &QPushButton::clicked, this, [this] {
        printJob();
        Grid->setFocus();
    });
    connect(commQuit, &QPushButton::clicked, this, [this] { close(); });
}

// ---- loading -------------------------------------------------------------------

void frmOutPutJy::loadTable()
{
    setWindowFonts(this, songTi(9));
    Pic1->picture().setFontName(u"宋体"_s);
    Pic1->picture().setFontSize(DecisionCore::baseFontSize);
    QFont bold = comboInd->font();
    bold.setBold(true);
    comboInd->setFont(bold);
    Grid->setFormatString(printwindow::studentGridFormat);
    // A single row is just the header, so the grid is empty until a table loads.
    Grid->setRows(1);
    fillDocuments();
    {
        // Blocked, so filling the list emits no signals. Index -1 leaves no query kind chosen.
        const QSignalBlocker blocker(comboCX);
        comboCX->addItems(queryKinds());
        comboCX->setCurrentIndex(-1);
    }
    // The query field starts as the student number until a query kind sets its sort column.
    m_state.gQueryField = u"xh"_s;
    // With no database chosen, the grid stays empty and no preview is drawn.
    if (m_state.gDBFile.isEmpty())
        return;
    openKindDb();
    // A failed read shows as an empty grid.
    printwindow::fillStudentGrid(Grid, readStudentList(m_db, m_state.gTable).value_or(QList<QStringList>()), true);
    m_core.record = readFirstStudent(m_db, m_state.gTable);
    documentChosen();
}

void frmOutPutJy::fillDocuments()
{
    const QSignalBlocker blocker(Combo1);
    Combo1->clear();
    Combo1->addItems(decisionDocuments(m_state.gDBKind));
    // A document whose page printer is not there yet is listed but cannot be chosen.
    if (auto *model = qobject_cast<QStandardItemModel *>(Combo1->model())) {
        for (int i = 0; i < Combo1->count(); ++i) {
            const auto d = documentDispatch(m_state.gDBKind, Combo1->itemText(i));
            if (d && !m_registry.find(d->printer))
                model->item(i)->setEnabled(false);
        }
    }
    Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
}

void frmOutPutJy::fillPageList()
{
    const QSignalBlocker blocker(comboInd);
    comboInd->clear();
    // rows() - 1 leaves out the header. Example: a 61-row grid passes 60 students to the page
    // plan.
    comboInd->addItems(pageListItems(Combo1->currentText(), Grid->rows() - 1));
    comboInd->setCurrentIndex(comboInd->count() > 0 ? 0 : -1);
}

WindowChoices frmOutPutJy::choices() const
{
    WindowChoices c;
    c.students = printwindow::gridNumbers(Grid);
    c.pageIndex = comboInd->currentIndex();
    c.allRecords = allCHK->isChecked();
    // What was typed over the two lists counts for nothing until an item is chosen.
    c.texts.insert(u"comboCX"_s, printwindow::chosenText(comboCX));
    c.texts.insert(u"comboValue"_s, printwindow::chosenText(comboValue));
    c.texts.insert(u"Combo1"_s, Combo1->currentText());
    c.texts.insert(u"txtJIE0"_s, txtJIE[0]->text());
    c.texts.insert(u"txtJIE1"_s, txtJIE[1]->text());
    return c;
}

// ---- layout and preview ----------------------------------------------------------

void frmOutPutJy::resizeEvent(QResizeEvent *event)
{
    PrintWindow::resizeEvent(event);
    // emptyForm is cleared, so the reset preview always shows a filled form.
    const CommitteePaneConfig &config = decisionPaneConfig;
    layoutFrame(Frame, config.frameWidth, config.frameHeight, CommitteePaneConfig::splineWidth);
    m_core.canvas.emptyForm = false;
    // The record is reopened before previewReset so the reset draws with the grid's current
    // student.
    if (config.reopenRecord)
        openCurrentRecord();
    m_core.previewReset(Pic1->picture(), choices());
    Pic1->refresh();
}

void frmOutPutJy::openCurrentRecord()
{
    const int row = Grid->row();
    // With no data row current, the first student of the table is used. A failed read below keeps
    // the previous record.
    if (row < 1 || row >= Grid->rows()) {
        m_core.record = readFirstStudent(m_db, m_state.gTable);
        return;
    }
    if (!m_db.isOpen())
        openKindDb();
    if (const auto r = readStudent(m_db, m_state.gTable, Grid->textMatrix(row, 1)))
        m_core.record = *r;
}

void frmOutPutJy::previewRedraw()
{
    // The blank-form box is read on every redraw; zoomRedraw skips this and keeps the last
    // setting.
    m_core.canvas.emptyForm = emptyCHK->isChecked();
    m_core.previewRedraw(Pic1->picture(), choices());
    Pic1->refresh();
}

void frmOutPutJy::zoomRedraw()
{
    m_core.previewRedraw(Pic1->picture(), choices());
    Pic1->refresh();
}

void frmOutPutJy::currentStudent()
{
    // The picture is cleared before the database work, so a failed read leaves a blank preview
    // rather than the old student.
    Pic1->picture().cls();
    openKindDb();
    m_core.record = printwindow::currentStudentRecord(m_db, m_state.gTable, Grid);
    previewRedraw();
}

// ---- choices -------------------------------------------------------------------

void frmOutPutJy::documentChosen()
{
    const DocGroup group = documentGroup(Combo1->currentText());
    // The page list is refilled before the redraw so that choices().pageIndex matches the new
    // document.
    fillPageList();
    const bool decision = group == DocGroup::Decision;
    // The page selector shows for the list, ticket and tally groups, and the session fields only
    // for decisions.
    const bool paged = pagePlan(group).has_value() || group == DocGroup::TicketMaster
                       || group == DocGroup::TicketDoctor || group == DocGroup::Tally;
    for (QLineEdit *box : txtJIE)
        box->setVisible(decision);
    for (QLabel *l : Label4)
        l->setVisible(decision);
    comboInd->setVisible(paged);
    for (QLabel *l : Label5)
        l->setVisible(paged);
    previewRedraw();
}

void frmOutPutJy::queryKindChosen()
{
    m_query = queryColumns(m_state.gDBKind, comboCX->currentText());
    {
        const QSignalBlocker blocker(comboValue);
        comboValue->clear();
    }
    // An unknown query kind leaves the value list empty and the grid unchanged.
    if (!m_query)
        return;
    // A separate read-only connection, closed when the function returns.
    Database db;
    const QString path = kindDatabasePath(m_state);
    if (path.isEmpty() || !db.open(path, Database::ReadOnly))
        return;
    const auto values = readQueryValues(db, m_state.gTable, *m_query);
    // An empty or failed value list adds no "all" item and leaves the grid as it was.
    if (!values || values->isEmpty())
        return;
    {
        const QSignalBlocker blocker(comboValue);
        comboValue->addItem(kAll);
        comboValue->addItems(*values);
        comboValue->setCurrentIndex(0);
    }
    // The query field is switched only once the values have been read.
    m_state.gQueryField = m_query->sort;
    valueChosen();
}

void frmOutPutJy::valueChosen()
{
    if (!m_query || comboValue->currentIndex() < 0)
        return;
    const QString value = comboValue->currentText();
    Database db;
    const QString path = kindDatabasePath(m_state);
    std::optional<QList<QStringList>> rows;
    if (!path.isEmpty() && db.open(path, Database::ReadOnly))
        rows = readFilteredStudents(db, m_state.gTable, *m_query, majorCodeColumn(m_state.gDBKind),
                                    comboValue->currentIndex() == 0 && value == kAll ? std::nullopt
                                                                                     : std::optional(value));
    Grid->setRedraw(false);
    printwindow::fillStudentGrid(Grid, rows.value_or(QList<QStringList>()), false);
    // Row 1 is selected with grid signals blocked, so currentStudent below loads the student once,
    // not twice.
    if (Grid->rows() > 1) {
        Grid->setTopRow(Grid->rows() - 1);
        const QSignalBlocker blocker(Grid);
        Grid->setRow(1);
    }
    Grid->setRedraw(true);
    fillPageList();
    currentStudent();
}

void frmOutPutJy::databasePick()
{
    const bool picked = pickTable(m_state, callDecision, this).has_value();
    // The preview is cleared even when the pick is cancelled.
    printwindow::clearPreview(Pic1);
    if (!picked)
        return;
    setWindowTitle(printwindow::tableCaption(kCaption, m_state));
    {
        const QSignalBlocker blocker(comboValue);
        comboValue->clear();
    }
    // Dropping the query makes valueChosen do nothing until a new query kind is chosen.
    m_query.reset();

    // The grid first, so that the page list and the preview follow the new table.
    Grid->setRedraw(false);
    openKindDb();
    const QList<QStringList> rows = readStudentList(m_db, m_state.gTable).value_or(QList<QStringList>());
    printwindow::fillStudentGrid(Grid, rows, true);
    Grid->setRedraw(true);
    fillDocuments();
    // An empty table clears the record, so the preview draws without a student.
    if (rows.isEmpty()) {
        m_core.record = PageRecord();
        documentChosen();
        return;
    }
    {
        const QSignalBlocker blocker(Grid);
        Grid->setRow(1);
    }
    m_core.record = readStudent(m_db, m_state.gTable, Grid->textMatrix(1, 1)).value_or(PageRecord());
    documentChosen();
    Grid->setFocus();
}

void frmOutPutJy::fontSetup()
{
    PreviewTarget &pic = Pic1->picture();
    FontChoice initial;
    initial.family = pic.fontName();
    initial.pointSize = pic.fontSize();
    initial.bold = pic.fontBold();
    initial.underline = pic.fontUnderline();
    // Cancelling applies the dialog's values unchanged.
    const FontChoice chosen = m_state.msg->fontDialog(initial, this).value_or(initial);
    pic.setFontName(chosen.family);
    // A size of zero or less keeps the current size.
    if (chosen.pointSize > 0)
        pic.setFontSize(chosen.pointSize);
    pic.setFontBold(chosen.bold);
    pic.setFontUnderline(chosen.underline);
    // Only the face carries over to printing; the print run itself sets 11 pt and not bold.
    m_core.printerFont = chosen.family;
    currentStudent();
    Grid->setFocus();
}

void frmOutPutJy::printSetup()
{
    programPrinter(m_state).printSetup(*m_state.msg, this, copies);
    Grid->setFocus();
}

void frmOutPutJy::voteFigures()
{
    frmFZ dialog(m_state, this);
    dialog.exec();
}

void frmOutPutJy::printJob()
{
    // When the printer is not ready, nothing is printed or reported.
    if (!programPrinter(m_state).readyForRun(*m_state.msg, this))
        return;
    QPrinter &printer = programPrinter(m_state).printer();
    if (!m_db.isOpen())
        openKindDb();
    // The date is refreshed for each run, so a window left open still prints the current day.
    m_core.date = QDate::currentDate();
    // The reader uses m_db and is captured by reference; it lives only for the printOn call.
    StudentReader students(m_db, m_state.gTable);
    const DecisionRunResult result = printwindow::printOn(printer, [&](PrinterTarget &target) {
        return m_core.printJob(target, choices(), emptyCHK->isChecked(), printwindow::documentCopies(printer),
                               [&students](const QString &xh) { return students.read(xh); });
    });
    // A list printed to its end returns to its first page, which the preview
    // then shows; a run the printer stopped leaves the page chosen.
    if (!result.printerFailed && documentGroup(Combo1->currentText()) == DocGroup::List
        && comboInd->count() > 0) {
        comboInd->setCurrentIndex(0);
        previewRedraw();
    }
    reportRun(result);
}

void frmOutPutJy::reportRun(const DecisionRunResult &result)
{
    Messenger &msg = *m_state.msg;
    if (result.printerFailed) {
        printwindow::reportPrinterNotReady(msg);
        return;
    }
    printwindow::reportUnreadableAndCuts(msg, result.unreadable, result.cuts,
                                         u"以下学生的论文摘要超出了纸张，超出部分没有打印："_s);
}
