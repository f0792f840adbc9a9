#pragma once

#include "data/database.h"
#include "print/kit/outputcore.h"
#include "print/kit/printwindow.h"

#include <array>

class PreviewPane;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class RecordGrid;
struct AppState;

// "输出图表": previews and prints the degree materials of the students of a
// batch table. The grid lists the students; the record choice (all, or a
// numbered range) and the page choice (all pages, one page, ticked pages)
// say what a print run prints; the preview shows the page chosen in Combo1
// of the current student, zoomed by a click. Opened modally by the entry
// workspace (gCallMode callOutput); maximised, left only through 退出. A
// database picked inside it is current only while it is open.
class frmOutput : public PrintWindow
{
    Q_OBJECT

public:
    explicit frmOutput(AppState &state, QWidget *parent = nullptr,
                       const PageRegistry &registry = PageRegistry::instance());
    ~frmOutput() override;

    QGroupBox *Frame = nullptr;
    QCheckBox *emptyCHK = nullptr;
    QCheckBox *allREC = nullptr;
    std::array<QLabel *, 2> Label1{};
    QComboBox *Combo2 = nullptr;   // start record
    QComboBox *Combo3 = nullptr;   // end record
    QRadioButton *allPage = nullptr;
    QRadioButton *onePage = nullptr;
    QRadioButton *selPage = nullptr;
    QComboBox *Combo1 = nullptr;   // the page previewed and printed alone
    QListWidget *lstSelect = nullptr;
    QPushButton *commDBSelect = nullptr;
    QPushButton *commPrintSetup = nullptr;
    QPushButton *commPrint = nullptr;
    QPushButton *commQuit = nullptr;

    // The copies chosen in the print dialog.
    qint16 copies = 1;

    // The print window's core: canvas, current student (curRS), dispatch.
    OutputCore &core() { return m_core; }

    // The record and page choices as the controls hold them.
    RecordChoice recordChoice() const;
    PageChoice pageChoice() const;
    // The grid's students, row 1 first.
    QList<GridStudent> gridStudents() const;

    // Button actions.
    void databasePick();
    void printSetup();
    void printJob();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void loadTable();
    void layoutWindow();
    void fillGrid(const QList<QStringList> &rows);
    void fillPageLists(PageListMoment moment);
    void previewRedraw();
    void zoomRedraw();
    void gridRowChanged(int row);
    void openCurrentStudent();
    void endNumberRule();
    void recordChoiceDisplay();
    void pageChoiceDisplay();
    void reportRun(const PrintRunResult &result);

    OutputCore m_core;
    bool m_noDatabase = false;   // opened with gDBFile empty, nothing picked since
};
