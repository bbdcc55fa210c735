#pragma once

#include "platform/exception.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

/** A failure of an item pool: the lock could not be taken, or a release went wrong. */
class TPoolException : public Exception
{
public:
    using Exception::Exception;
};

/** "Tagged Session Not Found": no member has the tag. */
class TPoolExceptionTagNotFound : public TPoolException
{
public:
    using TPoolException::TPoolException;
};

/** "Unlocked Tagged Session Not Found": every member with the tag is held. */
class TPoolExceptionUnlockedTagNotFound : public TPoolException
{
public:
    using TPoolException::TPoolException;
};

/** "Unable To Add Item To Pool, Max Count Exceeded". */
class TPoolExceptionMaxItemCount : public TPoolException
{
public:
    using TPoolException::TPoolException;
};

/**
 * The re-entrant lock of one pool. Enter() waits at most the time-out (5 s);
 * a holder that does not let go becomes a TPoolException, logged at priority 9,
 * instead of a hang.
 */
class TPoolCriticalSection
{
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{5000};

    explicit TPoolCriticalSection(std::chrono::milliseconds timeout = DefaultTimeout);
    TPoolCriticalSection(const TPoolCriticalSection &) = delete;
    TPoolCriticalSection &operator=(const TPoolCriticalSection &) = delete;

    /** Takes the lock for `callingMethod` ("PoolName:Operation"), which becomes its owner. */
    void Enter(const QString &callingMethod);
    /** Lets go once and clears the owner. */
    void Leave();
    /** The operation that entered last; empty when none holds the lock. */
    QString OwnedMethod() const;

private:
    std::recursive_timed_mutex m_monitor;
    const std::chrono::milliseconds m_timeout;
    mutable std::mutex m_ownerLock; // fOwnedMethod is read by the threads that wait
    QString fOwnedMethod;
};

/** Holds a TPoolCriticalSection for a scope; unlock() lets go early. */
class PoolCriticalSectionLocker
{
public:
    PoolCriticalSectionLocker(TPoolCriticalSection &section, const QString &callingMethod);
    ~PoolCriticalSectionLocker();
    PoolCriticalSectionLocker(const PoolCriticalSectionLocker &) = delete;
    PoolCriticalSectionLocker &operator=(const PoolCriticalSectionLocker &) = delete;

    void unlock();

private:
    TPoolCriticalSection &m_section;
    bool m_held = false;
};

enum TWakeUpKind { wkTimerExpired, wkEventTriggered };
using TWakeUpEvent = std::function<void(TWakeUpKind reason)>;

/**
 * A pool's maintenance thread. Created idle; Start() runs it. It waits on its
 * event for the interval (without limit while the interval is 0) and, when
 * woken by the time-out or by SetEvent() and not terminated, calls the wake-up
 * handler with wkTimerExpired and resets the event. A failing handler never
 * ends the thread.
 */
class TTimerThread
{
public:
    explicit TTimerThread(TWakeUpEvent wakeUpEvent);
    ~TTimerThread();
    TTimerThread(const TTimerThread &) = delete;
    TTimerThread &operator=(const TTimerThread &) = delete;

    qint64 Interval() const;
    /** A waiting thread starts its wait again with the new interval. */
    void SetInterval(qint64 milliseconds);
    bool Started() const;
    void Start();
    /** Signals the event: the thread wakes as if its interval had passed. */
    void SetEvent();
    void Terminate();
    /** Returns when the thread has ended; at once when it never started. */
    void WaitFor();

private:
    void Execute();

    TWakeUpEvent FWakeUpEvent;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    qint64 FInterval = 0;
    bool FEvent = false; // the manual-reset event
    bool m_terminated = false;
    bool m_intervalChanged = false;
    std::thread m_thread;
};

/** The non-template parts the pools share. */
namespace ItemPoolSupport {

/** A tag ending in "*" matches every tag beginning with the text before it; any
 *  other tag matches an equal tag. Letter case is ignored either way. */
bool TagMatches(const QString &pattern, const QString &tag);
/** `pattern` filled by FormatTabArgs; tabs inside a value would shift the placeholders, so they become blanks. */
QString LogText(const QString &pattern, const QStringList &values = {});
/** One pool line: the pool name, a tab and the text. */
void PoolLog(const QString &poolName, const QString &text, int priority);
/** A member's own line (a member does not know its pool). */
void MemberLog(const QString &text, int priority);
/** The user text of a failure. */
/** A date-time as the log shows it (the locale's short form). */
QString DateTimeText(const QDateTime &dateTime);
/** Whole seconds from `from` to `to`, rounded half away from zero. */
qint64 RoundedSeconds(const QDateTime &from, const QDateTime &to);
/** The JSON text of "HitPercentage": the number 0 before any grab, else e.g. "50.0%". */
QString HitPercentageJson(qint64 hits, qint64 misses);

/** Compact JSON object text whose members keep the order they were added in. */
class OrderedJsonObject
{
public:
    void add(const QString &key, const QJsonValue &value);
    /** `json` is already JSON text (a nested object or array). */
    void addRaw(const QString &key, const QString &json);
    QString text() const;

private:
    QStringList m_members;
};

} // namespace ItemPoolSupport

template <typename T>
class TItemPool;

/**
 * One entry of a TItemPool. The holder uses fItem exclusively while it holds
 * the member; the other fields belong to the pool and are read through the
 * accessors.
 */
template <typename T>
class TPoolMember
{
public:
    using Clock = std::function<QDateTime()>;

    TPoolMember(const TPoolMember &) = delete;
    TPoolMember &operator=(const TPoolMember &) = delete;

    /** The pooled object; may stay empty until the holder fills it. */
    T fItem{};

    /** Changes the tag; only while the member is held. */
    void SetTag(const QString &value);
    /** Names the holder's action, with the access time now and, when given, the user; only while held. */
    void SetAction(const QString &action, const QString &username = {});

    bool Locked() const { return fLocked.load(); }
    QDateTime LastAccessed() const;
    QString LastUser() const;
    QString Tag() const;
    QString Action() const;
    /** The member failed its test and is never handed out again. */
    bool Invalid() const;
    /** When the member last passed its test; null before. */
    QDateTime LastTestTime() const;
    /** How often the member was taken for reuse. */
    int LockCount() const;

private:
    friend class TItemPool<T>;

    explicit TPoolMember(const Clock *clock) : m_clock(clock) {}

    // A plain release clears the flag without the pool lock, so it is atomic.
    std::atomic<bool> fLocked{false};
    // The rest is guarded by m_lock: the holder names its action while the pool
    // reads the fields for a status or a collection.
    QDateTime fLastAccessed;
    QString fLastUser;
    QString fTag;
    QString fAction;
    bool fInvalid = false;
    QDateTime fLastTestTime;
    int fLockCount = 0;

    const Clock *m_clock;
    mutable std::mutex m_lock;
};

/**
 * A process-wide pool of reusable, expensive items found again by a text tag.
 *
 * Grab() hands out a free member whose tag matches, locked for the caller,
 * after testing it (TestItem) unless it passed a test less than TestThreshold
 * seconds ago; a member failing its test is marked invalid and never handed out
 * again. With AddIfNotFound a new member is created when none fits (waiting for
 * room while the pool is at MaxItems). GrabRetry() waits up to five times for a
 * busy tag before it creates a second member. Release() gives a member back,
 * with FreeItem also out of the pool.
 *
 * Every list operation runs under the pool's lock (5 s time-out). Item tests,
 * creation and destruction run outside it. Idle members leave the pool through
 * a collection (PerformGarbageCollection, or maintenance runs once a
 * MaintenanceInterval is set), and at a release that leaves more free members
 * than MaxIdleItems: the longest idle ones above that bound are freed then.
 *
 * "Now" and the waits of GrabRetry/AddNew come from SetClock/SetWaitFunction,
 * which tests replace; set them before the pool is shared between threads.
 */
template <typename T>
class TItemPool
{
public:
    using Member = TPoolMember<T>;
    using Clock = std::function<QDateTime()>;
    using WaitFunction = std::function<void(int milliseconds)>;

    static constexpr int GrabRetries = 5;
    static constexpr int AddWaits = 10;
    static constexpr int AddWaitStepMs = 500;

    explicit TItemPool(const QString &poolName = {}, int maxItems = 0);
    virtual ~TItemPool();
    TItemPool(const TItemPool &) = delete;
    TItemPool &operator=(const TItemPool &) = delete;

    /** The JSON object text of one member (called with the pool lock held). */
    virtual QString GetMemberStatusJSON(const Member &member) const;
    /** Collects up to MaintenanceIterations members, then RefreshSettings. */
    virtual void PerformMaintenance();

    /**
     * A locked member whose tag matches. Throws TPoolExceptionUnlockedTagNotFound
     * when matching members exist but all are held, TPoolExceptionTagNotFound when
     * none exists (both only without `addIfNotFound`).
     */
    virtual Member *Grab(const QString &user, const QString &tag, const QString &action, bool addIfNotFound);
    /** As Grab, waiting `retryWait` ms up to five times while the tag's members are all held. */
    virtual Member *GrabRetry(const QString &user, const QString &tag, int retryWait, bool addIfNotFound,
                              const QString &action);
    /** Gives `member` back and clears the reference; with `freeItem` it also leaves the pool and is destroyed. */
    virtual void Release(Member *&member, bool freeItem);
    /** Called at creation and after every maintenance run. */
    virtual void RefreshSettings() {}
    /** The member's tag as logs and the status show it. */
    virtual QString FormatTag(const Member &member) const { return member.Tag(); }

    /** Frees a free member with the tag; logs when there is none. */
    void ReleaseTag(const QString &tag);
    /** Adds a new member locked for `user`, waiting for room while the pool is full. */
    Member *AddNew(const QString &user, const QString &tag);
    /** Frees the first invalid member, else the longest idle one; true when one was freed. */
    bool PerformGarbageCollection();

    int Count() const;
    QString PoolName() const { return fPoolName; }
    int TestThreshold() const { return fTestThreshold.load(); }
    void SetTestThreshold(int seconds) { fTestThreshold.store(seconds); }
    int IdleConnectionThreshold() const { return fIdleConnectionThreshold.load(); }
    void SetIdleConnectionThreshold(int seconds);
    /** How many free members a release leaves in the pool at most; 0 leaves every one. */
    int MaxIdleItems() const { return fMaxIdleItems.load(); }
    void SetMaxIdleItems(int count) { fMaxIdleItems.store(std::max(count, 0)); }
    /** Minutes between maintenance runs; 0 runs none. */
    int MaintenanceInterval() const;
    void SetMaintenanceInterval(int minutes);
    int MaintenanceIterations() const { return fMaintenanceIterations.load(); }
    void SetMaintenanceIterations(int iterations) { fMaintenanceIterations.store(iterations); }
    int AverageTotalPoolCount() const;
    int AverageActivePoolCount() const;
    int HighestTotalPoolCount() const;
    int HighestActivePoolCount() const;
    bool FailFlag() const { return fFailFlag; }
    /** The pool's status as compact JSON object text, members in a fixed order. */
    QString StatusJSON() const;

    void SetClock(Clock clock) { *m_clock = std::move(clock); }
    void SetWaitFunction(WaitFunction wait) { m_wait = std::move(wait); }

protected:
    /** Fills a new member's item; the base leaves it empty. */
    virtual void CreateItem(Member &member) { Q_UNUSED(member); }
    /** Throws when the member's item is no longer usable. */
    virtual void TestItem(Member &member) { Q_UNUSED(member); }
    /** Destroys a member that has left the list. */
    virtual void DestroyItem(std::unique_ptr<Member> member) { member.reset(); }
    virtual bool CanFreeItem(const Member &member) { Q_UNUSED(member); return true; }

    QDateTime now() const { return (*m_clock)(); }
    QString method(const QString &operation) const { return fPoolName + u':' + operation; }
    void log(const QString &text, int priority) const { ItemPoolSupport::PoolLog(fPoolName, text, priority); }

    /**
     * Stops the maintenance thread and destroys the members. The destructor of a
     * class that overrides PerformMaintenance or DestroyItem calls it, so that no
     * maintenance runs on a half-destroyed pool and its own DestroyItem is used.
     */
    void shutdownPool();

private:
    Member *findItem(const QString &user, const QString &tag, bool *busyMatch);
    void takeStatisticsSample();
    void freeIdleAboveBound();
    void logFreeing(const Member &member) const;
    void onWakeUp(TWakeUpKind reason);
    int lockedCount() const; // pool lock held
    bool isFull() const;     // pool lock held
    std::unique_ptr<Member> takeOut(const Member *member); // pool lock held

    std::vector<std::unique_ptr<Member>> fItemList;
    std::atomic<int> fTestThreshold{60};
    std::atomic<int> fIdleConnectionThreshold{1800};
    std::atomic<int> fMaxIdleItems{0};
    mutable TPoolCriticalSection PoolCS;
    QString fPoolName;
    int fMaxItems = 0;
    bool fFailFlag = false;

protected:
    std::unique_ptr<TTimerThread> FTimerThread;

private:
    std::atomic<int> fMaintenanceIterations{3};
    // Statistics: changed and read under the pool lock.
    qint64 fRunningTotalPoolCount = 0;
    qint64 fRunningActivePoolCount = 0;
    int fHighestTotalPoolCount = 0;
    int fHighestActivePoolCount = 0;
    qint64 fPoolCountIterations = 0;
    qint64 fPoolHitCount = 0;
    qint64 fPoolMissCount = 0;

    std::shared_ptr<Clock> m_clock; // members keep a pointer to it
    WaitFunction m_wait;
    bool m_shutDown = false;
};

/**
 * An item pool that owns its items: each member's item is a std::unique_ptr<T>,
 * freed when the member is destroyed. Item destructors must not throw (a C++
 * destructor failure cannot be caught); an item logs its own failures.
 */
template <typename T>
class TObjectPool : public TItemPool<std::unique_ptr<T>>
{
public:
    using Base = TItemPool<std::unique_ptr<T>>;
    using typename Base::Member;

    using Base::Base;
    ~TObjectPool() override { this->shutdownPool(); }

protected:
    void DestroyItem(std::unique_ptr<Member> member) override
    {
        // The item goes first, then the member as the base destroys it.
        member->fItem.reset();
        Base::DestroyItem(std::move(member));
    }
};

// ---------------------------------------------------------------------------
// TPoolMember

template <typename T>
void TPoolMember<T>::SetTag(const QString &value)
{
    if (!fLocked.load()) {
        ItemPoolSupport::MemberLog(ItemPoolSupport::LogText(QStringLiteral("Tag Unlocked Item %1"), {LastUser()}), 1);
        return;
    }
    const std::lock_guard lock(m_lock);
    fTag = value;
}

template <typename T>
void TPoolMember<T>::SetAction(const QString &action, const QString &username)
{
    if (!fLocked.load()) {
        ItemPoolSupport::MemberLog(ItemPoolSupport::LogText(QStringLiteral("Action Unlocked Item %1"), {LastUser()}),
                                   1);
        return;
    }
    const QDateTime accessed = (*m_clock)();
    const std::lock_guard lock(m_lock);
    fAction = action;
    fLastAccessed = accessed;
    if (!username.isEmpty())
        fLastUser = username;
}

template <typename T>
QDateTime TPoolMember<T>::LastAccessed() const
{
    const std::lock_guard lock(m_lock);
    return fLastAccessed;
}

template <typename T>
QString TPoolMember<T>::LastUser() const
{
    const std::lock_guard lock(m_lock);
    return fLastUser;
}

template <typename T>
QString TPoolMember<T>::Tag() const
{
    const std::lock_guard lock(m_lock);
    return fTag;
}

template <typename T>
QString TPoolMember<T>::Action() const
{
    const std::lock_guard lock(m_lock);
    return fAction;
}

template <typename T>
bool TPoolMember<T>::Invalid() const
{
    const std::lock_guard lock(m_lock);
    return fInvalid;
}

template <typename T>
QDateTime TPoolMember<T>::LastTestTime() const
{
    const std::lock_guard lock(m_lock);
    return fLastTestTime;
}

template <typename T>
int TPoolMember<T>::LockCount() const
{
    const std::lock_guard lock(m_lock);
    return fLockCount;
}

// ---------------------------------------------------------------------------
// TItemPool

template <typename T>
TItemPool<T>::TItemPool(const QString &poolName, int maxItems)
    : fPoolName(poolName.isEmpty() ? QStringLiteral("DMPool") : poolName)
    , fMaxItems(maxItems)
    , m_clock(std::make_shared<Clock>([] { return QDateTime::currentDateTime(); }))
    , m_wait([](int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); })
{
    try {
        FTimerThread = std::make_unique<TTimerThread>([this](TWakeUpKind reason) { onWakeUp(reason); });
    } catch (const std::exception &e) {
        // The pool works without maintenance.
        log(ItemPoolSupport::LogText(QStringLiteral("TItemPool: Unable to create Timer thread: %1"),
                                     {messageOf(e)}),
            9);
    }
    // From here a derived class's override is not reached yet; such a class calls it itself.
    RefreshSettings();
}

template <typename T>
TItemPool<T>::~TItemPool()
{
    shutdownPool();
}

template <typename T>
void TItemPool<T>::shutdownPool()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    log(ItemPoolSupport::LogText(QStringLiteral("Destroy (%1)"), {QString::number(fItemList.size())}), 0);
    if (FTimerThread) {
        if (FTimerThread->Started()) {
            FTimerThread->Terminate();
            FTimerThread->WaitFor();
        }
        FTimerThread.reset();
    }
    // No other thread may use a pool that is being destroyed, so no lock is taken.
    std::vector<std::unique_ptr<Member>> members = std::move(fItemList);
    fItemList.clear();
    for (std::unique_ptr<Member> &member : members) {
        try {
            DestroyItem(std::move(member));
        } catch (...) {
            // Destruction goes on for the other members.
        }
    }
}

template <typename T>
QString TItemPool<T>::GetMemberStatusJSON(const Member &member) const
{
    ItemPoolSupport::OrderedJsonObject object;
    object.add(QStringLiteral("Duration"), QJsonValue(ItemPoolSupport::RoundedSeconds(member.LastAccessed(), now())));
    object.add(QStringLiteral("Status"), member.Locked() ? QStringLiteral("Locked") : QString());
    object.add(QStringLiteral("LockCount"), member.LockCount());
    object.add(QStringLiteral("Tag"), FormatTag(member));
    object.add(QStringLiteral("Last User"), member.LastUser());
    object.add(QStringLiteral("Last Action"), member.Action());
    return object.text();
}

template <typename T>
void TItemPool<T>::PerformMaintenance()
{
    try {
        const int count = Count();
        if (count > 0) {
            const int iterations = fMaintenanceIterations.load();
            log(ItemPoolSupport::LogText(QStringLiteral("Start PerformMaintenance, Max Iterations=%1, PoolCount=%2"),
                                         {QString::number(iterations), QString::number(count)}),
                0);
            for (int i = 0; i < iterations; ++i) {
                if (!PerformGarbageCollection())
                    break;
            }
            log(QStringLiteral("Finish PerformMaintenance"), 0);
        }
    } catch (...) {
        RefreshSettings();
        throw;
    }
    RefreshSettings();
}

template <typename T>
typename TItemPool<T>::Member *TItemPool<T>::Grab(const QString &user, const QString &tag, const QString &action,
                                                  bool addIfNotFound)
{
    bool busyMatch = false;
    if (Member *found = findItem(user, tag, &busyMatch)) {
        found->SetAction(action);
        PoolCriticalSectionLocker lock(PoolCS, method(QStringLiteral("Grab/FindItem")));
        ++fPoolHitCount;
        return found;
    }
    if (addIfNotFound) {
        Member *added = AddNew(user, tag);
        takeStatisticsSample();
        return added;
    }
    if (busyMatch)
        throw TPoolExceptionUnlockedTagNotFound(QStringLiteral("Unlocked Tagged Session Not Found"));
    throw TPoolExceptionTagNotFound(QStringLiteral("Tagged Session Not Found"));
}

template <typename T>
typename TItemPool<T>::Member *TItemPool<T>::GrabRetry(const QString &user, const QString &tag, int retryWait,
                                                       bool addIfNotFound, const QString &action)
{
    int retries = 0;
    for (;;) {
        try {
            return Grab(user, tag, action, false);
        } catch (const TPoolExceptionUnlockedTagNotFound &) {
            if (retries < GrabRetries) {
                ++retries;
                m_wait(std::max(retryWait, 0));
                continue;
            }
            if (!addIfNotFound)
                throw;
        } catch (const TPoolExceptionTagNotFound &) {
            if (!addIfNotFound)
                throw;
        }
        return Grab(user, tag, action, true);
    }
}

template <typename T>
void TItemPool<T>::Release(Member *&member, bool freeItem)
{
    try {
        if (!member)
            throw TPoolException(fPoolName + QStringLiteral(".Release: Member not assigned"));
        const QString lastUser = member->LastUser();
        bool wasLocked = true;
        if (freeItem) {
            PoolCriticalSectionLocker lock(PoolCS, method(QStringLiteral("Release")));
            wasLocked = member->fLocked.exchange(false);
            std::unique_ptr<Member> removed = takeOut(member);
            lock.unlock();
            member = nullptr;
            // A member that is not in this pool's list is not ours to destroy.
            if (removed)
                DestroyItem(std::move(removed));
            takeStatisticsSample();
        } else {
            wasLocked = member->fLocked.exchange(false);
            member = nullptr;
        }
        if (!wasLocked)
            log(ItemPoolSupport::LogText(QStringLiteral("Release Unlocked Item %1"), {lastUser}), 1);
        if (!freeItem)
            freeIdleAboveBound();
    } catch (const TPoolException &e) {
        throw TPoolException(e.message() + QStringLiteral(" ItemPool.Release()"), e.detail());
    } catch (const Exception &e) {
        throw Exception(e.message() + QStringLiteral(" ItemPool.Release()"), e.detail());
    } catch (const std::exception &e) {
        throw Exception(messageOf(e) + QStringLiteral(" ItemPool.Release()"));
    }
}

template <typename T>
void TItemPool<T>::ReleaseTag(const QString &tag)
{
    Member *found = nullptr;
    {
        PoolCriticalSectionLocker lock(PoolCS, method(QStringLiteral("ReleaseTag")));
        for (const std::unique_ptr<Member> &member : fItemList) {
            if (!member->Locked() && !member->Invalid() && ItemPoolSupport::TagMatches(tag, member->Tag())) {
                // Taken first, so no grab gets it between here and the release.
                member->fLocked.store(true);
                found = member.get();
                break;
            }
        }
    }
    if (!found) {
        log(QStringLiteral("Attempt to Release Item not in pool"), 1);
        return;
    }
    Release(found, true);
}

template <typename T>
typename TItemPool<T>::Member *TItemPool<T>::AddNew(const QString &user, const QString &tag)
{
    Member *added = nullptr;
    int waits = 0;
    for (;;) {
        {
            // The limit is checked under the same lock as the append, so racing adds cannot pass it.
            PoolCriticalSectionLocker lock(PoolCS, method(QStringLiteral("Grab/Add Item")));
            if (!isFull()) {
                std::unique_ptr<Member> member(new Member(m_clock.get()));
                member->fLocked.store(true);
                {
                    const std::lock_guard fields(member->m_lock);
                    member->fLastUser = user;
                    member->fTag = tag;
                    member->fLastAccessed = now();
                }
                added = member.get();
                fItemList.push_back(std::move(member));
                fHighestTotalPoolCount = std::max(fHighestTotalPoolCount, int(fItemList.size()));
                fHighestActivePoolCount = std::max(fHighestActivePoolCount, lockedCount());
                ++fPoolMissCount;
            }
        }
        if (added)
            break;
        PerformGarbageCollection();
        bool stillFull = false;
        {
            PoolCriticalSectionLocker lock(PoolCS, method(QStringLiteral("Grab/Add Item")));
            stillFull = isFull();
        }
        if (stillFull) {
            ++waits;
            if (waits > AddWaits) {
                const QString text = QStringLiteral("Unable To Add Item To Pool, Max Count Exceeded");
                log(text, 2);
                throw TPoolExceptionMaxItemCount(text);
            }
            m_wait(waits * AddWaitStepMs);
        }
    }

    try {
        CreateItem(*added);
        TestItem(*added);
    } catch (...) {
        std::unique_ptr<Member> removed;
        try {
            PoolCriticalSectionLocker lock(PoolCS, method(QStringLiteral("Grab/Add Item")));
            removed = takeOut(added);
            lock.unlock();
            if (removed)
                DestroyItem(std::move(removed));
        } catch (...) {
            // The creation failure is the one the caller needs to see.
        }
        throw;
    }
    return added;
}

template <typename T>
bool TItemPool<T>::PerformGarbageCollection()
{
    std::unique_ptr<Member> chosen;
    {
        PoolCriticalSectionLocker lock(PoolCS, method(QStringLiteral("PerformGarbageCollection")));
        const QDateTime current = now();
        const qint64 idleMs = qint64(fIdleConnectionThreshold.load()) * 1000;
        auto chosenAt = fItemList.end();
        QDateTime oldest;
        for (auto it = fItemList.begin(); it != fItemList.end(); ++it) {
            Member &member = **it;
            if (member.Invalid()) {
                chosenAt = it;
                break;
            }
            if (member.Locked())
                continue;
            const QDateTime accessed = member.LastAccessed();
            if (accessed.msecsTo(current) > idleMs && CanFreeItem(member)
                && (chosenAt == fItemList.end() || accessed < oldest)) {
                chosenAt = it;
                oldest = accessed;
            }
        }
        if (chosenAt == fItemList.end())
            return false;
        chosen = std::move(*chosenAt);
        fItemList.erase(chosenAt);
    }
    logFreeing(*chosen);
    try {
        DestroyItem(std::move(chosen));
    } catch (const std::exception &e) {
        log(ItemPoolSupport::LogText(QStringLiteral("PerformGarbageCollection Error: %1"),
                                     {messageOf(e)}),
            2);
        throw;
    }
    return true;
}

template <typename T>
int TItemPool<T>::Count() const
{
    PoolCriticalSectionLocker lock(PoolCS, method(QStringLiteral("Count")));
    return int(fItemList.size());
}

template <typename T>
void TItemPool<T>::SetIdleConnectionThreshold(int seconds)
{
    if (fIdleConnectionThreshold.exchange(seconds) != seconds)
        log(ItemPoolSupport::LogText(QStringLiteral("IdleConnectionThreshold=%1"), {QString::number(seconds)}), 0);
}

template <typename T>
int TItemPool<T>::MaintenanceInterval() const
{
    return FTimerThread ? int(FTimerThread->Interval() / 60000) : 0;
}

template <typename T>
void TItemPool<T>::SetMaintenanceInterval(int minutes)
{
    if (!FTimerThread)
        return;
    FTimerThread->SetInterval(minutes > 0 ? qint64(minutes) * 60000 : 0);
    if (minutes > 0 && !FTimerThread->Started())
        FTimerThread->Start();
}

template <typename T>
int TItemPool<T>::AverageTotalPoolCount() const
{
    PoolCriticalSectionLocker lock(PoolCS, method(QStringLiteral("AverageTotalPoolCount")));
    return fPoolCountIterations > 0 ? int(fRunningTotalPoolCount / fPoolCountIterations) : 0;
}

template <typename T>
int TItemPool<T>::AverageActivePoolCount() const
{
    PoolCriticalSectionLocker lock(PoolCS, method(QStringLiteral("AverageActivePoolCount")));
    return fPoolCountIterations > 0 ? int(fRunningActivePoolCount / fPoolCountIterations) : 0;
}

template <typename T>
int TItemPool<T>::HighestTotalPoolCount() const
{
    PoolCriticalSectionLocker lock(PoolCS, method(QStringLiteral("HighestTotalPoolCount")));
    return fHighestTotalPoolCount;
}

template <typename T>
int TItemPool<T>::HighestActivePoolCount() const
{
    PoolCriticalSectionLocker lock(PoolCS, method(QStringLiteral("HighestActivePoolCount")));
    return fHighestActivePoolCount;
}

template <typename T>
QString TItemPool<T>::StatusJSON() const
{
    PoolCriticalSectionLocker lock(PoolCS, method(QStringLiteral("DumpPoolItems")));
    const qint64 samples = fPoolCountIterations;
    ItemPoolSupport::OrderedJsonObject object;
    object.add(QStringLiteral("Name"), fPoolName);
    object.add(QStringLiteral("TotalCount"), int(fItemList.size()));
    object.add(QStringLiteral("TotalAverage"), samples > 0 ? int(fRunningTotalPoolCount / samples) : 0);
    object.add(QStringLiteral("TotalHighest"), fHighestTotalPoolCount);
    object.add(QStringLiteral("ActiveCount"), lockedCount());
    object.add(QStringLiteral("ActiveAverage"), samples > 0 ? int(fRunningActivePoolCount / samples) : 0);
    object.add(QStringLiteral("ActiveHighest"), fHighestActivePoolCount);
    object.addRaw(QStringLiteral("HitPercentage"), ItemPoolSupport::HitPercentageJson(fPoolHitCount, fPoolMissCount));
    if (!fItemList.empty()) {
        QStringList items;
        for (const std::unique_ptr<Member> &member : fItemList)
            items << GetMemberStatusJSON(*member);
        object.addRaw(QStringLiteral("Items"), u'[' + items.join(u',') + u']');
    }
    return object.text();
}

template <typename T>
typename TItemPool<T>::Member *TItemPool<T>::findItem(const QString &user, const QString &tag, bool *busyMatch)
{
    // Each failed test marks a member invalid, so the search ends.
    for (;;) {
        *busyMatch = false;
        Member *taken = nullptr;
        {
            PoolCriticalSectionLocker lock(PoolCS, method(QStringLiteral("Grab/FindItem")));
            for (const std::unique_ptr<Member> &member : fItemList) {
                if (member->Invalid())
                    continue;
                const bool matches = ItemPoolSupport::TagMatches(tag, member->Tag());
                if (member->Locked()) {
                    if (!tag.isEmpty() && matches)
                        *busyMatch = true;
                    continue;
                }
                if (!matches)
                    continue;
                member->fLocked.store(true);
                const std::lock_guard fields(member->m_lock);
                ++member->fLockCount;
                member->fLastAccessed = now();
                if (!user.isEmpty())
                    member->fLastUser = user;
                taken = member.get();
                break;
            }
        }
        if (!taken)
            return nullptr;

        const int threshold = fTestThreshold.load();
        const QDateTime tested = taken->LastTestTime();
        const QDateTime current = now();
        if (threshold > 0 && tested.isValid() && tested.msecsTo(current) < qint64(threshold) * 1000)
            return taken;
        try {
            TestItem(*taken);
            const std::lock_guard fields(taken->m_lock);
            taken->fLastTestTime = now();
            return taken;
        } catch (const std::exception &e) {
            {
                // It stays locked, so nobody takes it, until a collection frees it.
                PoolCriticalSectionLocker lock(PoolCS, method(QStringLiteral("Grab/FindItem")));
                const std::lock_guard fields(taken->m_lock);
                taken->fInvalid = true;
            }
            log(ItemPoolSupport::LogText(QStringLiteral("Mark Bad Item: %1"), {messageOf(e)}), 1);
        }
    }
}

template <typename T>
void TItemPool<T>::takeStatisticsSample()
{
    PoolCriticalSectionLocker lock(PoolCS, method(QStringLiteral("GetActiveCount")));
    fRunningTotalPoolCount += qint64(fItemList.size());
    fRunningActivePoolCount += lockedCount();
    ++fPoolCountIterations;
}

template <typename T>
void TItemPool<T>::freeIdleAboveBound()
{
    const int bound = fMaxIdleItems.load();
    if (bound <= 0)
        return;
    std::vector<std::unique_ptr<Member>> freed;
    {
        PoolCriticalSectionLocker lock(PoolCS, method(QStringLiteral("Release/MaxIdleItems")));
        std::vector<std::pair<QDateTime, const Member *>> idle;
        for (const std::unique_ptr<Member> &member : fItemList) {
            if (!member->Locked())
                idle.emplace_back(member->LastAccessed(), member.get());
        }
        if (int(idle.size()) <= bound)
            return;
        std::stable_sort(idle.begin(), idle.end(),
                         [](const auto &left, const auto &right) { return left.first < right.first; });
        int above = int(idle.size()) - bound;
        for (const auto &[accessed, member] : idle) {
            if (above == 0)
                break;
            if (!CanFreeItem(*member))
                continue;
            freed.push_back(takeOut(member));
            --above;
        }
    }
    for (std::unique_ptr<Member> &member : freed) {
        logFreeing(*member);
        try {
            DestroyItem(std::move(member));
        } catch (const std::exception &e) {
            // The release itself went through; the member is out of the pool either way.
            log(ItemPoolSupport::LogText(QStringLiteral("MaxIdleItems Free Error: %1"), {messageOf(e)}), 2);
        }
    }
}

template <typename T>
void TItemPool<T>::logFreeing(const Member &member) const
{
    log(ItemPoolSupport::LogText(QStringLiteral("Freeing Pool Item %1 %2 %3"),
                                 {FormatTag(member), QString::number(member.LockCount()),
                                  ItemPoolSupport::DateTimeText(member.LastAccessed())}),
        0);
}

template <typename T>
void TItemPool<T>::onWakeUp(TWakeUpKind reason)
{
    if (reason != wkTimerExpired)
        return;
    try {
        PerformMaintenance();
    } catch (...) {
        // The next run tries again; the failure is in the log already.
    }
}

template <typename T>
int TItemPool<T>::lockedCount() const
{
    return int(std::count_if(fItemList.begin(), fItemList.end(),
                             [](const std::unique_ptr<Member> &member) { return member->Locked(); }));
}

template <typename T>
bool TItemPool<T>::isFull() const
{
    return fMaxItems > 0 && int(fItemList.size()) >= fMaxItems;
}

template <typename T>
std::unique_ptr<typename TItemPool<T>::Member> TItemPool<T>::takeOut(const Member *member)
{
    const auto found = std::find_if(fItemList.begin(), fItemList.end(),
                                    [member](const std::unique_ptr<Member> &entry) { return entry.get() == member; });
    if (found == fItemList.end())
        return {};
    std::unique_ptr<Member> removed = std::move(*found);
    fItemList.erase(found);
    return removed;
}
