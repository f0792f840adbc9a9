// A damaged kind database is named wherever it is read; it never passes for
// an empty one, and reading it leaves it as it is.
#include "damagefile.h"
#include "filebytes.h"
#include "recordfixture.h"

#include "data/kinddb.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct DamagedFile : RecordFixture
{
    void SetUp() override
    {
        RecordFixture::SetUp();
        QStringList xhs;
        for (int i = 1; i <= 200; ++i)   // rows over several pages
            xhs.append(u"S%1"_s.arg(i, 3, 10, QLatin1Char('0')));
        insertStudents(xhs);
    }
    QString native() const { return QDir::toNativeSeparators(dbPath()); }
};

} // namespace

TEST(DatabaseDamage, CorruptFileHasAChineseErrorNamingIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"xlss_db.mdb"_s);
    {
        Database db;
        ASSERT_TRUE(db.create(path));
        ASSERT_TRUE(db.exec(u"CREATE TABLE \"XS200701\" (xh TEXT)"_s));
    }
    ASSERT_TRUE(damageFile(path, Damage::Truncated));
    for (Database::Mode mode : {Database::ReadOnly, Database::ReadWrite}) {
        Database db;
        EXPECT_FALSE(db.open(path, mode));
        EXPECT_EQ(db.lastError().number, DbErr::Corrupt);
        EXPECT_EQ(db.lastError().description,
                  u"数据库文件 '"_s + QDir::toNativeSeparators(path) + u"' 已损坏，不能读取。"_s);
    }
}

TEST_F(DamagedFile, TableListNamesATruncatedFileAndListsThoseOfADamagedTable)
{
    struct Case { Damage damage; QStringList tables; bool named; };
    const Case cases[] = {
        {Damage::TablePageOverwritten, {table}, false},   // the file's table list is intact
        {Damage::Truncated, {}, true},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(damageFile(dbPath(), c.damage, table));
        const QByteArray before = fileBytes(dbPath());
        tp.msg.clear();
        EXPECT_EQ(tableNames(dbPath(), tp.msg), c.tables);
        if (c.named) {
            ASSERT_EQ(tp.msg.shown().size(), 1);
            EXPECT_EQ(tp.msg.last().title, u"错误信息"_s);
            EXPECT_EQ(tp.msg.last().icon, Messenger::Critical);
            EXPECT_TRUE(tp.msg.last().text.contains(native())) << tp.msg.last().text.toStdString();
            EXPECT_TRUE(tp.msg.last().text.contains(u"已损坏"_s));
        } else {
            EXPECT_TRUE(tp.msg.nothingShown());
        }
        EXPECT_EQ(fileBytes(dbPath()), before);
    }
}

TEST_F(DamagedFile, GridFillNamesTheDamagedFileAndLeavesItUnchanged)
{
    struct Case { Damage damage; int number; };
    const Case cases[] = {{Damage::TablePageOverwritten, DbErr::Corrupt}, {Damage::Truncated, DbErr::Corrupt}};
    for (const Case &c : cases) {
        ASSERT_TRUE(damageFile(dbPath(), c.damage, table));
        const QByteArray before = fileBytes(dbPath());
        tp.msg.clear();
        fillGridFromTable();
        EXPECT_EQ(window.grid.rows(), 1);
        ASSERT_EQ(tp.msg.shown().size(), 1);
        EXPECT_EQ(tp.msg.last().title, u"出错信息"_s);
        EXPECT_TRUE(tp.msg.last().text.startsWith(u"错误号："_s + QString::number(c.number) + u'\r'));
        EXPECT_TRUE(tp.msg.last().text.contains(native())) << tp.msg.last().text.toStdString();
        EXPECT_EQ(fileBytes(dbPath()), before);
    }
}

TEST_F(DamagedFile, GridFillNamesAFileThatIsNoDatabase)
{
    {
        QFile f(dbPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("This is a text file, not a database.\r\n");
    }
    fillGridFromTable();
    EXPECT_EQ(window.grid.rows(), 1);
    ASSERT_EQ(tp.msg.shown().size(), 1);
    EXPECT_EQ(tp.msg.last().text,
              u"错误号：3343\r不可识别的数据库格式。\r数据库文件："_s + native());
}

// A missing table still gives an empty grid without a message.
TEST_F(DamagedFile, GridFillOfAMissingTableStaysSilent)
{
    state.gTable = u"XB200801"_s;
    fillGrid(state, gridQuery(state.gTable), window.grid);
    EXPECT_EQ(window.grid.rows(), 1);
    EXPECT_TRUE(tp.msg.nothingShown());
}
