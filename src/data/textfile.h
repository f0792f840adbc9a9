#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The program's text files (settings files, save log, memo and abstract
// files) are GBK with lines ended by CR LF. Readers also take valid UTF-8.
// Writers refuse a character that GBK cannot hold: nothing is written (never
// a "?" in its place) and the error names the character.

// The text in GBK with "?" for each character GBK cannot hold; for tests and
// measurements only, never for what is written.
QByteArray toGbk(const QString &text);
// The text in GBK; no value when a character has no GBK form, and *refusal
// then says which, e.g. 字符“한”(U+D55C)不能用 GBK 编码保存。
std::optional<QByteArray> encodeGbk(const QString &text, QString *refusal = nullptr);
// Valid UTF-8 is read as UTF-8, anything else as GBK.
QString fromGbk(const QByteArray &bytes);

// The file's lines without their terminators (CR LF, LF or CR). A final line
// terminator does not add an empty line. Sets *ok to false when the file
// cannot be read (a missing file reads as no lines).
QStringList readTextLines(const QString &path, bool *ok = nullptr);

// Writes the lines, each ended by CR LF, to a temporary file that then
// replaces the old one. Creates missing folders. False on failure (a
// character GBK cannot hold, a file that cannot be written), in which case
// the old file is unchanged and *error says why.
bool writeTextLines(const QString &path, const QStringList &lines, QString *error = nullptr);

// Appends one line ended by CR LF, creating the file (not its folder) when
// missing. False, with nothing appended, on the same failures.
bool appendTextLine(const QString &path, const QString &line, QString *error = nullptr);
