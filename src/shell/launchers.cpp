#include "shell/launchers.h"

LauncherRegistry &LauncherRegistry::instance()
{
    static LauncherRegistry registry;
    return registry;
}

void LauncherRegistry::add(const QString &key, WindowLauncher launcher)
{
    for (auto &entry : m_launchers) {
        if (entry.first == key) {
            entry.second = std::move(launcher);
            return;
        }
    }
    m_launchers.append({key, std::move(launcher)});
}

void LauncherRegistry::remove(const QString &key)
{
    m_launchers.removeIf([&key](const auto &entry) { return entry.first == key; });
}

bool LauncherRegistry::has(const QString &key) const
{
    for (const auto &entry : m_launchers)
        if (entry.first == key)
            return true;
    return false;
}

WindowLauncher LauncherRegistry::launcher(const QString &key) const
{
    for (const auto &entry : m_launchers)
        if (entry.first == key)
            return entry.second;
    return {};
}

bool LauncherRegistry::launch(const QString &key, AppState &state, QWidget *owner) const
{
    for (const auto &entry : m_launchers) {
        if (entry.first == key) {
            // A copy: the window may register or remove launchers while it is open.
            const WindowLauncher launcher = entry.second;
            launcher(state, owner);
            return true;
        }
    }
    return false;
}

QList<QString> LauncherRegistry::keys() const
{
    QList<QString> result;
    for (const auto &entry : m_launchers)
        result.append(entry.first);
    return result;
}

LauncherRegistration::LauncherRegistration(const QString &key, WindowLauncher launcher)
{
    LauncherRegistry::instance().add(key, std::move(launcher));
}
