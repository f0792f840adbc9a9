#include "widgets/recordgrid.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

constexpr int kAlignRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;   // on the row's cell of column 0
constexpr int kCellPadding = 8;   // both sides together

// A cell's text as drawn: on one line, tabs and line breaks shown as blanks.
QString shownText(const QString &text)
{
    QString shown = text;
    for (QChar &c : shown)
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return shown;
}

// Draws each value on its one line, whatever control characters it holds.
class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        return shownText(QStyledItemDelegate::displayText(value, locale));
    }
};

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
    setItemDelegate(new CellDelegate(this));
    setRowCount(1);
    setRowHidden(0, true);
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (row >= 1 && row != previousRow)
                    emit currentDataRowChanged(row);
            });
    // The model reports every change, whoever makes it (also with the
    // widget's own signals blocked), so the index of findRow follows them all.
    QAbstractItemModel *m = model();
    connect(m, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { indexRowsInserted(first, last); });
    connect(m, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int last) { indexRowsRemoved(first, last); });
    connect(m, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &tl, const QModelIndex &br) { indexCellsChanged(tl, br); });
    const auto drop = [this] { dropIndex(); };
    connect(m, &QAbstractItemModel::modelReset, this, drop);
    connect(m, &QAbstractItemModel::layoutChanged, this, drop);
    connect(m, &QAbstractItemModel::rowsMoved, this, drop);
    connect(m, &QAbstractItemModel::columnsInserted, this, drop);
    connect(m, &QAbstractItemModel::columnsRemoved, this, drop);
    connect(m, &QAbstractItemModel::columnsMoved, this, drop);
}

RecordGrid::~RecordGrid()
{
    // The table's model outlives this part of the grid (the table deletes it),
    // and the reports it makes then must not reach the index.
    disconnect(model(), nullptr, this, nullptr);
}

void RecordGrid::buildIndex(int col) const
{
    m_index = RowIndex{col, true, {}, {}};
    const int n = rowCount();
    m_index.keys.reserve(n);
    m_index.keys.append(QString());
    for (int r = 1; r < n; ++r) {
        const QString key = textMatrix(r, col).toCaseFolded();
        m_index.keys.append(key);
        if (!key.isEmpty() && !m_index.first.contains(key))
            m_index.first.insert(key, r);
    }
}

int RecordGrid::findRow(int col, const QString &text) const
{
    const QString key = text.toCaseFolded();
    if (key.isEmpty() || col < 0 || col >= columnCount())
        return GridRows::findRow(col, text);
    if (!m_index.valid || m_index.col != col)
        buildIndex(col);
    return m_index.first.value(key, -1);
}

void RecordGrid::indexRowsInserted(int first, int last)
{
    // Rows added at the end come empty; their cells are indexed as they are set.
    if (m_index.valid && first == m_index.keys.size()) {
        for (int r = first; r <= last; ++r)
            m_index.keys.append(QString());
        return;
    }
    dropIndex();
}

void RecordGrid::indexRowsRemoved(int first, int last)
{
    if (!m_index.valid || first < 1 || last != m_index.keys.size() - 1) {
        dropIndex();
        return;
    }
    // Rows gone from the end: a value whose first row went is in no row above it.
    for (int r = first; r <= last; ++r) {
        const QString &key = m_index.keys.at(r);
        if (!key.isEmpty() && m_index.first.value(key) == r)
            m_index.first.remove(key);
    }
    m_index.keys.resize(first);
}

void RecordGrid::indexCellsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!m_index.valid || m_index.col < topLeft.column() || m_index.col > bottomRight.column())
        return;
    for (int r = qMax(1, topLeft.row()); r <= bottomRight.row(); ++r) {
        if (r >= m_index.keys.size()) {
            dropIndex();
            return;
        }
        const QString key = textMatrix(r, m_index.col).toCaseFolded();
        const QString old = m_index.keys.at(r);
        if (key == old)
            continue;
        if (!old.isEmpty() && m_index.first.value(old) == r) {
            dropIndex();   // the value's next row is not known: made again when asked
            return;
        }
        m_index.keys[r] = key;
        if (!key.isEmpty()) {
            const auto at = m_index.first.find(key);
            if (at == m_index.first.end())
                m_index.first.insert(key, r);
            else
                *at = qMin(*at, r);
        }
    }
}

int RecordGrid::captionWidth(const QString &caption) const
{
    const QFontMetrics fm(horizontalHeader()->font());
    return fm.horizontalAdvance(caption) + kCellPadding;
}

int RecordGrid::baseWidth(int col) const
{
    const int twips = col < m_twipWidths.size() ? m_twipWidths.at(col) : 0;
    if (twips > 0) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
        return int(twips * dpi / 1440.0 + 0.5);
    }
    const QTableWidgetItem *head = horizontalHeaderItem(col);
    return captionWidth(head ? head->text() : QString());
}

int RecordGrid::valueWidth(const QString &text) const
{
    if (text.isEmpty())
        return 0;
    // The delegate's margin on either side, the grid line and a pixel for rounding.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return fontMetrics().horizontalAdvance(shownText(text)) + 2 * margin + 2;
}

void RecordGrid::widenFor(int col, const QString &text)
{
    const int need = valueWidth(text);
    if (need > columnWidth(col))
        setColumnWidth(col, need);
}

int RecordGrid::fittedWidth(int col) const
{
    int width = baseWidth(col);
    for (int r = 1; r < rowCount(); ++r)
        if (const QTableWidgetItem *it = item(r, col))
            width = qMax(width, valueWidth(it->text()));
    return width;
}

void RecordGrid::fitColumns()
{
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, fittedWidth(c));
}

void RecordGrid::setFormatString(const QString &format)
{
    const QStringList cols = format.split(u'|');
    setColumnCount(int(cols.size()));
    m_twipWidths = QList<int>(cols.size(), 0);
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
        // Rows that exist already take the column's alignment.
        for (int r = 1; r < rowCount(); ++r)
            if (QTableWidgetItem *it = item(r, c))
                it->setTextAlignment(align);
    }
    fitColumns();
}

void RecordGrid::setColWidthTwips(int col, int twips)
{
    if (col < 0 || col >= columnCount())
        return;
    if (m_twipWidths.size() < columnCount())
        m_twipWidths.resize(columnCount(), 0);
    m_twipWidths[col] = qMax(0, twips);
    setColumnWidth(col, fittedWidth(col));
}

void RecordGrid::setRows(int n)
{
    const QSignalBlocker blocker(this);
    const bool emptied = n <= 1 && rowCount() > 1;
    setRowCount(qMax(1, n));
    setRowHidden(0, true);
    // An emptied grid starts again from its captions.
    if (emptied)
        fitColumns();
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

void RecordGrid::setCell(int row, int col, const QString &text)
{
    // An existing cell keeps what else it holds (the row's key, a colour).
    if (QTableWidgetItem *it = item(row, col))
        it->setText(text);
    else
        setItem(row, col, makeCell(col, text));
    if (row >= 1)
        widenFor(col, text);
}

void RecordGrid::fillRow(int row, const QStringList &cells)
{
    for (int c = 0; c < columnCount(); ++c)
        setCell(row, c, c < cells.size() ? cells.at(c) : QString());
}

void RecordGrid::addRow(const QStringList &cells, int position)
{
    const QSignalBlocker blocker(this);
    const int at = (position < 1 || position > rowCount()) ? rowCount() : position;
    insertRow(at);
    fillRow(at, cells);
}

void RecordGrid::removeItem(int row)
{
    if (row < 1 || row >= rowCount())
        return;
    const QSignalBlocker blocker(this);
    removeRow(row);
}

void RecordGrid::setRowCells(int row, const QStringList &cells)
{
    if (row < 1 || row >= rowCount())
        return;
    const QSignalBlocker blocker(this);
    fillRow(row, cells);
}

QStringList RecordGrid::rowCells(int row) const
{
    QStringList cells;
    for (int c = 0; c < columnCount(); ++c)
        cells.append(textMatrix(row, c));
    return cells;
}

void RecordGrid::setRowKey(int row, const QVariant &key)
{
    if (row < 1 || row >= rowCount() || columnCount() < 1)
        return;
    if (!item(row, 0))
        setItem(row, 0, makeCell(0, QString()));
    item(row, 0)->setData(kKeyRole, key);
}

QVariant RecordGrid::rowKey(int row) const
{
    const QTableWidgetItem *it = row >= 1 ? item(row, 0) : nullptr;
    return it ? it->data(kKeyRole) : QVariant();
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
    setCell(row, col, text);
    if (row == 0) {
        QTableWidgetItem *head = horizontalHeaderItem(col);
        if (!head) {
            head = new QTableWidgetItem;
            setHorizontalHeaderItem(col, head);
        }
        head->setText(text);
        head->setToolTip(text);
        setColumnWidth(col, qMax(columnWidth(col), baseWidth(col)));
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

void RecordGrid::changeEvent(QEvent *event)
{
    QTableWidget::changeEvent(event);
    // Another font needs other widths.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitColumns();
}

void RecordGrid::setRedraw(bool on)
{
    setUpdatesEnabled(on);
}
