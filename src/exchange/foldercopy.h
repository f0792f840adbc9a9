#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Folder copies of the exchange windows. The source folders come from other
// installations: only their regular files and folders are copied. A link
// (to a file or a folder) is never followed and a pipe, socket or device is
// never opened: such an entry is left out and named in the copy's report.
// So is an entry whose name is no valid text in the file-name encoding
// (named by its bytes, an invalid byte as \xFF): read as text, such names
// would merge into one and a file could be written over another.
// File names are matched without regard to case: a file "A.CG" is replaced
// by an incoming "a.cg" (the file keeps its place and spelling), and a folder
// "HZ_x" receives what is copied onto "hz_X". Every file is written under a
// short temporary name in its target folder and renamed over the old one, so
// a failed copy never leaves a half-written file, whatever the name's length.
//
// Lookups go through the open CaseNamesScope (data/casenames.h): an operation
// that opens one lists each target folder once.

// What a folder copy left out, and where it stopped.
struct FolderCopyReport
{
    QStringList skipped;   // source entries neither regular file nor folder, or named by no text (full paths)
    QString failed;        // the file or folder the copy stopped at; empty when it did not stop
    QString reason;        // why it stopped

    bool stopped() const { return !failed.isEmpty(); }
    // Notes the stop (the first one counts).
    void stop(const QString &path, const QString &why);
};

// Copies the whole content of source (regular files and folders at every
// depth) onto target, creating target and any missing folder; a file of the
// same name is replaced, files only the target holds stay. keepExisting, when
// given, is asked for each file that exists in the target, with its path
// relative to target ("jueyi/200701/XS2007001.JY"); true leaves that file
// alone. False at the first failure (a file that cannot be read or written,
// a folder that cannot be made), named in *report; what was copied before
// stays.
bool mergeFolderTree(const QString &source, const QString &target,
                     const std::function<bool(const QString &relativePath)> &keepExisting = {},
                     FolderCopyReport *report = nullptr);

// The direct sub-folders of a folder, full paths, in name order (an empty list
// for a missing folder). Links to folders and folders whose names are no text
// are not sub-folders: they are added to *skipped when given.
QStringList subfoldersByName(const QString &folder, QStringList *skipped = nullptr);

// The sub-folder of parent whose name equals name without regard to case, a
// folder itself (not a link to one, which is added to *skipped when given);
// empty when there is none.
QString subfolderIgnoringCase(const QString &parent, const QString &name, QStringList *skipped = nullptr);

// Copies every regular file lying directly in folder whose extension equals
// extension (without the dot, compared without case) into target (which must
// exist), replacing files of the same name. False at the first file that
// cannot be copied, named in report.
bool copyFilesByExtension(const QString &folder, const QString &extension, const QString &target,
                          FolderCopyReport &report);

// The box of a memo copy that stopped: the lead ("数据已追加") when given,
// "，但备注文件 '<file>' 没有复制。" and the reason on the next line ("备注文件
// '<file>' 没有复制。" without a lead). Empty when the copy did not stop.
QString notCopiedText(const QString &lead, const FolderCopyReport &report);

// The lines of a box naming what copies left out:
// "下列项目不是普通文件，或名称不是有效的文字，没有复制：" and the paths (the
// first 20, then how many more).
QString skippedEntriesText(const QStringList &skipped);
