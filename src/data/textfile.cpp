/*
 * Reads and writes text files as lines in GBK with CR LF endings. encodeGbk turns text into GBK
 * bytes or names the first character that GBK cannot hold. writeTextLines encodes every line
 * before touching the disk and replaces the file through QSaveFile, while appendTextLine adds one
 * encoded line to the end of a file. readTextLines decodes a file with fromGbk, which tries UTF-8,
 * then GBK, then GB18030, and splits the text at CR, LF or CR LF.
 */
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
    // No encoding error is checked here, unlike in encodeGbk.
    return enc.encode(text);
}

std::optional<QByteArray> encodeGbk(const QString &text, QString *refusal)
{
    // The encoder drops a lone surrogate without reporting it: checked here.
    bool loneSurrogate = false;
    for (qsizetype i = 0; i < text.size() && !loneSurrogate; ++i) {
        const QChar c = text.at(i);
        // A high surrogate followed by a low one is a valid pair and both units are skipped; any
        // other surrogate unit counts as lone.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            loneSurrogate = true;
    }
    QStringEncoder enc("GBK");
    QByteArray bytes = enc.encode(text);
    if (!enc.hasError() && !loneSurrogate)
        return bytes;
    if (refusal) {
        // The first character (a whole code point) that fails on its own.
        for (qsizetype i = 0; i < text.size(); ++i) {
            qsizetype len = 1;
            // A pair is tested as one code point, so a character beyond the basic plane is
            // reported once, with its full code.
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                len = 2;
            const QString ch = text.mid(i, len);
            // A fresh encoder for each character keeps an error from an earlier character from
            // carrying over.
            QStringEncoder one("GBK");
            (void)QByteArray(one.encode(ch));
            if (one.hasError() || (len == 1 && ch.at(0).isSurrogate())) {
                const char32_t code = len == 2 ? QChar::surrogateToUcs4(ch.at(0), ch.at(1)) : ch.at(0).unicode();
                // Control characters and lone surrogates are left out of the quoted text and shown
                // only by their code, since they would not display.
                const bool printable = len == 2 || (ch.at(0).category() != QChar::Other_Control && !ch.at(0).isSurrogate());
                *refusal = u"字符“"_s + (printable ? ch : QString()) + u"”(U+"_s
                           + QString::number(code, 16).toUpper().rightJustified(4, u'0')
                           + u")不能用 GBK 编码保存。"_s;
                break;
            }
            // Skips the low half of a pair.
            i += len - 1;
        }
    }
    return std::nullopt;
}

QString fromGbk(const QByteArray &bytes)
{
    // Plain ASCII is valid UTF-8 and is returned from this first step; only an invalid sequence
    // sends the bytes on to GBK.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (!utf8.hasError())
        return s;
    // GBK as the writer wrote it (0x80 is "€" there, not in GB18030); a file
    // that is no GBK is read as GB18030, its superset for everything else.
    QStringDecoder gbk("GBK");
    s = gbk.decode(bytes);
    if (!gbk.hasError())
        return s;
    QStringDecoder gb18030("GB18030");
    return gb18030.decode(bytes);
}

QStringList readTextLines(const QString &path, bool *ok)
{
    QFile f(path);
    // A missing file is not an error: it gives no lines and ok true.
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
    // CR, LF and CR LF each end one line: "a\r\nb\rc\n" gives the lines a, b and c, and a final
    // line ending adds no empty line.
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // Text after the last line ending is the final line.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

namespace {

bool cannotWrite(const QString &path, QString *error)
{
    if (error)
        *error = u"不能写入文件 '"_s + QDir::toNativeSeparators(path) + u"'。"_s;
    return false;
}

} // namespace

bool writeTextLines(const QString &path, const QStringList &lines, QString *error)
{
    QByteArray bytes;
    // All lines are encoded before any folder or file is touched, so a line that GBK cannot hold
    // writes nothing.
    for (const QString &line : lines) {
        const auto encoded = encodeGbk(line, error);
        if (!encoded)
            return false;
        bytes += *encoded;
        bytes += "\r\n";
    }
    const QFileInfo fi(path);
    // Missing parent folders are made first.
    if (!QDir().mkpath(fi.absolutePath()))
        return cannotWrite(path, error);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return cannotWrite(path, error);
    // The write only fills the file's buffer; a failure to write it out (a full
    // disk) shows at the flush, which the commit would not report.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        // Discarding the temporary file leaves the old file as it was.
        f.cancelWriting();
        return cannotWrite(path, error);
    }
    // The commit puts the finished temporary file in place of the target.
    if (!f.commit())
        return cannotWrite(path, error);
    if (error)
        error->clear();
    return true;
}

bool appendTextLine(const QString &path, const QString &line, QString *error)
{
    // The line is encoded first, so a refused line appends nothing.
    const auto encoded = encodeGbk(line, error);
    if (!encoded)
        return false;
    const QByteArray bytes = *encoded + "\r\n";
    QFile f(path);
    // Append mode creates a missing file, but not its folder.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return cannotWrite(path, error);
    // The flush is checked so that a write which fails only on reaching the disk is still
    // reported.
    if (f.write(bytes) != bytes.size() || !f.flush())
        return cannotWrite(path, error);
    if (error)
        error->clear();
    return true;
}
