/*
 * Compares the cache keys of icons got from StandardIcon: equal keys mean one shared icon,
 * different keys mean separate ones. Widgets of the application's style and a null widget share an
 * icon, while a widget with a style of its own gets another.
 */
#include "ui/standardicons.h"

#include <QStyleFactory>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(StandardIcons, each_style_makes_an_icon_once_and_its_icons_go_with_it)
{
    QWidget first;
    QWidget second;
    const QIcon shared = StandardIcon(&first, QStyle::SP_ArrowDown);
    ASSERT_FALSE(shared.isNull());
    EXPECT_EQ(StandardIcon(&second, QStyle::SP_ArrowDown).cacheKey(), shared.cacheKey());
    EXPECT_NE(StandardIcon(&second, QStyle::SP_DialogApplyButton).cacheKey(), shared.cacheKey());
    EXPECT_EQ(StandardIcon(nullptr, QStyle::SP_ArrowDown).cacheKey(), shared.cacheKey())
        << "a widget without a style of its own has the application's";

    // A widget of another style gets that style's icon; a style made after one has gone starts anew.
    qint64 previous = 0;
    // The second round's style may be allocated at the address of the first, so an icon remembered
    // by address alone would come back here; `previous` catches that.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Windows")));
        ASSERT_TRUE(style);
        QWidget styled;
        styled.setStyle(style.get());
        const QIcon own = StandardIcon(&styled, QStyle::SP_ArrowDown);
        EXPECT_FALSE(own.isNull());
        EXPECT_NE(own.cacheKey(), shared.cacheKey());
        EXPECT_EQ(StandardIcon(&styled, QStyle::SP_ArrowDown).cacheKey(), own.cacheKey());
        EXPECT_NE(own.cacheKey(), previous) << "not the icon of the style that has gone";
        previous = own.cacheKey();
        // setStyle() takes no ownership: the unique_ptr deletes the style at the end of the round,
        // so the widget lets go of it first.
        styled.setStyle(nullptr);
    }
}

} // namespace
