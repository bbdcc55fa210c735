#pragma once

#include "features/reference/client/agencycurrencysettings.h"

class TdmVelorSettingsClient;

/// The agency currency settings as rows of the agency's settings module.
class VelorCurrencySettings : public AgencyCurrencySettings
{
public:
    static constexpr int AgencyCurrencySetting = 34;
    static constexpr int ForeignCurrencySetting = 2017;
    static constexpr int TrackForeignSetting = 2050;

    /// Reads `settings` once loaded; they must outlive this object.
    explicit VelorCurrencySettings(TdmVelorSettingsClient &settings);

    QString AgencyCurrency() override;
    bool ForeignCurrencyInResCards() override;
    bool TrackBalancesInForeignCurrency() override;
    /// 2017 and 34 are set first, then 2050 saves all three at once.
    void Store(const QString &agencyCurrency, bool foreignCurrencyInResCards,
               bool trackBalancesInForeignCurrency) override;

private:
    QString value(int setting);

    TdmVelorSettingsClient &m_settings;
};
