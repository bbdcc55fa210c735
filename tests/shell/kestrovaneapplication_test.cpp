#include <QProcess>

#include <gtest/gtest.h>

// The event loop outlives a handler that throws: the user reads its message.
TEST(KestrovaneApplication, an_exception_leaving_an_event_handler_is_shown_and_the_event_loop_goes_on)
{
    QProcess step;
    step.start(QStringLiteral(KV_THROWING_EVENT_STEP), {});
    ASSERT_TRUE(step.waitForFinished(60000));
    EXPECT_EQ(step.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(step.exitCode(), 0) << step.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLocal8Bit(step.readAllStandardOutput()), QStringLiteral("The handler failed.\n"));
}
