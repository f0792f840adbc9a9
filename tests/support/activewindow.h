#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

// Shows a top-level window and waits until the platform has made it the
// active window, then delivers the events that activation posted (the focus
// handed back to the window's own widget). Steps driven by real focus changes
// start only then, however slowly the machine runs. False when the window did
// not become active.
inline bool showActive(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return false;
    QApplication::processEvents();
    return w->isActiveWindow();
}
