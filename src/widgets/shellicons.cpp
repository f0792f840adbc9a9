/*
 * Builds icons from fixed resource paths: the window icon, numbered animation frames and keyed
 * toolbar pictures.
 */
#include "widgets/shellicons.h"

using namespace Qt::StringLiterals;

QIcon appIcon()
{
    return QIcon(u":/shell/images/app.png"_s);
}

QIcon animationIcon(int number)
{
    return QIcon(u":/shell/images/anim%1.png"_s.arg(number));
}

QIcon toolbarIcon(const QString &key)
{
    return QIcon(u":/shell/images/tool_"_s + key + u".png"_s);
}
