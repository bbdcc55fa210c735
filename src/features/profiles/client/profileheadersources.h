#pragma once

#include "data/currency.h"

#include <QString>

#include <functional>

class TDMAppServerClient;

/**
 * What a profile window's header asks of the features that keep the profile's
 * other records, installed by the registration of the feature that fills the
 * matching tab. A maker answers a look-up for one connection; the window keeps
 * it while it stays on that connection, so that moving from profile to profile
 * only runs its statement again. A look-up no feature installed answers false (a
 * balance: zero).
 */
struct ProfileHeaderSources
{
    /// Whether the profile has open activities (type 4) of the login `loginName`.
    using ActivitiesLookup = std::function<bool(qint64 profileNo, const QString &loginName)>;

    /// The sum of the balances of the profile's vouchers.
    using VoucherBalanceLookup = std::function<Currency(qint64 profileNo)>;

    std::function<ActivitiesLookup(TDMAppServerClient *connection)> activities;
    std::function<VoucherBalanceLookup(TDMAppServerClient *connection)> voucherBalance;

    static ProfileHeaderSources &instance();
};
