/*
 * Tests kind database files. createTable builds a batch table from the dictionary rows of one
 * kind, taking column order, types, text sizes and required flags from the dictionary; the table
 * then enforces those rules and a student number that is unique without regard to case. Other
 * tests cover table names refused before the file is touched, error boxes shown through the
 * messenger, and listing ordinary tables into widgets. They also cover compaction in place and
 * into a copy, createDBFile, kindDbPath's confinement to the database folder, and both error-box
 * formats. The fixture writes a reversed dictionary and an empty xlbs_db.mdb before each test.
 */
#include "data/kinddb.h"

#include "fixturedict.h"
#include "tempfolder.h"

#include "filebytes.h"
#include "widgets/listfill.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A program folder whose management database holds the fixture dictionary,
// with the rows of each kind stored in reverse so that stored order and
// dbtype order differ.
struct KindDbTest : ::testing::Test
{
    TempProgram prog;
    QString dbPath;

    void SetUp() override
    {
        QList<FieldInfoEntry> rows = fixtureAllRows();
        // Stored order is reversed so that the column order can only match if createTable sorts by
        // dbtype.
        std::reverse(rows.begin(), rows.end());
        ASSERT_TRUE(writeFixtureManagementDb(prog.folder.managementDb(), rows));
        dbPath = prog.folder.databaseFile(u"xlbs_db.mdb"_s);
        // The empty kind file every test creates its tables in.
        ASSERT_TRUE(createDBFile(dbPath));
    }

    // Wraps createTable with the fixture's file and messenger; the kind defaults to XB.
    bool create(const QString &table, const QString &kind = u"XB"_s)
    {
        return createTable(prog.folder, prog.msg, dbPath, table, kind);
    }
};

} // namespace

TEST_F(KindDbTest, ColumnsFollowDictionaryOrderWithTheirTypes)
{
    ASSERT_TRUE(create(u"XB200702"_s));
    // A successful creation shows no message box.
    EXPECT_TRUE(prog.msg.nothingShown());

    Database db;
    ASSERT_TRUE(db.open(dbPath));
    const QList<BatchColumn> cols = batchColumns(db, u"XB200702"_s);
    const QList<FieldInfoEntry> dict = fixtureKindRows(u"XB"_s);   // already in dbtype order
    ASSERT_EQ(cols.size(), dict.size());
    for (int i = 0; i < cols.size(); ++i) {
        const FieldInfoEntry &e = dict.at(i);
        EXPECT_EQ(cols[i].name, e.fieldname);
        // A column is required exactly when its dictionary row does not allow empty values.
        EXPECT_EQ(cols[i].required, !e.allowempty) << e.fieldname.toStdString();
        // Type mapping: C to Text, N to Integer, R to Date, and any other type to Memo.
        const ColumnType expected = e.fieldtype == u"C"_s ? ColumnType::Text
                                    : e.fieldtype == u"N"_s ? ColumnType::Integer
                                    : e.fieldtype == u"R"_s ? ColumnType::Date
                                                            : ColumnType::Memo;
        EXPECT_EQ(cols[i].type, expected) << e.fieldname.toStdString();
        // Only text columns carry a size to compare.
        if (expected == ColumnType::Text) {
            EXPECT_EQ(cols[i].size, e.fieldsize);
        }
    }
}

TEST_F(KindDbTest, TheDatabaseRefusesWhatDoesNotFit)
{
    ASSERT_TRUE(create(u"XB200702"_s));
    Database db;
    ASSERT_TRUE(db.open(dbPath));
    const QString insert = u"INSERT INTO \"XB200702\" (xh, xm, xb, mz, sci, csrq, lwzy) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"_s;
    // Twenty Han characters fit a size-20 column, so the limit counts characters; in UTF-8 they
    // would be 60 bytes.
    const QString twentyHan = QString(20, QChar(0x5b66));
    // number holds the expected error, or 0 for a row that must be accepted.
    struct Case { const char *what; QVariantList values; int number; };   // number 0: accepted
    const QVariant null;
    // The numbers accept text such as "12" and the range -32768 to 32767, but not empty text,
    // 32768 or fractions. Dates must be valid days in yyyy-MM-dd form: 1980-02-29 passes, while
    // 2023-02-29, unpadded, Chinese, timed and numeric forms fail. A required column refuses both
    // NULL and empty text.
    const Case cases[] = {
        {"plain row", {u"1"_s, u"张三"_s, u"男"_s, null, 5, u"1980-02-29"_s, u"摘要"_s}, 0},
        {"twenty characters fit twenty", {twentyHan, u"李四"_s, u"女"_s, null, null, null, null}, 0},
        {"empty optional text", {u"3"_s, u"王五"_s, u"男"_s, u""_s, null, null, u""_s}, 0},
        {"number as text", {u"4"_s, u"赵六"_s, u"男"_s, null, u"12"_s, null, null}, 0},
        {"number at the limit", {u"5"_s, u"钱七"_s, u"男"_s, null, -32768, null, null}, 0},
        {"required NULL", {null, u"某"_s, u"男"_s, null, null, null, null}, DbErr::RequiredEmpty},
        {"required empty", {u"10"_s, u""_s, u"男"_s, null, null, null, null}, DbErr::ZeroLength},
        {"too long", {u"11"_s, u"某"_s, u"男女男"_s, null, null, null, null}, DbErr::ValueTooLong},
        {"21 characters", {QString(twentyHan + u'x'), u"某"_s, u"男"_s, null, null, null, null}, DbErr::ValueTooLong},
        {"text in number", {u"12"_s, u"某"_s, u"男"_s, null, u"abc"_s, null, null}, DbErr::TypeMismatch},
        {"empty number", {u"13"_s, u"某"_s, u"男"_s, null, u""_s, null, null}, DbErr::TypeMismatch},
        {"number too big", {u"14"_s, u"某"_s, u"男"_s, null, 32768, null, null}, DbErr::TypeMismatch},
        {"fraction", {u"15"_s, u"某"_s, u"男"_s, null, 1.5, null, null}, DbErr::TypeMismatch},
        {"no such day", {u"16"_s, u"某"_s, u"男"_s, null, null, u"2023-02-29"_s, null}, DbErr::TypeMismatch},
        {"not ISO", {u"17"_s, u"某"_s, u"男"_s, null, null, u"2023-2-1"_s, null}, DbErr::TypeMismatch},
        {"shown form", {u"18"_s, u"某"_s, u"男"_s, null, null, u"2023年02月01日"_s, null}, DbErr::TypeMismatch},
        {"date with time", {u"19"_s, u"某"_s, u"男"_s, null, null, u"2023-02-01 10:00"_s, null}, DbErr::TypeMismatch},
        {"date as number", {u"20"_s, u"某"_s, u"男"_s, null, null, 20230201, null}, DbErr::TypeMismatch},
    };
    // Counting the accepted rows lets the table count show that every refused insert left no row
    // behind.
    int accepted = 0;
    for (const Case &c : cases) {
        const bool ok = db.exec(insert, c.values);
        EXPECT_EQ(ok, c.number == 0) << c.what;
        if (ok) {
            ++accepted;
            continue;
        }
        ASSERT_FALSE(db.errors().isEmpty()) << c.what;
        EXPECT_EQ(db.lastError().number, c.number) << c.what << ": " << db.lastError().description.toStdString();
    }
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM \"XB200702\""_s).toInt(), accepted);
    // The text "12" was stored as an integer, not as text.
    EXPECT_EQ(db.scalar(u"SELECT typeof(sci) FROM \"XB200702\" WHERE xh = '4'"_s).toString(), u"integer"_s);
    // The column is named in the description.
    db.exec(insert, {u"30"_s, u""_s, u"男"_s, null, null, null, null});
    EXPECT_TRUE(db.lastError().description.contains(u"'xm'"_s)) << db.lastError().description.toStdString();
}

TEST_F(KindDbTest, DuplicateStudentNumberIsRefused)
{
    ASSERT_TRUE(create(u"XB200702"_s));
    Database db;
    ASSERT_TRUE(db.open(dbPath));
    const QString insert = u"INSERT INTO \"XB200702\" (xh, xm, xb) VALUES (?1, '张三', '男')"_s;
    ASSERT_TRUE(db.exec(insert, {u"B2007001"_s}));
    EXPECT_FALSE(db.exec(insert, {u"B2007001"_s}));
    EXPECT_EQ(db.lastError().number, DbErr::DuplicateKey);
    // The unique student number compares without regard to case, so the lower-case copy is refused
    // too.
    EXPECT_FALSE(db.exec(insert, {u"b2007001"_s}));   // text compares without case
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM \"XB200702\""_s).toInt(), 1);
}

TEST_F(KindDbTest, TwoBatchTablesInOneFile)
{
    ASSERT_TRUE(create(u"XB200702"_s));
    ASSERT_TRUE(create(u"XB200801"_s));
    EXPECT_TRUE(prog.msg.nothingShown());
    Database db;
    ASSERT_TRUE(db.open(dbPath));
    EXPECT_EQ(db.tables(), (QStringList{u"XB200702"_s, u"XB200801"_s}));
    const QString insert = u"INSERT INTO \"%1\" (xh, xm, xb) VALUES ('1', '张三', '男')"_s;
    EXPECT_TRUE(db.exec(insert.arg(u"XB200702"_s)));
    // The same student number is accepted once in each table, so each table has its own unique
    // index.
    EXPECT_TRUE(db.exec(insert.arg(u"XB200801"_s)));   // each table has its own index
    EXPECT_FALSE(db.exec(insert.arg(u"XB200801"_s)));
    EXPECT_EQ(db.lastError().number, DbErr::DuplicateKey);
}

TEST_F(KindDbTest, KindWithoutRowsGivesFalseQuietly)
{
    // The dictionary now holds only XS rows, so kind ZB has no rows; creation returns false with
    // no message and no table.
    ASSERT_TRUE(writeFixtureManagementDb(prog.folder.managementDb(), fixtureKindRows(u"XS"_s)));
    EXPECT_FALSE(create(u"ZB200702"_s, u"ZB"_s));
    EXPECT_TRUE(prog.msg.nothingShown());
    Database db;
    ASSERT_TRUE(db.open(dbPath));
    EXPECT_TRUE(db.tables().isEmpty());
}

TEST_F(KindDbTest, ExistingTableShowsTheEngineError)
{
    ASSERT_TRUE(create(u"XB200702"_s));
    // Table names compare without case, so this name collides. The engine's error is shown once as
    // a critical box whose text gives the number and names the table.
    EXPECT_FALSE(create(u"xb200702"_s));
    ASSERT_EQ(prog.msg.shown().size(), 1);
    EXPECT_EQ(prog.msg.last().title, u"出错信息"_s);
    EXPECT_EQ(prog.msg.last().icon, Messenger::Critical);
    EXPECT_EQ(prog.msg.last().text, u"错误号：3010\r表 'xb200702' 已存在。"_s);
}

TEST_F(KindDbTest, NamesThatAreNoPlainNamesAreRefusedBeforeTheFileIsTouched)
{
    const QByteArray before = fileBytes(dbPath);
    // Refused names: empty, leading or trailing blanks, slashes, backslashes, leading dots,
    // quotes, brackets, semicolons, control characters, and the sqlite_ prefix.
    const QStringList refused = {QString(), u" XB1"_s, u"XB1 "_s, u"a/b"_s, u"..\\x"_s, u"..x"_s,
                                 u"x\"); DROP TABLE t; --"_s, u"x[1]"_s, u"a;b"_s, u"a\r\nb"_s,
                                 u"a\tb"_s, u"sqlite_x"_s, u"a'b"_s};
    for (const QString &name : refused) {
        prog.msg.clear();
        EXPECT_FALSE(create(name)) << qPrintable(name);
        ASSERT_EQ(prog.msg.shown().size(), 1) << qPrintable(name);
        EXPECT_EQ(prog.msg.last().title, u"出错信息"_s);
        EXPECT_TRUE(prog.msg.last().text.startsWith(u"错误号：3125\r'"_s)) << qPrintable(prog.msg.last().text);
        EXPECT_TRUE(prog.msg.last().text.contains(u"不是有效的名称"_s));
    }
    // None of the refused names changed a byte of the file.
    EXPECT_EQ(fileBytes(dbPath), before);
    // Blanks inside, Chinese and a comma are plain.
    for (const QString &name : {u"毕业生 2008"_s, u"XB2007,01"_s, u"HZ_XB200702"_s})
        EXPECT_TRUE(create(name)) << qPrintable(name);
}

TEST_F(KindDbTest, FailedCreationLeavesNoTable)
{
    // No xh column: the index cannot be made, so the table must not stay either.
    QList<FieldInfoEntry> rows = fixtureKindRows(u"TS"_s);
    // Drops the first TS row, which the comment above says is the xh column, so the index step
    // fails after the table is made.
    rows.removeFirst();
    ASSERT_TRUE(writeFixtureManagementDb(prog.folder.managementDb(), rows));
    EXPECT_FALSE(create(u"TS200702"_s, u"TS"_s));
    EXPECT_EQ(prog.msg.shown().size(), 1);
    EXPECT_TRUE(prog.msg.last().text.startsWith(u"错误号："_s));
    Database db;
    ASSERT_TRUE(db.open(dbPath));
    // The half-made table was removed along with the failure.
    EXPECT_TRUE(db.tables().isEmpty());
}

TEST_F(KindDbTest, MissingFilesAreReported)
{
    // A kind file that does not exist gives one box whose text quotes its full path.
    EXPECT_FALSE(createTable(prog.folder, prog.msg, prog.path(u"database/none.mdb"_s), u"XB200702"_s, u"XB"_s));
    ASSERT_EQ(prog.msg.shown().size(), 1);
    EXPECT_EQ(prog.msg.last().text, u"错误号：3024\r找不到文件 '"_s + prog.path(u"database/none.mdb"_s) + u"'。"_s);

    prog.msg.clear();
    // Without the management database the dictionary cannot be read; one error box is shown.
    QFile::remove(prog.folder.managementDb());
    EXPECT_FALSE(create(u"XB200702"_s));
    EXPECT_EQ(prog.msg.shown().size(), 1);
    EXPECT_EQ(prog.msg.last().title, u"出错信息"_s);
}

TEST_F(KindDbTest, CreateDbFileLeavesExistingFilesAlone)
{
    ASSERT_TRUE(create(u"XB200702"_s));
    const QByteArray before = fileBytes(dbPath);
    // Called on an existing file, it reports success and leaves every byte as it was.
    EXPECT_TRUE(createDBFile(dbPath));
    EXPECT_EQ(fileBytes(dbPath), before);

    QList<DbError> errors;
    // A path into a missing folder fails with errors and creates no file.
    EXPECT_FALSE(createDBFile(prog.path(u"nofolder/x.mdb"_s), &errors));
    EXPECT_FALSE(errors.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(prog.path(u"nofolder/x.mdb"_s)));
}

TEST_F(KindDbTest, ListTablesShowsOrdinaryTablesOnly)
{
    ASSERT_TRUE(create(u"XB200801"_s));
    ASSERT_TRUE(create(u"XB200702"_s));
    {
        Database db;
        ASSERT_TRUE(db.open(dbPath));
        // Tables that make SQLite keep tables of its own.
        ASSERT_TRUE(db.execScript(u"CREATE TABLE \"auto\" (id INTEGER PRIMARY KEY AUTOINCREMENT, x);"
                                  "INSERT INTO \"auto\" (x) VALUES (1); ANALYZE;"_s));
        ASSERT_GT(db.scalar(u"SELECT count(*) FROM sqlite_master WHERE name LIKE 'sqlite%'"_s).toInt(), 1);
    }
    QComboBox combo;
    combo.addItem(u"已有"_s);
    // listTables appends after the item already in the combo box. The names come out sorted
    // without regard to case: auto, then XB200702, then XB200801, though XB200801 was created
    // first.
    listTables(dbPath, prog.msg, &combo);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items.append(combo.itemText(i));
    EXPECT_EQ(items, (QStringList{u"已有"_s, u"auto"_s, u"XB200702"_s, u"XB200801"_s}));
    EXPECT_TRUE(prog.msg.nothingShown());

    QListWidget list;
    listTables(dbPath, prog.msg, &list);
    // The list widget starts empty and gets only the three ordinary tables.
    EXPECT_EQ(list.count(), 3);
}

TEST_F(KindDbTest, ListTablesOnMissingAndForeignFiles)
{
    // A missing file gives an empty list and no box.
    EXPECT_TRUE(tableNames(prog.path(u"database/missing.mdb"_s), prog.msg).isEmpty());
    EXPECT_TRUE(prog.msg.nothingShown());

    const QString text = prog.path(u"database/notes.mdb"_s);
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("This is a text file, not a database.\r\n");
    }
    QComboBox combo;
    combo.addItem(u"已有"_s);
    // A text file leaves the combo box as it was and shows one critical box titled 错误信息, not 出错信息.
    listTables(text, prog.msg, &combo);
    EXPECT_EQ(combo.count(), 1);
    ASSERT_EQ(prog.msg.shown().size(), 1);
    EXPECT_EQ(prog.msg.last().title, u"错误信息"_s);
    EXPECT_EQ(prog.msg.last().text, u"不可识别的数据库格式。"_s);
    EXPECT_EQ(prog.msg.last().icon, Messenger::Critical);

    // A folder is no database either, but says nothing.
    prog.msg.clear();
    EXPECT_TRUE(tableNames(prog.path(u"database"_s), prog.msg).isEmpty());
}

TEST_F(KindDbTest, CompactionKeepsDataAndShrinksTheFile)
{
    ASSERT_TRUE(create(u"XB200702"_s));
    {
        Database db;
        ASSERT_TRUE(db.open(dbPath));
        DbTransaction tx(db);
        const QString memo(2000, QChar(0x6587));
        // Four hundred rows with a 2000-character memo each fill many pages; deleting all but xh 0
        // to 9 leaves ten rows and much free space.
        for (int i = 0; i < 400; ++i)
            ASSERT_TRUE(db.exec(u"INSERT INTO \"XB200702\" (xh, xm, xb, lwzy) VALUES (?1, '张三', '男', ?2)"_s,
                                {QString::number(i), memo}));
        ASSERT_TRUE(tx.commit());
        ASSERT_TRUE(db.exec(u"DELETE FROM \"XB200702\" WHERE CAST(xh AS INTEGER) >= 10"_s));
    }
    const qint64 before = QFileInfo(dbPath).size();
    compactDB(dbPath, dbPath);
    const qint64 after = QFileInfo(dbPath).size();
    // The compacted file must be under a quarter of the size it had before.
    EXPECT_LT(after * 4, before) << before << " -> " << after;
    // No journal, temporary or hidden file is left beside the two databases.
    EXPECT_EQ(QDir(prog.path(u"database"_s)).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{u"dbmanage.mdb"_s, u"xlbs_db.mdb"_s}));

    Database db;
    ASSERT_TRUE(db.open(dbPath));
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM \"XB200702\""_s).toInt(), 10);
    EXPECT_EQ(db.scalar(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
    db.close();

    // Into another file: a compacted copy; an existing target is left alone.
    const QString copy = prog.path(u"database/copy.mdb"_s);
    compactDB(dbPath, copy);
    ASSERT_TRUE(db.open(copy, Database::ReadOnly));
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM \"XB200702\""_s).toInt(), 10);
    EXPECT_EQ(db.tables(), QStringList{u"XB200702"_s});
    EXPECT_EQ(db.scalar(u"PRAGMA auto_vacuum"_s).toInt(), 2);   // still returns free pages itself
    db.close();
    const QByteArray copyBytes = fileBytes(copy);
    const QByteArray sourceBytes = fileBytes(dbPath);
    // Compacting into a target that already exists leaves both files byte for byte as they were.
    compactDB(dbPath, copy);
    EXPECT_EQ(fileBytes(copy), copyBytes);
    EXPECT_EQ(fileBytes(dbPath), sourceBytes);

    // A source that is no database: nothing changes, nothing is left behind.
    const QString text = prog.path(u"database/notes.mdb"_s);
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("text");
    }
    // A source that is not a database changes nothing, whether compacted onto itself or into a new
    // name, and no target file is created.
    compactDB(text, text);
    compactDB(text, prog.path(u"database/notes2.mdb"_s));
    EXPECT_EQ(fileBytes(text), QByteArray("text"));
    EXPECT_FALSE(QFileInfo::exists(prog.path(u"database/notes2.mdb"_s)));
}

TEST(KindDbPath, OnlyFilesOfTheDatabaseFolder)
{
    TempProgram prog;
    struct Case { QString file; bool inside; };
    // Only a plain name inside the database folder resolves. Empty names, .. , subfolders with
    // either separator, absolute paths and control characters give an empty string.
    const Case cases[] = {
        {u"xlss_db.mdb"_s, true},
        {u"HZ_xlss 2008.mdb"_s, true},
        {QString(), false},
        {u"../outside.mdb"_s, false},
        {u"sub/xlss_db.mdb"_s, false},
        {u"sub\\xlss_db.mdb"_s, false},
        {u".."_s, false},
        {u"/etc/passwd"_s, false},
        {u"x\r\n.mdb"_s, false},
    };
    for (const Case &c : cases) {
        const QString path = kindDbPath(prog.folder, c.file);
        EXPECT_EQ(path, c.inside ? prog.folder.databaseFile(c.file) : QString()) << qPrintable(c.file);
        // The AppState overload must give the same answer from gDBFile.
        prog.state->gDBFile = c.file;
        EXPECT_EQ(kindDbPath(*prog.state), path);
    }
}

TEST(ErrorBoxes, OneBoxPerEngineErrorInEitherForm)
{
    // DuplicateKey is shown as 3022 and Other as 3000 in the box texts below.
    const QList<DbError> errors = {{DbErr::DuplicateKey, u"重复"_s}, {DbErr::Other, u"其他"_s}};
    {
        ScriptedMessenger msg;
        // showDbErrors shows one box per error with a Chinese prefix, the title 出错信息 and a
        // critical icon.
        showDbErrors(msg, errors);
        ASSERT_EQ(msg.shown().size(), 2);
        EXPECT_EQ(msg.shown()[0].text, u"错误号：3022\r重复"_s);
        EXPECT_EQ(msg.shown()[1].text, u"错误号：3000\r其他"_s);
        EXPECT_EQ(msg.last().title, u"出错信息"_s);
        EXPECT_EQ(msg.last().icon, Messenger::Critical);
    }
    struct Case { Messenger::Icon icon; QString title; };
    const Case cases[] = {{Messenger::NoIcon, QString()}, {Messenger::Critical, u"错误信息"_s}};
    for (const Case &c : cases) {
        ScriptedMessenger msg;
        // showEngineErrors uses an English prefix and the icon and title it is given, with an Ok
        // button only.
        showEngineErrors(msg, errors, c.icon, c.title);
        ASSERT_EQ(msg.shown().size(), 2);
        EXPECT_EQ(msg.shown()[0].text, u"Error number: 3022\r重复"_s);
        EXPECT_EQ(msg.shown()[1].text, u"Error number: 3000\r其他"_s);
        for (const ScriptedMessenger::Shown &s : msg.shown()) {
            EXPECT_EQ(s.icon, c.icon);
            EXPECT_EQ(s.title, c.title);
            EXPECT_EQ(s.buttons, Messenger::Ok);
        }
        // An empty error list adds no box.
        showEngineErrors(msg, {}, c.icon, c.title);
        EXPECT_EQ(msg.shown().size(), 2);
    }
}
