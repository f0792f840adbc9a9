#pragma once

#include <QString>
#include <QStringList>

// Stored texts that hold tabs, carriage returns and line feeds, for the tests
// of every record grid: each must reach its cell whole, and go back into the
// database unchanged. The second is a student number that would read as
// "2007009" followed by an empty cell if a row were ever split on tabs.
inline QStringList awkwardValues()
{
    return {
        QStringLiteral("王\t五"),
        QStringLiteral("2007009\t"),
        QStringLiteral("\t"),
        QStringLiteral("甲\r\n乙"),
        QStringLiteral("丙\r"),
        QStringLiteral("\n丁"),
        QStringLiteral("a\tb\r\nc\td"),
    };
}
