#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Folder copies of the exchange windows. File names are matched without
// regard to case: a file "A.CG" is replaced by an incoming "a.cg" (the file
// keeps its place and spelling), and a folder "HZ_x" receives what is copied
// onto "hz_X". Every file is written under a temporary name in its target
// folder and renamed over the old one, so a failed copy never leaves a
// half-written file.

// Copies the file into the folder under the name given, replacing a file of
// that name (without case). False when the file cannot be written.
bool replaceFileInto(const QString &sourceFile, const QString &targetFolder, const QString &name);

// Copies the whole content of source (files and folders at every depth) onto
// target, creating target and any missing folder; a file of the same name is
// replaced, files only the target holds stay. keepExisting, when given, is
// asked for each file that exists in the target, with its path relative to
// target ("jueyi/200701/XS2007001.JY"); true leaves that file alone. False
// at the first failure (what was copied before stays).
bool mergeFolderTree(const QString &source, const QString &target,
                     const std::function<bool(const QString &relativePath)> &keepExisting = {});

// The direct sub-folders of a folder, full paths, in name order (an empty list
// for a missing folder).
QStringList subfoldersByName(const QString &folder);

// Copies every file lying directly in folder whose extension equals extension
// (without the dot, compared without case) into target (which must exist),
// replacing files of the same name. False when one could not be copied.
bool copyFilesByExtension(const QString &folder, const QString &extension, const QString &target);

// The entry of the folder (file or folder) whose name equals name without
// regard to case, or an empty text.
QString entryIgnoringCase(const QString &folder, const QString &name);
