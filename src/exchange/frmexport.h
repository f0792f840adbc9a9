#pragma once

#include "widgets/noescapedialog.h"

#include <QString>

struct AppState;
class DriveList;
class FileList;
class FolderList;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "数据导出": copies chosen columns of a batch table of a kind database into a
// table of another database file in a folder the user picks, as a new table
// with its unique index on xh or, after a question, appended to the table of
// that name. It makes its own choice of kind and table and leaves the current
// selection alone.
class frmExport : public NoEscapeDialog
{
    Q_OBJECT

public:
    frmExport(AppState &state, QWidget *owner = nullptr);

    // The target file name for the kind shown in ComboExpDB.
    QString getExp(const QString &text) const;

    // The handlers, callable from tests.
    void comboDB_Click();
    void lstTB_Click();
    void check1_Click();
    void drive1_Change(const QString &root);
    void dir1_Change();
    void file1_Click();
    void lstExpTB_Click();
    void commNewDB_Click();

    QFrame *SSFrame1 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *ComboDB = nullptr;
    QLabel *labCount1 = nullptr;
    QLabel *Label3_0 = nullptr;
    QListWidget *lstTB = nullptr;
    QLabel *Label3_1 = nullptr;
    QListWidget *lstFld = nullptr;
    QLabel *Label6 = nullptr;
    QCheckBox *Check1 = nullptr;
    QListWidget *lstFldFN = nullptr;
    QFrame *SSFrame2 = nullptr;
    QLabel *Label5 = nullptr;
    QComboBox *ComboExpDB = nullptr;
    DriveList *Drive1 = nullptr;
    FolderList *Dir1 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *txtDB = nullptr;
    FileList *File1 = nullptr;
    QLabel *LabCount = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtTB = nullptr;
    QListWidget *LstExpTB = nullptr;
    QFrame *SSFrame3 = nullptr;
    QPushButton *commNewDB = nullptr;
    QPushButton *commAbort = nullptr;

private:
    QString sourcePath() const;
    AppState &m_state;
};
