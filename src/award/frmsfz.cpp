/*
 * Runs the identity-card check: a pick of a batch table starts runIdCheck, whose progress drives a
 * hidden bar, and the wrong rows fill the grid with a count beside them. Printing turns the grid
 * back into rows through resultRows and draws them with the registered page pageIdErrorList on the
 * program's printer, which is set to landscape for that one job.
 */
#include "award/frmsfz.h"

#include "award/idcheck.h"
#include "award/pageiderrorlist.h"
#include "data/appstate.h"
#include "data/kinddb.h"
#include "data/messenger.h"
#include "print/kit/pagecanvas.h"
#include "print/kit/pagerecord.h"
#include "print/kit/pageregistry.h"
#include "print/kit/printertarget.h"
#include "shell/launchers.h"
#include "shell/picker.h"
#include "widgets/recordgrid.h"
#include "widgets/twipmetrics.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Used by the information messages; the no-errors message uses the title without the blank.
const QString kInfoTitle = u"揭示信息 "_s;   // with its trailing blank

QLabel *redLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
    return l;
}

// Every button has the same 1215 by 375 twip size; with no auto-default, Enter presses none of
// them.
QPushButton *button(const QString &name, const QString &text, QWidget *parent, int left, int top)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    twips::place(b, left, top, 1215, 375);
    return b;
}

// The program's printer turned to landscape for one job and back to portrait
// on every way out of it.
struct LandscapeJob
{
    explicit LandscapeJob(QPrinter &p) : printer(p) {}
    // Runs on leaving the job's block by any path, so the printer is back in portrait whatever the
    // job did.
    ~LandscapeJob() { printer.setPageOrientation(QPageLayout::Portrait); }
    QPrinter &printer;
};

const LauncherRegistration reg{u"frmDBM/commJiaoY"_s,
                               [](AppState &state, QWidget *owner) { frmSFZ(state, owner).exec(); }};

} // namespace

QString frmSFZ::formatString()
{
    return u"^序 号|^  学        号  |^  姓  名  |^ 出 生 年 月 |<  身   份   证   号  |<  培   养   单   位  "
           u"|<   专          业  |^ 错误原因 "_s;
}

frmSFZ::frmSFZ(AppState &state, QWidget *parent)
    : NoEscapeDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                                 | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_state(state)
{
    setObjectName(u"frmSFZ"_s);
    setWindowTitle(u"校验身份证"_s);
    setModal(true);
    setFixedSize(twips::toX(this, 11040), twips::toY(this, 5595));

    Grid = new RecordGrid(this);
    Grid->setObjectName(u"Grid"_s);
    twips::place(Grid, 0, 0, 11040, 4530);
    Grid->setFormatString(formatString());
    // Header and one empty row, which resultRows does not count as a result.
    Grid->setRows(2);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    ProgressBar1->setTextVisible(false);
    twips::place(ProgressBar1, 0, 4545, 11040, 240);
    ProgressBar1->hide();

    Frame1 = new QFrame(this);
    Frame1->setObjectName(u"Frame1"_s);
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    twips::place(Frame1, 60, 4800, 4020, 735);
    commDBSelect = button(u"commDBSelect"_s, u"数据库选择"_s, Frame1, 90, 180);
    commPrint = button(u"commPrint"_s, u"打   印"_s, Frame1, 1395, 180);
    commQuit = button(u"commQuit"_s, u"退   出"_s, Frame1, 2700, 180);
    commQuit->setToolTip(u"关闭窗口"_s);

    Label1 = redLabel(u"Label1"_s, u"共有错误："_s, this);
    Label2 = redLabel(u"Label2"_s, QString(), this);
    twips::place(Label1, 7440, 5040, 1080, 300);
    twips::place(Label2, 8520, 5040, 2400, 300);

    connect(commDBSelect, &QPushButton::clicked, this, &frmSFZ::commDBSelect_Click);
    connect(commPrint, &QPushButton::clicked, this, &frmSFZ::commPrint_Click);
    connect(commQuit, &QPushButton::clicked, this, &frmSFZ::accept);
}

void frmSFZ::clearResult()
{
    Label2->clear();
    Grid->setRows(1);
}

void frmSFZ::commDBSelect_Click()
{
    Messenger &msg = *m_state.msg;
    // The maintenance window set the mode before opening this window.
    if (!pickTable(m_state, m_state.gCallMode, this))
        return;
    Label2->clear();
    setWindowTitle(u"身份证号校验 — "_s + m_state.gDBKind + u"."_s + m_state.gTable);
    // The previous result is cleared before the kind is checked, so a kind without the check shows
    // an empty grid.
    Grid->setRows(1);

    if (!idCheckColumns(m_state.gDBKind)) {
        msg.show(Messenger::Information, kInfoTitle, m_state.gDBKind + u"没有身份证号校验。"_s);
        return;
    }

    QList<DbError> errors;
    std::optional<IdCheckResult> result;
    {
        const auto progress = [this](qint64 done, qint64 total) {
            if (done == 1) {
                // Set on the first record: a total of 0 would give the range 1..0, so at least 1
                // is used.
                ProgressBar1->setRange(1, int(qMax<qint64>(1, total)));
                ProgressBar1->show();
            }
            ProgressBar1->setValue(int(done));
            // Every 256 records, e.g. at 256, 512 and 768 of 1000, the bar repaints; user input is
            // excluded so no button runs in the middle of the check.
            if (done % 256 == 0)
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        result = runIdCheck(kindDbPath(m_state), m_state.gDBKind, m_state.gTable, &errors, progress);
        // Hidden in the same block whether the check succeeded or failed.
        ProgressBar1->hide();
    }
    // No result means an engine failure; the errors collected on the way are shown.
    if (!result) {
        clearResult();
        showEngineErrors(msg, errors, Messenger::Critical, u"错误信息"_s);
        return;
    }
    // A table with no records shows a message, not a count.
    if (result->read == 0) {
        msg.show(Messenger::Information, kInfoTitle, u"无记录"_s);
        return;
    }

    Grid->setRedraw(false);
    int number = 0;
    for (const IdCheckRow &r : result->wrong)
        Grid->addRow(idErrorGridRow(++number, r));
    Grid->setRedraw(true);
    // Count of wrong rows against rows read, shown even when zero.
    Label2->setText(idCheckCount(result->wrong.size(), result->read));
    if (result->wrong.isEmpty())
        msg.show(Messenger::Information, u"揭示信息"_s, u"没有发现有错误数据"_s, Messenger::OkCancel);
}

QList<QStringList> frmSFZ::resultRows() const
{
    QList<QStringList> rows;
    // Starts at row 1 to skip the header, and takes every column.
    for (int r = 1; r < Grid->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < Grid->cols(); ++c)
            cells.append(Grid->textMatrix(r, c));
        rows.append(cells);
    }
    // The empty row the window opens with is no result.
    if (rows.size() == 1 && rows.first().join(QString()).isEmpty())
        rows.clear();
    return rows;
}

void frmSFZ::drawList(DrawTarget &target) const
{
    const PageEntry *entry = PageRegistry::instance().find(u"pageIdErrorList"_s);
    // An unregistered page draws nothing.
    if (!entry)
        return;
    PageCanvas canvas;
    canvas.orgX = entry->form.orgX;
    canvas.orgY = entry->form.orgY;
    target.setFontName(u"宋体"_s);
    target.setFontSize(11);
    // Units are measured with the 11-point font before the form's own text size is set.
    canvas.measure(target);
    target.setFontSize(entry->form.textSize);   // 9 points on the grid measured at 11
    WindowChoices choices;
    // The page is told whether it draws on paper.
    choices.toPrinter = target.kind() == DrawTarget::Kind::Printer;
    choices.gridRows = resultRows();
    // No record: the rows reach the page through choices.gridRows.
    const PageRecord record;
    PageContext context{canvas, record, m_state};
    context.choices = &choices;
    entry->print(context, target, 6);
}

void frmSFZ::commPrint_Click()
{
    const QList<QStringList> rows = resultRows();
    // An empty grid prints nothing and says nothing.
    if (rows.isEmpty())
        return;   // nothing to print
    // When the printer is not ready for a run, nothing is drawn.
    if (!programPrinter(m_state).readyForRun(*m_state.msg, this))
        return;
    QPrinter &printer = programPrinter(m_state).printer();
    bool failed = false;
    {
        // Made before the target, so it is destroyed after it: portrait is restored only once the
        // target is gone.
        const LandscapeJob job(printer);
        PrinterTarget target(printer);
        target.setLandscape(true);
        drawList(target);
        target.endDoc();
        target.finish();
        // Read inside the block, while the target still exists.
        failed = target.failed();
    }
    // The message comes after the printer is back in portrait.
    if (failed)
        m_state.msg->show(Messenger::NoIcon, QString(), u"打印机没有准备好！"_s, Messenger::Ok);
}
