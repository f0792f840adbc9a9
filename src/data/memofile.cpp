#include "data/memofile.h"

#include "data/abstractfile.h"
#include "data/textfile.h"
#include "data/textutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

MemoKind memoKindOfName(const QString &memoName)
{
    return memoName.endsWith(u"CG"_s) ? MemoKind::Results : MemoKind::Resolution;
}

QString studentOfMemoName(const QString &memoName)
{
    const qsizetype dot = memoName.lastIndexOf(u'.');
    return dot < 0 ? memoName : memoName.left(dot);
}

int memoWidthLimit(const QString &dbKind)
{
    return dbKind == u"学历博士数据库"_s ? 1990 : 1000;
}

QString memoWidthWarning(int limit)
{
    return u"字符数已经超过 "_s + QString::number(limit) + u"字，请注意字数限制范围"_s;
}

int memoTextWidth(const QString &text)
{
    // In pieces: a whole memo may be wider than one ansiWidth can count.
    constexpr qsizetype piece = 4096;
    int width = 0;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype len = qMin(piece, text.size() - from);
        if (from + len < text.size() && text.at(from + len - 1).isHighSurrogate())
            --len;   // a character outside the basic plane stays whole
        width += ansiWidth(text.mid(from, len));
        from += len;
    }
    return width;
}

QStringList memoFileLines(const QString &text)
{
    return wrapText(text, kMemoLineWidth);
}

QString memoTextOfLines(const QStringList &lines)
{
    return unwrapLines(lines, kMemoLineWidth);
}

bool memoTextBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

QString readMemoFile(const QString &path)
{
    const QString found = findFileIgnoringCase(path);
    if (!QFileInfo(found).isFile())
        return QString();
    // Whatever could be read is shown; a read error does not stop the editor.
    return memoTextOfLines(readTextLines(found));
}

MemoWrite writeMemoFile(const QString &path, const QString &text, QString *error)
{
    if (memoTextBlank(text))
        return MemoWrite::Blank;
    // The folder that exists (in whatever case), the file name as given. The
    // folder is listed only when the name does not exist as given.
    CaseNamesScope scope;
    CaseNames &names = scope.names();
    const QString existing = names.findFile(path);
    const QString target = QFileInfo(existing).dir().filePath(QFileInfo(path).fileName());
    if (!writeTextLines(target, memoFileLines(text), error))
        return MemoWrite::Failed;
    names.added(target);
    // The old spelling goes: one memo, one file. Readers take the exact name
    // first, so an old file that cannot be removed is never read again.
    if (existing != target && QFileInfo(existing).isFile() && QFile::remove(existing))
        names.removed(existing);
    return MemoWrite::Written;
}
