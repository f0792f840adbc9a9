/*
 * Tests the counter store's read, write and clear functions against rows that AwardFixture's
 * putCounter writes and counters lists in row order. A key with no row reads as "0", writing that
 * key appends a row, and clearing it still succeeds. When one key has two rows, a read takes the
 * first, while a write or a clear touches only the last. Keys are bound as values. A missing
 * database file is reported through the error list and is not created.
 */
#include "award/counterstore.h"
#include "awardfixture.h"

#include <QFile>

using CounterStoreTest = AwardFixture;

TEST_F(CounterStoreTest, KeyWithoutRow)
{
    putCounter(u"MBAZS200701"_s, u"00012"_s);
    // The stored key is a suffix of this one, yet the read gives "0", so keys match only whole.
    EXPECT_EQ(getXWBH(tp.folder, u"EMBAZS200701"_s), u"0"_s);
    EXPECT_TRUE(setCls(tp.folder, u"EMBAZS200701"_s));
    EXPECT_EQ(counters(), QStringList({u"MBAZS200701=00012"_s}));
    EXPECT_TRUE(setXWBH(tp.folder, u"EMBAZS200701"_s, u"00003"_s));
    EXPECT_EQ(counters(), QStringList({u"MBAZS200701=00012"_s, u"EMBAZS200701=00003"_s}));
    EXPECT_EQ(getXWBH(tp.folder, u"EMBAZS200701"_s), u"00003"_s);
}

TEST_F(CounterStoreTest, TwoRowsForOneKey)
{
    putCounter(u"XB200701"_s, u"000004"_s);
    putCounter(u"XS200701"_s, u"000001"_s);
    putCounter(u"XB200701"_s, u"000009"_s);

    EXPECT_EQ(getXWBH(tp.folder, u"XB200701"_s), u"000004"_s);   // the first row

    EXPECT_TRUE(setXWBH(tp.folder, u"XB200701"_s, u"000011"_s));   // replaces the last only
    EXPECT_EQ(counters(), QStringList({u"XB200701=000004"_s, u"XS200701=000001"_s, u"XB200701=000011"_s}));
    EXPECT_EQ(getXWBH(tp.folder, u"XB200701"_s), u"000004"_s);

    EXPECT_TRUE(setCls(tp.folder, u"XB200701"_s));   // removes the last only
    EXPECT_EQ(counters(), QStringList({u"XB200701=000004"_s, u"XS200701=000001"_s}));
}

TEST_F(CounterStoreTest, KeysAreValuesNotStatementText)
{
    // The quotes and the semicolon stay part of the key.
    const QString odd = u"MBA'ZS2007\"01; DROP TABLE xwbh"_s;
    EXPECT_TRUE(setXWBH(tp.folder, odd, u"00001"_s));
    EXPECT_EQ(getXWBH(tp.folder, odd), u"00001"_s);
    EXPECT_EQ(getXWBH(tp.folder, u"MBA"_s), u"0"_s);
    EXPECT_TRUE(setCls(tp.folder, odd));
    EXPECT_TRUE(counters().isEmpty());
}

TEST_F(CounterStoreTest, EmptyStoredValueReadsEmpty)
{
    putCounter(u"MBAZS200701"_s, QString());
    EXPECT_EQ(getXWBH(tp.folder, u"MBAZS200701"_s), QString());
}

TEST_F(CounterStoreTest, FailuresReachTheCaller)
{
    // With the management database removed, each call must fail.
    ASSERT_TRUE(QFile::remove(tp.folder.managementDb()));
    QList<DbError> errors;
    EXPECT_FALSE(getXWBH(tp.folder, u"XS200701"_s, &errors).has_value());
    EXPECT_FALSE(errors.isEmpty());
    errors.clear();
    EXPECT_FALSE(setXWBH(tp.folder, u"XS200701"_s, u"000001"_s, &errors));
    EXPECT_FALSE(errors.isEmpty());
    EXPECT_FALSE(QFile::exists(tp.folder.managementDb()));   // never created
}
