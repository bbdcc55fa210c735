#pragma once

#include "features/profiles/client/profileclientservices.h"

#include <memory>

class TKSCache;
class TdmProfileClient;

/**
 * What the profile editing model asks of its neighbours, answered by the
 * application cache: its new-profile defaults, logged-in user, profile pick
 * list and marketing codes. Nothing is read before it is asked for. The
 * cache must outlive this object.
 */
class CachedProfileServices final : public ProfileClientServices
{
public:
    explicit CachedProfileServices(TKSCache &cache)
        : m_cache(cache)
    {
    }

    bool InterfaceIDIsProfileNo() override;
    QString LoginName() override;
    qint64 GetProfileLinkNoFromPassenger(qint64 PassengerNo) override;
    QList<MarketingCode> MarketingCodes() override;

private:
    TKSCache &m_cache;
};

/**
 * A profile editing model on the cache's connection, as the program's
 * windows take it: its neighbours and the agency settings come from `cache`,
 * which must outlive it. It holds the cache's agency settings object, so it
 * goes before the cache is cleared (the main window closes the record
 * windows first).
 */
std::unique_ptr<TdmProfileClient> CreateProfileClientOverCache(TKSCache &cache);

/// Lets the filters' profile-number values look names up through the cache's profile selection.
void RegisterFilterProfileLookup(TKSCache &cache);
