#include "data/memopaths.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

bool safeSegment(const QString &s)
{
    if (s.isEmpty() || s.contains(u".."_s) || s.contains(u'/') || s.contains(u'\\'))
        return false;
    for (const QChar c : s)
        if (c.category() == QChar::Other_Control)   // C0, DEL and C1
            return false;
    return s != u"."_s;
}

QString kindFolder(MemoKind kind)
{
    switch (kind) {
    case MemoKind::Results: return u"data/chengguo"_s;
    case MemoKind::Resolution: return u"data/jueyi"_s;
    case MemoKind::Abstract: return u"data/lunwen"_s;
    }
    return QString();
}

} // namespace

QString memoFolderName(const QString &table)
{
    if (table.startsWith(u"HZ_"_s, Qt::CaseInsensitive))
        return table;
    return table.right(6);
}

std::optional<QString> memoDirPath(const ProgramFolder &folder, MemoKind kind, const QString &table)
{
    const QString sub = memoFolderName(table);
    if (!safeSegment(sub))
        return std::nullopt;
    return folder.filePath(kindFolder(kind) + u'/' + sub);
}

QString memoKindFolder(const ProgramFolder &folder, MemoKind kind)
{
    return folder.filePath(kindFolder(kind));
}

QString memoExtension(MemoKind kind)
{
    switch (kind) {
    case MemoKind::Results: return u"cg"_s;
    case MemoKind::Resolution: return u"jy"_s;
    case MemoKind::Abstract: return u"lw"_s;
    }
    return QString();
}

QString memoFileName(MemoKind kind, const QString &kindCode, const QString &xh)
{
    if (!safeSegment(xh))
        return QString();
    QString name;
    switch (kind) {
    case MemoKind::Results: name = kindCode + xh + u".CG"_s; break;
    case MemoKind::Resolution: name = kindCode + xh + u".JY"_s; break;
    case MemoKind::Abstract: name = xh + u".lw"_s; break;
    }
    return safeSegment(name) ? name : QString();
}

std::optional<QString> memoFilePath(const ProgramFolder &folder, MemoKind kind, const QString &table,
                                    const QString &kindCode, const QString &xh)
{
    const auto dir = memoDirPath(folder, kind, table);
    if (!dir)
        return std::nullopt;
    const QString name = memoFileName(kind, kindCode, xh);
    if (name.isEmpty())
        return std::nullopt;
    return *dir + u'/' + name;
}

namespace {

// The existing entry of the folder whose name equals name without regard to
// case (an exact match first), or an empty text.
QString entryIgnoringCase(const QString &folder, const QString &name, QDir::Filters filters)
{
    const QDir dir(folder);
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(filters | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return QString();
}

// The path with every folder that does not exist as spelt replaced by one
// that does without regard to case; the path as given when there is none.
QString folderIgnoringCase(const QString &path)
{
    const QFileInfo fi(path);
    if (fi.isDir())
        return path;
    const QString parent = fi.path();
    if (parent == path || fi.fileName().isEmpty())
        return path;
    const QString resolvedParent = folderIgnoringCase(parent);
    const QString found = entryIgnoringCase(resolvedParent, fi.fileName(), QDir::Dirs);
    return found.isEmpty() ? path : found;
}

} // namespace

QString findFileIgnoringCase(const QString &path)
{
    const QFileInfo fi(path);
    if (fi.exists())
        return path;
    const QString folder = folderIgnoringCase(fi.path());
    const QString found = entryIgnoringCase(folder, fi.fileName(), QDir::Files);
    if (!found.isEmpty())
        return found;
    // None yet: a writer puts the new file into the folder that exists.
    return folder == fi.path() ? path : QDir(folder).filePath(fi.fileName());
}
