#pragma once

#include "features/reports/client/sortedcounterlist.h"

#include <QString>

#include <memory>

/// How many of the chosen profiles of one type a user created and last modified.
class TProfTypeCounts
{
public:
    /// `profileType` trimmed and upper-cased.
    explicit TProfTypeCounts(const QString &profileType);

    QString ProfileType() const { return m_profileType; }
    int CreatedCount() const { return m_createdCount; }
    int ModifiedCount() const { return m_modifiedCount; }
    void IncCreatedCount() { ++m_createdCount; }
    void IncModifiedCount() { ++m_modifiedCount; }

private:
    QString m_profileType;
    int m_createdCount = 0;
    int m_modifiedCount = 0;
};

/// One user's counts, one item per profile type, in the order of the types' captions.
class TUserNameStats
{
public:
    /// `userName` trimmed and upper-cased.
    explicit TUserNameStats(const QString &userName);

    QString UserName() const { return m_userName; }
    int Count() const { return m_items.Count(); }
    TProfTypeCounts *Items(int index) const { return m_items.Items(index); }
    void SetItem(int index, std::unique_ptr<TProfTypeCounts> item) { m_items.SetItem(index, std::move(item)); }
    void Clear() { m_items.Clear(); }

    /// Places the counts by their type's caption; a type already counted is refused.
    int Add(std::unique_ptr<TProfTypeCounts> item);
    /// The counts of `profileType` (trimmed, upper-cased), added when absent.
    TProfTypeCounts &GetItemByProfileType(const QString &profileType);

    int GetTotalCreated() const;
    int GetTotalModified() const;
    int GetTotalCreatedByProfileType(const QString &profileType) const;
    int GetTotalModifiedByProfileType(const QString &profileType) const;

private:
    const TProfTypeCounts *find(const QString &profileType) const;

    QString m_userName;
    SortedCounterList<TProfTypeCounts> m_items;
};

/// Every user's counts, in the order of their names.
class TUsersStatsList
{
public:
    int Count() const { return m_items.Count(); }
    TUserNameStats *Items(int index) const { return m_items.Items(index); }
    void SetItem(int index, std::unique_ptr<TUserNameStats> item) { m_items.SetItem(index, std::move(item)); }
    void Delete(int index) { m_items.Delete(index); }
    void Clear() { m_items.Clear(); }

    /// Places the user by name; a user already listed is refused.
    int Add(std::unique_ptr<TUserNameStats> item);
    /// The user `userName` (trimmed, upper-cased), added when absent.
    TUserNameStats &GetItemByUserName(const QString &userName);

private:
    SortedCounterList<TUserNameStats> m_items;
};
