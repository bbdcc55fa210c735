#pragma once

#include "client/autoquerysettings.h"
#include "features/query/model/managertypes.h"

#include <QString>

class TKSEnvironment;
class TKSGlobalSettings;
enum class TLocalAutoQueryMode;

/// The logged-in user, as far as the settings facade reads it: the user's own contact defaults.
class LoginSettingsSource
{
public:
    virtual ~LoginSettingsSource() = default;
    virtual QString CountryCode() const = 0;
    virtual QString AreaCode() const = 0;
    virtual QString DefPhoneDesc() const = 0;
    virtual QString DefFaxDesc() const = 0;
    virtual QString DefEmailDesc() const = 0;
    virtual QString DefWebDesc() const = 0;
    virtual QString DefSocialMediaDesc() const = 0;
};

/**
 * Answers the questions that depend on the workstation, the logged-in user
 * and the agency at once. It keeps no values: every answer is read from the
 * three settings objects at the time of the call. It owns none of them; the
 * application cache links them.
 *
 * A user value that is not empty wins over the agency's; without a linked
 * user (none logged in) the agency's values answer. The workstation and
 * agency settings must be linked before a question that reads them.
 */
class TKSSettings : public AutoQuerySettings
{
public:
    // Not owned.
    const TKSEnvironment *LocalMachineSettings = nullptr;
    const LoginSettingsSource *CurrentUserSettings = nullptr;
    const TKSGlobalSettings *AgencySettings = nullptr;

    QString DefCountryCode() const;
    QString DefAreaCode() const;
    QString DefPhoneDesc() const;
    QString DefFAXDesc() const;
    QString DefEmailDesc() const;
    QString DefWebDesc() const;
    QString DefSocialMediaDesc() const;

    /**
     * Whether manager tab `M` runs its query when opened: the workstation's
     * mode when it says enabled or disabled, else the agency's value 1. Only
     * the profile, activity, res card and inventory tabs may; any other
     * answers false without reading a setting.
     */
    bool IsAutoQuery(TManager M) const override;
    bool IsAutoQueryTravHist() const;
    bool IsAutoQueryPayHist() const;
    bool IsAutoQueryProfIndicators() const;

private:
    /// The workstation's mode when it decides, else whether the agency's value is 1 (read only then).
    bool autoQuery(TLocalAutoQueryMode TKSEnvironment::*localMode, int (TKSGlobalSettings::*agencyValue)() const) const;
    const TKSEnvironment &local() const;
    const TKSGlobalSettings &agency() const;
};
