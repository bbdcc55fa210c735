#pragma once

#include "util/registeredservice.h"

class TDMAppServerClient;

/// A profile's credit limit and open balance as the managers' PNR merge checks them; the profiles feature installs it.
class ProfileBalances : public RegisteredService<ProfileBalances>
{
public:
    /// Both in hundredths, as stored.
    struct Credit
    {
        qint64 limit = 0;
        qint64 openBalance = 0;
    };

    virtual ~ProfileBalances() = default;
    /// Read through `connection`.
    virtual Credit CreditOf(TDMAppServerClient &connection, qint64 profileNo) = 0;
};
