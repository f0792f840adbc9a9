/*
 * Drives the submission window frmSBK the way a user would: tests set widget contents, call the
 * click slots directly, then read the messages captured by t.msg and the dBase/FoxPro files
 * written under database/sbk. Each test builds a fresh program folder, so nothing carries over
 * between tests. SbkProgram supplies a small fixture dictionary whose marked columns decide what
 * is exported. ShippedProgram copies the real management database and checks its full column set.
 * The tests also pin down the order of checks: input messages and name rules come before the
 * target folder is created, and format lookup comes before any target file is written.
 */
#include "exchange/frmsbk.h"

#include "data/appstate.h"
#include "data/kinddb.h"
#include "exchange/sbkexport.h"
#include "sbkfixture.h"
#include "shell/launchers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// These columns are filled in XS200701. Bz and Xsbz get values but are left out of the submission
// file, as the export test shows.
const QStringList kXsColumns = {u"Xh"_s, u"Xm"_s, u"Csrq"_s, u"Sci"_s, u"Lwzy"_s, u"Bz"_s, u"Xsbz"_s};

// A program folder with the fixture dictionary, the speciality types, an XS
// file with XS200701 (three students) and an empty XS200702, and a ZS file
// with ZS200701.
struct SbkProgram : TempProgram
{
    SbkProgram()
    {
        EXPECT_TRUE(writeFixtureManagementDb(folder.managementDb(), sbkDictionary()));
        // The first type is padded with spaces, so the window's trimming shows in the speciality
        // combo.
        EXPECT_TRUE(addZylxTable(folder, {u" 法律硕士 "_s, u"工程硕士"_s, u"MBA"_s}));
        const QString xs = folder.databaseFile(u"xlss_db.mdb"_s);
        EXPECT_TRUE(createDBFile(xs));
        EXPECT_TRUE(createTable(folder, msg, xs, u"XS200701"_s, u"XS"_s));
        EXPECT_TRUE(createTable(folder, msg, xs, u"XS200702"_s, u"XS"_s));
        // The three rows are a full row, a row with only Xh and Xm, and a row of empty strings
        // with Sci 0. Together they show how values, nulls and blanks are written.
        EXPECT_TRUE(insertRows(xs, u"XS200701"_s, kXsColumns,
                               {{u"2007001"_s, u"张三"_s, u"1980-05-17"_s, 3, u"论文摘要"_s, u"备注"_s, u"x"_s},
                                {u"2007002"_s, u"欧阳·李四"_s, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
                                {u"2007003"_s, u"王五"_s, u"1979-12-31"_s, 0, u""_s, u""_s, u""_s}}));
        const QString zs = folder.databaseFile(u"zyss_db.mdb"_s);
        EXPECT_TRUE(createDBFile(zs));
        EXPECT_TRUE(createTable(folder, msg, zs, u"ZS200701"_s, u"ZS"_s));
        // Z01 and Z03 share one speciality type and Z02 has another, so filtering by type gives
        // two, one or no rows.
        EXPECT_TRUE(insertRows(zs, u"ZS200701"_s, {u"Xh"_s, u"Xm"_s, u"Zylx"_s, u"Csrq"_s},
                               {{u"Z01"_s, u"赵六"_s, u"工程硕士"_s, u"1981-01-02"_s},
                                {u"Z02"_s, u"孙七"_s, u"MBA"_s, QVariant()},
                                {u"Z03"_s, u"周八"_s, u"工程硕士"_s, QVariant()}}));
        // createTable reports through msg; clearing it lets every test count only what the window
        // shows.
        msg.clear();
    }

    QString target(const QString &name) const { return path(u"database/sbk/"_s + name); }
};

void chooseKind(frmSBK &w, const QString &kind)
{
    // findText picks the combo row by its text. comboDB_Click is called by hand so the table list
    // and speciality frame follow the new kind.
    w.comboDB->setCurrentIndex(w.comboDB->findText(kind));
    w.comboDB_Click();
}

TEST(SubmissionWindow, LoadFillsTheListsAndChoosesTheFirstOfEach)
{
    SbkProgram t;
    frmSBK w(*t.state);
    EXPECT_EQ(w.windowTitle(), u"上报数据库"_s);
    // Six kinds are offered. The list holds both tables of the XS file, including XS200702
    // although it is empty.
    ASSERT_EQ(w.comboDB->count(), 6);
    EXPECT_EQ(w.comboDB->currentText(), u"学历硕士数据库"_s);
    EXPECT_EQ(w.lstTB->count(), 2);
    EXPECT_EQ(w.lstTB->currentItem()->text(), u"XS200701"_s);
    EXPECT_TRUE(w.lstTB->currentItem()->isSelected());
    QStringList formats;
    for (int i = 0; i < w.IMType->count(); ++i)
        formats.append(w.IMType->itemText(i));
    EXPECT_EQ(formats, QStringList({u"FoxPro 2.5;"_s, u"FoxPro 2.6;"_s, u"FoxPro 3.0;"_s, u"FoxPro 2.0;"_s,
                                    u"Dbase III;"_s, u"Dbase IV;"_s, u"Dbase 5.0;"_s}));
    EXPECT_EQ(w.IMType->currentText(), u"FoxPro 2.5;"_s);
    EXPECT_TRUE(w.IMType->isEditable());
    EXPECT_EQ(w.comboZYLX->count(), 3);
    EXPECT_EQ(w.comboZYLX->currentText(), u"法律硕士"_s);   // trimmed
    EXPECT_TRUE(w.txtTB->text().isEmpty());
    EXPECT_FALSE(w.Frame1->isEnabled());
    EXPECT_TRUE(t.msg.nothingShown());
    // The current selection is not the window's business.
    EXPECT_TRUE(t.state->gDBFile.isEmpty());
    EXPECT_TRUE(t.state->gTable.isEmpty());
}

TEST(SubmissionWindow, SpecialityFrameOnlyForTheProfessionalMasterKind)
{
    SbkProgram t;
    frmSBK w(*t.state);
    // The cases switch back and forth, so a frame enabled by one kind must be disabled again by
    // the next. Table counts follow the fixture: one ZS table, no doctor file, two XS tables.
    const struct { QString kind; bool enabled; int tables; } cases[] = {
        {u"专业硕士数据库"_s, true, 1}, {u"学历博士数据库"_s, false, 0}, {u"专业硕士数据库"_s, true, 1},
        {u"学历硕士数据库"_s, false, 2}, {u"同等学力博士数据库"_s, false, 0},
    };
    for (const auto &c : cases) {
        chooseKind(w, c.kind);
        EXPECT_EQ(w.Frame1->isEnabled(), c.enabled) << c.kind.toStdString();
        EXPECT_EQ(w.comboZYLX->isEnabled(), c.enabled) << c.kind.toStdString();
        EXPECT_EQ(w.lstTB->count(), c.tables) << c.kind.toStdString();
    }
}

TEST(SubmissionWindow, InputMessagesComeBeforeAnythingIsWritten)
{
    const struct { QString kind; QString name; QString text; } cases[] = {
        {u"学历博士数据库"_s, u"abc"_s, u"请选择要导出的库"_s},   // no file: no table
        {u"学历硕士数据库"_s, QString(), u"请输入目标数据库名"_s},
    };
    for (const auto &c : cases) {
        // Both buttons go through the same checks, so each case runs once per button on a fresh
        // window.
        for (const bool printData : {false, true}) {
            SbkProgram t;
            frmSBK w(*t.state);
            chooseKind(w, c.kind);
            w.txtTB->setText(c.name);
            printData ? w.commDYXWBH_Click() : w.commOK_Click();
            ASSERT_EQ(t.msg.shown().size(), 1);
            EXPECT_EQ(t.msg.last().icon, Messenger::Critical);
            EXPECT_EQ(t.msg.last().title, u"错误信息"_s);
            EXPECT_EQ(t.msg.last().text, c.text);
            // No message path creates the target folder.
            EXPECT_FALSE(QDir(t.path(u"database/sbk"_s)).exists());
        }
    }
}

TEST(SubmissionWindow, NameThatWouldLeaveTheFolderIsRefused)
{
    // Each name is refused, with the name quoted in the message: separators of either kind, a
    // parent reference, leading or trailing spaces, or a tab.
    for (const QString &name : {u"../abc"_s, u"a/b"_s, u".."_s, u" abc"_s, u"abc "_s, u"a\\b"_s, u"x\ty"_s}) {
        SbkProgram t;
        frmSBK w(*t.state);
        w.txtTB->setText(name);
        w.commOK_Click();
        ASSERT_EQ(t.msg.shown().size(), 1) << name.toStdString();
        EXPECT_EQ(t.msg.last().icon, Messenger::Critical);
        EXPECT_EQ(t.msg.last().title, u"错误信息"_s);
        EXPECT_TRUE(t.msg.last().text.contains(name));
        EXPECT_FALSE(QDir(t.path(u"database/sbk"_s)).exists());
        // A refused name is not written elsewhere either: neither the database folder nor the
        // program root gets a .dbf.
        EXPECT_TRUE(QDir(t.path(u"database"_s)).entryList({u"*.dbf"_s}).isEmpty());
        EXPECT_TRUE(QDir(t.dir.path()).entryList({u"*.dbf"_s}).isEmpty());
    }
}

TEST(SubmissionWindow, SubmissionFileHasTheMarkedColumnsInExportOrder)
{
    SbkProgram t;
    frmSBK w(*t.state);
    w.txtTB->setText(u"sb2007"_s);
    w.commOK_Click();
    ASSERT_EQ(t.msg.shown().size(), 1);
    EXPECT_EQ(t.msg.last().icon, Messenger::NoIcon);
    EXPECT_TRUE(t.msg.last().title.isEmpty());
    EXPECT_EQ(t.msg.last().text, u"成功导出"_s);

    const DbfContent c = readDbfContent(t.target(u"sb2007.dbf"_s));
    EXPECT_EQ(c.version, 0xF5);   // FoxPro 2.5 with memo
    // Only the marked columns are written, upper-cased and in export order rather than table
    // order. So SCI comes before CSRQ although the table holds Csrq first.
    EXPECT_EQ(c.names, QStringList({u"XH"_s, u"XM"_s, u"SCI"_s, u"CSRQ"_s, u"LWZY"_s}));
    EXPECT_EQ(c.types, QByteArray("CCNDM"));
    ASSERT_EQ(c.rows.size(), 3);
    // Dates are written as yyyyMMdd, so 1980-05-17 becomes 19800517. A numeric 0 stays 0, and
    // nulls and empty strings both read back empty.
    EXPECT_EQ(c.rows[0], QStringList({u"2007001"_s, u"张三"_s, u"3"_s, u"19800517"_s, u"论文摘要"_s}));
    EXPECT_EQ(c.rows[1], QStringList({u"2007002"_s, u"欧阳·李四"_s, QString(), QString(), QString()}));
    EXPECT_EQ(c.rows[2], QStringList({u"2007003"_s, u"王五"_s, u"0"_s, u"19791231"_s, QString()}));
    // The memo column LWZY comes with an .fpt file next to the .dbf.
    EXPECT_TRUE(QFile::exists(t.target(u"sb2007.fpt"_s)));
}

TEST(SubmissionWindow, FormatTextChoosesTheVariant)
{
    const struct { QString text; quint8 version; const char *memo; } cases[] = {
        {u"FoxPro 2.6;"_s, 0xF5, "fpt"}, {u"FoxPro 3.0;"_s, 0x30, "fpt"}, {u"FoxPro 2.0;"_s, 0xF5, "fpt"},
        {u"Dbase III;"_s, 0x83, "dbt"},  {u"Dbase IV;"_s, 0x8B, "dbt"},    {u"dbase 5.0; "_s, 0x8B, "dbt"},
    };
    for (const auto &c : cases) {
        SbkProgram t;
        frmSBK w(*t.state);
        w.IMType->setEditText(c.text);
        w.txtTB->setText(u"f"_s);
        w.commOK_Click();
        ASSERT_EQ(t.msg.texts(), QStringList({u"成功导出"_s})) << c.text.toStdString();
        EXPECT_EQ(quint8(fileBytes(t.target(u"f.dbf"_s))[0]), c.version) << c.text.toStdString();
        EXPECT_TRUE(QFile::exists(t.target(u"f."_s + QString::fromLatin1(c.memo))));
    }
}

TEST(SubmissionWindow, UnknownFormatIsReportedAndNothingWritten)
{
    // Text that matches no listed format gets the error message and no file. This includes a
    // format missing only its semicolon.
    for (const QString &text : {u"Paradox 4.x;"_s, u"FoxPro 2.5"_s, QString()}) {
        SbkProgram t;
        frmSBK w(*t.state);
        w.IMType->setEditText(text);
        w.txtTB->setText(u"abc"_s);
        w.commOK_Click();
        ASSERT_EQ(t.msg.shown().size(), 1);
        EXPECT_EQ(t.msg.last().icon, Messenger::NoIcon);
        EXPECT_TRUE(t.msg.last().title.isEmpty());
        EXPECT_EQ(t.msg.last().text, u"Error number: 3170\r找不到可安装的 ISAM。"_s);
        EXPECT_FALSE(QFile::exists(t.target(u"abc.dbf"_s)));
    }
}

TEST(SubmissionWindow, OverwriteQuestionNoKeepsTheFileYesReplacesIt)
{
    SbkProgram t;
    frmSBK w(*t.state);
    w.txtTB->setText(u"abc"_s);
    w.commOK_Click();
    ASSERT_EQ(t.msg.texts(), QStringList({u"成功导出"_s}));
    const QByteArray first = fileBytes(t.target(u"abc.dbf"_s));

    // The print-data file shares the folder and the name: No leaves the first file.
    t.msg.clear();
    // Sets the reply given to the overwrite question that follows.
    t.msg.answer(Messenger::AnswerNo);
    w.commDYXWBH_Click();
    ASSERT_EQ(t.msg.shown().size(), 1);
    EXPECT_EQ(t.msg.last().icon, Messenger::Question);
    EXPECT_EQ(t.msg.last().buttons, Messenger::YesNo);
    EXPECT_EQ(t.msg.last().title, u"提示信息"_s);
    EXPECT_EQ(t.msg.last().text, u"数据库abc.dbf已经存在,要覆盖吗?"_s);
    // Answering No stops before writing: the table bytes and the memo file are unchanged and no
    // success message follows.
    EXPECT_EQ(fileBytes(t.target(u"abc.dbf"_s)), first);
    EXPECT_TRUE(QFile::exists(t.target(u"abc.fpt"_s)));

    // Yes: the print-data file (FoxPro 2.6, no memo column) replaces it, and
    // the memo file of the first one goes with it.
    t.msg.clear();
    t.msg.answer(Messenger::AnswerYes);
    w.commDYXWBH_Click();
    EXPECT_EQ(t.msg.texts(), QStringList({u"数据库abc.dbf已经存在,要覆盖吗?"_s, u"成功导出"_s}));
    const DbfContent c = readDbfContent(t.target(u"abc.dbf"_s));
    EXPECT_EQ(c.version, 0x03);
    EXPECT_EQ(c.names, QStringList({u"XH"_s, u"XM"_s, u"CSRQ"_s}));
    EXPECT_FALSE(QFile::exists(t.target(u"abc.fpt"_s)));
}

TEST(SubmissionWindow, FailedExportLeavesTheOldFileAndNamesTheStudent)
{
    SbkProgram t;
    frmSBK w(*t.state);
    w.txtTB->setText(u"abc"_s);
    w.commOK_Click();
    const QByteArray table = fileBytes(t.target(u"abc.dbf"_s));
    const QByteArray memo = fileBytes(t.target(u"abc.fpt"_s));
    // The emoji in Xm makes this new row fail on the next export, while the earlier rows are fine.
    ASSERT_TRUE(insertRows(t.path(u"database/xlss_db.mdb"_s), u"XS200701"_s, {u"Xh"_s, u"Xm"_s},
                           {{u"2007009"_s, u"张😀"_s}}));

    t.msg.clear();
    t.msg.answer(Messenger::AnswerYes);
    w.commOK_Click();
    // Two messages appear: the overwrite question, answered Yes, and then the error.
    ASSERT_EQ(t.msg.shown().size(), 2);
    const QString text = t.msg.last().text;
    EXPECT_TRUE(text.startsWith(u"Error number: "_s)) << text.toStdString();
    // The error text names the student number, the column in quotes and the offending character.
    EXPECT_TRUE(text.contains(u"2007009"_s) && text.contains(u"'Xm'"_s) && text.contains(u"😀"_s))
        << text.toStdString();
    EXPECT_EQ(fileBytes(t.target(u"abc.dbf"_s)), table);
    EXPECT_EQ(fileBytes(t.target(u"abc.fpt"_s)), memo);
    // Only the two old files remain, hidden ones counted, so the failed run left no partial or
    // temporary file behind.
    EXPECT_EQ(QDir(t.target(QString())).entryList(QDir::Files | QDir::Hidden),
              QStringList({u"abc.dbf"_s, u"abc.fpt"_s}));
}

TEST(SubmissionWindow, NameWithExtensionIsTakenWhole)
{
    SbkProgram t;
    frmSBK w(*t.state);
    w.txtTB->setText(u"abc.dbf"_s);
    w.commOK_Click();
    EXPECT_EQ(t.msg.texts(), QStringList({u"成功导出"_s}));
    // The typed name is taken whole, so .dbf and the memo extension are appended to it.
    EXPECT_TRUE(QFile::exists(t.target(u"abc.dbf.dbf"_s)));
    EXPECT_TRUE(QFile::exists(t.target(u"abc.dbf.fpt"_s)));
    EXPECT_FALSE(QFile::exists(t.target(u"abc.dbf"_s)));
}

TEST(SubmissionWindow, PrintDataOfTheProfessionalKindHasOneSpecialityType)
{
    const struct { QString type; QStringList students; } cases[] = {
        {u"工程硕士"_s, {u"Z01"_s, u"Z03"_s}}, {u"MBA"_s, {u"Z02"_s}}, {u"法律硕士"_s, {}},
    };
    for (const auto &c : cases) {
        SbkProgram t;
        frmSBK w(*t.state);
        chooseKind(w, u"专业硕士数据库"_s);
        w.comboZYLX->setCurrentIndex(w.comboZYLX->findText(c.type));
        w.txtTB->setText(u"dy"_s);
        w.commDYXWBH_Click();
        EXPECT_EQ(t.msg.texts(), QStringList({u"成功导出"_s}));
        const DbfContent d = readDbfContent(t.target(u"dy.dbf"_s));
        EXPECT_EQ(d.names, QStringList({u"XH"_s, u"XM"_s, u"ZYLX"_s}));
        QStringList students;
        for (const QStringList &r : d.rows) {
            students.append(r[0]);
            // Every row carries the chosen speciality type in ZYLX.
            EXPECT_EQ(r[2], c.type);
        }
        EXPECT_EQ(students, c.students) << c.type.toStdString();

        // The submission file of the same kind holds every row whatever the type.
        t.msg.answer(Messenger::AnswerYes);
        w.commOK_Click();
        EXPECT_EQ(readDbfContent(t.target(u"dy.dbf"_s)).rows.size(), 3);
    }
}

TEST(SubmissionWindow, PrintDataOfOtherKindsHasEveryRowInFoxPro26)
{
    SbkProgram t;
    frmSBK w(*t.state);
    w.comboZYLX->setCurrentIndex(2);   // not read for this kind
    w.IMType->setEditText(u"Dbase III;"_s);   // not used by the print-data file
    w.txtTB->setText(u"dy"_s);
    w.commDYXWBH_Click();
    EXPECT_EQ(t.msg.texts(), QStringList({u"成功导出"_s}));
    const DbfContent d = readDbfContent(t.target(u"dy.dbf"_s));
    // The print-data file gets this header byte whatever IMType holds.
    EXPECT_EQ(d.version, 0x03);
    EXPECT_EQ(quint8(fileBytes(t.target(u"dy.dbf"_s))[29]), 0x7A);
    EXPECT_EQ(d.rows.size(), 3);
}

TEST(SubmissionWindow, KindWithoutDictionaryRowsWritesAndShowsNothing)
{
    SbkProgram t;
    // An XB table: the fixture dictionary has no XB or DXB rows.
    const QString xb = t.folder.databaseFile(u"xlbs_db.mdb"_s);
    ASSERT_TRUE(createDBFile(xb));
    Database db;
    ASSERT_TRUE(db.open(xb));
    ASSERT_TRUE(db.exec(u"CREATE TABLE \"XB200701\" (\"Xh\" VARCHAR(20))"_s));
    db.close();
    frmSBK w(*t.state);
    chooseKind(w, u"学历博士数据库"_s);
    w.txtTB->setText(u"abc"_s);
    // Both buttons run with a kind that has no dictionary rows; neither shows a message or writes
    // a file.
    w.commOK_Click();
    w.commDYXWBH_Click();
    EXPECT_TRUE(t.msg.nothingShown());
    EXPECT_FALSE(QFile::exists(t.target(u"abc.dbf"_s)));
}

TEST(SubmissionWindow, DictionaryColumnTheTableLacksIsTheEnginesMissingColumn)
{
    SbkProgram t;
    const QString xs = t.folder.databaseFile(u"xlss_db.mdb"_s);
    Database db;
    ASSERT_TRUE(db.open(xs));
    ASSERT_TRUE(db.exec(u"CREATE TABLE \"AA_short\" (\"Xh\" VARCHAR(20), \"Xm\" VARCHAR(10))"_s));
    db.close();
    frmSBK w(*t.state);
    // AA_short appears in the list although it does not follow the batch naming of the other
    // tables.
    const auto found = w.lstTB->findItems(u"AA_short"_s, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    w.lstTB->setCurrentItem(found.first());
    w.txtTB->setText(u"abc"_s);
    w.commOK_Click();
    // AA_short has Xh and Xm but not Sci, the next column in export order. So the failure names
    // Sci, using the engine's missing-field text.
    EXPECT_EQ(t.msg.texts(), QStringList({u"Error number: 3265\r"_s + dbErrorText(DbErr::FieldNotFound, u"Sci"_s)}));
    EXPECT_FALSE(QFile::exists(t.target(u"abc.dbf"_s)));
}

TEST(SubmissionWindow, TargetFolderIsCreatedByTheFirstExport)
{
    SbkProgram t;
    ASSERT_FALSE(QDir(t.path(u"database/sbk"_s)).exists());
    frmSBK w(*t.state);
    w.txtTB->setText(u"abc"_s);
    // This first export creates the sbk folder that the assertion above found absent.
    w.commOK_Click();
    EXPECT_TRUE(QFile::exists(t.target(u"abc.dbf"_s)));
}

TEST(SubmissionWindow, MaintenanceKeyOpensTheWindow)
{
    // The window is registered under the maintenance window's submit key.
    EXPECT_TRUE(LauncherRegistry::instance().has(u"frmDBM/commSB"_s));
}

// ---- the shipped management database ---------------------------------------------

struct ShippedProgram : TempProgram
{
    ShippedProgram()
    {
        // The real management database replaces the fixture dictionary, so its full set of marked
        // columns applies.
        EXPECT_TRUE(copyManagementDb());
        const QString xs = folder.databaseFile(u"xlss_db.mdb"_s);
        // Only a few columns of the batch table are filled afterwards; the rest stay null.
        EXPECT_TRUE(createLooseBatchTable(folder, xs, u"XS200701"_s, u"XS"_s));
        EXPECT_TRUE(insertRows(xs, u"XS200701"_s,
                               {u"Xh"_s, u"Xm"_s, u"Xb"_s, u"Mz"_s, u"Csrq"_s, u"Hsxwzymc"_s, u"Sslwtm"_s,
                                u"Hsxwrq"_s},
                               {{u"200701001"_s, u"张三"_s, u"男"_s, u"汉族"_s, u"1980-05-17"_s, u"计算机应用技术"_s,
                                 u"分布式数据库中数据交换格式的研究"_s, u"2007-07-01"_s},
                                {u"200701002"_s, u"欧阳·李四"_s, u"女"_s, u""_s, u"1982-11-30"_s, QVariant(),
                                 QVariant(), QVariant()}}));
        const QString zs = folder.databaseFile(u"zyss_db.mdb"_s);
        EXPECT_TRUE(createLooseBatchTable(folder, zs, u"ZS200701"_s, u"ZS"_s));
        EXPECT_TRUE(insertRows(zs, u"ZS200701"_s, {u"Xh"_s, u"Xm"_s, u"Xb"_s, u"Zylx"_s},
                               {{u"Z01"_s, u"赵六"_s, u"男"_s, u"工程硕士"_s},
                                {u"Z02"_s, u"孙七"_s, u"女"_s, u"MBA"_s}}));
        msg.clear();
    }

    QString target(const QString &name) const { return path(u"database/sbk/"_s + name); }
};

TEST(SubmissionWindowShipped, EverySubmissionFormatAndThePrintDataFile)
{
    ShippedProgram t;
    frmSBK w(*t.state);
    ASSERT_EQ(w.lstTB->currentItem()->text(), u"XS200701"_s);
    // Every listed format must write the same 21 columns from XH to DSXM, two of them dates,
    // holding the same values.
    for (int i = 0; i < w.IMType->count(); ++i) {
        w.IMType->setCurrentIndex(i);
        const QString name = u"sb"_s + QString::number(i);
        w.txtTB->setText(name);
        t.msg.clear();
        w.commOK_Click();
        ASSERT_EQ(t.msg.texts(), QStringList({u"成功导出"_s})) << w.IMType->currentText().toStdString();
        const DbfContent c = readDbfContent(t.target(name + u".dbf"_s));
        ASSERT_EQ(c.names.size(), 21);
        EXPECT_EQ(c.names.first(), u"XH"_s);
        EXPECT_EQ(c.names.last(), u"DSXM"_s);
        EXPECT_EQ(c.types.count('D'), 2);
        ASSERT_EQ(c.rows.size(), 2);
        EXPECT_EQ(c.rows[0][c.names.indexOf(u"XM"_s)], u"张三"_s);
        EXPECT_EQ(c.rows[0][c.names.indexOf(u"CSRQ"_s)], u"19800517"_s);
        EXPECT_EQ(c.rows[0][c.names.indexOf(u"SSLWTM"_s)], u"分布式数据库中数据交换格式的研究"_s);
        EXPECT_EQ(c.rows[1][c.names.indexOf(u"XM"_s)], u"欧阳·李四"_s);
        // An empty string and a null both read back empty.
        EXPECT_EQ(c.rows[1][c.names.indexOf(u"MZ"_s)], QString());
        EXPECT_EQ(c.rows[1][c.names.indexOf(u"HSXWRQ"_s)], QString());
    }

    w.txtTB->setText(u"dy"_s);
    t.msg.clear();
    w.commDYXWBH_Click();
    ASSERT_EQ(t.msg.texts(), QStringList({u"成功导出"_s}));
    const DbfContent d = readDbfContent(t.target(u"dy.dbf"_s));
    // The print-data file has the same version byte here as with the fixture dictionary.
    EXPECT_EQ(d.version, 0x03);
    EXPECT_EQ(d.names.first(), u"XH"_s);
    EXPECT_EQ(d.rows.size(), 2);
}

TEST(SubmissionWindowShipped, ProfessionalPrintDataForOneSpecialityType)
{
    ShippedProgram t;
    frmSBK w(*t.state);
    chooseKind(w, u"专业硕士数据库"_s);
    // The speciality frame is enabled for this kind, so comboZYLX filters the rows.
    ASSERT_TRUE(w.Frame1->isEnabled());
    w.comboZYLX->setCurrentIndex(w.comboZYLX->findText(u"MBA"_s));
    w.txtTB->setText(u"zsdy"_s);
    w.commDYXWBH_Click();
    ASSERT_EQ(t.msg.texts(), QStringList({u"成功导出"_s}));
    const DbfContent d = readDbfContent(t.target(u"zsdy.dbf"_s));
    // Of Z01 and Z02, only Z02 has type MBA.
    ASSERT_EQ(d.rows.size(), 1);
    EXPECT_EQ(d.rows[0][d.names.indexOf(u"XM"_s)], u"孙七"_s);
    EXPECT_EQ(d.rows[0][d.names.indexOf(u"ZYLX"_s)], u"MBA"_s);
}

} // namespace
