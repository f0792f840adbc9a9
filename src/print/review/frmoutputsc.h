#pragma once

#include "data/database.h"
#include "print/review/reviewcore.h"
#include "print/kit/printwindow.h"

class PreviewPane;
class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;
class RecordGrid;
struct AppState;

// "博士生学位审查一览表": the doctoral review list. The user chooses a
// division and one of its training units (or all of them); the grid lists the
// students, the preview shows page one or page two of the highlighted
// student's review list, and 打印 prints both pages for that student or for
// every listed one. Opened modally by the entry workspace; it works on the
// current selection and never changes it.
class frmOutPutSC : public PrintWindow
{
    Q_OBJECT

public:
    explicit frmOutPutSC(AppState &state, QWidget *parent = nullptr,
                         const PageRegistry &registry = PageRegistry::instance());
    ~frmOutPutSC() override;

    QFrame *Frame = nullptr;
    QComboBox *comboXB = nullptr;      // division
    QComboBox *comboValue = nullptr;   // "全部" or a training unit
    QComboBox *comboPage = nullptr;    // the page on the preview
    QCheckBox *allRec = nullptr;
    QPushButton *commPrint = nullptr;
    QPushButton *commQuit = nullptr;

    ReviewCore &core() { return m_core; }

    // Handlers.
    void divisionChosen();
    void unitChosen();
    void studentChosen();
    void pageChosen();
    void zoomRedraw();
    void printJob();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void loadWindow();
    void fillGridRows(const QList<QStringList> &rows, bool numberBlank);
    void openCurrentRecord();
    void reportRun(const ReviewRunResult &result);

    const PageRegistry &m_registry;
    ReviewCore m_core;
};
