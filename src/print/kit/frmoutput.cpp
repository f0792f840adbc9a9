#include "print/kit/frmoutput.h"

#include "data/appstate.h"
#include "data/kinddb.h"
#include "data/messenger.h"
#include "widgets/recordgrid.h"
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
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

const QString kCaption = u"输出图表"_s;

// Sizes of the layout, in twips.
constexpr int kFrameWidth = 2772;
constexpr int kFrameHeight = 3276;
constexpr int kSplineWidth = 50;

void place(QWidget *w, int left, int top, int width, int height)
{
    twips::place(w, left, top, width, height);
}

const LauncherRegistration reg{u"MDIForm1/commOutPut"_s, [](AppState &state, QWidget *owner) {
                                   frmOutput window(state, owner);
                                   window.exec();
                               }};

} // namespace

frmOutput::frmOutput(AppState &state, QWidget *parent, const PageRegistry &registry)
    : PrintWindow(state, parent, u"frmOutput"_s, kCaption)
    , m_core(state, registry)
{
    buildControls();
    loadTable();
}

frmOutput::~frmOutput() = default;

void frmOutput::buildControls()
{

    Frame = new QGroupBox(u"打印选项"_s, this);
    Frame->setObjectName(u"Frame"_s);
    place(Frame, 0, 0, kFrameWidth, kFrameHeight);

    emptyCHK = printwindow::check(Frame, u"空表"_s, u"emptyCHK"_s, {48, 264, 744, 252});
    allREC = printwindow::check(Frame, u"全部记录"_s, u"allREC"_s, {48, 576, 1068, 252});

    const QString labels[2] = {u"起始记录"_s, u"结束记录"_s};
    const int labelLeft[2] = {1008, 1872};
    for (int i = 0; i < 2; ++i) {
        Label1[size_t(i)] = printwindow::label(Frame, labels[i], u"Label1_"_s + QString::number(i),
                                               {labelLeft[i], 384, 852, 252}, QColor(0, 0, 128));
        // Taller than the gap above the lists, which are drawn over its empty lower part.
        Label1[size_t(i)]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    Combo2 = printwindow::combo(Frame, u"Combo2"_s, {1008, 576, 852, 276}, false);
    Combo3 = printwindow::combo(Frame, u"Combo3"_s, {1872, 576, 852, 276}, false);

    printwindow::rule(Frame, {48, 936, 2676, 24});

    allPage = new QRadioButton(u"所有页"_s, Frame);
    allPage->setObjectName(u"allPage"_s);
    place(allPage, 48, 1080, 948, 276);
    onePage = new QRadioButton(u"单页"_s, Frame);
    onePage->setObjectName(u"onePage"_s);
    place(onePage, 48, 1536, 804, 228);
    selPage = new QRadioButton(u"选择页"_s, Frame);
    selPage->setObjectName(u"selPage"_s);
    place(selPage, 48, 1968, 804, 228);
    onePage->setChecked(true);

    Combo1 = printwindow::combo(Frame, u"Combo1"_s, {1020, 1536, 1692, 276}, false);
    lstSelect = new QListWidget(Frame);
    lstSelect->setObjectName(u"lstSelect"_s);
    place(lstSelect, 1008, 984, 1716, 1110);
    lstSelect->hide();

    printwindow::rule(Frame, {48, 2352, 2676, 24});

    commDBSelect = printwindow::button(Frame, u"数据库选择"_s, u"commDBSelect"_s, {240, 2520, 1164, 324});
    commPrintSetup = printwindow::button(Frame, u"打印设置…"_s, u"commPrintSetup"_s, {1416, 2520, 1164, 324});
    commPrint = printwindow::button(Frame, u"打   印"_s, u"commPrint"_s, {240, 2856, 1164, 324});
    commQuit = printwindow::button(Frame, u"退    出"_s, u"commQuit"_s, {1416, 2856, 1164, 324});
    commQuit->setToolTip(u"关闭窗口"_s);

    connect(Grid, &RecordGrid::currentDataRowChanged, this, &frmOutput::gridRowChanged);
    connect(Combo1, &QComboBox::activated, this, &frmOutput::previewRedraw);
    connect(emptyCHK, &QCheckBox::clicked, this, &frmOutput::previewRedraw);
    connect(Combo2, &QComboBox::activated, this, &frmOutput::endNumberRule);
    connect(Combo3, &QComboBox::activated, this, &frmOutput::endNumberRule);
    connect(allREC, &QCheckBox::clicked, this, &frmOutput::recordChoiceDisplay);
    for (QRadioButton *b : {allPage, onePage, selPage})
        connect(b, &QRadioButton::clicked, this, &frmOutput::pageChoiceDisplay);
    connect(Pic1, &PreviewPane::zoomed, this, &frmOutput::zoomRedraw);
    connect(commDBSelect, &QPushButton::clicked, this, &frmOutput::databasePick);
    connect(commPrintSetup, &QPushButton::clicked, this, &frmOutput::printSetup);
    connect(commPrint, &QPushButton::clicked, this, [this] {
        printJob();
        Grid->setFocus();
    });
    connect(commQuit, &QPushButton::clicked, this, [this] { close(); });
}

// ---- loading -------------------------------------------------------------------

void frmOutput::loadTable()
{
    setWindowFonts(this, songTi(9));
    Grid->setFormatString(printwindow::studentGridFormat);
    Grid->setRows(1);
    m_noDatabase = m_state.gDBFile.isEmpty();
    if (m_noDatabase)
        return;
    setWindowTitle(printwindow::tableCaption(kCaption, m_state));
    openKindDb();
    fillGrid(readStudentList(m_db, m_state.gTable).value_or(QList<QStringList>()));
    m_core.record = readFirstStudent(m_db, m_state.gTable);
    Combo2->setCurrentIndex(Combo2->count() > 0 ? 0 : -1);
    Combo3->setCurrentIndex(Combo3->count() > 0 ? 0 : -1);
    fillPageLists(PageListMoment::Loading);
    copies = 1;
    Combo1->setCurrentIndex(0);
    previewRedraw();
}

void frmOutput::fillGrid(const QList<QStringList> &rows)
{
    const QSignalBlocker startBlocker(Combo2);
    const QSignalBlocker endBlocker(Combo3);
    Combo2->clear();
    Combo3->clear();
    printwindow::fillStudentGrid(Grid, rows, true);
    for (int n = 1; n <= rows.size(); ++n) {
        Combo2->addItem(QString::number(n));
        Combo3->addItem(QString::number(n));
    }
}

void frmOutput::fillPageLists(PageListMoment moment)
{
    const QSignalBlocker blocker(Combo1);
    Combo1->clear();
    lstSelect->clear();
    const QStringList items = pageItems(m_state.gDBKind, moment);
    Combo1->addItems(items);
    for (const QString &item : items) {
        auto *entry = new QListWidgetItem(item, lstSelect);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        entry->setCheckState(Qt::Unchecked);
    }
}

// ---- layout --------------------------------------------------------------------

void frmOutput::resizeEvent(QResizeEvent *event)
{
    PrintWindow::resizeEvent(event);
    layoutWindow();
}

void frmOutput::layoutWindow()
{
    layoutFrame(Frame, kFrameWidth, kFrameHeight, kSplineWidth);

    m_core.canvas.emptyForm = false;
    openCurrentStudent();
    if (m_noDatabase) {
        // Opened with no database chosen: the preview stays blank until a pick.
        Pic1->picture().setFontSize(OutputCore::previewFontSize);
        Pic1->picture().cls();
    } else {
        m_core.previewReset(Pic1->picture());
    }
    Pic1->refresh();
}

void frmOutput::openCurrentStudent()
{
    const int row = Grid->row();
    if (row >= 1) {
        if (!m_db.isOpen())
            openKindDb();
        m_core.record = readStudent(m_db, m_state.gTable, Grid->textMatrix(row, 1)).value_or(PageRecord());
    } else {
        m_core.record = readFirstStudent(m_db, m_state.gTable);
    }
}

// ---- preview -------------------------------------------------------------------

void frmOutput::previewRedraw()
{
    m_core.canvas.emptyForm = emptyCHK->isChecked();
    m_core.previewRedraw(Pic1->picture(), Combo1->currentText());
    Pic1->refresh();
}

void frmOutput::zoomRedraw()
{
    m_core.previewRedraw(Pic1->picture(), Combo1->currentText());
    Pic1->refresh();
}

void frmOutput::gridRowChanged(int row)
{
    if (row < 1)
        return;
    openKindDb();
    m_core.record = readStudent(m_db, m_state.gTable, Grid->textMatrix(row, 1)).value_or(PageRecord());
    previewRedraw();
    // The start number follows the grid; the end follows the start.
    if (row - 1 < Combo2->count()) {
        Combo2->setCurrentIndex(row - 1);
        endNumberRule();
    }
}

// ---- record and page choice ----------------------------------------------------

void frmOutput::endNumberRule()
{
    const double start = Combo2->currentText().toDouble();
    const double end = Combo3->currentText().toDouble();
    if (end < start)
        Combo3->setCurrentIndex(Combo2->currentIndex());
}

void frmOutput::recordChoiceDisplay()
{
    const bool all = allREC->isChecked();
    allREC->setText(all ? u"全部记录"_s : u"选择记录"_s);
    const QList<QWidget *> range = {Combo2, Combo3, Label1[0], Label1[1]};
    for (QWidget *w : range)
        w->setVisible(!all);
}

void frmOutput::pageChoiceDisplay()
{
    Combo1->setVisible(onePage->isChecked());
    lstSelect->setVisible(selPage->isChecked());
}

RecordChoice frmOutput::recordChoice() const
{
    return {allREC->isChecked(), Combo2->currentText(), Combo3->currentText()};
}

PageChoice frmOutput::pageChoice() const
{
    PageChoice choice;
    choice.mode = allPage->isChecked() ? PageChoice::AllPages
                  : selPage->isChecked() ? PageChoice::ChosenPages
                                         : PageChoice::OnePage;
    choice.item = Combo1->currentText();
    for (int i = 0; i < lstSelect->count(); ++i)
        choice.ticks.append(lstSelect->item(i)->checkState() == Qt::Checked);
    return choice;
}

QList<GridStudent> frmOutput::gridStudents() const
{
    QList<GridStudent> students;
    for (int r = 1; r < Grid->rows(); ++r)
        students.append({Grid->textMatrix(r, 1), Grid->textMatrix(r, 2)});
    return students;
}

// ---- buttons -------------------------------------------------------------------

void frmOutput::databasePick()
{
    if (!pickTable(m_state, callOutput, this))
        return;
    m_noDatabase = false;
    fillPageLists(PageListMoment::Pick);
    Combo1->setCurrentIndex(0);
    previewRedraw();
    setWindowTitle(printwindow::tableCaption(kCaption, m_state));

    Grid->setRedraw(false);
    {
        const QSignalBlocker blocker(Grid);
        Grid->setRows(1);
    }
    openKindDb();
    const QList<QStringList> rows = readStudentList(m_db, m_state.gTable).value_or(QList<QStringList>());
    fillGrid(rows);
    Grid->setRedraw(true);
    if (rows.isEmpty()) {
        m_core.record = PageRecord();
        previewRedraw();
        return;
    }
    Combo2->setCurrentIndex(0);
    Combo3->setCurrentIndex(0);
    Grid->setRow(1);   // the grid's row change opens the student and redraws
    Grid->setFocus();
}

void frmOutput::printSetup()
{
    PrintDialogOptions options;
    options.fromPage = 1;
    options.toPage = Combo1->count();
    options.selectionChosen = true;
    options.pageNumbers = false;
    programPrinter(m_state).printSetup(*m_state.msg, this, copies, options);
    Grid->setFocus();
}

void frmOutput::printJob()
{
    if (!programPrinter(m_state).readyForRun(*m_state.msg, this))
        return;
    QPrinter &printer = programPrinter(m_state).printer();
    if (!m_db.isOpen())
        openKindDb();
    m_core.date = QDate::currentDate();
    StudentReader students(m_db, m_state.gTable);
    const PrintRunResult result = printwindow::printOn(printer, [&](PrinterTarget &target) {
        return m_core.printJob(target, gridStudents(), recordChoice(), pageChoice(), emptyCHK->isChecked(),
                               printwindow::documentCopies(printer),
                               [&students](const QString &xh) { return students.read(xh); });
    });
    reportRun(result);
}

void frmOutput::reportRun(const PrintRunResult &result)
{
    Messenger &msg = *m_state.msg;
    if (result.printerFailed) {
        msg.critical(u"错误信息"_s, u"打印失败：打印机不能使用，请检查打印机或在“打印设置…”中另选打印机。"_s);
        return;
    }
    if (!result.unreadable.isEmpty()) {
        QStringList lines;
        for (const GridStudent &s : result.unreadable)
            lines.append(s.xh + u' ' + s.xm);
        msg.warning(u"提示信息"_s, u"以下学生的记录不能读出，没有打印："_s + u'\r' + lines.join(u'\r'));
    }
    if (!result.cuts.isEmpty()) {
        QStringList lines;
        for (const MemoCut &c : result.cuts)
            lines.append(c.xh + u' ' + c.xm + u"  "_s + c.page);
        msg.information(u"提示信息"_s,
                        u"以下学生的文字超出了页面上的栏目，超出部分没有打印："_s + u'\r' + lines.join(u'\r'));
    }
}
