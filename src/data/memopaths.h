#pragma once

#include "data/casenames.h"
#include "data/programfolder.h"

#include <QString>

#include <optional>

// The long texts kept as files under data/.
enum class MemoKind {
    Results,     // research results: data/chengguo/<memo folder>/<kind code><xh>.CG
    Resolution,  // committee resolution: data/jueyi/<memo folder>/<kind code><xh>.JY
    Abstract,    // thesis abstract: data/lunwen/<memo folder>/<xh>.lw
};

// The memo folder of a batch table: its last six characters (the batch code),
// or the whole name for a table made by merging handed-in data ("HZ_...").
QString memoFolderName(const QString &table);

// The one function that computes every memo and abstract path. No value when
// the table or student number would leave the data folder (a separator, "..",
// a control character) or is empty; callers then say so.
std::optional<QString> memoFilePath(const ProgramFolder &folder, MemoKind kind, const QString &table,
                                    const QString &kindCode, const QString &xh);

// The folder that holds the memo files of one kind and table (no value as above).
std::optional<QString> memoDirPath(const ProgramFolder &folder, MemoKind kind, const QString &table);

// The folder of one memo kind that holds the tables' memo folders
// (data/chengguo, data/jueyi, data/lunwen of the program folder).
QString memoKindFolder(const ProgramFolder &folder, MemoKind kind);

// The name of that folder below data/ ("chengguo", "jueyi", "lunwen"), as a
// hand-in package's data/ folder holds it too.
QString memoKindFolderName(MemoKind kind);

// The file name of a student's memo file of one kind, as memoFilePath names
// it; empty when the student number cannot name a file.
QString memoFileName(MemoKind kind, const QString &kindCode, const QString &xh);

// The extension of a memo kind's files without the dot ("cg", "jy", "lw"),
// compared without case.
QString memoExtension(MemoKind kind);

// Makes the three memo kind folders of the program folder where they are
// missing. False when one cannot be made: *failed then names it.
bool makeMemoFolders(const ProgramFolder &folder, QString *failed = nullptr);
