#pragma once

#include <QString>
#include <QStringList>

// What the record routines use of a record grid: row 0 is the header row,
// data rows start at row 1, rows() counts the header too, and a row is added
// from its cells, one value each. The record grid of the windows implements
// it; the record routines never see a widget.
class GridRows
{
public:
    virtual ~GridRows() = default;

    // Rows including the header row 0.
    virtual int rows() const = 0;
    // Sets the row count (never below 1: the header stays).
    virtual void setRows(int n) = 0;
    // Adds a row of cells at position (or at the end when -1 or past the end;
    // never before row 1). Missing cells are empty; each value is kept whole.
    virtual void addRow(const QStringList &cells, int position = -1) = 0;
    // Removes a data row.
    virtual void removeItem(int row) = 0;
    // Replaces the cells of an existing data row.
    virtual void setRowCells(int row, const QStringList &cells) = 0;
    virtual QString textMatrix(int row, int col) const = 0;
    virtual void setTextMatrix(int row, int col, const QString &text) = 0;
    // Current row (the header row 0 counts; -1 when none).
    virtual int row() const = 0;
    virtual void setRow(int row) = 0;
    // Scrolls so that the row is the first visible data row.
    virtual void setTopRow(int row) = 0;
    // Redraw off while many rows change, on again afterwards.
    virtual void setRedraw(bool on) = 0;
    // Stops (or restarts) the grid's change reports; returns the previous state.
    virtual bool blockRowSignals(bool block) = 0;
    // The first data row whose cell of the column equals the text without
    // regard to case, or -1.
    virtual int findRow(int col, const QString &text) const
    {
        for (int r = 1; r < rows(); ++r)
            if (textMatrix(r, col).compare(text, Qt::CaseInsensitive) == 0)
                return r;
        return -1;
    }
};

// Keeps a grid's change reports off while it lives: the routines' own row
// changes are no user's choice of a row.
class GridSignalBlocker
{
public:
    explicit GridSignalBlocker(GridRows &grid) : m_grid(grid), m_was(grid.blockRowSignals(true)) {}
    ~GridSignalBlocker() { m_grid.blockRowSignals(m_was); }
    GridSignalBlocker(const GridSignalBlocker &) = delete;
    GridSignalBlocker &operator=(const GridSignalBlocker &) = delete;

private:
    GridRows &m_grid;
    bool m_was;
};
