#pragma once

#include "widgets/noescapedialog.h"

#include <QString>

struct AppState;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

// The one-column search dialog of the entry windows: the distinct values of
// the column gQueryField in the current batch table, the seven operators,
// and a run that refills the record grid of the entry window of gKind with
// the students whose column meets the comparison (only while the entry
// workspace's context, callEntry, holds; otherwise it changes nothing).
//
// Making the dialog loads it for gQueryField; the opener then sets the
// caption and shows it modally.
class frmCX : public NoEscapeDialog
{
    Q_OBJECT
public:
    explicit frmCX(AppState &state, QWidget *owner = nullptr);

    // Whether gQueryField is a column of the table (else the list stays empty
    // and a run says so).
    bool columnFound() const { return m_columnFound; }

    // The handlers, callable from tests.
    void commRun_Click();
    void commQuit_Click();

    QFrame *SSFrame1 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *ComboOperate = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *ComboValue = nullptr;
    QPushButton *commRun = nullptr;
    QPushButton *commQuit = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();

    AppState &m_state;
    bool m_columnFound = false;
};

// The search menu's dialog: made for gQueryField, given the caption, shown
// modally over the owner (the entry workspace).
void runSearchDialog(AppState &state, const QString &caption, QWidget *owner);
