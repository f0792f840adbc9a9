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
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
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

std::optional<QString> memoFilePath(const ProgramFolder &folder, MemoKind kind, const QString &table,
                                    const QString &kindCode, const QString &xh)
{
    const auto dir = memoDirPath(folder, kind, table);
    if (!dir || !safeSegment(xh))
        return std::nullopt;
    QString name;
    switch (kind) {
    case MemoKind::Results: name = kindCode + xh + u".CG"_s; break;
    case MemoKind::Resolution: name = kindCode + xh + u".JY"_s; break;
    case MemoKind::Abstract: name = xh + u".lw"_s; break;
    }
    if (!safeSegment(name))
        return std::nullopt;
    return *dir + u'/' + name;
}

QString findFileIgnoringCase(const QString &path)
{
    const QFileInfo fi(path);
    if (fi.exists())
        return path;
    const QDir dir = fi.dir();
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString &e : entries)
        if (e.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return path;
}
