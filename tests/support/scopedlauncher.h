#pragma once

#include "shell/launchers.h"

// Puts a test's own launcher under a key (or none, with an empty launcher)
// while it lives, and gives the key back what was registered before.
class ScopedLauncher
{
public:
    ScopedLauncher(const QString &key, WindowLauncher launcher)
        : m_key(key), m_before(LauncherRegistry::instance().launcher(key))
    {
        if (launcher)
            LauncherRegistry::instance().add(key, std::move(launcher));
        else
            LauncherRegistry::instance().remove(key);
    }
    ~ScopedLauncher()
    {
        if (m_before)
            LauncherRegistry::instance().add(m_key, m_before);
        else
            LauncherRegistry::instance().remove(m_key);
    }
    ScopedLauncher(const ScopedLauncher &) = delete;
    ScopedLauncher &operator=(const ScopedLauncher &) = delete;

private:
    QString m_key;
    WindowLauncher m_before;
};
