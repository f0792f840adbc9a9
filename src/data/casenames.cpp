#include "data/casenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <ctime>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>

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

// Folders whose listings a thread keeps between operations; past this many
// they are all dropped at the start of the next operation.
constexpr qsizetype kKeptFolders = 256;

thread_local qint64 t_listings = 0;

CaseNames &keptNames()
{
    thread_local CaseNames names;
    return names;
}

thread_local const FolderStampSource *t_stampSource = nullptr;

const FolderStampSource &stampSource()
{
    static const FolderStampSource system;
    return t_stampSource ? *t_stampSource : system;
}

constexpr qint64 kSecond = 1'000'000'000;

qint64 nanosecondStep(qint64 nsec)
{
    if (nsec == 0)
        return 2 * kSecond;
    qint64 step = 1;
    while (nsec % (step * 10) == 0)
        step *= 10;
    return step;
}

} // namespace

FolderStamp FolderStampSource::stamp(const QString &folder) const
{
    struct stat st;
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return {};
    return {true,
            qint64(st.st_dev),
            qint64(st.st_ino),
            qint64(st.st_mtim.tv_sec),
            qint64(st.st_mtim.tv_nsec),
            qint64(st.st_ctim.tv_sec),
            qint64(st.st_ctim.tv_nsec)};
}

qint64 FolderStampSource::now() const
{
    timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * kSecond + ts.tv_nsec;
}

const FolderStampSource *setFolderStampSource(const FolderStampSource *source)
{
    return std::exchange(t_stampSource, source);
}

qint64 stampStep(const FolderStamp &stamp)
{
    return std::max(nanosecondStep(stamp.mtimeNsec), nanosecondStep(stamp.ctimeNsec));
}

qint64 CaseNames::threadListings()
{
    return t_listings;
}

void CaseNames::beginOperation()
{
    ++m_operation;
    m_listings = 0;
    if (m_folders.size() > kKeptFolders)
        m_folders.clear();
}

void CaseNames::learnStep(const FolderStamp &stamp)
{
    if (!stamp.exists)
        return;
    const qint64 step = stampStep(stamp);
    const auto it = m_steps.find(stamp.dev);
    if (it == m_steps.end())
        m_steps.insert(stamp.dev, step);
    else if (step < *it)
        *it = step;
}

bool CaseNames::racy(const Folder &f) const
{
    if (!f.stamp.exists)
        return false;
    const qint64 changed = std::max(f.stamp.mtimeSec * kSecond + f.stamp.mtimeNsec,
                                    f.stamp.ctimeSec * kSecond + f.stamp.ctimeNsec);
    return changed + m_steps.value(f.stamp.dev, stampStep(f.stamp)) > f.trueAt;
}

void CaseNames::restamp(const QString &folder)
{
    // Only a listing found true in this operation takes the new stamp: one
    // not checked yet may miss changes of others, which its old stamp shows.
    const auto it = m_folders.find(folder);
    if (it != m_folders.end() && it->checkedIn == m_operation) {
        const FolderStampSource &source = stampSource();
        it->trueAt = source.now();
        it->stamp = source.stamp(folder);
        learnStep(it->stamp);
    }
}

const CaseNames::Listing &CaseNames::listing(const QString &folder)
{
    const QString key = QDir::cleanPath(folder);
    auto it = m_folders.find(key);
    if (it != m_folders.end()) {
        if (it->checkedIn == m_operation)
            return it->names;
        if (!racy(*it) && stampSource().stamp(key) == it->stamp) {
            it->checkedIn = m_operation;
            return it->names;
        }
    }
    ++m_listings;
    ++t_listings;
    // The time, then the stamp: a change made while the folder is read
    // shows as a changed stamp next time, or lies within the step of the
    // time taken, which makes the listing racy.
    const FolderStampSource &source = stampSource();
    const qint64 trueAt = source.now();
    const FolderStamp stamp = source.stamp(key);
    learnStep(stamp);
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
    return m_folders.insert(key, Folder{std::move(names), stamp, trueAt, m_operation})->names;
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
            QStringList &same = it->names[fi.fileName().toCaseFolded()];
            const bool known = same.contains(fi.fileName());
            if (!known) {
                same.append(fi.fileName());
                std::sort(same.begin(), same.end());
            }
            // Our own change moves the stamp (replacing a file changes its
            // folder too); a folder above one that already existed did not change.
            if (!known || at == QDir::cleanPath(path))
                restamp(parent);
            if (known)
                return;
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
        const auto same = it->names.find(key);
        if (same != it->names.end()) {
            same->removeAll(fi.fileName());
            if (same->isEmpty())
                it->names.erase(same);
        }
        restamp(fi.path());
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
    m_names = &keptNames();
    m_names->beginOperation();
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

bool nameIsText(const QByteArray &raw)
{
    return QFile::encodeName(QFile::decodeName(raw)) == raw;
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
