#pragma once

#include "data/gridrows.h"

#include <QTableWidget>

// The record grid of every list of students (GridRows for the record
// routines): row 0 is the header row, data rows start at row 1, rows() counts
// the header too, and a row is added from one tab-separated text.
//
// Row 0 is a real row of the table (its cells hold the captions, so
// textMatrix(0, c) reads them), but it is hidden and its captions are shown by
// the horizontal header instead: the header row stays in place when the data
// rows scroll, and it can never become the current row by mouse or keyboard.
// Structural changes (adding, removing, setting the row count) never report a
// change of the current row; only the user and setRow() do.
class RecordGrid : public QTableWidget, public GridRows
{
    Q_OBJECT
public:
    explicit RecordGrid(QWidget *parent = nullptr);

    // Header captions, alignments and widths from a format string:
    // columns separated by "|", each caption optionally preceded by "<" (left),
    // "^" (centre) or ">" (right). Sets the column count, writes row 0 and
    // makes each column as wide as its caption (blanks included).
    void setFormatString(const QString &format);
    // Column width in twips (converted with the screen's resolution).
    void setColWidthTwips(int col, int twips);

    // Rows including the header row 0.
    int rows() const override { return rowCount(); }
    // Sets the row count (never below 1: the header stays).
    void setRows(int n) override;
    int cols() const { return columnCount(); }

    // Adds a row from a tab-separated text at position (or at the end when -1
    // or past the end; never before row 1).
    void addItem(const QString &tabText, int position = -1) override;
    // Removes a data row.
    void removeItem(int row) override;
    // Replaces the cells of an existing data row from a tab-separated text.
    void setRowText(int row, const QString &tabText) override;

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

signals:
    // The user or the program (setRow) made another data row current.
    void currentDataRowChanged(int row);

protected:
    // The tooltip shows the text of the cell under the pointer.
    bool viewportEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QTableWidgetItem *makeCell(int col, const QString &text) const;
    void fillRow(int row, const QStringList &cells);
    void applyTopRow();
    int captionWidth(const QString &caption) const;

    int m_pendingTopRow = -1;
};
