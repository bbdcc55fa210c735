/*
 * Shows a FlowLayout bar of six fixed-size buttons above an empty widget in a vertical splitter,
 * at several window sizes. Each button must lie wholly inside the bar, and the position of the
 * last one tells how many lines the layout made.
 */
#include "features/query/ui/flowlayout.h"

#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

// A bar of fields in a splitter pane, as the dashboard's: the splitter asks it only for its least size.
TEST(FlowLayout, keeps_every_line_of_its_bar_in_a_splitter_pane_however_narrow_or_low_the_window)
{
    struct Case
    {
        const char *name;
        QSize window;
        int lines;
    };
    // At 260 wide, two buttons fit on a line (4 + 100 + 6 + 100 + 4 = 214), so six make three
    // lines, 82 high with margins. The last case asks for a window of only 40.
    const Case cases[] = {
        {"one line", QSize(700, 300), 1},
        {"three lines", QSize(260, 300), 3},
        {"three lines in a window lower than they are", QSize(260, 40), 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto *splitter = new QSplitter(Qt::Vertical);
        (new QVBoxLayout(&window))->addWidget(splitter);
        auto *bar = new QWidget;
        auto *flow = new FlowLayout(bar);
        flow->setContentsMargins(4, 2, 4, 2);
        QList<QPushButton *> buttons;
        for (int i = 0; i < 6; ++i) {
            buttons << new QPushButton(QStringLiteral("Button %1").arg(i + 1));
            buttons.last()->setFixedSize(100, 22);
            flow->addWidget(buttons.last());
        }
        splitter->addWidget(bar);
        splitter->addWidget(new QWidget);
        window.resize(c.window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        for (QPushButton *button : std::as_const(buttons))
            EXPECT_TRUE(bar->rect().contains(button->geometry()))
                << button->text().toStdString() << " at " << button->y() << " in a bar " << bar->height() << " high";
        const int bottom = buttons.last()->geometry().bottom();
        // Lines start 28 apart: 22 of button and 6 of gap, below a top margin of 2. On the third
        // line the bottom is 2 + 56 + 21 = 79, and 77 / 28 + 1 gives 3.
        EXPECT_EQ((bottom - 2) / 28 + 1, c.lines) << "the buttons' lines";
    }
}
