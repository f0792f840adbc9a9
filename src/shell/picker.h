#pragma once

#include <QString>

#include <functional>
#include <optional>

struct AppState;
class QWidget;

// What the chooser hands back in a picker mode.
struct TablePick
{
    QString dbFile;   // kind database file name (no folder)
    QString dbKind;   // kind database name
    QString table;    // batch table
};

// The picker seam: shows the chooser (frmSetDefaultDB) in `mode` (a CallMode
// other than callEntry) owned by `owner`, and returns the pick, or nothing
// when it was cancelled. As the dialog protocol says, a pick also sets
// gDBFile, gDBKind, gTable and gPickResult in `state`; a cancel sets
// gPickResult to pickCancel. Tests replace the chooser with a scripted pick.
std::optional<TablePick> pickTable(AppState &state, qint16 mode, QWidget *owner);

using TablePicker = std::function<std::optional<TablePick>(AppState &, qint16 mode, QWidget *owner)>;
// Replaces the chooser (tests); an empty function restores it.
void setTablePicker(TablePicker picker);
