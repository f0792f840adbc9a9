#pragma once

#include <QList>
#include <QString>

#include <functional>

struct AppState;
class QWidget;

// The windows that the main menu, the entry workspace and the maintenance
// window open, by key. A window's own file registers how it is opened:
//
//     static const LauncherRegistration reg{u"frmDBM/commSB"_s,
//         [](AppState &state, QWidget *owner) { frmSBK(state, owner).exec(); }};
//
// A key is "<opener>/<button key>": "frmMain/数据查询", "MDIForm1/commOutPut",
// "frmDBM/commNum". The opener sets what the dialog protocol asks (gCallMode,
// gAdminOK) before it launches; the launcher shows the window (modally, owned
// by `owner`) and returns when it closes. A key whose window is registered is
// enabled; one without stays disabled.
using WindowLauncher = std::function<void(AppState &state, QWidget *owner)>;

class LauncherRegistry
{
public:
    static LauncherRegistry &instance();

    void add(const QString &key, WindowLauncher launcher);
    void remove(const QString &key);
    bool has(const QString &key) const;
    // The launcher of `key`, empty when none is registered.
    WindowLauncher launcher(const QString &key) const;
    // Opens the window of `key`; false when no window is registered for it.
    bool launch(const QString &key, AppState &state, QWidget *owner) const;
    QList<QString> keys() const;

private:
    QList<std::pair<QString, WindowLauncher>> m_launchers;
};

struct LauncherRegistration
{
    LauncherRegistration(const QString &key, WindowLauncher launcher);
};
