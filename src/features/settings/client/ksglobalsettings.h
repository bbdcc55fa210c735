#pragma once

#include "client/tkscache.h"
#include "data/rijndaelcipher.h"
#include "features/settings/client/headerfooterfilenames.h"
#include "util/countrycodetype.h"
#include "features/settings/client/tfieldformatsettings.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

class VelorSettingsSource;
struct VelorSettingsValues;

/// What the record clipboard holds.
enum class TCopyTable : quint8 { ctNone, ctPassenger, ctResCard, ctResCardReservation, ctInventory };

enum class TAlarmMechanism : quint8 { amUnknown, amDisabled, amIBEvents, amPolling };

struct TAlarmSettings
{
    TAlarmMechanism Mechanism = TAlarmMechanism::amUnknown;
    int PollInterval = 0; // minutes
    bool RemindAlarmCheck = false;
};

/// A list line with its number (a travel category, a profile colour).
struct NumberedText
{
    QString text;
    qint64 number = 0;

    friend bool operator==(const NumberedText &, const NumberedText &) = default;
};
using NumberedTextList = QList<NumberedText>;

/// The travel-type client module, as far as the settings object uses it.
class TravelTypeSource
{
public:
    virtual ~TravelTypeSource() = default;
    /// Clears `list` and adds each travel category once, by number.
    virtual void GetTravelCats(NumberedTextList &list) const = 0;
};

/// The lookup-items client module, as far as the settings object uses it.
class ProfileColorSource
{
public:
    virtual ~ProfileColorSource() = default;
    /// The profile colours in list order: title and lookup item number.
    virtual NumberedTextList profileColors() const = 0;
};

/**
 * The agency-wide settings as the client sees them. The typed values are read
 * from the agency settings module on every call, so a reload there shows at
 * the next read. Also carries a few process-wide values other modules set:
 * header/footer file names, the database-events switch, the record clipboard
 * and the agency's card cipher key. One instance per process, created and
 * owned by the application cache, which sets the three module references
 * before handing it out. User-interface thread only.
 */
class TKSGlobalSettings : public HeaderFooterFileNames, public CachedAgencySettings
{
public:
    TKSGlobalSettings();
    ~TKSGlobalSettings() override;
    Q_DISABLE_COPY_MOVE(TKSGlobalSettings)

    // File names of the cached agency-wide header/footer sections.
    QString GlobalInvHeader;
    QString GlobalInvFooter;
    QString GlobalPropRepHeader;
    QString GlobalRecRepHeader;
    QString GlobalItinRepFooter;
    QString GlobalPropHeader;
    QString GlobalTripRepHeader;
    QString GlobalRecHeader;
    QString GlobalItinFooter;
    QString GlobalTripHeader;
    QString GlobalTripFooter;
    QString GlobalInvRepHeader;
    QString DocTempRepFooter;
    QString GlobalItinRepHeader;
    QString DocTempFooter;
    QString GlobalItinHeader;
    QString ReportPageFooter;
    QString ReportRepFooter;
    QString GlobalPropRepFooter;
    QString GlobalRecRepFooter;
    QString DocTempRepHeader;
    QString GlobalPropFooter;
    QString GlobalTripRepFooter;
    QString GlobalRecFooter;
    QString DocTempHeader;
    QString GloablInvRepFooter;
    QString ReportPageHeader;
    QString ReportRepHeader;

    /// The member above that keeps `section` of setup kind `setupInd`.
    QString *sectionFileName(int setupInd, HeaderFooterSection section) override;

    /// Whether the alias of the current login allows database event alerts.
    bool DBEventsEnabled = false;
    /// The agency's end-of-period (accounting close) date, set by the login; null when none.
    QDate GlobalJEDate;
    /// The record clipboard: what it holds and its record number (-1 empty).
    TCopyTable CopyTable = TCopyTable::ctNone;
    qint64 CopyRecNo = -1;

    // Not owned; set by the creator.
    const VelorSettingsSource *dmVelorSettings = nullptr;
    const TravelTypeSource *dmTravelType = nullptr;
    const ProfileColorSource *dmKSPLookupItems = nullptr;

    QString GlobalTaxCode1() const;
    QString GlobalTaxCode2() const;
    QString GlobalTaxCode3() const;
    QString GlobalTaxCode4() const;
    int GlobalTaxRate1() const;
    int GlobalTaxRate2() const;
    int GlobalTaxRate3() const;
    int GlobalTaxRate4() const;
    int GlobalGstRate() const;
    int GlobalCommRate() const;
    bool GlobalIncGST1() const;
    bool GlobalIncGST2() const;
    bool GlobalIncGST3() const;
    bool GlobalIncGST4() const;
    QString DefAreaCode() const;
    QString DefCountryCode() const;
    QString AgencyCurrCode() const;
    TCountryCodeType DBCountryCode() const override;
    QString GlobalGstCode() const;
    bool UseGlobalGSTRate() const;
    int AutoQueryAct() const;
    int AutoQueryInven() const;
    int AutoQueryProfIndicators() const;
    int AutoQueryProf() const;
    int AutoQueryPayHist() const;
    int AutoQueryTravHist() const;
    int AutoQueryResCard() const;
    QString GlobalDefEmailDesc() const;
    bool ResEnableMultiCurr() const;
    QString GlobalDefFAXDesc() const;
    bool GlobalIncGST() const;
    QString GlobalDefPhoneDesc() const;
    QString GlobalDefWebDesc() const;
    int DefPhoneMarkPerm() const;
    int DefFAXMarkPerm() const;
    int DefEmailMarkPerm() const;
    bool EnableCCSecurityCode() const;
    bool CreditLimitPrompting() const override;
    int DefAddrMarkPerm() const;
    bool AllowTrackForeignCurr() const;
    bool AutoUpdateCTBook() const;
    bool ResUpdateStatusOnDates() const;
    QString GlobalDefSocialMediaDesc() const;
    int DefSocialMediaMarkPerm() const;
    bool DisplayMembershipId() const override;
    bool DisplayAssociateId() const override;

    // New entries always carry a marketing permission.
    bool IncPhoneMarkPerm() const override { return true; }
    bool IncFAXMarkPerm() const override { return true; }
    bool IncEmailMarkPerm() const override { return true; }
    bool IncSocialMediaMarkPerm() const override { return true; }

    TAlarmSettings AlarmSettings() const;

    /**
     * The ID formats of settings 2053 and 2054. The same object is returned
     * every time; it is re-parsed when the setting's text has changed since
     * the last read.
     */
    TFieldFormatSettings &ProfileIDSettings();
    TFieldFormatSettings &TravelerIDSettings();

    /// Stores the key text and decodes its hexadecimal digits into CipherKey.
    void SetCipherKeyString(const QString &keyText);
    const QString &CipherKeyString() const { return m_cipherKeyString; }
    const ::CipherKey &CipherKey() const { return m_cipherKey; }

    /// Clears `list` and adds the profile colours with their item numbers.
    void GetProfileColorsIDs(NumberedTextList &list) const;
    /// Fills `list` with the travel categories.
    void GetTravelCats(NumberedTextList &list) const;
    QStringList TravelCategoryNames() const override;

private:
    const VelorSettingsValues &values() const;

    QString m_lastKnownProfileFFSettingsStr;
    QString m_lastKnownTravelerFFSettingsStr;
    std::unique_ptr<TFieldFormatSettings> m_travelerIDSettings;
    std::unique_ptr<TFieldFormatSettings> m_profileIDSettings;
    ::CipherKey m_cipherKey{};
    QString m_cipherKeyString;
};
