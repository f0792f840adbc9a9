// Builds the management database dbmanage.mdb from its readable sources.
//
//   mkdbmanage <source folder> <target file>
//
// The source folder holds one UTF-8 file per table, named <table>.tsv: a
// header line with the column names, then one row per line, cells separated
// by tabs. SSFieldInfo.tsv is the field dictionary (its columns are those of
// createFieldDictionaryTable); xwbh.tsv the certificate-number counters; every
// other file is a code table whose columns are all text. In a code table an
// empty spare column ("beiyong") holds the table's own name, as the code-table
// editor writes it.
//
// The target is deleted and rebuilt: tables in file-name order, rows in file
// order, nothing that depends on the time or the machine, so the same sources
// always give the same bytes. A source error ends the run with a message and
// leaves no target behind.

#include "data/database.h"
#include "data/fielddict.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const QString DictionaryTable = u"SSFieldInfo"_s;
const QString SpareColumn = u"beiyong"_s;

struct SourceTable
{
    QString name;
    QStringList columns;
    QList<QStringList> rows;
};

void fail(const QString &text)
{
    std::fprintf(stderr, "mkdbmanage: %s\n", text.toLocal8Bit().constData());
}

QString dbErrors(const Database &db)
{
    QStringList parts;
    for (const DbError &e : db.errors())
        parts.append(QString::number(e.number) + u' ' + e.description);
    return parts.join(u"; "_s);
}

bool readSource(const QString &path, SourceTable &table)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        fail(path + u": cannot be read"_s);
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(f.readAll());
    if (utf8.hasError()) {
        fail(path + u": not UTF-8"_s);
        return false;
    }
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        fail(path + u": no header line"_s);
        return false;
    }
    table.name = QFileInfo(path).completeBaseName();
    table.columns = lines.first().split(u'\t');
    for (const QString &c : std::as_const(table.columns)) {
        if (!isPlainName(c) || c.contains(u' ')) {
            fail(path + u": bad column name '"_s + c + u"'"_s);
            return false;
        }
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.contains(u'\r')) {
            fail(path + u": line "_s + QString::number(i + 1) + u" ends in a carriage return"_s);
            return false;
        }
        const QStringList cells = line.split(u'\t');
        if (cells.size() != table.columns.size()) {
            fail(path + u": line "_s + QString::number(i + 1) + u" has "_s + QString::number(cells.size())
                 + u" cells, the header "_s + QString::number(table.columns.size()));
            return false;
        }
        table.rows.append(cells);
    }
    return true;
}

bool toInt(const QString &text, int &value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

bool writeDictionary(Database &db, const SourceTable &t)
{
    const QStringList expected = {u"dbtype"_s, u"fieldname"_s, u"fieldcaption"_s, u"fieldtype"_s,
                                  u"fieldsize"_s, u"allowempty"_s, u"tijiao"_s, u"px"_s};
    if (t.columns != expected) {
        fail(t.name + u": the header must read "_s + expected.join(u' '));
        return false;
    }
    if (!createFieldDictionaryTable(db)) {
        fail(t.name + u": "_s + dbErrors(db));
        return false;
    }
    int line = 1;
    for (const QStringList &r : t.rows) {
        ++line;
        FieldInfoEntry e;
        e.dbtype = r.at(0);
        e.fieldname = r.at(1);
        e.fieldcaption = r.at(2);
        e.fieldtype = r.at(3);
        int allow = 0, tijiao = 0;
        const bool numbersOk = toInt(r.at(4), e.fieldsize) && toInt(r.at(5), allow) && toInt(r.at(6), tijiao)
                               && toInt(r.at(7), e.px) && (allow == 0 || allow == 1)
                               && (tijiao == 0 || tijiao == 1);
        const bool typeOk = e.fieldtype.size() == 1 && u"CNRM"_s.contains(e.fieldtype);
        if (!numbersOk || !typeOk || e.dbtype.isEmpty() || !isPlainName(e.fieldname)
            || e.fieldcaption.contains(u',')) {
            fail(t.name + u": line "_s + QString::number(line) + u" is not a valid dictionary row"_s);
            return false;
        }
        e.allowempty = allow == 1;
        e.tijiao = tijiao == 1;
        if (!insertFieldInfo(db, e)) {
            fail(t.name + u": "_s + dbErrors(db));
            return false;
        }
    }
    return true;
}

bool writeTable(Database &db, const SourceTable &t)
{
    QStringList defs, names, marks;
    for (qsizetype i = 0; i < t.columns.size(); ++i) {
        defs.append(quoteIdent(t.columns.at(i)) + u" TEXT"_s);
        names.append(quoteIdent(t.columns.at(i)));
        marks.append(u'?' + QString::number(i + 1));
    }
    if (!db.exec(u"CREATE TABLE "_s + quoteIdent(t.name) + u" ("_s + defs.join(u", "_s) + u')')) {
        fail(t.name + u": "_s + dbErrors(db));
        return false;
    }
    const QString insert = u"INSERT INTO "_s + quoteIdent(t.name) + u" ("_s + names.join(u", "_s) + u") VALUES ("_s
                           + marks.join(u", "_s) + u')';
    const bool spare = t.columns.first() == SpareColumn;
    for (const QStringList &r : t.rows) {
        QVariantList values;
        for (qsizetype i = 0; i < r.size(); ++i)
            values.append(i == 0 && spare && r.at(0).isEmpty() ? t.name : r.at(i));
        if (!db.exec(insert, values)) {
            fail(t.name + u": "_s + dbErrors(db));
            return false;
        }
    }
    return true;
}

bool build(const QString &sourceDir, const QString &tempPath)
{
    const QFileInfoList files = QDir(sourceDir).entryInfoList({u"*.tsv"_s}, QDir::Files, QDir::Name);
    QList<SourceTable> tables;
    bool haveDictionary = false;
    for (const QFileInfo &fi : files) {
        SourceTable t;
        if (!readSource(fi.filePath(), t))
            return false;
        if (!isPlainName(t.name)) {
            fail(fi.filePath() + u": not a usable table name"_s);
            return false;
        }
        haveDictionary = haveDictionary || t.name == DictionaryTable;
        tables.append(t);
    }
    if (!haveDictionary) {
        fail(sourceDir + u": no "_s + DictionaryTable + u".tsv"_s);
        return false;
    }

    Database db;
    if (!db.create(tempPath)) {
        fail(tempPath + u": "_s + dbErrors(db));
        return false;
    }
    DbTransaction tx(db);
    for (const SourceTable &t : std::as_const(tables)) {
        const bool ok = t.name == DictionaryTable ? writeDictionary(db, t) : writeTable(db, t);
        if (!ok)
            return false;
    }
    if (!tx.commit()) {
        fail(tempPath + u": "_s + dbErrors(db));
        return false;
    }
    db.close();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        fail(u"usage: mkdbmanage <source folder> <target file>"_s);
        return 2;
    }
    const QString sourceDir = args.at(1);
    const QString target = QFileInfo(args.at(2)).absoluteFilePath();
    const QString temp = target + u".part"_s;

    QFile::remove(temp);
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        fail(target + u": cannot be replaced"_s);
        return 1;
    }
    if (!build(sourceDir, temp)) {
        QFile::remove(temp);
        return 1;
    }
    if (!QFile::rename(temp, target)) {
        fail(target + u": cannot be written"_s);
        QFile::remove(temp);
        return 1;
    }
    return 0;
}
