/*
 * Tests the memo file reader and writer end to end: GBK bytes with CR LF line ends, lines wrapped
 * at 80 columns, byte-for-byte round trips of loaded text, blank text that writes nothing,
 * case-insensitive reuse of old files and folders, failures that keep the old file, and the width
 * and name helpers. Each case makes its own MemoFolder in a fresh temporary directory, so no case
 * sees another's files.
 */
#include "data/memofile.h"
#include "data/textfile.h"

#include "filebytes.h"
#include "refusedwrites.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Expected file contents are written as Unicode and encoded here, so the cases read as text rather
// than hex.
QByteArray gbk(const QString &text)
{
    return *encodeGbk(text);
}

bool putBytes(const QString &path, const QByteArray &bytes)
{
    // Makes the parent folders so a file can be planted before the writer has made its batch
    // folder; a failure here shows up as the open failing.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // True only when the whole buffer was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct MemoFolder
{
    QTemporaryDir dir;
    // Declared after dir, so the temporary directory already exists when folder is built from its
    // path.
    ProgramFolder folder{dir.path()};
    // With these defaults the memo is ZS2006001.CG, the name the tests below expect to find.
    QString path(const QString &xh = u"2006001"_s, MemoKind kind = MemoKind::Results) const
    {
        return *memoFilePath(folder, kind, u"ZS200601"_s, u"ZS"_s, xh);
    }
    QStringList files(MemoKind kind = MemoKind::Results) const
    {
        // Student "1" only serves to reach the batch folder; every file in it is listed.
        return QDir(QFileInfo(path(u"1"_s, kind)).path()).entryList(QDir::Files);
    }
};

// Each of these characters takes two columns, so 40 of them fill 80 columns; k79 stays one column
// short.
const QString k40 = QString(40, u'研');        // 80 columns
const QString k79 = QString(79, u'a');

} // namespace

TEST(MemoFile, RoundTrips)
{
    struct Case
    {
        const char *name;
        QString text;
        QByteArray bytes;      // the whole file in GBK
        QString readBack;
    };
    // A line ends at 80 columns, but a double-byte character that would cross the limit stays
    // whole, making 81. A paragraph that ends at 80 or more columns, or text that ends in a line
    // break, adds an empty line.
    const Case cases[] = {
        {"one line", u"研究成果 abc"_s, gbk(u"研究成果 abc\r\n"_s), u"研究成果 abc"_s},
        // A paragraph of exactly 80 columns is that line and an empty one.
        {"exactly 80 columns", k40, gbk(k40 + u"\r\n\r\n"_s), k40},
        // 79 columns and a double-byte character: one line of 81.
        {"81 columns", k79 + u'果', gbk(k79 + u"果\r\n\r\n"_s), k79 + u'果'},
        {"81 single columns", k79 + u"bc"_s, gbk(k79 + u"b\r\nc\r\n"_s), k79 + u"bc"_s},
        {"trailing line break", u"第一段\n"_s, gbk(u"第一段\r\n\r\n"_s), u"第一段\n"_s},
        {"paragraphs", u"第一段\n\n第三段"_s, gbk(u"第一段\r\n\r\n第三段\r\n"_s), u"第一段\n\n第三段"_s},
        {"long paragraph", k40 + k40 + u"尾"_s, gbk(k40 + u"\r\n"_s + k40 + u"\r\n尾\r\n"_s), k40 + k40 + u"尾"_s},
        {"CR LF typed", u"甲\r\n乙"_s, gbk(u"甲\r\n乙\r\n"_s), u"甲\n乙"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemoFolder m;
        QString why;
        // why holds the writer's reason and is printed only if the assertion fails.
        ASSERT_EQ(writeMemoFile(m.path(), c.text, &why), MemoWrite::Written) << qPrintable(why);
        EXPECT_EQ(fileBytes(m.path()), c.bytes);
        EXPECT_EQ(readMemoFile(m.path()), c.readBack);
        // Saving what was loaded, without edits, leaves the file byte for byte.
        ASSERT_EQ(writeMemoFile(m.path(), readMemoFile(m.path())), MemoWrite::Written);
        EXPECT_EQ(fileBytes(m.path()), c.bytes);
    }
}

TEST(MemoFile, FilesOfTheEarlierWriterStayByteForByte)
{
    // Files whose every save added an empty last line, and lines of 80 and 81 columns.
    const QByteArray files[] = {
        gbk(u"成果\r\n\r\n\r\n"_s),
        gbk(k40 + u"\r\n\r\n\r\n"_s),
        gbk(k79 + u"果\r\n续\r\n\r\n"_s),
        gbk(u"\r\n"_s),
    };
    for (const QByteArray &bytes : files) {
        MemoFolder m;
        ASSERT_TRUE(putBytes(m.path(), bytes));
        // (A file of one empty line loads as a blank memo, which writes nothing.)
        EXPECT_NE(writeMemoFile(m.path(), readMemoFile(m.path())), MemoWrite::Failed);
        EXPECT_EQ(fileBytes(m.path()), bytes) << bytes.toHex().constData();
    }
}

TEST(MemoFile, ABlankTextWritesNothingAndKeepsAnOldFile)
{
    // Null text, spaces, line breaks and the ideographic space U+3000 all count as blank.
    for (const QString &blank : {QString(), u"   "_s, u" \n\n "_s, u"\u3000"_s}) {
        MemoFolder m;
        EXPECT_EQ(writeMemoFile(m.path(), blank), MemoWrite::Blank);
        EXPECT_FALSE(QFileInfo::exists(m.path()));
        const QByteArray old = gbk(u"旧的成果\r\n"_s);
        ASSERT_TRUE(putBytes(m.path(), old));
        EXPECT_EQ(writeMemoFile(m.path(), blank), MemoWrite::Blank);
        EXPECT_EQ(fileBytes(m.path()), old);
    }
}

TEST(MemoFile, AnOldFileInOtherCaseIsReplacedNotJoined)
{
    MemoFolder m;
    // The lower-case name sits in the same batch folder that m.path() points into.
    const QString lower = QFileInfo(m.path()).dir().filePath(u"zs2006001.cg"_s);
    ASSERT_TRUE(putBytes(lower, gbk(u"旧\r\n"_s)));
    EXPECT_EQ(readMemoFile(m.path()), u"旧"_s);
    ASSERT_EQ(writeMemoFile(m.path(), u"新"_s), MemoWrite::Written);
    // One file remains, under the upper-case name, so the old and new files are not both kept.
    EXPECT_EQ(m.files(), QStringList{u"ZS2006001.CG"_s});
    EXPECT_EQ(readMemoFile(m.path()), u"新"_s);
}

TEST(MemoFile, AMergedTablesFolderInOtherCaseIsUsed)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    const QString old = folder.filePath(u"data/jueyi/hz_zs2008/ZS1.JY"_s);
    ASSERT_TRUE(putBytes(old, gbk(u"旧\r\n"_s)));
    // The table is asked for in upper case while the folder on disk is lower case; the write must
    // land in the existing folder.
    const QString path = *memoFilePath(folder, MemoKind::Resolution, u"HZ_ZS2008"_s, u"ZS"_s, u"1"_s);
    ASSERT_EQ(writeMemoFile(path, u"新"_s), MemoWrite::Written);
    EXPECT_EQ(QDir(folder.filePath(u"data/jueyi"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{u"hz_zs2008"_s});
    EXPECT_EQ(fileBytes(old), gbk(u"新\r\n"_s));
}

TEST(MemoFile, FailedWritesLeaveTheOldFile)
{
    {
        // A character GBK cannot hold: refused, named, nothing written.
        MemoFolder m;
        const QByteArray old = gbk(u"旧\r\n"_s);
        ASSERT_TRUE(putBytes(m.path(), old));
        QString why;
        EXPECT_EQ(writeMemoFile(m.path(), u"新한"_s, &why), MemoWrite::Failed);
        EXPECT_TRUE(why.contains(u"한"_s)) << qPrintable(why);
        EXPECT_EQ(fileBytes(m.path()), old);
        EXPECT_EQ(m.files(), QStringList{u"ZS2006001.CG"_s});
    }
    {
        // The memo folder cannot be made: a file stands where it would be.
        MemoFolder m;
        // A plain file at data/chengguo stands where the memo folder would have to be made.
        ASSERT_TRUE(putBytes(m.folder.filePath(u"data/chengguo"_s), "x"));
        QString why;
        EXPECT_EQ(writeMemoFile(m.path(), u"新"_s, &why), MemoWrite::Failed);
        EXPECT_FALSE(why.isEmpty());
    }
    {
        // The folder and the file refuse writing.
        MemoFolder m;
        const QByteArray old = gbk(u"旧\r\n"_s);
        ASSERT_TRUE(putBytes(m.path(), old));
        {
            // The refusal lasts only for this inner block, so the old bytes can be read back
            // afterwards.
            RefusedWrites refused(QFileInfo(m.path()).path(), m.path());
            EXPECT_EQ(writeMemoFile(m.path(), u"新的文字"_s), MemoWrite::Failed);
        }
        EXPECT_EQ(fileBytes(m.path()), old);
    }
}

TEST(MemoFile, WidthLimitAndWarning)
{
    EXPECT_EQ(memoWidthLimit(u"学历博士数据库"_s), 1990);
    for (const QString &kind : {u"学历硕士数据库"_s, u"专业硕士数据库"_s, u"同等学力硕士数据库"_s})
        EXPECT_EQ(memoWidthLimit(kind), 1000);
    EXPECT_EQ(memoWidthWarning(1000), u"字符数已经超过 1000字，请注意字数限制范围"_s);

    struct Case { QString text; int width; };
    // A single-byte character or line break counts one column and a double-byte one counts two.
    // For example, "ab\n研" is 1+1+1+2 = 5, and 3000 + 2×2000 = 7000. 40000 is above 32767, so it
    // would not fit in a signed 16-bit width.
    const Case cases[] = {
        {QString(), 0},
        {u"ab\n研"_s, 5},
        {QString(500, u'研'), 1000},
        {QString(20000, u'研'), 40000},   // wider than one 16-bit width
        {QString(3000, u'a') + QString(2000, u'研'), 7000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(memoTextWidth(c.text), c.width) << c.text.size();
}

TEST(MemoFile, KindAndStudentOfAMemoName)
{
    EXPECT_EQ(memoKindOfName(u"2006001.CG"_s), MemoKind::Results);
    EXPECT_EQ(memoKindOfName(u"2006001.JY"_s), MemoKind::Resolution);
    EXPECT_EQ(studentOfMemoName(u"2006001.JY"_s), u"2006001"_s);
    // The student is everything before the last dot, so "A.1.CG" gives "A.1".
    EXPECT_EQ(studentOfMemoName(u"A.1.CG"_s), u"A.1"_s);
}
