/*
 * Exercises the agency and user settings pools against a clock that moves only when a test moves
 * it. Each test makes its own pool, installs the clock, stores a record or one-column rows, then
 * advances time, forces a refresh or holds a member, and reads again to see a hit or a miss. A
 * member is one pool entry for a tag such as an alias or a user path; Grab keeps it from other
 * callers until Release, which is how the tests imitate a second session within a single thread.
 */
#include "data/agencysettingscache.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString Alias = QStringLiteral("MAIN OFFICE");
const QDateTime Start(QDate(2026, 3, 2), QTime(9, 0));

// A clock the test moves by hand, shared with the pool.
struct FakeClock
{
    // Held by shared pointer because the pool's callback keeps its own copy of the pointer. Tests
    // declare the pool before the clock, so the clock object is destroyed first and the callback
    // must still find a valid time.
    std::shared_ptr<QDateTime> now = std::make_shared<QDateTime>(Start);

    void install(auto &pool) const
    {
        // The callback reads the time at each call, so a later advance is seen by a pool that
        // already has it.
        pool.SetClock([now = now] { return *now; });
        // A busy tag is retried without real waiting.
        pool.SetWaitFunction([](int) {});
    }
    // Const because only the shared time changes, not the pointer to it.
    void advance(qint64 seconds) const { *now = now->addSecs(seconds); }
};

// One-column rows: the value a cached dataset carries.
void fillRows(DataSet &rows, const QString &value)
{
    // Closing first lets a test fill the same dataset again, as the "old" and "new" rows of one
    // setting do.
    rows.close();
    FieldDefs defs;
    defs.add(QStringLiteral("VALUE"), ftWideString, 40);
    rows.setFieldDefs(defs);
    rows.createDataSet();
    rows.append();
    rows.fieldByName(QStringLiteral("VALUE")).setAsString(value);
    rows.post();
}

QString firstValue(DataSet &rows)
{
    // Moves the dataset's cursor to the first row, so the caller's position is lost.
    rows.first();
    return rows.fieldByName(QStringLiteral("VALUE")).asString();
}

// The user rows the login caches: here just the password hash it compares with.
void fillUser(DataSet &rows, const QString &hash)
{
    fillRows(rows, hash);
}

} // namespace

TEST(AgencySettingsPool, RecordIsServedForFifteenWholeMinutes)
{
    struct Case
    {
        const char *name;
        qint64 ageSeconds;
        bool served;
    };
    // Age counts in whole minutes: 15 * 60 + 59 = 959 seconds is still 15 minutes and is served,
    // while 960 seconds is 16 minutes and is not.
    const Case cases[] = {
        {"just stored", 0, true},
        {"15 minutes 59 seconds", 15 * 60 + 59, true},
        {"16 minutes", 16 * 60, false},
        {"a day", 24 * 3600, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TAgencySettingsPool pool;
        FakeClock clock;
        clock.install(pool);
        TAgencySettingsRec stored;
        stored.AllowBranch = 1;
        stored.KSWUpdateURL = QStringLiteral("https://updates.example/kv");
        stored.CipherKey[0] = 0xA5;
        pool.UpdateAgencySettings(Alias, stored);
        clock.advance(c.ageSeconds);

        TAgencySettingsRec read;
        EXPECT_EQ(pool.GetAgencySettings(Alias, read), c.served);
        if (c.served) {
            EXPECT_EQ(read.AllowBranch, 1);
            EXPECT_EQ(read.KSWUpdateURL, stored.KSWUpdateURL);
            EXPECT_EQ(read.CipherKey, stored.CipherKey);
            // The test never sets this stamp on the stored record. The pool takes it from its
            // clock when storing, so it stays at Start although the read happens up to 959 seconds
            // later.
            EXPECT_EQ(read.RefreshTimestamp, Start);
        }
    }
}

TEST(AgencySettingsPool, CachedDatasetFollowsTheSameBoundaryAndIgnoresCase)
{
    TAgencySettingsPool pool;
    FakeClock clock;
    clock.install(pool);
    DataSet rows;
    fillRows(rows, QStringLiteral("stored"));
    pool.UpdateAgencyCachedData(rows, Alias, QStringLiteral("GlobalSettingsCDS"));

    clock.advance(15 * 60 + 59);
    DataSet read;
    // Both the alias and the dataset name are given in lower case here, unlike in the store above,
    // and must still find the same entry.
    ASSERT_TRUE(pool.GetAgencyCachedData(read, Alias.toLower(), QStringLiteral("globalsettingscds")));
    EXPECT_EQ(firstValue(read), QStringLiteral("stored"));
    // The copy handed out is the caller's own.
    read.edit();
    read.fieldByName(QStringLiteral("VALUE")).setAsString(QStringLiteral("changed by a reader"));
    read.post();
    DataSet again;
    ASSERT_TRUE(pool.GetAgencyCachedData(again, Alias, QStringLiteral("GlobalSettingsCDS")));
    EXPECT_EQ(firstValue(again), QStringLiteral("stored"));

    // One second more makes 960 seconds, the first age that misses.
    clock.advance(1);
    EXPECT_FALSE(pool.GetAgencyCachedData(read, Alias, QStringLiteral("GlobalSettingsCDS")));
}

TEST(AgencySettingsPool, ForcedRefreshMissesAtOnce)
{
    TAgencySettingsPool pool;
    FakeClock clock;
    clock.install(pool);
    DataSet rows;
    fillRows(rows, QStringLiteral("stored"));
    pool.UpdateAgencyCachedData(rows, Alias, QStringLiteral("TravelTypeCDS"));
    pool.UpdateAgencyCachedData(rows, Alias, QStringLiteral("CityCodeCDS"));

    // Only one of the two datasets under the alias is forced, and by an upper-case name. The other
    // must stay served, which shows that the refresh works per dataset and not per member.
    pool.ForceAgencyCachedDataRefresh(Alias, QStringLiteral("TRAVELTYPECDS"));
    clock.advance(1);
    DataSet read;
    EXPECT_FALSE(pool.GetAgencyCachedData(read, Alias, QStringLiteral("TravelTypeCDS")));
    EXPECT_TRUE(pool.GetAgencyCachedData(read, Alias, QStringLiteral("CityCodeCDS")));
}

TEST(AgencySettingsPool, ReadsNeverCreateMembers)
{
    TAgencySettingsPool pool;
    FakeClock clock;
    clock.install(pool);
    TAgencySettingsRec record;
    DataSet rows;
    EXPECT_FALSE(pool.GetAgencySettings(Alias, record));
    EXPECT_FALSE(pool.GetAgencyCachedData(rows, Alias, QStringLiteral("GlobalSettingsCDS")));
    pool.ForceAgencyCachedDataRefresh(Alias, QStringLiteral("GlobalSettingsCDS"));
    // Neither the two failed reads nor the refresh of an unknown alias may leave an empty member
    // behind.
    EXPECT_EQ(pool.Count(), 0);

    // A member made for a dataset holds no record yet.
    fillRows(rows, QStringLiteral("stored"));
    pool.UpdateAgencyCachedData(rows, Alias, QStringLiteral("GlobalSettingsCDS"));
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_FALSE(pool.GetAgencySettings(Alias, record));
}

TEST(AgencySettingsPool, ChangedSettingRowsReachEveryMemberOfTheDatabaseAtOnce)
{
    TAgencySettingsPool pool;
    FakeClock clock;
    clock.install(pool);
    const QString name = QStringLiteral("GlobalSettingsCDS");
    DataSet rows;
    fillRows(rows, QStringLiteral("old"));
    pool.UpdateAgencyCachedData(rows, Alias, name);

    // A second member of the same tag appears while another session holds the first.
    auto *first = pool.Grab({}, Alias, QStringLiteral("held"), false);
    // The only member is held by the Grab above, so this store cannot use it and has to add
    // another. The rest of the test needs both, hence the ASSERT on the count.
    pool.UpdateAgencyCachedData(rows, Alias, name);
    ASSERT_EQ(pool.Count(), 2);
    pool.Release(first, false);

    // Hold one member and store a changed setting through the other.
    auto *held = pool.Grab({}, Alias, QStringLiteral("held"), false);
    fillRows(rows, QStringLiteral("new"));
    // The fourth argument marks the rows as changed, so copies in other members of the tag become
    // stale too. The plain stores above leave it out.
    pool.UpdateAgencyCachedData(rows, Alias, name, true);
    pool.Release(held, false);

    // The member that was held drops its old copy instead of serving it...
    DataSet read;
    EXPECT_FALSE(pool.GetAgencyCachedData(read, Alias, name));
    // ...and the other one serves the new rows.
    auto *dropped = pool.Grab({}, Alias, QStringLiteral("held"), false);
    ASSERT_TRUE(pool.GetAgencyCachedData(read, Alias, name));
    EXPECT_EQ(firstValue(read), QStringLiteral("new"));
    pool.Release(dropped, false);
}

TEST(UserSettingsPool, IdleThresholdZeroTurnsTheCacheOff)
{
    TUserSettingsPool pool;
    FakeClock clock;
    clock.install(pool);
    // Must be set before the store: with a threshold of 0 the update keeps nothing, so the count
    // stays 0 and the read misses at once.
    pool.SetIdleConnectionThreshold(0);
    DataSet rows;
    fillUser(rows, QStringLiteral("hash-1"));
    pool.UpdateUserSettingsCachedData(rows, QStringLiteral("MAIN OFFICE/ANN/2000"), QStringLiteral("UserProfileCDS"));
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_FALSE(pool.GetUserSettingsCachedData(rows, QStringLiteral("MAIN OFFICE/ANN/2000"),
                                                QStringLiteral("UserProfileCDS")));
}

TEST(UserSettingsPool, RefreshIntervalIsTheConfiguredMinutes)
{
    TUserSettingsPool pool;
    FakeClock clock;
    clock.install(pool);
    // The default is 15 minutes, the same as the agency pool's fixed boundary.
    EXPECT_EQ(pool.UserSettingsCachedDatasetRefreshInterval(), 15);
    pool.SetUserSettingsCachedDatasetRefreshInterval(2);
    const QString tag = QStringLiteral("MAIN OFFICE/ANN/2000");
    DataSet rows;
    fillUser(rows, QStringLiteral("hash-1"));
    pool.UpdateUserSettingsCachedData(rows, tag, QStringLiteral("UserProfileCDS"));
    // With 2 minutes configured, 2 * 60 + 59 = 179 seconds is still served and 180 seconds, the
    // third whole minute, is not.
    clock.advance(2 * 60 + 59);
    EXPECT_TRUE(pool.GetUserSettingsCachedData(rows, tag, QStringLiteral("UserProfileCDS")));
    clock.advance(1);
    EXPECT_FALSE(pool.GetUserSettingsCachedData(rows, tag, QStringLiteral("UserProfileCDS")));
}

TEST(UserSettingsPool, UserWideRefreshReachesEveryApplicationTypeOfThatUserOnly)
{
    TUserSettingsPool pool;
    FakeClock clock;
    clock.install(pool);
    const QString name = QStringLiteral("UserProfileCDS");
    struct Member
    {
        const char *tag;
        bool refreshed;
    };
    // ANNA begins with the same letters as ANN, and BRANCH has a user ANN of its own. Both must
    // keep their rows, so the match has to respect the slash after the user name and the alias
    // before it.
    const Member members[] = {
        {"MAIN OFFICE/ANN/2000", true},
        {"MAIN OFFICE/ANN/1", true},
        {"MAIN OFFICE/ANN/2050", true},
        {"MAIN OFFICE/ANNA/2000", false},
        {"BRANCH/ANN/2000", false},
    };
    DataSet rows;
    fillUser(rows, QStringLiteral("hash-1"));
    for (const Member &m : members)
        pool.UpdateUserSettingsCachedData(rows, QString::fromLatin1(m.tag), name);

    // The star stands for the last part of the tag, and the lower-case text must match the
    // upper-case tags.
    pool.ForceUserSettingsCachedDataRefresh(QStringLiteral("main office/ann/*"), name);
    for (const Member &m : members) {
        SCOPED_TRACE(m.tag);
        DataSet read;
        EXPECT_EQ(pool.GetUserSettingsCachedData(read, QString::fromLatin1(m.tag), name), !m.refreshed);
    }
}

// A password change must never leave the old hash servable: not from a
// member another session holds during the change, and not from rows a
// racing login read before the change and stores after it.
TEST(UserSettingsPool, PasswordChangeInvalidatesTheCachedUserAtOnce)
{
    TUserSettingsPool pool;
    FakeClock clock;
    clock.install(pool);
    const QString tag = QStringLiteral("MAIN OFFICE/ANN/2000");
    const QString name = QStringLiteral("UserProfileCDS");
    DataSet rows;
    fillUser(rows, QStringLiteral("old-hash"));
    pool.UpdateUserSettingsCachedData(rows, tag, name);

    // Another session holds the user's member while the password changes.
    auto *held = pool.Grab(QStringLiteral("other session"), tag, QStringLiteral("Login"), false);
    // The refresh runs while the member is in use, so the stale mark has to take effect once the
    // member is released.
    pool.ForceUserSettingsCachedDataRefresh(QStringLiteral("MAIN OFFICE/ANN/*"), name);
    pool.Release(held, false);
    DataSet read;
    EXPECT_FALSE(pool.GetUserSettingsCachedData(read, tag, name));

    // A login read the user's rows before the change and stores them after it.
    const quint64 readBefore = pool.CacheGeneration();
    pool.ForceUserSettingsCachedDataRefresh(QStringLiteral("MAIN OFFICE/ANN/*"), name);
    pool.UpdateUserSettingsCachedData(rows, tag, name, false, readBefore);
    EXPECT_FALSE(pool.GetUserSettingsCachedData(read, tag, name));

    // Rows read after the change are served again.
    const quint64 readAfter = pool.CacheGeneration();
    fillUser(rows, QStringLiteral("new-hash"));
    pool.UpdateUserSettingsCachedData(rows, tag, name, false, readAfter);
    ASSERT_TRUE(pool.GetUserSettingsCachedData(read, tag, name));
    EXPECT_EQ(firstValue(read), QStringLiteral("new-hash"));
}
