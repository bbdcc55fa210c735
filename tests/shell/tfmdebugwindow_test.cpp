/*
 * Exercises the debug window against the process-wide log: opening it by call or by startup
 * switch, receiving lines from other threads, closing it and freeing it. A line logged in a worker
 * thread is waited for while events are processed, not expected in the memo at once. The fixture
 * points the log at a temporary folder before the first test and frees the window after each test,
 * so no test inherits a window. The log and its recent lines are shared by the whole suite, so
 * each test searches for a text of its own.
 */
#include "shell/tfmdebugwindow.h"

#include "data/debuglog.h"
#include "shell/startupswitches.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Built on the first call, which SetUpTestSuite makes; the directory goes away when the static is
// destroyed at process exit.
QTemporaryDir &logFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// Without a window the text is empty, so a wait ends in its timeout instead of a null pointer
// access.
QString memoText()
{
    TFmDebugWindow *window = DebugWindow();
    return window ? window->Memo1()->toPlainText() : QString();
}

// Processes events until the memo holds `text`.
bool memoReceives(const QString &text)
{
    return QTest::qWaitFor([&] { return memoText().contains(text); }, 10000);
}

class DebugWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The log's files go to a temporary folder, not the user's.
        DebugLog().SetLogPath(logFolder().path());
    }

    // The process-wide log outlives the folder and writes what it holds at exit: switched off, it leaves
    // no folder made again behind.
    static void TearDownTestSuite() { DebugLog().SetEnabled(false); }

    void TearDown() override { FreeDebugWindow(); }
};

} // namespace

TEST_F(DebugWindowTest, show_debug_opens_the_window_with_the_recent_lines)
{
    DebugLog().Add("logged before the window");
    ReadStartupSwitches("kv -SHOWDEBUG");

    TFmDebugWindow *window = DebugWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(DebugLog().Enabled());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Debug Window: " + DebugLog().LogFilename());
    EXPECT_TRUE(memoReceives("logged before the window"));

    ShowDebugWindow();
    EXPECT_EQ(DebugWindow(), window);
}

TEST_F(DebugWindowTest, debug_alone_switches_the_log_on_without_a_window)
{
    // An earlier test may have left the log on, and the check below would then prove nothing about
    // the switch.
    DebugLog().SetEnabled(false);
    ReadStartupSwitches("kv -DEBUG");
    EXPECT_TRUE(DebugLog().Enabled());
    EXPECT_EQ(DebugWindow(), nullptr);
}

TEST_F(DebugWindowTest, lines_logged_in_other_threads_arrive_in_their_order)
{
    ShowDebugWindow();
    constexpr int Threads = 4;
    constexpr int Lines = 50;
    std::vector<std::thread> writers;
    for (int t = 0; t < Threads; ++t) {
        writers.emplace_back([t] {
            for (int n = 0; n < Lines; ++n)
                DebugLog().Add(QStringLiteral("worker %1 line %2;").arg(t).arg(n));
        });
    }
    for (std::thread &writer : writers)
        writer.join();

    for (int t = 0; t < Threads; ++t) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(memoReceives(QStringLiteral("worker %1 line %2;").arg(t).arg(Lines - 1)));
        const QString text = memoText();
        qsizetype previous = -1;
        for (int n = 0; n < Lines; ++n) {
            const qsizetype at = text.indexOf(QStringLiteral("worker %1 line %2;").arg(t).arg(n));
            EXPECT_GT(at, previous) << "line " << n;
            previous = at;
        }
    }
}

TEST_F(DebugWindowTest, closed_window_is_hidden_and_keeps_receiving_lines)
{
    ShowDebugWindow();
    TFmDebugWindow *window = DebugWindow();
    ASSERT_NE(window, nullptr);
    window->close();
    EXPECT_FALSE(window->isVisible());

    ShowDebugWindow(); // not created again, and not shown again
    EXPECT_EQ(DebugWindow(), window);
    EXPECT_FALSE(window->isVisible());

    std::thread([] { DebugLog().Add("after closing"); }).join();
    EXPECT_TRUE(memoReceives("after closing"));
}

TEST_F(DebugWindowTest, lines_arrive_while_a_modal_dialog_is_open)
{
    ShowDebugWindow();
    QDialog dialog;
    bool arrivedWhileOpen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (memoText().contains("while the dialog is open")) {
            // Recorded before accept(), which hides the dialog.
            arrivedWhileOpen = dialog.isVisible();
            dialog.accept();
        }
    });
    // The zero timer fires only once exec() runs its event loop, so the line is logged with the
    // dialog already open.
    QTimer::singleShot(0, &dialog, [&] {
        std::thread([] { DebugLog().Add("while the dialog is open"); }).join();
        poll.start(10);
    });
    // Guard only: ends the dialog should the line never come.
    QTimer::singleShot(10000, &dialog, &QDialog::reject);
    dialog.exec();
    EXPECT_TRUE(arrivedWhileOpen);
}

TEST_F(DebugWindowTest, freed_window_takes_no_more_lines)
{
    ShowDebugWindow();
    FreeDebugWindow();
    EXPECT_EQ(DebugWindow(), nullptr);
    std::thread([] { DebugLog().Add("after freeing"); }).join();
    // Lets whatever is still queued run while there is no window.
    QCoreApplication::processEvents();

    // A new window starts from the recent lines, the one logged after freeing included.
    ShowDebugWindow();
    EXPECT_TRUE(memoReceives("after freeing"));
}
