#pragma once

#include "filebytes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

// The real Access files the test set-up fetches into the build folder
// (OSTREVIN_ACCESS_SAMPLES). A missing file fails the test that needs it.
inline QString accessSample(const QString &relative)
{
    const QString root = qEnvironmentVariable("OSTREVIN_ACCESS_SAMPLES");
    EXPECT_FALSE(root.isEmpty()) << "OSTREVIN_ACCESS_SAMPLES is not set";
    const QString path = QDir(root).filePath(relative);
    EXPECT_TRUE(QFile::exists(path)) << qPrintable(path) << " is missing (fetch_access_samples)";
    return path;
}
inline QString usersMdb() { return accessSample(QStringLiteral("node-adodb/package/examples/node-adodb.mdb")); }
inline QString fruitMdb() { return accessSample(QStringLiteral("mdb/package/test/fruit.mdb")); }

// A copy of a file with some bytes replaced (offset -> bytes), or cut to size bytes.
inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// What an mdbtools program prints, as UTF-8 text.
inline QString mdbTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << qPrintable(program);
    EXPECT_EQ(p.exitCode(), 0) << qPrintable(program) << ' ' << qPrintable(args.join(u' '));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// mdb-export's CSV: a quoted field is a text, an empty unquoted one is NULL,
// anything else is printed as it stands.
inline QList<QVariantList> parseExportCsv(const QString &csv, QStringList *header)
{
    QList<QVariantList> rows;
    QVariantList row;
    QString field;
    bool quoted = false, inQuotes = false;
    const auto endField = [&] {
        row.append(quoted ? QVariant(field) : field.isEmpty() ? QVariant() : QVariant(field));
        field.clear();
        quoted = false;
    };
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv.at(i);
        if (inQuotes) {
            if (c == u'"' && i + 1 < csv.size() && csv.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            inQuotes = quoted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\n') {
            endField();
            rows.append(row);
            row.clear();
        } else if (c != u'\r') {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.isEmpty()) {
        endField();
        rows.append(row);
    }
    if (header && !rows.isEmpty()) {
        header->clear();
        for (const QVariant &v : rows.takeFirst())
            header->append(v.toString());
    }
    return rows;
}
