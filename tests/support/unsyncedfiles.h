#pragma once

// Makes SQLite's default file system skip its flushes to disk (fsync) in the
// test executables. The tests' files live in temporary folders and nothing
// they check survives a power cut; a killed process loses nothing either way,
// since written pages stay in the system's cache. Every other file operation,
// locks included, goes to the real file system unchanged.
// Call once, before the first database is opened.
void skipDiskFlushesInTests();
