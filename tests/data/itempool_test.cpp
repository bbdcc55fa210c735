/*
 * Exercises a pool of tagged, reusable objects: grabbing and releasing, retesting, collecting idle
 * members, statistics and status text, together with the timer thread and the named lock it relies
 * on. Most tests take their pool from makePool, where a wait is recorded and moves a fake clock,
 * so half an hour of idleness passes at once and waits compare exactly. Probe is the pooled
 * object, and switches on ProbePool make creating, testing or freeing it fail. The fixture also
 * captures the process log, since several outcomes show only there. The timer, lock and
 * concurrency tests use real threads and real time.
 */
#include "data/itempool.h"

#include "data/debuglog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

// A settable "now" shared by the pool and the test; read from several threads.
class FakeClock
{
public:
    explicit FakeClock(const QDateTime &start) : m_time(start) {}
    // Returns a copy made under the lock, so a pool thread can read the time while the test
    // advances it.
    QDateTime now() const
    {
        const std::lock_guard lock(m_lock);
        return m_time;
    }
    void advanceMs(qint64 ms)
    {
        const std::lock_guard lock(m_lock);
        m_time = m_time.addMSecs(ms);
    }

private:
    // Mutable because now() is const and still has to lock.
    mutable std::mutex m_lock;
    QDateTime m_time;
};

// Log lines without their time stamp, as heard by a listener of the process log.
std::mutex g_linesLock;
// Global because the listener is a plain function without access to the fixture. Hold g_linesLock
// for each access: pool threads may log while a test reads.
QStringList g_lines;

void hearLine(const QString &line)
{
    const std::lock_guard lock(g_linesLock);
    // Cuts through the first tab, so "time, tab, DMPool, tab, text" becomes "DMPool, tab, text". A
    // line without a tab stays whole, as indexOf() then gives -1 and mid() starts at 0.
    g_lines << line.mid(line.indexOf(u'\t') + 1);
}

// Hands out a copy, so callers can search the lines without holding the lock.
QStringList heardLines()
{
    const std::lock_guard lock(g_linesLock);
    return g_lines;
}

// The pooled object of the tests: counts its holders and its own destruction.
struct Probe
{
    explicit Probe(std::shared_ptr<std::atomic<int>> destroyed) : destroyedCount(std::move(destroyed)) {}
    ~Probe() { ++*destroyedCount; }

    // Shared with the pool and the test, because the count is raised in the destructor and may be
    // read when both item and pool are gone.
    std::shared_ptr<std::atomic<int>> destroyedCount;
    // Goes up after a grab and down before the release; a value other than 0 before going up means
    // two threads hold the same member.
    std::atomic<int> holders{0};
    std::atomic<int> uses{0};
    bool broken = false;
};

class ProbePool : public TObjectPool<Probe>
{
public:
    ProbePool(const QString &name, int maxItems) : TObjectPool<Probe>(name, maxItems) {}
    // Has to happen here and not be left to the base destructor: by then the mutex and condition
    // variable below are destroyed, and virtual calls no longer reach the overrides of this class,
    // which the maintenance thread uses.
    ~ProbePool() override { shutdownPool(); }

    // Each Probe gets a reference to this counter. A test that destroys the pool has to copy the
    // pointer first.
    std::shared_ptr<std::atomic<int>> destroyed = std::make_shared<std::atomic<int>>(0);
    // Counts calls of TestItem, including those that throw.
    std::atomic<int> tests{0};
    bool failCreate = false;
    bool failTestOfNew = false;
    bool refuseFree = false;

    // Maintenance runs seen, for waiting on the maintenance thread.
    std::mutex runsLock;
    // Signalled after maintenanceRuns has changed; wait on it with runsLock and a check of that
    // count, as the run may be over before the wait begins.
    std::condition_variable runsChanged;
    int maintenanceRuns = 0;

    // Dereferences the timer thread without a check, so set a maintenance interval before calling
    // it.
    void wakeMaintenance() { FTimerThread->SetEvent(); }
    bool maintenanceStarted() const { return FTimerThread && FTimerThread->Started(); }

    // The base run comes first and the count after it, so whoever sees the count go up can rely on
    // the idle members having been freed.
    void PerformMaintenance() override
    {
        TObjectPool<Probe>::PerformMaintenance();
        {
            const std::lock_guard lock(runsLock);
            ++maintenanceRuns;
        }
        runsChanged.notify_all();
    }

protected:
    // With failCreate the exception leaves before a Probe exists, so the destroyed count stays at
    // 0 in that case.
    void CreateItem(Member &member) override
    {
        if (failCreate)
            throw Exception(QStringLiteral("cannot connect"));
        member.fItem = std::make_unique<Probe>(destroyed);
    }
    void TestItem(Member &member) override
    {
        ++tests;
        if (member.fItem && member.fItem->broken)
            throw Exception(QStringLiteral("connection lost"));
        // LockCount is 0 until a member is reused, which singles out the test made right after
        // creation. The item exists at that point and has to be destroyed when this throws.
        if (failTestOfNew && member.LockCount() == 0)
            throw Exception(QStringLiteral("new connection unusable"));
    }
    bool CanFreeItem(const Member &) override { return !refuseFree; }
};

using Member = ProbePool::Member;

// Each test gets a new clock, an empty list of waits and an empty list of heard lines. Tests that
// loop over cases within one body have to clear the waits or lines themselves.
class ItemPoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log belongs to the whole process, so the priority is remembered and put back in
        // TearDown, or it would carry over into other tests.
        m_savedPriority = DebugLog().LogPriority();
        DebugLog().SetLogPriority(0);
        DebugLog().RegisterListener(hearLine);
        // Taken only after the registration: hearLine locks the same mutex for the replayed lines,
        // and a std::mutex cannot be locked twice by one thread.
        const std::lock_guard lock(g_linesLock);
        g_lines.clear(); // the recent lines the registration replayed
    }
    void TearDown() override
    {
        DebugLog().RegisterListener(hearLine, true);
        DebugLog().SetLogPriority(m_savedPriority);
    }

    // A pool on the fake clock whose waits are recorded and advance that clock.
    std::unique_ptr<ProbePool> makePool(const QString &name = {}, int maxItems = 0)
    {
        auto pool = std::make_unique<ProbePool>(name, maxItems);
        // The lambda holds its own reference to the clock, so the clock lives as long as the pool
        // needs it.
        pool->SetClock([clock = m_clock] { return clock->now(); });
        // This captures the fixture and writes m_waits without a lock. The pool must therefore not
        // outlive the test, and waits are expected on the test's own thread.
        pool->SetWaitFunction([this](int ms) {
            m_waits.push_back(ms);
            m_clock->advanceMs(ms);
            // The hook sees the number of the wait, counted from 1, after the clock has moved on
            // and before the pool searches again.
            if (m_onWait)
                m_onWait(int(m_waits.size()));
        });
        return pool;
    }

    // A fixed moment in UTC, so no daylight saving change can shift the differences the tests
    // calculate.
    std::shared_ptr<FakeClock> m_clock =
        std::make_shared<FakeClock>(QDateTime(QDate(2024, 3, 5), QTime(9, 30), QTimeZone::utc()));
    std::vector<int> m_waits;
    std::function<void(int waitNumber)> m_onWait;

private:
    int m_savedPriority = 0;
};

// --------------------------------------------------------------------------

TEST_F(ItemPoolTest, TagsMatchIgnoringCaseAndStarMatchesPrefix)
{
    struct Case
    {
        const char *name;
        QString memberTag;
        QString wanted;
        bool found;
    };
    const QList<Case> cases{
        {"equal", QStringLiteral("MAIN/SYSDBA"), QStringLiteral("MAIN/SYSDBA"), true},
        {"equal in other case", QStringLiteral("MAIN/SYSDBA"), QStringLiteral("main/SysDba"), true},
        {"different", QStringLiteral("MAIN/SYSDBA"), QStringLiteral("MAIN/BOB"), false},
        {"no prefix match without star", QStringLiteral("MAIN/SYSDBA"), QStringLiteral("MAIN/SYS"), false},
        {"user pattern, one app type", QStringLiteral("MAIN/BOB/2000"), QStringLiteral("Main/Bob/*"), true},
        {"user pattern, other app type", QStringLiteral("main/bob/2050"), QStringLiteral("MAIN/BOB/*"), true},
        {"user pattern, longer user name", QStringLiteral("MAIN/BOBBY/2000"), QStringLiteral("MAIN/BOB/*"), false},
        {"user pattern, other alias", QStringLiteral("BRANCH/BOB/2000"), QStringLiteral("MAIN/BOB/*"), false},
        {"star alone", QStringLiteral("anything"), QStringLiteral("*"), true},
        {"star inside is literal", QStringLiteral("MAIN/BOB/2000"), QStringLiteral("MAIN/*/2000"), false},
        {"empty finds empty", QString(), QString(), true},
        {"empty finds no tagged member", QStringLiteral("MAIN"), QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto pool = makePool();
        // The member is created under one tag and freed; the second grab may not add, so it
        // succeeds only if the wanted text matches that tag.
        Member *created = pool->Grab(QStringLiteral("bob"), c.memberTag, QStringLiteral("Login"), true);
        pool->Release(created, false);
        // A failed search ends in an exception and not in a null pointer, so an empty optional
        // stands for "not found".
        std::optional<Member *> grabbed;
        try {
            grabbed = pool->Grab(QStringLiteral("bob"), c.wanted, QStringLiteral("Find"), false);
        } catch (const TPoolExceptionTagNotFound &) {
        }
        EXPECT_EQ(grabbed.has_value(), c.found);
        // Still one member: neither a hit nor a failed search has added another.
        EXPECT_EQ(pool->Count(), 1);
    }
}

TEST_F(ItemPoolTest, ReleasedMemberIsReusedForItsTagAndOtherTagsGetNewMembers)
{
    auto pool = makePool();
    Member *first = pool->Grab(QStringLiteral("ann"), QStringLiteral("MAIN/SYSDBA"), QStringLiteral("Login"), true);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Locked());
    EXPECT_EQ(first->LastUser(), QStringLiteral("ann"));
    EXPECT_EQ(first->LockCount(), 0);
    EXPECT_EQ(first->Action(), QString()); // a new member gets no action until its holder names one
    Probe *item = first->fItem.get();
    // Release() sets the caller's pointer to null. The copy keeps the address, which stays valid
    // while the pool owns the member.
    Member *kept = first;
    pool->Release(first, false);
    EXPECT_EQ(first, nullptr);
    EXPECT_FALSE(kept->Locked());

    m_clock->advanceMs(7000);
    Member *again = pool->Grab(QStringLiteral("bob"), QStringLiteral("main/sysdba"), QStringLiteral("RunQuery"), true);
    EXPECT_EQ(again, kept);
    EXPECT_EQ(again->fItem.get(), item);
    // Counts reuses rather than grabs: 0 after the grab that created the member, 1 after this one.
    EXPECT_EQ(again->LockCount(), 1);
    EXPECT_EQ(again->LastUser(), QStringLiteral("bob"));
    EXPECT_EQ(again->Action(), QStringLiteral("RunQuery"));
    EXPECT_EQ(again->LastAccessed(), m_clock->now());

    Member *other = pool->Grab(QStringLiteral("bob"), QStringLiteral("BRANCH/SYSDBA"), QStringLiteral("Login"), true);
    // The free members are of no use for another tag, and the one for MAIN is held anyway, so the
    // pool grows to two.
    EXPECT_NE(other, again);
    EXPECT_EQ(pool->Count(), 2);
    pool->Release(other, false);
    pool->Release(again, false);
}

TEST_F(ItemPoolTest, GrabWithoutAddingTellsMissingFromBusy)
{
    auto pool = makePool();
    try {
        pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), false);
        FAIL() << "no member exists";
    } catch (const TPoolExceptionTagNotFound &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tagged Session Not Found"));
    }
    Member *held = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), true);
    try {
        // The lower-case "a" finds the tag "A", so the answer is "busy" and not "missing". The two
        // cases have exception types of their own because GrabRetry waits for one and not for the
        // other.
        pool->Grab(QStringLiteral("bob"), QStringLiteral("a"), QStringLiteral("x"), false);
        FAIL() << "the only member is held";
    } catch (const TPoolExceptionUnlockedTagNotFound &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unlocked Tagged Session Not Found"));
    }
    EXPECT_EQ(pool->Count(), 1);
    pool->Release(held, false);
}

TEST_F(ItemPoolTest, GrabRetryWaitsFiveTimesForABusyTagOnly)
{
    enum class Outcome { Member, UnlockedNotFound, NotFound };
    struct Case
    {
        const char *name;
        bool holdTag;
        bool addIfNotFound;
        std::vector<int> waits;
        Outcome outcome;
        int countAfter;
    };
    const std::vector<int> fiveWaits(5, 50);
    // Waiting makes sense only if someone may give the tag back, so an unknown tag is decided at
    // once. The counts include the member held throughout: 2 where one is added, 1 where the grab
    // fails.
    const QList<Case> cases{
        {"busy tag, adding: second member after five waits", true, true, fiveWaits, Outcome::Member, 2},
        {"busy tag, not adding: fails after five waits", true, false, fiveWaits, Outcome::UnlockedNotFound, 1},
        {"unknown tag, adding: new member at once", false, true, {}, Outcome::Member, 2},
        {"unknown tag, not adding: fails at once", false, false, {}, Outcome::NotFound, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through all four cases, so the waits of the case before have to go.
        m_waits.clear();
        auto pool = makePool();
        // In the unknown-tag cases a member with tag Z is held, which shows that a busy pool alone
        // does not cause waiting; the tag has to be busy.
        Member *held = pool->Grab(QStringLiteral("ann"), c.holdTag ? QStringLiteral("A") : QStringLiteral("Z"),
                                  QStringLiteral("Login"), true);
        Outcome outcome = Outcome::Member;
        Member *got = nullptr;
        try {
            got = pool->GrabRetry(QStringLiteral("bob"), QStringLiteral("A"), 50, c.addIfNotFound,
                                  QStringLiteral("Login"));
        } catch (const TPoolExceptionUnlockedTagNotFound &) {
            outcome = Outcome::UnlockedNotFound;
        } catch (const TPoolExceptionTagNotFound &) {
            outcome = Outcome::NotFound;
        }
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(m_waits, c.waits);
        EXPECT_EQ(pool->Count(), c.countAfter);
        if (got) {
            EXPECT_NE(got, held);
            EXPECT_EQ(got->Tag(), QStringLiteral("A"));
            pool->Release(got, false);
        }
        pool->Release(held, false);
    }
}

TEST_F(ItemPoolTest, GrabRetryTakesAMemberReleasedWhileItWaits)
{
    auto pool = makePool();
    Member *held = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("Login"), true);
    // Needed for the comparison below, since releasing inside the hook sets held to null.
    Member *expected = held;
    // Called from within GrabRetry on the same thread. The release in the third wait is noticed by
    // the search that follows, so there are three waits instead of five and no second member is
    // made.
    m_onWait = [&](int waitNumber) {
        if (waitNumber == 3)
            pool->Release(held, false);
    };
    Member *got = pool->GrabRetry(QStringLiteral("bob"), QStringLiteral("A"), 50, true, QStringLiteral("Query"));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(m_waits, std::vector<int>(3, 50));
    EXPECT_EQ(pool->Count(), 1);
    pool->Release(got, false);
}

TEST_F(ItemPoolTest, ReleaseWithFreeItemDestroysTheItemAndWithoutKeepsIt)
{
    auto pool = makePool();
    Member *a = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), true);
    Member *b = pool->Grab(QStringLiteral("ann"), QStringLiteral("B"), QStringLiteral("x"), true);
    pool->Release(a, false);
    EXPECT_EQ(pool->destroyed->load(), 0);
    EXPECT_EQ(pool->Count(), 2);

    pool->Release(b, true);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(pool->destroyed->load(), 1);
    EXPECT_EQ(pool->Count(), 1);

    // The tag matches in the other case too. A member found free is destroyed, not merely marked
    // as released.
    pool->ReleaseTag(QStringLiteral("a"));
    EXPECT_EQ(pool->destroyed->load(), 2);
    EXPECT_EQ(pool->Count(), 0);

    // With nothing left under the tag the call does not throw; the log line is the only sign.
    pool->ReleaseTag(QStringLiteral("A"));
    EXPECT_TRUE(heardLines().contains(QStringLiteral("DMPool\tAttempt to Release Item not in pool")));
}

TEST_F(ItemPoolTest, ReleaseLeavesAtMostMaxIdleItemsFreeFreeingTheLongestIdle)
{
    // Five members A..E, grabbed one second apart (A the longest untouched), given back in reverse order.
    struct Case
    {
        const char *name;
        int maxIdle;
        QStringList held;
        bool refuseFree;
        QStringList kept;
    };
    const QStringList all{"A", "B", "C", "D", "E"};
    // With a bound of 2, E and D come back and fill it; C, B and A each make a third free member,
    // and the longest untouched goes, which is the one just returned. If B is held, only C and A
    // go.
    const Case cases[] = {
        {"no bound keeps every member", 0, {}, false, all},
        {"the most recently used stay", 2, {}, false, {"D", "E"}},
        {"a held member neither counts nor goes", 2, {"B"}, false, {"B", "D", "E"}},
        {"members the pool may not free stay", 2, {}, true, all},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The number of "Freeing" lines is compared exactly below, so lines from the previous
            // case must not remain.
            const std::lock_guard lock(g_linesLock);
            g_lines.clear();
        }
        auto pool = makePool();
        pool->SetMaxIdleItems(c.maxIdle);
        pool->refuseFree = c.refuseFree;
        std::vector<Member *> members;
        for (const QString &tag : all) {
            members.push_back(pool->Grab(QStringLiteral("ann"), tag, QStringLiteral("x"), true));
            m_clock->advanceMs(1000);
        }
        // The clock stands still while the members come back, so their age is decided by the grabs
        // alone.
        for (auto it = members.rbegin(); it != members.rend(); ++it) {
            if (!c.held.contains((*it)->Tag()))
                pool->Release(*it, false);
        }

        QStringList kept;
        const QJsonArray items =
            QJsonDocument::fromJson(pool->StatusJSON().toUtf8()).object().value(QStringLiteral("Items")).toArray();
        for (const QJsonValue &item : items)
            kept << item.toObject().value(QStringLiteral("Tag")).toString();
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(pool->destroyed->load(), int(all.size() - c.kept.size()));
        for (const QString &tag : all) {
            if (!c.kept.contains(tag)) {
                EXPECT_EQ(heardLines().filter(QStringLiteral("DMPool\tFreeing Pool Item %1 0 ").arg(tag)).size(), 1)
                    << qPrintable(tag);
            }
        }
        // Release() has set the entries given back to null, so what is left here are the members
        // the case kept held.
        for (Member *member : members) {
            if (member && member->Locked())
                pool->Release(member, false);
        }
    }
}

TEST_F(ItemPoolTest, ReleaseTagLeavesHeldMembersAlone)
{
    auto pool = makePool();
    Member *held = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), true);
    // The tag matches, but the member is in use: its holder still has a pointer to it, so it must
    // survive.
    pool->ReleaseTag(QStringLiteral("A"));
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_TRUE(held->Locked());
    pool->Release(held, false);
}

TEST_F(ItemPoolTest, ReleaseFailuresAreReported)
{
    auto pool = makePool(QStringLiteral("IBDatabaseModPool"));
    Member *none = nullptr;
    try {
        pool->Release(none, false);
        FAIL() << "an empty reference cannot be released";
    } catch (const TPoolException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("IBDatabaseModPool.Release: Member not assigned ItemPool.Release()"));
    }

    Member *member = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), true);
    // Keeps the address after the first release has cleared member. The second release then meets
    // a member that is already free, which is logged and not thrown, and the pointer is still set
    // to null.
    Member *copy = member;
    pool->Release(member, false);
    pool->Release(copy, false);
    EXPECT_EQ(copy, nullptr);
    EXPECT_TRUE(heardLines().contains(QStringLiteral("IBDatabaseModPool\tRelease Unlocked Item ann")));
}

TEST_F(ItemPoolTest, TagAndActionChangeOnlyWhileTheMemberIsHeld)
{
    auto pool = makePool();
    Member *member = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("Login"), true);
    m_clock->advanceMs(4000);
    member->SetTag(QStringLiteral("B"));
    member->SetAction(QStringLiteral("GetData"), QStringLiteral("bob"));
    EXPECT_EQ(member->Tag(), QStringLiteral("B"));
    EXPECT_EQ(member->Action(), QStringLiteral("GetData"));
    EXPECT_EQ(member->LastUser(), QStringLiteral("bob"));
    EXPECT_EQ(member->LastAccessed(), m_clock->now());
    // Without a user name the last user stays as it was.
    member->SetAction(QStringLiteral("Apply"));
    EXPECT_EQ(member->LastUser(), QStringLiteral("bob"));

    Member *kept = member;
    pool->Release(member, false);
    const QDateTime accessed = kept->LastAccessed();
    m_clock->advanceMs(4000);
    // After the release another user could grab this member at any time, so changes through the
    // old pointer are ignored. Tag, action, user and access time all stay, and two log lines name
    // the last user.
    kept->SetTag(QStringLiteral("C"));
    kept->SetAction(QStringLiteral("Late"), QStringLiteral("eve"));
    EXPECT_EQ(kept->Tag(), QStringLiteral("B"));
    EXPECT_EQ(kept->Action(), QStringLiteral("Apply"));
    EXPECT_EQ(kept->LastUser(), QStringLiteral("bob"));
    EXPECT_EQ(kept->LastAccessed(), accessed);
    const QStringList lines = heardLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Tag Unlocked Item bob")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Action Unlocked Item bob")));
}

TEST_F(ItemPoolTest, MemberIsRetestedOnlyAfterTheTestThreshold)
{
    struct Case
    {
        const char *name;
        int threshold;
        qint64 pauseMs; // between the tested grab and the next one
        bool retested;
    };
    // The threshold is in seconds and the pause in milliseconds. The test is due when the pause
    // reaches the threshold: 59999 ms is too early for 60 s, 60000 ms is enough, and with 0 no
    // pause is needed.
    const QList<Case> cases{
        {"within the threshold", 60, 59999, false},
        {"at the threshold", 60, 60000, true},
        {"threshold 0 tests every time", 0, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto pool = makePool();
        pool->SetTestThreshold(c.threshold);
        Member *member = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), true);
        EXPECT_EQ(pool->tests.load(), 1); // a new member is tested once created...
        pool->Release(member, false);
        member = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), false);
        EXPECT_EQ(pool->tests.load(), 2); // ...and again at its first reuse, having no test time yet
        EXPECT_EQ(member->LastTestTime(), m_clock->now());
        pool->Release(member, false);

        m_clock->advanceMs(c.pauseMs);
        member = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), false);
        // Two tests have been counted so far, so 3 means that this grab tested again and 2 that it
        // relied on the last result.
        EXPECT_EQ(pool->tests.load(), c.retested ? 3 : 2);
        pool->Release(member, false);
    }
}

TEST_F(ItemPoolTest, MemberFailingItsTestIsNeverHandedOutAgain)
{
    auto pool = makePool();
    Member *bad = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), true);
    bad->fItem->broken = true;
    Member *badRef = bad;
    pool->Release(bad, false);

    // The search finds the free member, its test throws, and it is marked invalid and left locked.
    // The same call then adds a new member, so the caller never sees the failure.
    Member *fresh = pool->GrabRetry(QStringLiteral("bob"), QStringLiteral("A"), 50, true, QStringLiteral("Login"));
    EXPECT_NE(fresh, badRef);
    // The pointer is still good: marking a member does not free it, the pool owns it until the
    // collection below.
    EXPECT_TRUE(badRef->Invalid());
    EXPECT_TRUE(badRef->Locked()); // stays out of reach until a collection frees it
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_TRUE(m_waits.empty()); // an invalid member is not a busy one
    EXPECT_TRUE(heardLines().contains(QStringLiteral("DMPool\tMark Bad Item: connection lost")));
    pool->Release(fresh, false);

    // Even when it is the only other member and just accessed, the invalid one goes first.
    EXPECT_TRUE(pool->PerformGarbageCollection());
    EXPECT_EQ(pool->Count(), 1);
    EXPECT_EQ(pool->destroyed->load(), 1);
    // The remaining member is free, but it was accessed just now and is therefore not idle.
    EXPECT_FALSE(pool->PerformGarbageCollection());
}

TEST_F(ItemPoolTest, FailedCreationLeavesNoMemberBehind)
{
    struct Case
    {
        const char *name;
        bool failCreate;
        bool failTest;
        QString message;
    };
    const QList<Case> cases{
        {"item creation fails", true, false, QStringLiteral("cannot connect")},
        {"test of the new item fails", false, true, QStringLiteral("new connection unusable")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto pool = makePool();
        pool->failCreate = c.failCreate;
        pool->failTestOfNew = c.failTest;
        try {
            pool->GrabRetry(QStringLiteral("ann"), QStringLiteral("A"), 50, true, QStringLiteral("Login"));
            FAIL() << "the creation failure must reach the caller";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(pool->Count(), 0);
        // A failed creation never made a Probe, so nothing is destroyed. If the test fails the
        // Probe exists and has to be destroyed with its member, or the pool would keep an unusable
        // item.
        EXPECT_EQ(pool->destroyed->load(), c.failTest ? 1 : 0);
    }
}

TEST_F(ItemPoolTest, FullPoolFailsAfterTenGrowingWaits)
{
    // The second argument is the largest number of members. The 0 that makePool uses by default
    // sets no such bound.
    auto pool = makePool(QStringLiteral("Small"), 2);
    Member *a = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), true);
    Member *b = pool->Grab(QStringLiteral("ann"), QStringLiteral("B"), QStringLiteral("x"), true);
    try {
        pool->Grab(QStringLiteral("bob"), QStringLiteral("C"), QStringLiteral("x"), true);
        FAIL() << "the pool is full of held members";
    } catch (const TPoolExceptionMaxItemCount &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unable To Add Item To Pool, Max Count Exceeded"));
    }
    // Each wait is 500 ms longer than the last, 27.5 s in all on the fake clock. Both members are
    // held, so no collection between the waits can make room.
    EXPECT_EQ(m_waits, (std::vector<int>{500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000}));
    EXPECT_TRUE(heardLines().contains(QStringLiteral("Small\tUnable To Add Item To Pool, Max Count Exceeded")));
    EXPECT_EQ(pool->Count(), 2);
    pool->Release(a, false);
    pool->Release(b, false);
}

TEST_F(ItemPoolTest, FullPoolMakesRoomByCollectingIdleMembers)
{
    struct Case
    {
        const char *name;
        qint64 idleBeforeGrabMs; // how long the free member has been untouched
        std::vector<int> waits;
    };
    // The default idle threshold is 1800 s. In the second case eight waits add 18 s, giving 1798
    // s, which is too little; the ninth brings it to 1802.5 s.
    const QList<Case> cases{
        {"idle member collected at once", 1801000, {}},
        // 20 s short of idle: the collection after the ninth wait (22.5 s in all) frees it.
        {"member becomes idle during the waits", 1780000, {500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_waits.clear();
        auto pool = makePool(QStringLiteral("Small"), 2);
        Member *busy = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), true);
        Member *idle = pool->Grab(QStringLiteral("ann"), QStringLiteral("B"), QStringLiteral("x"), true);
        pool->Release(idle, false);
        m_clock->advanceMs(c.idleBeforeGrabMs);
        // Renews the access time of the held member, so that the released one is clearly the
        // oldest.
        busy->SetAction(QStringLiteral("still working"));

        Member *added = pool->Grab(QStringLiteral("bob"), QStringLiteral("C"), QStringLiteral("x"), true);
        EXPECT_EQ(added->Tag(), QStringLiteral("C"));
        EXPECT_EQ(m_waits, c.waits);
        // The added member has taken the place of the collected one, so the bound of two still
        // holds.
        EXPECT_EQ(pool->Count(), 2);
        EXPECT_EQ(pool->destroyed->load(), 1);
        pool->Release(added, false);
        pool->Release(busy, false);
    }
}

TEST_F(ItemPoolTest, CollectionFreesTheOldestIdleMemberOnly)
{
    auto pool = makePool();
    pool->SetIdleConnectionThreshold(120);
    Member *oldest = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), true);
    m_clock->advanceMs(10000);
    Member *older = pool->Grab(QStringLiteral("ann"), QStringLiteral("B"), QStringLiteral("x"), true);
    Member *held = pool->Grab(QStringLiteral("ann"), QStringLiteral("C"), QStringLiteral("x"), true);
    m_clock->advanceMs(100000);
    Member *recent = pool->Grab(QStringLiteral("ann"), QStringLiteral("D"), QStringLiteral("x"), true);
    for (Member **m : {&oldest, &older, &recent})
        pool->Release(*m, false);
    m_clock->advanceMs(20001); // untouched for: A 130 s, B 120.001 s, D 20 s; C is held

    // One call frees one member at most, so emptying a pool takes a loop, as PerformMaintenance
    // does within its limit.
    EXPECT_TRUE(pool->PerformGarbageCollection());
    EXPECT_EQ(heardLines().filter(QStringLiteral("DMPool\tFreeing Pool Item A 0 ")).size(), 1);
    EXPECT_TRUE(pool->PerformGarbageCollection()); // B
    EXPECT_FALSE(pool->PerformGarbageCollection()); // D is not idle yet
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_EQ(held->Tag(), QStringLiteral("C"));

    // D has been untouched for 220.001 s by now, well past the threshold of 120 s. Only the
    // refusal keeps it.
    pool->refuseFree = true;
    m_clock->advanceMs(200000);
    EXPECT_FALSE(pool->PerformGarbageCollection());
    pool->Release(held, false);
}

TEST_F(ItemPoolTest, MaintenanceFreesAtMostItsIterationsOfIdleMembers)
{
    auto pool = makePool();
    for (const char *tag : {"A", "B", "C", "D", "E"}) {
        Member *member = pool->Grab(QStringLiteral("ann"), QString::fromLatin1(tag), QStringLiteral("x"), true);
        pool->Release(member, false);
    }
    // One second more than the default idle threshold of 1800 s, so all five members are due.
    // Three iterations free three and leave two.
    m_clock->advanceMs(1801000);
    // Called directly on the test's thread; no interval is set, so no timer thread is involved.
    pool->PerformMaintenance();
    EXPECT_EQ(pool->Count(), 2);
    const QStringList lines = heardLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("DMPool\tStart PerformMaintenance, Max Iterations=3, PoolCount=5")));
    EXPECT_TRUE(lines.contains(QStringLiteral("DMPool\tFinish PerformMaintenance")));
}

TEST_F(ItemPoolTest, MaintenanceThreadRunsWhenAnIntervalIsSet)
{
    auto pool = makePool();
    // An interval of 0 means that there is no maintenance thread running.
    EXPECT_EQ(pool->MaintenanceInterval(), 0);
    EXPECT_FALSE(pool->maintenanceStarted());
    Member *member = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), true);
    pool->Release(member, false);
    m_clock->advanceMs(1801000);

    pool->SetMaintenanceInterval(2);
    EXPECT_EQ(pool->MaintenanceInterval(), 2);
    EXPECT_TRUE(pool->maintenanceStarted());
    pool->wakeMaintenance(); // as if the two minutes had passed
    {
        // The condition is checked before sleeping, so a run that ended before this point is not
        // missed.
        std::unique_lock lock(pool->runsLock);
        pool->runsChanged.wait(lock, [&] { return pool->maintenanceRuns >= 1; });
    }
    // Can be checked at once, because the count that ended the wait goes up only after the members
    // have been freed.
    EXPECT_EQ(pool->Count(), 0);
    EXPECT_EQ(pool->destroyed->load(), 1);
}

TEST_F(ItemPoolTest, TimerThreadRunsPeriodicallyAndSurvivesFailingRuns)
{
    std::mutex lock;
    std::condition_variable changed;
    int runs = 0;
    TTimerThread timer([&](TWakeUpKind reason) {
        EXPECT_EQ(reason, wkTimerExpired);
        {
            const std::lock_guard guard(lock);
            ++runs;
        }
        changed.notify_all();
        // Thrown after the run has been counted. The thread has to catch it and carry on;
        // otherwise the count would stop at 1 and the wait for three runs would never end.
        throw Exception(QStringLiteral("maintenance failed"));
    });
    EXPECT_FALSE(timer.Started());
    timer.SetInterval(1);
    timer.Start();
    {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return runs >= 3; });
    }
    // The callback uses the local mutex, condition variable and counter, so the thread has to be
    // over before they go out of scope. Terminate() comes first, as WaitFor() would otherwise wait
    // for a thread that keeps running.
    timer.Terminate();
    timer.WaitFor();
}

TEST_F(ItemPoolTest, TimerThreadWithoutIntervalRunsOnlyOnItsEvent)
{
    std::mutex lock;
    std::condition_variable changed;
    int runs = 0;
    TTimerThread timer([&](TWakeUpKind reason) {
        EXPECT_EQ(reason, wkTimerExpired);
        {
            const std::lock_guard guard(lock);
            ++runs;
        }
        changed.notify_all();
    });
    timer.Start();
    {
        std::unique_lock guard(lock);
        // Proving that nothing happens needs a time limit; the false result means 200 ms went by
        // without a run.
        EXPECT_FALSE(changed.wait_for(guard, std::chrono::milliseconds(200), [&] { return runs > 0; }))
            << "without an interval nothing but the event wakes the thread";
    }
    timer.SetEvent();
    {
        std::unique_lock guard(lock);
        // The ten seconds are only an upper limit for a slow machine; the wait ends as soon as the
        // callback has run.
        EXPECT_TRUE(changed.wait_for(guard, std::chrono::seconds(10), [&] { return runs > 0; }))
            << "the event did not wake the thread";
        EXPECT_EQ(runs, 1);
    }
    timer.Terminate();
    timer.WaitFor();
    // Read without the lock, which is fine once WaitFor() has returned and no other thread is left
    // to change it.
    EXPECT_EQ(runs, 1) << "ending the thread runs no further wake-up";
}

TEST_F(ItemPoolTest, StatisticsSampleAddsAndFreeingReleases)
{
    auto pool = makePool();
    EXPECT_EQ(pool->AverageTotalPoolCount(), 0);
    Member *a = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), true); // sample 1/1
    Member *b = pool->Grab(QStringLiteral("ann"), QStringLiteral("B"), QStringLiteral("x"), true); // sample 2/2
    Member *c = pool->Grab(QStringLiteral("ann"), QStringLiteral("C"), QStringLiteral("x"), true); // sample 3/3
    pool->Release(a, false);                                                                       // no sample
    pool->Release(b, true);                                                                        // sample 2/1
    a = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), false);        // hit, no sample
    pool->Release(a, false);                                                                       // no sample
    // Samples are taken when a member is added or freed. A plain release or a hit takes none, so
    // there are four here.
    EXPECT_EQ(pool->AverageTotalPoolCount(), 2);  // (1 + 2 + 3 + 2) / 4
    // The sum is 7, and 7 / 4 = 1.75 is cut to 1, not rounded to 2.
    EXPECT_EQ(pool->AverageActivePoolCount(), 1); // (1 + 2 + 3 + 1) / 4, whole numbers
    EXPECT_EQ(pool->HighestTotalPoolCount(), 3);
    EXPECT_EQ(pool->HighestActivePoolCount(), 3);
    pool->Release(c, false);
}

TEST_F(ItemPoolTest, StatusJsonKeepsItsMemberOrder)
{
    // The percentage is written with the default locale's decimal separator, so the expected text
    // needs a known one.
    QLocale::setDefault(QLocale::c());
    auto pool = makePool(QStringLiteral("IBDatabaseModPool"));
    // Before the first grab the percentage is the bare number 0 and the list of items is absent;
    // later it is quoted text.
    EXPECT_EQ(pool->StatusJSON(),
              QStringLiteral("{\"Name\":\"IBDatabaseModPool\",\"TotalCount\":0,\"TotalAverage\":0,\"TotalHighest\":0,"
                             "\"ActiveCount\":0,\"ActiveAverage\":0,\"ActiveHighest\":0,\"HitPercentage\":0}"));

    Member *first = pool->Grab(QStringLiteral("ann"), QStringLiteral("MAIN/SYSDBA"), QStringLiteral("Login"), true);
    pool->Release(first, false);
    m_clock->advanceMs(2500);
    // The quotation mark in the user name has to arrive escaped in the JSON text.
    Member *held = pool->Grab(QStringLiteral("O\"Neil"), QStringLiteral("main/sysdba"), QStringLiteral("GetData"), true);
    m_clock->advanceMs(1499);
    Member *second = pool->Grab(QStringLiteral("eve"), QStringLiteral("BRANCH/SYSDBA"), QStringLiteral("Login"), true);
    pool->Release(second, false);
    m_clock->advanceMs(90600);

    // The held member was last accessed 1.499 + 90.6 = 92.099 s ago and the other 90.6 s ago,
    // rounded to 92 and 91. One hit in three grabs makes 33.3 %. The two samples of 1 and 2
    // average 1.5, cut to 1.
    const QString expected = QStringLiteral(
        "{\"Name\":\"IBDatabaseModPool\",\"TotalCount\":2,\"TotalAverage\":1,\"TotalHighest\":2,"
        "\"ActiveCount\":1,\"ActiveAverage\":1,\"ActiveHighest\":2,\"HitPercentage\":\"33.3%\","
        "\"Items\":[{\"Duration\":92,\"Status\":\"Locked\",\"LockCount\":1,\"Tag\":\"MAIN/SYSDBA\","
        "\"Last User\":\"O\\\"Neil\",\"Last Action\":\"GetData\"},"
        "{\"Duration\":91,\"Status\":\"\",\"LockCount\":0,\"Tag\":\"BRANCH/SYSDBA\","
        "\"Last User\":\"eve\",\"Last Action\":\"\"}]}");
    const QString status = pool->StatusJSON();
    // Compared as text because a parsed QJsonObject sorts its keys and would hide a change of
    // order. The next check makes sure that the text is valid JSON.
    EXPECT_EQ(status, expected);
    EXPECT_FALSE(QJsonDocument::fromJson(status.toUtf8()).isNull());
    pool->Release(held, false);
    QLocale::setDefault(QLocale::c());
}

TEST_F(ItemPoolTest, HitPercentageIsZeroBeforeAnyGrabThenOneDecimalText)
{
    struct Case
    {
        const char *name;
        QLocale locale;
        qint64 hits;
        qint64 misses;
        QString json;
    };
    const QLocale german(QLocale::German, QLocale::Germany);
    // One hit in sixteen grabs is 6.25 %, the exact half that goes up to 6.3. No grabs at all give
    // an unquoted 0, whereas misses alone give the quoted text "0.0%".
    const QList<Case> cases{
        {"no grab", QLocale::c(), 0, 0, QStringLiteral("0")},
        {"one hit, one miss", QLocale::c(), 1, 1, QStringLiteral("\"50.0%\"")},
        {"rounded down", QLocale::c(), 1, 2, QStringLiteral("\"33.3%\"")},
        {"rounded up", QLocale::c(), 2, 1, QStringLiteral("\"66.7%\"")},
        {"exact half rounds up", QLocale::c(), 1, 15, QStringLiteral("\"6.3%\"")},
        {"misses only", QLocale::c(), 0, 4, QStringLiteral("\"0.0%\"")},
        {"hits only", QLocale::c(), 9, 0, QStringLiteral("\"100.0%\"")},
        {"locale decimal separator", german, 1, 1, QStringLiteral("\"50,0%\"")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QLocale::setDefault(c.locale);
        EXPECT_EQ(ItemPoolSupport::HitPercentageJson(c.hits, c.misses), c.json);
    }
    // The default locale applies to the whole process, so the German one must not stay behind.
    QLocale::setDefault(QLocale::c());
}

TEST_F(ItemPoolTest, OneHitAndOneMissShowFiftyPercent)
{
    QLocale::setDefault(QLocale::c());
    auto pool = makePool();
    Member *member = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), true);
    pool->Release(member, false);
    // Adding is allowed here, but a free member with the tag exists, so this counts as a hit next
    // to the miss of the first grab.
    member = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), true);
    pool->Release(member, false);
    const QJsonObject status = QJsonDocument::fromJson(pool->StatusJSON().toUtf8()).object();
    EXPECT_EQ(status.value(QStringLiteral("HitPercentage")).toString(), QStringLiteral("50.0%"));
}

TEST_F(ItemPoolTest, PoolNameAndThresholdChangesAreLogged)
{
    {
        // The pool lives in a block of its own, because the "Destroy" line with its member count
        // is written only when the pool goes.
        auto pool = makePool();
        EXPECT_EQ(pool->PoolName(), QStringLiteral("DMPool"));
        EXPECT_EQ(pool->TestThreshold(), 60);
        EXPECT_EQ(pool->IdleConnectionThreshold(), 1800);
        EXPECT_EQ(pool->MaintenanceIterations(), 3);
        EXPECT_FALSE(pool->FailFlag());
        pool->SetIdleConnectionThreshold(120);
        // Setting the same value again changes nothing and writes no line, hence the count of
        // exactly one below.
        pool->SetIdleConnectionThreshold(120);
        Member *member = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), true);
        pool->Release(member, false);
    }
    const QStringList lines = heardLines();
    EXPECT_EQ(lines.count(QStringLiteral("DMPool\tIdleConnectionThreshold=120")), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("DMPool\tDestroy (1)")));
}

TEST_F(ItemPoolTest, DestroyingThePoolFreesEveryItem)
{
    auto pool = makePool();
    // Copied before the pool goes, since the pool's own member can no longer be read afterwards.
    const auto destroyed = pool->destroyed;
    Member *held = pool->Grab(QStringLiteral("ann"), QStringLiteral("A"), QStringLiteral("x"), true);
    Member *idle = pool->Grab(QStringLiteral("ann"), QStringLiteral("B"), QStringLiteral("x"), true);
    pool->Release(idle, false);
    Q_UNUSED(held);
    // Held members are freed as well, so held points to nothing valid from here on and must not be
    // released.
    pool.reset();
    EXPECT_EQ(destroyed->load(), 2);
}

TEST_F(ItemPoolTest, LockTimesOutNamingItsOwnerAndIsReentrant)
{
    // Real time: an Enter() blocked by another thread gives up after 20 ms.
    TPoolCriticalSection section(std::chrono::milliseconds(20));
    section.Enter(QStringLiteral("DMPool:Grab/FindItem"));
    section.Enter(QStringLiteral("DMPool:GetActiveCount")); // the same thread enters again
    // Each Enter() needs a Leave() of its own; after this one the thread still owns the section
    // once.
    section.Leave();

    std::promise<void> release;
    std::thread holder;
    {
        std::promise<void> entered;
        // Gives up the last hold before the other thread starts. Otherwise its Enter() would time
        // out, and an exception leaving a std::thread ends the process.
        section.Leave();
        holder = std::thread([&] {
            section.Enter(QStringLiteral("DMPool:DumpPoolItems"));
            entered.set_value();
            release.get_future().wait();
            section.Leave();
        });
        // Waits until the other thread really owns the section; without this the Enter() below
        // might get in first.
        entered.get_future().wait();
    }
    const QString expected = QStringLiteral(
        "Unable to acquire Pool Critical Section, Owned Method=DMPool:DumpPoolItems, Calling Method=DMPool:Release");
    try {
        section.Enter(QStringLiteral("DMPool:Release"));
        // ADD_FAILURE lets the test go on. FAIL would return here with the thread not joined, and
        // destroying a joinable std::thread ends the process.
        ADD_FAILURE() << "the lock is held by another thread";
        section.Leave();
    } catch (const TPoolException &e) {
        EXPECT_EQ(e.message(), expected);
    }
    // Has to come before join(), because the holder leaves the section only after this signal.
    release.set_value();
    holder.join();
    EXPECT_TRUE(DebugLog().CriticalLogList().contains(expected));

    section.Enter(QStringLiteral("DMPool:Release")); // free again
    EXPECT_EQ(section.OwnedMethod(), QStringLiteral("DMPool:Release"));
    section.Leave();
    // The name of the owning method is cleared with the last Leave(), so it never names someone
    // who has already left.
    EXPECT_EQ(section.OwnedMethod(), QString());
}

TEST_F(ItemPoolTest, ConcurrentHoldersNeverShareAMember)
{
    // Real clock and real waits; a collector frees members as soon as they are free.
    auto pool = std::make_unique<ProbePool>(QStringLiteral("Busy"), 0);
    // With a threshold of 0 a member can be collected the moment it is free, which makes the
    // collector compete with the grabbing threads as hard as possible.
    pool->SetIdleConnectionThreshold(0);
    constexpr int threads = 8;
    constexpr int rounds = 300;
    // Conflicts are counted here and checked once after the threads have ended.
    std::atomic<int> shared{0};
    std::atomic<int> grabs{0};
    std::atomic<bool> stop{false};

    std::thread collector([&] {
        while (!stop.load())
            pool->PerformGarbageCollection();
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Even and odd threads use different tags, so four threads compete for the members of
            // each tag.
            const QString tag = t % 2 ? QStringLiteral("MAIN/SYSDBA") : QStringLiteral("BRANCH/SYSDBA");
            for (int i = 0; i < rounds; ++i) {
                Member *member = pool->GrabRetry(QStringLiteral("user%1").arg(t), tag, 0, true, QStringLiteral("Run"));
                // fetch_add gives the value from before; anything but 0 means that another thread
                // is using the same member.
                if (member->fItem->holders.fetch_add(1) != 0)
                    ++shared;
                member->fItem->uses.fetch_add(1);
                ++grabs;
                // Must come before Release(): afterwards the pointer is null and another thread
                // may already have the member.
                member->fItem->holders.fetch_sub(1);
                // Rounds 0, 7, 14 and so on destroy the item, 43 of the 300, so destruction is
                // mixed in with reuse.
                pool->Release(member, i % 7 == 0);
            }
        });
    }
    // The workers are joined first, so the collector keeps running for as long as members are
    // being grabbed.
    for (std::thread &worker : workers)
        worker.join();
    stop.store(true);
    collector.join();

    EXPECT_EQ(shared.load(), 0);
    EXPECT_EQ(grabs.load(), threads * rounds);
    // A thread holds one member at a time, and a tag gets a new one only if none is free, so four
    // threads per tag need no more than 4 + 4 = 8.
    EXPECT_LE(pool->HighestTotalPoolCount(), threads);
    const QJsonObject status = QJsonDocument::fromJson(pool->StatusJSON().toUtf8()).object();
    EXPECT_EQ(status.value(QStringLiteral("ActiveCount")).toInt(), 0);
}

} // namespace
