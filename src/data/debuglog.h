#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringView>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

/** Receives every new debug-log line, in the thread that logged it. */
using TDebugListenerProc = void (*)(const QString &line);

/**
 * The process-wide diagnostic log. Lines are stamped with the local time, kept
 * in two recent lists (all lines, critical lines) and handed to listeners at
 * once; once enabled, a writer thread appends them every 5 seconds to a daily
 * normal file and, for priority 9, a daily critical file. Callers never wait
 * for the disk and never see a failure of the log.
 *
 * Priorities: 0 information, 1 slow operations and unexpected data, 2 caught
 * errors, 9 critical. Anything below LogPriority() is dropped.
 */
class TDebugLog
{
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int CriticalPriority = 9;
    static constexpr int MaxRecentLines = 100;
    /** Bound of each file queue while the log is disabled or its writes fail. */
    static constexpr int MaxQueuedLines = 20000;

    TDebugLog();
    ~TDebugLog();
    TDebugLog(const TDebugLog &) = delete;
    TDebugLog &operator=(const TDebugLog &) = delete;

    /** Logs at priority 9 when `critical`, else at 0. */
    void Add(const QString &msg, bool critical = false);
    void AddPriority(const QString &msg, int priority);
    /** AddPriority of the message made of `pieces` one after another, written straight into the line. */
    void AddPriority(std::span<const QStringView> pieces, int priority);

    /**
     * Appends `listener` and calls it at once with the recent lines joined by
     * CR LF (empty text when there are none); with `unregister`, removes the
     * first registration of `listener` instead.
     */
    void RegisterListener(TDebugListenerProc listener, bool unregister = false);

    /** Deletes today's normal and critical files when they exist. */
    void ClearLog();
    QString GetLastEntry() const;

    /** The recent lines, oldest first, each followed by CR LF. */
    QString LogList() const;
    /** The recent critical lines, oldest first, each followed by CR LF. */
    QString CriticalLogList() const;
    /** {"Log":[{"Timestamp":…,"Message":…}, …]} over the recent lines. */
    QJsonObject StandardLogListJSON() const;
    /** {"CriticalLog":[…]} over the recent critical lines. */
    QJsonObject CriticalLogListJSON() const;

    /**
     * Makes the writer thread write now and returns once that pass is done.
     * Does nothing before the first enabling (no writer runs yet).
     */
    void Flush();

    bool Enabled() const;
    /** The first enabling fills the default folder and mask, starts the writer, logs the start. */
    void SetEnabled(bool enabled);
    /** Today's normal file; the file given to SetLogFilename when LogPath or LogMask is empty. */
    QString LogFilename() const;
    void SetLogFilename(const QString &fileName);
    QString LogPath() const;
    void SetLogPath(const QString &path);
    QString LogMask() const;
    void SetLogMask(const QString &mask);
    int LogPriority() const;
    void SetLogPriority(int priority);

    /** Replaces the source of "now" (stamps and file dates); tests use it. */
    void SetClock(Clock clock);

private:
    enum class FileKind { Normal, Critical };

    struct FileQueue
    {
        std::mutex lock;
        std::deque<QString> lines;
        qint64 dropped = 0; // lines pushed out by the bound, not yet reported in a file
    };

    struct RecentList
    {
        mutable std::mutex lock;
        std::deque<QString> lines;
    };

    QDateTime now() const;
    /// The stamp a line logged now gets.
    QString stampNow() const;
    /// Appends the stamp a line logged now gets.
    void appendStampNow(QString &line) const;
    QString fileName(FileKind kind, const QDate &date) const;
    void enqueue(FileQueue &queue, const QString &line);
    void writerLoop();
    void writePass();
    bool writeQueue(FileQueue &queue, FileKind kind);
    bool appendToFile(FileKind kind, const QByteArray &text, QString *failure);
    void pauseBeforeRetry();

    static void addRecent(RecentList &list, const QString &line);
    static QString joinedRecent(const RecentList &list);
    static QJsonObject recentJson(const RecentList &list, const QString &key);

    std::atomic<bool> m_enabled{false};
    std::atomic<int> m_logPriority{0};
    std::atomic<bool> m_writeFailing{false};

    mutable std::mutex m_settingsLock;
    bool m_initialized = false;
    QString m_logFilename;
    QString m_logPath;
    QString m_logMask;
    std::shared_ptr<const Clock> m_clock; // null: the system clock
    // Whether m_clock is set, read without the lock by every line (most programs never set one).
    std::atomic<bool> m_hasClock{false};

    std::mutex m_listenerLock;
    std::vector<TDebugListenerProc> m_listeners;
    // How many listeners m_listeners holds, read without the lock by every line.
    std::atomic<std::size_t> m_listenerCount{0};

    RecentList m_recentLog;
    RecentList m_recentCriticalLog;
    FileQueue m_messageQueue;
    FileQueue m_criticalMessageQueue;

    // Writer thread state, guarded by m_writerLock.
    std::mutex m_writerLock;
    std::condition_variable m_writerWake;
    std::condition_variable m_passDone;
    bool m_stopRequested = false;
    bool m_writerFinished = false;
    quint64 m_flushRequested = 0;
    quint64 m_flushServed = 0;
    std::thread m_writer;

    bool m_failureReported = false; // writer thread only
};

/** The process-wide log, created at the first call. */
TDebugLog &DebugLog();
