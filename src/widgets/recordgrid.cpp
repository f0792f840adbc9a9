#include "widgets/recordgrid.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

constexpr int kAlignRole = Qt::UserRole;
constexpr int kCellPadding = 8;   // both sides together

Qt::Alignment alignmentFor(QChar c)
{
    switch (c.unicode()) {
    case u'^': return Qt::AlignHCenter | Qt::AlignVCenter;
    case u'>': return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

RecordGrid::RecordGrid(QWidget *parent)
    : QTableWidget(parent)
{
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setWordWrap(false);
    setRowCount(1);
    setRowHidden(0, true);
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (row >= 1 && row != previousRow)
                    emit currentDataRowChanged(row);
            });
}

int RecordGrid::captionWidth(const QString &caption) const
{
    const QFontMetrics fm(horizontalHeader()->font());
    return fm.horizontalAdvance(caption) + kCellPadding;
}

void RecordGrid::setFormatString(const QString &format)
{
    const QStringList cols = format.split(u'|');
    setColumnCount(int(cols.size()));
    if (rowCount() < 1)
        setRowCount(1);
    setRowHidden(0, true);
    for (int c = 0; c < cols.size(); ++c) {
        QString caption = cols.at(c);
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        if (!caption.isEmpty() && QStringView(u"<^>").contains(caption.at(0))) {
            align = alignmentFor(caption.at(0));
            caption.remove(0, 1);
        }
        // Row 0 keeps the caption (read through textMatrix(0, c)) and the
        // column's data alignment; the header shows the caption.
        auto *cell = new QTableWidgetItem(caption);
        cell->setFlags(Qt::ItemIsEnabled);
        cell->setData(kAlignRole, int(align));
        cell->setTextAlignment(Qt::AlignCenter);
        setItem(0, c, cell);
        auto *head = new QTableWidgetItem(caption);
        head->setTextAlignment(Qt::AlignCenter);
        head->setToolTip(caption);
        setHorizontalHeaderItem(c, head);
        setColumnWidth(c, captionWidth(caption));
        // Rows that exist already take the column's alignment.
        for (int r = 1; r < rowCount(); ++r)
            if (QTableWidgetItem *it = item(r, c))
                it->setTextAlignment(align);
    }
}

void RecordGrid::setColWidthTwips(int col, int twips)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    setColumnWidth(col, int(twips * dpi / 1440.0 + 0.5));
}

void RecordGrid::setRows(int n)
{
    const QSignalBlocker blocker(this);
    setRowCount(qMax(1, n));
    setRowHidden(0, true);
}

QTableWidgetItem *RecordGrid::makeCell(int col, const QString &text) const
{
    auto *cell = new QTableWidgetItem(text);
    if (const QTableWidgetItem *head = item(0, col)) {
        const QVariant align = head->data(kAlignRole);
        if (align.isValid())
            cell->setTextAlignment(Qt::Alignment(align.toInt()));
    }
    return cell;
}

void RecordGrid::fillRow(int row, const QStringList &cells)
{
    for (int c = 0; c < columnCount(); ++c)
        setItem(row, c, makeCell(c, c < cells.size() ? cells.at(c) : QString()));
}

void RecordGrid::addItem(const QString &tabText, int position)
{
    const QSignalBlocker blocker(this);
    const int at = (position < 1 || position > rowCount()) ? rowCount() : position;
    insertRow(at);
    fillRow(at, tabText.split(u'\t'));
}

void RecordGrid::removeItem(int row)
{
    if (row < 1 || row >= rowCount())
        return;
    const QSignalBlocker blocker(this);
    removeRow(row);
}

void RecordGrid::setRowText(int row, const QString &tabText)
{
    if (row < 1 || row >= rowCount())
        return;
    const QSignalBlocker blocker(this);
    fillRow(row, tabText.split(u'\t'));
}

QString RecordGrid::textMatrix(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void RecordGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return;
    if (QTableWidgetItem *it = item(row, col))
        it->setText(text);
    else
        setItem(row, col, makeCell(col, text));
    if (row == 0) {
        QTableWidgetItem *head = horizontalHeaderItem(col);
        if (!head) {
            head = new QTableWidgetItem;
            setHorizontalHeaderItem(col, head);
        }
        head->setText(text);
        head->setToolTip(text);
    }
}

int RecordGrid::row() const
{
    return currentRow();
}

void RecordGrid::setRow(int row)
{
    if (row >= 1 && row < rowCount())
        setCurrentCell(row, qMax(0, currentColumn()));
}

int RecordGrid::topRow() const
{
    if (m_pendingTopRow >= 0)
        return m_pendingTopRow;
    const int r = rowAt(0);
    return r < 0 ? (rowCount() > 1 ? 1 : 0) : r;
}

void RecordGrid::setTopRow(int row)
{
    if (row < 1 || row >= rowCount())
        return;
    m_pendingTopRow = row;
    if (isVisible())
        applyTopRow();
}

void RecordGrid::applyTopRow()
{
    if (m_pendingTopRow < 1 || m_pendingTopRow >= rowCount()) {
        m_pendingTopRow = -1;
        return;
    }
    const int target = m_pendingTopRow;
    m_pendingTopRow = -1;
    updateGeometries();
    scrollTo(model()->index(target, 0), QAbstractItemView::PositionAtTop);
}

bool RecordGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid()) {
            QToolTip::showText(help->globalPos(), index.data().toString(), viewport(), visualRect(index));
            return true;
        }
    }
    return QTableWidget::viewportEvent(event);
}

void RecordGrid::showEvent(QShowEvent *event)
{
    QTableWidget::showEvent(event);
    if (m_pendingTopRow >= 0)
        applyTopRow();
}

void RecordGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    if (m_pendingTopRow >= 0 && isVisible())
        applyTopRow();
}

void RecordGrid::setRedraw(bool on)
{
    setUpdatesEnabled(on);
}
