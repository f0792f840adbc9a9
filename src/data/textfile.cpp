#include "data/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

QByteArray toGbk(const QString &text)
{
    QStringEncoder enc("GBK");
    return enc.encode(text);
}

QString fromGbk(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (!utf8.hasError())
        return s;
    QStringDecoder gbk("GB18030");
    return gbk.decode(bytes);
}

QStringList readTextLines(const QString &path, bool *ok)
{
    QFile f(path);
    if (!f.exists()) {
        if (ok)
            *ok = true;
        return {};
    }
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    const QString text = fromGbk(f.readAll());
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

bool writeTextLines(const QString &path, const QStringList &lines)
{
    const QFileInfo fi(path);
    if (!QDir().mkpath(fi.absolutePath()))
        return false;
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += toGbk(line);
        bytes += "\r\n";
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The write only fills the file's buffer; a failure to write it out (a full
    // disk) shows at the flush, which the commit would not report.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool appendTextLine(const QString &path, const QString &line)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = toGbk(line) + "\r\n";
    return f.write(bytes) == bytes.size() && f.flush();
}
