/*
 * Small text helpers shared by the data and entry code: zero padding, blank trimming, GBK display
 * width, whole-number parsing, date parsing and the input-error box. The date functions all go
 * through parseDate, so dateToIso, dateToDisplay and isDateOK accept exactly the forms its pattern
 * accepts.
 */
#include "data/textutil.h"

#include "data/messenger.h"

#include <QRegularExpression>
#include <QStringEncoder>

#include <optional>

using namespace Qt::StringLiterals;

QString padZero(const QString &value, int width, bool *ok)
{
    // The width is checked after trimming: " 7 " with width 3 becomes "007" and *ok stays true,
    // while "1234" with width 3 comes back as "1234" with *ok false.
    const QString t = value.trimmed();
    if (ok)
        *ok = t.size() <= width;
    if (t.size() >= width)
        return t;
    return QString(width - t.size(), u'0') + t;
}

QString padZero(qint64 value, int width, bool *ok)
{
    return padZero(QString::number(value), width, ok);
}

QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    // When there is nothing to trim, the input string itself is returned.
    return (start == 0 && end == text.size()) ? text : text.mid(start, end - start);
}

qint16 ansiWidth(const QString &text)
{
    int width = 0;
    std::optional<QStringEncoder> enc;   // made for the first character that needs it
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Worked: "a1中" gives 1 + 1 + 2 = 4. ASCII, the common CJK block, full-width forms and CJK
        // punctuation are counted without the encoder, and only other characters are measured by
        // encoding them.
        if (c < 0x80) {
            width += 1;
        } else if ((c >= 0x4E00 && c <= 0x9FA5) || (c >= 0xFF01 && c <= 0xFF5E) || (c >= 0x3000 && c <= 0x303F)) {
            width += 2;
        } else {
            qsizetype len = 1;
            // A surrogate pair is encoded as one character, and i then skips its low half.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size())
                len = 2;
            if (!enc)
                enc.emplace("GBK");
            const QByteArray b = enc->encode(text.mid(i, len));
            width += (b.size() == 2) ? 2 : 1;   // not in GBK: written as '?'
            i += len - 1;
        }
    }
    return qint16(width);
}

QDate parseDate(const QString &text)
{
    // Years need four digits, and months and days need one or two. Each separator is matched on
    // its own, so mixed separators also match. A text that matches but names no real day, such as
    // month 13, gives an invalid QDate.
    static const QRegularExpression re(
        uR"(^\s*(\d{4})\s*[-/.年]\s*(\d{1,2})\s*[-/.月]\s*(\d{1,2})\s*日?\s*$)"_s);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return QDate();
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QString dateToIso(const QString &text)
{
    const QDate d = parseDate(text);
    return d.isValid() ? d.toString(u"yyyy-MM-dd"_s) : QString();
}

QString dateToDisplay(const QDate &date)
{
    return date.toString(u"yyyy年MM月dd日"_s);
}

QString dateToDisplay(const QString &text)
{
    const QDate d = parseDate(text);
    return d.isValid() ? dateToDisplay(d) : text;
}

bool isDateOK(const QString &value, const QString &typeLetter)
{
    if (typeLetter != u"R"_s)
        return true;
    return parseDate(value).isValid();
}

std::optional<qint16> wholeNumberValue(const QString &text)
{
    // A decimal point may be followed only by zeros, so "12.0" gives 12 but "12.5" gives no value.
    // A digit run too long for int fails toInt and also gives no value.
    static const QRegularExpression re(uR"(^\s*([+-]?[0-9]+)(?:\.0*)?\s*$)"_s);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int v = m.captured(1).toInt(&ok);
    if (!ok || v < -32768 || v > 32767)
        return std::nullopt;
    return qint16(v);
}

void showInputError(Messenger &msg, const QString &typeLetter)
{
    QString text;
    if (typeLetter == u"R"_s)
        text = u"日期输入有误! \r不能为空，格式为：yyyy-mm-dd !"_s;
    else if (typeLetter == u"N"_s)
        text = u"该字段是数据值型！请正确输入。"_s;
    else if (typeLetter == u"C"_s)
        text = u"红色标志是必输字段"_s;
    msg.critical(u"错误信息"_s, text);
}
