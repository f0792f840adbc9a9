// The main() of every test executable: a QApplication on the offscreen
// platform, the program's font substitutions, SQLite without disk flushes,
// then GoogleTest.
#include "shell/startup.h"
#include "unsyncedfiles.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    keepLargeBuffers();
    QApplication app(argc, argv);
    applyFontSubstitutions();
    skipDiskFlushesInTests();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
