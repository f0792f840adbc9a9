#include "data/casenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <dirent.h>

namespace {

bool isWanted(const QString &path, CaseNames::Want want)
{
    const QFileInfo fi(path);
    switch (want) {
    case CaseNames::Want::Any: return fi.exists() || fi.isSymLink();
    case CaseNames::Want::File: return fi.isFile();
    case CaseNames::Want::Folder: return fi.isDir();
    }
    return false;
}

QString joined(const QString &folder, const QString &name)
{
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

thread_local CaseNames *t_current = nullptr;

} // namespace

const CaseNames::Listing &CaseNames::listing(const QString &folder)
{
    const QString key = QDir::cleanPath(folder);
    auto it = m_folders.find(key);
    if (it != m_folders.end())
        return *it;
    ++m_listings;
    Listing names;
    // The names only: no entry is looked at until one matches.
    if (DIR *dir = ::opendir(QFile::encodeName(key).constData())) {
        while (const dirent *e = ::readdir(dir)) {
            const char *n = e->d_name;
            if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
                continue;
            const QString name = QFile::decodeName(n);
            names[name.toCaseFolded()].append(name);
        }
        ::closedir(dir);
    }
    // Names that differ only in case are tried in one fixed order.
    for (QStringList &same : names)
        if (same.size() > 1)
            std::sort(same.begin(), same.end());
    return *m_folders.insert(key, std::move(names));
}

QString CaseNames::entry(const QString &folder, const QString &name, Want want)
{
    if (name.isEmpty() || folder.isEmpty())
        return QString();
    const QString exact = joined(folder, name);
    if (isWanted(exact, want))
        return exact;
    const Listing &names = listing(folder);
    const auto found = names.constFind(name.toCaseFolded());
    if (found == names.cend())
        return QString();
    for (const QString &n : *found) {
        const QString path = joined(folder, n);
        if (n != name && isWanted(path, want))
            return path;
    }
    return QString();
}

QString CaseNames::findFolder(const QString &path)
{
    const QFileInfo fi(path);
    if (fi.isDir())
        return path;
    const QString parent = fi.path();
    if (parent == path || fi.fileName().isEmpty())
        return path;
    const QString resolvedParent = findFolder(parent);
    const QString found = entry(resolvedParent, fi.fileName(), Want::Folder);
    return found.isEmpty() ? path : found;
}

QString CaseNames::findFile(const QString &path)
{
    const QFileInfo fi(path);
    if (fi.exists())
        return path;
    const QString folder = findFolder(fi.path());
    const QString found = entry(folder, fi.fileName(), Want::File);
    if (!found.isEmpty())
        return found;
    // None yet: a writer puts the new file into the folder that exists.
    return folder == fi.path() ? path : joined(folder, fi.fileName());
}

void CaseNames::added(const QString &path)
{
    // A folder made with its parents: each level goes into its parent's listing.
    QString at = QDir::cleanPath(path);
    while (true) {
        const QFileInfo fi(at);
        const QString parent = fi.path();
        if (parent == at || fi.fileName().isEmpty())
            return;
        const auto it = m_folders.find(parent);
        if (it != m_folders.end()) {
            QStringList &same = (*it)[fi.fileName().toCaseFolded()];
            if (same.contains(fi.fileName()))
                return;
            same.append(fi.fileName());
            std::sort(same.begin(), same.end());
        }
        at = parent;
    }
}

void CaseNames::removed(const QString &path)
{
    const QFileInfo fi(QDir::cleanPath(path));
    const auto it = m_folders.find(fi.path());
    if (it != m_folders.end()) {
        const QString key = fi.fileName().toCaseFolded();
        const auto same = it->find(key);
        if (same != it->end()) {
            same->removeAll(fi.fileName());
            if (same->isEmpty())
                it->erase(same);
        }
    }
    // What lay in a removed folder is gone with it.
    const QString gone = QDir::cleanPath(path);
    const QString below = gone + u'/';
    m_folders.removeIf([&](const auto &f) { return f.key() == gone || f.key().startsWith(below); });
}

CaseNamesScope::CaseNamesScope()
{
    if (t_current) {
        m_names = t_current;
        return;
    }
    m_names = &m_own;
    m_outermost = true;
    t_current = m_names;
}

CaseNamesScope::~CaseNamesScope()
{
    if (m_outermost)
        t_current = nullptr;
}

CaseNames *CaseNamesScope::current()
{
    return t_current;
}

QString entryIgnoringCase(const QString &folder, const QString &name)
{
    CaseNamesScope scope;
    return scope.names().entry(folder, name);
}

QString findFileIgnoringCase(const QString &path)
{
    CaseNamesScope scope;
    return scope.names().findFile(path);
}

QString findFolderIgnoringCase(const QString &path)
{
    CaseNamesScope scope;
    return scope.names().findFolder(path);
}

void noteEntryAdded(const QString &path)
{
    if (CaseNames *names = CaseNamesScope::current())
        names->added(path);
}

void noteEntryRemoved(const QString &path)
{
    if (CaseNames *names = CaseNamesScope::current())
        names->removed(path);
}
