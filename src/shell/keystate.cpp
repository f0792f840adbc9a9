#include "shell/keystate.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

std::optional<bool> capsLockState()
{
    const QDir leds(u"/sys/class/leds"_s);
    const QStringList names = leds.entryList({u"*::capslock"_s}, QDir::Dirs | QDir::NoDotAndDotDot);
    std::optional<bool> state;
    for (const QString &name : names) {
        QFile f(leds.filePath(name + u"/brightness"_s));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const bool on = f.readAll().trimmed().toInt() > 0;
        state = state.value_or(false) || on;
    }
    return state;
}
