/*
 * Asks ResizeWithinScreen for window sizes derived from the free area of the screen the test runs
 * on, then shows the window and measures it. A wanted size that fits is expected unchanged, a
 * larger one cut to the free area, and a minimum size above the screen's wins over both.
 */
#include "ui/screenfitting.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

TEST(ResizeWithinScreen, keeps_a_window_sized_for_a_larger_screen_inside_the_free_area_and_others_as_wanted)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char *name;
        QSize wanted;
        QSize least;
    };
    const Case cases[] = {
        {"a window that fits", QSize(300, 200), QSize()},
        {"taller than the screen", QSize(300, area.height() + 200), QSize()},
        {"wider and taller", area.size() + QSize(100, 100), QSize()},
        {"its least size above the screen's", area.size() + QSize(100, 100), area.size() + QSize(20, 20)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        // QSize() is invalid (-1 by -1), so the cases without a least size leave the window's
        // minimum alone.
        if (c.least.isValid())
            window.setMinimumSize(c.least);
        ResizeWithinScreen(&window, c.wanted);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (c.least.isValid()) {
            EXPECT_EQ(window.size(), c.least) << "never below the window's least size";
        } else if (area.contains(QRect(area.topLeft(), c.wanted + QSize(40, 60)))) {
            // The 40 by 60 pixels added above leave room for the window frame: 300 by 200 counts
            // as fitting when 340 by 260 does.
            EXPECT_EQ(window.size(), c.wanted);
        } else {
            EXPECT_LE(window.frameGeometry().width(), area.width());
            EXPECT_LE(window.frameGeometry().height(), area.height());
            EXPECT_GT(window.height(), area.height() - 100) << "the window takes what the screen holds";
        }
    }
}
