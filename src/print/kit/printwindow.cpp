/*
 * Builds the shared parts of the print windows. Free helpers in printwindow create controls placed
 * in twips, fill and read the student grid, reopen the kind database and report after a print run,
 * and PrintWindow puts them together. Its constructor copies the selection held in AppState (file,
 * kind, table) before anything can change it, then sizes the window and builds the grid, the
 * divider and the preview pane. done() blanks the preview and puts that selection back. The
 * destructor restores it only if done() has not, because m_restored makes the restore happen once.
 */
#include "print/kit/printwindow.h"

#include "data/appstate.h"
#include "data/kinddb.h"
#include "data/messenger.h"
#include "print/kit/outputcore.h"
#include "print/kit/pageregistry.h"
#include "print/kit/previewpane.h"
#include "widgets/recordgrid.h"
#include "widgets/twipmetrics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace printwindow {

namespace {

void place(QWidget *w, const QRect &r)
{
    // The rect carries twips, not pixels; its four parts are handed on unchanged to twips::place.
    twips::place(w, r.left(), r.top(), r.width(), r.height());
}

} // namespace

void setUpWindow(QDialog *window, const QString &objectName, const QString &caption)
{
    window->setObjectName(objectName);
    window->setWindowTitle(caption);
    // Setting the geometry to the screen's free area first means the window still covers the
    // screen where the maximised state is ignored. A window with no screen keeps its geometry.
    if (const QScreen *s = window->screen())
        window->setGeometry(s->availableGeometry());
    window->setWindowState(Qt::WindowMaximized);
}

Frame buildFrame(QWidget *window)
{
    Frame frame;
    frame.grid = new RecordGrid(window);
    frame.grid->setObjectName(u"Grid"_s);
    frame.grid->hide();   // until the first layout

    frame.pane = new PreviewPane(window);

    frame.spline = new QFrame(window);
    frame.spline->setObjectName(u"vSpline"_s);
    frame.spline->setFrameShape(QFrame::VLine);
    frame.spline->setFrameShadow(QFrame::Raised);
    frame.spline->setAutoFillBackground(true);
    return frame;
}

QString tableCaption(const QString &caption, const AppState &state)
{
    // Example: caption "Print", kind "K" and table "T" give "Print — K.T".
    return caption + u" — "_s + state.gDBKind + u'.' + state.gTable;
}

QFrame *panel(QWidget *parent, const QRect &twips)
{
    auto *f = new QFrame(parent);
    f->setObjectName(u"Frame"_s);
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Sunken);
    place(f, twips);
    return f;
}

QLabel *label(QWidget *parent, const QString &text, const QString &name, const QRect &twips,
              const QColor &colour, bool fitText)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    place(l, twips);
    if (fitText)
        l->adjustSize();
    return l;
}

QComboBox *combo(QWidget *parent, const QString &name, const QRect &twips, bool editable)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    // A typed text is no choice: Enter adds no item, and only an item chosen
    // from the list (by mouse, arrow keys or its full text) acts.
    c->setInsertPolicy(QComboBox::NoInsert);
    place(c, twips);
    return c;
}

QString chosenText(const QComboBox *box)
{
    // The index is used rather than currentText(), so text typed into an editable box is ignored;
    // an index of -1 (no item) gives an empty string.
    const int i = box->currentIndex();
    return i >= 0 ? box->itemText(i) : QString();
}

QCheckBox *check(QWidget *parent, const QString &text, const QString &name, const QRect &twips)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    place(c, twips);
    return c;
}

QPushButton *button(QWidget *parent, const QString &text, const QString &name, const QRect &twips)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Turning autoDefault off keeps a focused button from becoming the dialog's default, so Enter
    // pressed elsewhere, for example in a combo box, does not click it.
    b->setAutoDefault(false);
    place(b, twips);
    return b;
}

QFrame *rule(QWidget *parent, const QRect &twips)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    place(line, twips);
    return line;
}

void fillStudentGrid(RecordGrid *grid, const QList<QStringList> &rows, bool numberBlank)
{
    // Signals from the grid stay blocked until the blocker leaves scope, so row-change handlers do
    // not run for the half-filled grid.
    const QSignalBlocker blocker(grid);
    // Row 0 is the heading, so 3 students make 4 rows, with the students in rows 1 to 3.
    grid->setRows(int(rows.size()) + 1);
    for (int n = 1; n <= rows.size(); ++n) {
        const QString number = QString::number(n);
        // With numberBlank set, row 2 shows " 2"; otherwise it shows "2".
        grid->setTextMatrix(n, 0, numberBlank ? u' ' + number : number);
        const QStringList &cells = rows.at(n - 1);
        // Cells start at column 1 because column 0 holds the number. Cells past the grid's last
        // column are dropped: a 6-column grid takes at most 5 cells per student.
        for (int c = 0; c < cells.size() && c + 1 < grid->cols(); ++c)
            grid->setTextMatrix(n, c + 1, cells.at(c));
    }
}

QStringList gridNumbers(const RecordGrid *grid)
{
    QStringList numbers;
    // Reads column 1 of every row below the heading. A grid holding only the heading gives an
    // empty list.
    for (int r = 1; r < grid->rows(); ++r)
        numbers.append(grid->textMatrix(r, 1));
    return numbers;
}

PageRecord currentStudentRecord(Database &db, const QString &table, const RecordGrid *grid)
{
    const int row = grid->row();
    // Row 0 is the heading, so row values below 1 mean no student. A student that readStudent
    // cannot read also yields an empty record, and the caller cannot tell the two cases apart.
    return row >= 1 ? readStudent(db, table, grid->textMatrix(row, 1)).value_or(PageRecord()) : PageRecord();
}

bool reopenKindDb(Database &db, const AppState &state)
{
    // A kind database is a file of database/: a name that leads elsewhere opens nothing.
    db.close();
    const QString path = kindDbPath(state);
    // db is closed before the path is checked, so an empty path or a failed open leaves it closed
    // rather than still on the previous kind database. An empty path returns false without trying
    // to open.
    return !path.isEmpty() && db.open(path, Database::ReadOnly);
}

void clearPreview(PreviewPane *pane)
{
    pane->picture().cls();
    pane->refresh();
}

int documentCopies(const QPrinter &printer)
{
    // The run repeats the document itself only when the printer cannot make copies. A copy count
    // of 3 gives 3, and 0 gives 1; a printer that makes copies gets the document once.
    return printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
}

void reportPrinterNotReady(Messenger &msg)
{
    // A message with no icon, an empty title and only an OK button.
    msg.show(Messenger::NoIcon, QString(), u"打印机没有准备好！"_s, Messenger::Ok);
}

void reportUnreadableAndCuts(Messenger &msg, const QStringList &unreadable, const QList<MemoCut> &cuts,
                             const QString &cutText)
{
    if (!unreadable.isEmpty())
        msg.warning(u"提示信息"_s, u"以下学生的记录不能读出，没有打印："_s + u'\r' + unreadable.join(u'\r'));
    if (!cuts.isEmpty()) {
        QStringList lines;
        for (const MemoCut &c : cuts)
            lines.append(c.xh + u' ' + c.xm);
        // A student may have several cut texts but is listed once: two cuts with the same xh and
        // xm give one line.
        lines.removeDuplicates();
        msg.information(u"提示信息"_s, cutText + u'\r' + lines.join(u'\r'));
    }
}

} // namespace printwindow

// The window flags give a top-level window with only a title bar. The selection is copied in the
// initialiser list, before setUpWindow or any subclass constructor can change the state.
PrintWindow::PrintWindow(AppState &state, QWidget *parent, const QString &objectName, const QString &caption)
    : NoEscapeDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_state(state)
    , m_openDBFile(state.gDBFile)
    , m_openDBKind(state.gDBKind)
    , m_openTable(state.gTable)
{
    printwindow::setUpWindow(this, objectName, caption);
    const printwindow::Frame frame = printwindow::buildFrame(this);
    Grid = frame.grid;
    vSpline = frame.spline;
    Pic1 = frame.pane;
}

bool PrintWindow::openKindDb()
{
    return printwindow::reopenKindDb(m_db, m_state);
}

void PrintWindow::layoutFrame(QWidget *frame, int frameWidth, int frameHeight, int splineWidth)
{
    layoutPrintWindow(this, Grid, frame, vSpline, Pic1, frameWidth, frameHeight, splineWidth);
}

PrintWindow::~PrintWindow()
{
    // Does nothing if done() has already restored the selection.
    restoreSelection();
}

void PrintWindow::restoreSelection()
{
    // This guard lets done() followed by the destructor write the state only once, so a selection
    // changed after closing is not overwritten again.
    if (m_restored)
        return;
    m_restored = true;
    m_state.gDBFile = m_openDBFile;
    m_state.gDBKind = m_openDBKind;
    m_state.gTable = m_openTable;
}

void PrintWindow::done(int result)
{
    // The preview is blanked and the selection restored before the base done(), so anything
    // reacting to the dialog's finished signal already sees the restored selection.
    printwindow::clearPreview(Pic1);
    restoreSelection();
    NoEscapeDialog::done(result);
}
