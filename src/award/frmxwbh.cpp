/*
 * Runs the certificate-numbering dialog for one batch table. A pick loads the grid's students and,
 * for each category of the kind, the counter box text and the running serial. 编号 gives numbers to
 * the grid's rows from the box texts and m_serials and writes back the boxes that changed; 确认
 * stores the grid's numbers and shows the stored maxima; 清空编号 clears the kind's counters and the
 * grid's number and date columns. m_boxes and m_serials are both indexed by category index, and an
 * event filter on every child keeps the focus in the date box until it holds a date.
 */
#include "award/frmxwbh.h"

#include "data/appstate.h"
#include "data/kinddb.h"
#include "data/messenger.h"
#include "widgets/celleditor.h"
#include "widgets/recordgrid.h"
#include "data/textutil.h"
#include "shell/launchers.h"
#include "shell/picker.h"
#include "widgets/twipmetrics.h"
#include "widgets/windowfonts.h"

#include <QDate>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Colour of every label's text.
const QColor kBrown(128, 64, 0);

QLabel *brownLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, kBrown);
    l->setPalette(p);
    return l;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent, int left, int top)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    twips::place(b, left, top, 1230, 300);
    return b;
}

// The student numbers of a list, for a message: the first ones, then how many in all.
QString studentList(const QStringList &xh)
{
    // At most 30 numbers are listed: for 45 students the text is the first 30 followed by " 等，共 45
    // 人"; an empty number shows as （空学号）.
    constexpr int kShown = 30;
    QStringList shown;
    for (int i = 0; i < xh.size() && i < kShown; ++i)
        shown.append(xh[i].isEmpty() ? u"（空学号）"_s : xh[i]);
    QString text = shown.join(u"、"_s);
    if (xh.size() > kShown)
        text += u" 等，共 "_s + QString::number(xh.size()) + u" 人"_s;
    return text;
}

const LauncherRegistration reg{u"frmDBM/commNum"_s,
                               [](AppState &state, QWidget *owner) { frmXWBH(state, owner).exec(); }};

} // namespace

QString frmXWBH::loadHeader()
{
    // Header of a filled grid; emptyHeader differs only in the spacing of its column titles.
    return u"^序号|^  学 号  |^  姓 名  |^  学   位   编   号   |^  授予学位日期  |^ 专业类型 "_s;
}

QString frmXWBH::emptyHeader()
{
    return u"^序 号|^  学 号  |^  姓 名  |^  学 位 编 号  |^  授予学位日期  |^ 专业类型 "_s;
}

frmXWBH::frmXWBH(AppState &state, QWidget *parent)
    : NoEscapeDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                                 | Qt::WindowTitleHint)
    , m_state(state)
    , m_serials(initialSerials())
{
    setObjectName(u"frmXWBH"_s);
    setWindowTitle(u"学位编号"_s);
    setModal(true);
    setFixedSize(twips::toX(this, 9555), twips::toY(this, 7515));

    Label1 = brownLabel(u"获硕日期:"_s, this);
    Label1->setObjectName(u"Label1"_s);
    txtRQ = new QLineEdit(this);
    txtRQ->setObjectName(u"txtRQ"_s);
    txtRQ->setAlignment(Qt::AlignCenter);
    twips::place(txtRQ, 1176, 48, 1812, 300);

    Grid1 = new RecordGrid(this);
    Grid1->setObjectName(u"Grid1"_s);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    twips::place(Grid1, 0, 435, 6660, 6900);
    // Edits grid cells in place; each button closes it first so the grid rows it reads are not in
    // the middle of an edit.
    txtEdit = new CellEditor(Grid1);
    {
        // Text chosen in the editor shows white on a darker blue.
        QPalette pal = txtEdit->palette();
        pal.setColor(QPalette::Highlight, QColor(0, 0, 96));
        // Chosen text takes the window colour, shown on the dark blue highlight.
        pal.setColor(QPalette::HighlightedText, pal.color(QPalette::Window));
        txtEdit->setPalette(pal);
        txtEdit->setAutoFillBackground(true);
    }

    SSFrame1 = new QFrame(this);
    SSFrame1->setObjectName(u"SSFrame1"_s);
    SSFrame1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSFrame1->setLineWidth(2);
    twips::place(SSFrame1, 6660, 360, 2910, 6990);

    QLabel *heading = brownLabel(u"证书编号尾号："_s, SSFrame1);
    heading->setObjectName(u"Label2"_s);

    QList<QLabel *> boxLabels;
    for (const CertCategory &c : certCategories()) {
        auto *box = new QLineEdit(SSFrame1);
        box->setObjectName(c.box);
        box->setAlignment(Qt::AlignCenter);
        twips::place(box, 1560, c.boxTop, 1308, 288);
        // One box per category at the category's own top; m_boxes is filled by category index,
        // which the box lookups and the loops over kCategoryCount rely on.
        m_boxes[c.index] = box;
        QLabel *label = brownLabel(c.label, SSFrame1);
        label->setObjectName(u"Label2_"_s + c.box);
        // The label's mnemonic, if it has one, moves the focus to its box.
        label->setBuddy(box);
        boxLabels.append(label);
    }

    commSelDB = button(u"commSelDB"_s, u"选择数据库..."_s, SSFrame1, 165, 5730);
    commClear = button(u"commClear"_s, u"清空编号"_s, SSFrame1, 1515, 5730);
    commBH = button(u"commBH"_s, u"编号"_s, SSFrame1, 165, 6030);
    commSetBH = button(u"commSetBH"_s, u"确认"_s, SSFrame1, 1515, 6030);
    commQUIT = button(u"commQUIT"_s, u"退出"_s, SSFrame1, 765, 6375);
    // Numbering and confirming need a picked table.
    commBH->setEnabled(false);
    commSetBH->setEnabled(false);

    // Every control in 宋体 9 points; then the labels take the size of their text.
    setWindowFonts(this, songTi(9));
    // Sized after the fonts are set, since the width of the text depends on them.
    Label1->adjustSize();
    Label1->move(twips::toX(this, 360), twips::toY(this, 120));
    heading->adjustSize();
    heading->move(twips::toX(this, 768), twips::toY(this, 168));
    for (const CertCategory &c : certCategories()) {
        QLabel *label = boxLabels[c.index];
        label->adjustSize();
        // On the box's left, level with its text; the longest labels are
        // wider than the room left of the boxes and begin at the frame's edge,
        // running under the box with the blank half of their colon.
        const QRect box = m_boxes[c.index]->geometry();
        // The label ends 30 twips left of the box, but never starts left of the frame's border:
        // e.g. with the box at 104 pixels and a 2-pixel gap, an 80-pixel label starts at 22, while
        // a 120-pixel one would start at -18 and is put at the frame width instead.
        const int left = qMax(SSFrame1->frameWidth(), box.left() - label->width() - twips::toX(this, 30));
        label->move(left, box.top() + (box.height() - label->height()) / 2);
        // Lowered so the box is drawn over a label that runs under it.
        label->lower();
    }

    // Today's date, until a picked table's first row brings its own.
    txtRQ->setText(dateToDisplay(QDate::currentDate()));
    Grid1->setFormatString(loadHeader());
    Grid1->setRows(2);
    // The number column of the one empty row is fixed like every data row's.
    setFixedCell(1);

    connect(commSelDB, &QPushButton::clicked, this, &frmXWBH::commSelDB_Click);
    connect(commClear, &QPushButton::clicked, this, &frmXWBH::commClear_Click);
    connect(commBH, &QPushButton::clicked, this, &frmXWBH::commBH_Click);
    connect(commSetBH, &QPushButton::clicked, this, &frmXWBH::commSetBH_Click);
    connect(commQUIT, &QPushButton::clicked, this, &frmXWBH::accept);
    connect(Grid1, &QTableWidget::cellClicked, this, &frmXWBH::Grid1_Click);

    // The date box check watches every way the focus can leave it.
    const QList<QWidget *> children = findChildren<QWidget *>();
    // Installed on the children that exist now; the filter sees their events before they do.
    for (QWidget *w : children)
        w->installEventFilter(this);
}

QLineEdit *frmXWBH::counterBox(const QString &box) const
{
    const CertCategory *c = categoryOfBox(box);
    // Looked up through the category table, so a box's object name must equal its category's box.
    return c ? m_boxes[c->index] : nullptr;
}

// ---- the date box -------------------------------------------------------------

bool frmXWBH::txtRQ_Validate()
{
    // Checked with the "R" mode of isDateOK; on failure the error is shown and the focus put back.
    if (isDateOK(txtRQ->text(), u"R"_s))
        return true;
    showInputError(*m_state.msg, u"R"_s);
    txtRQ->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmXWBH::refuseDateBox()
{
    showInputError(*m_state.msg, u"R"_s);
    txtRQ->setFocus(Qt::OtherFocusReason);
    // Cleared after the refusal, so the next leaving of the box is checked again.
    m_dateRefused = false;
    // A release that the message box kept from the window frees the next click.
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        m_holdClick = false;
}

bool frmXWBH::eventFilter(QObject *watched, QEvent *event)
{
    // A click gives the focus to what it lands on before anything sees it:
    // when that took the focus from a date box that holds no date, the click
    // itself is held back (press and release), and the check brings the
    // focus back once the click is over.
    if (m_holdClick) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseButtonRelease:
            m_holdClick = false;
            return true;
        default:
            break;
        }
    }
    // m_dateRefused lets only one refusal wait at a time, so focus changes before it runs do not
    // queue another.
    if (watched == txtRQ && event->type() == QEvent::FocusOut && !m_dateRefused) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Another window or a popup taking the focus is no leaving of the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && !isDateOK(txtRQ->text(), u"R"_s)) {
            m_dateRefused = true;
            // Only a focus change made by a click holds that click back.
            m_holdClick = reason == Qt::MouseFocusReason;
            // Queued, so the message box opens after the focus change has finished rather than
            // inside it.
            QMetaObject::invokeMethod(this, &frmXWBH::refuseDateBox, Qt::QueuedConnection);
        }
    }
    if (txtRQ->hasFocus()) {
        if (watched == txtRQ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Tab and Backtab out of an invalid date are eaten before they move the focus.
            if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !txtRQ_Validate())
                return true;
        } else if (watched != txtRQ
                   && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
            auto *w = qobject_cast<QWidget *>(watched);
            // When the date is invalid, a press on any enabled widget other than the box is eaten;
            // presses on disabled widgets are let through.
            if (w && w->isEnabled() && !txtRQ_Validate())
                return true;
        }
    }
    return NoEscapeDialog::eventFilter(watched, event);
}

// ---- the grid -----------------------------------------------------------------------

void frmXWBH::setFixedCell(int row)
{
    QTableWidgetItem *it = Grid1->item(row, 0);
    if (!it) {
        // The cell has no item until text is set.
        Grid1->setTextMatrix(row, 0, QString());
        it = Grid1->item(row, 0);
    }
    // Column 0 looks like a button and, with only ItemIsEnabled, cannot be selected or edited.
    it->setBackground(palette().color(QPalette::Button));
    it->setFlags(Qt::ItemIsEnabled);
}

void frmXWBH::Grid1_Click(int row, int col)
{
    // The fixed row and column are not edited.
    if (row < 1 || col < 1)
        return;
    Grid1->setCurrentCell(row, col);
    txtEdit->openAt(row, col);
}

void frmXWBH::showEmptyGrid()
{
    Grid1->setRows(1);
    // Down to the header and back to two rows, so the data row starts afresh.
    Grid1->setRows(2);
    Grid1->setFormatString(emptyHeader());
    for (int c = 0; c < Grid1->cols(); ++c)
        Grid1->setTextMatrix(1, c, QString());
    setFixedCell(1);
}

void frmXWBH::fillGrid(const QList<NumberingRow> &rows)
{
    Grid1->setRedraw(false);
    // Old rows are dropped before the header changes; the grid gets one row per data row plus the
    // header.
    Grid1->setRows(1);
    Grid1->setFormatString(loadHeader());
    Grid1->setRows(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const NumberingRow &r = rows[i];
        const int g = i + 1;
        Grid1->setTextMatrix(g, 0, QString::number(g));
        Grid1->setTextMatrix(g, 1, r.xh);
        Grid1->setTextMatrix(g, 2, r.xm);
        Grid1->setTextMatrix(g, 3, r.number);
        Grid1->setTextMatrix(g, 4, r.date);
        Grid1->setTextMatrix(g, 5, r.zylx);
        // Rows without a rowid keep no key, and gridRows reads them back as nullopt.
        if (r.rowid)
            Grid1->setRowKey(g, *r.rowid);
        setFixedCell(g);
    }
    Grid1->setRedraw(true);
}

QList<NumberingRow> frmXWBH::gridRows() const
{
    QList<NumberingRow> rows;
    rows.reserve(Grid1->rows());
    for (int r = 1; r < Grid1->rows(); ++r) {
        const QVariant key = Grid1->rowKey(r);
        // Columns 1 to 5 in the order fillGrid writes them.
        rows.append({Grid1->textMatrix(r, 1), Grid1->textMatrix(r, 2), Grid1->textMatrix(r, 3),
                     Grid1->textMatrix(r, 4), Grid1->textMatrix(r, 5),
                     key.isValid() ? std::optional<qint64>(key.toLongLong()) : std::nullopt});
    }
    return rows;
}

std::array<QString, kCategoryCount> frmXWBH::boxTexts() const
{
    std::array<QString, kCategoryCount> t;
    for (int i = 0; i < kCategoryCount; ++i)
        t[i] = m_boxes[i]->text();
    return t;
}

// ---- choosing a table -----------------------------------------------------------

void frmXWBH::loadBoxes(const QString &kindCode)
{
    const auto starts = loadStartCounters(m_state.folder, kindCode, m_state.gTable);
    for (const CertCategory *c : categoriesOfKind(kindCode)) {
        // Indexed by category index; a category with no start counter keeps its box text and
        // serial.
        const std::optional<StartCounter> &s = starts[c->index];
        if (!s)
            continue;
        m_boxes[c->index]->setText(s->boxText);
        // A box text that is no number still shows, but the running serial keeps its value.
        if (s->serial)
            m_serials[c->index] = s->serial;
    }
}

void frmXWBH::commSelDB_Click()
{
    txtEdit->closeEditor();
    // Cancelling leaves the window as it was, buttons included.
    if (!pickTable(m_state, callBatchEdit, this))
        return;

    commBH->setEnabled(true);
    commSetBH->setEnabled(true);
    setWindowTitle(u"学位编号 - "_s + m_state.gDBKind + u'.' + m_state.gTable);

    const NumberingKind *kind = numberingKindOf(m_state.gDBKind);
    // A kind without numbers loads no boxes and no rows, keeps the last degree level, and shows
    // the empty grid.
    if (kind) {
        m_degreeLevel = kind->degreeLevel;
        loadBoxes(kind->code);
    }

    const std::optional<QList<NumberingRow>> rows =
        kind ? loadNumberingRows(m_state.folder, *kind, m_state.gDBFile, m_state.gTable) : std::nullopt;
    if (!rows || rows->isEmpty()) {
        showEmptyGrid();
        return;
    }
    // A filled date in the first row replaces the date box's text.
    if (!rows->first().date.isEmpty())
        txtRQ->setText(rows->first().date);
    fillGrid(*rows);
}

// ---- 编号 -------------------------------------------------------------------------

void frmXWBH::commBH_Click()
{
    txtEdit->closeEditor();
    // The date box's text goes into every row numbered: it must name a date.
    if (!txtRQ_Validate())
        return;
    QList<NumberingRow> rows = gridRows();
    // Kept so that only the cells numbering changed are written.
    const QList<NumberingRow> before = rows;
    const NumberingOutcome out = numberRows(numberingKindOf(m_state.gDBKind), m_state.gTable, txtRQ->text(),
                                            boxTexts(), m_serials, rows);
    // A box text outside 0..maxSerial stops here, before the grid or any box is written.
    if (out.refusedBox) {
        const CertCategory &c = *out.refusedBox;
        m_state.msg->critical(u"错误信息"_s, u"“"_s + c.displayName() + u"”的尾号“"_s + out.refusedText
                                                 + u"”不是 0 到 "_s + QString::number(c.maxSerial)
                                                 + u" 之间的数，请改正后再编号。"_s);
        return;
    }

    Grid1->setRedraw(false);
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].number != before[i].number)
            Grid1->setTextMatrix(i + 1, 3, rows[i].number);
        if (rows[i].date != before[i].date)
            Grid1->setTextMatrix(i + 1, 4, rows[i].date);
    }
    Grid1->setRedraw(true);
    // Only categories with a new box text are touched.
    for (int i = 0; i < kCategoryCount; ++i)
        if (out.boxes[i])
            m_boxes[i]->setText(*out.boxes[i]);

    if (out.limitReached) {
        const CertCategory &c = *out.limitReached;
        m_state.msg->critical(u"错误信息"_s, u"“"_s + c.displayName() + u"”的证书编号流水号已到上限 "_s
                                                 + QString::number(c.maxSerial) + u"，学号为“"_s
                                                 + rows[out.stoppedAtRow].xh + u"”的学生及其后各行未编号。"_s);
    }
    // Students whose speciality type matches no category are listed, at most 30 of them by number.
    if (!out.unnumbered.isEmpty())
        m_state.msg->information(u"提示信息"_s, u"以下学生的专业类型不属于任何编号类别，未编号：\r"_s
                                                     + studentList(out.unnumbered));
}

// ---- 确认 -------------------------------------------------------------------------

void frmXWBH::commSetBH_Click()
{
    txtEdit->closeEditor();
    // Answering No stores nothing.
    if (!m_state.msg->askYesNo(u"提示信息"_s, u"真的要确认编号吗？"_s))
        return;

    const ConfirmOutcome out = confirmNumbers(m_state.folder, numberingKindOf(m_state.gDBKind), m_state.gDBFile,
                                              m_state.gTable, gridRows());
    switch (out.status) {
    case ConfirmOutcome::Refused: {
        // out.refused names the category whose highest tail lies outside its range.
        const CertCategory &c = *out.refused;
        m_state.msg->critical(u"错误信息"_s, u"“"_s + c.displayName() + u"”的最大尾号“"_s + out.refusedTail
                                                 + u"”不是 0 到 "_s + QString::number(c.maxSerial)
                                                 + u" 之间的流水号，编号没有保存。\r请改正该类别的证书编号后再确认。"_s);
        return;
    }
    case ConfirmOutcome::Failed:
        m_state.msg->critical(u"错误信息"_s, u"编号过程中出现错误，请确认所有参数设置均正确"_s);
        return;
    case ConfirmOutcome::Done:
        break;
    }
    // Each box shows its category's stored counter, where one was stored.
    for (int i = 0; i < kCategoryCount; ++i)
        if (out.maxima[i])
            m_boxes[i]->setText(*out.maxima[i]);
    m_state.msg->show(Messenger::NoIcon, u"提示信息"_s, u"成功编号"_s);
}

// ---- 清空编号 -----------------------------------------------------------------------

void frmXWBH::commClear_Click()
{
    txtEdit->closeEditor();
    const NumberingKind *kind = numberingKindOf(m_state.gDBKind);
    // Default outcome for a kind without numbers: no counter is cleared, but the grid's number and
    // date columns are still blanked.
    ClearOutcome out;
    if (kind) {
        out = clearCounters(m_state.folder, kind->code, m_state.gTable);
        if (!out.ok) {
            // Nothing was removed; the grid keeps its numbers too.
            showEngineErrors(*m_state.msg, out.errors, Messenger::Critical, u"错误信息"_s);
            return;
        }
    }

    Grid1->setRedraw(false);
    for (int r = 1; r < Grid1->rows(); ++r) {
        // A single blank, not empty text.
        Grid1->setTextMatrix(r, 3, u" "_s);
        Grid1->setTextMatrix(r, 4, u" "_s);
    }
    Grid1->setRedraw(true);

    for (int i = 0; i < kCategoryCount; ++i) {
        if (!out.boxes[i])
            continue;
        m_boxes[i]->setText(*out.boxes[i]);
        // The running serial follows the box only when its text reads as a number.
        if (const std::optional<qint64> v = serialValue(*out.boxes[i]))
            m_serials[i] = v;
    }
}
