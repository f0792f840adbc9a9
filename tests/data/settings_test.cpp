/*
 * Tests the comma-list, INI and text-file helpers: getItem picks items from comma-terminated
 * lists, readIni and writeIni find sections and keys regardless of case and edit one value while
 * keeping the other lines, and writeTextLines and appendTextLine store GBK text with CR LF
 * endings. Most tests seed a file, call a helper, then compare the file's raw bytes through
 * fileBytes. Refused or failed writes must leave those bytes exactly as they were. Tests that
 * touch files each use their own QTemporaryDir.
 */
#include "data/settings.h"
#include "data/textfile.h"

#include "filebytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Puts exact bytes on disk, so a test can seed a file in a chosen encoding or layout without going
// through the helpers under test; the file is closed when f goes out of scope.
void writeBytes(const QString &path, const QByteArray &b)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(b);
}
} // namespace

TEST(GetItem, CommaTerminatedLists)
{
    struct Case { QString text; int n; QString item; };
    // Only an item followed by a comma counts: "a,b" gives nothing at index 1, ",x," gives an
    // empty first item, and leading spaces are kept, as " 12" shows.
    const Case cases[] = {
        {u"a,b,c,"_s, 0, u"a"_s},
        {u"a,b,c,"_s, 1, u"b"_s},
        {u"a,b,c,"_s, 2, u"c"_s},
        {u"a,b,c,"_s, 3, QString()},
        {u"a,b"_s, 1, QString()},      // no comma after the last item
        {u"a,b"_s, 0, u"a"_s},
        {QString(), 0, QString()},
        {u",x,"_s, 0, QString()},
        {u" 12,C,20,学号,False,"_s, 0, u" 12"_s},
        {u" 12,C,20,学号,False,"_s, 3, u"学号"_s},
        {u" 12,C,20,学号,False,"_s, 4, u"False"_s},
        {u"zyss_db.mdb,专业硕士数据库,"_s, 1, u"专业硕士数据库"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(getItem(c.text, c.n), c.item) << c.text.toStdString() << " #" << c.n;
}

TEST(Ini, MissingFileSectionKeyReadEmpty)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    // Reading before the file exists gives an empty string, not an error.
    EXPECT_TRUE(readIni(folder, u"wzd.ini"_s, u"Default"_s, u"DefaultDB"_s).isEmpty());
    ASSERT_TRUE(writeIni(folder, u"wzd.ini"_s, u"Default"_s, u"DefaultDB"_s, u"x,"_s));
    // Once the file exists, an unknown section or an unknown key in a known section still reads as
    // empty.
    EXPECT_TRUE(readIni(folder, u"wzd.ini"_s, u"Other"_s, u"DefaultDB"_s).isEmpty());
    EXPECT_TRUE(readIni(folder, u"wzd.ini"_s, u"Default"_s, u"Missing"_s).isEmpty());
}

TEST(Ini, GbkRoundTripWithCaseInsensitiveNames)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    const QString section = u"专业硕士数据库"_s;
    ASSERT_TRUE(writeIni(folder, u"wzd.ini"_s, u"Default"_s, u"DefaultDB"_s, u"zyss_db.mdb,专业硕士数据库,"_s));
    ASSERT_TRUE(writeIni(folder, u"wzd.ini"_s, section, u"xh"_s, u" 12,C,20,学号,False,"_s));
    // The section and key are spelled in a different case here, yet the bytes checked below show
    // the key joining the existing [Default] section, spelled DEFAULTTB as passed.
    ASSERT_TRUE(writeIni(folder, u"wzd.ini"_s, u"default"_s, u"DEFAULTTB"_s, u"ZS200701,"_s));

    EXPECT_EQ(readIni(folder, u"wzd.ini"_s, u"DEFAULT"_s, u"defaultdb"_s), u"zyss_db.mdb,专业硕士数据库,"_s);
    // The file name matches regardless of case too: WZD.INI finds the file written as wzd.ini.
    EXPECT_EQ(getItem(readIni(folder, u"WZD.INI"_s, u"default"_s, u"DefaultDB"_s), 1), u"专业硕士数据库"_s);
    EXPECT_EQ(readIni(folder, u"wzd.ini"_s, section, u"XH"_s), u"12,C,20,学号,False,"_s); // trimmed
    // getItem on the trimmed value still finds 学号 at index 3, because trimming only drops the
    // leading space of the first item.
    EXPECT_EQ(getItem(readIni(folder, u"wzd.ini"_s, section, u"xh"_s), 3), u"学号"_s);

    // On disk: GBK, CR LF, one [Default] section holding both keys.
    const QByteArray bytes = fileBytes(folder.filePath(u"wzd.ini"_s));
    // toGbk turns the expected text into GBK, so the section header is matched as the bytes stored
    // on disk.
    EXPECT_TRUE(bytes.contains(toGbk(u"[专业硕士数据库]\r\n"_s)));
    // Adding a second section puts no blank line between the sections.
    EXPECT_FALSE(bytes.contains("\n\n"));
    EXPECT_EQ(bytes.count("[Default]"), 1);
    EXPECT_EQ(bytes, toGbk(u"[Default]\r\nDefaultDB=zyss_db.mdb,专业硕士数据库,\r\nDEFAULTTB=ZS200701,\r\n"
                           "[专业硕士数据库]\r\nxh= 12,C,20,学号,False,\r\n"_s));
}

TEST(Ini, WriteKeepsOtherLinesAndReplacesValue)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    // The seed has a comment line, a value padded with spaces and a blank line before [B], all of
    // which must survive the edits.
    writeBytes(folder.filePath(u"DB.ini"_s),
               toGbk(u"; kept comment\r\n[A]\r\nk1 = one \r\n\r\n[B]\r\nk2=two\r\n"_s));
    ASSERT_TRUE(writeIni(folder, u"db.ini"_s, u"a"_s, u"K1"_s, u"uno"_s));
    // The leading backslash in the name still resolves to DB.ini, and a key new to [A] goes right
    // after k1, ahead of the blank line.
    ASSERT_TRUE(writeIni(folder, u"\\db.ini"_s, u"A"_s, u"k3"_s, u"tres"_s));
    // K1=uno replaces the whole k1 line, dropping the padding around "=" and the value; the plain
    // ASCII expectation works because this text is the same bytes in GBK.
    EXPECT_EQ(fileBytes(folder.filePath(u"DB.ini"_s)),
              QByteArray("; kept comment\r\n[A]\r\nK1=uno\r\nk3=tres\r\n\r\n[B]\r\nk2=two\r\n"));
    EXPECT_EQ(readIni(folder, u"DB.ini"_s, u"B"_s, u"k2"_s), u"two"_s);
}

TEST(Ini, ReadsUtf8AndLongValuesAreCut)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    const QString longValue = QString(700, u'学');   // 1,400 bytes in GBK
    // Seeded as UTF-8 with LF endings, which readIni must read as well as GBK with CR LF.
    writeBytes(folder.filePath(u"wzd.ini"_s), (u"[学历硕士数据库]\nxm=姓名,\nlong="_s + longValue + u"\n"_s).toUtf8());
    EXPECT_EQ(readIni(folder, u"wzd.ini"_s, u"学历硕士数据库"_s, u"xm"_s), u"姓名,"_s);
    // The 700-character value comes back cut to 639 characters, which is 1,278 bytes in GBK.
    EXPECT_EQ(readIni(folder, u"wzd.ini"_s, u"学历硕士数据库"_s, u"long"_s), QString(639, u'学'));
}

TEST(Ini, FailedWriteLeavesOldFile)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    ASSERT_TRUE(writeIni(folder, u"wzd.ini"_s, u"S"_s, u"k"_s, u"v"_s));
    const QByteArray before = fileBytes(folder.filePath(u"wzd.ini"_s));
    // Removing write rights on the folder, not on the file, is what makes the write fail here.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool wrote = writeIni(folder, u"wzd.ini"_s, u"S"_s, u"k"_s, u"changed"_s);
    // Rights are restored before the possible skip, so QTemporaryDir can still delete the folder.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A user who ignores permission bits, such as root, makes the write succeed; the test then
    // skips instead of failing.
    if (wrote)
        GTEST_SKIP() << "running as a user who may write anywhere";
    EXPECT_EQ(fileBytes(folder.filePath(u"wzd.ini"_s)), before);
}

TEST(TextFile, LinesRoundTrip)
{
    QTemporaryDir dir;
    // The sub folder does not exist yet, so the write must create it.
    const QString path = dir.filePath(u"sub/a.txt"_s);
    const QStringList lines = {u"第一行"_s, QString(), u"END CN"_s, u"abc"_s};
    ASSERT_TRUE(writeTextLines(path, lines));
    EXPECT_EQ(readTextLines(path), lines);
    EXPECT_EQ(fileBytes(path), toGbk(u"第一行\r\n\r\nEND CN\r\nabc\r\n"_s));
    ASSERT_TRUE(appendTextLine(path, u"追加"_s));
    EXPECT_EQ(readTextLines(path).last(), u"追加"_s);
    bool ok = false;
    // A missing file gives no lines and still sets ok to true.
    EXPECT_TRUE(readTextLines(dir.filePath(u"none.txt"_s), &ok).isEmpty());
    EXPECT_TRUE(ok);
}

TEST(Ini, RefusedEntriesLeaveTheFileByteForByte)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    // The [Maintenance] section after [Default] is what the first case below tries to shadow with
    // a section of its own.
    const QByteArray original = toGbk(u"[Default]\r\nDefaultTB=XS200701,\r\n\r\n[Maintenance]\r\nUser=\"admin\"\r\n"_s);
    writeBytes(folder.filePath(u"wzd.ini"_s), original);

    struct Case { QString section, key, value; };
    // Refused are line breaks, tabs and control characters (0x1f, 0x7f, 0x85) in values, line
    // breaks, "=", a leading "[" or a leading ";" in keys, and line breaks or "]" in section
    // names.
    const Case cases[] = {
        // A value pasted with a line break would add a section ahead of the real one.
        {u"Default"_s, u"DefaultTB"_s, u"X,\r\n[Maintenance]\r\nUser=\"mallory\""_s},
        {u"Default"_s, u"DefaultTB"_s, u"X\n"_s},
        {u"Default"_s, u"DefaultTB"_s, u"X\r"_s},
        {u"Default"_s, u"DefaultTB"_s, u"X\tY"_s},
        {u"Default"_s, u"DefaultTB"_s, u"X"_s + QChar(0x1f)},
        {u"Default"_s, u"DefaultTB"_s, u"X"_s + QChar(0x7f)},
        {u"Default"_s, u"DefaultTB"_s, u"X"_s + QChar(0x85)},
        {u"Default"_s, u"Default\nTB"_s, u"X"_s},
        {u"Default"_s, u"Default=TB"_s, u"X"_s},
        {u"Default"_s, u"[Maintenance]"_s, u"X"_s},
        {u"Default"_s, u" ;note"_s, u"X"_s},
        {u"Def\r\nault"_s, u"K"_s, u"X"_s},
        {u"Maintenance]\r\n[x"_s, u"K"_s, u"X"_s},
        {u"a]b"_s, u"K"_s, u"X"_s},
    };
    for (const Case &c : cases) {
        const QString what = c.section + u'|' + c.key + u'|' + c.value;
        DbError error;
        EXPECT_FALSE(writeIni(folder, u"wzd.ini"_s, c.section, c.key, c.value, &error)) << qPrintable(what);
        EXPECT_EQ(error.number, DbErr::InvalidArgument) << qPrintable(what);
        EXPECT_FALSE(error.description.isEmpty());
        // Control characters in a refused entry must be spelled out, so the message stays on one
        // line.
        EXPECT_FALSE(error.description.contains(u'\n')) << "control characters are spelled out";
        EXPECT_EQ(fileBytes(folder.filePath(u"wzd.ini"_s)), original) << qPrintable(what);
    }
    // The injected User line never reached the file, so the original value is still read.
    EXPECT_EQ(readIni(folder, u"wzd.ini"_s, u"Maintenance"_s, u"User"_s), u"\"admin\""_s);

    // Brackets, "=" and ";" inside values, "=" in sections and "]" in keys are plain text.
    DbError error{1, u"x"_s};
    ASSERT_TRUE(writeIni(folder, u"wzd.ini"_s, u"a=b"_s, u"k]"_s, u"[v]=w;"_s, &error));
    EXPECT_EQ(error.number, 0);
    EXPECT_EQ(readIni(folder, u"wzd.ini"_s, u"a=b"_s, u"k]"_s), u"[v]=w;"_s);
}

TEST(Ini, OneRefusedEntryStopsTheWholeSave)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    ASSERT_TRUE(writeIni(folder, u"wzd.ini"_s, u"S"_s, u"a"_s, u"1"_s));
    const QByteArray before = fileBytes(folder.filePath(u"wzd.ini"_s));
    IniFile ini(folder.filePath(u"wzd.ini"_s));
    ASSERT_TRUE(ini.load());
    EXPECT_TRUE(ini.setValue(u"S"_s, u"a"_s, u"2"_s));
    // One bad value among good ones: the whole save fails with InvalidArgument, so even the
    // accepted a=2 and c=3 never reach the file.
    EXPECT_FALSE(ini.setValue(u"S"_s, u"b"_s, u"two\r\nlines"_s));
    EXPECT_TRUE(ini.setValue(u"S"_s, u"c"_s, u"3"_s));
    EXPECT_FALSE(ini.save());
    EXPECT_EQ(ini.error().number, DbErr::InvalidArgument);
    EXPECT_EQ(fileBytes(folder.filePath(u"wzd.ini"_s)), before);
}

TEST(Ini, DuplicateSectionsReadAndWriteTheFirst)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    // Section names match regardless of case, so [MAINTENANCE] is a second copy of [Maintenance].
    writeBytes(folder.filePath(u"wzd.ini"_s),
               "[Maintenance]\r\nUser=first\r\n[Other]\r\nk=v\r\n[MAINTENANCE]\r\nUser=second\r\nHash=h\r\n");
    EXPECT_EQ(readIni(folder, u"wzd.ini"_s, u"Maintenance"_s, u"User"_s), u"first"_s);
    // A key that only the second copy holds is not seen.
    EXPECT_TRUE(readIni(folder, u"wzd.ini"_s, u"Maintenance"_s, u"Hash"_s).isEmpty());
    // Writes also go to the first copy: User there is replaced, spelled user as passed, and Hash
    // is added to it, while the second copy stays byte for byte.
    ASSERT_TRUE(writeIni(folder, u"wzd.ini"_s, u"maintenance"_s, u"user"_s, u"changed"_s));
    ASSERT_TRUE(writeIni(folder, u"wzd.ini"_s, u"Maintenance"_s, u"Hash"_s, u"new"_s));
    EXPECT_EQ(fileBytes(folder.filePath(u"wzd.ini"_s)),
              QByteArray("[Maintenance]\r\nuser=changed\r\nHash=new\r\n[Other]\r\nk=v\r\n"
                         "[MAINTENANCE]\r\nUser=second\r\nHash=h\r\n"));
}

TEST(TextFile, ACharacterGbkLacksIsRefusedAndNamed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.txt"_s);
    ASSERT_TRUE(writeTextLines(path, {u"旧内容"_s}));
    const QByteArray before = fileBytes(path);
    struct Case { QString text; QString named; };
    // Each case holds a character GBK cannot encode. The error must name it with its U+ code, and
    // neither the full write nor the append may change the file.
    const Case cases[] = {
        {u"韩文한글"_s, u"“한”(U+D55C)"_s},
        {u"表情\U0001F600"_s, u"“\U0001F600”(U+1F600)"_s},   // a whole code point, not half of it
        {u"ǹ"_s, u"(U+01F9)"_s},
        {u"x"_s + QChar(0xD800), u"(U+D800)"_s},              // a lone surrogate
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_FALSE(writeTextLines(path, {u"好"_s, c.text}, &error)) << qPrintable(c.text);
        EXPECT_TRUE(error.contains(c.named)) << qPrintable(error);
        EXPECT_TRUE(error.contains(u"GBK"_s));
        EXPECT_EQ(fileBytes(path), before);
        error.clear();
        EXPECT_FALSE(appendTextLine(path, c.text, &error));
        EXPECT_TRUE(error.contains(c.named)) << qPrintable(error);
        EXPECT_EQ(fileBytes(path), before);
    }
    // What GBK holds is written, "?" and "€" included.
    QString error = u"x"_s;
    ASSERT_TRUE(appendTextLine(path, u"?€·é"_s, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(readTextLines(path), (QStringList{u"旧内容"_s, u"?€·é"_s}));
}

TEST(Ini, ACharacterGbkLacksIsRefusedAndNamed)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    ASSERT_TRUE(writeIni(folder, u"wzd.ini"_s, u"Default"_s, u"DefaultTB"_s, u"XS200701,"_s));
    const QByteArray before = fileBytes(folder.filePath(u"wzd.ini"_s));
    DbError error;
    // The refused value must be named in quotes in the description.
    EXPECT_FALSE(writeIni(folder, u"wzd.ini"_s, u"Default"_s, u"DefaultTB"_s, u"한,"_s, &error));
    EXPECT_EQ(error.number, DbErr::InvalidArgument);
    EXPECT_TRUE(error.description.contains(u"“한”"_s)) << qPrintable(error.description);
    EXPECT_EQ(fileBytes(folder.filePath(u"wzd.ini"_s)), before);

    // A hand-edited UTF-8 file whose other lines GBK cannot hold is not rewritten with "?" in them.
    const QByteArray utf8 = u"; 메모\r\n[Default]\r\nDefaultTB=XS200701,\r\n"_s.toUtf8();
    writeBytes(folder.filePath(u"wzd.ini"_s), utf8);
    // The new value itself fits GBK, yet the write fails on the kept comment line, which holds 메
    // and so cannot be written back in GBK.
    EXPECT_FALSE(writeIni(folder, u"wzd.ini"_s, u"Default"_s, u"DefaultTB"_s, u"XS200702,"_s, &error));
    EXPECT_EQ(error.number, DbErr::InvalidArgument);
    EXPECT_TRUE(error.description.contains(u"“메”"_s)) << qPrintable(error.description);
    EXPECT_EQ(fileBytes(folder.filePath(u"wzd.ini"_s)), utf8);
}
