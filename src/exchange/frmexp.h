#pragma once

#include "widgets/noescapedialog.h"

#include <QString>

struct AppState;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class RecordGrid;

// "导出数据": writes the hand-in package of the current batch table (the
// workspace's selection) under 上缴数据 and lists which memo files each
// student has. It neither asks for nor changes the selection.
class frmExp : public NoEscapeDialog
{
    Q_OBJECT

public:
    frmExp(AppState &state, QWidget *owner = nullptr);

    void commExp_Click();

    QLabel *Label6 = nullptr;
    QPlainTextEdit *Label7 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label8 = nullptr;
    RecordGrid *Grid1 = nullptr;
    QPushButton *commExp = nullptr;
    QPushButton *commExit = nullptr;
    QListWidget *lstExpTb = nullptr;

private:
    AppState &m_state;
    QString m_baseName;
};
