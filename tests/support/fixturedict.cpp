#include "fixturedict.h"

#include "data/database.h"
#include "data/kinds.h"

#include <QFile>

using namespace Qt::StringLiterals;

bool writeFixtureManagementDb(const QString &path, const QList<FieldInfoEntry> &rows)
{
    if (QFile::exists(path) && !QFile::remove(path))
        return false;
    Database db;
    if (!db.create(path) || !createFieldDictionaryTable(db))
        return false;
    DbTransaction tx(db);
    for (const FieldInfoEntry &e : rows)
        if (!insertFieldInfo(db, e))
            return false;
    return tx.commit();
}

QList<FieldInfoEntry> fixtureKindRows(const QString &kindCode)
{
    struct Row { const char16_t *name; const char16_t *caption; const char16_t *type; int size; bool allowEmpty; bool tijiao; int px; };
    static const Row rows[] = {
        {u"xh", u"学号", u"C", 20, false, true, 1},
        {u"xm", u"姓名", u"C", 50, false, true, 2},
        {u"xb", u"性别", u"C", 2, false, true, 3},
        {u"mz", u"民族", u"C", 20, true, true, 4},
        {u"dsxm", u"导师姓名", u"C", 50, true, true, 5},
        {u"sci", u"SCI论文数", u"N", 2, true, true, 6},
        {u"csrq", u"出生日期", u"R", 8, true, true, 7},
        {u"lwzy", u"论文摘要", u"M", 0, true, false, 0},
        {u"bz", u"备注", u"C", 100, true, false, 0},
    };
    QList<FieldInfoEntry> out;
    int n = 0;
    for (const Row &r : rows) {
        FieldInfoEntry e;
        e.dbtype = kindCode + QString::number(++n).rightJustified(3, u'0');
        e.fieldname = QString::fromUtf16(r.name);
        e.fieldcaption = QString::fromUtf16(r.caption);
        e.fieldtype = QString::fromUtf16(r.type);
        e.fieldsize = r.size;
        e.allowempty = r.allowEmpty;
        e.tijiao = r.tijiao;
        e.px = r.px;
        out.append(e);
    }
    return out;
}

QList<FieldInfoEntry> fixtureAllRows()
{
    QList<FieldInfoEntry> out;
    for (const DegreeKind &k : degreeKinds()) {
        out += fixtureKindRows(k.code);
        FieldInfoEntry print;
        print.dbtype = u"D"_s + k.code + u"001"_s;
        print.fieldname = u"xm"_s;
        print.fieldcaption = u"姓名"_s;
        print.fieldtype = u"C"_s;
        print.fieldsize = 50;
        out.append(print);
    }
    return out;
}
