#pragma once

#include "widgets/noescapedialog.h"

struct AppState;
class QAction;
class QToolBar;

// The maintenance window: a toolbar that opens the maintenance functions.
// Shown modally by the main menu after a successful maintenance login.
class frmDBM : public NoEscapeDialog
{
    Q_OBJECT

public:
    explicit frmDBM(AppState &state, QWidget *parent = nullptr);

    QToolBar *Toolbar1 = nullptr;

    // A toolbar button by its key, or by position counting the leading separator as 1.
    QAction *button(const QString &key) const;
    QAction *buttonAt(int position) const;

public slots:
    // A click on a toolbar button, by its key.
    void Toolbar1_ButtonClick(const QString &key);

protected:

private:
    void addButton(const QString &key, const QString &caption, const QString &tooltip);

    // The windows behind the toolbar, built in other parts of the program and
    // wired here; until then their buttons stay disabled.
    void openImport();
    void openExport();
    void openSFZ();
    void openJY();
    void openXWBH();
    void openOutPutJy();
    void openSBK();
    void openParam();
    void openPCL();

    AppState &m_state;
};
