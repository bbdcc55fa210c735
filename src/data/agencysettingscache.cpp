/*
 * Lets sessions reuse settings and dataset rows held in memory for a limited number of minutes.
 * Both pools are thin fronts over TSettingsPool: a call borrows a member by its tag, copies data
 * in or out, and releases it. Cached datasets pass through readCachedData and storeCachedData,
 * which also check invalidation generations, while the agency record is handled here and judged by
 * its timestamp alone. A read that answers false is a plain miss.
 */
#include "data/agencysettingscache.h"

#include <limits>

namespace {

const int SettingsIdleThresholdSeconds = 300;
const int DefaultUserRefreshMinutes = 15;

} // namespace

TCachedDatasetItem &TCachedDatasetsDictionary::item(const QString &name, const QDateTime &created)
{
    // Names differing only in case share one item; contains() must fold the same way or it would
    // miss what was stored here.
    const QString key = name.toUpper();
    auto found = m_items.find(key);
    if (found == m_items.end()) {
        // The item lives on the heap, so the reference handed out stays valid when the hash later
        // grows and moves its entries.
        auto added = std::make_shared<TCachedDatasetItem>();
        added->RefreshTimestamp = created;
        found = m_items.insert(key, std::move(added));
    }
    return **found;
}

bool TCachedDatasetsDictionary::contains(const QString &name) const
{
    return m_items.contains(name.toUpper());
}

qint64 WholeMinutesBetween(const QDateTime &stored, const QDateTime &now)
{
    // A null time, as a forced refresh leaves it, counts as infinitely old and so exceeds any
    // interval.
    if (!stored.isValid())
        return std::numeric_limits<qint64>::max();
    // The division drops the rest: 959000 ms give 15, 960000 ms give 16.
    return stored.msecsTo(now) / 60000;
}

// ---------------------------------------------------------------------------
// TAgencySettingsPool

TAgencySettingsPool::TAgencySettingsPool()
    : TSettingsPool<TAgencySettingsRec>(QStringLiteral("AgencySettingsPool"))
{
    SetIdleConnectionThreshold(SettingsIdleThresholdSeconds);
}

bool TAgencySettingsPool::GetAgencySettings(const QString &tag, TAgencySettingsRec &agencySettings)
{
    // With addIfNotFound false a read creates no member; an unknown tag or one with no free member
    // gives null, hence a miss.
    Member *member = GrabRetry({}, tag, RetryIntervalMs, false, QStringLiteral("GetAgencySettings"));
    if (!member)
        return false;
    // This is a reference into the member, so the copy below must be made before Release, after
    // which another session may change the record.
    const TAgencySettingsRec &stored = member->fItem->Settings;
    const bool fresh = stored.RefreshTimestamp.isValid()
        && WholeMinutesBetween(stored.RefreshTimestamp, now()) <= RefreshIntervalMinutes;
    if (fresh)
        agencySettings = stored;
    Release(member, false);
    return fresh;
}

void TAgencySettingsPool::UpdateAgencySettings(const QString &tag, const TAgencySettingsRec &agencySettings)
{
    Member *member = GrabRetry({}, tag, RetryIntervalMs, true, QStringLiteral("UpdateAgencySettings"));
    if (!member)
        return;
    member->fItem->Settings = agencySettings;
    // The stamp comes after the assignment, which has just overwritten it with the caller's own
    // timestamp.
    member->fItem->Settings.RefreshTimestamp = now();
    Release(member, false);
}

bool TAgencySettingsPool::GetAgencyCachedData(DataSet &localCDS, const QString &tag, const QString &cachedCDSName)
{
    return readCachedData(localCDS, tag, cachedCDSName, RefreshIntervalMinutes,
                          QStringLiteral("GetAgencyCachedData"));
}

void TAgencySettingsPool::UpdateAgencyCachedData(const DataSet &localCDS, const QString &tag,
                                                 const QString &cachedCDSName, bool invalidateOtherInstances,
                                                 std::optional<quint64> readGeneration)
{
    // When invalidating, the generation rises first and this copy is stored with the new number.
    // If it goes from 4 to 5, copies of the tag stored at 4 are outdated, while this one at 5 is
    // still served.
    storeCachedData(localCDS, tag, cachedCDSName, invalidateOtherInstances, readGeneration,
                    QStringLiteral("UpdateAgencyCachedData"));
}

void TAgencySettingsPool::ForceAgencyCachedDataRefresh(const QString &tag, const QString &cachedCDSName)
{
    refreshMatching(tag, cachedCDSName, QStringLiteral("ForceAgencyCachedDataRefresh"));
}

// ---------------------------------------------------------------------------
// TUserSettingsPool

TUserSettingsPool::TUserSettingsPool()
    : TSettingsPool<TUserProfileRec>(QStringLiteral("UserProfilePool"))
{
    SetIdleConnectionThreshold(SettingsIdleThresholdSeconds);
    SetUserSettingsCachedDatasetRefreshInterval(DefaultUserRefreshMinutes);
}

void TUserSettingsPool::SetUserSettingsCachedDatasetRefreshInterval(int minutes)
{
    // The swap and the read of the old value are one atomic step, so two threads setting the same
    // new value log it once.
    if (fUserSettingsCachedDatasetRefreshInterval.exchange(minutes) != minutes)
        log(QStringLiteral("UserSettingsCachedDatasetRefreshInterval=") + QString::number(minutes), 1);
}

bool TUserSettingsPool::GetUserSettingsCachedData(DataSet &localCDS, const QString &tag,
                                                  const QString &cachedCDSName)
{
    // With the cache turned off the pool isn't touched, and localCDS keeps its contents.
    if (IdleConnectionThreshold() == 0)
        return false;
    return readCachedData(localCDS, tag, cachedCDSName, UserSettingsCachedDatasetRefreshInterval(),
                          QStringLiteral("GetUserSettingsCachedData"));
}

void TUserSettingsPool::UpdateUserSettingsCachedData(const DataSet &localCDS, const QString &tag,
                                                     const QString &cachedCDSName, bool invalidateOtherInstances,
                                                     std::optional<quint64> readGeneration)
{
    if (IdleConnectionThreshold() == 0)
        return;
    storeCachedData(localCDS, tag, cachedCDSName, invalidateOtherInstances, readGeneration,
                    QStringLiteral("UpdateUserSettingsCachedData"));
}

void TUserSettingsPool::ForceUserSettingsCachedDataRefresh(const QString &tag, const QString &cachedCDSName)
{
    // There is no threshold check here: the invalidation is recorded even while the cache is
    // turned off.
    refreshMatching(tag, cachedCDSName, QStringLiteral("ForceUserSettingsCachedDataRefresh"));
}

TAgencySettingsPool &AgencySettingsPool()
{
    // Built on the first call; C++ guarantees that threads arriving together wait for one
    // construction.
    static TAgencySettingsPool pool;
    return pool;
}

TUserSettingsPool &UserSettingsPool()
{
    static TUserSettingsPool pool;
    return pool;
}
