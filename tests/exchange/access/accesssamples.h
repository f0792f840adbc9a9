#pragma once

#include "data/programfolder.h"
#include "exchange/accessfile.h"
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

// The build's program folder (OSTREVIN_APP_DIR), which holds the reader of
// Access files, and that reader.
inline ProgramFolder buildProgramFolder()
{
    const QString root = qEnvironmentVariable("OSTREVIN_APP_DIR");
    EXPECT_FALSE(root.isEmpty()) << "OSTREVIN_APP_DIR is not set";
    return ProgramFolder(root);
}
inline QString accessReader()
{
    const QString path = buildProgramFolder().filePath(QString::fromLatin1(kAccessReaderName));
    EXPECT_TRUE(QFileInfo(path).isExecutable()) << qPrintable(path) << " is missing";
    return path;
}
// Puts the build's reader into a test's program folder, as a link.
inline bool linkAccessReader(const ProgramFolder &folder)
{
    return QFile::link(accessReader(), folder.filePath(QString::fromLatin1(kAccessReaderName)));
}

// A copy of a file with some bytes replaced (offset -> bytes), or cut to size bytes.
inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// fruit.mdb with the length of the first property chunk in the property
// block of one of its catalogue's objects (the "MR2" block at 0xe157) set to
// 0: libmdb's catalogue reader then reads that chunk again and again, for ever.
inline QByteArray hangingFruitMdb(const QByteArray &fruit)
{
    constexpr qsizetype kBlock = 0xe157;
    QByteArray out = fruit;
    EXPECT_EQ(out.mid(kBlock, 8), QByteArray("MR2\0\x1a\0\0\0", 8)) << "fruit.mdb is not the one expected";
    out[kBlock + 4] = 0;
    return out;
}

// node-adodb.mdb with fourteen bytes changed: libmdb's reader of the
// properties of the catalogue's objects then takes memory without end, some
// hundreds of MB a second.
inline QByteArray growingUsersMdb(const QByteArray &users)
{
    QByteArray out = users;
    EXPECT_EQ(out.size(), 200704) << "node-adodb.mdb is not the one expected";
    EXPECT_EQ(out.mid(87599, 3), QByteArray("1\0000", 3)) << "node-adodb.mdb is not the one expected";
    if (out.size() != 200704)
        return {};
    for (const qsizetype at : {21075, 21078, 68622, 68623, 68624, 68625, 83309, 83310, 125785, 125786})
        out[at] = char(0xff);
    out[87599] = 0x21;
    out[87601] = 0;
    out[200666] = 1;
    out[200668] = 0;
    return out;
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
