#pragma once

#include "widgets/noescapedialog.h"

struct AppState;
class QComboBox;
class QGroupBox;
class QPushButton;

// "批修改数据": sets one column of a picked batch table to one value in every
// row whose condition column holds a chosen value. The pick becomes the
// program's current selection.
class frmPCL : public NoEscapeDialog
{
    Q_OBJECT

public:
    frmPCL(AppState &state, QWidget *owner = nullptr);

    // The handlers, callable from tests.
    void commSelectDb_Click();
    void comboField_Click();
    void newValues_Click();   // a click on ComboField1 or ComboValue
    void commOK_Click();

    QGroupBox *Frame1 = nullptr;
    QComboBox *ComboField = nullptr;
    QComboBox *ComboValue = nullptr;
    QGroupBox *Frame2 = nullptr;
    QComboBox *ComboField1 = nullptr;
    QComboBox *ComboValue1 = nullptr;
    QComboBox *ComboFN = nullptr;
    QPushButton *commSelectDb = nullptr;
    QPushButton *commOK = nullptr;
    QPushButton *commExit = nullptr;

private:
    QString dbPath() const;

    AppState &m_state;
    bool m_picked = false;
};
