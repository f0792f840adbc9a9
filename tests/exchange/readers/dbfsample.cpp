// Writes one table in each of the seven dBase/FoxPro formats into a folder,
// with expected.json holding the fields and every value given to the writer,
// for the independent readers of dbfreaders.py to compare.
//
//   dbfsample <folder>

#include "exchange/dbfwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Columns in the order that each row of rows() gives its values; every format gets its own field
// list built from them by dbf::fieldsFor.
QList<BatchColumn> columns()
{
    return {{u"Xh"_s, ColumnType::Text, 20, true},
            {u"Xm"_s, ColumnType::Text, 20, false},
            {u"Hsxwzymc_long"_s, ColumnType::Text, 40, false},   // written as HSXWZYMC_L
            {u"Sslwtm"_s, ColumnType::Text, 200, false},         // 254 bytes
            {u"Sci"_s, ColumnType::Integer, 0, false},
            {u"Csrq"_s, ColumnType::Date, 0, false},
            {u"Lwzy"_s, ColumnType::Memo, 0, false},
            {u"Bz"_s, ColumnType::Text, 1, false}};
}

// Five rows of eight values each, covering null values, empty strings, the integer extremes -32768
// and 32767, quotes and a tab, and CRLF line breaks inside text and memos.
QList<QVariantList> rows()
{
    // Twenty characters repeated 60 times, plus six more, gives a memo of 1206 characters.
    const QString longMemo = QString(u"论文摘要：学位论文研究了数据交换的格式。"_s).repeated(60) + u"\r\nEnd."_s;
    // 127 characters at two bytes each fill the 254 bytes of Sslwtm.
    const QString fullTitle = QString(u"题"_s).repeated(127);   // exactly 254 bytes
    return {
        {u"2007001"_s, u"张三"_s, u"计算机应用技术"_s, u"分布式数据库的研究"_s, 12, u"1980-05-17"_s, u"摘要"_s, u"A"_s},
        {u"2007002"_s, u"李四"_s, QVariant(), fullTitle, -32768, QVariant(), longMemo, QVariant()},
        {u"2007003"_s, u"欧阳·王五"_s, u""_s, u"Mixed 中英 text ·"_s, QVariant(), u"1999-12-31"_s, QVariant(), u"男"_s},
        {u"2007004"_s, u"赵六"_s, u"Tab\tand 'quotes' \"x\""_s, QVariant(), 32767, u"2026-02-28"_s, u""_s, u""_s},
        {u"2007005"_s, u"孙七"_s, u"数学"_s, u"短"_s, 0, u"2000-01-01"_s, u"第二段\r\n第三段"_s, u"女"_s},
    };
}

// Nulls become JSON null, ints become numbers, and everything else, dates included, becomes the
// string given to the writer, so expected.json holds the input rather than what a reader decodes.
QJsonValue json(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QJsonValue::Null;
    if (v.typeId() == QMetaType::Int)
        return v.toInt();
    return v.toString();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Exit code 2 means bad usage or an unusable folder; 1 means a table could not be built or
    // written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: dbfsample <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path()))
        return 2;

    const struct { dbf::Format format; const char16_t *file; } formats[] = {
        {dbf::Format::DBase3, u"dbase3.dbf"}, {dbf::Format::DBase4, u"dbase4.dbf"},
        {dbf::Format::DBase5, u"dbase5.dbf"}, {dbf::Format::FoxPro20, u"foxpro20.dbf"},
        {dbf::Format::FoxPro25, u"foxpro25.dbf"}, {dbf::Format::FoxPro26, u"foxpro26.dbf"},
        {dbf::Format::FoxPro30, u"foxpro30.dbf"},
    };
    QJsonArray files;
    QJsonArray fieldList;
    for (const auto &f : formats) {
        // A format that cannot take the columns stops the program before any later format's file
        // is written.
        DbError err;
        const auto fields = dbf::fieldsFor(f.format, columns(), &err);
        if (!fields) {
            std::fprintf(stderr, "%s\n", qPrintable(err.description));
            return 1;
        }
        dbf::Writer w(f.format, *fields);
        const QString path = out.filePath(QString::fromUtf16(f.file));
        // Because of the && chain, nothing runs after the first failing step, so w.error()
        // describes that step.
        bool ok = w.open(path);
        for (const QVariantList &r : rows())
            ok = ok && w.addRow(r, r.first().toString());
        ok = ok && w.finish();
        if (!ok) {
            std::fprintf(stderr, "%s\n", qPrintable(w.error().description));
            return 1;
        }
        files.append(QJsonObject{{u"format"_s, dbf::formatText(f.format)}, {u"file"_s, QString::fromUtf16(f.file)}});
        // The field names and one-letter type codes are recorded once, from the first format.
        if (fieldList.isEmpty())
            for (const dbf::Field &fd : *fields)
                fieldList.append(QJsonObject{{u"name"_s, fd.name}, {u"type"_s, QString(QLatin1Char(char(fd.type)))}});
    }
    QJsonArray rowList;
    for (const QVariantList &r : rows()) {
        QJsonArray a;
        for (const QVariant &v : r)
            a.append(json(v));
        rowList.append(a);
    }
    QFile expected(out.filePath(u"expected.json"_s));
    if (!expected.open(QIODevice::WriteOnly))
        return 2;
    // expected.json is written only after all seven tables have been written without error.
    expected.write(QJsonDocument(QJsonObject{{u"fields"_s, fieldList}, {u"rows"_s, rowList}, {u"files"_s, files}})
                       .toJson());
    return 0;
}
