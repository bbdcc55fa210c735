#pragma once

#include "data/dataset/dataset.h"
#include "data/dataset/datasetcopy.h"
#include "data/agencysettingsrecord.h"
#include "data/itempool.h"
#include "data/rijndaelcipher.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

/**
 * The process-wide caches of agency settings and user settings.
 *
 * Both are item pools whose members hold settings objects; a member is found
 * by its tag, is held by one session at a time, and hands out copies of its
 * data, never the data itself. Cached data counts as fresh for a number of
 * whole minutes (15): data stored 15 minutes 59 seconds ago is served, data
 * stored 16 minutes ago is not.
 *
 * Invalidation reaches every member of the tag, also those another session
 * holds at that moment: the pool records the invalidation with a generation
 * number and a member's copy stored before it is never served again. A
 * writer that read its rows from the database before an invalidation (a
 * login that raced a password change) stores them with the generation it
 * took before reading (CacheGeneration()), and they are not served either.
 */

/// One cached dataset of a settings member.
class TCachedDatasetItem
{
public:
    /// Created closed.
    DataSet CDS;
    /// The creation time, then the time of the last store; null after a forced refresh.
    QDateTime RefreshTimestamp;
    /// The pool's generation the data was read at (see the file notes).
    quint64 Generation = 0;
};

/// Cached datasets by name, upper-cased; a name not there yet gets a new, empty item.
class TCachedDatasetsDictionary
{
public:
    TCachedDatasetItem &item(const QString &name, const QDateTime &created);
    bool contains(const QString &name) const;

private:
    QHash<QString, std::shared_ptr<TCachedDatasetItem>> m_items;
};

/// Whole minutes from `stored` to `now`: 15 minutes 59 seconds count 15.
qint64 WholeMinutesBetween(const QDateTime &stored, const QDateTime &now);

/**
 * One member of a settings cache: its cached datasets and its record T.
 * Only the session holding the member reads or writes it.
 */
template <typename T>
class TdmBaseSettings
{
public:
    using Clock = std::function<QDateTime()>;

    explicit TdmBaseSettings(Clock clock = {})
        : m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
    {
    }

    T Settings{};

    TCachedDatasetsDictionary &CachedDatasets() { return fCachedDatasets; }

    /**
     * Copies the named dataset into `localCDS` (replacing its contents) and
     * answers true, unless it is closed or more than `refreshInterval` whole
     * minutes old.
     */
    bool GetCachedData(DataSet &localCDS, const QString &cachedCDSName, int refreshInterval)
    {
        TCachedDatasetItem &item = fCachedDatasets.item(cachedCDSName, m_clock());
        if (!item.CDS.isActive() || WholeMinutesBetween(item.RefreshTimestamp, m_clock()) > refreshInterval)
            return false;
        snapshotDataSet(item.CDS, localCDS);
        return true;
    }

    /// Replaces the named dataset by a copy of `localCDS`, stored now, read at `generation`.
    void UpdateCachedData(const DataSet &localCDS, const QString &cachedCDSName, quint64 generation = 0)
    {
        TCachedDatasetItem &item = fCachedDatasets.item(cachedCDSName, m_clock());
        item.CDS.close();
        if (localCDS.isActive())
            snapshotDataSet(localCDS, item.CDS);
        item.RefreshTimestamp = m_clock();
        item.Generation = generation;
    }

    /// Closes the named dataset, so that the next read misses whatever the time.
    void ForceCachedDataRefresh(const QString &cachedCDSName)
    {
        TCachedDatasetItem &item = fCachedDatasets.item(cachedCDSName, m_clock());
        item.CDS.close();
        item.RefreshTimestamp = QDateTime();
    }

    QDateTime now() const { return m_clock(); }

private:
    TCachedDatasetsDictionary fCachedDatasets;
    Clock m_clock;
};

using TdmAgencySettings = TdmBaseSettings<TAgencySettingsRec>;
using TUserProfile = TdmBaseSettings<TUserProfileRec>;

/**
 * What the two settings pools share: reads that miss instead of raising or
 * creating members, and the invalidation generations.
 */
template <typename T>
class TSettingsPool : public TObjectPool<TdmBaseSettings<T>>
{
public:
    using Base = TObjectPool<TdmBaseSettings<T>>;
    using typename Base::Member;

    static constexpr int RetryIntervalMs = 50;

    using Base::Base;
    ~TSettingsPool() override { this->shutdownPool(); }

    /// As the item pool's, but no member (instead of a failure) when none of
    /// the tag exists or none is free after the retries.
    Member *GrabRetry(const QString &user, const QString &tag, int retryWait, bool addIfNotFound,
                      const QString &action) override
    {
        try {
            return Base::GrabRetry(user, tag, retryWait, addIfNotFound, action);
        } catch (const TPoolExceptionTagNotFound &) {
            return nullptr;
        } catch (const TPoolExceptionUnlockedTagNotFound &) {
            return nullptr;
        }
    }

    /// The generation to pass to an update of rows about to be read from the database.
    quint64 CacheGeneration() const
    {
        const std::lock_guard lock(m_invalidationLock);
        return m_generation;
    }

protected:
    void CreateItem(Member &member) override
    {
        member.fItem = std::make_unique<TdmBaseSettings<T>>([this] { return this->now(); });
    }

    /// Marks the named dataset of every member whose tag `pattern` matches as
    /// out of date; answers the new generation.
    quint64 invalidate(const QString &pattern, const QString &cachedCDSName)
    {
        const std::lock_guard lock(m_invalidationLock);
        ++m_generation;
        m_invalidations.insert(pattern.toUpper() + u'\n' + cachedCDSName.toUpper(),
                               Invalidation{pattern, cachedCDSName.toUpper(), m_generation});
        return m_generation;
    }

    /// Whether the member's copy of the dataset may be served; an outdated copy is dropped.
    bool servable(Member &member, const QString &cachedCDSName)
    {
        TdmBaseSettings<T> &settings = *member.fItem;
        TCachedDatasetItem &item = settings.CachedDatasets().item(cachedCDSName, settings.now());
        if (!outdated(member.Tag(), cachedCDSName, item.Generation))
            return true;
        settings.ForceCachedDataRefresh(cachedCDSName);
        return false;
    }

    /// Stores `localCDS` in a member of `tag`, creating one when none is free.
    void storeCachedData(const DataSet &localCDS, const QString &tag, const QString &cachedCDSName,
                         bool invalidateOtherInstances, std::optional<quint64> readGeneration,
                         const QString &action)
    {
        const quint64 generation = invalidateOtherInstances ? invalidate(tag, cachedCDSName)
                                                            : readGeneration.value_or(CacheGeneration());
        Member *member = GrabRetry({}, tag, RetryIntervalMs, true, action);
        if (!member)
            return;
        try {
            member->fItem->UpdateCachedData(localCDS, cachedCDSName, generation);
        } catch (...) {
            this->Release(member, false);
            throw;
        }
        this->Release(member, false);
    }

    /// Reads the named dataset of a free member of `tag`, fresh within `refreshInterval` minutes.
    bool readCachedData(DataSet &localCDS, const QString &tag, const QString &cachedCDSName, int refreshInterval,
                        const QString &action)
    {
        Member *member = GrabRetry({}, tag, RetryIntervalMs, false, action);
        if (!member)
            return false;
        bool found = false;
        try {
            found = servable(*member, cachedCDSName)
                && member->fItem->GetCachedData(localCDS, cachedCDSName, refreshInterval);
        } catch (...) {
            this->Release(member, false);
            throw;
        }
        this->Release(member, false);
        return found;
    }

    /// Force-refreshes the named dataset of every free member `pattern` matches;
    /// the members others hold are reached through the invalidation.
    void refreshMatching(const QString &pattern, const QString &cachedCDSName, const QString &action)
    {
        invalidate(pattern, cachedCDSName);
        std::vector<Member *> grabbed;
        try {
            for (;;) {
                Member *member = nullptr;
                try {
                    member = this->Grab({}, pattern, action, false);
                } catch (const TPoolException &) {
                    break;
                }
                grabbed.push_back(member);
                member->fItem->ForceCachedDataRefresh(cachedCDSName);
            }
        } catch (...) {
            releaseAll(grabbed);
            throw;
        }
        releaseAll(grabbed);
    }

private:
    struct Invalidation
    {
        QString pattern;
        QString name;
        quint64 generation = 0;
    };

    bool outdated(const QString &tag, const QString &cachedCDSName, quint64 generation) const
    {
        const QString name = cachedCDSName.toUpper();
        const std::lock_guard lock(m_invalidationLock);
        for (const Invalidation &entry : m_invalidations) {
            if (entry.generation > generation && entry.name == name
                && ItemPoolSupport::TagMatches(entry.pattern, tag))
                return true;
        }
        return false;
    }

    void releaseAll(std::vector<Member *> &members)
    {
        for (Member *&member : members)
            this->Release(member, false);
        members.clear();
    }

    mutable std::mutex m_invalidationLock;
    quint64 m_generation = 0;
    // One entry (the latest) per pattern and dataset name: a user who changes
    // the password again only moves that entry's generation on.
    QHash<QString, Invalidation> m_invalidations;
};

/**
 * The agency settings cache, one tag per database (the session's alias
 * name): the agency settings record and the agency-wide lookup datasets.
 */
class TAgencySettingsPool : public TSettingsPool<TAgencySettingsRec>
{
public:
    static constexpr int RefreshIntervalMinutes = 15;

    TAgencySettingsPool();

    /// The record of a free member of the tag stored at most 15 whole minutes ago.
    bool GetAgencySettings(const QString &tag, TAgencySettingsRec &agencySettings);
    /// Stores the record (stamped now) in a member of the tag, creating one when none is free.
    void UpdateAgencySettings(const QString &tag, const TAgencySettingsRec &agencySettings);
    bool GetAgencyCachedData(DataSet &localCDS, const QString &tag, const QString &cachedCDSName);
    /// With `invalidateOtherInstances` every other member of the tag drops its copy at once.
    /// `readGeneration` as in TUserSettingsPool::UpdateUserSettingsCachedData.
    void UpdateAgencyCachedData(const DataSet &localCDS, const QString &tag, const QString &cachedCDSName,
                                bool invalidateOtherInstances = false,
                                std::optional<quint64> readGeneration = std::nullopt);
    /// The named dataset of every member of the tag misses from now on.
    void ForceAgencyCachedDataRefresh(const QString &tag, const QString &cachedCDSName);
};

/**
 * The user settings cache: per user of a database and application type
 * (tag alias + "/" + login + "/" + application type, upper-cased) the
 * login's user profile and permission rows. An idle threshold of 0 turns it
 * off.
 */
class TUserSettingsPool : public TSettingsPool<TUserProfileRec>
{
public:
    TUserSettingsPool();

    int UserSettingsCachedDatasetRefreshInterval() const { return fUserSettingsCachedDatasetRefreshInterval.load(); }
    void SetUserSettingsCachedDatasetRefreshInterval(int minutes);

    bool GetUserSettingsCachedData(DataSet &localCDS, const QString &tag, const QString &cachedCDSName);
    /**
     * Stores a copy of `localCDS`. `readGeneration`, when given, is the
     * CacheGeneration() taken before the rows were read: rows read before a
     * later invalidation of the tag are then never served.
     */
    void UpdateUserSettingsCachedData(const DataSet &localCDS, const QString &tag, const QString &cachedCDSName,
                                      bool invalidateOtherInstances = false,
                                      std::optional<quint64> readGeneration = std::nullopt);
    /**
     * The named dataset misses from now on for every member `tag` matches
     * (a tag ending in "/" and "*" reaches all application types of one user),
     * including members other sessions hold at this moment.
     */
    void ForceUserSettingsCachedDataRefresh(const QString &tag, const QString &cachedCDSName);

private:
    std::atomic<int> fUserSettingsCachedDatasetRefreshInterval{0};
};

/// The process's agency settings cache, "AgencySettingsPool".
TAgencySettingsPool &AgencySettingsPool();
/// The process's user settings cache, "UserProfilePool".
TUserSettingsPool &UserSettingsPool();
