#include "print/review/frmoutputsc.h"

#include "data/appstate.h"
#include "data/committeecodes.h"
#include "data/messenger.h"
#include "print/committee/committeepane.h"
#include "print/committee/decisioncore.h"
#include "print/kit/outputcore.h"
#include "print/kit/previewpane.h"
#include "print/kit/printertarget.h"
#include "print/review/collegelists.h"
#include "shell/launchers.h"
#include "widgets/recordgrid.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

const QString kCaption = u"博士生学位审查一览表"_s;
const QString kGridFormat = u"^序号|^ 学 号 |^姓 名 |^性 别|^民  族|^导师姓名"_s;
const QString kAll = u"全部"_s;

void place(QWidget *w, int left, int top, int width, int height)
{
    twips::place(w, left, top, width, height);
}

QLabel *label(QWidget *parent, const QString &text, int left, int top)
{
    auto *l = new QLabel(text, parent);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    l->setPalette(pal);
    place(l, left, top, 1500, 252);
    l->adjustSize();
    return l;
}

QComboBox *combo(QWidget *parent, const QString &name, bool editable, int left, int top, int width)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    // A typed text is no choice: only an item of the list lists students.
    c->setInsertPolicy(QComboBox::NoInsert);
    place(c, left, top, width, 300);
    return c;
}

QPushButton *button(QWidget *parent, const QString &text, const QString &name, int left, int top)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    place(b, left, top, 1185, 330);
    return b;
}

struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

const LauncherRegistration reg{u"MDIForm1/commSC"_s, [](AppState &state, QWidget *owner) {
                                   frmOutPutSC window(state, owner);
                                   window.exec();
                               }};

} // namespace

frmOutPutSC::frmOutPutSC(AppState &state, QWidget *parent, const PageRegistry &registry)
    : NoEscapeDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_state(state)
    , m_registry(registry)
    , m_core(state, registry)
{
    setObjectName(u"frmOutPutSC"_s);
    setWindowTitle(kCaption);
    if (const QScreen *s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    buildControls();
    loadWindow();
}

frmOutPutSC::~frmOutPutSC() = default;

void frmOutPutSC::buildControls()
{
    Grid = new RecordGrid(this);
    Grid->setObjectName(u"Grid"_s);
    Grid->hide();   // until the first layout
    Pic1 = new PreviewPane(this);
    vSpline = new QFrame(this);
    vSpline->setObjectName(u"vSpline"_s);
    vSpline->setFrameShape(QFrame::VLine);
    vSpline->setFrameShadow(QFrame::Raised);
    vSpline->setAutoFillBackground(true);

    Frame = new QFrame(this);
    Frame->setObjectName(u"Frame"_s);
    Frame->setFrameShape(QFrame::StyledPanel);
    Frame->setFrameShadow(QFrame::Sunken);
    place(Frame, 0, 0, reviewPaneConfig.frameWidth, reviewPaneConfig.frameHeight);

    label(Frame, u"所属学部"_s, 90, 390);
    comboXB = combo(Frame, u"comboXB"_s, true, 810, 330, 2355);
    label(Frame, u"培养单位"_s, 75, 810);
    comboValue = combo(Frame, u"comboValue"_s, false, 816, 750, 2340);
    allRec = new QCheckBox(u"打印所有记录"_s, Frame);
    allRec->setObjectName(u"allRec"_s);
    place(allRec, 90, 1170, 1785, 315);
    comboPage = combo(Frame, u"comboPage"_s, false, 1740, 1230, 1425);
    auto *separator = new QFrame(Frame);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    place(separator, 60, 1770, 3090, 30);
    commPrint = button(Frame, u"打   印"_s, u"commPrint"_s, 210, 2010);
    commQuit = button(Frame, u"退   出"_s, u"commQuit"_s, 1680, 2010);
    commQuit->setToolTip(u"关闭窗口"_s);
    allRec->raise();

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

bool frmOutPutSC::openKindDb()
{
    m_db.close();
    const QString path = kindDatabasePath(m_state);
    return !path.isEmpty() && m_db.open(path, Database::ReadOnly);
}

void frmOutPutSC::loadWindow()
{
    setWindowFonts(this, songTi(9));
    Pic1->picture().setFontName(u"宋体"_s);
    setWindowTitle(kCaption + u" — "_s + m_state.gDBKind + u'.' + m_state.gTable);
    Grid->setFormatString(kGridFormat);
    Grid->setRows(1);
    m_state.gQueryField = reviewUnitColumn();
    comboPage->addItems(reviewPageItems());
    comboPage->setCurrentIndex(0);
    pageChosen();
    if (m_state.gDBFile.isEmpty())
        return;
    openKindDb();
    m_core.record = readFirstStudent(m_db, m_state.gTable);
    comboXB->addItems(readCodeTexts(m_state.folder, u"szxb"_s).value_or(QStringList()));
    if (comboXB->count() > 0) {
        comboXB->setCurrentIndex(0);
        divisionChosen();
    }
}

void frmOutPutSC::fillGridRows(const QList<QStringList> &rows, bool numberBlank)
{
    const QSignalBlocker blocker(Grid);
    Grid->setRedraw(false);
    Grid->setRows(int(rows.size()) + 1);
    for (int n = 1; n <= rows.size(); ++n) {
        Grid->setTextMatrix(n, 0, numberBlank ? u' ' + QString::number(n) : QString::number(n));
        const QStringList &cells = rows.at(n - 1);
        for (int c = 0; c < cells.size() && c + 1 < Grid->cols(); ++c)
            Grid->setTextMatrix(n, c + 1, cells.at(c));
    }
    Grid->setRedraw(true);
}

// ---- choices ---------------------------------------------------------------------

void frmOutPutSC::divisionChosen()
{
    fillGridRows({}, false);
    const std::optional<QList<QStringList>> all =
        m_db.isOpen() ? readStudentList(m_db, m_state.gTable) : std::nullopt;
    // An empty table keeps the unit list as it was.
    if (!all || all->isEmpty())
        return;
    fillGridRows(*all, true);
    QStringList units =
        readCollegeUnits(m_db, m_state.gTable, reviewUnitColumn(), comboXB->currentText()).value_or(QStringList());
    // Values that differ only in blanks at their ends list the same students: one item.
    units.removeDuplicates();
    {
        const QSignalBlocker blocker(comboValue);
        comboValue->clear();
        if (units.isEmpty())
            return;   // the grid keeps every student of the table
        comboValue->addItem(kAll);
        comboValue->addItems(units);
        comboValue->setCurrentIndex(0);
    }
    unitChosen();
}

void frmOutPutSC::unitChosen()
{
    const QString unit = comboValue->currentText();
    std::optional<QList<QStringList>> rows;
    if (m_db.isOpen())
        rows = readCollegeStudents(m_db, m_state.gTable, reviewUnitColumn(), collegeMajorCode(m_state.gDBKind),
                                   comboXB->currentText(),
                                   comboValue->currentIndex() == 0 && unit == kAll ? std::nullopt
                                                                                   : std::optional(unit));
    fillGridRows(rows.value_or(QList<QStringList>()), false);
    if (Grid->rows() > 1)
        Grid->setTopRow(Grid->rows() - 1);
}

// ---- preview -------------------------------------------------------------------

void frmOutPutSC::openCurrentRecord()
{
    const int row = Grid->row();
    if (row < 1 || row >= Grid->rows()) {
        m_core.record = PageRecord();
        return;
    }
    if (!m_db.isOpen())
        openKindDb();
    if (const auto r = readStudent(m_db, m_state.gTable, Grid->textMatrix(row, 1)))
        m_core.record = *r;
}

void frmOutPutSC::resizeEvent(QResizeEvent *event)
{
    NoEscapeDialog::resizeEvent(event);
    const CommitteePaneConfig &config = reviewPaneConfig;
    layoutPrintWindow(this, Grid, Frame, vSpline, Pic1, config.frameWidth, config.frameHeight,
                      CommitteePaneConfig::splineWidth);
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
    const int row = Grid->row();
    m_core.record = row >= 1 ? readStudent(m_db, m_state.gTable, Grid->textMatrix(row, 1)).value_or(PageRecord())
                             : PageRecord();
    m_core.previewRedraw(Pic1->picture(), comboPage->currentText());
    Pic1->refresh();
}

// ---- printing ------------------------------------------------------------------

void frmOutPutSC::printJob()
{
    QPrinter &printer = programPrinter(m_state).printer();
    // A printer that makes copies itself gets each document once.
    const int documentCopies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    QStringList students;
    for (int r = 1; r < Grid->rows(); ++r)
        students.append(Grid->textMatrix(r, 1));
    ReviewRunResult result;
    {
        const WaitCursor wait;
        if (!m_db.isOpen())
            openKindDb();
        PrinterTarget target(printer);
        result = m_core.printJob(target, students, allRec->isChecked(), documentCopies,
                                 [this](const QString &xh) { return readStudent(m_db, m_state.gTable, xh); });
        target.finish();
        result.printerFailed = result.printerFailed || target.failed();
    }
    reportRun(result);
}

void frmOutPutSC::reportRun(const ReviewRunResult &result)
{
    Messenger &msg = *m_state.msg;
    if (result.printerFailed) {
        msg.show(Messenger::NoIcon, QString(), u"打印机没有准备好！"_s, Messenger::Ok);
        return;
    }
    if (!result.unreadable.isEmpty())
        msg.warning(u"提示信息"_s, u"以下学生的记录不能读出，没有打印："_s + u'\r' + result.unreadable.join(u'\r'));
    if (!result.cuts.isEmpty()) {
        QStringList lines;
        for (const MemoCut &c : result.cuts)
            lines.append(c.xh + u' ' + c.xm);
        lines.removeDuplicates();
        msg.information(u"提示信息"_s,
                        u"以下学生的科研成果或答辩委员会决议超出了栏目，超出部分没有打印："_s + u'\r'
                            + lines.join(u'\r'));
    }
}

// ---- closing -------------------------------------------------------------------

void frmOutPutSC::done(int result)
{
    // The current selection was never changed: nothing to restore.
    Pic1->picture().cls();
    Pic1->refresh();
    NoEscapeDialog::done(result);
}
