/*
 * Maps the three currency settings to numbered rows of the settings client, which each getter asks
 * again because nothing is cached here.
 */
#include "features/settings/client/velorcurrencysettings.h"

#include "features/settings/client/tdmvelorsettingsclient.h"

VelorCurrencySettings::VelorCurrencySettings(TdmVelorSettingsClient &settings)
    : m_settings(settings)
{
}

QString VelorCurrencySettings::value(int setting)
{
    return m_settings.GetVelorSettingsValue(setting, QString());
}

QString VelorCurrencySettings::AgencyCurrency()
{
    return value(AgencyCurrencySetting).trimmed();
}

bool VelorCurrencySettings::ForeignCurrencyInResCards()
{
    // Only an exact "Y" is true; the empty default passed by value() therefore reads as false.
    return value(ForeignCurrencySetting) == u"Y";
}

bool VelorCurrencySettings::TrackBalancesInForeignCurrency()
{
    return value(TrackForeignSetting) == u"Y";
}

void VelorCurrencySettings::Store(const QString &agencyCurrency, bool foreignCurrencyInResCards,
                                  bool trackBalancesInForeignCurrency)
{
    const auto yesNo = [](bool yes) { return yes ? QStringLiteral("Y") : QStringLiteral("N"); };
    m_settings.ModifyVelorSettings(ForeignCurrencySetting, yesNo(foreignCurrencyInResCards), false);
    m_settings.ModifyVelorSettings(AgencyCurrencySetting, agencyCurrency.trimmed(), false);
    // This call must stay last: it alone passes true, which saves the two values set before it as
    // well.
    m_settings.ModifyVelorSettings(TrackForeignSetting, yesNo(trackBalancesInForeignCurrency), true);
}
