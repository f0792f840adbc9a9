#include "award/xwbhcelleditor.h"

#include "widgets/recordgrid.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollBar>

XwbhCellEditor::XwbhCellEditor(RecordGrid *grid)
    : QLineEdit(grid->viewport())
    , m_grid(grid)
{
    setObjectName(QStringLiteral("txtEdit"));
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor(0, 0, 192));
    p.setColor(QPalette::Text, p.color(QPalette::Window));
    p.setColor(QPalette::Highlight, QColor(0, 0, 96));
    p.setColor(QPalette::HighlightedText, p.color(QPalette::Window));
    setPalette(p);
    setAutoFillBackground(true);
    hide();

    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &XwbhCellEditor::closeEditor);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &XwbhCellEditor::closeEditor);
}

void XwbhCellEditor::openAt(int row, int col)
{
    if (row < 1 || row >= m_grid->rows() || col < 0 || col >= m_grid->cols())
        return;
    if (!isHidden())
        closeEditor();
    m_row = row;
    m_col = col;
    setFont(m_grid->font());
    placeEditBox();
    setText(m_grid->textMatrix(row, col));
    show();
    raise();
    setFocus(Qt::MouseFocusReason);
}

void XwbhCellEditor::placeEditBox()
{
    // The cell's rectangle in the viewport, which scrolls with the grid.
    const QRect cell = m_grid->visualRect(m_grid->model()->index(m_row, m_col));
    setGeometry(cell);
}

void XwbhCellEditor::writeBack()
{
    if (m_row < 1 || m_row >= m_grid->rows())
        return;
    m_grid->setTextMatrix(m_row, m_col, text());
    emit written(m_row, m_col, text());
}

void XwbhCellEditor::closeEditor()
{
    if (isHidden() || m_closing)
        return;
    m_closing = true;
    writeBack();
    const bool hadFocus = hasFocus();
    hide();
    if (hadFocus)
        m_grid->setFocus(Qt::OtherFocusReason);
    m_closing = false;
}

void XwbhCellEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        closeEditor();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void XwbhCellEditor::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A message box or another window taking the focus for a moment is no
    // move inside the window: the editor stays open.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    closeEditor();
}
