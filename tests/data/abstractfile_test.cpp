#include "data/abstractfile.h"
#include "data/textfile.h"
#include "data/textutil.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QString han(int n) { return QString(n, QChar(0x4e2d)); }   // n double-byte characters
}

TEST(AbstractFile, LinesAreCutByDisplayWidth)
{
    struct Case { const char *name; QString text; QStringList lines; };
    const Case cases[] = {
        {"35 wide chars: width 70 then an empty line", han(35), {han(35), QString()}},
        {"40 wide chars", han(40), {han(35), han(5)}},
        {"69 narrow and one wide: width 71", QString(69, u'a') + han(1), {QString(69, u'a') + han(1), QString()}},
        {"empty", QString(), {QString()}},
        {"A, two breaks, B", u"A\r\n\r\nB"_s, {u"A"_s, QString(), u"B"_s}},
        {"Qt line breaks", u"A\n\nB"_s, {u"A"_s, QString(), u"B"_s}},
        {"ends with a break", u"A\r\n"_s, {u"A"_s, QString()}},
        {"stray CR dropped", u"A\rB"_s, {u"AB"_s}},
        {"paragraph ending at a cut", han(35) + u"\nB"_s, {han(35), QString(), u"B"_s}},
    };
    for (const Case &c : cases) {
        const QStringList lines = wrapText(c.text, kAbstractLineWidth);
        EXPECT_EQ(lines, c.lines) << c.name;
        for (const QString &l : lines)
            EXPECT_LE(ansiWidth(l), 71) << c.name;
    }
}

TEST(AbstractFile, FileFormatAndReaderRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sub/S001.lw"_s);
    const QString chinese = han(35) + u"\n第二段"_s;
    const QString foreign = u"Abstract\n"_s;
    ASSERT_TRUE(writeAbstractFile(path, chinese, foreign));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    EXPECT_EQ(bytes, toGbk(han(35)) + "\r\n\r\n" + toGbk(u"第二段"_s) + "\r\nEND CN\r\nAbstract\r\n\r\n");

    const auto texts = readAbstractFile(path);
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->chinese, chinese);
    EXPECT_EQ(texts->foreign, foreign);

    // Written again from what was read: the same bytes, cycle after cycle.
    for (int i = 0; i < 3; ++i) {
        const auto again = readAbstractFile(path);
        ASSERT_TRUE(writeAbstractFile(path, again->chinese, again->foreign));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes);
        f.close();
    }
}

TEST(AbstractFile, ReaderCases)
{
    struct Case { const char *name; QStringList lines; QString chinese; QString foreign; };
    const Case cases[] = {
        {"no END CN: all Chinese", {u"甲"_s, u"乙"_s}, u"甲\n乙"_s, QString()},
        {"both empty", {QString(), u"END CN"_s, QString()}, QString(), QString()},
        {"line of 70 joins the next", {QString(70, u'x'), u"y"_s, u"END CN"_s}, QString(70, u'x') + u"y"_s, QString()},
        {"line of 69 ends its paragraph", {QString(69, u'x'), u"y"_s}, QString(69, u'x') + u"\ny"_s, QString()},
        {"empty line after 70 only adds the break", {QString(70, u'x'), QString(), u"z"_s},
         QString(70, u'x') + u"\nz"_s, QString()},
        {"second END CN not shown", {u"a"_s, u"END CN"_s, u"b"_s, u"END CN"_s, u"c"_s}, u"a"_s, u"b\nc"_s},
    };
    for (const Case &c : cases) {
        const AbstractTexts t = abstractTextsFromLines(c.lines);
        EXPECT_EQ(t.chinese, c.chinese) << c.name;
        EXPECT_EQ(t.foreign, c.foreign) << c.name;
    }
}

TEST(AbstractFile, MissingFileReadsEmptyAndPathsStayInsideData)
{
    QTemporaryDir dir;
    const auto t = readAbstractFile(dir.filePath(u"none.lw"_s));
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->chinese.isEmpty() && t->foreign.isEmpty());

    const ProgramFolder folder(dir.path());
    EXPECT_EQ(abstractFilePath(folder, u"XB200702"_s, u"S1"_s), folder.filePath(u"data/lunwen/200702/S1.lw"_s));
    EXPECT_FALSE(abstractFilePath(folder, u"XB200702"_s, u"../S1"_s));
    EXPECT_FALSE(abstractFilePath(folder, u"XB200702"_s, QString()));
}
