#include "data/recordgrid.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace {

Qt::Alignment alignmentFor(QChar c)
{
    switch (c.unicode()) {
    case u'<': return Qt::AlignLeft | Qt::AlignVCenter;
    case u'^': return Qt::AlignHCenter | Qt::AlignVCenter;
    case u'>': return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

RecordGrid::RecordGrid(QWidget *parent)
    : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setRowCount(1);
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (row >= 1 && row != previousRow)
                    emit currentDataRowChanged(row);
            });
}

void RecordGrid::setFormatString(const QString &format)
{
    const QStringList cols = format.split(u'|');
    setColumnCount(int(cols.size()));
    if (rowCount() < 1)
        setRowCount(1);
    for (int c = 0; c < cols.size(); ++c) {
        QString caption = cols.at(c);
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        if (!caption.isEmpty() && QStringView(u"<^>").contains(caption.at(0))) {
            align = alignmentFor(caption.at(0));
            caption.remove(0, 1);
        }
        auto *item = new QTableWidgetItem(caption);
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(palette().button());
        setItem(0, c, item);
        // Remember the data alignment of the column in the header item.
        item->setData(Qt::UserRole, int(align));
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
    setRowCount(qMax(1, n));
}

void RecordGrid::addItem(const QString &tabText, int position)
{
    const int at = (position < 0 || position > rowCount()) ? rowCount() : position;
    insertRow(at);
    const QStringList cells = tabText.split(u'\t');
    for (int c = 0; c < columnCount(); ++c) {
        auto *item = new QTableWidgetItem(c < cells.size() ? cells.at(c) : QString());
        const QTableWidgetItem *head = this->item(0, c);
        if (head)
            item->setTextAlignment(Qt::Alignment(head->data(Qt::UserRole).toInt()));
        setItem(at, c, item);
    }
}

void RecordGrid::removeItem(int row)
{
    if (row >= 1 && row < rowCount())
        removeRow(row);
}

QString RecordGrid::textMatrix(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void RecordGrid::setTextMatrix(int row, int col, const QString &text)
{
    QTableWidgetItem *it = item(row, col);
    if (it)
        it->setText(text);
    else
        setItem(row, col, new QTableWidgetItem(text));
}

int RecordGrid::row() const
{
    return currentRow();
}

void RecordGrid::setRow(int row)
{
    if (row >= 0 && row < rowCount())
        setCurrentCell(row, qMax(0, currentColumn()));
}

int RecordGrid::topRow() const
{
    const int r = rowAt(0);
    return r < 0 ? 0 : r;
}

void RecordGrid::setTopRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    verticalScrollBar()->setValue(row);
    scrollToItem(item(row, 0), QAbstractItemView::PositionAtTop);
}

void RecordGrid::setRedraw(bool on)
{
    setUpdatesEnabled(on);
}
