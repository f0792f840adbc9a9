#pragma once

#include "data/database.h"
#include "data/fielddict.h"
#include "data/kinddb.h"
#include "filebytes.h"
#include "fixturedict.h"
#include "tempfolder.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>
#include <QList>
#include <QString>
#include <QStringList>

// A program folder whose management database holds a small field dictionary
// with submission (tijiao) and print-data rows, a memo column marked for
// submission, and the code table zylx.

inline FieldInfoEntry sbkRow(const QString &dbtype, const QString &name, const QString &type, int size,
                             bool tijiao, int px)
{
    FieldInfoEntry e;
    e.dbtype = dbtype;
    e.fieldname = name;
    e.fieldcaption = name;
    e.fieldtype = type;
    e.fieldsize = size;
    e.allowempty = name != QStringLiteral("Xh");
    e.tijiao = tijiao;
    e.px = px;
    return e;
}

// XS: Xh C 20, Xm C 10, Csrq R, Sci N, Lwzy M (all submitted, px puts Sci
// before Csrq), Bz C 50 (not submitted), Xsbz C 5 under the lower-case
// "xs007" (submitted, but not by the exact prefix "XS").
// DXS (print data): Xh, Xm, Csrq; Bz is listed but not submitted.
// ZS: Xh, Xm, Zylx C 20, Csrq; DZS: Xh, Xm, Zylx.
inline QList<FieldInfoEntry> sbkDictionary()
{
    using namespace Qt::StringLiterals;
    return {
        sbkRow(u"XS001"_s, u"Xh"_s, u"C"_s, 20, true, 1),
        sbkRow(u"XS002"_s, u"Xm"_s, u"C"_s, 10, true, 2),
        sbkRow(u"XS003"_s, u"Csrq"_s, u"R"_s, 8, true, 4),
        sbkRow(u"XS004"_s, u"Sci"_s, u"N"_s, 2, true, 3),
        sbkRow(u"XS005"_s, u"Lwzy"_s, u"M"_s, 0, true, 5),
        sbkRow(u"XS006"_s, u"Bz"_s, u"C"_s, 50, false, 0),
        sbkRow(u"xs007"_s, u"Xsbz"_s, u"C"_s, 5, true, 6),
        sbkRow(u"DXS001"_s, u"Xh"_s, u"C"_s, 20, true, 1),
        sbkRow(u"DXS002"_s, u"Xm"_s, u"C"_s, 10, true, 2),
        sbkRow(u"DXS003"_s, u"Csrq"_s, u"R"_s, 8, true, 3),
        sbkRow(u"DXS004"_s, u"Bz"_s, u"C"_s, 50, false, 4),
        sbkRow(u"ZS001"_s, u"Xh"_s, u"C"_s, 20, true, 1),
        sbkRow(u"ZS002"_s, u"Xm"_s, u"C"_s, 10, true, 2),
        sbkRow(u"ZS003"_s, u"Zylx"_s, u"C"_s, 20, true, 3),
        sbkRow(u"ZS004"_s, u"Csrq"_s, u"R"_s, 8, true, 4),
        sbkRow(u"DZS001"_s, u"Xh"_s, u"C"_s, 20, true, 1),
        sbkRow(u"DZS002"_s, u"Xm"_s, u"C"_s, 10, true, 2),
        sbkRow(u"DZS003"_s, u"Zylx"_s, u"C"_s, 20, true, 3),
    };
}

inline bool addZylxTable(const ProgramFolder &folder, const QStringList &types)
{
    using namespace Qt::StringLiterals;
    Database db;
    if (!db.open(folder.managementDb(), Database::ReadWrite)
        || !db.exec(u"CREATE TABLE \"zylx\" (\"beiyong\" TEXT, \"dm\" TEXT, \"nr\" TEXT)"_s))
        return false;
    int n = 0;
    for (const QString &t : types)
        if (!db.exec(u"INSERT INTO \"zylx\" VALUES ('zylx', ?1, ?2)"_s, {QString::number(++n), t}))
            return false;
    return true;
}

// A batch table with the kind's columns and types from the program folder's
// dictionary but none of its required-column checks, so that tests can store
// rows with only a few columns filled.
inline bool createLooseBatchTable(const ProgramFolder &folder, const QString &dbPath, const QString &table,
                                  const QString &kindCode)
{
    using namespace Qt::StringLiterals;
    Database manage;
    if (!openManagementDb(folder, manage))
        return false;
    const auto rows = readFieldDictionary(manage, DictOrder::ByDbtype, kindCode);
    if (!rows || rows->isEmpty())
        return false;
    QStringList defs;
    for (const FieldInfoEntry &r : *rows)
        defs.append(quoteIdent(r.fieldname) + u' ' + declaredType(r.fieldtype, r.fieldsize));
    Database db;
    if (!QFile::exists(dbPath) && !db.create(dbPath))
        return false;
    if (!db.isOpen() && !db.open(dbPath))
        return false;
    return db.exec(u"CREATE TABLE "_s + quoteIdent(table) + u" ("_s + defs.join(u", "_s) + u')');
}

// Rows into a batch table: values by column name.
inline bool insertRows(const QString &dbPath, const QString &table, const QStringList &columns,
                       const QList<QVariantList> &rows)
{
    using namespace Qt::StringLiterals;
    Database db;
    if (!db.open(dbPath, Database::ReadWrite))
        return false;
    QStringList quoted, marks;
    for (int i = 0; i < columns.size(); ++i) {
        quoted.append(quoteIdent(columns[i]));
        marks.append(u'?' + QString::number(i + 1));
    }
    for (const QVariantList &r : rows)
        if (!db.exec(u"INSERT INTO "_s + quoteIdent(table) + u" ("_s + quoted.join(u',') + u") VALUES ("_s
                         + marks.join(u',') + u')',
                     r))
            return false;
    return true;
}

// What a test needs to see of a written table: the field names and, per
// record, each field's text (GBK, blanks trimmed; a FoxPro memo's text).
struct DbfContent
{
    quint8 version = 0;
    QStringList names;
    QByteArray types;
    QList<QStringList> rows;
};

inline QString fromGbkBytes(const QByteArray &bytes)
{
    QStringDecoder gbk("GBK");
    return gbk.decode(bytes);
}

inline DbfContent readDbfContent(const QString &path)
{
    DbfContent out;
    const QByteArray b = fileBytes(path);
    if (b.size() < 33)
        return out;
    const auto le = [&](int at, int n) {
        quint32 v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = v << 8 | quint8(b[at + i]);
        return v;
    };
    out.version = quint8(b[0]);
    const quint32 count = le(4, 4);
    const int headerLength = int(le(8, 2));
    const int recordLength = int(le(10, 2));
    QList<int> widths;
    for (int at = 32; at < b.size() && b[at] != '\x0D'; at += 32) {
        out.names.append(QString::fromLatin1(b.mid(at, 11).constData()));
        out.types.append(b[at + 11]);
        widths.append(quint8(b[at + 16]));
    }
    QString memoPath = path;
    memoPath.replace(memoPath.size() - 4, 4, QStringLiteral(".fpt"));
    const QByteArray memo = fileBytes(memoPath);
    for (quint32 r = 0; r < count; ++r) {
        int at = headerLength + int(r) * recordLength + 1;
        QStringList row;
        for (int i = 0; i < widths.size(); ++i) {
            const QByteArray cell = b.mid(at, widths[i]);
            if (out.types[i] == 'M') {
                const int block = cell.trimmed().toInt();
                QString text;
                if (block > 0 && memo.size() >= block * 64 + 8) {
                    const int m = block * 64;
                    const int len = int(quint32(quint8(memo[m + 4])) << 24 | quint32(quint8(memo[m + 5])) << 16
                                        | quint32(quint8(memo[m + 6])) << 8 | quint32(quint8(memo[m + 7])));
                    text = fromGbkBytes(memo.mid(m + 8, len));
                }
                row.append(text);
            } else {
                row.append(fromGbkBytes(cell).trimmed());
            }
            at += widths[i];
        }
        out.rows.append(row);
    }
    return out;
}
