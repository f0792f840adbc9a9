#include "widgets/windowfonts.h"

#include <QWidget>

using namespace Qt::StringLiterals;

QFont songTi(qreal pointSize, bool bold)
{
    QFont f(u"宋体"_s);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

QFont liShu(qreal pointSize, bool bold)
{
    QFont f;
    // Without a clerical face: Latin letters from a serif face, Chinese from the Ming face.
    f.setFamilies({u"隶书"_s, u"LiSu"_s, u"AR PL UKai CN"_s, u"DejaVu Serif"_s, u"AR PL UMing CN"_s});
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

void setWindowFonts(QWidget *window, const QFont &font)
{
    window->setFont(font);
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (QWidget *w : children)
        w->setFont(font);
}
