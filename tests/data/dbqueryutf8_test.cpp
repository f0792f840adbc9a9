#include "data/database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(DbQueryUtf8, ValuesAsTheDatabasesTextWithNullApart)
{
    QTemporaryDir dir;
    Database db;
    ASSERT_TRUE(db.create(dir.filePath(u"t.mdb"_s)));
    ASSERT_TRUE(db.exec(u"CREATE TABLE t (v)"_s));
    const struct { QVariant stored; bool isNull; QByteArray bytes; } cases[] = {
        {QVariant(), true, QByteArray()},
        {u""_s, false, QByteArray()},
        {u"张三 A"_s, false, QByteArray("\xe5\xbc\xa0\xe4\xb8\x89 A")},
        {-32768, false, QByteArray("-32768")},
        {u"1980-05-17"_s, false, QByteArray("1980-05-17")},
    };
    for (const auto &c : cases)
        ASSERT_TRUE(db.exec(u"INSERT INTO t VALUES (?1)"_s, {c.stored}));
    DbQuery q(db, u"SELECT v FROM t ORDER BY rowid"_s);
    for (const auto &c : cases) {
        ASSERT_TRUE(q.next());
        const QByteArrayView v = q.utf8(0);
        EXPECT_EQ(v.isNull(), c.isNull) << c.stored.toString().toStdString();
        EXPECT_EQ(v.toByteArray(), c.bytes);
    }
    EXPECT_FALSE(q.next());
}
