#pragma once

#include <QString>

#include <functional>
#include <memory>

class TKSCache;

/**
 * The agency's currency settings the currency setup shows above its rates:
 * the agency currency (setting 34), whether res cards take foreign currency
 * (2017) and whether res card balances are tracked in the foreign currency
 * by default (2050). The feature that keeps the agency settings installs the
 * maker from its client registration; while none is installed Make answers
 * null.
 */
class AgencyCurrencySettings
{
public:
    using Maker = std::function<std::unique_ptr<AgencyCurrencySettings>(TKSCache &cache)>;

    virtual ~AgencyCurrencySettings() = default;

    /// The agency currency's code, trimmed.
    virtual QString AgencyCurrency() = 0;
    virtual bool ForeignCurrencyInResCards() = 0;
    virtual bool TrackBalancesInForeignCurrency() = 0;
    /// Stores the three settings together; a failure raises the settings' "Error Saving" message.
    virtual void Store(const QString &agencyCurrency, bool foreignCurrencyInResCards,
                       bool trackBalancesInForeignCurrency) = 0;

    /// Installs the maker (an empty one uninstalls it) and answers the previous one.
    static Maker SetMaker(Maker maker);
    /// The settings of the cache's agency, or null while no maker is installed.
    static std::unique_ptr<AgencyCurrencySettings> Make(TKSCache &cache);

private:
    static Maker &installed();
};
