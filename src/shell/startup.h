#pragma once

class QString;

// Font families the program's windows and pages ask for, served by the fonts
// a Debian machine has: "宋体" by AR PL UMing CN. Made once at start-up.
void applyFontSubstitutions();

// The font family that serves a family name of the program's documents.
QString servingFamily(const QString &family);

// Keeps large freed memory in the process instead of giving it back to the
// system at once: printing to PDF takes and frees buffers of many megabytes
// for every page, and mapping them anew each time (and handing the heap's
// top back) made a print run slow and its time swing from run to run. Made
// once at start-up, before the first window.
void keepLargeBuffers();

// Ignores the signal that a file size limit (ulimit -f) sends to a process
// writing past it: the write then fails with EFBIG and is reported as any
// other failed write, instead of ending the program. Made once at start-up.
void ignoreFileSizeSignal();
