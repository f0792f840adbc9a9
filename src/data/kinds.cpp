#include "data/kinds.h"


using namespace Qt::StringLiterals;

const std::array<DegreeKind, 6> &degreeKinds()
{
    static const std::array<DegreeKind, 6> kinds = {{
        {1, u"XS"_s, u"学历硕士数据库"_s, u"xlss_db.mdb"_s, u"frmEditXS"_s},
        {2, u"XB"_s, u"学历博士数据库"_s, u"xlbs_db.mdb"_s, u"frmEditXB"_s},
        {3, u"ZS"_s, u"专业硕士数据库"_s, u"zyss_db.mdb"_s, u"frmEditZS"_s},
        {4, u"ZB"_s, u"专业博士数据库"_s, u"zybs_db.mdb"_s, QString()},
        {5, u"TS"_s, u"同等学力硕士数据库"_s, u"tdss_db.mdb"_s, u"frmEditTS"_s},
        {6, u"TB"_s, u"同等学力博士数据库"_s, u"tdbs_db.mdb"_s, QString()},
    }};
    return kinds;
}

const DegreeKind *kindByNumber(int number)
{
    if (number < 1 || number > 6)
        return nullptr;
    return &degreeKinds()[number - 1];
}

const DegreeKind *kindByDbName(const QString &dbName)
{
    for (const DegreeKind &k : degreeKinds())
        if (k.dbName == dbName)
            return &k;
    return nullptr;
}

const DegreeKind *kindByCode(const QString &code)
{
    for (const DegreeKind &k : degreeKinds())
        if (k.code == code)
            return &k;
    return nullptr;
}

QString getKindCode(const QString &dbName)
{
    const DegreeKind *k = kindByDbName(dbName);
    return k ? k->code : u"无"_s;
}

QString getDBFile(const QString &dbName)
{
    const DegreeKind *k = kindByDbName(dbName);
    return k ? k->dbFile : QString();
}

QString kindSection(int kindNumber)
{
    const DegreeKind *k = kindByNumber(kindNumber);
    return k ? k->dbName : QString();
}

bool kindHasEntryWindow(const QString &code)
{
    const DegreeKind *k = kindByCode(code);
    return k && !k->entryWindow.isEmpty();
}

QStringList kindDbNames()
{
    QStringList names;
    for (const DegreeKind &k : degreeKinds())
        names.append(k.dbName);
    return names;
}
