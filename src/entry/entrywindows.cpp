#include "entry/entrywindows.h"

#include "data/appstate.h"
#include "data/records.h"
#include "entry/entryhost.h"
#include "entry/entrykinds.h"
#include "entry/entrywindow.h"
#include "entry/frmcx.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <array>

namespace {

// The program-wide reference to each kind's window; cleared when it closes.
std::array<QPointer<EntryWindow>, 7> &openWindows()
{
    static std::array<QPointer<EntryWindow>, 7> windows;
    return windows;
}

EntryWindow *createWindow(AppState &state, EntryHost &host)
{
    const EntryKind *kind = entryKind(state.gKind);
    return kind ? kind->create(state, &host) : nullptr;
}

} // namespace

bool entryWindowBuilt(int kind)
{
    return entryKind(kind) != nullptr;
}

QWidget *entryWindowOfKind(int kind)
{
    if (kind < 0 || kind >= int(openWindows().size()))
        return nullptr;
    return openWindows()[kind].data();
}

QWidget *openEntryWindow(AppState &state, EntryHost &host)
{
    state.gCallMode = callEntry;
    const int kind = state.gKind;
    if (kind < 0 || kind >= int(openWindows().size()))
        return nullptr;
    QPointer<EntryWindow> &slot = openWindows()[kind];
    EntryWindow *w = slot.data();
    const bool created = !w;
    if (created) {
        w = createWindow(state, host);
        if (!w)
            return nullptr;
        slot = w;
        // The search menu's dialog is owned by the workspace.
        QPointer<QMdiArea> area = host.mdiArea();
        QObject::connect(w, &EntryWindow::searchRequested, w, [&state, area, w](const QString &caption) {
            runSearchDialog(state, caption, area ? area->window() : w->window());
        });
    }

    w->fillBrowseGrid(gridQuery(state.gTable));

    if (QMdiArea *area = host.mdiArea()) {
        QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        if (!sub) {
            // No control box: the window closes only through its toolbar or with the workspace.
            sub = area->addSubWindow(w, Qt::FramelessWindowHint);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->setWindowTitle(w->windowTitle());
            QObject::connect(sub, &QMdiSubWindow::aboutToActivate, w, &EntryWindow::activated);
        }
        sub->showMaximized();
        area->setActiveSubWindow(sub);
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->showMaximized();
        w->raise();
    }
    w->activated();
    host.setToolbarShown(false);
    return w;
}
