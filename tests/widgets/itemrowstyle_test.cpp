#include "widgets/itemrowstyle.h"

#include <QFontInfo>
#include <QImage>
#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The first row of a list in the given style and font, as drawn.
QImage firstRow(QStyle *style, const QFont &font, const QString &text)
{
    QListWidget list;
    list.setStyle(style);
    list.setFont(font);
    list.addItem(text);
    list.resize(240, 80);
    const QRect row = list.visualItemRect(list.item(0));
    return list.viewport()->grab(row).toImage();
}

} // namespace

// The Song typeface the windows use draws the underscore below its descent:
// a list row must still show it, so that "xlss_db.mdb" does not read
// "xlss db.mdb".
TEST(ItemRowStyle, ListRowsShowTheUnderscore)
{
    QFont font(u"AR PL UMing CN"_s);
    font.setPointSize(9);
    if (QFontInfo(font).family() != u"AR PL UMing CN"_s)
        GTEST_SKIP() << "the Song typeface is not installed";
    ASSERT_GT(ItemRowStyle::inkBelowDescent(font), 0);

    auto style = std::make_unique<ItemRowStyle>();
    const QImage underscore = firstRow(style.get(), font, u"xlss_db.mdb"_s);
    const QImage blank = firstRow(style.get(), font, u"xlss db.mdb"_s);
    ASSERT_EQ(underscore.size(), blank.size());
    EXPECT_NE(underscore, blank);
}
