#pragma once

#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <QTableWidget>

// The cells of a grid that its columns cut: those whose text needs more room
// than the column gives, as the grid's own item delegate measures it. Each as
// "row/column: text"; empty when every cell shows whole. The header row counts
// by its captions in the horizontal header.
inline QStringList cutCells(const QTableWidget *grid)
{
    QStringList cut;
    QStyleOptionViewItem option;
    option.initFrom(grid->viewport());
    option.font = grid->font();
    option.fontMetrics = QFontMetrics(grid->font());
    option.widget = grid;
    for (int r = 0; r < grid->rowCount(); ++r) {
        if (grid->isRowHidden(r))
            continue;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QModelIndex index = grid->model()->index(r, c);
            if (grid->itemDelegateForIndex(index)->sizeHint(option, index).width() > grid->columnWidth(c))
                cut.append(QString::number(r) + u'/' + QString::number(c) + u": " + index.data().toString());
        }
    }
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem *head = grid->horizontalHeaderItem(c);
        const QString caption = head ? head->text() : QString();
        if (QFontMetrics(grid->font()).horizontalAdvance(caption) > grid->columnWidth(c))
            cut.append(u"0/" + QString::number(c) + u": " + caption);
    }
    return cut;
}
