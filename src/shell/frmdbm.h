#pragma once

#include "widgets/noescapedialog.h"

#include <QStringList>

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

    // The keys whose windows open through the launcher registry, and their registry keys.
    static QStringList launchedKeys();
    static QString launcherKey(const QString &key);
    // The code-table editor, a window of the shell.
    void openParam();

    AppState &m_state;
};
