#pragma once

#include "widgets/noescapedialog.h"
#include <QString>

struct AppState;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

// System initialisation: rebuilds the settings files from the field
// dictionary, creates missing kind database files and creates the batch
// table of one year and term in one kind database or in all six.
class frmInit : public NoEscapeDialog
{
    Q_OBJECT

public:
    frmInit(AppState &state, QWidget *parent = nullptr);

    // The batch table name: kind code + year + "01" (上学期) or "02" (下学期).
    static QString batchTableName(const QString &kindCode, const QString &year, bool secondTerm);

    // The handlers, callable from tests.
    void commOK_Click();

    // Controls, for tests and the layout.
    QListWidget *lstDB = nullptr;
    QComboBox *Combo1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QCheckBox *SSCheck1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *commOK = nullptr;
    QPushButton *commQuit = nullptr;

    // The progress values a run of all kinds went through (for tests).
    const QList<int> &progressSteps() const { return m_progressSteps; }

public slots:
    void reject() override;

protected:

private:
    // The table name for the kind at list position kindIndex, year and term.
    QString tableNameFor(int kindIndex, const QString &year, bool secondTerm) const;
    // Creates the table of one kind; false when createTable refused.
    bool createFor(int kindIndex, const QString &table);

    AppState &m_state;
    bool m_running = false;
    QList<int> m_progressSteps;
};
