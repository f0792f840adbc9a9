/*
 * Reads and edits section-and-key settings files as a list of lines held in memory. load fills
 * m_lines through readTextLines, and save writes every line back through writeTextLines. value and
 * setValue find a section header and then a key line between that header and the next one. Lines
 * that are neither headers nor entries, such as comments and blanks, are kept as they are, so a
 * write replaces one line or adds lines. iniRefusal screens every entry before setValue touches
 * the lines, and a refusal marks the object so that the next save declines; readIni and writeIni
 * wrap one load-and-read or load-set-save cycle around a file in the program folder.
 */
#include "data/settings.h"

#include "data/textfile.h"

#include <QFile>
#include <QStringEncoder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool isSectionHeader(const QString &line, QString *name = nullptr)
{
    const QString t = line.trimmed();
    // A header needs "[" plus at least one more character, and any text after the first "]" is
    // ignored, so "[a] x" names section "a".
    if (t.size() < 2 || !t.startsWith(u'['))
        return false;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return false;
    if (name)
        *name = t.mid(1, close - 1).trimmed();
    return true;
}

// The key of an entry line, or a null string for lines that hold no entry.
QString entryKey(const QString &line)
{
    const QString t = line.trimmed();
    // A line starting with ';' is a comment and holds no entry, even when it contains '='.
    if (t.isEmpty() || t.startsWith(u';'))
        return QString();
    // The '=' is searched in the untrimmed line, and blanks on either side of the key are trimmed
    // off afterwards.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return QString();
    return line.left(eq).trimmed();
}

QString entryValue(const QString &line)
{
    // Only called for lines entryKey accepted, so an '=' exists; everything after the first '=' is
    // the value, so a value may itself contain '='.
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

// The value cut to the reader's byte limit without splitting a character.
QString limitValue(const QString &value)
{
    // At most two bytes are counted per UTF-16 unit, so a value of up to 639 units can never pass
    // 1279 bytes and is returned whole.
    if (value.size() * 2 <= kIniValueMaxBytes)
        return value;
    QStringEncoder enc("GBK");
    int bytes = 0;
    qsizetype i = 0;
    for (; i < value.size(); ++i) {
        // ASCII counts one byte; any other unit is encoded alone and counts two when GBK gives it
        // two or more bytes, otherwise one.
        const int w = value.at(i).unicode() < 0x80 ? 1 : (QByteArray(enc.encode(value.mid(i, 1))).size() >= 2 ? 2 : 1);
        // With 1278 bytes already counted, a two-byte character would make 1280 > 1279, so the cut
        // falls before it and the value keeps 1278 bytes.
        if (bytes + w > kIniValueMaxBytes)
            break;
        bytes += w;
    }
    return value.left(i);
}

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

bool hasControl(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), isControl);
}

// The text with its control characters spelled out, for a message box.
QString visible(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        // CR and LF get names of their own; any other control character is shown by its code, so a
        // tab becomes <U+0009>.
        if (c == u'\r')
            out += u"<CR>"_s;
        else if (c == u'\n')
            out += u"<LF>"_s;
        else if (isControl(c))
            out += u"<U+"_s + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0') + u'>';
        else
            out += c;
    }
    return out;
}

// The one spelling of each settings file name on a case-sensitive file system.
QString normaliseName(const QString &fileName)
{
    QString name = fileName;
    // Leading separators are stripped, so "/db.ini" and "\\DB.INI" both become DB.ini; any other
    // name passes through in the case it was given.
    while (name.startsWith(u'/') || name.startsWith(u'\\'))
        name.remove(0, 1);
    if (name.compare(dbIni(), Qt::CaseInsensitive) == 0)
        return dbIni();
    if (name.compare(wzdIni(), Qt::CaseInsensitive) == 0)
        return wzdIni();
    return name;
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

bool IniFile::load()
{
    bool ok = true;
    // A missing file loads as no lines with ok true, so a later save creates it.
    m_lines = readTextLines(m_path, &ok);
    // A reload clears an earlier refusal, and this is the only place that lifts it.
    m_refused = false;
    m_error = ok ? DbError() : DbError{DbErr::CannotOpen, dbErrorText(DbErr::CannotOpen, m_path)};
    return ok;
}

bool IniFile::save() const
{
    // One refused setValue since the load is enough for save to decline, even if later setValue
    // calls succeeded.
    if (m_refused)
        return false;   // m_error holds the refusal
    // A line read from the file (a hand-edited UTF-8 file) may hold a character GBK lacks.
    for (const QString &line : m_lines) {
        QString why;
        // Every line is checked before anything is written, so a line that GBK cannot hold leaves
        // the file unwritten.
        if (!encodeGbk(line, &why)) {
            m_error = {DbErr::InvalidArgument, why + u"设置文件没有写入。"_s};
            return false;
        }
    }
    if (!writeTextLines(m_path, m_lines)) {
        m_error = {DbErr::CannotOpen, dbErrorText(DbErr::CannotOpen, m_path)};
        return false;
    }
    // m_error is mutable so that this const save can record its outcome.
    m_error = {};
    return true;
}

qsizetype IniFile::findSection(const QString &section) const
{
    QString name;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // The first header that matches without regard to case wins, so value, setValue and keys
        // never reach a later section of the same name.
        if (isSectionHeader(m_lines.at(i), &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    // A section runs up to the next header or to the end of the file.
    while (i < m_lines.size() && !isSectionHeader(m_lines.at(i)))
        ++i;
    return i;
}

qsizetype IniFile::findKey(qsizetype header, const QString &key) const
{
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const QString k = entryKey(m_lines.at(i));
        // The first matching key wins; blank and comment lines give a null key and are skipped.
        if (!k.isNull() && k.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::value(const QString &section, const QString &key) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return QString();
    const qsizetype line = findKey(header, key);
    if (line < 0)
        return QString();
    // The value is trimmed and then cut to kIniValueMaxBytes GBK bytes.
    return limitValue(entryValue(m_lines.at(line)));
}

bool IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString refusal = iniRefusal(section, key, value);
    if (!refusal.isEmpty()) {
        m_error = {DbErr::InvalidArgument, refusal};
        m_refused = true;
        return false;
    }
    // The key and the value are written exactly as given, with no blanks around the '='.
    const QString entry = key + u'=' + value;
    qsizetype header = findSection(section);
    // A missing section is added at the end of the file as a new header followed by the entry.
    if (header < 0) {
        m_lines.append(u'[' + section + u']');
        m_lines.append(entry);
        return true;
    }
    const qsizetype line = findKey(header, key);
    if (line >= 0) {
        // The existing line is replaced whole, including any blanks it had around the '='.
        m_lines[line] = entry;
        return true;
    }
    // After the section's last non-blank line.
    qsizetype at = sectionEnd(header);
    // Blank lines that close the section stay after the new entry: for a header, "a=1" and a blank
    // line, the entry goes between "a=1" and the blank line.
    while (at > header + 1 && m_lines.at(at - 1).trimmed().isEmpty())
        --at;
    m_lines.insert(at, entry);
    return true;
}

QStringList IniFile::sections() const
{
    QStringList out;
    QString name;
    // A section that has more than one header is listed once for each header.
    for (const QString &line : m_lines)
        if (isSectionHeader(line, &name))
            out.append(name);
    return out;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    const qsizetype header = findSection(section);
    if (header < 0)
        return out;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const QString k = entryKey(m_lines.at(i));
        if (!k.isNull())
            out.append(k);
    }
    return out;
}

QString iniRefusal(const QString &section, const QString &key, const QString &value)
{
    const QString tail = u"，不能写入设置文件。"_s;
    // The checks run in this order and the first one that fails gives the message, so a section
    // name holding both a control character and "]" is reported for the control character.
    if (hasControl(section))
        return u"节名“"_s + visible(section) + u"”含有回车、换行或其他控制字符"_s + tail;
    // A "]" would end the header early, because isSectionHeader cuts the name at the first "]".
    if (section.contains(u']'))
        return u"节名“"_s + section + u"”含有“]”"_s + tail;
    if (hasControl(key))
        return u"键名“"_s + visible(key) + u"”含有回车、换行或其他控制字符"_s + tail;
    // An "=" would move the split point, because entryKey cuts at the first "=".
    if (key.contains(u'='))
        return u"键名“"_s + key + u"”含有“=”"_s + tail;
    // Such a line would read as a section header or a comment.
    const QString k = key.trimmed();
    if (k.startsWith(u'[') || k.startsWith(u';'))
        return u"键名“"_s + key + u"”以“"_s + k.left(1) + u"”开头"_s + tail;
    if (hasControl(value))
        return u"设置值“"_s + visible(value) + u"”含有回车、换行或其他控制字符"_s + tail;
    // GBK is checked last, for the section, the key and the value in that order.
    for (const QString &text : {section, key, value}) {
        QString why;
        if (!encodeGbk(text, &why))
            return why + u"设置文件没有写入。"_s;
    }
    return QString();
}

QString readIni(const ProgramFolder &folder, const QString &fileName,
                const QString &section, const QString &key)
{
    // The name is normalised before it is joined to the folder, so either settings file is found
    // under its one spelling.
    IniFile ini(folder.filePath(normaliseName(fileName)));
    // An unreadable file reads as empty, the same as a missing entry.
    if (!ini.load())
        return QString();
    return ini.value(section, key);
}

bool writeIni(const ProgramFolder &folder, const QString &fileName,
              const QString &section, const QString &key, const QString &value,
              DbError *error)
{
    IniFile ini(folder.filePath(normaliseName(fileName)));
    // A failed load skips the set and the save, and a refused set skips the save, so the file is
    // written only when both succeed.
    const bool ok = ini.load() && ini.setValue(section, key, value) && ini.save();
    if (error)
        *error = ok ? DbError() : ini.error();
    return ok;
}

QString getItem(const QString &text, int n)
{
    QString rest = text;
    // Each pass drops one item and its comma. For "a,b,c" and n 1 the rest is "b,c" and the result
    // is "b"; for n 2 the rest is "c", which has no comma after it, so the result is empty. A
    // negative n acts as 0.
    for (int i = 0; i < n; ++i) {
        const qsizetype comma = rest.indexOf(u',');
        if (comma < 0)
            return QString();
        rest = rest.mid(comma + 1);
    }
    const qsizetype comma = rest.indexOf(u',');
    if (comma < 0)
        return QString();
    return rest.left(comma);
}
