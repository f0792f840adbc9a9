#pragma once

#include "data/programfolder.h"

#include <QString>
#include <QStringList>

// The settings files (wzd.ini, DB.ini) in the common section-and-key layout.
// Section and key names match without regard to case, values are trimmed,
// a missing file, section or key reads as an empty text. A write creates the
// file, section or key as needed and keeps every other line as it was. The
// file is GBK with CR LF and is replaced atomically.
class IniFile
{
public:
    explicit IniFile(QString path);

    // Reads the file; a missing file is an empty one. False when it exists but cannot be read.
    bool load();
    // Writes the file through a temporary file; false on failure (the old file stays).
    bool save() const;

    QString value(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);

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
};

// The longest value in bytes that a read returns (a 1,280-byte buffer with its terminator).
inline constexpr int kIniValueMaxBytes = 1279;

// Reads one entry of a settings file in the program folder ("wzd.ini", "DB.ini";
// a leading separator is tolerated). Empty when the file, section or key is missing.
QString readIni(const ProgramFolder &folder, const QString &fileName,
                const QString &section, const QString &key);
// Writes one entry; failures are not reported (returns false for callers that care).
bool writeIni(const ProgramFolder &folder, const QString &fileName,
              const QString &section, const QString &key, const QString &value);

// Item n (from 0) of a comma-terminated list; empty when the text has fewer
// than n + 1 items or item n has no comma after it.
QString getItem(const QString &text, int n);

// The settings file names.
inline QString wzdIni() { return QStringLiteral("wzd.ini"); }
inline QString dbIni() { return QStringLiteral("DB.ini"); }
