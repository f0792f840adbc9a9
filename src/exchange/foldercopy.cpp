#include "exchange/foldercopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

QString entryIgnoringCase(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (name.isEmpty() || !dir.exists())
        return QString();
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return QString();
}

bool replaceFileInto(const QString &sourceFile, const QString &targetFolder, const QString &name)
{
    const QString existing = entryIgnoringCase(targetFolder, name);
    if (!existing.isEmpty() && QFileInfo(existing).isDir())
        return false;
    const QString finalPath = existing.isEmpty() ? QDir(targetFolder).filePath(name) : existing;
    const QString temp = finalPath + u".~part"_s;
    QFile::remove(temp);
    if (!QFile::copy(sourceFile, temp))
        return false;
    // The copy is not to inherit a read-only flag that would block the next one.
    QFile::setPermissions(temp, QFile::permissions(temp) | QFileDevice::WriteOwner);
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(temp.toStdU16String()),
                            std::filesystem::path(finalPath.toStdU16String()), ec);
    if (ec) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

namespace {

// The folder inside parent named name without case; made when missing.
QString folderInto(const QString &parent, const QString &name)
{
    const QString existing = entryIgnoringCase(parent, name);
    if (!existing.isEmpty())
        return QFileInfo(existing).isDir() ? existing : QString();
    const QString made = QDir(parent).filePath(name);
    return QDir().mkpath(made) ? made : QString();
}

bool mergeInto(const QString &source, const QString &target, const QString &relative,
               const std::function<bool(const QString &)> &keepExisting)
{
    const QDir dir(source);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &e : entries) {
        const QString rel = relative.isEmpty() ? e.fileName() : relative + u'/' + e.fileName();
        if (e.isDir()) {
            const QString sub = folderInto(target, e.fileName());
            if (sub.isEmpty() || !mergeInto(e.filePath(), sub, rel, keepExisting))
                return false;
            continue;
        }
        if (keepExisting && !entryIgnoringCase(target, e.fileName()).isEmpty() && keepExisting(rel))
            continue;
        if (!replaceFileInto(e.filePath(), target, e.fileName()))
            return false;
    }
    return true;
}

} // namespace

bool mergeFolderTree(const QString &source, const QString &target,
                     const std::function<bool(const QString &)> &keepExisting)
{
    if (!QFileInfo(source).isDir())
        return false;
    if (!QDir().mkpath(target))
        return false;
    return mergeInto(source, target, QString(), keepExisting);
}

QStringList subfoldersByName(const QString &folder)
{
    QStringList out;
    const QFileInfoList subs = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo &s : subs)
        out.append(s.filePath());
    return out;
}

bool copyFilesByExtension(const QString &folder, const QString &extension, const QString &target)
{
    bool ok = true;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &f : files) {
        if (f.suffix().compare(extension, Qt::CaseInsensitive) != 0 || f.fileName().endsWith(u".~part"_s))
            continue;
        if (!replaceFileInto(f.filePath(), target, f.fileName()))
            ok = false;
    }
    return ok;
}
