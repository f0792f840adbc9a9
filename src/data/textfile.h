#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The program's text files (settings files, save log, memo and abstract
// files) are GBK with lines ended by CR LF. Readers also take valid UTF-8.

QByteArray toGbk(const QString &text);
// Valid UTF-8 is read as UTF-8, anything else as GBK.
QString fromGbk(const QByteArray &bytes);

// The file's lines without their terminators (CR LF, LF or CR). A final line
// terminator does not add an empty line. Sets *ok to false when the file
// cannot be read (a missing file reads as no lines).
QStringList readTextLines(const QString &path, bool *ok = nullptr);

// Writes the lines, each ended by CR LF, to a temporary file that then
// replaces the old one. Creates missing folders. False on failure, in which
// case the old file is unchanged.
bool writeTextLines(const QString &path, const QStringList &lines);

// Appends one line ended by CR LF, creating the file (not its folder) when missing.
bool appendTextLine(const QString &path, const QString &line);
