#include "widgets/celleditor.h"

#include "widgets/recordgrid.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollBar>

CellEditor::CellEditor(RecordGrid *grid)
    : QLineEdit(grid->viewport()), m_grid(grid)
{
    setObjectName(QStringLiteral("txtEdit"));
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor(0, 0, 192));
    pal.setColor(QPalette::Text, pal.color(QPalette::Window));
    setPalette(pal);
    hide();
    // A scroll moves the cells away from under the editor: it closes.
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (isOpen())
            closeEditor();
    });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (isOpen())
            closeEditor();
    });
}

void CellEditor::openAt(int row, int col)
{
    if (!m_grid || row < 1 || row >= m_grid->rows() || col < 0 || col >= m_grid->cols())
        return;
    if (isOpen())
        writeBack();
    m_row = row;
    m_col = col;
    const QRect cell = m_grid->visualRect(m_grid->model()->index(row, col));
    setFont(m_grid->font());
    setGeometry(cell.x(), cell.y(), qMax(0, m_grid->columnWidth(col) - 1), m_grid->rowHeight(row));
    setText(m_grid->textMatrix(row, col));
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void CellEditor::writeBack()
{
    if (!m_grid || m_row < 0)
        return;
    const int row = m_row;
    const int col = m_col;
    m_row = -1;
    m_col = -1;
    if (row < m_grid->rows() && col < m_grid->cols()) {
        m_grid->setTextMatrix(row, col, text());
        emit cellWritten(row, col, text());
    }
}

void CellEditor::closeEditor()
{
    // Closed already (the focus went elsewhere): the focus stays where it went.
    if (m_closing > 0 || !isOpen())
        return;
    ++m_closing;
    writeBack();
    hide();
    if (m_grid)
        m_grid->setFocus(Qt::OtherFocusReason);
    --m_closing;
}

void CellEditor::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A window losing its activation keeps the edit open.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (isOpen() && m_closing == 0) {
        ++m_closing;
        writeBack();
        hide();
        --m_closing;
    }
}

void CellEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        closeEditor();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();   // no key drops an edit
        return;
    }
    QLineEdit::keyPressEvent(event);
}
