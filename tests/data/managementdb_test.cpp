// The management database that the build lays into the program folder:
// field dictionary, code tables and certificate counters.

#include "data/database.h"
#include "data/fielddict.h"
#include "data/fieldsettings.h"
#include "data/kinddb.h"
#include "data/kinds.h"
#include "data/settings.h"
#include "tempfolder.h"

#include "filebytes.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace {

QString appDir()
{
    return qEnvironmentVariable("OSTREVIN_APP_DIR");
}

QString shippedDb()
{
    return appDir() + u"/database/dbmanage.mdb"_s;
}

QString sourceDir()
{
    return qEnvironmentVariable("OSTREVIN_SOURCE_DIR") + u"/resources/dbmanage"_s;
}

QString generator()
{
    return QDir::cleanPath(appDir() + u"/../buildtools/mkdbmanage"_s);
}

const QStringList &kindCodes()
{
    static const QStringList codes = {u"XS"_s, u"XB"_s, u"ZS"_s, u"ZB"_s, u"TS"_s, u"TB"_s};
    return codes;
}

class ManagementDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(appDir().isEmpty()) << "OSTREVIN_APP_DIR is not set";
        ASSERT_TRUE(db.open(shippedDb(), Database::ReadOnly)) << shippedDb().toStdString();
        const auto all = readFieldDictionary(db, DictOrder::Stored);
        ASSERT_TRUE(all.has_value());
        for (const FieldInfoEntry &e : *all)
            dict[e.dbtype.startsWith(u'D') ? e.dbtype.left(3) : e.kindCode()].append(e);
    }

    // The rows of a code table in stored order, each as its column texts.
    QList<QStringList> table(const QString &name)
    {
        QList<QStringList> out;
        const auto rows = db.select(u"SELECT * FROM "_s + quoteIdent(name) + u" ORDER BY rowid"_s);
        EXPECT_TRUE(rows.has_value()) << name.toStdString();
        if (!rows)
            return out;
        for (const QVariantList &r : rows->rows) {
            QStringList cells;
            for (const QVariant &v : r)
                cells.append(v.toString());
            out.append(cells);
        }
        return out;
    }

    // dm -> nr of a code table.
    QHash<QString, QString> codes(const QString &name)
    {
        QHash<QString, QString> out;
        for (const QStringList &r : table(name))
            out.insert(r.value(1), r.value(2));
        return out;
    }

    const FieldInfoEntry *column(const QString &kind, const QString &name) const
    {
        const auto rows = dict.constFind(kind);
        if (rows == dict.cend())
            return nullptr;
        for (const FieldInfoEntry &e : *rows)
            if (e.fieldname.compare(name, Qt::CaseInsensitive) == 0)
                return &e;
        return nullptr;
    }

    Database db;
    QHash<QString, QList<FieldInfoEntry>> dict;   // kind code, or "D" + kind code
};

TEST_F(ManagementDb, OneDictionaryRowPerBoxInBoxOrder)
{
    const std::map<QString, int> counts = {{u"XS"_s, 111}, {u"XB"_s, 169}, {u"ZS"_s, 112},
                                           {u"ZB"_s, 169}, {u"TS"_s, 129}, {u"TB"_s, 169}};
    for (const auto &[kind, count] : counts) {
        const QList<FieldInfoEntry> &rows = dict.value(kind);
        ASSERT_EQ(rows.size(), count) << kind.toStdString();
        // Stored order is dbtype order, and dbtype numbers the boxes.
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].dbtype, kind + u"%1"_s.arg(i + 1, 3, 10, QChar(u'0'))) << kind.toStdString();
        const auto byType = readFieldDictionary(db, DictOrder::ByDbtype, kind);
        ASSERT_TRUE(byType.has_value());
        ASSERT_EQ(byType->size(), count);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ((*byType)[i].fieldname, rows[i].fieldname);
    }

    // Box i edits column i: the boxes other windows and the printouts name.
    struct Box { const char16_t *kind; int box; const char16_t *name; };
    const Box boxes[] = {
        {u"XS", 0, u"Xh"}, {u"XS", 1, u"Xm"}, {u"XS", 4, u"Xb"}, {u"XS", 6, u"Mz"}, {u"XS", 32, u"Dsxm"},
        {u"XS", 43, u"Hsxwzydm"}, {u"XS", 50, u"Ssxwzsbh"}, {u"XS", 51, u"Hsxwrq"}, {u"XS", 108, u"Zxkycg"},
        {u"XS", 109, u"Dwhjy"}, {u"XS", 110, u"Szyxs"},
        {u"ZS", 43, u"Hsxwzydm"}, {u"ZS", 49, u"Sfyjsy"}, {u"ZS", 110, u"Zylx"}, {u"ZS", 111, u"Szyxs"},
        {u"XB", 39, u"Hbzydm"}, {u"XB", 80, u"Hbxwrq"}, {u"XB", 81, u"Bsxwzsbh"}, {u"XB", 82, u"Lwpy1"},
        {u"XB", 90, u"Thzjxm1"}, {u"XB", 111, u"Szdw"}, {u"XB", 113, u"Dwhjy"}, {u"XB", 141, u"Dcy6bdf"},
        {u"XB", 144, u"Szxb"}, {u"XB", 145, u"lwpy3"}, {u"XB", 168, u"Th10bdf"},
        {u"TS", 0, u"Xh"}, {u"TS", 3, u"Sqhm"}, {u"TS", 44, u"Hszym"}, {u"TS", 88, u"Hsrq"},
        {u"TS", 89, u"Ssxwzsbh"}, {u"TS", 121, u"Zzyxs"}, {u"TS", 124, u"Lwgzl"}, {u"TS", 128, u"Zylx"},
    };
    for (const Box &b : boxes) {
        const QString kind = QString::fromUtf16(b.kind);
        ASSERT_LT(b.box, dict.value(kind).size());
        EXPECT_EQ(dict.value(kind)[b.box].fieldname, QString::fromUtf16(b.name))
            << kind.toStdString() << " box " << b.box;
    }

    // The kinds without an entry window have the academic doctor's columns.
    for (const QString &kind : {u"ZB"_s, u"TB"_s})
        for (int i = 0; i < 169; ++i)
            EXPECT_EQ(dict.value(kind)[i].fieldname, dict.value(u"XB"_s)[i].fieldname);
}

TEST_F(ManagementDb, DictionaryRowsAreWellFormed)
{
    for (const QString &kind : kindCodes()) {
        QSet<QString> names;
        QSet<QString> captions;
        for (const FieldInfoEntry &e : dict.value(kind)) {
            const std::string where = QString(e.dbtype + u' ' + e.fieldname).toStdString();
            EXPECT_TRUE(isPlainName(e.fieldname)) << where;
            EXPECT_FALSE(names.contains(e.fieldname.toLower())) << "duplicate column " << where;
            names.insert(e.fieldname.toLower());
            // The settings files split their values on commas.
            EXPECT_FALSE(e.fieldcaption.isEmpty()) << where;
            EXPECT_FALSE(e.fieldcaption.contains(u',')) << where;
            EXPECT_FALSE(captions.contains(e.fieldcaption)) << "duplicate caption " << where;
            captions.insert(e.fieldcaption);
            EXPECT_TRUE(e.fieldtype == u"C"_s || e.fieldtype == u"N"_s || e.fieldtype == u"R"_s
                        || e.fieldtype == u"M"_s)
                << where;
            EXPECT_GT(e.fieldsize, 0) << where;
        }
        EXPECT_TRUE(column(kind, u"xh"_s) && !column(kind, u"xh"_s)->allowempty) << kind.toStdString();
    }
}

TEST_F(ManagementDb, SubmissionAndPrintRowsNameColumnsOfTheirKind)
{
    for (const QString &kind : kindCodes()) {
        for (const QString &group : QStringList{kind, u"D"_s + kind}) {
            QList<int> order;
            for (const FieldInfoEntry &e : dict.value(group)) {
                if (!e.tijiao)
                    continue;
                EXPECT_NE(column(kind, e.fieldname), nullptr) << QString(e.dbtype + u' ' + e.fieldname).toStdString();
                order.append(e.px);
            }
            EXPECT_FALSE(order.isEmpty()) << group.toStdString();
            std::sort(order.begin(), order.end());
            for (int i = 0; i < order.size(); ++i)
                EXPECT_EQ(order[i], i + 1) << group.toStdString() << ": export order with gaps or twins";
        }
        // What a degree-award submission cannot do without.
        for (const QString &name : {u"xh"_s, u"xm"_s, u"xb"_s, u"sfzh"_s, u"csrq"_s, u"mz"_s, u"zzmm"_s, u"dsxm"_s}) {
            const FieldInfoEntry *e = column(kind, name);
            ASSERT_NE(e, nullptr);
            EXPECT_TRUE(e->tijiao) << kind.toStdString() << ' ' << name.toStdString();
        }
        for (const FieldInfoEntry &e : dict.value(u"D"_s + kind))
            EXPECT_TRUE(e.tijiao) << e.dbtype.toStdString();
    }
}

TEST_F(ManagementDb, ColumnTypesAndLaterFilledColumns)
{
    const std::map<QString, QStringList> dates = {
        {u"XS"_s, {u"Csrq"_s, u"Rxny"_s, u"Dxbny"_s, u"Lwqsrq"_s, u"Lwzsrq"_s, u"Hsxwrq"_s, u"Lwdbrq"_s}},
        {u"ZS"_s, {u"Csrq"_s, u"Rxny"_s, u"Dxbny"_s, u"Lwqsrq"_s, u"Lwzsrq"_s, u"Hsxwrq"_s, u"Lwdbrq"_s}},
        {u"XB"_s, {u"Csrq"_s, u"Rxny"_s, u"Dxbny"_s, u"Hsxwrq"_s, u"Lwdbrq"_s, u"Hbxwrq"_s}},
        {u"TS"_s, {u"Csrq"_s, u"Sqrq"_s, u"Hxsny"_s, u"Ybbyny"_s, u"Lwdbrq"_s, u"Zhksrq"_s, u"Wytknf"_s, u"Hsrq"_s,
                   u"Lwqrq"_s, u"Lwzrq"_s}},
    };
    for (const auto &[kind, names] : dates) {
        int dateCount = 0;
        for (const FieldInfoEntry &e : dict.value(kind))
            dateCount += e.fieldtype == u"R"_s;
        EXPECT_EQ(dateCount, names.size()) << kind.toStdString();
        for (const QString &n : names) {
            const FieldInfoEntry *e = column(kind, n);
            ASSERT_NE(e, nullptr) << n.toStdString();
            EXPECT_EQ(e->fieldtype, u"R"_s) << kind.toStdString() << ' ' << n.toStdString();
        }
    }
    // The count boxes that open with "0" are whole numbers; credits and scores stay text.
    EXPECT_EQ(column(u"ZS"_s, u"Gnkwfblws"_s)->fieldtype, u"N"_s);
    EXPECT_EQ(column(u"XB"_s, u"Zls"_s)->fieldtype, u"N"_s);
    EXPECT_EQ(column(u"TS"_s, u"Sb3"_s)->fieldtype, u"N"_s);
    EXPECT_EQ(column(u"XS"_s, u"Hdzxf"_s)->fieldtype, u"C"_s);
    EXPECT_EQ(column(u"TS"_s, u"Wycj"_s)->fieldtype, u"C"_s);
    EXPECT_EQ(column(u"XS"_s, u"Jg"_s)->fieldsize, 8);
    EXPECT_EQ(column(u"XB"_s, u"Lwqzrq"_s)->fieldsize, 15);
    EXPECT_EQ(column(u"XS"_s, u"Sfzh"_s)->fieldsize, 18);

    // Certificate numbers and award dates are written by numbering, memo names
    // by the memo editor: a record is saved before either exists.
    const std::map<QString, QStringList> later = {
        {u"XS"_s, {u"Ssxwzsbh"_s, u"Hsxwrq"_s, u"Zxkycg"_s, u"Dwhjy"_s}},
        {u"ZS"_s, {u"Ssxwzsbh"_s, u"Hsxwrq"_s, u"Zxkycg"_s, u"Dwhjy"_s}},
        {u"XB"_s, {u"Bsxwzsbh"_s, u"Hbxwrq"_s, u"Zxkycg"_s, u"Dwhjy"_s}},
        {u"TS"_s, {u"Ssxwzsbh"_s, u"Hsrq"_s, u"Zxkycg"_s, u"Dwhjy"_s}},
    };
    for (const auto &[kind, names] : later)
        for (const QString &n : names)
            EXPECT_TRUE(column(kind, n)->allowempty) << kind.toStdString() << ' ' << n.toStdString();
    // Hidden code boxes are filled only by a pick in their partner box.
    for (const QString &kind : {u"XS"_s, u"XB"_s, u"ZS"_s, u"TS"_s})
        for (const QString &n : {u"Xbm"_s, u"Mzm"_s, u"Zzmmm"_s, u"Xxfsm"_s, u"Gbm"_s, u"Xlm"_s, u"Lwlxm"_s})
            EXPECT_TRUE(column(kind, n)->allowempty) << kind.toStdString() << ' ' << n.toStdString();
    // Red-marked columns are required.
    for (const QString &kind : {u"XS"_s, u"XB"_s, u"ZS"_s, u"TS"_s})
        for (const QString &n : {u"Xm"_s, u"Sfzh"_s, u"Xb"_s, u"Csrq"_s, u"Jg"_s, u"Dsxm"_s, u"Szxb"_s, u"Lwdbrq"_s})
            EXPECT_FALSE(column(kind, n)->allowempty) << kind.toStdString() << ' ' << n.toStdString();
}

TEST_F(ManagementDb, LookupValuesAndDefaultsFitTheirColumns)
{
    // kind, code column, name column, code table
    struct Pair { const char16_t *kind, *code, *name, *table; };
    const Pair pairs[] = {
        {u"XS", u"Xbm", u"Xb", u"xbm"}, {u"XS", u"Mzm", u"Mz", u"mzm"}, {u"XS", u"Zzmmm", u"Zzmm", u"zzmmm"},
        {u"XS", u"Xxfsm", u"Xxfs", u"xxfsm"}, {u"XS", u"Gbm", u"Gb", u"gbm"}, {u"XS", u"Lqlbm", u"Lqlb", u"lqlbm"},
        {u"XS", u"Xlm", u"Rsqxl", u"xlm"}, {u"XS", u"Dxbyyxm", u"Dxbyyx", u"bsdw"},
        {u"XS", u"Hxsxwxkmlm", u"Hxsxwxkml", u"xkmlm"}, {u"XS", u"Sxsxwdwm", u"Sxsxwdw", u"bsdw"},
        {u"XS", u"Hsxwzydm", u"Hsxwzymc", u"bsxkzydm"}, {u"XS", u"Yjxkdm", u"Yjxkmc", u"yjxk"},
        {u"XS", u"Fpdwlbm", u"Fpdwlb", u"fpdw"}, {u"XS", u"Lwlxm", u"Lwlx", u"lwlxm"},
        {u"XS", u"Lwxtlym", u"Lwxtly", u"lwxtlym"},
        {u"ZS", u"Dxbyyxm", u"Dxbyyx", u"dxbyyxm"}, {u"ZS", u"Hsxwzydm", u"Hsxwzymc", u"gcly"},
        {u"ZS", u"Hsxwzydm", u"Hsxwzymc", u"bsxkzydm"},
        {u"XB", u"Sxsdwm", u"Sxsdw", u"dxbyyxm"}, {u"XB", u"Hszydm", u"Hszymc", u"bsxkzydm"},
        {u"XB", u"Ssbyyxm", u"Ssbyyx", u"dxbyyxm"}, {u"XB", u"Ssxwdwm", u"Ssxwdw", u"bsdw"},
        {u"XB", u"Hbzydm", u"Hbzymc", u"bsxkzydm"}, {u"XB", u"Hbmlm", u"Hbml", u"xkmlm"},
        {u"TS", u"Hszym", u"Hszy", u"gcly"}, {u"TS", u"Hszym", u"Hszy", u"bsxkzydm"},
        {u"TS", u"Hsmlm", u"Hsml", u"zyxw"}, {u"TS", u"Hxsmlm", u"Hxsml", u"xkmlm"},
        {u"TS", u"Sxsyxm", u"Sxsyx", u"dxbyyxm"},
    };
    for (const Pair &p : pairs) {
        const QString kind = QString::fromUtf16(p.kind);
        const FieldInfoEntry *code = column(kind, QString::fromUtf16(p.code));
        const FieldInfoEntry *name = column(kind, QString::fromUtf16(p.name));
        ASSERT_TRUE(code && name) << kind.toStdString();
        const auto rows = codes(QString::fromUtf16(p.table));
        ASSERT_FALSE(rows.isEmpty());
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            EXPECT_LE(it.key().size(), code->fieldsize) << code->fieldname.toStdString() << ' ' << it.key().toStdString();
            EXPECT_LE(it.value().size(), name->fieldsize) << name->fieldname.toStdString() << ' ' << it.value().toStdString();
        }
    }
    // Single lookup boxes take the name alone.
    struct Single { const char16_t *kind, *column, *table; };
    const Single singles[] = {{u"XS", u"Dxbzy", u"dxbzy"}, {u"XS", u"Szxb", u"szxb"}, {u"XS", u"Szyxs", u"xueyuan"},
                              {u"ZS", u"Zylx", u"zylx"}, {u"XB", u"Szdw", u"xueyuan"}, {u"TS", u"Zyjszw", u"zyjszcm"},
                              {u"TS", u"Hxszy", u"dxbzy"}, {u"TS", u"Zzyxs", u"xueyuan"}};
    for (const Single &s : singles) {
        const FieldInfoEntry *c = column(QString::fromUtf16(s.kind), QString::fromUtf16(s.column));
        ASSERT_NE(c, nullptr);
        for (const QString &n : codes(QString::fromUtf16(s.table)))
            EXPECT_LE(n.size(), c->fieldsize) << c->fieldname.toStdString() << ' ' << n.toStdString();
    }
    // The texts a new record puts into its boxes, the free-name code and the fixed lists.
    struct Value { const char16_t *column, *text; };
    const Value values[] = {{u"Pydwm", u"93071"}, {u"Pydw", u"Halvenor"}, {u"Ssxwdwm", u"93071"}, {u"Ssxwdw", u"Halvenor"},
                            {u"Sbdwm", u"93071"}, {u"Sbdw", u"Halvenor"}, {u"Ssdwm", u"93071"}, {u"Ssdw", u"Halvenor"},
                            {u"Gbm", u"156"}, {u"Gb", u"中国"}, {u"Mzm", u"01"}, {u"Mz", u"汉族"}, {u"Dsdh", u"无"},
                            {u"Tjr1", u"无"}, {u"Zylx", u"同等学力"}, {u"Sfyjsy", u"否"}, {u"Dszc", u"高级工程师"},
                            {u"Dszw", u"高级工程师"}, {u"Wymc", u"西班牙语"}, {u"Xbm", u"F"}, {u"Lwlxm", u"F"}};
    for (const QString &kind : kindCodes())
        for (const Value &v : values)
            if (const FieldInfoEntry *c = column(kind, QString::fromUtf16(v.column))) {
                EXPECT_LE(QString::fromUtf16(v.text).size(), c->fieldsize) << kind.toStdString() << ' '
                                                                            << c->fieldname.toStdString();
            }
}

TEST_F(ManagementDb, TheCodeTablesAreThere)
{
    const QStringList tables = {u"bsdw"_s,  u"bsxkzydm"_s, u"dxbyyxm"_s, u"dxbzy"_s, u"fpdw"_s,   u"gbm"_s,
                                u"gcly"_s,  u"lqlbm"_s,    u"lwlxm"_s,   u"lwxtlym"_s, u"mzm"_s,  u"szxb"_s,
                                u"xbm"_s,   u"xkmlm"_s,    u"xlm"_s,     u"xueyuan"_s, u"xxfsm"_s, u"yjxk"_s,
                                u"zyjszcm"_s, u"zylx"_s,   u"zyxw"_s,    u"zzmmm"_s,  u"xkfwh"_s};
    for (const QString &t : tables) {
        QStringList expected = {u"beiyong"_s, u"dm"_s, u"nr"_s};
        if (t == u"gcly"_s)
            expected << u"xkmldm"_s << u"xkmlnr"_s << u"yjdm"_s << u"yjnr"_s;
        EXPECT_EQ(db.columns(t), expected) << t.toStdString();
        const QList<QStringList> rows = table(t);
        EXPECT_FALSE(rows.isEmpty()) << t.toStdString();
        QSet<QString> seen;
        for (const QStringList &r : rows) {
            // The spare column holds the table's own name, as the code-table editor writes it.
            EXPECT_EQ(r.value(0), t);
            EXPECT_FALSE(r.value(1).isEmpty()) << t.toStdString();
            EXPECT_FALSE(r.value(2).trimmed().isEmpty()) << t.toStdString();
            EXPECT_EQ(r.value(2), r.value(2).trimmed()) << t.toStdString();
            EXPECT_FALSE(r.join(QString()).contains(u',')) << t.toStdString();
            if (t != u"xkfwh"_s) {   // one row per sub-committee, several per division
                EXPECT_FALSE(seen.contains(r.value(1))) << t.toStdString() << " duplicate code " << r.value(1).toStdString();
                seen.insert(r.value(1));
            }
        }
    }
    EXPECT_EQ(db.columns(u"xwbh"_s), QStringList({u"dbn"_s, u"xwbh"_s}));
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM xwbh"_s).toInt(), 0);
}

TEST_F(ManagementDb, NationalCodes)
{
    const auto sex = codes(u"xbm"_s);
    EXPECT_EQ(sex.value(u"1"_s), u"男"_s);
    EXPECT_EQ(sex.value(u"2"_s), u"女"_s);

    const QList<QStringList> nations = table(u"mzm"_s);
    ASSERT_GE(nations.size(), 56);
    EXPECT_EQ(nations[0].value(1), u"01"_s);
    EXPECT_EQ(nations[0].value(2), u"汉族"_s);
    for (int i = 0; i < 56; ++i)
        EXPECT_EQ(nations[i].value(1), u"%1"_s.arg(i + 1, 2, 10, QChar(u'0')));
    EXPECT_EQ(nations[55].value(2), u"基诺族"_s);

    const auto countries = codes(u"gbm"_s);
    EXPECT_EQ(countries.value(u"156"_s), u"中国"_s);
    EXPECT_GT(countries.size(), 240);
    EXPECT_EQ(table(u"gbm"_s).first().value(1), u"156"_s);   // the default country heads the list

    const auto politics = codes(u"zzmmm"_s);
    EXPECT_EQ(politics.size(), 13);
    EXPECT_EQ(politics.value(u"01"_s), u"中国共产党党员"_s);
    EXPECT_EQ(politics.value(u"13"_s), u"群众"_s);

    EXPECT_EQ(codes(u"bsdw"_s).value(u"93071"_s), u"Halvenor"_s);
    EXPECT_EQ(codes(u"dxbyyxm"_s).value(u"93071"_s), u"Halvenor"_s);
}

TEST_F(ManagementDb, DisciplineCodesDeriveFromTheSpecialityCode)
{
    const auto categories = codes(u"xkmlm"_s);
    ASSERT_EQ(categories.size(), 12);
    for (int i = 1; i <= 12; ++i)
        EXPECT_TRUE(categories.contains(u"%1"_s.arg(i, 2, 10, QChar(u'0'))));
    const auto professional = codes(u"zyxw"_s);
    EXPECT_EQ(professional.value(u"20"_s), u"专业硕士"_s);
    const auto firstLevel = codes(u"yjxk"_s);
    const auto specialities = codes(u"bsxkzydm"_s);
    EXPECT_GT(specialities.size(), 300);

    // The entry windows derive the category and the first-level discipline
    // from the first two and four characters of the speciality code.
    for (auto it = specialities.begin(); it != specialities.end(); ++it) {
        const QString &code = it.key();
        EXPECT_EQ(code.size(), 6) << code.toStdString();
        const QString cat = code.left(2);
        EXPECT_TRUE(categories.contains(cat) || (cat == u"20"_s && professional.contains(cat))) << code.toStdString();
        EXPECT_TRUE(firstLevel.contains(code.left(4))) << code.toStdString();
    }
    for (auto it = firstLevel.begin(); it != firstLevel.end(); ++it)
        EXPECT_TRUE(categories.contains(it.key().left(2)) || professional.contains(it.key().left(2)));

    // Engineering fields carry their category and first-level discipline.
    for (const QStringList &r : table(u"gcly"_s)) {
        EXPECT_TRUE(r.value(1).startsWith(r.value(5))) << r.value(1).toStdString();
        EXPECT_EQ(r.value(3), u"20"_s);
        EXPECT_EQ(r.value(4), professional.value(u"20"_s));
        EXPECT_EQ(r.value(5), u"2003"_s);
        EXPECT_EQ(r.value(6), firstLevel.value(u"2003"_s));
    }
    EXPECT_EQ(firstLevel.value(u"2003"_s), u"工程硕士"_s);
}

TEST_F(ManagementDb, SpecialityTypesOfTheProfessionalMaster)
{
    // Speciality type -> the speciality, category and first-level discipline it writes.
    struct Type { QStringList keys; const char16_t *code, *name, *yj, *yjName; };
    const Type types[] = {
        {{u"法律硕士"_s, u"E法律硕士"_s}, u"200101", u"法律硕士", u"2001", u"法律硕士"},
        {{u"临床医学"_s, u"临床医学(同等学力)"_s}, u"200501", u"临床医学", u"2005", u"临床医学硕士"},
        {{u"MBA"_s, u"EMBA"_s}, u"200601", u"工商管理硕士", u"2006", u"工商管理硕士"},
        {{u"农业推广硕士"_s}, u"200701", u"农业推广硕士", u"2007", u"农业推广硕士"},
        {{u"兽医硕士"_s}, u"200801", u"兽医硕士", u"2008", u"兽医硕士"},
        {{u"MPA"_s}, u"200901", u"公共管理", u"2009", u"公共管理硕士"},
        {{u"口腔医学"_s, u"口腔医学(同等学力)"_s}, u"201001", u"口腔医学", u"2010", u"口腔医学硕士"},
        {{u"MPH"_s}, u"201101", u"公共卫生", u"2011", u"公共卫生硕士"},
    };
    const auto specialities = codes(u"bsxkzydm"_s);
    const auto firstLevel = codes(u"yjxk"_s);
    QSet<QString> expected = {u"工程硕士"_s, u"高校教师"_s, u"同等学力"_s};
    for (const Type &t : types) {
        expected.unite(QSet<QString>(t.keys.begin(), t.keys.end()));
        EXPECT_EQ(specialities.value(QString::fromUtf16(t.code)), QString::fromUtf16(t.name));
        EXPECT_EQ(firstLevel.value(QString::fromUtf16(t.yj)), QString::fromUtf16(t.yjName));
    }
    // The speciality-type list holds exactly the types the windows and the numbering know.
    QSet<QString> stored;
    for (const QStringList &r : table(u"zylx"_s))
        stored.insert(r.value(2));
    EXPECT_EQ(stored, expected);
}

TEST_F(ManagementDb, DivisionsCollegesAndSubCommittees)
{
    QStringList divisions;
    for (const QStringList &r : table(u"szxb"_s))
        divisions.append(r.value(2));
    ASSERT_FALSE(divisions.isEmpty());
    QHash<QString, int> colleges, committees;
    for (const QStringList &r : table(u"xueyuan"_s)) {
        // The college list matches on the division's name inside dm: exactly one must match.
        int matches = 0;
        for (const QString &d : divisions)
            if (r.value(1).contains(d)) {
                ++matches;
                ++colleges[d];
            }
        EXPECT_EQ(matches, 1) << r.value(1).toStdString();
    }
    for (const QStringList &r : table(u"xkfwh"_s)) {
        EXPECT_TRUE(divisions.contains(r.value(1))) << r.value(1).toStdString();
        ++committees[r.value(1)];
    }
    for (const QString &d : divisions) {
        EXPECT_GT(colleges.value(d), 0) << d.toStdString();
        EXPECT_GT(committees.value(d), 0) << d.toStdString();
    }
}

// ---- batch tables from the shipped dictionary ---------------------------

ColumnType expectedType(const QString &letter)
{
    if (letter == u"N"_s)
        return ColumnType::Integer;
    if (letter == u"R"_s)
        return ColumnType::Date;
    if (letter == u"M"_s)
        return ColumnType::Memo;
    return ColumnType::Text;
}

// A value that a filled box of the column saves.
QVariant filledValue(const FieldInfoEntry &e)
{
    if (e.fieldtype == u"N"_s)
        return 1;
    if (e.fieldtype == u"R"_s)
        return u"2007-06-30"_s;
    return QString(qMin(e.fieldsize, 5), u'甲');
}

TEST(ManagementDbBatchTables, EveryKindGetsItsBatchTable)
{
    TempProgram p;
    ASSERT_TRUE(p.copyManagementDb());
    Database manage;
    ASSERT_TRUE(openManagementDb(p.folder, manage));

    for (const DegreeKind &kind : degreeKinds()) {
        const QString path = p.path(u"database/"_s + kind.dbFile);
        ASSERT_TRUE(createDBFile(path));
        const QString table = kind.code + u"200701"_s;
        ASSERT_TRUE(createTable(p.folder, p.msg, path, table, kind.code)) << kind.code.toStdString();
        EXPECT_TRUE(p.msg.nothingShown()) << p.msg.last().text.toStdString();

        const auto dict = readFieldDictionary(manage, DictOrder::ByDbtype, kind.code);
        ASSERT_TRUE(dict.has_value());
        Database db;
        ASSERT_TRUE(db.open(path));
        const QList<BatchColumn> cols = batchColumns(db, table);
        ASSERT_EQ(cols.size(), dict->size()) << kind.code.toStdString();
        for (int i = 0; i < cols.size(); ++i) {
            const FieldInfoEntry &e = (*dict)[i];
            EXPECT_EQ(cols[i].name, e.fieldname);
            EXPECT_EQ(cols[i].type, expectedType(e.fieldtype)) << e.fieldname.toStdString();
            EXPECT_EQ(cols[i].required, !e.allowempty) << e.fieldname.toStdString();
        }

        // A student with every required column filled and every other one
        // empty, as a save writes it (empty text, 0 for a number, no date).
        QStringList names, marks;
        QVariantList values, missingName;
        for (const FieldInfoEntry &e : *dict) {
            names.append(quoteIdent(e.fieldname));
            marks.append(u'?' + QString::number(names.size()));
            if (!e.allowempty)
                values.append(filledValue(e));
            else if (e.fieldtype == u"N"_s)
                values.append(0);
            else if (e.fieldtype == u"R"_s)
                values.append(QVariant());
            else
                values.append(QString());
        }
        const QString insert = u"INSERT INTO "_s + quoteIdent(table) + u" ("_s + names.join(u", "_s) + u") VALUES ("_s
                               + marks.join(u", "_s) + u')';
        EXPECT_TRUE(db.exec(insert, values)) << kind.code.toStdString() << ' '
                                             << db.lastError().description.toStdString();
        // The same student without a name is refused, and so is a second row with the same number.
        const int xm = int(std::find_if(dict->begin(), dict->end(),
                                        [](const FieldInfoEntry &e) { return e.fieldname == u"Xm"_s; })
                           - dict->begin());
        ASSERT_LT(xm, dict->size());
        missingName = values;
        missingName[xm] = QString();
        EXPECT_FALSE(db.exec(insert, missingName));
        EXPECT_FALSE(db.exec(insert, values));
        EXPECT_EQ(db.lastError().number, DbErr::DuplicateKey);
    }
}

TEST(ManagementDbBatchTables, SettingsFilesFromTheShippedDictionary)
{
    TempProgram p;
    ASSERT_TRUE(p.copyManagementDb());
    ASSERT_TRUE(buildDBIni(p.folder));
    ASSERT_TRUE(buildFieldIni(p.folder));
    const std::map<int, int> counts = {{1, 111}, {2, 169}, {3, 112}, {5, 129}};
    for (const auto &[kind, count] : counts)
        EXPECT_EQ(readIni(p.folder, u"DB.ini"_s, kindSection(kind), u"FIELDNUM"_s).trimmed().toInt(), count);
    // The entry windows read type, size, caption and flag from these entries.
    p.state->gKind = 5;
    EXPECT_EQ(getFieldType(*p.state, u"Lwzrq"_s), u"R"_s);
    EXPECT_EQ(getFieldSize(*p.state, u"Jg"_s), std::optional<qint16>(8));
    const QString entry = readIni(p.folder, u"wzd.ini"_s, kindSection(2), u"Bslwtm"_s);
    EXPECT_EQ(getItem(entry, 3), u"博士论文题目"_s);
    EXPECT_EQ(getItem(entry, 4), u"False"_s);
    EXPECT_EQ(getItem(readIni(p.folder, u"wzd.ini"_s, kindSection(2), u"Bsxwzsbh"_s), 4), u"True"_s);
}

// ---- the generator ------------------------------------------------------

int runGenerator(const QString &sources, const QString &target, QString *errors = nullptr)
{
    QProcess p;
    p.start(generator(), {sources, target});
    if (!p.waitForFinished(60000))
        return -1;
    if (errors)
        *errors = QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool copySources(const QString &to)
{
    const QDir from(sourceDir());
    for (const QString &name : from.entryList({u"*.tsv"_s}, QDir::Files))
        if (!QFile::copy(from.filePath(name), to + u'/' + name))
            return false;
    return true;
}

bool appendLine(const QString &path, const QByteArray &line)
{
    QFile f(path);
    return f.open(QIODevice::Append) && f.write(line) == line.size();
}

TEST(ManagementDbGenerator, SameSourcesGiveTheSameBytes)
{
    ASSERT_TRUE(QFile::exists(generator())) << generator().toStdString();
    QTemporaryDir tmp;
    const QString a = tmp.filePath(u"a.mdb"_s), b = tmp.filePath(u"b.mdb"_s);
    ASSERT_EQ(runGenerator(sourceDir(), a), 0);
    ASSERT_EQ(runGenerator(sourceDir(), b), 0);
    const QByteArray first = fileBytes(a);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first, fileBytes(b));
    EXPECT_EQ(first, fileBytes(shippedDb())) << "the program folder's dbmanage.mdb is not the one its sources give";
    // Rebuilding over an existing file replaces it.
    ASSERT_EQ(runGenerator(sourceDir(), a), 0);
    EXPECT_EQ(first, fileBytes(a));
}

TEST(ManagementDbGenerator, ABadSourceLeavesNoDatabase)
{
    const QByteArray bad[][2] = {
        {"xbm.tsv", "\t3\n"},                                          // a cell short
        {"SSFieldInfo.tsv", "XS200\tQx\t甲,乙\tC\t10\t1\t0\t0\n"},     // a comma in a caption
        {"SSFieldInfo.tsv", "XS200\tQx\t甲\tX\t10\t1\t0\t0\n"},        // no such type letter
        {"mzm.tsv", "\t99\t\xff\xfe\n"},                               // not UTF-8
    };
    for (const auto &b : bad) {
        QTemporaryDir tmp;
        const QString src = tmp.filePath(u"src"_s);
        ASSERT_TRUE(QDir().mkpath(src));
        ASSERT_TRUE(copySources(src));
        ASSERT_TRUE(appendLine(src + u'/' + QString::fromLatin1(b[0]), b[1]));
        const QString target = tmp.filePath(u"dbmanage.mdb"_s);
        ASSERT_TRUE(appendLine(target, "old"));   // a stale file is not kept either
        QString errors;
        EXPECT_NE(runGenerator(src, target, &errors), 0) << b[1].toStdString();
        EXPECT_FALSE(errors.isEmpty());
        EXPECT_FALSE(QFile::exists(target)) << b[1].toStdString();
        EXPECT_FALSE(QFile::exists(target + u".part"_s));
    }
}

} // namespace
