#pragma once

#include <QTableWidget>

// The record grid of every list of students. It keeps the old flex grid's
// model: row 0 is the header row (a fixed row drawn like a header), data rows
// start at row 1, rows() counts the header too, and a row is added from one
// tab-separated text.
class RecordGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit RecordGrid(QWidget *parent = nullptr);

    // Header captions, alignments and widths in the flex grid's format string:
    // columns separated by "|", each caption optionally preceded by "<" (left),
    // "^" (centre) or ">" (right). Sets the column count and writes row 0.
    void setFormatString(const QString &format);
    // Column width in twips (converted with the screen's resolution).
    void setColWidthTwips(int col, int twips);

    // Rows including the header row 0.
    int rows() const { return rowCount(); }
    // Sets the row count (never below 1: the header stays).
    void setRows(int n);
    int cols() const { return columnCount(); }

    // Adds a row from a tab-separated text at position (or at the end when -1).
    void addItem(const QString &tabText, int position = -1);
    // Removes a data row.
    void removeItem(int row);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);

    // Current row (the header row 0 counts; -1 when none) and the top visible row.
    int row() const;
    void setRow(int row);
    int topRow() const;
    void setTopRow(int row);

    // Redraw off while many rows change, on again afterwards.
    void setRedraw(bool on);

signals:
    // The user or the program made another data row current.
    void currentDataRowChanged(int row);
};
