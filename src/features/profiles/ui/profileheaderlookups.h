#pragma once

#include "data/currency.h"
#include "features/profiles/client/profileheadersources.h"

#include <QString>

#include <memory>

class TDMAppServerClient;
class TravelHistoryQuery;
class TDMBaseLocalDSProvider;

/**
 * The look-ups of a profile window's header: whether the profile has open
 * activities, res cards or travel history, and its voucher balance. Each
 * look-up keeps its client module (the activities one: the look-up the
 * activities feature installs; the res cards one: the pick list of
 * ProfileRescardSources), made on first use, so that moving from
 * profile to profile only runs its statement again with new values.
 */
class ProfileHeaderLookups
{
public:
    ProfileHeaderLookups();
    ~ProfileHeaderLookups();
    ProfileHeaderLookups(const ProfileHeaderLookups &) = delete;
    ProfileHeaderLookups &operator=(const ProfileHeaderLookups &) = delete;

    /// Activities of type 4 of `loginName` on the profile; false while the activities feature installed no look-up.
    bool HasActivities(TDMAppServerClient *connection, qint64 profileNo, const QString &loginName);
    /// Res cards of status 0 of the profile; false while the res cards feature installed no pick list.
    bool HasResCards(TDMAppServerClient *connection, qint64 profileNo);
    /// Bookings of the profile as a client, agent or vendor (by `profileType`: I, C, A or V); false while the
    /// invoices feature installed no travel history.
    bool HasTravelHistory(TDMAppServerClient *connection, qint64 profileNo, const QString &profileType);
    /// The sum of the balances of the profile's vouchers; zero while the invoices feature installed no look-up.
    Currency VoucherBalance(TDMAppServerClient *connection, qint64 profileNo);

private:
    /// Forgets every look-up made on another connection than `connection`.
    void useConnection(TDMAppServerClient *connection);

    TDMAppServerClient *m_connection = nullptr;
    ProfileHeaderSources::ActivitiesLookup m_activities;
    std::unique_ptr<TDMBaseLocalDSProvider> m_rescards;
    std::unique_ptr<TravelHistoryQuery> m_history;
    ProfileHeaderSources::VoucherBalanceLookup m_vouchers;
};
