/*
 * Opens documents through TFileTrackingList with a shell script as the desktop program and checks
 * the state the list reports and the notices the receiver gets. The script blocks on a pipe beside
 * the document, so a test first calls Execute, then looks at the running state, then writes to the
 * pipe to let the program end. The end comes back through the event queue as a ShellExecEndEvent
 * carrying the id given to Execute, so waiting has to keep the event loop running. Tests that
 * expect no notice first wait for the watch to finish and then empty the queue. The last test
 * drives TShellExecObj directly.
 */
#include "util/shellopen.h"

#include "platform/desktopopen.h"
#include "platform/exception.h"

#include "common/desktophandlersandbox.h"
#include "tmpdirguard.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace {

// Waits for a condition while the event loop runs (the QTRY way); false on time-out.
bool waitUntil(const std::function<bool()> &condition)
{
    // Thirty seconds in all. The condition is tested before the deadline, so one that already
    // holds succeeds without running the event loop.
    const QDeadlineTimer deadline(30000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // A nested loop of about 5 ms delivers posted events between two checks. A plain sleep
        // would leave the notices undelivered, and conditions on recordIds would never come true.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// A notice on its way passes the event queue twice (to the application, then to the receiver).
void deliverPendingNotices()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

// Collects the id of each end notice in order of arrival, so a repeated or unwanted notice shows
// up as an extra entry.
class NoticeReceiver : public QObject
{
public:
    std::vector<qint64> recordIds;

protected:
    bool event(QEvent *event) override
    {
        // Other events still go to QObject, which needs them for its own work such as deferred
        // deletion.
        if (event->type() != ShellExecEndEvent::EventType)
            return QObject::event(event);
        recordIds.push_back(static_cast<ShellExecEndEvent *>(event)->afterExecId());
        return true;
    }
};

// The "desktop program" is a script that runs until the test writes to the
// file's pipe, so the test decides when the program ends.
class ShellOpenTest : public TmpDirTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the handler script below is placed using root().
        TmpDirTest::SetUp();
        // A program may leave the pipe between our open and write.
        ::signal(SIGPIPE, SIG_IGN);
        // The script gets the document's path as $1. Opening the pipe for reading blocks until a
        // writer opens it, and read then returns on the first full line.
        m_handler.emplace(root(), "#!/bin/sh\nread line < \"$1.fifo\"\n");
    }
    void TearDown() override
    {
        // The sandbox goes before the directory it was built on, the reverse of SetUp.
        m_handler.reset();
        TmpDirTest::TearDown();
    }

    // Optional, so that it can be built in SetUp once root() is ready and destroyed in TearDown
    // ahead of the base class.
    std::optional<DesktopHandlerSandbox> m_handler;

    // Creates the document and its pipe, and returns the document's path. The name is appended
    // directly, so root() has to end with a slash. mkfifo fails on an existing path, so a name can
    // be used once per test.
    QString document(const QString &name)
    {
        const QString path = root() + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("attachment");
        // The pipe has to exist before Execute, because the script opens it as soon as it runs.
        EXPECT_EQ(::mkfifo(QFile::encodeName(path + ".fifo").constData(), 0600), 0);
        return path;
    }

    // Ends every program reading the document's pipe.
    static void endProgram(const QString &path)
    {
        int fd = -1;
        // A non-blocking open for writing fails as long as nobody has the pipe open for reading.
        // Success therefore proves that the script has started and reached its read.
        ASSERT_TRUE(waitUntil([&] {
            fd = ::open(QFile::encodeName(path + ".fifo").constData(), O_WRONLY | O_NONBLOCK);
            return fd >= 0;
        })) << "the program never started";
        // The newline completes the script's read. A failed ASSERT leaves only this helper, not
        // the calling test.
        ASSERT_EQ(::write(fd, "x\n", 2), 2);
        ::close(fd);
    }

    // Takes a shared pointer, so the watch can still be asked after the list that created it has
    // been destroyed or has replaced it.
    static bool finished(const std::shared_ptr<const ShellExecWatch> &watch)
    {
        return waitUntil([&] { return bool(watch->finished); });
    }

    NoticeReceiver m_receiver;
};

TEST_F(ShellOpenTest, ProgramEndPostsExactlyOneNoticeWithTheRecordId)
{
    // Follows one document through opening, refused second openings, the end of the program and a
    // new opening.
    TFileTrackingList list;
    const QString file = document("letter.txt");
    ASSERT_EQ(list.Execute(file, 41, &m_receiver), TExecuteStatus::esSuccess);
    EXPECT_EQ(list.FileStateByFileName(file), TFileState::fsFileOpen);
    EXPECT_TRUE(list.IsFileOpenByIndex(0));
    EXPECT_TRUE(list.AnyOpenFiles());

    // The same file, written in the other letter case, is the same tracked file.
    EXPECT_EQ(list.Execute(file.toUpper(), 41, &m_receiver), TExecuteStatus::esAlreadyOpen);
    EXPECT_EQ(list.Execute(file, 41, &m_receiver), TExecuteStatus::esAlreadyOpen);
    // The refused calls added neither a list entry nor a watch.
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.FileThreads().Count(), 1);

    // Fetched while the program runs, since a later Execute gives the entry another watch.
    const auto watch = list.FileRecByIndex(0)->Thread;
    endProgram(file);
    ASSERT_TRUE(waitUntil([&] { return !m_receiver.recordIds.empty(); }));
    // One notice has arrived, but a second could still be queued. Only after the watch has
    // finished and the queue is empty does the comparison with a single 41 prove there was just
    // one.
    ASSERT_TRUE(finished(watch));
    deliverPendingNotices();
    EXPECT_EQ(m_receiver.recordIds, std::vector<qint64>{41});
    EXPECT_EQ(list.FileStateByFileName(file), TFileState::fsFileClose);
    EXPECT_FALSE(list.IsFileOpenByIndex(0));
    EXPECT_FALSE(list.AnyOpenFiles());

    // Opened again after its program ended: a fresh watch and a fresh notice.
    ASSERT_EQ(list.Execute(file, 42, &m_receiver), TExecuteStatus::esSuccess);
    EXPECT_EQ(list.Count(), 1);
    endProgram(file);
    // The receiver still holds 41 from the first run, so the second notice brings the size to 2.
    ASSERT_TRUE(waitUntil([&] { return m_receiver.recordIds.size() == 2; }));
    EXPECT_EQ(m_receiver.recordIds.back(), 42);
}

TEST_F(ShellOpenTest, StoppedWatchPostsNothingAndLeavesOtherWatchesAlone)
{
    TFileTrackingList list;
    const QString first = document("first.txt");
    const QString second = document("second.txt");
    ASSERT_EQ(list.Execute(first, 1, &m_receiver), TExecuteStatus::esSuccess);
    // This id does not fit in 32 bits: cut to its low 32 bits it would come back as 705032706.
    ASSERT_EQ(list.Execute(second, 5000000002LL, &m_receiver), TExecuteStatus::esSuccess);
    const auto firstWatch = list.FileRecByIndex(0)->Thread;

    {
        // The lock is held around TerminateFileThread, and the block releases it before the state
        // queries below.
        const QMutexLocker lock(&list.FileThreads().lock());
        list.FileThreads().TerminateFileThread(first.toUpper());
    }
    EXPECT_EQ(list.FileStateByFileName(first), TFileState::fsFileClose);
    EXPECT_EQ(list.FileStateByFileName(second), TFileState::fsFileOpen);

    // Stopping the watch did not end the program: the script still reads its pipe and has to be
    // released here.
    endProgram(first);
    // The absence of a notice means something only once the watch is over and the queue has been
    // emptied.
    ASSERT_TRUE(finished(firstWatch));
    deliverPendingNotices();
    EXPECT_TRUE(m_receiver.recordIds.empty());
    EXPECT_EQ(list.FileStateByFileName(second), TFileState::fsFileOpen);

    endProgram(second);
    ASSERT_TRUE(waitUntil([&] { return !m_receiver.recordIds.empty(); }));
    EXPECT_EQ(m_receiver.recordIds, std::vector<qint64>{5000000002LL}) << "keys beyond 32 bits come back whole";
}

TEST_F(ShellOpenTest, FreedListOrGoneReceiverGetsNoNotice)
{
    const QString file = document("freed.txt");
    auto list = std::make_unique<TFileTrackingList>();
    ASSERT_EQ(list->Execute(file, 5, &m_receiver), TExecuteStatus::esSuccess);
    // This copy of the pointer keeps the watch readable after the list is destroyed on the next
    // line.
    const auto watch = list->FileRecByIndex(0)->Thread;
    list.reset();
    endProgram(file);
    ASSERT_TRUE(finished(watch));
    deliverPendingNotices();
    EXPECT_TRUE(m_receiver.recordIds.empty());

    // A receiver deleted while its program runs: the notice is dropped quietly.
    TFileTrackingList kept;
    auto receiver = std::make_unique<NoticeReceiver>();
    const QString other = document("other.txt");
    ASSERT_EQ(kept.Execute(other, 6, receiver.get()), TExecuteStatus::esSuccess);
    const auto otherWatch = kept.FileRecByIndex(0)->Thread;
    // From here the event has no receiver, yet the watch must still finish and the list must still
    // report the file as closed.
    receiver.reset();
    endProgram(other);
    ASSERT_TRUE(finished(otherWatch));
    deliverPendingNotices();
    EXPECT_EQ(kept.FileStateByFileName(other), TFileState::fsFileClose);
}

TEST_F(ShellOpenTest, UndecidedWatchIsReplacedAndOpenStateFollowsLocks)
{
    TFileTrackingList list;
    const QString file = document("sheet.txt");
    ASSERT_EQ(list.Execute(file, 9, &m_receiver), TExecuteStatus::esSuccess);
    const auto oldWatch = list.FileRecByIndex(0)->Thread;

    // Detached, the watch can no longer tell whether the program still has the file.
    list.DetachFromAllOpenFiles();
    // The watch finishes through the detaching alone; the script is still waiting on its pipe.
    ASSERT_TRUE(finished(oldWatch));
    EXPECT_EQ(list.FileStateByFileName(file), TFileState::fsFileOpenInconclusive);

    // The test plays a program that holds the file. flock belongs to the open file, so a lock
    // taken through this descriptor conflicts with an attempt through another one, even in the
    // same process. Closing the descriptor releases it.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_TRUE(list.IsFileOpenByIndex(0));
    ::close(fd);
    EXPECT_FALSE(list.IsFileOpenByIndex(0));

    // An inconclusive state allows a new start, where fsFileOpen would give esAlreadyOpen. The new
    // watch takes the old one's place, so both counts stay at 1.
    ASSERT_EQ(list.Execute(file, 10, &m_receiver), TExecuteStatus::esSuccess);
    EXPECT_EQ(list.FileStateByFileName(file), TFileState::fsFileOpen);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.FileThreads().Count(), 1);

    // Two programs read the pipe now; poke it until the watched one has ended.
    ASSERT_TRUE(waitUntil([&] {
        // One line may be taken by the script of the detached watch, which reports nothing. Each
        // round therefore writes again until the script started with id 10 has ended.
        const int pipe = ::open(QFile::encodeName(file + ".fifo").constData(), O_WRONLY | O_NONBLOCK);
        if (pipe >= 0) {
            // The result is ignored because the reader may have gone since the open; the next
            // round tries again.
            [[maybe_unused]] const ssize_t written = ::write(pipe, "x\n", 2);
            ::close(pipe);
        }
        return !m_receiver.recordIds.empty();
    }));
    ASSERT_TRUE(finished(list.FileRecByIndex(0)->Thread));
    deliverPendingNotices();
    // Id 9 must not appear, although its program has been running alongside.
    EXPECT_EQ(m_receiver.recordIds, std::vector<qint64>{10});
}

TEST_F(ShellOpenTest, FailedOpenCountsAsNotOpenAndMayBeRetried)
{
    SetDesktopHandlerOverride(root() + "no-such-program");
    TFileTrackingList list;
    const QString file = document("broken.txt");
    // Execute reports success even though the program cannot start. The failure is visible only
    // after the watch has finished, in execSucceeded.
    ASSERT_EQ(list.Execute(file, 3, &m_receiver), TExecuteStatus::esSuccess);
    ASSERT_TRUE(finished(list.FileRecByIndex(0)->Thread));
    EXPECT_FALSE(list.FileRecByIndex(0)->Thread->execSucceeded);
    // The document does exist on disk; this state stands for the failed opening.
    EXPECT_EQ(list.FileStateByFileName(file), TFileState::fsFileNotExist);
    EXPECT_FALSE(list.IsFileOpenByIndex(0));

    SetDesktopHandlerOverride(root() + "handler.sh");
    ASSERT_EQ(list.Execute(file, 4, &m_receiver), TExecuteStatus::esSuccess);
    EXPECT_EQ(list.Count(), 1);
    endProgram(file);
    ASSERT_TRUE(waitUntil([&] { return !m_receiver.recordIds.empty(); }));
    // Had the failed attempt posted a notice, its id 3 would stand in front of the 4.
    EXPECT_EQ(m_receiver.recordIds, std::vector<qint64>{4});
}

// The last constructor argument decides how a failure is reported: false leaves it to
// ExecuteSucceeded, true makes Execute throw.
TEST(ShellExecObj, ExecuteFailsWithTheFileNameWhenNothingStarts)
{
    SetDesktopHandlerOverride("/nonexistent/kv-handler");
    TShellExecObj quiet("/tmp/x.txt", {}, {}, true, false);
    quiet.Execute();
    EXPECT_FALSE(quiet.ExecuteSucceeded());
    EXPECT_FALSE(quiet.WaitSucceeded());

    TShellExecObj loud("/tmp/x.txt", {}, {}, true, true);
    try {
        loud.Execute();
        ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
        // Only the start of the message is compared; what follows the line break is left open.
        EXPECT_TRUE(e.message().startsWith("Unable to open /tmp/x.txt\n")) << e.message().toStdString();
    }
    // The override outlasts the objects above, so it is emptied for the tests that run afterwards.
    SetDesktopHandlerOverride({});
}

} // namespace
