#pragma once

#include "data/programfolder.h"

#include <QString>

#include <array>
#include <memory>

class Messenger;
class ProgramPrinter;

// Values of the dialog protocol held in AppState::gCallMode and gPickResult.
enum CallMode : qint16 {
    callEntry = 0,       // data entry
    callOutput = 10,     // the entry workspace's print windows
    callDecision = 11,   // the decision window and the not-granted students
    callBatchEdit = 12,  // certificate numbering and batch modification
    callCheck = 13,      // the identity-card check
};

enum PickResult : qint16 {
    pickOK = 100,
    pickCancel = 101,
};

// The program-wide state: one object, alive for the whole run, shared by
// every window. Windows hand the current selection, the dialog protocol and
// a few flags to each other through it. Everything starts empty, 0 or false.
struct AppState
{
    explicit AppState(ProgramFolder programFolder, Messenger *messenger = nullptr)
        : folder(std::move(programFolder)), msg(messenger) {}

    ProgramFolder folder;
    Messenger *msg = nullptr;   // message boxes and questions; never null in a running program

    // Current selection.
    QString gDBFile;      // file name (no folder) of the current kind database
    QString gDBKind;      // kind database name of the current kind database
    QString gTable;       // current batch table
    qint16 gKind = 0;     // current kind number 1..6; 0 until a kind is chosen

    // Default selection as the entry workspace loaded it.
    QString gDefDBFile;
    QString gDefTable;
    QString gDefKind;

    // Dialog protocol.
    qint16 gCallMode = callEntry;
    qint16 gPickResult = 0;
    QString gQueryField;
    QString gMemoFile;

    // Entry windows.
    bool gDirty = false;
    bool gSkipChange = false;

    // Maintenance login.
    bool gAdminOK = false;

    // Print margins in millimetres; never saved.
    qint16 gMarginTop = 0;
    qint16 gMarginLeft = 0;

    // Vote figures: members, present, for, against, abstaining (0..4 used).
    std::array<QString, 6> gFWYH;   // degree sub-committee
    std::array<QString, 6> gXWYH;   // university degree committee
    std::array<QString, 4> gDBWYH;  // defence committee: for, against, abstaining
    QString gBJRQ;                  // vote date

    // The printer of every print window: the chosen printer and copies hold
    // for the whole run (src/print/kit/printertarget.h; made on first use).
    std::shared_ptr<ProgramPrinter> printer;
};
