#pragma once

#include <QString>

#include <functional>

// Crashes for the tests of recovery: work run in a child process that dies
// the way a power cut or a kill leaves the files.

// Runs work in a child process that is killed (SIGKILL) right after its first
// write into the database file at dbPath: inside the commit of a transaction,
// when the rollback journal is complete and the file is half changed. True when
// the child died that way; false when work finished without writing the file.
bool runKilledAtFirstWrite(const QString &dbPath, const std::function<void()> &work);

// Leaves the database file at dbPath as a crash in the middle of a change
// leaves it: a child process opens it for writing with a page cache of one
// page, runs sql inside a transaction (the changed pages spill into the file
// while their old content waits in the rollback journal) and ends itself with
// _exit while the transaction is open. True when a non-empty journal is left.
bool leaveUnfinishedChange(const QString &dbPath, const QString &sql);

// Leaves the database file at dbPath with committed changes that lie in its
// -wal file alone: a child process switches it to WAL, runs sql (committed)
// and ends itself with _exit before any checkpoint. True when a non-empty
// -wal file is left.
bool leaveChangesInWal(const QString &dbPath, const QString &sql);

// Runs check in a process that the file permissions bind: in this process for
// an ordinary user, in a child running as "nobody" for root, whom permissions
// do not stop. The folders from / down to folder are made passable for it.
// Returns what check returned; -1 when no such process could be made.
int runWithoutWriteRights(const QString &folder, const std::function<int()> &check);
