/*
 * Supplies the parts the pool templates share: the time-limited pool lock, the maintenance thread,
 * and helpers for tag matching, log lines and status JSON. The lock keeps its owner's name under a
 * second, briefly held mutex, so a thread that times out can report who entered last. The
 * maintenance thread sleeps on a condition variable whose flags are guarded by one mutex, and it
 * runs its handler with that mutex released.
 */
#include "data/itempool.h"

#include "data/debuglog.h"
#include "data/formattabargs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>

namespace {

// The JSON text of one value, escaped as QJsonDocument escapes it.
QString jsonValueText(const QJsonValue &value)
{
    // The value is wrapped in an array because a JSON document takes an array or object at the
    // top; cutting off the two brackets leaves the bare value.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

// ---------------------------------------------------------------------------
// TPoolCriticalSection

TPoolCriticalSection::TPoolCriticalSection(std::chrono::milliseconds timeout)
    : m_timeout(timeout)
{
}

void TPoolCriticalSection::Enter(const QString &callingMethod)
{
    if (!m_monitor.try_lock_for(m_timeout)) {
        const QString text = ItemPoolSupport::LogText(
            QStringLiteral("Unable to acquire Pool Critical Section, Owned Method=%1, Calling Method=%2"),
            {OwnedMethod(), callingMethod});
        DebugLog().AddPriority(text, TDebugLog::CriticalPriority);
        throw TPoolException(text);
    }
    const std::lock_guard lock(m_ownerLock);
    fOwnedMethod = callingMethod;
}

void TPoolCriticalSection::Leave()
{
    {
        // The name is cleared while the lock is still held; after the unlock this could wipe the
        // name the next holder has just written.
        const std::lock_guard lock(m_ownerLock);
        fOwnedMethod.clear();
    }
    m_monitor.unlock();
}

QString TPoolCriticalSection::OwnedMethod() const
{
    const std::lock_guard lock(m_ownerLock);
    return fOwnedMethod;
}

PoolCriticalSectionLocker::PoolCriticalSectionLocker(TPoolCriticalSection &section, const QString &callingMethod)
    : m_section(section)
{
    m_section.Enter(callingMethod);
    m_held = true;
}

PoolCriticalSectionLocker::~PoolCriticalSectionLocker()
{
    unlock();
}

void PoolCriticalSectionLocker::unlock()
{
    if (m_held) {
        m_held = false;
        m_section.Leave();
    }
}

// ---------------------------------------------------------------------------
// TTimerThread

TTimerThread::TTimerThread(TWakeUpEvent wakeUpEvent)
    : FWakeUpEvent(std::move(wakeUpEvent))
{
}

TTimerThread::~TTimerThread()
{
    Terminate();
    WaitFor();
}

qint64 TTimerThread::Interval() const
{
    const std::lock_guard lock(m_lock);
    return FInterval;
}

void TTimerThread::SetInterval(qint64 milliseconds)
{
    {
        const std::lock_guard lock(m_lock);
        FInterval = milliseconds;
        // Lets the waiting thread tell this wake-up from an event, so it restarts its wait without
        // calling the handler.
        m_intervalChanged = true;
    }
    m_wake.notify_all();
}

bool TTimerThread::Started() const
{
    const std::lock_guard lock(m_lock);
    return m_thread.joinable();
}

void TTimerThread::Start()
{
    const std::lock_guard lock(m_lock);
    // The terminated flag is never reset, so the object cannot be started again after Terminate();
    // a second Start() on a running thread does nothing.
    if (!m_thread.joinable() && !m_terminated)
        m_thread = std::thread([this] { Execute(); });
}

void TTimerThread::SetEvent()
{
    {
        const std::lock_guard lock(m_lock);
        FEvent = true;
    }
    m_wake.notify_all();
}

void TTimerThread::Terminate()
{
    {
        const std::lock_guard lock(m_lock);
        m_terminated = true;
        FEvent = true;
    }
    m_wake.notify_all();
}

void TTimerThread::WaitFor()
{
    std::thread thread;
    {
        const std::lock_guard lock(m_lock);
        // A thread cannot join itself, so a call made from the wake-up handler returns at once.
        if (!m_thread.joinable() || m_thread.get_id() == std::this_thread::get_id())
            return;
        // Moved out so that the join runs without m_lock, which Execute() has to take again before
        // it can end.
        thread = std::move(m_thread);
    }
    thread.join();
}

void TTimerThread::Execute()
{
    std::unique_lock lock(m_lock);
    while (!m_terminated) {
        m_intervalChanged = false;
        const auto woken = [this] { return FEvent || m_terminated || m_intervalChanged; };
        bool expired = false;
        // wait_for returns the predicate's value, so false means the time ran out with no flag
        // set.
        if (FInterval > 0)
            expired = !m_wake.wait_for(lock, std::chrono::milliseconds(FInterval), woken);
        else
            m_wake.wait(lock, woken); // an interval of 0: no periodic runs, only the event
        if (m_terminated)
            break;
        if (!expired && !FEvent)
            continue; // the interval changed: wait again with the new one
        // The handler may run long or call back into this object, for instance SetInterval(),
        // which would deadlock if m_lock were still held.
        lock.unlock();
        try {
            if (FWakeUpEvent)
                FWakeUpEvent(wkTimerExpired);
        } catch (...) {
            // A failed run never ends the thread.
        }
        lock.lock();
        // Termination has its own flag, so this reset cannot cancel a Terminate() made while the
        // handler ran.
        FEvent = false;
    }
}

// ---------------------------------------------------------------------------
// Shared helpers

namespace ItemPoolSupport {

bool TagMatches(const QString &pattern, const QString &tag)
{
    // A lone "*" leaves an empty prefix and matches every tag, while an empty pattern matches only
    // an empty tag.
    if (pattern.endsWith(u'*'))
        return tag.startsWith(QStringView(pattern).chopped(1), Qt::CaseInsensitive);
    return tag.compare(pattern, Qt::CaseInsensitive) == 0;
}

QString LogText(const QString &pattern, const QStringList &values)
{
    QStringList safe;
    safe.reserve(values.size());
    for (QString value : values)
        safe << value.replace(u'\t', u' ');
    return FormatTabArgs(pattern, safe.join(u'\t'));
}

void PoolLog(const QString &poolName, const QString &text, int priority)
{
    DebugLog().AddPriority(poolName + u'\t' + text, priority);
}

void MemberLog(const QString &text, int priority)
{
    DebugLog().AddPriority(text, priority);
}

QString DateTimeText(const QDateTime &dateTime)
{
    return QLocale().toString(dateTime, QLocale::ShortFormat);
}

qint64 RoundedSeconds(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    return std::llround(double(from.msecsTo(to)) / 1000.0);
}

QString HitPercentageJson(qint64 hits, qint64 misses)
{
    const qint64 total = hits + misses;
    if (total <= 0)
        return QStringLiteral("0");
    // Tenths of a percent in whole numbers, rounded half up, so no binary fraction decides the digit.
    const qint64 tenths = (hits * 2000 + total) / (2 * total);
    // 1 hit and 2 misses give (2000 + 3) / 6 = 333 tenths, split here into 33 and 3 for "33.3%"
    // with the locale's decimal point.
    const QString text = QString::number(tenths / 10) + QLocale().decimalPoint() + QString::number(tenths % 10)
                         + u'%';
    return jsonValueText(text);
}

void OrderedJsonObject::add(const QString &key, const QJsonValue &value)
{
    addRaw(key, jsonValueText(value));
}

void OrderedJsonObject::addRaw(const QString &key, const QString &json)
{
    // Nothing looks for an earlier member, so a key added twice appears twice in the text.
    m_members << jsonValueText(key) + u':' + json;
}

QString OrderedJsonObject::text() const
{
    return u'{' + m_members.join(u',') + u'}';
}

} // namespace ItemPoolSupport
