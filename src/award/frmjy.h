#pragma once

#include "widgets/noescapedialog.h"

struct AppState;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class RecordGrid;

// The students not granted a degree (评委决议): lists the students of a
// chosen batch table and the kind's not-granted students of all years, moves
// the grid's current student out of the batch table into the not-granted
// database and the chosen not-granted students back into the batch table.
class frmJY : public NoEscapeDialog
{
    Q_OBJECT

public:
    explicit frmJY(AppState &state, QWidget *parent = nullptr);

    static QString formatString();

    // The handlers, callable from tests.
    void commSelDB_Click();
    void commMoveOut_Click();
    void commMoveIn_Click();

    QPushButton *commSelDB = nullptr;
    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QFrame *Frame3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QListWidget *lstExpXH = nullptr;
    QListWidget *lstExpTB = nullptr;
    QPushButton *commMoveOut = nullptr;
    QPushButton *commMoveIn = nullptr;
    RecordGrid *Grid1 = nullptr;
    QPushButton *commExit = nullptr;

private:
    void loadCurrentStudents();

    AppState &m_state;
    bool m_skipDialog = false;
};
