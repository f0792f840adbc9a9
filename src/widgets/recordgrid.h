#pragma once

#include "data/gridrows.h"

#include <QTableWidget>

// The record grid of every list of students (GridRows for the record
// routines): row 0 is the header row, data rows start at row 1, rows() counts
// the header too, and a row is added from its cells, one value each: a value
// holding a tab or a line break stays one cell and reads back unchanged (the
// cell shows such characters as blanks, as the cell editor does).
//
// Row 0 is a real row of the table (its cells hold the captions, so
// textMatrix(0, c) reads them), but it is hidden and its captions are shown by
// the horizontal header instead: the header row stays in place when the data
// rows scroll, and it can never become the current row by mouse or keyboard.
// Structural changes (adding, removing, setting the row count) never report a
// change of the current row; only the user and setRow() do.
//
// Every column is at least as wide as its caption and as the widest value set
// into it since the grid was last emptied, so that no value shows cut; emptying
// the grid (setRows(1)) or a new format string starts again from the captions.
class RecordGrid : public QTableWidget, public GridRows
{
    Q_OBJECT
public:
    explicit RecordGrid(QWidget *parent = nullptr);
    ~RecordGrid() override;

    // Header captions, alignments and widths from a format string:
    // columns separated by "|", each caption optionally preceded by "<" (left),
    // "^" (centre) or ">" (right). Sets the column count, writes row 0 and
    // makes each column as wide as its caption (blanks included).
    void setFormatString(const QString &format);
    // Column width in twips (converted with the screen's resolution); the
    // column still widens for a wider value.
    void setColWidthTwips(int col, int twips);

    // Rows including the header row 0.
    int rows() const override { return rowCount(); }
    // Sets the row count (never below 1: the header stays).
    void setRows(int n) override;
    int cols() const { return columnCount(); }

    // Adds a row of cells at position (or at the end when -1 or past the end;
    // never before row 1). Missing cells are empty.
    void addRow(const QStringList &cells, int position = -1) override;
    // Removes a data row.
    void removeItem(int row) override;
    // Replaces the cells of an existing data row; its key stays.
    void setRowCells(int row, const QStringList &cells) override;
    // The cells of a row, one value each.
    QStringList rowCells(int row) const;

    // A value kept with a data row that the grid never shows: the record the
    // row came from, so that a write-back reaches that record and no other.
    // It stays with the row when its cells are replaced.
    void setRowKey(int row, const QVariant &key);
    QVariant rowKey(int row) const;

    QString textMatrix(int row, int col) const override;
    void setTextMatrix(int row, int col, const QString &text) override;

    // Current row (the header row 0 counts; -1 when none) and the top visible row.
    int row() const override;
    void setRow(int row) override;
    int topRow() const;
    // Scrolls so that the row is the first visible data row (as far as the
    // scroll range allows). Before the grid is shown the row is remembered
    // and applied when it is.
    void setTopRow(int row) override;

    // Redraw off while many rows change, on again afterwards.
    void setRedraw(bool on) override;
    bool blockRowSignals(bool block) override { return blockSignals(block); }
    // Through an index of the column's values, kept while rows are added at
    // the end and cells are set (a save adds one row to a grid of thousands),
    // made again after any other change.
    int findRow(int col, const QString &text) const override;

signals:
    // The user or the program (setRow) made another data row current.
    void currentDataRowChanged(int row);

protected:
    // The tooltip shows the text of the cell under the pointer.
    bool viewportEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QTableWidgetItem *makeCell(int col, const QString &text) const;
    void setCell(int row, int col, const QString &text);
    void fillRow(int row, const QStringList &cells);
    void applyTopRow();
    int captionWidth(const QString &caption) const;
    int baseWidth(int col) const;
    // The column's base width or its widest value, whichever is wider.
    int fittedWidth(int col) const;
    int valueWidth(const QString &text) const;
    void widenFor(int col, const QString &text);
    void fitColumns();

    // The index of findRow: each data row's value of one column folded to one
    // case, and the first row of each value (empty values are not indexed).
    struct RowIndex
    {
        int col = -1;
        bool valid = false;
        QStringList keys;          // by row; keys[0] for the header row is unused
        QHash<QString, int> first;
    };
    void buildIndex(int col) const;
    void indexRowsInserted(int first, int last);
    void indexRowsRemoved(int first, int last);
    void indexCellsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void dropIndex() { m_index.valid = false; }

    int m_pendingTopRow = -1;
    QList<int> m_twipWidths;   // per column: a width set in twips, 0 for the caption's
    mutable RowIndex m_index;
};
