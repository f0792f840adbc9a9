#pragma once

#include <QString>

// The folder that holds the program and all of its own files (databases,
// settings files, memo texts, the save log). It is fixed once at start-up
// and passed down; nothing else asks Qt where the executable lies, so tests
// run against temporary folders.
class ProgramFolder
{
public:
    ProgramFolder() = default;
    explicit ProgramFolder(const QString &root);

    // The folder itself, without a trailing separator (except for "/").
    QString root() const { return m_root; }
    bool isNull() const { return m_root.isEmpty(); }

    // The folder with one "/" at its end.
    QString appPathSlash() const;

    // A path below the folder: filePath(u"database/xlss_db.mdb"_s).
    // A leading separator on the relative part is tolerated.
    QString filePath(const QString &relative) const;

    // The standard places of the program folder.
    QString databaseDir() const;             // database/
    QString databaseFile(const QString &fileName) const; // database/<file>
    QString managementDb() const;            // database/dbmanage.mdb
    QString dataDir() const;                 // data/
    QString logDir() const;                  // logo/

private:
    QString m_root;
};

// The path with a "/" added when its last character is not one.
QString addSlash(const QString &path);
