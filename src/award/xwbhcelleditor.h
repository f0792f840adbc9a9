#pragma once

#include <QLineEdit>

class RecordGrid;

// The numbering window's in-place cell editor: a borderless line edit laid
// over a grid cell, in white on dark blue. Its text is written back into the
// cell at which it was opened whenever it loses the focus or is hidden; Enter
// closes it and gives the focus to the grid, and a scroll of the grid closes
// it. There is no cancel key: what was typed always reaches the cell.
class XwbhCellEditor : public QLineEdit
{
    Q_OBJECT
public:
    explicit XwbhCellEditor(RecordGrid *grid);

    // Opens the editor over a data cell with the cell's text and gives it the focus.
    void openAt(int row, int col);
    // Writes the text back and hides the editor (nothing when it is hidden).
    void closeEditor();

    int editRow() const { return m_row; }
    int editCol() const { return m_col; }

signals:
    // The text went back into the cell at (row, col).
    void written(int row, int col, const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void placeEditBox();
    void writeBack();

    RecordGrid *m_grid = nullptr;
    int m_row = -1;
    int m_col = -1;
    bool m_closing = false;
};
