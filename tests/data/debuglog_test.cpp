/*
 * Runs TDebugLog against real files in a temporary folder, with a clock the tests set by hand.
 * Lines go in through Add or AddPriority, at once reach the in-memory lists and listeners, and
 * wait in queues until the log is enabled. Flush is the point after which the tests may read the
 * files, so it comes before nearly every file check. The helpers cut file text, list text and
 * listener calls into the same message lists, which lets one expectation be compared across all
 * three outputs.
 */
#include "data/debuglog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// A settable "now", read by the logging threads and the writer thread.
class FakeClock
{
public:
    void set(const QDateTime &time)
    {
        const std::lock_guard lock(m_lock);
        m_time = time;
    }
    QDateTime get() const
    {
        // The lock is taken here too, because a thread may read the time while the test sets a new
        // one; that is why the mutex is mutable.
        const std::lock_guard lock(m_lock);
        return m_time;
    }

private:
    mutable std::mutex m_lock;
    QDateTime m_time;
};

// The offset is in seconds east of UTC. The default, -5 * 3600 = -18000, makes stamps end in
// -05:00 whatever time zone the machine uses.
QDateTime at(int year, int month, int day, int h, int m, int s, int ms, int offset = -5 * 3600)
{
    return QDateTime(QDate(year, month, day), QTime(h, m, s, ms), QTimeZone(offset));
}

// What the listeners heard, with the thread each call ran in.
std::mutex g_heardLock;
// Both lists are guarded by g_heardLock and grow together, so entry i of g_heardThreads is the
// thread that delivered entry i of g_heard.
QStringList g_heard;
std::vector<std::thread::id> g_heardThreads;

// A listener is a plain function and cannot capture a fixture, so what it hears goes into globals.
// The fixture clears them before and after each test.
void recordLine(const QString &line)
{
    const std::lock_guard lock(g_heardLock);
    g_heard << line;
    g_heardThreads.push_back(std::this_thread::get_id());
}

QStringList heard()
{
    const std::lock_guard lock(g_heardLock);
    return g_heard;
}

void clearHeard()
{
    const std::lock_guard lock(g_heardLock);
    g_heard.clear();
    g_heardThreads.clear();
}

// A listener that answers "ping" by logging "pong" to the same log.
TDebugLog *g_echoLog = nullptr;
void echoListener(const QString &line)
{
    // The tab ties the match to a message that is exactly "ping". The "pong" line does not match,
    // so the nested Add ends the chain instead of recursing for ever.
    if (line.endsWith(QStringLiteral("\tping")))
        g_echoLog->Add(QStringLiteral("pong"));
}

// Cuts at the first tab only, so later tabs stay in the message. Text without a tab comes back
// whole, since indexOf gives -1 and mid then starts at 0.
QString messageOf(const QString &line)
{
    return line.mid(line.indexOf(u'\t') + 1);
}

QStringList messagesOf(const QStringList &lines)
{
    QStringList messages;
    for (const QString &line : lines)
        messages << messageOf(line);
    return messages;
}

// Drops the line that the first enabling logs, so tests can compare just their own messages. A
// test message must therefore not begin with "Starting ".
QStringList withoutStart(QStringList messages)
{
    messages.removeIf([](const QString &m) { return m.startsWith(QStringLiteral("Starting ")); });
    return messages;
}

// The lines of a log file; every line must end with CR LF.
QStringList fileLines(const QString &fileName)
{
    QFile file(fileName);
    // A file that is missing or cannot be opened counts as having no lines, so tests can check for
    // absent text without first checking that the file exists.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.isEmpty() || text.endsWith(QStringLiteral("\r\n"))) << qPrintable(fileName);
    // Text ending in CR LF splits into one empty piece too many: "a\r\nb\r\n" gives a, b and an
    // empty string. Empty text gives a single empty piece, so removeLast is valid there too and
    // leaves no lines.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

// Same split as for files, but for the text of LogList and CriticalLogList, where an empty list is
// an empty string.
QStringList recentLines(const QString &list)
{
    QStringList lines = list.split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

// Saves an environment variable and puts it back on leaving the scope, even when a failed ASSERT
// returns early. The name is kept as a pointer, so it must outlive the guard; string literals do.
class EnvironmentGuard
{
public:
    explicit EnvironmentGuard(const char *name)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name))
    {
    }
    ~EnvironmentGuard()
    {
        if (m_had)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    // Needed because qgetenv returns an empty value both for an unset variable and for one set to
    // nothing; only the former must be unset again.
    bool m_had;
    QByteArray m_value;
};

// Returns just the nine permission bits, for example 0700, or -1 when stat fails, which can equal
// no real mode.
int modeOf(const QString &path)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 0777);
}

// Gives each test a fresh folder and a clock stopped at 14:07:09.031 on 5 March 2024, so file
// names and stamps can be written out in full. The clock moves only when a test sets it.
class DebugLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        clearHeard();
        m_clock.set(at(2024, 3, 5, 14, 7, 9, 31));
    }
    void TearDown() override { clearHeard(); }

    // A log writing daily files "app_<date>.txt" into `folder` (default: the test folder).
    std::unique_ptr<TDebugLog> makeLog(const QString &folder = {})
    {
        auto log = std::make_unique<TDebugLog>();
        // The callback holds a pointer to the fixture, so the log must be destroyed before the
        // fixture is. The tests keep it in a local variable, which goes first.
        log->SetClock([this] { return m_clock.get(); });
        log->SetLogPath(folder.isEmpty() ? m_dir.path() : folder);
        log->SetLogMask(QStringLiteral("app"));
        return log;
    }
    // The day is the one on which the line is written, not the one on which it was logged. The
    // name matches only logs that use the mask "app".
    QString normalFile(const QString &day = QStringLiteral("2024-03-05")) const
    {
        return m_dir.filePath(QStringLiteral("app_%1.txt").arg(day));
    }
    QString criticalFile(const QString &day = QStringLiteral("2024-03-05")) const
    {
        return m_dir.filePath(QStringLiteral("app_critical_%1.txt").arg(day));
    }

    FakeClock m_clock;
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(DebugLogTest, keeps_lines_by_priority_and_sends_only_priority_9_to_critical)
{
    struct Case
    {
        const char *name;
        int logPriority;
        std::optional<bool> addCritical; // set: through Add, else AddPriority(priority)
        int priority;
        bool kept;
        bool critical;
    };
    // A line is kept when its priority is at least LogPriority: -1 fails against 0 but passes
    // against -5. Being critical does not bypass the floor, as 9 against 10 shows, and 10 is kept
    // without being critical.
    const Case cases[] = {
        {"ordinary Add below LogPriority 3", 3, false, 0, false, false},
        {"critical Add above LogPriority 3", 3, true, 0, true, true},
        {"priority 10 is an ordinary line", 0, std::nullopt, 10, true, false},
        {"priority 2 with LogPriority 0", 0, std::nullopt, 2, true, false},
        {"negative priority below 0", 0, std::nullopt, -1, false, false},
        {"negative priority with a negative floor", -5, std::nullopt, -1, true, false},
        {"priority 9 below LogPriority 10", 10, std::nullopt, 9, false, false},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, since all of them write the same message under the same
        // file names.
        const QString folder = m_dir.filePath(QString::number(index++));
        auto log = makeLog(folder);
        log->SetLogPriority(c.logPriority);
        log->RegisterListener(recordLine);
        log->SetEnabled(true);
        // Registration and the first enabling may each have called the listener; clearing here
        // leaves only what the probe causes.
        clearHeard();

        // Tests whether the optional is set, not its value: the first case holds false and still
        // goes through Add.
        if (c.addCritical)
            log->Add(QStringLiteral("probe"), *c.addCritical);
        else
            log->AddPriority(QStringLiteral("probe"), c.priority);
        log->Flush();

        const QString normal = folder + QStringLiteral("/app_2024-03-05.txt");
        const QString critical = folder + QStringLiteral("/app_critical_2024-03-05.txt");
        EXPECT_EQ(messagesOf(fileLines(normal)).contains("probe"), c.kept);
        EXPECT_EQ(messagesOf(recentLines(log->LogList())).contains("probe"), c.kept);
        EXPECT_EQ(messagesOf(heard()).count("probe"), c.kept ? 1 : 0);
        EXPECT_EQ(messagesOf(fileLines(critical)).contains("probe"), c.critical);
        EXPECT_EQ(messagesOf(recentLines(log->CriticalLogList())).contains("probe"), c.critical);
        log->RegisterListener(recordLine, true);
    }
}

TEST_F(DebugLogTest, stamps_local_time_with_offset_then_tab_then_message_as_given)
{
    struct Case
    {
        const char *name;
        QDateTime time;
        QString stamp;
    };
    // The last argument is the offset in seconds: -(3 * 3600 + 1800) is -12600, which must print
    // as -03:30. Offset 0 must print as Z, not as +00:00.
    const Case cases[] = {
        {"zero offset keeps Z", at(2024, 3, 5, 9, 4, 2, 7, 0), "2024-03-05T09:04:02.007Z"},
        {"east of UTC", at(2024, 3, 5, 23, 59, 59, 999, 2 * 3600), "2024-03-05T23:59:59.999+02:00"},
        {"west of UTC", at(2024, 3, 5, 14, 7, 9, 31), "2024-03-05T14:07:09.031-05:00"},
        {"half-hour offset", at(2024, 12, 31, 0, 0, 0, 0, -(3 * 3600 + 1800)),
         "2024-12-31T00:00:00.000-03:30"},
        {"afternoon hours run to 23", at(2024, 7, 1, 17, 30, 0, 500, 5 * 3600 + 1800),
         "2024-07-01T17:30:00.500+05:30"},
    };
    auto log = makeLog();
    // Characters outside ASCII, a tab and a bare line feed must all come through unchanged, so
    // neither a tab nor a line feed in a message can be taken for a separator.
    const QString message = QString::fromUtf8("Zürich €\twith tab\nand new line");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_clock.set(c.time);
        log->Add(message);
        EXPECT_EQ(log->GetLastEntry(), c.stamp + u'\t' + message);
    }

    // The system clock gives the same form, and the file holds the line as UTF-8 ending CR LF.
    log->SetClock(nullptr);
    log->Add(message);
    const QRegularExpression form(QStringLiteral(
        R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(Z|[+-]\d\d:\d\d)\t)"));
    // The real time cannot be known in advance, so the stamp is checked to lie between two
    // readings taken around the call.
    const QString before = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    log->Add(message);
    const QString after = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    // Read before enabling, because the first enabling logs a line of its own that would then be
    // the last entry.
    const QString last = log->GetLastEntry();
    EXPECT_TRUE(form.match(last).hasMatch()) << qPrintable(last);
    // The local time of the moment it was logged (the offset is compared by the cases above).
    EXPECT_LE(before.left(23), last.left(23));
    // The first 23 characters run from the year to the milliseconds. Their fixed width makes text
    // order the same as time order.
    EXPECT_GE(after.left(23), last.left(23));
    // A file name together with an empty path selects one fixed file instead of daily ones. Both
    // are set before enabling, so the queued lines go there.
    log->SetLogFilename(m_dir.filePath(QStringLiteral("single.txt")));
    log->SetLogPath(QString());
    log->SetEnabled(true);
    log->Flush();
    QFile file(m_dir.filePath(QStringLiteral("single.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains((last + QStringLiteral("\r\n")).toUtf8()));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
}

TEST_F(DebugLogTest, lines_logged_before_enabling_reach_the_first_files_with_their_own_stamps)
{
    auto log = makeLog();
    log->Add(QStringLiteral("early"));
    log->Add(QStringLiteral("early critical"), true);
    log->Flush(); // nothing runs yet: returns at once
    EXPECT_FALSE(QFile::exists(normalFile()));

    // Moving the clock before enabling tells the two times apart: the queued lines must keep
    // 14:07, while the start line gets 15:00.
    m_clock.set(at(2024, 3, 5, 15, 0, 0, 0));
    log->SetEnabled(true);
    log->Flush();

    const QStringList normal = fileLines(normalFile());
    ASSERT_EQ(normal.size(), 3);
    EXPECT_EQ(normal[0], "2024-03-05T14:07:09.031-05:00\tearly");
    EXPECT_EQ(normal[1], "2024-03-05T14:07:09.031-05:00\tearly critical");
    EXPECT_TRUE(normal[2].startsWith("2024-03-05T15:00:00.000-05:00\tStarting "));
    // The start line is not critical, so this file holds one line, identical to the one in the
    // normal file, stamp included.
    EXPECT_EQ(fileLines(criticalFile()), QStringList{normal[1]});
}

TEST_F(DebugLogTest, line_queued_before_midnight_and_written_after_goes_to_the_new_days_file)
{
    auto log = makeLog();
    m_clock.set(at(2024, 3, 5, 23, 59, 59, 900));
    log->Add(QStringLiteral("late"));
    // Midnight passes while the line is still queued. The file is chosen from the clock at writing
    // time, so the 5 March stamp ends up in the 6 March file and no file for 5 March appears.
    m_clock.set(at(2024, 3, 6, 0, 0, 0, 100));
    log->SetEnabled(true);
    log->Flush();

    EXPECT_FALSE(QFile::exists(normalFile()));
    const QStringList lines = fileLines(normalFile(QStringLiteral("2024-03-06")));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "2024-03-05T23:59:59.900-05:00\tlate");
    EXPECT_EQ(log->LogFilename(), normalFile(QStringLiteral("2024-03-06")));
}

TEST_F(DebugLogTest, first_enabling_logs_the_start_once_and_disabling_only_pauses_writing)
{
    auto log = makeLog();
    log->SetEnabled(true);
    log->Flush();
    log->SetEnabled(false);
    log->Add(QStringLiteral("while disabled"));
    log->Flush();
    // Flush returns while the log is disabled but leaves the line in the queue; the file so far
    // holds just the start line.
    EXPECT_EQ(withoutStart(messagesOf(fileLines(normalFile()))), QStringList());

    log->SetEnabled(true);
    log->Flush();
    const QStringList messages = messagesOf(fileLines(normalFile()));
    // Exactly two lines: the one held back, now written, and the start line from the first
    // enabling. Enabling again adds no second one.
    ASSERT_EQ(messages.size(), 2);
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The program name is escaped because a dot or plus in it would otherwise act as a pattern.
    // The part in brackets has the form 1.02.03.004.
    const QRegularExpression start(QStringLiteral(R"(^Starting %1 \(\d+\.\d\d\.\d\d\.\d{3}\)$)")
                                       .arg(QRegularExpression::escape(program)));
    EXPECT_TRUE(start.match(messages[0]).hasMatch()) << qPrintable(messages[0]);
    EXPECT_EQ(messages[1], "while disabled");
}

TEST_F(DebugLogTest, recent_lists_keep_the_last_100_lines)
{
    auto log = makeLog();
    EXPECT_EQ(log->LogList(), "");
    EXPECT_EQ(log->CriticalLogList(), "");
    EXPECT_EQ(log->GetLastEntry(), "");

    for (int i = 1; i <= 101; ++i)
        log->Add(QStringLiteral("line %1").arg(i), i % 2 == 1);

    const QStringList recent = recentLines(log->LogList());
    ASSERT_EQ(recent.size(), 100);
    EXPECT_EQ(messageOf(recent.first()), "line 2");
    EXPECT_EQ(messageOf(recent.last()), "line 101");
    EXPECT_EQ(messageOf(log->GetLastEntry()), "line 101");
    EXPECT_EQ(log->StandardLogListJSON()["Log"].toArray().size(), 100);

    const QStringList critical = recentLines(log->CriticalLogList());
    ASSERT_EQ(critical.size(), 51);
    EXPECT_EQ(messageOf(critical.first()), "line 1");
    EXPECT_EQ(messageOf(critical.last()), "line 101");

    for (int i = 102; i <= 160; ++i)
        log->Add(QStringLiteral("line %1").arg(i), true);
    const QStringList pushed = recentLines(log->CriticalLogList());
    ASSERT_EQ(pushed.size(), 100);
    EXPECT_EQ(messageOf(pushed.first()), "line 21");
}

TEST_F(DebugLogTest, json_lists_split_stamp_from_message_at_the_first_tab)
{
    auto log = makeLog();
    EXPECT_EQ(log->StandardLogListJSON(), QJsonObject({{"Log", QJsonArray()}}));
    EXPECT_EQ(log->CriticalLogListJSON(), QJsonObject({{"CriticalLog", QJsonArray()}}));

    log->Add(QStringLiteral("plain"));
    // Only the tab after the stamp separates the fields; the two tabs inside the message must stay
    // in Message.
    log->Add(QStringLiteral("a\tb\tc"), true);
    const QString stamp = QStringLiteral("2024-03-05T14:07:09.031-05:00");
    const QJsonObject plain{{"Timestamp", stamp}, {"Message", "plain"}};
    const QJsonObject tabbed{{"Timestamp", stamp}, {"Message", "a\tb\tc"}};
    EXPECT_EQ(log->StandardLogListJSON(), QJsonObject({{"Log", QJsonArray{plain, tabbed}}}));
    EXPECT_EQ(log->CriticalLogListJSON(), QJsonObject({{"CriticalLog", QJsonArray{tabbed}}}));
}

TEST_F(DebugLogTest, listener_gets_recent_log_on_registration_then_each_line_in_logging_thread)
{
    auto log = makeLog();
    log->RegisterListener(recordLine);
    // Registering calls the listener at once with the recent log, even when that is still empty.
    EXPECT_EQ(heard(), QStringList{""});

    log->Add(QStringLiteral("one"));
    log->Add(QStringLiteral("two"));
    clearHeard();
    log->RegisterListener(recordLine); // duplicates are allowed
    ASSERT_EQ(heard().size(), 1);
    // The recent log arrives as one string, without the final CR LF that LogList has, hence the
    // two characters cut off. Only the new registration is called, not the older one.
    EXPECT_EQ(heard()[0], log->LogList().chopped(2));

    clearHeard();
    std::thread::id logger;
    // The thread is joined before anything is compared, so logger and g_heardThreads can be read
    // without a lock. Two registrations mean two calls, both in the thread that logged.
    std::thread([&] {
        logger = std::this_thread::get_id();
        log->Add(QStringLiteral("from a thread"));
    }).join();
    EXPECT_EQ(messagesOf(heard()), QStringList({"from a thread", "from a thread"}));
    EXPECT_EQ(g_heardThreads, std::vector<std::thread::id>({logger, logger}));

    clearHeard();
    log->RegisterListener(recordLine, true); // removes one of the two registrations
    log->Add(QStringLiteral("three"));
    EXPECT_EQ(messagesOf(heard()), QStringList{"three"});
    log->RegisterListener(recordLine, true);
    log->Add(QStringLiteral("four"));
    // Still just "three": with the second registration gone, "four" reaches no listener.
    EXPECT_EQ(heard().size(), 1);
}

TEST_F(DebugLogTest, listener_may_log_from_inside_its_call)
{
    auto log = makeLog();
    g_echoLog = log.get();
    log->RegisterListener(echoListener);
    // The listener calls Add again before this call returns, so a log that held a plain mutex
    // while calling listeners would hang here. The order shows that "ping" is stored before
    // listeners hear of it.
    log->Add(QStringLiteral("ping"));
    EXPECT_EQ(messagesOf(recentLines(log->LogList())), QStringList({"ping", "pong"}));
    log->RegisterListener(echoListener, true);
    g_echoLog = nullptr;
}

TEST_F(DebugLogTest, single_log_file_gets_a_critical_line_twice_critical_batch_first)
{
    auto log = makeLog();
    const QString single = m_dir.filePath(QStringLiteral("one.txt"));
    // makeLog has set the test folder, so the path is emptied again; otherwise this would not be
    // the single-file setup.
    log->SetLogPath(QString());
    log->SetLogFilename(single);
    log->Add(QStringLiteral("critical"), true);
    log->Add(QStringLiteral("ordinary"));
    log->SetEnabled(true);
    log->Flush();

    EXPECT_EQ(log->LogPath(), ""); // a set file name keeps the default folder out
    EXPECT_EQ(log->LogFilename(), single);
    // A critical line sits in both queues. With one file for both, the critical queue is written
    // first, then the normal one with "critical" and "ordinary".
    EXPECT_EQ(withoutStart(messagesOf(fileLines(single))),
              QStringList({"critical", "critical", "ordinary"}));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"one.txt"});
}

TEST_F(DebugLogTest, clear_log_deletes_only_todays_files)
{
    auto log = makeLog();
    const QString yesterday = normalFile(QStringLiteral("2024-03-04"));
    {
        // Opening for writing is enough to create yesterday's file, which must outlive both
        // ClearLog calls.
        QFile old(yesterday);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    }
    log->ClearLog(); // no file of today yet: nothing happens
    EXPECT_TRUE(QFile::exists(yesterday));

    log->SetEnabled(true);
    log->Add(QStringLiteral("kept in memory"), true);
    log->Flush();
    ASSERT_TRUE(QFile::exists(normalFile()));
    ASSERT_TRUE(QFile::exists(criticalFile()));

    log->ClearLog();
    EXPECT_FALSE(QFile::exists(normalFile()));
    EXPECT_FALSE(QFile::exists(criticalFile()));
    EXPECT_TRUE(QFile::exists(yesterday));
    // Clearing removes files only; the recent list in memory keeps its lines.
    EXPECT_EQ(messageOf(log->GetLastEntry()), "kept in memory");

    log->Add(QStringLiteral("after clearing"));
    log->Flush();
    // The file is created anew by the next write. Start lines are not filtered out here, which
    // shows that clearing does not cause another one.
    EXPECT_EQ(messagesOf(fileLines(normalFile())), QStringList{"after clearing"});
}

TEST_F(DebugLogTest, destruction_writes_what_is_queued_only_when_enabled)
{
    struct Case
    {
        const char *name;
        bool enable;
        bool disableBeforeEnd;
        bool written;
    };
    const Case cases[] = {
        {"enabled", true, false, true},
        {"disabled again", true, true, false},
        {"never enabled", false, false, false},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = m_dir.filePath(QString::number(index++));
        {
            auto log = makeLog(folder);
            if (c.enable) {
                log->SetEnabled(true);
                // Makes sure the start line is written before the log may be disabled again, so
                // that later only "last words" is in question.
                log->Flush();
            }
            if (c.disableBeforeEnd)
                log->SetEnabled(false);
            // The log is destroyed at the end of this block, with no Flush in between, so what the
            // files hold afterwards is the destructor's work.
            log->Add(QStringLiteral("last words"), true);
        }
        const QString day = QStringLiteral("2024-03-05.txt");
        EXPECT_EQ(messagesOf(fileLines(folder + "/app_" + day)).contains("last words"), c.written);
        EXPECT_EQ(messagesOf(fileLines(folder + "/app_critical_" + day)).contains("last words"),
                  c.written);
        // Setting a path and queuing lines must not create the folder; that waits for writing.
        if (!c.enable) {
            EXPECT_FALSE(QFileInfo::exists(folder));
        }
    }
}

TEST_F(DebugLogTest, lines_from_concurrent_threads_all_reach_the_file_in_each_threads_order)
{
    constexpr int threadCount = 4;
    constexpr int linesPerThread = 500;
    auto log = makeLog();
    log->SetEnabled(true);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&log, t] {
            // Every 50th line is critical, giving 10 for each thread and 40 in the critical file.
            // Those lines also count among the 2000 in the normal file.
            for (int i = 0; i < linesPerThread; ++i)
                log->AddPriority(QStringLiteral("%1:%2").arg(t).arg(i), i % 50 == 0 ? 9 : 1);
            // Each thread flushes while others may still be logging, so Flush must cope with
            // several callers at once.
            log->Flush();
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    log->Flush();

    const QStringList messages = withoutStart(messagesOf(fileLines(normalFile())));
    ASSERT_EQ(messages.size(), threadCount * linesPerThread);
    // Holds the next number due from each thread. Threads may interleave freely, but "2:37" is
    // accepted only after "2:36"; with the exact total above, this rules out lost and repeated
    // lines.
    std::vector<int> next(threadCount, 0);
    for (const QString &message : messages) {
        const int t = message.section(u':', 0, 0).toInt();
        ASSERT_EQ(message.section(u':', 1).toInt(), next[t]) << qPrintable(message);
        ++next[t];
    }
    EXPECT_EQ(fileLines(criticalFile()).size(), threadCount * linesPerThread / 50);
}

TEST_F(DebugLogTest, unwritable_folder_keeps_every_line_and_reports_the_failure_once)
{
    struct Case
    {
        const char *name;
        bool needsNonRoot; // root writes into a read-only folder anyway
        // Each case brings its own way to make writing fail and the matching way to undo it. An
        // ASSERT that fails inside one of these leaves only the lambda, not the test.
        std::function<void(const QString &)> block;
        std::function<void(const QString &)> unblock;
    };
    const Case cases[] = {
        {"log folder is a file", false,
         [](const QString &folder) {
             QFile file(folder);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         [](const QString &folder) { ASSERT_TRUE(QFile::remove(folder)); }},
        {"log folder is read-only", true,
         [](const QString &folder) {
             ASSERT_TRUE(QDir().mkdir(folder));
             // Without the write bit the folder can still be entered and listed, but no file can
             // be created in it.
             ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
         },
         [](const QString &folder) {
             ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner
                                                           | QFile::ExeOwner));
         }},
        {"today's file is read-only", true,
         [](const QString &folder) {
             ASSERT_TRUE(QDir().mkdir(folder));
             QFile file(folder + "/app_2024-03-05.txt");
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.setPermissions(QFile::ReadOwner));
         },
         [](const QString &folder) {
             ASSERT_TRUE(QFile::setPermissions(folder + "/app_2024-03-05.txt",
                                               QFile::ReadOwner | QFile::WriteOwner));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::geteuid() == 0) {
            std::cout << "[ skipped  ] " << c.name << ": running as root\n";
            continue;
        }
        // The case's position in the array names its folder. This works because c is a reference
        // into the array, not a copy.
        const QString folder = m_dir.filePath(QString::number(&c - cases));
        const QString normalName = folder + "/app_2024-03-05.txt";
        c.block(folder);
        auto log = makeLog(folder);
        log->Add(QStringLiteral("one"));
        log->SetEnabled(true);
        log->Flush();
        log->Add(QStringLiteral("two"));
        log->Flush();
        // Three flushes fail in a row, yet the critical list below must hold a single report.
        log->Flush();

        // Only the start of the report is compared; the reason after the last colon is left open
        // because it differs between cases.
        const QString expectedReport = "Debug log: cannot write " + normalName + ": ";
        auto isReport = [&](const QString &m) { return m.startsWith(expectedReport); };
        const QStringList critical = messagesOf(recentLines(log->CriticalLogList()));
        ASSERT_EQ(critical.size(), 1);
        EXPECT_TRUE(isReport(critical[0])) << qPrintable(critical[0]);
        EXPECT_EQ(fileLines(normalName), QStringList());

        c.unblock(folder);
        // Nothing but another Flush is needed after unblocking: the log tries again and writes
        // what it kept. The report was logged after "one" failed and before "two" came, so it
        // stands between them.
        log->Flush();
        const QStringList normal = withoutStart(messagesOf(fileLines(normalName)));
        ASSERT_EQ(normal.size(), 3);
        EXPECT_EQ(normal[0], "one");
        EXPECT_TRUE(isReport(normal[1])) << qPrintable(normal[1]);
        EXPECT_EQ(normal[2], "two");
        EXPECT_EQ(messagesOf(fileLines(folder + "/app_critical_2024-03-05.txt")), critical);
    }
}

TEST_F(DebugLogTest, default_folder_is_per_user_state_folder_created_private)
{
    struct Case
    {
        const char *name;
        std::optional<QString> stateHome; // relative to the test folder when not absolute
        QString expectedFolder;           // relative to the test folder
        QStringList createdLevels;        // relative to the test folder
    };
    const Case cases[] = {
        {"XDG_STATE_HOME set", QStringLiteral("/xdg"), "xdg/kestrovane/log",
         {"xdg", "xdg/kestrovane", "xdg/kestrovane/log"}},
        {"XDG_STATE_HOME unset", std::nullopt, "home/.local/state/kestrovane/log",
         {"home/.local", "home/.local/state", "home/.local/state/kestrovane",
          "home/.local/state/kestrovane/log"}},
        {"relative XDG_STATE_HOME is ignored", QStringLiteral("relative/state"),
         "home/.local/state/kestrovane/log", {"home/.local/state/kestrovane/log"}},
    };
    // The loop below changes both variables for the whole process; the guards restore them when
    // the test ends.
    const EnvironmentGuard stateGuard("XDG_STATE_HOME");
    const EnvironmentGuard homeGuard("HOME");
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString home = m_dir.filePath(QStringLiteral("home"));
        // HOME must exist before the log starts, so that .local and the levels below it are the
        // ones the log itself creates.
        ASSERT_TRUE(QDir().mkpath(home));
        qputenv("HOME", QFile::encodeName(home));
        if (!c.stateHome)
            qunsetenv("XDG_STATE_HOME");
        else if (c.stateHome->startsWith(u'/'))
            qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir.path() + *c.stateHome));
        else
            qputenv("XDG_STATE_HOME", QFile::encodeName(*c.stateHome));

        {
            // Built without makeLog, so that folder and mask take their default values. The
            // environment has to be ready by now.
            TDebugLog log;
            log.SetClock([this] { return m_clock.get(); });
            log.SetEnabled(true);
            log.Flush();
            const QString folder = m_dir.filePath(c.expectedFolder);
            EXPECT_EQ(log.LogPath(), folder);
            EXPECT_EQ(log.LogMask(), program);
            EXPECT_EQ(log.LogFilename(), folder + '/' + program + "_2024-03-05.txt");
            EXPECT_EQ(fileLines(log.LogFilename()).size(), 1);
            // Checks the levels in between as well as the last one: each folder the log had to
            // create must be open to its owner only.
            for (const QString &level : c.createdLevels)
                EXPECT_EQ(modeOf(m_dir.filePath(level)), 0700) << qPrintable(level);
        }
        // Two cases use the same folder under home. Removing it makes the next case create its
        // levels again instead of finding them there.
        QDir(home).removeRecursively();
    }
}

TEST_F(DebugLogTest, queues_stay_bounded_while_disabled_and_first_write_says_how_many_were_dropped)
{
    constexpr int extra = 5;
    auto log = makeLog();
    // Critical lines enter both queues, so one loop overfills both by five. The oldest go first:
    // n1 to n5 are lost and n6 is the first to survive.
    for (int i = 1; i <= TDebugLog::MaxQueuedLines + extra; ++i)
        log->Add(QStringLiteral("n%1").arg(i), true);
    log->SetEnabled(true);
    log->Flush();

    const QString note =
        QStringLiteral("Debug log: %1 lines dropped while waiting to be written").arg(extra);
    for (const QString &file : {criticalFile(), normalFile()}) {
        SCOPED_TRACE(qPrintable(file));
        const QStringList messages = withoutStart(messagesOf(fileLines(file)));
        // The full queue plus the note, which comes before the surviving lines. The start line
        // does not push out another line or raise the count of five.
        ASSERT_EQ(messages.size(), TDebugLog::MaxQueuedLines + 1);
        EXPECT_EQ(messages[0], note);
        EXPECT_EQ(messages[1], QStringLiteral("n%1").arg(extra + 1));
        EXPECT_EQ(messages.last(), QStringLiteral("n%1").arg(TDebugLog::MaxQueuedLines + extra));
    }

    // Once enabled and writing, the bound no longer applies and no note repeats.
    for (int i = 1; i <= 10; ++i)
        log->Add(QStringLiteral("m%1").arg(i));
    log->Flush();
    EXPECT_EQ(withoutStart(messagesOf(fileLines(normalFile()))).count(note), 1);
}

TEST(DebugLogInstance, is_one_process_wide_instance)
{
    TDebugLog *seen[4] = {};
    std::vector<std::thread> threads;
    // Four threads may make the first call at the same moment, when a second instance could arise.
    // Each writes only its own slot, and the slots are read after the joins, so no lock is needed.
    for (TDebugLog *&slot : seen)
        threads.emplace_back([&slot] { slot = &DebugLog(); });
    for (std::thread &thread : threads)
        thread.join();
    for (TDebugLog *log : seen)
        EXPECT_EQ(log, &DebugLog());
}
