#pragma once

#include "query/querybuilder.h"
#include "widgets/noescapedialog.h"

#include <QList>
#include <QString>

#include <optional>

struct AppState;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "数据查询": picks a kind, any database file of that kind in a folder and one
// of its tables, builds a condition from one comparison and further AND/OR
// clauses, lists the matching rows with the chosen columns, optionally
// sorted, prints the list and deletes the rows it shows. It leaves the
// current selection alone but sets the current kind gKind.
class frmQuery : public NoEscapeDialog
{
    Q_OBJECT

public:
    frmQuery(AppState &state, QWidget *owner = nullptr);

    // The handlers, callable from tests.
    void comboDB_Click();
    void setDrive(const QString &drive);
    void setFolder(const QString &folder);   // Dir1's change
    void file1_Click();
    void lstTB_Click();
    void comboField_Click();
    void lstFld_Click();
    void commAND_Click() { addClause(query::Connector::And); }
    void commOR_Click() { addClause(query::Connector::Or); }
    void lstQuery_DblClick();
    void commRun_Click();
    void commDel_Click();
    void commPrint_Click();
    void commClear_Click();

    QString folder() const { return m_folder; }
    // The clauses of lstQuery, in list order.
    const QList<query::QueryClause> &clauses() const { return m_clauses; }
    // The predicate of the rows the grid shows; none when the grid shows no run's rows.
    const std::optional<query::ShownPredicate> &shownPredicate() const { return m_shown; }
    // Moves the splitter bar to y pixels (as a drag ending there).
    void dragSplitterTo(int y);

    QFrame *SSPanel1 = nullptr;
    QFrame *SSFrame1 = nullptr;
    QLabel *LabDB = nullptr;
    QComboBox *ComboDB = nullptr;
    QComboBox *Drive1 = nullptr;
    QListWidget *Dir1 = nullptr;
    QListWidget *File1 = nullptr;
    QLabel *LabTB = nullptr;
    QListWidget *lstTB = nullptr;
    QLabel *LabShowFld = nullptr;
    QListWidget *lstFld = nullptr;
    QLabel *LabQuery = nullptr;
    QListWidget *lstQuery = nullptr;
    QLabel *LabFld = nullptr;
    QComboBox *ComboField = nullptr;
    QLabel *LabOperate = nullptr;
    QComboBox *ComboOperate = nullptr;
    QLabel *LabVal = nullptr;
    QComboBox *ComboValue = nullptr;
    QLabel *Label5 = nullptr;
    QComboBox *ComboSort = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QComboBox *ComboFN = nullptr;
    QListWidget *lstPrint = nullptr;
    QGroupBox *Frame1 = nullptr;
    QPushButton *commAND = nullptr;
    QPushButton *commOR = nullptr;
    QPushButton *commRun = nullptr;
    QPushButton *commDel = nullptr;
    QPushButton *commPrint = nullptr;
    QPushButton *commClear = nullptr;
    QPushButton *commExit = nullptr;
    QFrame *SepLineV = nullptr;
    QTableWidget *BrowseGrid = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutControls();
    void addClause(query::Connector connector);
    QString filePath() const;
    QString chosenTable() const;
    // The first condition as the controls hold it.
    query::QueryClause firstClause() const;
    // The condition of the controls over the table's columns; false after its message.
    bool buildFromControls(query::Use use, const QStringList &columns, query::Condition *condition);
    void showFailure(const query::BuiltCondition &built);
    void showErrors(const QList<DbError> &errors);
    void blankGrid();
    void headerOnly();

    AppState &m_state;
    QString m_folder;
    QList<query::QueryClause> m_clauses;
    std::optional<query::ShownPredicate> m_shown;
    bool m_dragging = false;
};
