#pragma once

#include <QDialog>
#include <QKeyEvent>

// A dialog that Esc does not close: the windows without a control box are
// left only through their own exit button.
class NoEscapeDialog : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};
