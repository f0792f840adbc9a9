#pragma once

struct AppState;
class EntryHost;
class QWidget;

// Opens the entry window of the current kind (gKind) on the current table as
// a child window of the workspace: sets gCallMode to callEntry, fills the
// window's record grid with the students of gTable, shows the window
// maximised and in front, writes the save hint and hides the workspace's
// toolbar. At most one window of a kind is open; opening it again refills and
// raises it. nullptr for the kinds without an entry window (yet).
QWidget *openEntryWindow(AppState &state, EntryHost &host);

// Whether this version has the entry window of a kind (1..6).
bool entryWindowBuilt(int kind);

// The open entry window of a kind, or nullptr.
QWidget *entryWindowOfKind(int kind);
