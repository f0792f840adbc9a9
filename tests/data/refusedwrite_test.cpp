// Text files written where the disk refuses the bytes (a full disk, a
// read-only folder): the write fails and the old file stays as it was.
#include "filebytes.h"
#include "refusedwrites.h"

#include "data/settings.h"
#include "data/textfile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Each flag starts true, so the test only passes if every guarded write actually reports failure.
TEST(RefusedWrite, FailsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    const QString ini = folder.filePath(wzdIni());
    const QString log = dir.filePath(u"20070601.txt"_s);
    ASSERT_TRUE(writeIni(folder, wzdIni(), u"Default"_s, u"DefaultTB"_s, u"XB200702,"_s));
    ASSERT_TRUE(appendTextLine(log, u"INSERT INTO [XB200702] VALUES(1)"_s));
    const QByteArray iniBefore = fileBytes(ini);
    const QByteArray logBefore = fileBytes(log);

    bool wroteIni = true;
    bool wroteLines = true;
    bool appended = true;
    {
        // Each RefusedWrites lives only inside its own braces, so it is gone before the bytes are
        // compared below, and each one covers a single file.
        RefusedWrites refused(dir.path(), ini);
        wroteIni = writeIni(folder, wzdIni(), u"Default"_s, u"DefaultTB"_s, u"ZS200902,"_s);
        wroteLines = writeTextLines(ini, {u"[Default]"_s});
    }
    {
        RefusedWrites refused(dir.path(), log);
        appended = appendTextLine(log, u"INSERT INTO [XB200702] VALUES(2)"_s);
    }
    EXPECT_FALSE(wroteIni);
    EXPECT_FALSE(wroteLines);
    EXPECT_FALSE(appended);
    // Comparing raw bytes, not just the value read back, shows that nothing was written to or cut
    // from the old file.
    EXPECT_EQ(fileBytes(ini), iniBefore);
    EXPECT_EQ(readIni(folder, wzdIni(), u"Default"_s, u"DefaultTB"_s), u"XB200702,"_s);
    EXPECT_EQ(fileBytes(log), logBefore);
}
