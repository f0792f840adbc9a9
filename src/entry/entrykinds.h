#pragma once

#include <QList>

#include <functional>

struct AppState;
struct EntryDescriptor;
class EntryHost;
class EntryWindow;

// The entry windows of the kinds. Each kind's file under src/entry/kinds/
// registers its descriptor and how its window is made:
//
//     const EntryKindRegistration registration{EntryKind{
//         3, &zsDescriptor, [](AppState &s, EntryHost *h) -> EntryWindow * { return new frmEditZS(s, h); }}};
//
// The workspace opens the window of a registered kind; the tests that hold
// for every kind run over the list.
struct EntryKind
{
    int kind = 0;
    const EntryDescriptor &(*descriptor)() = nullptr;
    std::function<EntryWindow *(AppState &state, EntryHost *host)> create;
};

// The registered kinds, in kind order.
QList<EntryKind> entryKinds();
// The kind's entry, or nullptr when no window is registered for it.
const EntryKind *entryKind(int kind);

struct EntryKindRegistration
{
    explicit EntryKindRegistration(EntryKind kind);
};
