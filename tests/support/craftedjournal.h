#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QtEndian>

// Rollback journals made by hand from SQLite's file format, as a received
// package may carry one, and the bytes of whole folders to see that nothing
// changed.

// A hot rollback journal for a database of pageCount pages of pageSize bytes:
// the header (the magic d9 d5 05 f9 20 a1 63 d7, a page count of 0, the
// checksum nonce, the database's page count before the transaction, the sector
// size and the page size, as 4-byte big-endian numbers) padded to one sector,
// no page records, then the super-journal record at the end: the name, its
// length, its checksum (the sum of its bytes as this platform's char) and the
// magic again.
inline QByteArray craftedJournal(const QByteArray &superJournal, quint32 pageCount, quint32 pageSize = 4096)
{
    static const char magic[8] = {'\xd9', '\xd5', '\x05', '\xf9', '\x20', '\xa1', '\x63', '\xd7'};
    const auto be32 = [](quint32 v) {
        QByteArray b(4, '\0');
        qToBigEndian(v, b.data());
        return b;
    };
    constexpr quint32 sector = 512;
    QByteArray j = QByteArray(magic, 8) + be32(0) + be32(0x5eed1234u) + be32(pageCount) + be32(sector)
                   + be32(pageSize);
    j.append(QByteArray(sector - j.size(), '\0'));
    quint32 sum = 0;
    for (const char c : superJournal)
        sum += quint32(c);
    j += superJournal + be32(quint32(superJournal.size())) + be32(sum) + QByteArray(magic, 8);
    return j;
}

// Writes craftedJournal beside the database file at dbPath (its "-journal"),
// with the database's own page count and size.
inline bool writeCraftedJournal(const QString &dbPath, const QByteArray &superJournal)
{
    QFile db(dbPath);
    if (!db.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = db.read(100);
    if (header.size() < 100)
        return false;
    quint32 pageSize = qFromBigEndian<quint16>(header.constData() + 16);
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 pages = qFromBigEndian<quint32>(header.constData() + 28);
    QFile out(dbPath + QStringLiteral("-journal"));
    const QByteArray j = craftedJournal(superJournal, pages, pageSize);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(j) == j.size();
}

// Every entry below a folder by its relative path: a file's bytes, "<dir>"
// for a folder, "<link> target" for a symbolic link, "<special>" for a pipe or
// a device.
inline QMap<QString, QByteArray> folderBytes(const QString &folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir root(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString rel = root.relativeFilePath(path);
        if (info.isSymLink()) {
            out.insert(rel, "<link> " + QFile::encodeName(info.symLinkTarget()));
        } else if (info.isDir()) {
            out.insert(rel, "<dir>");
        } else if (!info.isFile()) {
            // A pipe or a device is never opened: reading it could block.
            out.insert(rel, "<special>");
        } else {
            QFile f(path);
            out.insert(rel, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
        }
    }
    return out;
}
