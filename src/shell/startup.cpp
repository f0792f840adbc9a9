#include "shell/startup.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>

#include <csignal>

#include <malloc.h>

using namespace Qt::StringLiterals;

void keepLargeBuffers()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MiB (the most glibc allows) come from the heap, and
    // the heap keeps up to 512 MiB of free space at its top.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
}

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void applyFontSubstitutions()
{
    const QString uming = u"AR PL UMing CN"_s;
    QFont::insertSubstitution(u"宋体"_s, uming);
    QFont::insertSubstitution(u"SimSun"_s, uming);
    QFont::insertSubstitution(u"新宋体"_s, uming);
}

QString servingFamily(const QString &family)
{
    const QString sub = QFont::substitute(family);
    return sub.isEmpty() ? family : sub;
}
