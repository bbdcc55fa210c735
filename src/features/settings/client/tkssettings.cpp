/*
 * Resolves settings by precedence, using pointers to member functions and fields so that two
 * shared helpers hold the rules. The contact defaults go through userOr, which puts the user's
 * text before the agency's. The auto-query questions go through autoQuery, which puts the
 * workstation's mode before the agency's number. Both reach the linked objects through local() and
 * agency(), which raise an exception for a null pointer instead of dereferencing it.
 */
#include "features/settings/client/tkssettings.h"

#include "platform/exception.h"
#include "util/ksenvironment.h"
#include "features/settings/client/ksglobalsettings.h"

#include <QCoreApplication>

namespace {

// The user's value when there is a user and the value is not empty.
QString userOr(const LoginSettingsSource *user, QString (LoginSettingsSource::*read)() const,
               const QString &agencyValue)
{
    // Null and empty text both fall through to the agency's value, but text made only of spaces
    // counts as the user's own.
    if (user) {
        QString own = (user->*read)();
        if (!own.isEmpty())
            return own;
    }
    return agencyValue;
}

} // namespace

const TKSEnvironment &TKSSettings::local() const
{
    // The cache links both before handing the facade out; a missing one is our bug.
    if (!LocalMachineSettings)
        throw Exception(QCoreApplication::translate("TKSSettings", "The workstation settings are not available."));
    return *LocalMachineSettings;
}

const TKSGlobalSettings &TKSSettings::agency() const
{
    if (!AgencySettings)
        throw Exception(QCoreApplication::translate("TKSSettings", "The agency settings are not available."));
    return *AgencySettings;
}

QString TKSSettings::DefCountryCode() const
{
    // The agency argument is evaluated before userOr runs, so the agency settings must be linked
    // even when the user's value wins. The other contact defaults work the same way.
    return userOr(CurrentUserSettings, &LoginSettingsSource::CountryCode, agency().DefCountryCode());
}

QString TKSSettings::DefAreaCode() const
{
    return userOr(CurrentUserSettings, &LoginSettingsSource::AreaCode, agency().DefAreaCode());
}

QString TKSSettings::DefPhoneDesc() const
{
    return userOr(CurrentUserSettings, &LoginSettingsSource::DefPhoneDesc, agency().GlobalDefPhoneDesc());
}

QString TKSSettings::DefFAXDesc() const
{
    return userOr(CurrentUserSettings, &LoginSettingsSource::DefFaxDesc, agency().GlobalDefFAXDesc());
}

QString TKSSettings::DefEmailDesc() const
{
    return userOr(CurrentUserSettings, &LoginSettingsSource::DefEmailDesc, agency().GlobalDefEmailDesc());
}

QString TKSSettings::DefWebDesc() const
{
    return userOr(CurrentUserSettings, &LoginSettingsSource::DefWebDesc, agency().GlobalDefWebDesc());
}

QString TKSSettings::DefSocialMediaDesc() const
{
    return userOr(CurrentUserSettings, &LoginSettingsSource::DefSocialMediaDesc, agency().GlobalDefSocialMediaDesc());
}

bool TKSSettings::autoQuery(TLocalAutoQueryMode TKSEnvironment::*localMode,
                            int (TKSGlobalSettings::*agencyValue)() const) const
{
    // The agency is asked only in the aqUseGlobal case, so a workstation that decides for itself
    // needs no linked agency settings. There only 1 counts as yes: 0, 2 or -1 give false.
    switch (local().*localMode) {
    case TLocalAutoQueryMode::aqEnabled:
        return true;
    case TLocalAutoQueryMode::aqUseGlobal:
        return (agency().*agencyValue)() == 1;
    default:
        return false;
    }
}

bool TKSSettings::IsAutoQuery(TManager M) const
{
    // Each tab pairs a workstation field with the agency getter for the same query; a new tab
    // needs both, or it ends in the default.
    switch (M) {
    case TManager::mProfile:
        return autoQuery(&TKSEnvironment::AutoQueryProf, &TKSGlobalSettings::AutoQueryProf);
    case TManager::mActivity:
        return autoQuery(&TKSEnvironment::AutoQueryAct, &TKSGlobalSettings::AutoQueryAct);
    case TManager::mResCard:
        return autoQuery(&TKSEnvironment::AutoQueryResCard, &TKSGlobalSettings::AutoQueryResCard);
    case TManager::mInventory:
        return autoQuery(&TKSEnvironment::AutoQueryInven, &TKSGlobalSettings::AutoQueryInven);
    default:
        return false;
    }
}

bool TKSSettings::IsAutoQueryTravHist() const
{
    return autoQuery(&TKSEnvironment::AutoQueryTravHist, &TKSGlobalSettings::AutoQueryTravHist);
}

bool TKSSettings::IsAutoQueryPayHist() const
{
    return autoQuery(&TKSEnvironment::AutoQueryPayHist, &TKSGlobalSettings::AutoQueryPayHist);
}

bool TKSSettings::IsAutoQueryProfIndicators() const
{
    return autoQuery(&TKSEnvironment::AutoQueryProfIndicators, &TKSGlobalSettings::AutoQueryProfIndicators);
}
