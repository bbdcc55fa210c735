/*
 * Counts created and modified profiles per user and, within a user, per profile type. The
 * GetItemBy methods find or add an entry for the caller to increment, and the totals are summed
 * from the entries on request. Names and types are trimmed and upper-cased on the way in, so plain
 * comparison is enough: " ta " and "TA" share one entry.
 */
#include "features/reports/client/userstatscounters.h"

#include "features/query/client/managerview.h"
#include "platform/exception.h"

#include <QCoreApplication>

using StatsCounterTexts::Duplicate;

TProfTypeCounts::TProfTypeCounts(const QString &profileType) : m_profileType(profileType.trimmed().toUpper()) {}

TUserNameStats::TUserNameStats(const QString &userName) : m_userName(userName.trimmed().toUpper()) {}

int TUserNameStats::Add(std::unique_ptr<TProfTypeCounts> item)
{
    if (find(item->ProfileType()))
        throw Exception(Duplicate(QT_TRANSLATE_NOOP("StatsCounters", "of type"), item->ProfileType()));
    // Read before the item is moved into the list, which leaves the pointer empty.
    const QString caption = ManagerView::ProfileTypeCaption(item->ProfileType());
    return m_items.Place(std::move(item), caption);
}

const TProfTypeCounts *TUserNameStats::find(const QString &profileType) const
{
    // Searched from the front because the items are ordered by caption, not by type.
    for (const auto &counts : m_items)
        if (counts->ProfileType() == profileType)
            return counts.get();
    return nullptr;
}

TProfTypeCounts &TUserNameStats::GetItemByProfileType(const QString &profileType)
{
    const QString type = profileType.trimmed().toUpper();
    if (const TProfTypeCounts *counts = find(type))
        return const_cast<TProfTypeCounts &>(*counts);
    // Add returns the position where the item was placed, which need not be the end.
    return *m_items.Items(Add(std::make_unique<TProfTypeCounts>(type)));
}

int TUserNameStats::GetTotalCreated() const
{
    int total = 0;
    for (const auto &counts : m_items)
        total += counts->CreatedCount();
    return total;
}

int TUserNameStats::GetTotalModified() const
{
    int total = 0;
    for (const auto &counts : m_items)
        total += counts->ModifiedCount();
    return total;
}

int TUserNameStats::GetTotalCreatedByProfileType(const QString &profileType) const
{
    // Unlike GetItemByProfileType, asking for an absent type adds no entry and gives 0.
    const TProfTypeCounts *counts = find(profileType.trimmed().toUpper());
    return counts ? counts->CreatedCount() : 0;
}

int TUserNameStats::GetTotalModifiedByProfileType(const QString &profileType) const
{
    const TProfTypeCounts *counts = find(profileType.trimmed().toUpper());
    return counts ? counts->ModifiedCount() : 0;
}

int TUsersStatsList::Add(std::unique_ptr<TUserNameStats> item)
{
    for (const auto &user : m_items)
        if (user->UserName() == item->UserName())
            throw Exception(Duplicate(QT_TRANSLATE_NOOP("StatsCounters", "with UserName"), item->UserName()));
    // Copied first, since the item is moved in the same call that needs its name.
    const QString name = item->UserName();
    return m_items.Place(std::move(item), name);
}

TUserNameStats &TUsersStatsList::GetItemByUserName(const QString &userName)
{
    const QString name = userName.trimmed().toUpper();
    for (const auto &user : m_items)
        if (user->UserName() == name)
            return *user;
    return *m_items.Items(Add(std::make_unique<TUserNameStats>(name)));
}
