#include "shell/startup.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>

using namespace Qt::StringLiterals;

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
