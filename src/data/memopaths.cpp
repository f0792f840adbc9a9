#include "data/memopaths.h"

#include <QDir>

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
    return u"data/"_s + memoKindFolderName(kind);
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

QString memoKindFolderName(MemoKind kind)
{
    switch (kind) {
    case MemoKind::Results: return u"chengguo"_s;
    case MemoKind::Resolution: return u"jueyi"_s;
    case MemoKind::Abstract: return u"lunwen"_s;
    }
    return QString();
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

bool makeMemoFolders(const ProgramFolder &folder, QString *failed)
{
    for (MemoKind kind : {MemoKind::Results, MemoKind::Resolution, MemoKind::Abstract}) {
        const QString path = memoKindFolder(folder, kind);
        if (!QDir().mkpath(path)) {
            if (failed)
                *failed = path;
            return false;
        }
        noteEntryAdded(path);
    }
    return true;
}
