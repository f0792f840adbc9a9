#include "widgets/itemrowstyle.h"

#include <QFontMetrics>
#include <QStyleOption>

QSize ItemRowStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                     const QWidget *widget) const
{
    QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_ItemViewItem) {
        // The text is centred in the row: room on both sides keeps it centred.
        if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option))
            s.setHeight(s.height() + 2 * inkBelowDescent(item->font));
    }
    return s;
}

int ItemRowStyle::inkBelowDescent(const QFont &font)
{
    const QFontMetrics fm(font);
    return qMax(0, fm.boundingRect(QChar(u'_')).bottom() + 1 - fm.descent());
}
