/*
 * Runs the record routines (`saveRecord`, `loadRecord`, `deleteRecord`), the grid fillers
 * (`fillGrid`, `gridQuery`, `gridRowCells`) and the lookup-list fillers against the fixtures in
 * recordfixture.h. A typical test stores rows directly, fills the grid from the table, fills the
 * boxes, queues the answers `tp.msg` will give to questions, and calls a routine. It then compares
 * the table, the grid cells, each message shown (text, title, icon, buttons), the dated save log
 * and the abstract file with their state before the call. `HandedInFixture` swaps the unique index
 * on Xh for a plain one so that a number can fill several rows, and `ListFixture` builds small
 * code tables in the management database.
 */
#include "recordfixture.h"

#include "awkwardvalues.h"
#include "filebytes.h"

#include "data/abstractfile.h"
#include "data/kinddb.h"
#include "data/savelog.h"
#include "data/textfile.h"
#include "fixturedict.h"
#include "widgets/listfill.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Expected as the last message after every successful save.
QString successText() { return u"保存成功!"_s; }

} // namespace

// ---- saveRecord ------------------------------------------------------------

TEST_F(RecordFixture, SaveNewStudentStoresConvertedValuesAndAppendsGridRow)
{
    insertStudents({u"S001"_s, u"S002"_s});
    fillGridFromTable();
    fillStudent(u"S003"_s);
    // Stored table has S001 and S002; after these edits Nl is empty, Dbrq uses dashes and Bz has
    // blanks on both sides.
    window.set(u"Nl"_s, QString());              // empty number stores 0 although required
    window.set(u"Csrq"_s, QString());            // empty date stores nothing
    window.set(u"Dbrq"_s, u"2007-6-1"_s);        // typed date stored ISO
    window.set(u"Bz"_s, u"  备注  "_s);
    // Set so the test can see that a successful save clears it.
    state.gDirty = true;

    ASSERT_TRUE(saveRecord(state, window));

    EXPECT_EQ(tp.msg.last().text, successText());
    EXPECT_EQ(tp.msg.last().title, u"提示信息"_s);
    EXPECT_FALSE(state.gDirty);
    // A successful save enables toolbar button 3.
    EXPECT_TRUE(window.buttons.value(3));
    const auto rows = tableRows();
    ASSERT_EQ(rows.size(), 3);
    // Ordered by Xh, so S003 is index 2; Nl 0, Dbrq in ISO form, Csrq NULL and Bz trimmed to the
    // bare text.
    const QVariantList &r = rows[2];
    EXPECT_EQ(r[0].toString(), u"S003"_s);
    EXPECT_EQ(r[5].toInt(), 0);
    EXPECT_EQ(r[6].toString(), u"2007-06-01"_s);
    EXPECT_TRUE(r[7].isNull());
    EXPECT_EQ(r[8].toString(), u"备注"_s);

    // Header plus three rows: the new student is appended as row 3, numbered 3 and scrolled to the
    // top.
    ASSERT_EQ(window.grid.rows(), 4);
    EXPECT_EQ(gridColumn(0), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(window.grid.textMatrix(3, 1), u"S003"_s);
    EXPECT_EQ(window.grid.textMatrix(3, 5), u"李四"_s);
    EXPECT_EQ(window.grid.topRow(), 3);
}

TEST_F(RecordFixture, SaveOfExistingStudentReplacesItsRowInPlaceAndMakesItTop)
{
    QStringList xhs;
    for (int i = 1; i <= 10; ++i)
        xhs.append(u"S%1"_s.arg(i, 3, 10, QLatin1Char('0')));
    insertStudents(xhs);
    // Shown at a small size so `topRow` reflects real scrolling.
    window.grid.resize(300, 120);   // a few rows visible: the grid must scroll
    window.grid.show();
    fillGridFromTable();
    fillStudent(u"S003"_s, u"新名字"_s);

    ASSERT_TRUE(saveRecord(state, window));

    // Header plus ten: the saved number keeps its own grid row and number, and S004 stays at row
    // 4.
    EXPECT_EQ(window.grid.rows(), 11);
    EXPECT_EQ(window.grid.textMatrix(3, 0), u"3"_s);
    EXPECT_EQ(window.grid.textMatrix(3, 1), u"S003"_s);
    EXPECT_EQ(window.grid.textMatrix(3, 2), u"新名字"_s);
    EXPECT_EQ(window.grid.textMatrix(4, 1), u"S004"_s);
    EXPECT_EQ(window.grid.topRow(), 3);
    EXPECT_EQ(window.grid.row(), 3);
    EXPECT_EQ(tableRows().size(), 10);
}

TEST_F(RecordFixture, NumberWithDecimalPointStoresTheWholeNumber)
{
    // Only trailing zero decimals are dropped: "31." stores 31 and " 33.00 " is trimmed and stores
    // 33. The stored value compares as a `qlonglong`.
    const struct { QString typed; int stored; } cases[] = {{u"31."_s, 31}, {u"32.0"_s, 32}, {u" 33.00 "_s, 33}};
    for (const auto &c : cases) {
        // The same number each pass, so each save replaces the one row.
        fillStudent(u"S001"_s);
        window.set(u"Nl"_s, c.typed);
        tp.msg.clear();
        ASSERT_TRUE(saveRecord(state, window)) << c.typed.toStdString();
        const auto rows = tableRows();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][5], QVariant(qlonglong(c.stored))) << c.typed.toStdString();
    }
    // A fraction is still refused: it does not store as a whole number.
    fillStudent(u"S001"_s);
    window.set(u"Nl"_s, u"33.5"_s);
    tp.msg.clear();
    EXPECT_FALSE(saveRecord(state, window));
    // A true fraction is refused with an error number followed by the column's caption in
    // brackets.
    EXPECT_TRUE(tp.msg.last().text.startsWith(u"错误号：3421    [年龄]"_s)) << tp.msg.last().text.toStdString();
}

TEST_F(RecordFixture, SaveOfTheOnlyStudentLeavesOneRowNumberedOne)
{
    insertStudents({u"S001"_s});
    fillGridFromTable();
    fillStudent(u"S001"_s);
    ASSERT_TRUE(saveRecord(state, window));
    // Saving the only student again keeps a single data row, numbered 1.
    ASSERT_EQ(window.grid.rows(), 2);
    EXPECT_EQ(window.grid.textMatrix(1, 0), u"1"_s);
    EXPECT_EQ(window.grid.textMatrix(1, 1), u"S001"_s);
}

TEST_F(RecordFixture, StudentNumberIsTrimmedEverywhere)
{
    // The leading and trailing blanks are trimmed before the number is stored or looked up in the
    // grid, so all three saves hit one row.
    fillStudent(u"  S007 "_s);
    ASSERT_TRUE(saveRecord(state, window));
    // Saved again with the same blanks, and once without: one row, one grid row.
    ASSERT_TRUE(saveRecord(state, window));
    fillStudent(u"S007"_s, u"改名"_s);
    ASSERT_TRUE(saveRecord(state, window));
    const auto rows = tableRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), u"S007"_s);
    EXPECT_EQ(rows[0][1].toString(), u"改名"_s);
    ASSERT_EQ(window.grid.rows(), 2);
    EXPECT_EQ(window.grid.textMatrix(1, 1), u"S007"_s);
}

TEST_F(RecordFixture, RequiredColumnEmptyStopsWithItsCaption)
{
    insertStudents({u"S001"_s});
    fillGridFromTable();
    const auto before = tableRows();
    struct Case { QString tag; QString caption; };
    // The captions in the expected messages come from wzd.ini, not from the tags.
    const Case cases[] = {{u"Xm"_s, u"姓名"_s}, {u"Dbrq"_s, u"答辩日期"_s}};
    for (const Case &c : cases) {
        fillStudent(u"S001"_s);
        window.set(c.tag, QString());
        state.gDirty = true;
        tp.msg.clear();
        EXPECT_FALSE(saveRecord(state, window));
        // A required-box refusal shows exactly one message, with a critical icon.
        ASSERT_EQ(tp.msg.shown().size(), 1);
        EXPECT_EQ(tp.msg.last().text, u"红色标志字段:["_s + c.caption + u"] 不能为空,存盘失败!"_s);
        EXPECT_EQ(tp.msg.last().title, u"错误信息"_s);
        EXPECT_EQ(tp.msg.last().icon, Messenger::Critical);
        // The failed save leaves `gDirty` set and the table as it was.
        EXPECT_TRUE(state.gDirty);
        EXPECT_EQ(tableRows(), before);
    }
    // A save refused at the check writes no save log for today.
    EXPECT_FALSE(QFileInfo::exists(saveLogPath(tp.folder, QDate::currentDate())));
}

TEST_F(RecordFixture, FailedSaveLeavesTableAndGridAsTheyWere)
{
    insertStudents({u"S001"_s, u"S002"_s});
    fillGridFromTable();
    const auto before = tableRows();
    struct Case { QString tag; QString text; QString expectedStart; };
    const Case cases[] = {
        // A refused value names the column it was set in.
        {u"Nl"_s, u"abc"_s, u"错误号：3421    [年龄]\r\r"_s},
        {u"Nl"_s, u"40000"_s, u"错误号：3421    [年龄]\r\r"_s},
        {u"Csrq"_s, u"2007年2月30日"_s, u"错误号：3421    [出生日期]\r\r"_s},
        {u"Xm"_s, u"一个太长太长的名字啊"_s, u"错误号：3163    [姓名]\r\r"_s},
        // Blanks pass the check and fail when the row is written: the last column's caption.
        {u"Xm"_s, u"   "_s, u"错误号：3315    [备注]\r\r"_s},
    };
    for (const Case &c : cases) {
        fillStudent(u"S001"_s, u"新名字"_s);
        window.set(c.tag, c.text);
        state.gDirty = true;
        // Cleared so the test can see that a failed save never enables button 3.
        window.buttons.clear();
        tp.msg.clear();
        EXPECT_FALSE(saveRecord(state, window)) << c.text.toStdString();
        ASSERT_FALSE(tp.msg.nothingShown());
        EXPECT_TRUE(tp.msg.last().text.startsWith(c.expectedStart)) << tp.msg.last().text.toStdString();
        EXPECT_EQ(tp.msg.last().title, u"出错信息"_s);
        EXPECT_EQ(tableRows(), before) << c.text.toStdString();
        // Column 2 still holds the names `insertStudents` stored, so the grid was not updated.
        EXPECT_EQ(gridColumn(2), (QStringList{u"学生S001"_s, u"学生S002"_s}));
        EXPECT_TRUE(state.gDirty);
        EXPECT_FALSE(window.buttons.contains(3));
    }
}

// The saves of one entry window read wzd.ini at the first save and again
// only after the file changed: a caption another window of the program
// stored meanwhile, or another default kind, shows at the next save.
TEST_F(RecordFixture, SavesOfOneWindowReadTheSettingsOnceAndAgainAfterAChange)
{
    // One `SaveSettings` shared by several saves holds the parsed settings; `reads()` counts how
    // often wzd.ini was loaded.
    SaveSettings settings;
    // Returns the last message text, or an empty string when nothing was shown.
    const auto refuseEmptyName = [&](const QString &xh) {
        fillStudent(xh);
        window.set(u"Xm"_s, QString());
        tp.msg.clear();
        EXPECT_FALSE(saveRecord(state, window, settings));
        return tp.msg.nothingShown() ? QString() : tp.msg.last().text;
    };
    fillStudent(u"S001"_s);
    ASSERT_TRUE(saveRecord(state, window, settings));
    fillStudent(u"S002"_s);
    ASSERT_TRUE(saveRecord(state, window, settings));
    EXPECT_EQ(refuseEmptyName(u"S003"_s), u"红色标志字段:[姓名] 不能为空,存盘失败!"_s);
    // Two saves and a refusal, yet one read.
    EXPECT_EQ(settings.reads(), 1);

    // Gives Xm a new caption in the current kind's section; the changed file makes the next save
    // read it again.
    ASSERT_TRUE(writeIni(tp.folder, wzdIni(), u"学历博士数据库"_s, u"Xm"_s, u" 2,C,8,学生姓名,False,"_s));
    EXPECT_EQ(refuseEmptyName(u"S003"_s), u"红色标志字段:[学生姓名] 不能为空,存盘失败!"_s);
    EXPECT_EQ(settings.reads(), 2);

    ASSERT_TRUE(writeIni(tp.folder, wzdIni(), u"学历硕士数据库"_s, u"Xm"_s, u" 2,C,8,硕士姓名,False,"_s));
    // DefaultDB now names the other kind, and the refusal shows that kind's caption although
    // `state.gDBKind` is unchanged.
    ASSERT_TRUE(writeIni(tp.folder, wzdIni(), u"Default"_s, u"DefaultDB"_s, u"xlss_db.mdb,学历硕士数据库,"_s));
    EXPECT_EQ(refuseEmptyName(u"S003"_s), u"红色标志字段:[硕士姓名] 不能为空,存盘失败!"_s);
    fillStudent(u"S003"_s);
    ASSERT_TRUE(saveRecord(state, window, settings));
    // The successful save after the refusal finds the file unchanged and does not read again:
    // three reads in all.
    EXPECT_EQ(settings.reads(), 3);
}

TEST_F(RecordFixture, FailureAtTheCommitKeepsTheStoredRow)
{
    insertStudents({u"S001"_s});
    // A second connection holds a write lock: the save cannot begin or commit.
    Database other;
    // `other` opens a transaction and writes to the table, taking the write lock that the save
    // then waits on.
    ASSERT_TRUE(other.open(dbPath()));
    ASSERT_TRUE(other.begin());
    ASSERT_TRUE(other.exec(u"UPDATE "_s + quoteIdent(table) + u" SET Xm = Xm"_s));
    fillStudent(u"S001"_s, u"新名字"_s);
    EXPECT_FALSE(saveRecord(state, window));
    EXPECT_EQ(tp.msg.last().title, u"出错信息"_s);
    // After the lock is released, the stored row still has its old name.
    ASSERT_TRUE(other.rollback());
    other.close();
    const auto rows = tableRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][1].toString(), u"学生S001"_s);
}

TEST_F(RecordFixture, SaveLogLineKeepsItsFormat)
{
    // A quote in a value is written unchanged; Nl is left empty and Dbrq is typed with dashes.
    fillStudent(u"S001"_s, u"O'Neil"_s);
    window.set(u"Nl"_s, QString());
    window.set(u"Dbrq"_s, u"2007-6-1"_s);
    window.set(u"Bz"_s, u" a\"b "_s);
    ASSERT_TRUE(saveRecord(state, window));
    window.set(u"Nl"_s, u"31"_s);
    ASSERT_TRUE(saveRecord(state, window));

    // The log is named by today's date as yyyyMMdd.txt.
    const QString log = saveLogPath(tp.folder, QDate::currentDate());
    EXPECT_EQ(QFileInfo(log).fileName(), QDate::currentDate().toString(u"yyyyMMdd"_s) + u".txt"_s);
    const QStringList lines = readTextLines(log);
    ASSERT_EQ(lines.size(), 2);
    // Each save appends one line: the native path of the database in brackets, the table, then the
    // values in box order.
    const QString head = u"INSERT INTO ["_s + QDir::toNativeSeparators(dbPath()) + u"].XB200702 VALUES("_s;
    // Text is in single quotes with no escaping; an empty number is left blank; the date is in its
    // display form; an empty date is ''; Bz is trimmed.
    EXPECT_EQ(lines[0], head + u"'S001','O'Neil','男','汉族','李四',,'2007年06月01日','','a\"b')"_s);
    EXPECT_EQ(lines[1], head + u"'S001','O'Neil','男','汉族','李四',31,'2007年06月01日','','a\"b')"_s);
    // Lines end with CR LF.
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().endsWith("')\r\n"));
}

TEST_F(RecordFixture, AbstractFileIsWrittenForTheAcademicDoctorOnly)
{
    // For table XB200702 the abstract goes under data/lunwen/200702, named by student number with
    // .lw.
    const QString file = tp.path(u"data/lunwen/200702/S001.lw"_s);
    fillStudent(u"S001"_s);
    window.set(u"Xm"_s, QString());   // the check fails, the abstract is written anyway
    window.chinese = u"中文摘要"_s;
    window.foreign = u"Abstract"_s;
    EXPECT_FALSE(saveRecord(state, window));
    // The file holds the Chinese text, an "END CN" line and the foreign text; the failed check did
    // not stop the write.
    EXPECT_EQ(readTextLines(file), (QStringList{u"中文摘要"_s, u"END CN"_s, u"Abstract"_s}));

    // No student number: no file at all.
    fillStudent(QString());
    EXPECT_FALSE(saveRecord(state, window));
    // The empty number wrote nothing, so only the first file is there.
    EXPECT_EQ(QDir(tp.path(u"data/lunwen/200702"_s)).entryList(QDir::Files), QStringList{u"S001.lw"_s});

    // Other kinds write none, but data/lunwen exists.
    QDir(tp.path(u"data"_s)).removeRecursively();
    state.gDBKind = u"学历硕士数据库"_s;
    fillStudent(u"S002"_s);
    ASSERT_TRUE(saveRecord(state, window));
    EXPECT_TRUE(QFileInfo(tp.path(u"data/lunwen"_s)).isDir());
    EXPECT_TRUE(QDir(tp.path(u"data/lunwen"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(RecordFixture, ACharacterGbkLacksStopsTheSaveAndIsNamed)
{
    insertStudents({u"S001"_s});
    const auto before = tableRows();
    const QString log = saveLogPath(tp.folder, QDate::currentDate());

    // In a box: the save log line cannot be written, so nothing is saved.
    fillStudent(u"S001"_s, u"新名字"_s);
    // The Korean character in Bz has no GBK form.
    window.set(u"Bz"_s, u"备注한"_s);
    EXPECT_FALSE(saveRecord(state, window));
    ASSERT_EQ(tp.msg.shown().size(), 1);
    EXPECT_EQ(tp.msg.last().title, u"出错信息"_s);
    // The message names the character and its code point.
    EXPECT_TRUE(tp.msg.last().text.contains(u"“한”(U+D55C)"_s)) << qPrintable(tp.msg.last().text);
    EXPECT_EQ(tableRows(), before);
    // Nothing reached the table and the log was never created, because the log line is written
    // first.
    EXPECT_FALSE(QFileInfo::exists(log));

    // In the abstract: the old abstract file stays and the save stops before the table.
    fillStudent(u"S001"_s);
    window.chinese = u"旧摘要"_s;
    // A first save with a valid abstract gives files and rows to compare against.
    ASSERT_TRUE(saveRecord(state, window));
    const auto path = abstractFilePath(tp.folder, table, u"S001"_s);
    ASSERT_TRUE(path);
    const QStringList oldLines = readTextLines(*path);
    const QStringList oldLog = readTextLines(log);
    const auto saved = tableRows();
    tp.msg.clear();
    fillStudent(u"S001"_s, u"又改名"_s);
    // The emoji has no GBK form.
    window.chinese = u"新摘要😀"_s;
    EXPECT_FALSE(saveRecord(state, window));
    ASSERT_EQ(tp.msg.shown().size(), 1);
    EXPECT_TRUE(tp.msg.last().text.startsWith(u"不能写入摘要文件"_s));
    EXPECT_TRUE(tp.msg.last().text.contains(u"(U+1F600)"_s)) << qPrintable(tp.msg.last().text);
    // Abstract, log and table are all unchanged, so the abstract is written before the log line
    // and the table row.
    EXPECT_EQ(readTextLines(*path), oldLines);
    EXPECT_EQ(readTextLines(log), oldLog);
    EXPECT_EQ(tableRows(), saved);
}

TEST_F(RecordFixture, HostileStudentNumberWritesNoFileOutsideData)
{
    // Numbers that contain a path separator or a parent-folder part are refused with the title
    // 错误信息.
    for (const QString &xh : {u"../../evil"_s, u"a/b"_s, u".."_s}) {
        fillStudent(xh);
        window.chinese = u"x"_s;
        tp.msg.clear();
        EXPECT_FALSE(saveRecord(state, window));
        EXPECT_EQ(tp.msg.last().title, u"错误信息"_s);
    }
    EXPECT_FALSE(QFileInfo::exists(tp.path(u"evil.lw"_s)));
    EXPECT_FALSE(QFileInfo::exists(tp.path(u"data/evil.lw"_s)));
    // No abstract file appears above data or in it, and no row is stored.
    EXPECT_TRUE(tableRows().isEmpty());
}

TEST_F(RecordFixture, AbstractTextsSurviveSaveAndReadCycles)
{
    fillStudent(u"S001"_s);
    // A blank line, a 35-character line and a trailing newline must each survive the write and the
    // read.
    window.chinese = u"第一段\n\n"_s + QString(35, QChar(0x4e2d)) + u"\n最后"_s;
    window.foreign = u"Para one.\nPara two\n"_s;
    for (int cycle = 0; cycle < 3; ++cycle) {
        ASSERT_TRUE(saveRecord(state, window));
        const auto path = abstractFilePath(tp.folder, table, u"S001"_s);
        ASSERT_TRUE(path);
        const auto texts = readAbstractFile(*path);
        ASSERT_TRUE(texts);
        EXPECT_EQ(texts->chinese, window.chinese);
        EXPECT_EQ(texts->foreign, window.foreign);
        // Each cycle saves the texts read back in the previous one, so any drift would build up.
        window.chinese = texts->chinese;
        window.foreign = texts->foreign;
    }
}

// ---- loadRecord ------------------------------------------------------------

TEST_F(RecordFixture, LoadConvertsStoredValues)
{
    {
        Database db;
        ASSERT_TRUE(db.open(dbPath()));
        // Xb, Mz, Dsxm and Csrq are stored NULL, Bz explicitly NULL.
        ASSERT_TRUE(db.exec(u"INSERT INTO "_s + quoteIdent(table)
                                + u" (Xh, Xm, Nl, Dbrq, Csrq, Bz) VALUES ('S001', '张三', 7, '2007-06-01', NULL, NULL)"_s));
    }
    // Box order differs from column order: boxes follow their tags.
    window.tags = {u"Xh"_s, u"Dbrq"_s, u"Xm"_s, u"Csrq"_s, u"Nl"_s, u"Bz"_s, u"Xb"_s};
    window.texts = QStringList(7, u"old"_s);
    const QString sql = u"SELECT * FROM "_s + quoteIdent(table) + u" WHERE xh = ?1"_s;
    loadRecord(state, sql, {u"S001"_s}, window);
    EXPECT_TRUE(state.gSkipChange);
    // Dbrq shows in the 年月日 form, Nl 7 as "7", and NULL values as empty boxes.
    EXPECT_EQ(window.texts, (QStringList{u"S001"_s, u"2007年06月01日"_s, u"张三"_s, QString(), u"7"_s, QString(),
                                         QString()}));

    // No row: nothing changes.
    state.gSkipChange = false;
    window.texts = QStringList(7, u"keep"_s);
    // A number with no row leaves `gSkipChange` false and every box as it was.
    loadRecord(state, sql, {u"S999"_s}, window);
    EXPECT_FALSE(state.gSkipChange);
    EXPECT_EQ(window.texts, QStringList(7, u"keep"_s));
}

TEST_F(RecordFixture, LoadOfEmptyNumberShowsZero)
{
    Database db;
    ASSERT_TRUE(db.open(dbPath()));
    // A table with a number and a date column outside the batch table; `gTable` is pointed at it.
    ASSERT_TRUE(db.execScript(u"CREATE TABLE t2 (xh VARCHAR(5), n SMALLINT, d DATETEXT)"_s));
    ASSERT_TRUE(db.exec(u"INSERT INTO t2 VALUES ('1', NULL, '')"_s));
    state.gTable = u"t2"_s;
    window.tags = {u"xh"_s, u"n"_s, u"d"_s};
    window.texts = QStringList(3, u"x"_s);
    loadRecord(state, u"SELECT * FROM t2"_s, {}, window);
    // A NULL number shows "0"; an empty date shows empty.
    EXPECT_EQ(window.texts, (QStringList{u"1"_s, u"0"_s, QString()}));
}

// ---- deleteRecord ----------------------------------------------------------

TEST_F(RecordFixture, DeleteRenumbersTheRemainingRows)
{
    insertStudents({u"S001"_s, u"S002"_s, u"S003"_s});
    fillGridFromTable();
    // Grid row 2 is S002, and the delete removes that row.
    window.grid.setRow(2);
    // Box 0 is set to the same number so the last check can show the boxes stay as they were.
    window.texts[0] = u"S002"_s;
    tp.msg.answer(Messenger::AnswerYes);
    ASSERT_TRUE(deleteRecord(state, window));
    EXPECT_EQ(tp.msg.last().text, u"真的要删除该记录吗?"_s);
    EXPECT_EQ(tp.msg.last().title, u"警告信息"_s);
    EXPECT_EQ(tp.msg.last().buttons, Messenger::YesNo);
    // The two remaining rows are numbered 1 and 2 again.
    EXPECT_EQ(gridColumn(0), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(gridColumn(1), (QStringList{u"S001"_s, u"S003"_s}));
    const auto rows = tableRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][0].toString(), u"S003"_s);
    EXPECT_EQ(window.texts[0], u"S002"_s);   // the boxes are not touched
}

TEST_F(RecordFixture, DeleteOfTheLastRowLeavesTheHeader)
{
    insertStudents({u"S001"_s});
    fillGridFromTable();
    window.grid.setRow(1);
    tp.msg.answer(Messenger::AnswerYes);
    ASSERT_TRUE(deleteRecord(state, window));
    EXPECT_EQ(window.grid.rows(), 1);
    // Deleting the only row leaves the header as it was.
    EXPECT_EQ(window.grid.textMatrix(0, 1), u" 学号 "_s);
    EXPECT_TRUE(tableRows().isEmpty());
}

TEST_F(RecordFixture, DeleteAnsweredNoOrWithoutDataRowChangesNothing)
{
    insertStudents({u"S001"_s, u"S002"_s});
    fillGridFromTable();
    window.grid.setRow(1);
    tp.msg.answer(Messenger::AnswerNo);
    // Answering No deletes nothing and keeps the three grid rows.
    EXPECT_FALSE(deleteRecord(state, window));
    EXPECT_EQ(window.grid.rows(), 3);
    EXPECT_EQ(tableRows().size(), 2);

    // No current cell: the delete returns false even with Yes queued.
    window.grid.setCurrentCell(-1, -1);
    tp.msg.answer(Messenger::AnswerYes);
    EXPECT_FALSE(deleteRecord(state, window));
    EXPECT_EQ(window.grid.rows(), 3);
    EXPECT_EQ(tableRows().size(), 2);
}

// ---- a student number held by more than one row ------------------------------

namespace {

// A table as the import makes it from handed-in data: its index on xh lets a
// number stand in more than one row.
struct HandedInFixture : RecordFixture
{
    // Set before `SetUp`, so the base builds HZ_XB200702; its unique index keeps the name
    // XB200702_xh, which is what gets dropped below.
    HandedInFixture() { table = u"HZ_XB200702"_s; }

    void SetUp() override
    {
        RecordFixture::SetUp();
        Database db;
        ASSERT_TRUE(db.open(dbPath()));
        // A plain index on Xh lets one number stand in several rows.
        ASSERT_TRUE(db.execScript(u"DROP INDEX \"XB200702_xh\"; CREATE INDEX \"HZ_XB200702_xh\" ON "_s
                                  + quoteIdent(table) + u"(Xh);"_s));
    }

    // The table holds S001, `held` rows of S002 and S003; the grid shows them.
    void storeHeld(int held)
    {
        Database db;
        ASSERT_TRUE(db.open(dbPath()));
        // Cleared first so every case starts from the same rows; held 2 gives S001, S002, S002,
        // S003.
        ASSERT_TRUE(db.exec(u"DELETE FROM "_s + quoteIdent(table)));
        insertStudents(QStringList{u"S001"_s} + QStringList(held, u"S002"_s) + QStringList{u"S003"_s});
        fillGridFromTable();
    }

    QList<QStringList> gridCells() const
    {
        QList<QStringList> out;
        for (int r = 1; r < window.grid.rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < window.grid.cols(); ++c)
                cells.append(window.grid.textMatrix(r, c));
            out.append(cells);
        }
        return out;
    }
};

struct HeldCase
{
    int held;
    Messenger::Answer answer;   // to the question about the rows (none when held once)
};

// A held count of 1 is a normal unique number and must bring no question.
const HeldCase kHeldCases[] = {
    {2, Messenger::AnswerNo}, {3, Messenger::AnswerNo}, {2, Messenger::AnswerYes}, {3, Messenger::AnswerYes},
    {1, Messenger::AnswerYes},
};

} // namespace

TEST_F(HandedInFixture, SaveOfANumberHeldByManyRowsAsksBeforeWritingAnything)
{
    const QString log = saveLogPath(tp.folder, QDate::currentDate());
    const auto abstract = abstractFilePath(tp.folder, table, u"S002"_s);
    ASSERT_TRUE(abstract);
    // The folder is made beforehand so the old abstract can be written before every case.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(*abstract).path()));
    for (const HeldCase &c : kHeldCases) {
        SCOPED_TRACE(testing::Message() << c.held << " rows, answer " << int(c.answer));
        storeHeld(c.held);
        ASSERT_TRUE(writeAbstractFile(*abstract, u"旧摘要"_s, u"Old"_s));
        const auto rowsBefore = tableRows();
        const QByteArray logBefore = fileBytes(log);
        const QByteArray abstractBefore = fileBytes(*abstract);
        const auto gridBefore = gridCells();

        fillStudent(u"S002"_s, u"新名字"_s);
        window.chinese = u"新摘要"_s;
        window.buttons.clear();
        state.gDirty = true;
        tp.msg.clear();
        // Queued before the call; the Messenger returns it to the row-count question.
        tp.msg.answer(c.answer);
        const bool saved = saveRecord(state, window);

        if (c.held == 1) {
            EXPECT_TRUE(saved);
            // With one row the only message is the success message.
            EXPECT_EQ(tp.msg.texts(), QStringList{successText()});
            continue;
        }
        ASSERT_FALSE(tp.msg.nothingShown());
        const auto &asked = tp.msg.shown().first();
        // The first message states the count, e.g. held 3 reads "有 3 条记录" twice.
        EXPECT_EQ(asked.text,
                  u"学号为 'S002' 的学生在本表中有 %1 条记录。保存将用当前记录替换这 %1 条记录，是否继续？"_s.arg(c.held));
        EXPECT_EQ(asked.title, u"警告信息"_s);
        EXPECT_EQ(asked.icon, Messenger::Question);
        EXPECT_EQ(asked.buttons, Messenger::YesNo);
        // No leaves the table, log, abstract, grid, `gDirty` and buttons as they were, so the
        // question comes before any write, including the abstract.
        if (c.answer == Messenger::AnswerNo) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(tp.msg.shown().size(), 1);
            EXPECT_EQ(tableRows(), rowsBefore);
            EXPECT_EQ(fileBytes(log), logBefore);
            EXPECT_EQ(fileBytes(*abstract), abstractBefore);
            EXPECT_EQ(gridCells(), gridBefore);
            EXPECT_TRUE(state.gDirty);
            EXPECT_TRUE(window.buttons.isEmpty());
        } else {
            // The saved record replaces every row of the number.
            EXPECT_TRUE(saved);
            EXPECT_EQ(tp.msg.last().text, successText());
            const auto rows = tableRows();
            // The held rows become one: S001, the new S002, and S003 unchanged.
            ASSERT_EQ(rows.size(), 3);
            EXPECT_EQ(rows[1][0].toString(), u"S002"_s);
            EXPECT_EQ(rows[1][1].toString(), u"新名字"_s);
            EXPECT_EQ(rows[2], rowsBefore.last());
            const auto texts = readAbstractFile(*abstract);
            ASSERT_TRUE(texts);
            EXPECT_EQ(texts->chinese, u"新摘要"_s);
            // The log grew, so the save was logged.
            EXPECT_GT(fileBytes(log).size(), logBefore.size());
            EXPECT_FALSE(state.gDirty);
        }
    }
}

TEST_F(HandedInFixture, DeleteOfANumberHeldByManyRowsAsksBeforeDeleting)
{
    for (const HeldCase &c : kHeldCases) {
        SCOPED_TRACE(testing::Message() << c.held << " rows, answer " << int(c.answer));
        storeHeld(c.held);
        const auto rowsBefore = tableRows();
        const auto gridBefore = gridCells();
        // Rows are ordered by Xh, so row 2 is the first S002 row.
        window.grid.setRow(2);   // the first row of S002
        tp.msg.clear();
        // Two answers queued in order: the first for the confirmation, the second for the
        // row-count question.
        tp.msg.answer(Messenger::AnswerYes);   // 真的要删除该记录吗?
        tp.msg.answer(c.answer);
        const bool deleted = deleteRecord(state, window);

        const QStringList texts = tp.msg.texts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.first(), u"真的要删除该记录吗?"_s);
        if (c.held == 1) {
            EXPECT_TRUE(deleted);
            EXPECT_EQ(texts.size(), 1);
            // One held row: only the confirmation is asked, and one row goes.
            EXPECT_EQ(tableRows().size(), 2);
            continue;
        }
        // More than one row: the confirmation, then the row-count question.
        ASSERT_EQ(tp.msg.shown().size(), 2);
        const auto &asked = tp.msg.last();
        EXPECT_EQ(asked.text, u"学号为 'S002' 的学生在本表中有 %1 条记录。删除将删除这 %1 条记录，是否继续？"_s.arg(c.held));
        EXPECT_EQ(asked.title, u"警告信息"_s);
        EXPECT_EQ(asked.icon, Messenger::Question);
        EXPECT_EQ(asked.buttons, Messenger::YesNo);
        if (c.answer == Messenger::AnswerNo) {
            EXPECT_FALSE(deleted);
            EXPECT_EQ(tableRows(), rowsBefore);
            EXPECT_EQ(gridCells(), gridBefore);
        } else {
            // Every row of the number goes.
            EXPECT_TRUE(deleted);
            const auto rows = tableRows();
            // Yes removes all the S002 rows, leaving S001 and S003 untouched.
            ASSERT_EQ(rows.size(), 2);
            EXPECT_EQ(rows[0], rowsBefore.first());
            EXPECT_EQ(rows[1], rowsBefore.last());
        }
    }
}

// ---- fillGrid --------------------------------------------------------------

TEST_F(RecordFixture, FillGridNumbersRowsAndShowsTheLastAtTop)
{
    window.grid.resize(300, 120);
    window.grid.show();
    fillGridFromTable();
    // An empty table gives the header row only.
    EXPECT_EQ(window.grid.rows(), 1);

    // Inserted out of order; the grid shows them in Xh order, numbered 1 to 3.
    insertStudents({u"S003"_s, u"S001"_s, u"S002"_s});
    fillGridFromTable();
    ASSERT_EQ(window.grid.rows(), 4);
    EXPECT_EQ(gridColumn(0), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(gridColumn(1), (QStringList{u"S001"_s, u"S002"_s, u"S003"_s}));
    // The header cell keeps the text of the format string.
    EXPECT_EQ(window.grid.textMatrix(0, 2), u" 姓 名 "_s);

    // With more rows than fit, the grid scrolls as far down as it can: the
    // last row is in view and the rows before it scrolled out.
    QStringList more;
    for (int i = 10; i < 40; ++i)
        more.append(u"S0"_s + QString::number(i));
    insertStudents(more);
    fillGridFromTable();
    // Header plus 3 plus 30 rows.
    ASSERT_EQ(window.grid.rows(), 34);
    EXPECT_GT(window.grid.topRow(), 20);
    EXPECT_TRUE(window.grid.viewport()->rect().contains(
        window.grid.visualItemRect(window.grid.item(33, 0))));

    // A query that fails leaves only the header.
    fillGrid(state, u"SELECT nothing FROM nowhere"_s, window.grid);
    EXPECT_EQ(window.grid.rows(), 1);
}

TEST_F(RecordFixture, FillGridRowWithAMissingValueKeepsItsOtherColumns)
{
    // Rows appended by an import or a hand-edited file may hold NULL in any of the five.
    insertStudents({u"S001"_s, u"S002"_s, u"S003"_s, u"S004"_s});
    {
        Database db;
        ASSERT_TRUE(db.open(dbPath()));
        const QString t = quoteIdent(table);
        ASSERT_TRUE(db.exec(u"UPDATE "_s + t + u" SET Mz = NULL WHERE Xh = 'S001'"_s));
        // NULL and '' in Mz both show as an empty cell.
        ASSERT_TRUE(db.exec(u"UPDATE "_s + t + u" SET Mz = '' WHERE Xh = 'S002'"_s));
        ASSERT_TRUE(db.exec(u"UPDATE "_s + t + u" SET Xb = NULL, Dsxm = NULL WHERE Xh = 'S003'"_s));
        // The table's own rule keeps xm filled; a file from elsewhere may not.
        ASSERT_TRUE(db.exec(u"CREATE TABLE loose AS SELECT * FROM "_s + t));
        ASSERT_TRUE(db.exec(u"DROP TABLE "_s + t));
        ASSERT_TRUE(db.exec(u"ALTER TABLE loose RENAME TO "_s + t));
        ASSERT_TRUE(db.exec(u"UPDATE "_s + t + u" SET Xm = NULL WHERE Xh = 'S004'"_s));
    }
    fillGridFromTable();
    ASSERT_EQ(window.grid.rows(), 5);
    const QStringList rows[] = {
        {u"1"_s, u"S001"_s, u"学生S001"_s, u"女"_s, QString(), u"王五"_s},
        {u"2"_s, u"S002"_s, u"学生S002"_s, u"女"_s, QString(), u"王五"_s},
        {u"3"_s, u"S003"_s, u"学生S003"_s, QString(), u"汉族"_s, QString()},
        {u"4"_s, u"S004"_s, QString(), u"女"_s, u"汉族"_s, u"王五"_s},
    };
    for (int r = 1; r <= 4; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(window.grid.textMatrix(r, c), rows[r - 1][c]) << r << '/' << c;

    // A query of its own whose value is NULL still shows the row's number.
    fillGrid(state, u"SELECT NULL UNION ALL SELECT 'X1'"_s, window.grid);
    ASSERT_EQ(window.grid.rows(), 3);
    EXPECT_EQ(window.grid.textMatrix(1, 0), u"1"_s);
    EXPECT_EQ(window.grid.textMatrix(1, 1), QString());
    EXPECT_EQ(window.grid.textMatrix(2, 1), u"X1"_s);
}

// The entry windows' grid: a value with tabs or line breaks fills its own
// cell whole, whether the grid is filled from the table or after a save.
TEST_F(RecordFixture, GridCellsHoldTabsAndLineBreaksWhole)
{
    // The value goes into Xh, Xm, Mz and Dsxm, so four of the five grid columns show it.
    for (const QString &v : awkwardValues()) {
        SCOPED_TRACE(v.toStdString());
        {
            Database db;
            ASSERT_TRUE(db.open(dbPath()));
            ASSERT_TRUE(db.exec(u"DELETE FROM "_s + quoteIdent(table)));
            ASSERT_TRUE(db.exec(u"INSERT INTO "_s + quoteIdent(table)
                                    + u" (Xh, Xm, Xb, Mz, Dsxm, Nl, Dbrq) VALUES (?1, ?1, '男', ?1, ?1, 25, '2007-06-01')"_s,
                                {v}));
        }
        fillGridFromTable();
        ASSERT_EQ(window.grid.rows(), 2);
        const QStringList cells = {u"1"_s, v, v, u"男"_s, v, v};
        for (int c = 0; c < cells.size(); ++c)
            EXPECT_EQ(window.grid.textMatrix(1, c), cells[c]) << c;

        // Saved through the boxes: the new grid row is made from them.
        fillStudent(u"S9"_s, v);
        window.set(u"Dsxm"_s, v);
        ASSERT_TRUE(saveRecord(state, window));
        ASSERT_EQ(window.grid.rows(), 3);
        const QStringList saved = {u"2"_s, u"S9"_s, v, u"男"_s, u"汉族"_s, v};
        for (int c = 0; c < saved.size(); ++c)
            EXPECT_EQ(window.grid.textMatrix(2, c), saved[c]) << c;
    }
}

TEST(GridQuery, JoinsTheFiveColumnsInStudentNumberOrder)
{
    // The table name is double-quoted; a quote inside it is doubled.
    EXPECT_EQ(gridQuery(u"XB200702"_s), u"SELECT xh, xm, xb, mz, dsxm FROM \"XB200702\" ORDER BY xh"_s);
    EXPECT_TRUE(gridQuery(u"a\"b"_s).contains(u"FROM \"a\"\"b\""_s));
    const auto sql = gridQuery(u"T"_s, {u"Xh"_s, u"Xm"_s},
                               query::Condition::where(u"xm"_s, query::Operator::Like, u"张*"_s));
    ASSERT_TRUE(sql);
    // The value is bound as ?1 with a backslash escape, and the `*` in it becomes `%`.
    EXPECT_TRUE(sql->text.endsWith(u" FROM \"T\" WHERE (\"Xm\" LIKE ?1 ESCAPE '\\') ORDER BY xh"_s))
        << qPrintable(sql->text);
    EXPECT_EQ(sql->binds, QVariantList{u"张%"_s});
    DbError error;
    // A condition on a column outside the given list fails with `FieldNotFound`.
    EXPECT_FALSE(gridQuery(u"T"_s, {u"Xh"_s}, query::Condition::where(u"xm"_s, query::Operator::Equal, 1), &error));
    EXPECT_EQ(error.number, DbErr::FieldNotFound);
}

TEST_F(RecordFixture, FillGridWithAConditionShowsTheMatchingStudents)
{
    insertStudents({u"S001"_s, u"S002"_s, u"S010"_s});
    {
        Database db;
        ASSERT_TRUE(db.open(dbPath()));
        // S010 gets Nl 9, below the others' 25, and a name with a quote.
        ASSERT_TRUE(db.exec(u"UPDATE "_s + quoteIdent(table) + u" SET Nl = 9, Xm = 'O''Neil' WHERE Xh = 'S010'"_s));
    }
    using query::Condition;
    using query::Operator;
    struct Case { Condition c; QStringList xh; };
    const Case cases[] = {
        {Condition::where(u"Xh"_s, Operator::Like, u"S00*"_s), {u"S001"_s, u"S002"_s}},
        {Condition::where(u"Xm"_s, Operator::Equal, u"O'Neil"_s), {u"S010"_s}},
        {Condition::where(u"Nl"_s, Operator::Greater, u"10"_s), {u"S001"_s, u"S002"_s}},
        {Condition::where(u"Nl"_s, Operator::Greater, u"10"_s, query::Comparison::AsText),   // "9" > "10"
         {u"S001"_s, u"S002"_s, u"S010"_s}},
        {Condition::where(u"Xh"_s, Operator::Equal, u"none"_s), {}},
        {Condition(), {u"S001"_s, u"S002"_s, u"S010"_s}},
    };
    for (const Case &c : cases) {
        DbError error;
        EXPECT_TRUE(fillGrid(state, table, c.c, window.grid, &error)) << qPrintable(error.description);
        EXPECT_EQ(gridColumn(1), c.xh);
        EXPECT_EQ(window.grid.rows(), c.xh.size() + 1);
    }

    // A column the table lacks is refused and the grid stays as it was.
    ASSERT_TRUE(fillGrid(state, table, Condition(), window.grid));
    DbError error;
    EXPECT_FALSE(fillGrid(state, table, Condition::where(u"Nope"_s, Operator::Equal, 1), window.grid, &error));
    EXPECT_EQ(error.number, DbErr::FieldNotFound);
    // The refused condition left the grid as it was.
    EXPECT_EQ(gridColumn(1), (QStringList{u"S001"_s, u"S002"_s, u"S010"_s}));
    EXPECT_FALSE(fillGrid(state, u"XB999999"_s, Condition(), window.grid, &error));
    EXPECT_EQ(error.number, DbErr::TableNotFound);
    // An unknown table fails with `TableNotFound` and leaves the grid's four rows.
    EXPECT_EQ(window.grid.rows(), 4);
}

// ---- lookup-list fillers ---------------------------------------------------

namespace {

struct ListFixture : ::testing::Test
{
    TempProgram tp;
    QComboBox list;

    void SetUp() override
    {
        Database db;
        ASSERT_TRUE(db.create(tp.folder.managementDb()));
        // The values carry leading and trailing blanks to show which parts the fillers trim.
        ASSERT_TRUE(db.execScript(
            u"CREATE TABLE xbm (id INTEGER, dm TEXT, nr TEXT);"
            "INSERT INTO xbm VALUES (1, '2', '女  '), (2, '1 ', ' 男'), (3, '9', '未说明的性别');"
            "CREATE TABLE xueyuan (id INTEGER, dm TEXT, nr TEXT);"
            "INSERT INTO xueyuan VALUES (1, '理学部', '数学学院 '), (2, '工学部', '机械学院'),"
            " (3, '50%部', '百分学院'), (4, '5000部', '五千学院'), (5, 'a_b部', '下划学院'), (6, 'axb部', '叉学院');"
            "CREATE TABLE zylx (id INTEGER, dm TEXT, nr TEXT);"
            "INSERT INTO zylx VALUES (1, '02', ' 高校教师 '), (2, '01', '工程硕士');"_s));
    }

    QStringList items() const
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out.append(list.itemText(i));
        return out;
    }
};

} // namespace

TEST_F(ListFixture, CodeListItemsInStoredOrder)
{
    list.addItem(u"already"_s);
    // Appended after the existing item, in stored order rather than by code.
    ASSERT_TRUE(fillCodeList(tp.folder, u"xbm"_s, &list));
    // Each item is the code as stored, a blank, then the trimmed name in brackets: code "1 " gives
    // "1  [男]".
    EXPECT_EQ(items(), (QStringList{u"already"_s, u"2 [女]"_s, u"1  [男]"_s, u"9 [未说明的性别]"_s}));
}

TEST_F(ListFixture, NameListItems)
{
    ASSERT_TRUE(fillNameList(tp.folder, u"zylx"_s, &list));
    // Name lists show the trimmed names only.
    EXPECT_EQ(items(), (QStringList{u"高校教师"_s, u"工程硕士"_s}));
}

TEST_F(ListFixture, MissingTableFailsWithoutItems)
{
    EXPECT_FALSE(fillCodeList(tp.folder, u"nosuch"_s, &list));
    // A missing table and a name with SQL in it both fail and add nothing.
    EXPECT_FALSE(fillNameList(tp.folder, u"x\"; DROP TABLE xbm; --"_s, &list));
    EXPECT_EQ(list.count(), 0);
    // xbm still exists after the second call.
    EXPECT_TRUE(fillCodeList(tp.folder, u"xbm"_s, &list));
}

TEST_F(RecordFixture, GridRowCellsComeAsValuesWithoutAWidget)
{
    insertStudents({u"S002"_s, u"S001"_s});
    const QStringList s1 = {u"S001"_s, u"学生S001"_s, u"女"_s, u"汉族"_s, u"王五"_s};
    const QStringList s2 = {u"S002"_s, u"学生S002"_s, u"女"_s, u"汉族"_s, u"王五"_s};
    // Values only, ordered by xh, with no running-number column.
    EXPECT_EQ(gridRowCells(state, gridQuery(table)), (QList<QStringList>{s1, s2}));
    const auto some = gridRowCells(state, table, query::Condition::where(u"xh"_s, query::Operator::Equal, u"S002"_s));
    ASSERT_TRUE(some);
    EXPECT_EQ(*some, QList<QStringList>{s2});
    // A file name outside the database folder gives an empty list from the query form.
    state.gDBFile = u"../elsewhere.mdb"_s;
    EXPECT_TRUE(gridRowCells(state, gridQuery(table)).isEmpty());
    DbError error;
    EXPECT_FALSE(gridRowCells(state, table, query::Condition(), &error));
    // The condition form reports `FileNotFound` for the same name.
    EXPECT_EQ(error.number, DbErr::FileNotFound);
}

TEST_F(ListFixture, CollegeListMatchesTheDivisionLiterally)
{
    struct Case { QString division; QStringList expected; bool ok; };
    const Case cases[] = {
        {u"理学"_s, {u" [数学学院]"_s}, true},
        {u"50%"_s, {u" [百分学院]"_s}, true},
        {u"a_b"_s, {u" [下划学院]"_s}, true},
        {u"%"_s, {u" [百分学院]"_s}, true},
        {u""_s, {u" [数学学院]"_s, u" [机械学院]"_s, u" [百分学院]"_s, u" [五千学院]"_s, u" [下划学院]"_s, u" [叉学院]"_s}, true},
        {u"文学"_s, {}, false},
    };
    for (const Case &c : cases) {
        list.clear();
        EXPECT_EQ(fillBracketList(tp.folder, collegeListQuery(), collegeListBinds(c.division), &list), c.ok)
            << c.division.toStdString();
        EXPECT_EQ(items(), c.expected) << c.division.toStdString();
    }
}

TEST_F(RecordFixture, SaveGoesIntoTheFileNowUnderTheName)
{
    fillStudent(u"S001"_s);
    ASSERT_TRUE(saveRecord(state, window));
    // The kind database is replaced by another file (as an import or a
    // compaction into a copy does); the next save must write into the new one.
    const QString copy = dbPath() + u".new"_s;
    {
        Database db;
        ASSERT_TRUE(db.open(dbPath()));
        // `compactInto` writes a copy, which then replaces the original under the same name.
        ASSERT_TRUE(db.compactInto(copy));
    }
    ASSERT_TRUE(QFile::remove(dbPath()));
    ASSERT_TRUE(QFile::rename(copy, dbPath()));
    fillStudent(u"S002"_s);
    ASSERT_TRUE(saveRecord(state, window));
    // Two rows: the second save reached the replacing file.
    EXPECT_EQ(tableRows().size(), 2);

    // A removed file is reported, not written into.
    ASSERT_TRUE(QFile::remove(dbPath()));
    tp.msg.clear();
    fillStudent(u"S003"_s);
    EXPECT_FALSE(saveRecord(state, window));
    EXPECT_EQ(tp.msg.last().title, u"出错信息"_s);
    // A removed file fails with error 3024 and is not created again.
    EXPECT_TRUE(tp.msg.last().text.startsWith(u"错误号：3024\r"_s));
    EXPECT_FALSE(QFileInfo::exists(dbPath()));
}

// ---- with a batch table made from the field dictionary ---------------------

TEST(RecordsOnDictionaryTable, SaveLoadAndRefusalsFollowTheTableDefinition)
{
    TempProgram tp;
    AppState &state = *tp.state;
    ASSERT_TRUE(writeFixtureManagementDb(tp.folder.managementDb(), fixtureAllRows()));
    state.gDBFile = u"xlss_db.mdb"_s;
    state.gDBKind = u"学历硕士数据库"_s;
    state.gTable = u"XS200801"_s;
    const QString path = tp.folder.databaseFile(state.gDBFile);
    ASSERT_TRUE(createDBFile(path));
    // `createTable` builds XS200801 from the fixture field dictionary in the management database.
    ASSERT_TRUE(createTable(tp.folder, tp.msg, path, state.gTable, u"XS"_s));

    FakeWindow window;
    window.grid.setFormatString(u"^序号|^ 学号 |^ 姓 名 |^性别|^ 民 族 |^ 导师姓名 "_s);
    window.tags = {u"Xh"_s, u"Xm"_s, u"Xb"_s, u"Mz"_s, u"Dsxm"_s, u"sci"_s, u"csrq"_s, u"lwzy"_s, u"bz"_s};
    // Csrq is typed with unpadded month and day; box 5 (sci) is left empty.
    window.texts = {u"M001"_s, u"张三"_s, u"男"_s, QString(), u"李四"_s, QString(), u"1980年1月2日"_s, u"摘要"_s, QString()};
    ASSERT_TRUE(saveRecord(state, window)) << tp.msg.texts().join(u'|').toStdString();
    EXPECT_EQ(window.grid.textMatrix(1, 1), u"M001"_s);

    window.texts = QStringList(9, u"x"_s);
    loadRecord(state, u"SELECT * FROM XS200801 WHERE xh = ?1"_s, {u"M001"_s}, window);
    // Loaded back, sci shows "0" and the date is padded to two-digit month and day.
    EXPECT_EQ(window.texts, (QStringList{u"M001"_s, u"张三"_s, u"男"_s, QString(), u"李四"_s, u"0"_s,
                                         u"1980年01月02日"_s, u"摘要"_s, QString()}));

    // Refused values leave the row as it was.
    struct Case { int box; QString text; int number; };
    // Each case gives a box index, the text typed into it, and the error number the refusal must
    // start with.
    const Case cases[] = {{5, u"12x"_s, DbErr::TypeMismatch}, {2, u"男性别"_s, DbErr::ValueTooLong},
                          {2, u" "_s, DbErr::ZeroLength}, {6, u"1980-13-01"_s, DbErr::TypeMismatch}};
    for (const Case &c : cases) {
        // Reloaded each pass so only the one box differs from the stored row.
        loadRecord(state, u"SELECT * FROM XS200801 WHERE xh = ?1"_s, {u"M001"_s}, window);
        window.texts[c.box] = c.text;
        tp.msg.clear();
        EXPECT_FALSE(saveRecord(state, window)) << c.text.toStdString();
        ASSERT_FALSE(tp.msg.nothingShown());
        EXPECT_TRUE(tp.msg.last().text.startsWith(u"错误号："_s + QString::number(c.number)))
            << tp.msg.last().text.toStdString();
        Database db;
        ASSERT_TRUE(db.open(path, Database::ReadOnly));
        // After each refusal xb and csrq still hold the first save's values.
        EXPECT_EQ(db.scalar(u"SELECT xb || '/' || csrq FROM XS200801"_s).toString(), u"男/1980-01-02"_s);
    }
}

// ---- the current kind database stays under database/ -------------------------

TEST_F(RecordFixture, KindDatabaseNameThatLeavesTheDatabaseFolderIsNotUsed)
{
    // gDBFile comes from the settings file; a name with a folder in it must
    // not lead the record routines to a database elsewhere.
    insertStudents({u"S001"_s});
    const QString inside = dbPath();
    // Each name resolves to a path outside the database folder or inside a subfolder of it.
    const QStringList names = {u"../outside.mdb"_s, u"sub/xlbs_db.mdb"_s, u"sub/../../outside.mdb"_s};
    ASSERT_TRUE(QDir().mkpath(tp.path(u"database/sub"_s)));
    for (const QString &target : {tp.path(u"outside.mdb"_s), tp.path(u"database/sub/xlbs_db.mdb"_s)})
        ASSERT_TRUE(QFile::copy(inside, target));
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        state.gDBFile = name;
        const QString reached = QDir::cleanPath(tp.folder.databaseFile(name));
        ASSERT_TRUE(QFileInfo::exists(reached));

        // Reset to the header so the check shows the fill added no row.
        window.grid.setRows(1);
        fillGrid(state, gridQuery(table), window.grid);
        EXPECT_EQ(window.grid.rows(), 1);

        window.texts[1] = u"unchanged"_s;
        loadRecord(state, u"SELECT * FROM "_s + quoteIdent(table) + u" WHERE xh = ?1"_s, {u"S001"_s}, window);
        EXPECT_EQ(window.texts[1], u"unchanged"_s);

        tp.msg.clear();
        fillStudent(u"S002"_s);
        // Saving fails with error 3024 for each of these names.
        EXPECT_FALSE(saveRecord(state, window));
        ASSERT_FALSE(tp.msg.nothingShown());
        EXPECT_EQ(tp.msg.last().title, u"出错信息"_s);
        EXPECT_TRUE(tp.msg.last().text.startsWith(u"错误号：3024\r"_s)) << tp.msg.last().text.toStdString();

        // A grid row is added by hand so the delete has a current row to act on.
        window.grid.addRow({u"1"_s, u"S001"_s});
        window.grid.setRow(1);
        tp.msg.answer(Messenger::AnswerYes);
        EXPECT_FALSE(deleteRecord(state, window));

        Database db;
        ASSERT_TRUE(db.open(reached, Database::ReadOnly));
        // The reached copy still holds only S001: no routine wrote to it.
        EXPECT_EQ(db.scalar(u"SELECT group_concat(Xh) FROM "_s + quoteIdent(table)).toString(), u"S001"_s);
    }
}
