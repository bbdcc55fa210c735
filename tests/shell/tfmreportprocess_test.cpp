/*
 * Sends threads that only wait through RunRemoteQueryThread and checks when its dialog appears and
 * how a cancel comes back to the caller. An event filter on the application counts each dialog
 * that shows and clicks its Button1, so a wait of up to 20 seconds ends early with an Exception.
 * The last test drives a dialog directly, with no thread behind it.
 */
#include "shell/tfmreportprocess.h"

#include "platform/exception.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

/// Works until it is asked to stop, or `limit` ms at most.
class WorkingThread : public QThread
{
public:
    explicit WorkingThread(int limit)
        : m_limit(limit)
    {
    }

protected:
    void run() override
    {
        const QDeadlineTimer deadline(m_limit);
        // With a limit of 0 the deadline has expired at the first test, so the thread ends without
        // sleeping. Otherwise an interruption request is noticed after one 5 ms sleep at the
        // latest, plus scheduling delay.
        while (!isInterruptionRequested() && !deadline.hasExpired())
            msleep(5);
    }

private:
    int m_limit;
};

/// Counts the progress dialogs that show, and cancels each one that does.
class DialogWatcher : public QObject
{
public:
    DialogWatcher() { qApp->installEventFilter(this); }
    ~DialogWatcher() override { qApp->removeEventFilter(this); }

    int shown = 0;
    QString title;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<TfmReportProcess *>(watched)) {
                ++shown;
                title = dialog->windowTitle();
                // The dialog is still receiving its Show event here, so the click is queued and
                // runs once control is back in an event loop.
                QTimer::singleShot(0, dialog->Button1(), &QPushButton::click);
            }
        }
        return false;
    }
};

} // namespace

TEST(TfmReportProcess, work_done_within_the_first_passes_never_shows_the_dialog)
{
    DialogWatcher watcher;
    EXPECT_TRUE(TfmReportProcess::RunRemoteQueryThread(new WorkingThread(0), QStringLiteral("Report"), QString(),
                                                       nullptr, nullptr, false));
    EXPECT_EQ(watcher.shown, 0);
}

TEST(TfmReportProcess, cancel_ends_the_wait_with_the_callers_text_or_query_cancelled)
{
    const std::pair<QString, QString> cases[] = {
        {QString(), QStringLiteral("Query Cancelled")},
        {QStringLiteral("Report stopped"), QStringLiteral("Report stopped")},
    };
    for (const auto &[cancelMsg, expected] : cases) {
        SCOPED_TRACE(expected.toStdString());
        DialogWatcher watcher;
        try {
            TfmReportProcess::RunRemoteQueryThread(new WorkingThread(20000), QStringLiteral("Report"), cancelMsg,
                                                   nullptr, nullptr, false);
            ADD_FAILURE() << "the wait was not cancelled";
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), expected);
        }
        EXPECT_EQ(watcher.shown, 1);
        EXPECT_EQ(watcher.title, QStringLiteral("Processing Report"));
    }
}

TEST(TfmReportProcess, label_caption_reports_the_cancel_flag)
{
    TfmReportProcess dialog;
    // Starts as true so that the check for false passes only if SetLabelCaption writes the flag.
    // After the click on Button1 the same call must write true.
    bool cancel = true;
    dialog.SetLabelCaption(QStringLiteral("Checking for Updates..."), cancel);
    EXPECT_EQ(dialog.Label1()->text(), QStringLiteral("Checking for Updates..."));
    EXPECT_FALSE(cancel);
    dialog.Button1()->click();
    dialog.SetLabelCaption(QStringLiteral("Downloading"), cancel);
    EXPECT_TRUE(cancel);
}
