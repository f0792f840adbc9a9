#pragma once

#include "widgets/noescapedialog.h"

#include <QList>
#include <QStringList>

struct AppState;
class DrawTarget;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class RecordGrid;

// The identity-card check (校验身份证): checks the identity numbers of a
// chosen batch table against the birth dates, lists the wrong ones with the
// reason and prints the list. It reads the database and writes nothing. The
// maintenance window opens it with gCallMode set to callCheck, the mode of
// every pick made here.
class frmSFZ : public NoEscapeDialog
{
    Q_OBJECT

public:
    explicit frmSFZ(AppState &state, QWidget *parent = nullptr);

    static QString formatString();

    // The handlers, callable from tests.
    void commDBSelect_Click();
    void commPrint_Click();

    // The grid's result rows (without the header), each with its 8 cells.
    QList<QStringList> resultRows() const;
    // Draws the list of the grid's rows on a target (the print job's
    // drawing, without the printer): origin 864/576, units measured at 11
    // points, text at 9.
    void drawList(DrawTarget &target) const;

    RecordGrid *Grid = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QFrame *Frame1 = nullptr;
    QPushButton *commDBSelect = nullptr;
    QPushButton *commPrint = nullptr;
    QPushButton *commQuit = nullptr;

private:
    void clearResult();

    AppState &m_state;
};
