#pragma once

#include "data/appstate.h"
#include "data/programfolder.h"
#include "scriptedmessenger.h"

#include <QTemporaryDir>

#include <memory>

// A temporary program folder with a "database" subfolder, and a state and
// scripted messenger bound to it.
struct TempProgram
{
    TempProgram();

    QTemporaryDir dir;
    ProgramFolder folder;
    ScriptedMessenger msg;
    std::unique_ptr<AppState> state;

    QString path(const QString &relative) const { return folder.filePath(relative); }
    // Copies the management database of the build's program folder into this one.
    bool copyManagementDb() const;
};
