#include "data/debuglog.h"

#include "data/formattabargs.h"
#include "platform/programinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLocale>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace std::chrono_literals;

constexpr auto WritePeriod = 5s;
constexpr auto RetryPause = 100ms;
constexpr int WriteAttempts = 3;
constexpr QLatin1String LineEnd("\r\n");

/// Writes `value` as `width` decimal digits (zero-padded) at `out`; returns the position after them.
char *writeDigits(char *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

/// The text of a stamp, kept on the stack until it is written into its line.
struct StampText
{
    char text[32];
    int length = 0;
    QLatin1StringView view() const { return QLatin1StringView(text, length); }
};

// Local time with milliseconds; "Z" at zero offset, else the offset as +hh:mm / -hh:mm.
// Every line carries one: the digits are written by hand, as a formatted print costs more than the line.
StampText formatStamp(qint64 msSinceEpoch, int offsetSeconds)
{
    using namespace std::chrono;
    const qint64 localMs = msSinceEpoch + qint64(offsetSeconds) * 1000;
    const auto day = floor<days>(milliseconds(localMs));
    const year_month_day date{sys_days(day)};
    const qint64 msOfDay = localMs - duration_cast<milliseconds>(day).count();
    const int minutes = std::abs(offsetSeconds) / 60;
    const char *const zone = offsetSeconds == 0 ? "Z" : offsetSeconds < 0 ? "-" : "+";

    StampText stamp;
    char *const text = stamp.text;
    constexpr int size = sizeof stamp.text;
    int length;
    const int year = int(date.year());
    if (year >= 0 && year <= 9999) {
        char *out = writeDigits(text, year, 4);
        *out++ = '-';
        out = writeDigits(out, int(unsigned(date.month())), 2);
        *out++ = '-';
        out = writeDigits(out, int(unsigned(date.day())), 2);
        *out++ = 'T';
        out = writeDigits(out, int(msOfDay / 3'600'000), 2);
        *out++ = ':';
        out = writeDigits(out, int(msOfDay / 60'000 % 60), 2);
        *out++ = ':';
        out = writeDigits(out, int(msOfDay / 1000 % 60), 2);
        *out++ = '.';
        out = writeDigits(out, int(msOfDay % 1000), 3);
        *out++ = *zone;
        length = int(out - text);
    } else {
        length = std::snprintf(text, size, "%04d-%02u-%02uT%02d:%02d:%02d.%03d%s", year,
                               unsigned(date.month()), unsigned(date.day()), int(msOfDay / 3'600'000),
                               int(msOfDay / 60'000 % 60), int(msOfDay / 1000 % 60), int(msOfDay % 1000), zone);
    }
    if (offsetSeconds != 0 && minutes / 60 < 100) {
        char *out = writeDigits(text + length, minutes / 60, 2);
        *out++ = ':';
        out = writeDigits(out, minutes % 60, 2);
        length = int(out - text);
    } else if (offsetSeconds != 0) {
        length += std::snprintf(text + length, size - length, "%02d:%02d", minutes / 60, minutes % 60);
    }
    stamp.length = length;
    return stamp;
}

StampText stampOf(const QDateTime &time)
{
    return formatStamp(time.toMSecsSinceEpoch(), time.offsetFromUtc());
}

// The stamp of now by the system clock. Asking the time zone costs more than a short line, so its
// offset is asked once per minute of UTC (offsets change only on whole minutes): the minute and
// its offset are kept together in one word, so no thread reads one without the other.
StampText systemStamp()
{
    static std::atomic<qint64> minuteAndOffset{-1};
    constexpr int OffsetBits = 20;
    constexpr qint64 OffsetBias = qint64(1) << (OffsetBits - 1);

    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const qint64 minute = ms / 60'000;
    qint64 known = minuteAndOffset.load(std::memory_order_relaxed);
    int offset;
    if (known >= 0 && known >> OffsetBits == minute) {
        offset = int((known & ((qint64(1) << OffsetBits) - 1)) - OffsetBias);
    } else {
        offset = QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc();
        minuteAndOffset.store(minute << OffsetBits | (offset + OffsetBias), std::memory_order_relaxed);
    }
    return formatStamp(ms, offset);
}

// Per-user state folder: the log may hold customer data, so it is not the shared temp folder.
QString defaultLogFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) // relative values are invalid by XDG rules
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/kestrovane/log");
}

// Creates every missing level of `path`, each readable by its owner only.
bool makeLogFolder(const QString &path)
{
    QString level = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    while (!QFileInfo::exists(level)) {
        missing.prepend(level);
        const QString parent = QFileInfo(level).path();
        if (parent == level)
            break;
        level = parent;
    }
    const QDir root;
    for (const QString &folder : std::as_const(missing)) {
        if (!root.mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
    }
    return true;
}

void addBounded(std::deque<QString> &lines, const QString &line, std::size_t bound, qint64 *dropped)
{
    while (lines.size() >= bound) {
        lines.pop_front();
        if (dropped)
            ++*dropped;
    }
    lines.push_back(line);
}

} // namespace

TDebugLog::TDebugLog()
{
    // Build one stamp now so that the time-zone state it needs is set up before this
    // object: as a static destroyed at exit, the log then still stamps its last write.
    stampOf(QDateTime::currentDateTime());
}

TDebugLog::~TDebugLog()
{
    {
        // No listener hears the last write: the windows listening may be gone already.
        const std::lock_guard lock(m_listenerLock);
        m_listeners.clear();
        m_listenerCount = 0;
    }
    {
        const std::lock_guard lock(m_writerLock);
        m_stopRequested = true;
    }
    m_writerWake.notify_all();
    if (m_writer.joinable())
        m_writer.join();
}

void TDebugLog::Add(const QString &msg, bool critical)
{
    AddPriority(msg, critical ? CriticalPriority : 0);
}

void TDebugLog::AddPriority(const QString &msg, int priority)
{
    const QStringView pieces[] = {msg};
    AddPriority(pieces, priority);
}

void TDebugLog::AddPriority(std::span<const QStringView> pieces, int priority)
{
    if (priority < m_logPriority.load())
        return;
    // One allocation for the whole line, stamp included: a line may hold a long statement.
    qsizetype size = 0;
    for (const QStringView piece : pieces)
        size += piece.size();
    QString line;
    line.reserve(sizeof(StampText::text) + 1 + size);
    appendStampNow(line);
    line += u'\t';
    for (const QStringView piece : pieces)
        line += piece;
    if (priority == CriticalPriority) {
        enqueue(m_criticalMessageQueue, line);
        addRecent(m_recentCriticalLog, line);
    }
    enqueue(m_messageQueue, line);
    addRecent(m_recentLog, line);

    if (m_listenerCount.load() == 0)
        return;
    // A listener may log or (un)register in turn, so it runs on a copy, without the lock.
    std::vector<TDebugListenerProc> listeners;
    {
        const std::lock_guard lock(m_listenerLock);
        listeners = m_listeners;
    }
    for (TDebugListenerProc listener : listeners)
        listener(line);
}

void TDebugLog::RegisterListener(TDebugListenerProc listener, bool unregister)
{
    if (!listener)
        return;
    if (unregister) {
        const std::lock_guard lock(m_listenerLock);
        const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
        if (found != m_listeners.end())
            m_listeners.erase(found);
        m_listenerCount = m_listeners.size();
        return;
    }
    {
        const std::lock_guard lock(m_listenerLock);
        m_listeners.push_back(listener);
        m_listenerCount = m_listeners.size();
    }
    QString recent = LogList();
    recent.chop(LineEnd.size());
    listener(recent);
}

void TDebugLog::ClearLog()
{
    const QDate today = now().date();
    for (FileKind kind : {FileKind::Normal, FileKind::Critical}) {
        const QString name = fileName(kind, today);
        if (!name.isEmpty() && QFile::exists(name))
            QFile::remove(name);
    }
}

QString TDebugLog::GetLastEntry() const
{
    const std::lock_guard lock(m_recentLog.lock);
    return m_recentLog.lines.empty() ? QString() : m_recentLog.lines.back();
}

QString TDebugLog::LogList() const
{
    return joinedRecent(m_recentLog);
}

QString TDebugLog::CriticalLogList() const
{
    return joinedRecent(m_recentCriticalLog);
}

QJsonObject TDebugLog::StandardLogListJSON() const
{
    return recentJson(m_recentLog, QStringLiteral("Log"));
}

QJsonObject TDebugLog::CriticalLogListJSON() const
{
    return recentJson(m_recentCriticalLog, QStringLiteral("CriticalLog"));
}

void TDebugLog::Flush()
{
    std::unique_lock lock(m_writerLock);
    // The writer itself may get here through a listener of its own failure report.
    if (!m_writer.joinable() || m_writerFinished || m_writer.get_id() == std::this_thread::get_id())
        return;
    const quint64 ticket = ++m_flushRequested;
    m_writerWake.notify_all();
    m_passDone.wait(lock, [&] { return m_flushServed >= ticket || m_writerFinished; });
}

bool TDebugLog::Enabled() const
{
    return m_enabled.load();
}

void TDebugLog::SetEnabled(bool enabled)
{
    if (!enabled) {
        m_enabled = false;
        return;
    }
    bool first = false;
    {
        const std::lock_guard lock(m_settingsLock);
        if (!m_initialized) {
            m_initialized = true;
            first = true;
            if (m_logFilename.isEmpty()) {
                if (m_logMask.isEmpty())
                    m_logMask = QFileInfo(GetModuleFileNameNoPrefix()).fileName();
                if (m_logPath.isEmpty())
                    m_logPath = defaultLogFolder();
            }
        }
    }
    m_enabled = true;
    if (!first)
        return;
    {
        const std::lock_guard lock(m_writerLock);
        m_writer = std::thread(&TDebugLog::writerLoop, this);
    }
    const QString program = GetModuleFileNameNoPrefix();
    AddPriority(FormatTabArgs(QStringLiteral("Starting %1 (%2)"),
                              QFileInfo(program).fileName() + u'\t'
                                  + FormatFileVersion(program, QStringLiteral("%1.%2.%3.%4"), 2)),
                0);
}

QString TDebugLog::LogFilename() const
{
    return fileName(FileKind::Normal, now().date());
}

void TDebugLog::SetLogFilename(const QString &fileName)
{
    const std::lock_guard lock(m_settingsLock);
    m_logFilename = fileName;
}

QString TDebugLog::LogPath() const
{
    const std::lock_guard lock(m_settingsLock);
    return m_logPath;
}

void TDebugLog::SetLogPath(const QString &path)
{
    const std::lock_guard lock(m_settingsLock);
    m_logPath = path;
}

QString TDebugLog::LogMask() const
{
    const std::lock_guard lock(m_settingsLock);
    return m_logMask;
}

void TDebugLog::SetLogMask(const QString &mask)
{
    const std::lock_guard lock(m_settingsLock);
    m_logMask = mask;
}

int TDebugLog::LogPriority() const
{
    return m_logPriority.load();
}

void TDebugLog::SetLogPriority(int priority)
{
    m_logPriority = priority;
}

void TDebugLog::SetClock(Clock clock)
{
    auto shared = clock ? std::make_shared<const Clock>(std::move(clock)) : nullptr;
    const std::lock_guard lock(m_settingsLock);
    m_hasClock = shared != nullptr;
    m_clock = std::move(shared);
}

QString TDebugLog::stampNow() const
{
    QString stamp;
    appendStampNow(stamp);
    return stamp;
}

void TDebugLog::appendStampNow(QString &line) const
{
    if (!m_hasClock.load()) {
        line += systemStamp().view();
        return;
    }
    std::shared_ptr<const Clock> clock;
    {
        const std::lock_guard lock(m_settingsLock);
        clock = m_clock;
    }
    line += (clock ? stampOf((*clock)()) : systemStamp()).view();
}

QDateTime TDebugLog::now() const
{
    std::shared_ptr<const Clock> clock;
    {
        const std::lock_guard lock(m_settingsLock);
        clock = m_clock;
    }
    return clock ? (*clock)() : QDateTime::currentDateTime();
}

QString TDebugLog::fileName(FileKind kind, const QDate &date) const
{
    QString path, mask, single;
    {
        const std::lock_guard lock(m_settingsLock);
        path = m_logPath;
        mask = m_logMask;
        single = m_logFilename;
    }
    if (path.isEmpty() || mask.isEmpty())
        return single;
    // Not QDate::toString: its calendar is a static that may be gone when a static log writes its last lines
    // at exit, and the day would be empty.
    const QString day = QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
    if (kind == FileKind::Critical)
        return path + u'/' + mask + QStringLiteral("_critical_") + day + QStringLiteral(".txt");
    return path + u'/' + mask + u'_' + day + QStringLiteral(".txt");
}

void TDebugLog::enqueue(FileQueue &queue, const QString &line)
{
    const std::lock_guard lock(queue.lock);
    // Bounded only while nothing drains the queue; an enabled, healthy log writes every pass.
    if (!m_enabled.load() || m_writeFailing.load())
        addBounded(queue.lines, line, MaxQueuedLines, &queue.dropped);
    else
        queue.lines.push_back(line);
}

void TDebugLog::writerLoop()
{
    std::unique_lock lock(m_writerLock);
    while (!m_stopRequested) {
        const quint64 serving = m_flushRequested;
        lock.unlock();
        writePass();
        lock.lock();
        m_flushServed = serving;
        m_passDone.notify_all();
        m_writerWake.wait_for(lock, WritePeriod, [this] {
            return m_stopRequested || m_flushRequested != m_flushServed;
        });
    }
    lock.unlock();
    writePass();
    lock.lock();
    m_writerFinished = true;
    m_passDone.notify_all();
}

void TDebugLog::writePass()
{
    if (!m_enabled.load())
        return;
    // The critical file first; when it cannot be written the normal one waits for the next pass.
    const bool written = writeQueue(m_criticalMessageQueue, FileKind::Critical)
                         && writeQueue(m_messageQueue, FileKind::Normal);
    m_writeFailing = !written;
    if (written)
        m_failureReported = false;
}

bool TDebugLog::writeQueue(FileQueue &queue, FileKind kind)
{
    std::deque<QString> batch;
    qint64 dropped = 0;
    {
        const std::lock_guard lock(queue.lock);
        if (queue.lines.empty() && queue.dropped == 0)
            return true;
        batch.swap(queue.lines);
        dropped = queue.dropped;
    }

    QString text;
    if (dropped > 0) {
        text += stampNow() + u'\t'
                + QStringLiteral("Debug log: %1 lines dropped while waiting to be written")
                      .arg(dropped)
                + LineEnd;
    }
    for (const QString &line : batch)
        text += line + LineEnd;

    QString failure;
    if (appendToFile(kind, text.toUtf8(), &failure)) {
        const std::lock_guard lock(queue.lock);
        queue.dropped -= dropped;
        return true;
    }

    // Keep the batch ahead of the lines logged meanwhile, within the bound.
    m_writeFailing = true;
    {
        const std::lock_guard lock(queue.lock);
        queue.lines.insert(queue.lines.begin(), std::make_move_iterator(batch.begin()),
                           std::make_move_iterator(batch.end()));
        while (queue.lines.size() > std::size_t(MaxQueuedLines)) {
            queue.lines.pop_front();
            ++queue.dropped;
        }
    }
    if (!m_failureReported) {
        m_failureReported = true;
        AddPriority(QStringLiteral("Debug log: cannot write ") + failure, CriticalPriority);
    }
    return false;
}

bool TDebugLog::appendToFile(FileKind kind, const QByteArray &text, QString *failure)
{
    for (int attempt = 1;; ++attempt) {
        const QString name = fileName(kind, now().date());
        if (name.isEmpty()) {
            *failure = QStringLiteral("(no file name): no log folder or file is set");
            return false;
        }
        // Creating the folder or the file is not retried: a second try would not fare better.
        const QString folder = QFileInfo(name).absolutePath();
        if (!makeLogFolder(folder)) {
            *failure = name + QStringLiteral(": cannot create the folder ") + folder;
            return false;
        }
        if (!QFile::exists(name)) {
            QFile created(name);
            if (!created.open(QIODevice::WriteOnly)) {
                *failure = name + QStringLiteral(": ") + created.errorString();
                return false;
            }
        }

        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(text) == text.size()
            && file.flush()) {
            file.close();
            return true;
        }
        *failure = name + QStringLiteral(": ") + file.errorString();
        if (attempt == WriteAttempts)
            return false;
        pauseBeforeRetry();
    }
}

void TDebugLog::pauseBeforeRetry()
{
    std::unique_lock lock(m_writerLock);
    m_writerWake.wait_for(lock, RetryPause, [this] { return m_stopRequested; });
}

void TDebugLog::addRecent(RecentList &list, const QString &line)
{
    const std::lock_guard lock(list.lock);
    addBounded(list.lines, line, MaxRecentLines, nullptr);
}

QString TDebugLog::joinedRecent(const RecentList &list)
{
    const std::lock_guard lock(list.lock);
    QString text;
    for (const QString &line : list.lines)
        text += line + LineEnd;
    return text;
}

QJsonObject TDebugLog::recentJson(const RecentList &list, const QString &key)
{
    std::deque<QString> lines;
    {
        const std::lock_guard lock(list.lock);
        lines = list.lines;
    }
    QJsonArray entries;
    for (const QString &line : lines) {
        const qsizetype tab = line.indexOf(u'\t');
        QJsonObject entry;
        entry.insert(QStringLiteral("Timestamp"), tab < 0 ? line : line.left(tab));
        entry.insert(QStringLiteral("Message"), tab < 0 ? QString() : line.mid(tab + 1));
        entries.append(entry);
    }
    return QJsonObject{{key, entries}};
}

TDebugLog &DebugLog()
{
    static TDebugLog log;
    return log;
}
