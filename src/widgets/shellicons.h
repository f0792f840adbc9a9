#pragma once

#include <QIcon>
#include <QString>

// The program's window icon.
QIcon appIcon();
// The animation icons 11 to 16 of the main menu and the entry workspace.
QIcon animationIcon(int number);
// The picture of a toolbar button, by its key ("commInput" ...).
QIcon toolbarIcon(const QString &key);
