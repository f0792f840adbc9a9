#pragma once

#include "widgets/noescapedialog.h"

#include <QString>

struct AppState;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "上报数据库": writes one batch table of any kind as a dBase/FoxPro file into
// database/sbk/, either the submission file (the dictionary's submission
// columns, in the format chosen in IMType) or the print-data file (the
// print-data columns, FoxPro 2.6; for 专业硕士数据库 the rows of one speciality
// type). It chooses its kind and table itself and leaves the current
// selection alone.
class frmSBK : public NoEscapeDialog
{
    Q_OBJECT

public:
    frmSBK(AppState &state, QWidget *owner = nullptr);

    // The handlers, callable from tests.
    void comboDB_Click();
    void commOK_Click();
    void commDYXWBH_Click();

    QLabel *Label1 = nullptr;
    QComboBox *comboDB = nullptr;
    QLabel *Label2 = nullptr;
    QListWidget *lstTB = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *txtTB = nullptr;
    QGroupBox *Frame1 = nullptr;
    QComboBox *comboZYLX = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *IMType = nullptr;
    QPushButton *commDYXWBH = nullptr;
    QPushButton *commOK = nullptr;
    QPushButton *commAbort = nullptr;

private:
    enum class FileForm { Submission, PrintData };
    void exportFile(FileForm form);

    AppState &m_state;
};
