#pragma once

#include <QLineEdit>
#include <QPointer>

class RecordGrid;

// The in-place editor of a record grid's cells: a borderless box laid over a
// cell with the cell's text. Its text goes back into that cell whenever it
// loses the focus (Enter, a click elsewhere, another cell opened); Enter and
// a scroll of the grid close it. There is no key that drops an edit. It
// writes into the grid only: the window that owns the grid stores the cells
// by an operation of its own.
class CellEditor : public QLineEdit
{
    Q_OBJECT
public:
    explicit CellEditor(RecordGrid *grid);

    // Lays the editor over the cell with the grid's font, the column's width
    // less one pixel and the row's height, the cell's text, in front, with
    // the focus. An edit still open is written into its own cell first.
    void openAt(int row, int col);
    // Writes the text back into its cell, hides the editor and gives the grid
    // the focus; nothing when the editor is not open (a click on another
    // control closed it and left the focus with that control).
    void closeEditor();

    bool isOpen() const { return m_row >= 0; }
    int editRow() const { return m_row; }
    int editCol() const { return m_col; }

signals:
    // The text went back into the cell.
    void cellWritten(int row, int col, const QString &text);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void writeBack();

    QPointer<RecordGrid> m_grid;
    int m_row = -1;
    int m_col = -1;
    int m_closing = 0;
};
