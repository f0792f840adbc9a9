/*
 * Writes dBase and FoxPro tables with their memo files. fieldsFor() turns source columns into
 * fields with names and widths. A Writer keeps a blank record for those fields. open() creates
 * temporary files beside the target and starts buffers with placeholder headers. Each addRow()
 * copies the blank record into the table buffer and lets putValue() fill each field; text goes
 * through encodeText() and memos through appendMemo(). Each buffer goes to its file once it
 * reaches 1 MiB. finish() writes the end mark, rewrites both headers with the final counts, and
 * renames the files into place. A failure in addRow() or finish() discards the temporary files, so
 * the writer must be opened again.
 */
#include "exchange/dbfwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace dbf {

namespace {

constexpr char kCodePage936 = 0x7A;   // language driver mark of code page 936
constexpr int kMaxCharWidth = 254;
// Six characters hold the widest 16-bit value, "-32768".
constexpr int kNumericWidth = 6;       // -32768 .. 32767
constexpr int kDateWidth = 8;          // YYYYMMDD
constexpr int kMemoRefWidth = 10;      // block number as text
constexpr int kVfpMemoRefWidth = 4;    // block number as 4 bytes LE
constexpr int kVfpBacklink = 263;      // zero bytes after the descriptors' 0x0D
constexpr int kMaxNameLength = 10;
constexpr int kDbtBlock = 512;
constexpr int kFptBlock = 64;
constexpr int kFptHeader = 512;
// Threshold of 1 MiB at which a buffer is written to its temporary file.
constexpr qsizetype kFlushSize = 1 << 20;

bool isFoxPro(Format f)
{
    return f == Format::FoxPro20 || f == Format::FoxPro25 || f == Format::FoxPro26 || f == Format::FoxPro30;
}

// Low byte first: 0x1234 is written as 34 12. Only the low 16 bits of v are used.
void putLE16(char *p, quint32 v)
{
    p[0] = char(v & 0xff);
    p[1] = char((v >> 8) & 0xff);
}

void putLE32(char *p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xff);
}

// High byte first: 8 is written as 00 00 00 08.
void putBE32(char *p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * (3 - i))) & 0xff);
}

void putBE16(char *p, quint32 v)
{
    p[0] = char((v >> 8) & 0xff);
    p[1] = char(v & 0xff);
}

// Only ASCII letters, digits and "_". Field names go through toLatin1() in the header, so nothing
// else could be written there.
bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
}

// The first character of text that GBK cannot hold (a whole surrogate pair when
// there is one); empty when every character fits.
QString firstUnmappable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate at the end of the text has no partner and is taken alone.
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, len);
        // A fresh encoder for each character, because an error on one character would otherwise
        // mark every later character too.
        QStringEncoder enc("GBK");   // the error flag outlives resetState()
        const QByteArray bytes = enc.encode(one);
        if (enc.hasError())
            return one;
        i += len - 1;
    }
    return QString();
}

QString codePoint(const QString &ch)
{
    const QList<uint> ucs = ch.toUcs4();
    const uint cp = ucs.isEmpty() ? 0 : ucs.first();
    // Pads to at least four hex digits: "é" gives U+00E9, and a character beyond U+FFFF gives five
    // or more digits.
    return u"U+"_s + QString::number(cp, 16).toUpper().rightJustified(4, u'0');
}

void ordinaryPermissions(QFile &file)
{
    // umask() only changes the mask and returns the old one, so it is set and then restored to
    // read it. With a mask of 022, the file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(file.handle(), 0666 & ~mask);
}

bool renamePath(const QString &from, const QString &to)
{
    std::error_code ec;
    // std::filesystem::rename replaces an existing target, which the moves in finish() rely on.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
    return !ec;
}

} // namespace

std::optional<Format> formatFromText(const QString &text)
{
    // The trailing ";" is part of each format's text, so "FoxPro 2.5" without it matches no
    // format.
    const QString t = text.trimmed();
    for (Format f : {Format::DBase3, Format::DBase4, Format::DBase5, Format::FoxPro20, Format::FoxPro25,
                     Format::FoxPro26, Format::FoxPro30})
        if (t.compare(formatText(f), Qt::CaseInsensitive) == 0)
            return f;
    return std::nullopt;
}

QString formatText(Format format)
{
    switch (format) {
    case Format::DBase3: return u"Dbase III;"_s;
    case Format::DBase4: return u"Dbase IV;"_s;
    case Format::DBase5: return u"Dbase 5.0;"_s;
    case Format::FoxPro20: return u"FoxPro 2.0;"_s;
    case Format::FoxPro25: return u"FoxPro 2.5;"_s;
    case Format::FoxPro26: return u"FoxPro 2.6;"_s;
    case Format::FoxPro30: return u"FoxPro 3.0;"_s;
    }
    return QString();
}

QString memoExtension(Format format)
{
    return isFoxPro(format) ? u".fpt"_s : u".dbt"_s;
}

QString memoPathFor(const QString &dbfPath, Format format)
{
    const QFileInfo info(dbfPath);
    const QString name = info.fileName();
    // dot > 0 keeps a name that starts with its only dot whole: ".dbf" gives ".dbf.dbt", while
    // "a.b.dbf" gives "a.b.dbt".
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    return info.dir().filePath(base + memoExtension(format));
}

std::optional<QList<Field>> fieldsFor(Format format, const QList<BatchColumn> &columns, DbError *error)
{
    QList<Field> out;
    QSet<QString> used;
    for (const BatchColumn &c : columns) {
        // One empty or non-ASCII name fails the whole call, and no fields are returned.
        const bool plain = !c.name.isEmpty() && std::all_of(c.name.begin(), c.name.end(), isNameChar);
        if (!plain) {
            if (error)
                *error = {DbErr::Other, u"字段名 '"_s + c.name
                                            + u"' 不能写入 dBase/FoxPro 文件：字段名只能由英文字母、数字和下划线组成。"_s};
            return std::nullopt;
        }
        const QString full = c.name.toUpper();
        QString name = full.left(kMaxNameLength);
        // Upper-casing comes first, so "xh" and "XH" clash. For example, "STUDENTNAME1" and
        // "STUDENTNAME2" both cut to "STUDENTNAM". The second then becomes "STUDENTNA1", and a
        // third such name becomes "STUDENTNA2".
        for (int n = 1; used.contains(name); ++n) {
            const QString suffix = QString::number(n);
            name = full.left(kMaxNameLength - suffix.size()) + suffix;
        }
        used.insert(name);

        Field f;
        f.source = c.name;
        f.name = name;
        switch (c.type) {
        case ColumnType::Text:
            f.type = FieldType::Character;
            // A size of 20 gives 40 bytes and 127 gives 254. A size of 0, or anything over 127,
            // gives 254.
            f.width = c.size > 0 && c.size <= kMaxCharWidth / 2 ? 2 * c.size : kMaxCharWidth;
            break;
        case ColumnType::Integer:
            f.type = FieldType::Numeric;
            f.width = kNumericWidth;
            break;
        case ColumnType::Date:
            f.type = FieldType::Date;
            f.width = kDateWidth;
            break;
        case ColumnType::Memo:
            f.type = FieldType::Memo;
            f.width = format == Format::FoxPro30 ? kVfpMemoRefWidth : kMemoRefWidth;
            break;
        }
        out.append(f);
    }
    return out;
}

// ---- Writer ------------------------------------------------------------------

Writer::Writer(Format format, QList<Field> fields, QDate lastUpdate)
    : m_format(format)
    , m_fields(std::move(fields))
    , m_lastUpdate(lastUpdate)
    , m_gbk("GBK")
{
    // Offsets start at 1, because m_recordLength starts at 1 for the record's leading blank.
    // Fields of widths 8 and 6 sit at 1 and 9, and the record is 15 bytes long.
    for (const Field &f : m_fields) {
        m_offsets.append(m_recordLength);
        m_recordLength += f.width;
        if (f.type == FieldType::Memo)
            m_hasMemo = true;
    }
    // Three fields give 32 + 96 + 1 = 129 bytes, or 392 in FoxPro 3.0.
    m_headerLength = 32 + 32 * int(m_fields.size()) + 1 + (format == Format::FoxPro30 ? kVfpBacklink : 0);
    // In FoxPro, the 512-byte header fills the first 8 blocks of 64 bytes, so the first free block
    // is 8. In dBase, block 0 is the header, so it is 1.
    m_nextBlock = isFoxPro(format) ? kFptHeader / kFptBlock : 1;

    // The record as it stands with every field empty.
    m_record = QByteArray(m_recordLength, ' ');
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].type == FieldType::Memo && m_fields[i].width == kVfpMemoRefWidth)
            std::memset(m_record.data() + m_offsets[i], 0, kVfpMemoRefWidth);
}

Writer::~Writer()
{
    // An unfinished writer removes its temporary files here, leaving the target untouched.
    discard();
}

bool Writer::fail(int number, const QString &description)
{
    m_error = {number, description};
    return false;
}

// The temporary files remove themselves when destroyed unless finish() has turned that off after
// renaming them.
void Writer::discard()
{
    m_dbfTemp.reset();    // removes the temporary files
    m_memoTemp.reset();
    m_dbfBuffer.clear();
    m_memoBuffer.clear();
}

bool Writer::open(const QString &dbfPath)
{
    // open() may be called again after a failure; counts, errors and block numbers start over.
    discard();
    m_error = {};
    m_rows = 0;
    m_nextBlock = isFoxPro(m_format) ? kFptHeader / kFptBlock : 1;
    if (m_fields.isEmpty() || m_fields.size() > 255)
        return fail(DbErr::Other, u"dBase/FoxPro 文件的字段数必须在 1 到 255 之间。"_s);
    for (const Field &f : std::as_const(m_fields))
        if (f.width < 1 || f.width > kMaxCharWidth || f.name.isEmpty() || f.name.size() > kMaxNameLength)
            return fail(DbErr::Other, u"字段 '"_s + f.source + u"' 不能写入 dBase/FoxPro 文件。"_s);
    if (m_recordLength > 65535)
        return fail(DbErr::Other, u"dBase/FoxPro 文件的记录长度不能超过 65535 字节。"_s);

    m_dbfPath = dbfPath;
    m_memoPath = memoPathFor(dbfPath, m_format);
    const QString folder = QFileInfo(dbfPath).absolutePath();
    // The temporary files sit in the target's folder, so the renames in finish() stay on one file
    // system.
    const QString pattern = QDir(folder).filePath(u".dbfwrite-XXXXXX"_s);

    m_dbfTemp = std::make_unique<QTemporaryFile>(pattern);
    if (!m_dbfTemp->open())
        return fail(DbErr::CannotOpen, dbErrorText(DbErr::CannotOpen, dbfPath));
    if (m_hasMemo) {
        m_memoTemp = std::make_unique<QTemporaryFile>(pattern);
        if (!m_memoTemp->open())
            return fail(DbErr::CannotOpen, dbErrorText(DbErr::CannotOpen, m_memoPath));
        m_memoBuffer = memoHeader();   // rewritten with the final next free block
        // The extra quarter gives room for the memo that takes the buffer past the threshold
        // before it is flushed.
        m_memoBuffer.reserve(kFlushSize + kFlushSize / 4);
    }
    m_dbfBuffer = tableHeader();       // rewritten with the final record count
    // The buffers keep their room between flushes: growing them anew after
    // every flush would cost more than the writing itself.
    m_dbfBuffer.reserve(kFlushSize + m_recordLength + 1);
    return true;
}

QByteArray Writer::tableHeader() const
{
    QByteArray h(m_headerLength, '\0');
    char *p = h.data();
    quint8 version = 0x03;
    // FoxPro 3.0 is 0x30 with or without memo. The other formats change their version byte only
    // when a memo field exists.
    if (m_format == Format::FoxPro30)
        version = 0x30;
    else if (m_hasMemo)
        version = m_format == Format::DBase3 ? 0x83 : m_format == Format::DBase4 || m_format == Format::DBase5 ? 0x8B : 0xF5;
    p[0] = char(version);
    // Without a valid date, 1900-01-01 is written (year byte 0). The year byte holds the year
    // minus 1900, clamped to 0..255.
    const QDate d = m_lastUpdate.isValid() ? m_lastUpdate : QDate(1900, 1, 1);
    p[1] = char(qBound(0, d.year() - 1900, 255));
    p[2] = char(d.month());
    p[3] = char(d.day());
    // m_rows is 0 when open() writes this header. finish() writes it again with the real count.
    putLE32(p + 4, quint32(m_rows));
    putLE16(p + 8, quint32(m_headerLength));
    putLE16(p + 10, quint32(m_recordLength));
    if (m_format == Format::FoxPro30 && m_hasMemo)
        p[28] = 0x02;
    p[29] = kCodePage936;

    for (int i = 0; i < m_fields.size(); ++i) {
        const Field &f = m_fields[i];
        char *fd = p + 32 + 32 * i;
        // The descriptor is zero-filled, so a name shorter than 10 bytes ends with zeros.
        const QByteArray name = f.name.toLatin1().left(kMaxNameLength);
        std::memcpy(fd, name.constData(), size_t(name.size()));
        fd[11] = char(f.type);
        if (m_format == Format::FoxPro30)
            putLE32(fd + 12, quint32(m_offsets[i]));
        fd[16] = char(quint8(f.width));
        fd[17] = 0;   // no decimals
    }
    // In FoxPro 3.0, the 263 bytes after this mark are already zero from the array's construction.
    p[32 + 32 * m_fields.size()] = 0x0D;
    return h;
}

QByteArray Writer::memoHeader() const
{
    // A dBase memo header is one 512-byte block, which is why its first free block is 1.
    const int size = isFoxPro(m_format) ? kFptHeader : kDbtBlock;
    QByteArray h(size, '\0');
    char *p = h.data();
    if (isFoxPro(m_format)) {
        putBE32(p, m_nextBlock);
        putBE16(p + 6, kFptBlock);
    } else {
        putLE32(p, m_nextBlock);
        if (m_format != Format::DBase3)
            putLE16(p + 20, kDbtBlock);
    }
    return h;
}

qsizetype Writer::encodeText(QByteArrayView utf8, const Field &field)
{
    const qsizetype n = utf8.size();
    if (m_scratch.size() < n)
        m_scratch.resize(n);
    char *out = m_scratch.data();
    qsizetype i = 0;
    // ASCII bytes are the same in UTF-8 and GBK, so a leading ASCII run is copied unchanged. "ab中"
    // copies two bytes and encodes only "中".
    for (; i < n; ++i) {
        const char c = utf8[i];
        if (quint8(c) >= 0x80)
            break;
        out[i] = c;
    }
    if (i == n)
        return n;
    // The rest from the first character outside ASCII through the GBK encoder.
    const QString rest = QString::fromUtf8(utf8.sliced(i));
    // An encoder that once failed is replaced, because resetState() does not clear the failure.
    if (m_gbk.hasError())   // the flag outlives resetState()
        m_gbk = QStringEncoder("GBK");
    m_gbk.resetState();
    // requiredSpace() gives an upper bound for the UTF-16 length of rest, after the i bytes
    // already copied.
    const qsizetype need = i + m_gbk.requiredSpace(rest.size());
    if (m_scratch.size() < need)
        m_scratch.resize(need);
    const char *end = m_gbk.appendToBuffer(m_scratch.data() + i, rest);
    if (m_gbk.hasError()) {
        // The whole rest failed, so it is encoded again piece by piece to name the first character
        // GBK lacks.
        const QString ch = firstUnmappable(rest);
        fail(DbErr::Other, u"字段 '"_s + field.source + u"' 中的字符“"_s + ch + u"”("_s + codePoint(ch)
                               + u")不在 GBK 字符集中，不能写入 dBase/FoxPro 文件。"_s);
        return -1;
    }
    return end - m_scratch.constData();
}

namespace {

// A whole number in decimal text (a fraction of zeros allowed, as a real
// column gives it); no value for anything else.
std::optional<qlonglong> wholeNumber(QByteArrayView text)
{
    text = text.trimmed();
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (ok)
        return n;
    const double d = text.toDouble(&ok);
    if (ok && std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 1e12)
        return qlonglong(d);
    return std::nullopt;
}

// A date written YYYY-MM-DD; an invalid date for anything else.
QDate isoDate(QByteArrayView text)
{
    text = text.trimmed();
    // Exactly ten characters are required, so "2024-2-5" is refused. Valid digits with a month of
    // 13, or a day past the month's end, make QDate invalid.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return QDate();
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k < lengths[p]; ++k) {
            const char c = text[starts[p] + k];
            if (c < '0' || c > '9')
                return QDate();
            parts[p] = parts[p] * 10 + (c - '0');
        }
    return QDate(parts[0], parts[1], parts[2]);
}

} // namespace

bool Writer::putValue(char *record, const Field &field, QByteArrayView utf8)
{
    // A NULL or empty value keeps the blank record's bytes, so an empty memo takes no block.
    if (utf8.isNull() || utf8.isEmpty())
        return true;
    switch (field.type) {
    case FieldType::Character: {
        const qsizetype len = encodeText(utf8, field);
        if (len < 0)
            return false;
        // The limit is in GBK bytes, not characters: 21 Chinese characters need 42 bytes and fail
        // a 40-byte field.
        if (len > field.width)
            return fail(DbErr::ValueTooLong,
                        u"字段 '"_s + field.source + u"' 太小而不能接受所要添加的数据的数量(需要 "_s
                            + QString::number(len) + u" 字节，文件中最多 "_s + QString::number(field.width)
                            + u" 字节)。"_s);
        std::memcpy(record, m_scratch.constData(), size_t(len));
        return true;
    }
    case FieldType::Numeric: {
        if (utf8.trimmed().isEmpty())
            return true;
        const std::optional<qlonglong> n = wholeNumber(utf8);
        const QByteArray text = n ? QByteArray::number(*n) : QByteArray();
        // "-32768" fits in width 6, while "1234567" fails. A fitting number is right-aligned: 42
        // becomes four blanks and then "42".
        if (!n || text.size() > field.width)
            return fail(DbErr::TypeMismatch, dbErrorText(DbErr::TypeMismatch, field.source));
        std::memcpy(record + field.width - text.size(), text.constData(), size_t(text.size()));
        return true;
    }
    case FieldType::Date: {
        if (utf8.trimmed().isEmpty())
            return true;
        const QDate date = isoDate(utf8);
        // Years below 1 are refused, so the digits stay non-negative. isoDate() reads only four
        // year digits, so the year never exceeds 9999.
        if (!date.isValid() || date.year() < 1)
            return fail(DbErr::TypeMismatch, dbErrorText(DbErr::TypeMismatch, field.source));
        char digits[kDateWidth];
        // Year 12, month 3, day 7 give 120307, which the loop writes as "00120307" by filling
        // digits from the right.
        int v = date.year() * 10000 + date.month() * 100 + date.day();
        for (int k = kDateWidth - 1; k >= 0; --k, v /= 10)
            digits[k] = char('0' + v % 10);
        std::memcpy(record, digits, kDateWidth);
        return true;
    }
    case FieldType::Memo: {
        const qsizetype len = encodeText(utf8, field);
        if (len < 0)
            return false;
        quint32 block = 0;
        if (!appendMemo(QByteArrayView(m_scratch.constData(), len), block))
            return false;
        if (field.width == kVfpMemoRefWidth) {
            putLE32(record, block);
        } else {
            char ref[kMemoRefWidth];
            quint32 v = block;
            for (int k = kMemoRefWidth - 1; k >= 0; --k) {
                // Right-aligned with leading blanks: block 8 becomes nine blanks and then "8". The
                // last position always gets a digit.
                ref[k] = v || k == kMemoRefWidth - 1 ? char('0' + v % 10) : ' ';
                v /= 10;
            }
            std::memcpy(record, ref, kMemoRefWidth);
        }
        return true;
    }
    }
    return true;
}

bool Writer::appendMemo(QByteArrayView text, quint32 &block)
{
    // The memo starts at the next free block, and that number goes into the record.
    block = m_nextBlock;
    const qsizetype start = m_memoBuffer.size();
    int blockSize = kDbtBlock;
    switch (m_format) {
    case Format::DBase3:
        m_memoBuffer.append(text);
        m_memoBuffer.append("\x1A\x1A", 2);
        break;
    case Format::DBase4:
    case Format::DBase5: {
        char head[8] = {'\xFF', '\xFF', '\x08', '\x00', 0, 0, 0, 0};
        putLE32(head + 4, quint32(text.size() + 8));
        m_memoBuffer.append(head, 8);
        m_memoBuffer.append(text);
        m_memoBuffer.append("\x1F\x1A", 2);
        break;
    }
    default: {
        blockSize = kFptBlock;
        char head[8];
        putBE32(head, 1);   // text
        putBE32(head + 4, quint32(text.size()));
        m_memoBuffer.append(head, 8);
        m_memoBuffer.append(text);
        break;
    }
    }
    // The memo is padded with zeros to whole blocks. In dBase IV, 600 bytes of text take 8 + 600 +
    // 2 = 610 bytes, which is 2 blocks plus 414 padding bytes. In FoxPro, 100 bytes take 108,
    // which is 2 blocks of 64.
    const qsizetype used = m_memoBuffer.size() - start;
    const qsizetype blocks = (used + blockSize - 1) / blockSize;
    m_memoBuffer.append(blocks * blockSize - used, '\0');
    if (qint64(m_nextBlock) + blocks > 0xFFFFFFFFLL)
        return fail(DbErr::Other, u"备注文件 '"_s + m_memoPath + u"' 太大。"_s);
    m_nextBlock += quint32(blocks);
    // Only the memo buffer: the table buffer holds the record being filled.
    return flushMemo(false);
}

bool Writer::flushTable(bool force)
{
    if (m_dbfTemp && (force || m_dbfBuffer.size() >= kFlushSize)) {
        if (m_dbfTemp->write(m_dbfBuffer) != m_dbfBuffer.size())
            return fail(DbErr::Other, u"不能写入文件 '"_s + m_dbfPath + u"'："_s + m_dbfTemp->errorString());
        // resize(0) empties the buffer but keeps its reserved room.
        m_dbfBuffer.resize(0);   // clear() would give the room back
    }
    return true;
}

bool Writer::flushMemo(bool force)
{
    if (m_memoTemp && (force || m_memoBuffer.size() >= kFlushSize)) {
        if (m_memoTemp->write(m_memoBuffer) != m_memoBuffer.size())
            return fail(DbErr::Other, u"不能写入文件 '"_s + m_memoPath + u"'："_s + m_memoTemp->errorString());
        m_memoBuffer.resize(0);
    }
    return true;
}

bool Writer::addRow(const QVariantList &values, const QString &rowName)
{
    QList<QByteArray> bytes;
    QList<QByteArrayView> views;
    bytes.reserve(values.size());
    views.reserve(values.size());
    for (const QVariant &v : values) {
        // A null or invalid value becomes a null array and so a null view. Dates become
        // YYYY-MM-DD, and everything else becomes its string form.
        if (!v.isValid() || v.isNull()) {
            bytes.append(QByteArray());
        } else if (v.typeId() == QMetaType::QDate) {
            bytes.append(v.toDate().toString(Qt::ISODate).toUtf8());
        } else {
            bytes.append(v.toString().toUtf8());
            // A value whose text is empty becomes a non-null empty array, so only NULL gives a
            // null view.
            if (bytes.last().isNull())
                bytes.last() = QByteArray("");
        }
        views.append(bytes.last().isNull() ? QByteArrayView() : QByteArrayView(bytes.last()));
    }
    return addRow(views, [&rowName] { return rowName; });
}

bool Writer::addRow(const QList<QByteArrayView> &values, const std::function<QString()> &rowName)
{
    if (!m_dbfTemp)
        return fail(DbErr::Other, u"dBase/FoxPro 文件没有打开。"_s);
    const qsizetype at = m_dbfBuffer.size();
    m_dbfBuffer.append(m_record);
    for (int i = 0; i < m_fields.size(); ++i) {
        // Fields beyond the given values stay blank, and values beyond the fields are ignored.
        const QByteArrayView value = i < values.size() ? values.at(i) : QByteArrayView();
        // The buffer may move while a memo is added, so the record's place is taken anew.
        if (!putValue(m_dbfBuffer.data() + at + m_offsets[i], m_fields[i], value)) {
            // The row's name is made only here. discard() drops both temporary files, so every
            // later addRow() or finish() fails until open() is called again.
            m_error.description = rowName() + u"："_s + m_error.description;
            discard();
            return false;
        }
    }
    if (m_rows == 0xFFFFFFFFLL)
        return fail(DbErr::Other, u"记录太多。"_s);
    ++m_rows;
    if (!flushTable(false)) {
        discard();
        return false;
    }
    return true;
}

bool Writer::finish()
{
    if (!m_dbfTemp)
        return fail(DbErr::Other, u"dBase/FoxPro 文件没有打开。"_s);
    // The end-of-file mark follows the last record and goes out with the forced flush.
    m_dbfBuffer.append('\x1A');
    const bool written = [&] {
        if (!flushTable(true) || !flushMemo(true))
            return false;
        // The headers now carry the record count and the next free block.
        if (!m_dbfTemp->seek(0) || m_dbfTemp->write(tableHeader()) != m_headerLength || !m_dbfTemp->flush())
            return fail(DbErr::Other, u"不能写入文件 '"_s + m_dbfPath + u"'："_s + m_dbfTemp->errorString());
        if (m_memoTemp) {
            const QByteArray mh = memoHeader();
            if (!m_memoTemp->seek(0) || m_memoTemp->write(mh) != mh.size() || !m_memoTemp->flush())
                return fail(DbErr::Other, u"不能写入文件 '"_s + m_memoPath + u"'："_s + m_memoTemp->errorString());
        }
        return true;
    }();
    if (!written) {
        discard();
        return false;
    }
    // Temporary files are private to their owner; the finished files get the
    // permissions of any new file, so that other programs and users can read them.
    ordinaryPermissions(*m_dbfTemp);
    m_dbfTemp->close();
    if (m_memoTemp) {
        ordinaryPermissions(*m_memoTemp);
        m_memoTemp->close();
    }

    // Into place: the old memo file is moved aside first, so that a failed
    // rename of the table can bring the old pair back.
    const QString folder = QFileInfo(m_dbfPath).absolutePath();
    std::unique_ptr<QTemporaryFile> backup;
    const auto restore = [&] {
        if (backup)
            renamePath(backup->fileName(), m_memoPath);
    };
    if (m_memoTemp) {
        if (QFileInfo::exists(m_memoPath)) {
            // Creating the file reserves a unique name. The rename then replaces that empty file
            // with the old memo file.
            backup = std::make_unique<QTemporaryFile>(QDir(folder).filePath(u".dbfwrite-XXXXXX"_s));
            if (!backup->open()) {
                discard();
                return fail(DbErr::CannotOpen, dbErrorText(DbErr::CannotOpen, m_memoPath));
            }
            backup->close();
            if (!renamePath(m_memoPath, backup->fileName())) {
                discard();
                return fail(DbErr::CannotOpen, dbErrorText(DbErr::CannotOpen, m_memoPath));
            }
        }
        if (!renamePath(m_memoTemp->fileName(), m_memoPath)) {
            restore();
            discard();
            return fail(DbErr::CannotOpen, dbErrorText(DbErr::CannotOpen, m_memoPath));
        }
        // The temporary file's name no longer exists after the rename, so its destruction must not
        // try to remove it.
        m_memoTemp->setAutoRemove(false);
    }
    if (!renamePath(m_dbfTemp->fileName(), m_dbfPath)) {
        // The new memo file goes away and the old one comes back, leaving the previous table and
        // memo pair as it was.
        if (m_memoTemp)
            QFile::remove(m_memoPath);
        restore();
        discard();
        return fail(DbErr::CannotOpen, dbErrorText(DbErr::CannotOpen, m_dbfPath));
    }
    m_dbfTemp->setAutoRemove(false);
    m_dbfTemp.reset();
    m_memoTemp.reset();
    // The backup still removes itself when destroyed, which deletes the old memo file now under
    // its name.
    backup.reset();   // removes the old memo file

    // A memo file of the same base name that the new table does not use would
    // be taken for its memo file by readers.
    for (Format other : {Format::DBase3, Format::FoxPro25}) {
        const QString stale = memoPathFor(m_dbfPath, other);
        if ((!m_hasMemo || stale != m_memoPath) && QFileInfo::exists(stale))
            QFile::remove(stale);
    }
    return true;
}

} // namespace dbf
