#include "data/abstractfile.h"

#include "data/memopaths.h"
#include "data/textfile.h"
#include "data/textutil.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QString abstractSeparator()
{
    return u"END CN"_s;
}

QStringList wrapText(const QString &text, int lineWidth)
{
    QStringList lines;
    QString buffer;
    int width = 0;
    const auto flush = [&] {
        lines.append(buffer);
        buffer.clear();
        width = 0;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\n') {
            flush();   // end of a paragraph
            continue;
        }
        if (c == u'\r')
            continue;   // part of CR LF, or a stray CR: dropped
        qsizetype len = 1;
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate())
            len = 2;
        const QString ch = text.mid(i, len);
        buffer += ch;
        width += ansiWidth(ch);
        i += len - 1;
        if (width >= lineWidth)
            flush();
    }
    flush();   // the final piece, also when empty
    return lines;
}

QString unwrapLines(const QStringList &lines, int lineWidth)
{
    QString text;
    QString paragraph;
    bool first = true;
    for (const QString &line : lines) {
        paragraph += line;
        if (ansiWidth(line) >= lineWidth)
            continue;   // the paragraph goes on in the next line
        if (!first)
            text += u'\n';
        text += paragraph;
        paragraph.clear();
        first = false;
    }
    if (!paragraph.isEmpty()) {
        // The file ended inside a paragraph (a long last line): keep it.
        if (!first)
            text += u'\n';
        text += paragraph;
    }
    return text;
}

QStringList abstractFileLines(const QString &chinese, const QString &foreign)
{
    QStringList lines = wrapText(chinese, kAbstractLineWidth);
    lines.append(abstractSeparator());
    lines += wrapText(foreign, kAbstractLineWidth);
    return lines;
}

AbstractTexts abstractTextsFromLines(const QStringList &lines)
{
    const qsizetype sep = lines.indexOf(abstractSeparator());
    AbstractTexts texts;
    if (sep < 0) {
        texts.chinese = unwrapLines(lines, kAbstractLineWidth);
        return texts;
    }
    texts.chinese = unwrapLines(lines.mid(0, sep), kAbstractLineWidth);
    // A second "END CN" line changes nothing: it is not shown.
    QStringList rest = lines.mid(sep + 1);
    rest.removeAll(abstractSeparator());
    texts.foreign = unwrapLines(rest, kAbstractLineWidth);
    return texts;
}

bool writeAbstractFile(const QString &path, const QString &chinese, const QString &foreign, QString *error)
{
    return writeTextLines(path, abstractFileLines(chinese, foreign), error);
}

std::optional<AbstractTexts> readAbstractFile(const QString &path)
{
    if (!QFileInfo::exists(path))
        return AbstractTexts();
    bool ok = false;
    const QStringList lines = readTextLines(path, &ok);
    if (!ok)
        return std::nullopt;
    return abstractTextsFromLines(lines);
}

std::optional<QString> abstractFilePath(const ProgramFolder &folder, const QString &table, const QString &xh)
{
    const auto path = memoFilePath(folder, MemoKind::Abstract, table, QString(), xh);
    if (!path)
        return std::nullopt;
    return findFileIgnoringCase(*path);
}
