#pragma once

#include <QDialog>

struct AppState;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Chooses one kind database and one batch table. Opened for data entry
// (gCallMode callEntry) the choice becomes the current selection and the stored
// default, and the entry workspace opens on it; in the other modes it is a
// picker that only hands the choice back (gDBFile, gDBKind, gTable, gPickResult).
class frmSetDefaultDB : public QDialog
{
    Q_OBJECT

public:
    explicit frmSetDefaultDB(AppState &state, QWidget *parent = nullptr);

    QLabel *labDB = nullptr;
    QLineEdit *comboDB = nullptr;       // the kind field: a text with its list always open below
    QListWidget *comboDBList = nullptr;
    QListWidget *lstTB = nullptr;
    QPushButton *commOK = nullptr;
    QPushButton *commAbort = nullptr;

public slots:
    // Choosing item row of the kind list.
    void comboDB_Click(int row);
    void lstTB_Click();
    void commOK_Click();
    void commAbort_Click();

protected:
    void reject() override;   // Esc acts as 退出

private:
    bool isPickerMode() const;
    void openWorkspace(const QString &kindName, bool defaultSaved);

    AppState &m_state;
    QString m_kindName;
};
