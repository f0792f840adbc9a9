#pragma once

#include "widgets/noescapedialog.h"
#include <QString>

#include <array>

struct AppState;
class QListWidget;
class QPushButton;
class QTableWidget;

// The code-table editor: lists the code tables of the management database,
// edits one in a grid and writes it back as a whole.
class frmParam : public NoEscapeDialog
{
    Q_OBJECT

public:
    frmParam(AppState &state, QWidget *parent = nullptr);

    struct CodeTable
    {
        QString caption;   // shown in the list
        QString table;     // table in the management database
    };
    // The 23 code tables in list order.
    static const std::array<CodeTable, 23> &codeTables();

    // Grid columns.
    enum Column { ColNumber = 0, ColCode = 1, ColText = 2, ColSpare = 3 };

    // The handlers, callable from tests.
    void List1_Click();            // loads the table of the selected caption
    void commAdd_Click();
    void commDel_Click();
    bool commUpdate_Click();       // false when the table was left as it was

    // The table being edited.
    QString currentTable() const { return m_table; }

    QListWidget *List1 = nullptr;
    QTableWidget *Grid1 = nullptr;
    QPushButton *commAdd = nullptr;
    QPushButton *commDel = nullptr;
    QPushButton *commUpdate = nullptr;
    QPushButton *commCancel = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Cuts the grid to its header row.
    void clearGrid();
    // Appends a row; rowId is the stored row it came from (0 for a new row).
    void appendRow(const QString &number, const QString &code, const QString &text,
                   const QString &spare, qint64 rowId);
    qint64 rowIdOf(int row) const;

    AppState &m_state;
    QString m_table;
    // The grid holds the rows of m_table: false after a failed load, whose
    // empty grid must never be written over the table.
    bool m_loaded = false;
};
