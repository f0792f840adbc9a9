/*
 * Runs the 评委决议 dialog: picking a batch table fills the grid with its students and the list with
 * the kind's not-granted students, move-out sends the grid's current student to the not-granted
 * database, and move-in brings the list's selected students back into the batch table. Every
 * handler works on the kind, database file and table held in the shared AppState. After a
 * move-out, commSelDB_Click is rerun with m_skipDialog set, so both views are reloaded from the
 * last pick without the picker. After a move-in only the grid is reloaded, and the moved items are
 * dropped from the list.
 */
#include "award/frmjy.h"

#include "award/notgranted.h"
#include "data/appstate.h"
#include "data/kinddb.h"
#include "data/messenger.h"
#include "data/settings.h"
#include "shell/launchers.h"
#include "shell/picker.h"
#include "widgets/recordgrid.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kErrorTitle = u"错误信息"_s;

// A sunken boxed frame; left, top, width and height are in twips.
QFrame *frame(const QString &name, QWidget *parent, int left, int top, int width, int height)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameStyle(QFrame::Box | QFrame::Sunken);
    twips::place(f, left, top, width, height);
    return f;
}

// The student numbers of a list for a message.
QString numberList(const QStringList &xh)
{
    // Joined with the ideographic comma, e.g. {"1","2"} gives "1、2".
    return xh.join(u"、"_s);
}

// Registers the opener under this launcher key; the dialog runs modally in exec() and is destroyed
// when it returns.
const LauncherRegistration reg{u"frmDBM/commJY"_s,
                               [](AppState &state, QWidget *owner) { frmJY(state, owner).exec(); }};

} // namespace

QString frmJY::formatString()
{
    return u"^序 号|^ 学 号 |^ 姓 名 "_s;
}

frmJY::frmJY(AppState &state, QWidget *parent)
    : NoEscapeDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                                 | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_state(state)
{
    setObjectName(u"frmJY"_s);
    setWindowTitle(u"评委决议"_s);
    setModal(true);
    setFixedSize(twips::toX(this, 7005), twips::toY(this, 3960));

    commSelDB = new QPushButton(u"选择数据库..."_s, this);
    commSelDB->setObjectName(u"commSelDB"_s);
    commSelDB->setAutoDefault(false);
    twips::place(commSelDB, 120, 90, 1455, 330);

    Frame1 = frame(u"Frame1"_s, this, 120, 510, 2775, 2820);
    Label1 = new QLabel(u"历年来未授予学位的学号列表："_s, Frame1);
    Label1->setObjectName(u"Label1"_s);
    twips::place(Label1, 90, 60, 2600, 255);
    lstExpXH = new QListWidget(Frame1);
    lstExpXH->setObjectName(u"lstExpXH"_s);
    lstExpXH->setSelectionMode(QAbstractItemView::ExtendedSelection);
    twips::place(lstExpXH, 90, 345, 2595, 2385);

    Frame2 = frame(u"Frame2"_s, this, 2955, 510, 645, 2820);
    commMoveOut = new QPushButton(Frame2);
    commMoveOut->setObjectName(u"commMoveOut"_s);
    commMoveOut->setAutoDefault(false);
    commMoveOut->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    commMoveOut->setToolTip(u"把选中的记录移出"_s);
    twips::place(commMoveOut, 90, 780, 465, 420);
    commMoveIn = new QPushButton(Frame2);
    commMoveIn->setObjectName(u"commMoveIn"_s);
    commMoveIn->setAutoDefault(false);
    commMoveIn->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    commMoveIn->setToolTip(u"把选中的记录移入到当前库"_s);
    twips::place(commMoveIn, 90, 1620, 465, 420);
    // Enabled only by a load that finds not-granted students.
    commMoveIn->setEnabled(false);

    Frame3 = frame(u"Frame3"_s, this, 3660, 510, 3225, 2820);
    Label2 = new QLabel(u"请选择不授予学位的学号："_s, Frame3);
    Label2->setObjectName(u"Label2"_s);
    twips::place(Label2, 90, 60, 3000, 255);
    Grid1 = new RecordGrid(Frame3);
    Grid1->setObjectName(u"Grid1"_s);
    twips::place(Grid1, 90, 345, 3045, 2385);
    Grid1->setFormatString(formatString());
    // One row: the header alone, until a table is picked.
    Grid1->setRows(1);

    commExit = new QPushButton(u"退出"_s, this);
    commExit->setObjectName(u"commExit"_s);
    commExit->setAutoDefault(false);
    twips::place(commExit, 2820, 3450, 1215, 360);

    lstExpTB = new QListWidget(this);
    lstExpTB->setObjectName(u"lstExpTB"_s);
    // Hidden: it only holds the not-granted database's table names read at a move-out.
    lstExpTB->hide();

    setWindowFonts(this, songTi(9));

    connect(commSelDB, &QPushButton::clicked, this, &frmJY::commSelDB_Click);
    connect(commMoveOut, &QPushButton::clicked, this, &frmJY::commMoveOut_Click);
    connect(commMoveIn, &QPushButton::clicked, this, &frmJY::commMoveIn_Click);
    connect(commExit, &QPushButton::clicked, this, &frmJY::accept);
}

void frmJY::loadCurrentStudents()
{
    // Back to the header row first, so a failed read leaves an empty grid rather than the previous
    // table's students.
    Grid1->setRows(1);
    QList<DbError> errors;
    const auto students = studentsOf(kindDbPath(m_state), m_state.gTable, &errors);
    if (!students) {
        showEngineErrors(*m_state.msg, errors, Messenger::Critical, kErrorTitle);
        return;
    }
    Grid1->setRedraw(false);
    int number = 0;
    for (const auto &[xh, xm] : *students)
        Grid1->addRow({QString::number(++number), xh, xm});
    Grid1->setRedraw(true);
}

void frmJY::commSelDB_Click()
{
    m_state.gCallMode = callDecision;
    // With m_skipDialog set, the previous pick in AppState (kind, table and pick result) is used
    // again.
    if (!m_skipDialog)
        pickTable(m_state, callDecision, this);
    // Reset at once so the next button click shows the picker again.
    m_skipDialog = false;
    // A cancelled pick leaves the title, lists and grid as they were.
    if (m_state.gPickResult == pickCancel)
        return;
    setWindowTitle(u"评委决议 - "_s + m_state.gDBKind + u"."_s + m_state.gTable);
    lstExpXH->clear();
    lstExpTB->clear();
    loadCurrentStudents();

    // The kind's not-granted students; none while the database or the table
    // does not exist yet (nothing is created here, nothing is said).
    const QString path = notGrantedDbPath(m_state.folder);
    if (!QFileInfo::exists(path))
        return;
    Database db;
    const QString table = notGrantedTable(m_state.gDBKind);
    // notGrantedTable gives empty text for a kind with no not-granted table; a missing table or a
    // database that will not open also leaves the list empty.
    if (table.isEmpty() || !db.open(path, Database::ReadOnly) || !db.hasTable(table))
        return;
    const auto students = studentsOf(path, table);
    if (!students || students->isEmpty())
        return;
    for (const auto &[xh, xm] : *students)
        lstExpXH->addItem(xh + u',' + xm);
    commMoveIn->setEnabled(true);
}

void frmJY::commMoveOut_Click()
{
    Messenger &msg = *m_state.msg;
    const int row = Grid1->row();
    // Row 0 is the header: with only the header, or with the header current, there is no student
    // to move.
    if (Grid1->rows() <= 1 || row < 1) {
        msg.critical(kErrorTitle, u"请选择不授予学位的学号"_s);
        return;
    }
    // Column 1 holds the student number.
    const QString xh = Grid1->textMatrix(row, 1).trimmed();
    // The not-granted database is made by the first move-out.
    QList<DbError> errors;
    // The database must exist before its table names are listed and before the move.
    if (!createDBFile(notGrantedDbPath(m_state.folder), &errors)) {
        showEngineErrors(msg, errors);
        return;
    }
    lstExpTB->clear();
    lstExpTB->addItems(tableNames(notGrantedDbPath(m_state.folder), msg));

    const StudentMove moved = moveOut(m_state.folder, m_state.gDBKind, m_state.gDBFile, m_state.gTable, xh);
    switch (moved.outcome) {
    case StudentMove::AlreadyThere:
        // \r puts the numbers on a new line of the message.
        msg.critical(kErrorTitle, u"未授予学位库中已有下列学号，没有移出："_s + u'\r' + numberList(moved.alreadyThere));
        return;
    case StudentMove::Failed:
        showEngineErrors(msg, moved.errors);
        return;
    case StudentMove::Moved:
        break;
    }
    msg.show(Messenger::NoIcon, QString(), u"成功移出"_s);
    // Both lists again, without the picker.
    m_skipDialog = true;
    // Without the flag the user would be asked to pick the table again.
    commSelDB_Click();
}

void frmJY::commMoveIn_Click()
{
    Messenger &msg = *m_state.msg;
    // Indexes are gathered in ascending order.
    QList<int> selected;
    for (int i = 0; i < lstExpXH->count(); ++i)
        if (lstExpXH->item(i)->isSelected())
            selected.append(i);
    if (selected.isEmpty()) {
        msg.critical(kErrorTitle, u"请选择欲移入的学号"_s);
        return;
    }
    QStringList xh;
    for (int i : selected)
        xh.append(getItem(lstExpXH->item(i)->text(), 0));

    const StudentMove moved = moveIn(m_state.folder, m_state.gDBKind, m_state.gDBFile, m_state.gTable, xh);
    switch (moved.outcome) {
    case StudentMove::AlreadyThere:
        msg.critical(kErrorTitle, u"当前库中已有下列学号，没有移入："_s + u'\r' + numberList(moved.alreadyThere));
        return;
    case StudentMove::Failed:
        showEngineErrors(msg, moved.errors);
        return;
    case StudentMove::Moved:
        break;
    }
    msg.show(Messenger::NoIcon, QString(), u"成功移入"_s);
    // Taking items from the highest index down keeps the remaining indexes valid: for selected 1
    // and 3, item 3 goes first; going upward, removing 1 would shift the old item 3 to index 2.
    std::sort(selected.begin(), selected.end(), std::greater<int>());
    for (int i : selected)
        delete lstExpXH->takeItem(i);
    // The grid is read again to show the moved-in students; the list is not.
    loadCurrentStudents();
}
