#pragma once

#include "data/database.h"
#include "print/committee/decisioncore.h"
#include "print/kit/printwindow.h"

#include <array>

class PreviewPane;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordGrid;
struct AppState;

// "打印决议": previews and prints the documents of the degree-granting stage
// of a batch table: the list of students granted the degree, the committee's
// decision for each student, the doctoral abstracts, the vote tickets and
// tallies. The grid lists the students, narrowed by one column and one of its
// values; the preview shows the chosen document for the highlighted student
// (or the chosen page of a list). Opened modally by the maintenance window
// (gCallMode callDecision); maximised, left only through 退出. A database
// picked inside it is current only while it is open.
class frmOutPutJy : public PrintWindow
{
    Q_OBJECT

public:
    explicit frmOutPutJy(AppState &state, QWidget *parent = nullptr,
                         const PageRegistry &registry = PageRegistry::instance());
    ~frmOutPutJy() override;

    QFrame *Frame = nullptr;
    QComboBox *comboCX = nullptr;      // query kind
    QComboBox *comboValue = nullptr;   // value of the query column
    QComboBox *Combo1 = nullptr;       // document
    QCheckBox *emptyCHK = nullptr;
    QCheckBox *allCHK = nullptr;
    QComboBox *comboInd = nullptr;     // page of a list, ticket or tally
    std::array<QLineEdit *, 2> txtJIE{};   // committee term, meeting
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    std::array<QLabel *, 4> Label4{};
    std::array<QLabel *, 2> Label5{};
    QPushButton *commDBSelect = nullptr;
    QPushButton *commFontSetup = nullptr;
    QPushButton *commPrintSetup = nullptr;
    QPushButton *commFZ = nullptr;
    QPushButton *commPrint = nullptr;
    QPushButton *commQuit = nullptr;

    // The copies chosen in the printer set-up.
    qint16 copies = 1;

    DecisionCore &core() { return m_core; }
    // What the page printers read of the window, as the controls hold it now.
    WindowChoices choices() const;

    // Handlers of the controls.
    void documentChosen();
    void queryKindChosen();
    void valueChosen();
    void databasePick();
    void fontSetup();
    void printSetup();
    void printJob();
    void voteFigures();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void loadTable();
    void fillDocuments();
    void fillPageList();
    void previewRedraw();
    void zoomRedraw();
    void currentStudent();
    void openCurrentRecord();
    void reportRun(const DecisionRunResult &result);

    const PageRegistry &m_registry;
    DecisionCore m_core;
    // The query kind whose value list comboValue shows (none until one is chosen).
    std::optional<QueryColumns> m_query;
};
