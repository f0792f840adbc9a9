#pragma once

#include "data/memopaths.h"

#include <QString>
#include <QStringList>

#include <optional>

// The memo files of a student: research results (.CG) and the committee's
// resolution (.JY), one text each, kept under data/ beside the batch table
// (memoFilePath). A file holds the text cut into lines by display width 80
// (wrapText of abstractfile.h): a line of width 80 or more goes on in the
// next line, a shorter one ends a paragraph. GBK, lines ended by CR LF.
//
// What the editor loads is exactly what it saves again: loading and saving a
// memo without edits leaves the file byte for byte.

inline constexpr int kMemoLineWidth = 80;

// The memo kind that a memo name (gMemoFile: the student number and ".CG" or
// ".JY") names: Results when it ends in "CG", Resolution otherwise.
MemoKind memoKindOfName(const QString &memoName);
// The student number in a memo name: the name without its extension.
QString studentOfMemoName(const QString &memoName);

// The widest text, in display columns, that the editor takes without a
// warning: 1990 for the academic doctor (学历博士数据库), 1000 for the others.
int memoWidthLimit(const QString &dbKind);
// The width warning for a limit: "字符数已经超过 1000字，请注意字数限制范围".
QString memoWidthWarning(int limit);

// The display width of a memo text (ansiWidth of textutil.h, a line break
// counting 1), also for a text wider than ansiWidth can count.
int memoTextWidth(const QString &text);

// The lines of a memo file for a text (paragraphs end at a line break).
QStringList memoFileLines(const QString &text);
// The text of a memo file's lines (paragraphs separated by "\n").
QString memoTextOfLines(const QStringList &lines);

// A text of nothing but blanks and line breaks: saving it writes no file.
bool memoTextBlank(const QString &text);

// The text of a memo file, found without regard to case. A missing file is
// an empty memo; a file that cannot be read gives what could be read.
QString readMemoFile(const QString &path);

enum class MemoWrite {
    Written,    // the file holds the text
    Blank,      // the text was blank: nothing written, an old file stays as it was
    Failed,     // nothing written, an old file unchanged; the error says why
};

// Writes a memo text to its file (path from memoFilePath), replacing the old
// file atomically and creating missing folders. An old file of the same name
// in other letter case (or in a memo folder spelt otherwise) is replaced: the
// file is written under the name as given, in the folder that exists, and
// the old spelling removed. A character GBK cannot hold fails the write.
MemoWrite writeMemoFile(const QString &path, const QString &text, QString *error = nullptr);
