#include "exchange/foldercopy.h"

#include "data/casenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

void FolderCopyReport::stop(const QString &path, const QString &why)
{
    if (!stopped()) {
        failed = path;
        reason = why;
    }
}

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString joined(const QString &folder, const QString &name)
{
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

// A descriptor closed when it goes.
class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { if (m_fd >= 0) ::close(m_fd); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

// A folder opened as itself: a link in its place is not followed.
int openFolder(int at, const QByteArray &name)
{
    return ::openat(at, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

struct SourceEntry
{
    enum Type { File, Folder, Other };
    QByteArray raw;   // the name as the file system holds it
    QString name;     // the name as text; for a name that is no text, its bytes written readably
    Type type = Other;
    // False for a name that is no valid text in the file-name encoding. Read
    // as text it would give the name of another file (invalid bytes all read
    // as one replacement character), so the entry is neither copied nor
    // looked into, whatever it is.
    bool text = true;
};

// A name that is no valid text, readable: its valid characters as they are,
// every byte that is no part of one as \xHH.
QString readableName(const QByteArray &raw)
{
    QString out;
    qsizetype i = 0;
    while (i < raw.size()) {
        const uchar lead = uchar(raw.at(i));
        const qsizetype length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        const QByteArray piece = raw.mid(i, length);
        if (piece.size() == length && nameIsText(piece)) {
            out += QFile::decodeName(piece);
            i += length;
        } else {
            out += u"\\x"_s + QString::number(lead, 16).toUpper().rightJustified(2, u'0');
            ++i;
        }
    }
    return out;
}

// The entries of an open folder in name order, each typed by itself (a link
// is an Other, whatever it points at). No value when it cannot be read.
std::optional<QList<SourceEntry>> listFolder(int dirFd)
{
    const int own = ::dup(dirFd);
    if (own < 0)
        return std::nullopt;
    DIR *dir = ::fdopendir(own);
    if (!dir) {
        ::close(own);
        return std::nullopt;
    }
    QList<SourceEntry> out;
    errno = 0;
    while (const dirent *e = ::readdir(dir)) {
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        SourceEntry entry;
        entry.raw = QByteArray(n);
        entry.text = nameIsText(entry.raw);
        entry.name = entry.text ? QFile::decodeName(entry.raw) : readableName(entry.raw);
        struct stat st {};
        if (::fstatat(dirFd, n, &st, AT_SYMLINK_NOFOLLOW) == 0)
            entry.type = S_ISREG(st.st_mode) ? SourceEntry::File
                         : S_ISDIR(st.st_mode) ? SourceEntry::Folder
                                               : SourceEntry::Other;
        out.append(entry);
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end(), [](const SourceEntry &a, const SourceEntry &b) { return a.name < b.name; });
    return out;
}

// Writes all of data to fd. False with errno set when a write fails.
bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Copies the regular file `name` of the open folder to finalPath through a
// short temporary name in targetFolder. An entry that turned out to be no
// regular file when opened is skipped; a failure stops the copy.
bool copyFileAt(int dirFd, const SourceEntry &e, const QString &sourcePath, const QString &targetFolder,
                const QString &finalPath, FolderCopyReport &report)
{
    // Never blocking: a pipe put in the file's place opens at once and is
    // then refused as no regular file.
    Fd in(::openat(dirFd, e.raw.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!in.valid()) {
        if (errno == ELOOP) {
            report.skipped.append(sourcePath);
            return true;
        }
        report.stop(sourcePath, u"不能读取："_s + systemError(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        report.skipped.append(sourcePath);
        return true;
    }
    QTemporaryFile temp(joined(targetFolder, u".~XXXXXX.~part"_s));
    if (!temp.open()) {
        report.stop(sourcePath, u"不能写入文件夹 '"_s + QDir::toNativeSeparators(targetFolder) + u"'："_s
                                    + temp.errorString());
        return false;
    }
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            report.stop(sourcePath, u"不能读取："_s + systemError(errno));
            return false;
        }
        if (n == 0)
            break;
        // Written through the descriptor: a write that stops half way (a
        // full disk, a file size limit) is carried on until the system says
        // why, and that reason is reported.
        if (!writeAll(temp.handle(), buffer, n)) {
            report.stop(sourcePath, u"不能写入 '"_s + QDir::toNativeSeparators(finalPath) + u"'："_s + systemError(errno));
            return false;
        }
    }
    // The copy keeps the source's access bits, but is never read-only to its
    // owner (that would block the next copy).
    ::fchmod(temp.handle(), (st.st_mode & 0777) | S_IRUSR | S_IWUSR);
    temp.close();
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(finalPath).constData()) != 0) {
        report.stop(sourcePath, u"不能写入 '"_s + QDir::toNativeSeparators(finalPath) + u"'："_s + systemError(errno));
        return false;   // the temporary file goes with `temp`
    }
    temp.setAutoRemove(false);
    noteEntryAdded(finalPath);
    return true;
}

// Copies the file onto the entry of the target folder named name without
// regard to case (or a new one of that name).
bool replaceFileInto(int dirFd, const SourceEntry &e, const QString &sourcePath, const QString &targetFolder,
                     FolderCopyReport &report)
{
    CaseNamesScope scope;
    const QString existing = scope.names().entry(targetFolder, e.name);
    if (!existing.isEmpty() && QFileInfo(existing).isDir()) {
        report.stop(sourcePath, u"文件夹 '"_s + QDir::toNativeSeparators(existing) + u"' 与它同名。"_s);
        return false;
    }
    const QString finalPath = existing.isEmpty() ? joined(targetFolder, e.name) : existing;
    return copyFileAt(dirFd, e, sourcePath, targetFolder, finalPath, report);
}

// The folder inside parent named name without case; made when missing.
QString folderInto(const QString &parent, const QString &name, const QString &sourcePath, FolderCopyReport &report)
{
    CaseNamesScope scope;
    const QString existing = scope.names().entry(parent, name);
    if (!existing.isEmpty()) {
        if (QFileInfo(existing).isDir())
            return existing;
        report.stop(sourcePath, u"文件 '"_s + QDir::toNativeSeparators(existing) + u"' 与它同名。"_s);
        return QString();
    }
    const QString made = joined(parent, name);
    if (!QDir().mkpath(made)) {
        report.stop(sourcePath, u"不能建立文件夹 '"_s + QDir::toNativeSeparators(made) + u"'。"_s);
        return QString();
    }
    scope.names().added(made);
    return made;
}

bool mergeInto(int dirFd, const QString &source, const QString &target, const QString &relative,
               const std::function<bool(const QString &)> &keepExisting, FolderCopyReport &report)
{
    const auto entries = listFolder(dirFd);
    if (!entries) {
        report.stop(source, u"不能读取："_s + systemError(errno));
        return false;
    }
    CaseNamesScope scope;
    for (const SourceEntry &e : *entries) {
        const QString path = joined(source, e.name);
        const QString rel = relative.isEmpty() ? e.name : relative + u'/' + e.name;
        if (!e.text) {
            report.skipped.append(path);
            continue;
        }
        switch (e.type) {
        case SourceEntry::Other:
            report.skipped.append(path);
            continue;
        case SourceEntry::Folder: {
            Fd sub(openFolder(dirFd, e.raw));
            if (!sub.valid()) {
                if (errno == ELOOP || errno == ENOTDIR) {
                    report.skipped.append(path);
                    continue;
                }
                report.stop(path, u"不能读取："_s + systemError(errno));
                return false;
            }
            const QString into = folderInto(target, e.name, path, report);
            if (into.isEmpty() || !mergeInto(sub.get(), path, into, rel, keepExisting, report))
                return false;
            continue;
        }
        case SourceEntry::File:
            if (keepExisting && !scope.names().entry(target, e.name).isEmpty() && keepExisting(rel))
                continue;
            if (!replaceFileInto(dirFd, e, path, target, report))
                return false;
            continue;
        }
    }
    return true;
}

} // namespace

bool mergeFolderTree(const QString &source, const QString &target,
                     const std::function<bool(const QString &)> &keepExisting, FolderCopyReport *report)
{
    FolderCopyReport own;
    FolderCopyReport &r = report ? *report : own;
    Fd dir(openFolder(AT_FDCWD, QFile::encodeName(source)));
    if (!dir.valid()) {
        r.stop(source, u"不能读取："_s + systemError(errno));
        return false;
    }
    CaseNamesScope scope;
    if (!QDir().mkpath(target)) {
        r.stop(source, u"不能建立文件夹 '"_s + QDir::toNativeSeparators(target) + u"'。"_s);
        return false;
    }
    scope.names().added(target);
    return mergeInto(dir.get(), source, target, QString(), keepExisting, r);
}

QStringList subfoldersByName(const QString &folder, QStringList *skipped)
{
    QStringList out;
    Fd dir(openFolder(AT_FDCWD, QFile::encodeName(folder)));
    if (!dir.valid())
        return out;
    const auto entries = listFolder(dir.get());
    if (!entries)
        return out;
    for (const SourceEntry &e : *entries) {
        if (!e.text) {
            // Named unless it is a file, which no sub-folder could be.
            if (skipped && e.type != SourceEntry::File)
                skipped->append(joined(folder, e.name));
        } else if (e.type == SourceEntry::Folder) {
            out.append(joined(folder, e.name));
        } else if (skipped && e.type == SourceEntry::Other && QFileInfo(joined(folder, e.name)).isSymLink()) {
            skipped->append(joined(folder, e.name));
        }
    }
    return out;
}

QString subfolderIgnoringCase(const QString &parent, const QString &name, QStringList *skipped)
{
    const QString found = entryIgnoringCase(parent, name);
    if (found.isEmpty())
        return QString();
    struct stat st {};
    if (::lstat(QFile::encodeName(found).constData(), &st) != 0)
        return QString();
    if (S_ISDIR(st.st_mode))
        return found;
    if (skipped && !S_ISREG(st.st_mode))
        skipped->append(found);
    return QString();
}

bool copyFilesByExtension(const QString &folder, const QString &extension, const QString &target,
                          FolderCopyReport &report)
{
    Fd dir(openFolder(AT_FDCWD, QFile::encodeName(folder)));
    if (!dir.valid()) {
        if (errno == ELOOP || errno == ENOTDIR) {
            report.skipped.append(folder);
            return true;
        }
        report.stop(folder, u"不能读取："_s + systemError(errno));
        return false;
    }
    const auto entries = listFolder(dir.get());
    if (!entries) {
        report.stop(folder, u"不能读取："_s + systemError(errno));
        return false;
    }
    CaseNamesScope scope;
    for (const SourceEntry &e : *entries) {
        if (QFileInfo(e.name).suffix().compare(extension, Qt::CaseInsensitive) != 0 || e.name.endsWith(u".~part"_s))
            continue;
        const QString path = joined(folder, e.name);
        if (e.type != SourceEntry::File || !e.text) {
            // A folder of that name is no memo file; anything else is named.
            if (e.type != SourceEntry::Folder)
                report.skipped.append(path);
            continue;
        }
        if (!replaceFileInto(dir.get(), e, path, target, report))
            return false;
    }
    return true;
}

QString skippedEntriesText(const QStringList &skipped)
{
    constexpr qsizetype shown = 20;
    QString text = u"下列项目不是普通文件，或名称不是有效的文字，没有复制："_s;
    for (qsizetype i = 0; i < skipped.size() && i < shown; ++i)
        text += u'\r' + QDir::toNativeSeparators(skipped.at(i));
    if (skipped.size() > shown)
        text += u"\r……另有 "_s + QString::number(skipped.size() - shown) + u" 项。"_s;
    return text;
}

QString notCopiedText(const QString &lead, const FolderCopyReport &report)
{
    if (!report.stopped())
        return QString();
    const QString what = u"备注文件 '"_s + QDir::toNativeSeparators(report.failed) + u"' 没有复制。\r"_s + report.reason;
    return lead.isEmpty() ? what : lead + u"，但"_s + what;
}
