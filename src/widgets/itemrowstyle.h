#pragma once

#include <QProxyStyle>

// The program's style: the application's own style, with the rows of lists,
// trees and combo-box pop-ups made tall enough for the characters that the
// window font draws below its descent. The Song typeface that serves "宋体"
// puts the underscore there, so names such as xlss_db.mdb or HZ_XS200701
// would otherwise show a blank in place of the underscore.
class ItemRowStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;

    // The pixels the font's underscore reaches below its descent (0 when none).
    static int inkBelowDescent(const QFont &font);
};
