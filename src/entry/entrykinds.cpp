/*
 * Keeps the entry kinds registered during static initialisation. A registration replaces any
 * earlier one with the same kind number, and entryKinds returns a copy sorted by kind number.
 */
#include "entry/entrykinds.h"

#include <algorithm>

namespace {

// A function-local static, so the list exists before the first registration object's constructor
// runs, whatever order the files are initialised in.
QList<EntryKind> &registry()
{
    static QList<EntryKind> kinds;
    return kinds;
}

} // namespace

QList<EntryKind> entryKinds()
{
    QList<EntryKind> kinds = registry();
    std::sort(kinds.begin(), kinds.end(), [](const EntryKind &a, const EntryKind &b) { return a.kind < b.kind; });
    return kinds;
}

const EntryKind *entryKind(int kind)
{
    for (const EntryKind &k : registry())
        if (k.kind == kind)
            return &k;
    return nullptr;
}

EntryKindRegistration::EntryKindRegistration(EntryKind kind)
{
    QList<EntryKind> &kinds = registry();
    kinds.removeIf([&kind](const EntryKind &k) { return k.kind == kind.kind; });
    kinds.append(std::move(kind));
}
