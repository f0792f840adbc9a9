#pragma once

#include "award/numbering.h"
#include "widgets/noescapedialog.h"

#include <QList>
#include <QString>

#include <array>

struct AppState;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordGrid;
class CellEditor;

// The numbering window (学位编号): lists the students of a chosen batch table
// with their certificate numbers and award dates, shows the last serial of
// every certificate category, numbers the students without a number, writes
// the grid into the batch table and the counters into the store, and clears
// a batch's counters. The grid is a working copy: only 确认 writes the table.
class frmXWBH : public NoEscapeDialog
{
    Q_OBJECT

public:
    explicit frmXWBH(AppState &state, QWidget *parent = nullptr);

    // The grid's header at open, and when a chosen table gives no row.
    static QString loadHeader();
    static QString emptyHeader();

    // The handlers, callable from tests.
    void commSelDB_Click();
    void commBH_Click();
    void commSetBH_Click();
    void commClear_Click();
    void Grid1_Click(int row, int col);
    // The date box check run when the focus is about to leave txtRQ: false
    // (after the input-error box) when its text is no date.
    bool txtRQ_Validate();

    // The counter box of a category (by box name: "txtMBABH").
    QLineEdit *counterBox(const QString &box) const;

    QLabel *Label1 = nullptr;
    QLineEdit *txtRQ = nullptr;
    RecordGrid *Grid1 = nullptr;
    CellEditor *txtEdit = nullptr;
    QFrame *SSFrame1 = nullptr;
    QPushButton *commSelDB = nullptr;
    QPushButton *commClear = nullptr;
    QPushButton *commBH = nullptr;
    QPushButton *commSetBH = nullptr;
    QPushButton *commQUIT = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadBoxes(const QString &kindCode);
    void showEmptyGrid();
    void fillGrid(const QList<NumberingRow> &rows);
    QList<NumberingRow> gridRows() const;
    std::array<QString, kCategoryCount> boxTexts() const;
    void setFixedCell(int row);
    // The date box was left holding no date: the message, and the focus back.
    void refuseDateBox();

    AppState &m_state;
    std::array<QLineEdit *, kCategoryCount> m_boxes{};
    QString m_degreeLevel;
    RunningSerials m_serials;
    bool m_dateRefused = false;   // refuseDateBox is on its way
    bool m_holdClick = false;     // the click that left the date box is held back
};
