#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QScrollBar;
struct AppState;

// "打印机设置": the top and left print margins in whole millimetres, 0 to 20,
// set with two scroll bars. Its one button stores the shown values in the
// shared state; nothing is saved to disk.
class frmPrintSetup : public QDialog
{
    Q_OBJECT

public:
    explicit frmPrintSetup(AppState &state, QWidget *parent = nullptr);

    QLineEdit *txtTop = nullptr;
    QScrollBar *scrTop = nullptr;
    QLineEdit *txtLeft = nullptr;
    QScrollBar *scrLeft = nullptr;
    QPushButton *commOK = nullptr;

    // The page origin in twips for a margin in millimetres: 57.6 twips a
    // millimetre, so 10 mm give 576 twips.
    static double marginTwips(qint16 millimetres);

public slots:
    // The dialog has one way out, its button; Esc and the window manager do not close it.
    void reject() override {}

private:
    AppState &m_state;
};
