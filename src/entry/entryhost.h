#pragma once

#include <QString>

class QMdiArea;

// What an entry window needs of the entry workspace that holds it. The
// workspace implements it; tests use a small fake.
class EntryHost
{
public:
    virtual ~EntryHost() = default;

    // The area that holds the entry windows as child windows.
    virtual QMdiArea *mdiArea() = 0;
    // Panel 1 of the workspace's status bar (the save hint); empty clears it.
    virtual void setSaveHint(const QString &text) = 0;
    // The workspace hides its toolbar while an entry window is open.
    virtual void setToolbarShown(bool shown) = 0;
    // The entry window closed: toolbar back, hint cleared, main menu's window state restored.
    virtual void entryWindowClosed() = 0;
};
