#include "ui/imagesdm.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace {

TEST(ImagesDM, toolbar_button_height_is_the_first_image_width_or_24)
{
    TdmImages images;
    EXPECT_EQ(images.GetWPToolBarButtonHeight(), 24);
    images.WPToolBarImageList << QPixmap(32, 32);
    EXPECT_EQ(images.GetWPToolBarButtonHeight(), 32);
    EXPECT_EQ(&dmImages(), &dmImages());
}

} // namespace
