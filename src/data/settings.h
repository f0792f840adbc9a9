#pragma once

#include "data/database.h"
#include "data/programfolder.h"

#include <QString>
#include <QStringList>

// The settings files (wzd.ini, DB.ini) in the common section-and-key layout.
// Section and key names match without regard to case, values are trimmed,
// a missing file, section or key reads as an empty text. A write creates the
// file, section or key as needed and keeps every other line as it was. The
// file is GBK with CR LF and is replaced atomically.
//
// A write never changes the file's structure: a section name holding "]", a
// key holding "=" or starting with "[" or ";", and any name or value holding
// CR, LF or another control character are refused (DbErr::InvalidArgument),
// as is a character GBK cannot hold. Otherwise a pasted line break could add
// a section of its own, such as the maintenance account's.
class IniFile
{
public:
    explicit IniFile(QString path);

    // Reads the file; a missing file is an empty one. False when it exists but cannot be read.
    bool load();
    // Writes the file through a temporary file; false on failure (the old file
    // stays byte for byte), also when a setValue since the load was refused.
    bool save() const;

    QString value(const QString &section, const QString &key) const;
    // Sets the entry; false (nothing changed, and save() refuses) when the
    // section, key or value cannot be written.
    bool setValue(const QString &section, const QString &key, const QString &value);

    // Why the last setValue or save failed (number 0 when none did).
    const DbError &error() const { return m_error; }

    // Section names in file order, and the keys of one section.
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    const QStringList &lines() const { return m_lines; }

private:
    // Index of the section's header line, or -1.
    qsizetype findSection(const QString &section) const;
    // Index of the key's line inside the section starting at header, or -1.
    qsizetype findKey(qsizetype header, const QString &key) const;
    // One past the last line of the section starting at header.
    qsizetype sectionEnd(qsizetype header) const;

    QString m_path;
    QStringList m_lines;
    mutable DbError m_error;
    bool m_refused = false;
};

// Why an entry cannot be written to a settings file; empty when it can.
QString iniRefusal(const QString &section, const QString &key, const QString &value);

// The longest value in bytes that a read returns (a 1,280-byte buffer with its terminator).
inline constexpr int kIniValueMaxBytes = 1279;

// Reads one entry of a settings file in the program folder ("wzd.ini", "DB.ini";
// a leading separator is tolerated). Empty when the file, section or key is missing.
QString readIni(const ProgramFolder &folder, const QString &fileName,
                const QString &section, const QString &key);
// Writes one entry. False when the entry is refused or the file cannot be
// written; the file then stays as it was and *error says why.
bool writeIni(const ProgramFolder &folder, const QString &fileName,
              const QString &section, const QString &key, const QString &value,
              DbError *error = nullptr);

// Item n (from 0) of a comma-terminated list; empty when the text has fewer
// than n + 1 items or item n has no comma after it.
QString getItem(const QString &text, int n);

// The settings file names.
inline QString wzdIni() { return QStringLiteral("wzd.ini"); }
inline QString dbIni() { return QStringLiteral("DB.ini"); }
