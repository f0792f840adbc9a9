#pragma once

#include <QString>
#include <QStringList>

#include <array>


// The six degree kinds, numbered 1 to 6 and always listed in this order.
struct DegreeKind
{
    int number;
    QString code;          // prefix of every batch table and dictionary row: "XS" ...
    QString dbName;        // kind database name shown to the user: "学历硕士数据库" ...
    QString dbFile;        // database file under database/: "xlss_db.mdb" ...
    QString entryWindow;   // the kind's entry window, empty when it has none
};

const std::array<DegreeKind, 6> &degreeKinds();

// The kind with this number (1..6), or nullptr.
const DegreeKind *kindByNumber(int number);
// Exact lookups (case and every character count; no trimming).
const DegreeKind *kindByDbName(const QString &dbName);
const DegreeKind *kindByCode(const QString &code);

// The kind's code for a kind database name; "无" for any other text.
QString getKindCode(const QString &dbName);
// The kind's database file name for a kind database name; empty for any other text.
QString getDBFile(const QString &dbName);
// The kind database name used as settings section for a kind number; empty when none.
QString kindSection(int kindNumber);

// The kinds that have an entry window and field settings: XS, XB, ZS, TS.
bool kindHasEntryWindow(const QString &code);

// The six kind database names in kind order.
QStringList kindDbNames();
