// The part-time pages over the shipped management database: every column
// they read is a column of the part-time batch table, and the cover's
// professional columns are columns of the professional one.
#include "../master/pagefixture.h"

#include "data/database.h"
#include "data/fielddict.h"
#include "data/kinddb.h"

using namespace pagetest;

namespace {

// Typed from the pages' data models.
const QStringList partTimeColumns = {
    u"xh"_s, u"xm"_s, u"sfzh"_s, u"gb"_s, u"xb"_s, u"mz"_s, u"zzmm"_s, u"csrq"_s, u"jg"_s, u"sqrq"_s,
    u"sqzygznx"_s, u"zyjszw"_s, u"xzzw"_s, u"gzdw"_s, u"gzdwtxz"_s, u"gzdwym"_s, u"sqqxl"_s, u"xxfs"_s,
    u"hszy"_s, u"dsxm"_s, u"dszw"_s, u"dxbyyx"_s, u"hxszy"_s, u"hxsml"_s, u"hxsny"_s, u"wymc"_s, u"wycj"_s,
    u"wytknf"_s, u"wytkzshm"_s, u"zhks"_s, u"zhkscj"_s, u"zhksrq"_s, u"zhkszshm"_s, u"gnkwlws"_s,
    u"gwkwlws"_s, u"gnhylws"_s, u"gjhylws"_s, u"sci"_s, u"ei"_s, u"istp"_s, u"gj1"_s, u"gj2"_s, u"gj3"_s,
    u"gj4"_s, u"sb1"_s, u"sb2"_s, u"sb3"_s, u"sslwtm"_s, u"lwqrq"_s, u"lwzrq"_s, u"lwgzl"_s, u"lwlx"_s,
    u"lwztc"_s, u"lwpy1"_s, u"gzdw1"_s, u"zc1"_s, u"lwpy3"_s, u"gzdw3"_s, u"zc3"_s, u"dwhzx"_s,
    u"zxgzdw"_s, u"zxzc"_s, u"dwhcy1"_s, u"cygzdw1"_s, u"cyzc1"_s, u"dwhcy6"_s, u"cygzdw6"_s, u"cyzc6"_s,
    u"zzyxs"_s, u"dsdw"_s,
};
// The columns the professional cover reads: zylx picks the subtitle and the other three fill the
// value cells.
const QStringList professionalCoverColumns = {u"zylx"_s, u"xm"_s, u"hsxwzymc"_s, u"szyxs"_s};

} // namespace

// Checks that the hand-typed column lists still match the shipped field dictionary, one kind code
// at a time.
TEST(ShippedDatabase, EveryColumnThePartTimePagesReadExists)
{
    TempProgram p;
    if (!p.copyManagementDb())
        GTEST_SKIP() << "no shipped management database in the build";
    Database manage;
    ASSERT_TRUE(openManagementDb(p.folder, manage));
    struct Case
    {
        QString code;
        QStringList columns;
    };
    // TS is checked against the full part-time list, and ZS only against the cover's columns.
    for (const Case &c : {Case{u"TS"_s, partTimeColumns}, Case{u"ZS"_s, professionalCoverColumns}}) {
        SCOPED_TRACE(c.code.toStdString());
        const auto dict = readFieldDictionary(manage, DictOrder::ByDbtype, c.code);
        ASSERT_TRUE(dict);
        QStringList names;
        // Names are lower-cased because the dictionary spelling can differ in case from the lists
        // above.
        for (const FieldInfoEntry &e : *dict)
            names.append(e.fieldname.toLower());
        for (const QString &col : c.columns)
            EXPECT_TRUE(names.contains(col)) << col.toStdString();
    }
}
