#pragma once

#include <QDialog>

struct AppState;
class QLabel;

// The about box: one picture filling a borderless window. Opening it plays
// begin.wav of the program folder; a click on the picture closes it.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(AppState &state, QWidget *parent = nullptr);

    QLabel *Image2 = nullptr;

public slots:
    void Image2_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
