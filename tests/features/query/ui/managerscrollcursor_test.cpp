#include "features/query/ui/managerscrollcursor.h"

#include "features/query/client/tdmmanagerclient.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTest>

#include <thread>

namespace {

int overrideCursors()
{
    int count = 0;
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
        ++count;
    }
    return count;
}

} // namespace

TEST(ManagerScrollCursor, shows_one_hourglass_until_the_event_loop_runs_and_takes_back_only_its_own)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    ManagerScrollCursor::Show(true);
    ManagerScrollCursor::Show(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // A walk over many rows: each move ends and the next begins before the event loop runs.
    for (int row = 0; row < 1000; ++row) {
        ManagerScrollCursor::Show(false);
        ManagerScrollCursor::Show(true);
    }
    ManagerScrollCursor::Show(false);
    ASSERT_NE(QApplication::overrideCursor(), nullptr) << "still busy until the walk gives the event loop back";
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 5000))
        << "asked many times, shown once";

    // Another window's busy cursor stays when a move that showed none ends.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    ManagerScrollCursor::Show(false);
    QCoreApplication::processEvents();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    EXPECT_EQ(overrideCursors(), 1);

    // A result moved on another thread leaves the screen's cursor alone.
    std::thread elsewhere([] { ManagerScrollCursor::Show(true); });
    elsewhere.join();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ManagerScrollCursor, is_the_client_modules_cursor_while_the_feature_is_installed)
{
    ManagerScrollCursor::Register();
    const TdmManagerClient::BusyCursor &cursor = TdmManagerClient::ScrollCursor();
    ASSERT_TRUE(cursor);
    cursor(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // Leaving, it takes back the hourglass it still shows.
    ManagerScrollCursor::Unregister();
    EXPECT_FALSE(TdmManagerClient::ScrollCursor());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
