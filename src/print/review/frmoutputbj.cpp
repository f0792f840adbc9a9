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
#include "print/review/collegelists.h"
#include "shell/launchers.h"
#include "shell/picker.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

const QString kCaption = u"打印学院表决票"_s;
const QString kGridFormat = u"^序号|^ 学 号 |^姓 名 |^性 别|^民  族|^导师姓名"_s;
const QString kAll = u"全部"_s;
const QString kNone = u"None"_s;

void place(QWidget *w, int left, int top, int width, int height)
{
    twips::place(w, left, top, width, height);
}

QLabel *label(QWidget *parent, const QString &text, int left, int top, const QColor &colour)
{
    auto *l = new QLabel(text, parent);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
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

const LauncherRegistration reg{u"MDIForm1/commBJP"_s, [](AppState &state, QWidget *owner) {
                                   frmOutPutBJ window(state, owner);
                                   window.exec();
                               }};

} // namespace

frmOutPutBJ::frmOutPutBJ(AppState &state, QWidget *parent, const PageRegistry &registry)
    : NoEscapeDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_state(state)
    , m_registry(registry)
    , m_core(state, registry)
{
    setObjectName(u"frmOutPutBJ"_s);
    setWindowTitle(kCaption);
    if (const QScreen *s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    buildControls();
    loadWindow();
}

frmOutPutBJ::~frmOutPutBJ()
{
    if (!m_closed)
        restoreDefault();
}

void frmOutPutBJ::buildControls()
{
    Grid = new RecordGrid(this);
    Grid->setObjectName(u"Grid"_s);
    Grid->hide();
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
    place(Frame, 0, 0, ballotPaneConfig.frameWidth, ballotPaneConfig.frameHeight);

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
    auto *separator = new QFrame(Frame);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    place(separator, 75, 2880, 3090, 30);

    commDBSelect = button(Frame, u"数据库选择"_s, u"commDBSelect"_s, 270, 3030);
    commPrintSetup = button(Frame, u"打印设置…"_s, u"commPrintSetup"_s, 1800, 3030);
    commPrint = button(Frame, u"打   印"_s, u"commPrint"_s, 270, 3420);
    commQuit = button(Frame, u"退   出"_s, u"commQuit"_s, 1800, 3420);
    commQuit->setToolTip(u"关闭窗口"_s);

    connect(comboXB, &QComboBox::activated, this, &frmOutPutBJ::divisionChosen);
    connect(comboValue, &QComboBox::activated, this, &frmOutPutBJ::unitChosen);
    connect(comboInd, &QComboBox::activated, this, &frmOutPutBJ::previewRedraw);
    connect(comboFWH, &QComboBox::activated, this, &frmOutPutBJ::previewRedraw);
    connect(comboPrintType, &QComboBox::activated, this, &frmOutPutBJ::ticketTypeChosen);
    connect(Pic1, &PreviewPane::zoomed, this, &frmOutPutBJ::previewRedraw);
    connect(commDBSelect, &QPushButton::clicked, this, &frmOutPutBJ::databasePick);
    connect(commPrintSetup, &QPushButton::clicked, this, &frmOutPutBJ::printSetup);
    connect(commPrint, &QPushButton::clicked, this, [this] {
        printJob();
        Grid->setFocus();
    });
    connect(commQuit, &QPushButton::clicked, this, [this] { close(); });
}

void frmOutPutBJ::setCaption()
{
    setWindowTitle(kCaption + u" — "_s + m_state.gDBKind + u'.' + m_state.gTable);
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
    Grid->setFormatString(kGridFormat);
    Grid->setRows(1);
    const QString field = collegeQueryField(m_state.gDBKind);
    if (!field.isEmpty())
        m_state.gQueryField = field;
    for (QComboBox *c : {comboXB, comboFWH, comboPrintType})
        c->setCurrentText(QString());
    comboPrintType->addItems(collegeTicketTypes());
    comboPrintType->setCurrentIndex(0);
    if (m_state.gDBFile.isEmpty())
        return;
    comboXB->addItems(readCodeTexts(m_state.folder, u"szxb"_s).value_or(QStringList()));
    if (comboXB->count() > 0) {
        comboXB->setCurrentIndex(0);
        divisionChosen();
    }
}

void frmOutPutBJ::fillGridRows(const QList<QStringList> &rows, bool numberBlank)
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

void frmOutPutBJ::fillPageList()
{
    const QSignalBlocker blocker(comboInd);
    comboInd->clear();
    comboInd->addItems(collegePageItems(m_state.gDBKind, comboPrintType->currentIndex(), Grid->rows() - 1));
    comboInd->setCurrentIndex(0);
}

WindowChoices frmOutPutBJ::choices() const
{
    WindowChoices c;
    for (int r = 1; r < Grid->rows(); ++r)
        c.students.append(Grid->textMatrix(r, 1));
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
        if (!units || units->isEmpty()) {
            comboValue->addItem(kNone);
        } else {
            comboValue->addItem(kAll);
            comboValue->addItems(*units);
        }
        comboValue->setCurrentIndex(0);
    }
    unitChosen();

    // The division's sub-committees; a division without any names none.
    const QStringList committees = readSubCommittees(m_state.folder, comboXB->currentText()).value_or(QStringList());
    {
        const QSignalBlocker blocker(comboFWH);
        comboFWH->clear();
        comboFWH->addItems(committees);
        comboFWH->setCurrentIndex(committees.isEmpty() ? -1 : 0);
        if (committees.isEmpty())
            comboFWH->setCurrentText(QString());
    }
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
    fillGridRows(rows.value_or(QList<QStringList>()), false);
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
    NoEscapeDialog::resizeEvent(event);
    const CommitteePaneConfig &config = ballotPaneConfig;
    layoutPrintWindow(this, Grid, Frame, vSpline, Pic1, config.frameWidth, config.frameHeight,
                      CommitteePaneConfig::splineWidth);
    m_core.canvas.emptyForm = false;
    Pic1->picture().setFontSize(config.resetSize);
    previewRedraw();
}

// ---- buttons -------------------------------------------------------------------

void frmOutPutBJ::databasePick()
{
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
    const QList<QStringList> rows =
        open ? readStudentList(db, m_state.gTable).value_or(QList<QStringList>()) : QList<QStringList>();
    fillGridRows(rows, true);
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
    if (name.isEmpty())
        return;
    DecisionRunResult result;
    {
        const WaitCursor wait;
        QPrinter &printer = programPrinter(m_state).printer();
        PrinterTarget target(printer);
        // The master's ballot turns the sheet; the others print in the printer's orientation.
        const std::optional<bool> landscape =
            name == u"frmOutPutBJ.pageBallotMaster"_s ? std::optional<bool>(true) : std::nullopt;
        result = m_core.printPage(target, name, choices(), frmPrintSetup::marginTwips(m_state.gMarginLeft),
                                  frmPrintSetup::marginTwips(m_state.gMarginTop), landscape);
        target.finish();
        result.printerFailed = result.printerFailed || target.failed();
    }
    if (result.printerFailed)
        m_state.msg->show(Messenger::NoIcon, QString(), u"打印机没有准备好！"_s, Messenger::Ok);
}

// ---- closing -------------------------------------------------------------------

void frmOutPutBJ::restoreDefault()
{
    m_closed = true;
    m_state.gDBFile = m_state.gDefDBFile;
    m_state.gTable = m_state.gDefTable;
    m_state.gDBKind = m_state.gDefKind;
}

void frmOutPutBJ::done(int result)
{
    Pic1->picture().cls();
    Pic1->refresh();
    restoreDefault();
    NoEscapeDialog::done(result);
}
