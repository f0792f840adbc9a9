#pragma once

#include "print/committee/decisioncore.h"
#include "print/kit/printwindow.h"

class PreviewPane;
class QComboBox;
class QFrame;
class QPushButton;
class RecordGrid;
struct AppState;

// "打印学院表决票": the vote tickets of a college's degree sub-committee. The
// user chooses a division, one of its training units or all of them, the
// sub-committee named in the ticket titles and the ticket type; the grid lists
// the chosen students, the preview shows one page of the chosen ticket, and
// 打印 prints the whole ticket for every listed student from the print
// margins. Opened modally by the entry workspace (gCallMode callOutput); a
// database picked inside it is current only while it is open.
class frmOutPutBJ : public PrintWindow
{
    Q_OBJECT

public:
    explicit frmOutPutBJ(AppState &state, QWidget *parent = nullptr,
                         const PageRegistry &registry = PageRegistry::instance());
    ~frmOutPutBJ() override;

    QFrame *Frame = nullptr;
    QComboBox *comboXB = nullptr;          // division
    QComboBox *comboValue = nullptr;       // training unit, "全部" or "None"
    QComboBox *comboInd = nullptr;         // page of the preview
    QComboBox *comboFWH = nullptr;         // sub-committee
    QComboBox *comboPrintType = nullptr;   // ballot or tally
    QPushButton *commDBSelect = nullptr;
    QPushButton *commPrintSetup = nullptr;
    QPushButton *commPrint = nullptr;
    QPushButton *commQuit = nullptr;

    DecisionCore &core() { return m_core; }
    WindowChoices choices() const;
    // The page printer of the chosen ticket (empty: none for the kind).
    QString ticketPrinter() const;

    // Handlers.
    void divisionChosen();
    void unitChosen();
    void ticketTypeChosen();
    void databasePick();
    void printSetup();
    void printJob();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void loadWindow();
    void setCaption();
    void fillGridRows(const QList<QStringList> &rows, bool numberBlank);
    void fillPageList();
    void previewRedraw();

    const PageRegistry &m_registry;
    DecisionCore m_core;
};
