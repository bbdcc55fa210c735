/*
 * Gives the client one object for agency-wide settings, mostly by reading through to the modules
 * its creator attached. The typed getters all go through values(), which fetches the settings
 * structure anew and raises an exception when the module reference is unset. The two ID formats
 * are kept as parsed objects and refreshed only when their text changes. The file names and the
 * card key are state of this object itself, and the travel categories and profile colours come
 * from the other two modules.
 */
#include "features/settings/client/ksglobalsettings.h"

#include "platform/exception.h"
#include "features/settings/client/velorsettingssource.h"

namespace {

// Returns 0 to 15 for a hexadecimal digit of either case, so 'b' gives 11, and -1 for any other
// character, which the key decoder takes as a separator.
int hexDigitValue(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Turns an unset module pointer into an exception in place of a null dereference. The reference
// returned still belongs to the module.
template<typename Source>
const Source &required(const Source *source)
{
    // The creator sets every module reference before the object is handed
    // out; reading without one is our bug, not the user's.
    if (!source)
        throw Exception(QStringLiteral("The agency settings are not available."));
    return *source;
}

// Re-parses `settings` when the stored format text differs from the one last read.
void refreshFormat(TFieldFormatSettings &settings, QString &lastKnown, const QString &current)
{
    // Equal text leaves the object untouched, so anything a caller changed through the returned
    // reference stays until the setting's text itself changes.
    if (current == lastKnown)
        return;
    lastKnown = current;
    settings.SetAsString(current);
}

} // namespace

TKSGlobalSettings::TKSGlobalSettings() = default;

TKSGlobalSettings::~TKSGlobalSettings()
{
    // The key is the agency's card key: leave no copy in freed memory.
    m_cipherKey.fill(0);
}

// Returns a pointer to the member itself, so the caller can both read and replace the name; it is
// valid as long as this object lives. Kind 5 with ReportHeader, for example, gives
// GlobalRecRepHeader. Callers must check for null, the answer for an unlisted kind.
QString *TKSGlobalSettings::sectionFileName(int setupInd, HeaderFooterSection section)
{
    // Page header, page footer, report header, report footer of each kind.
    const auto pick = [section](QString &header, QString &footer, QString &repHeader, QString &repFooter) {
        switch (section) {
        case HeaderFooterSection::PageHeader:
            return &header;
        case HeaderFooterSection::PageFooter:
            return &footer;
        case HeaderFooterSection::ReportHeader:
            return &repHeader;
        case HeaderFooterSection::ReportFooter:
            // Leaves the switch for the return below it, which gives the lambda a result on every
            // path.
            break;
        }
        return &repFooter;
    };
    switch (setupInd) {
    case 0:
        return pick(GlobalInvHeader, GlobalInvFooter, GlobalInvRepHeader, GloablInvRepFooter);
    case 1:
        return pick(GlobalItinHeader, GlobalItinFooter, GlobalItinRepHeader, GlobalItinRepFooter);
    case 2:
        return pick(GlobalTripHeader, GlobalTripFooter, GlobalTripRepHeader, GlobalTripRepFooter);
    case 3:
        return pick(DocTempHeader, DocTempFooter, DocTempRepHeader, DocTempRepFooter);
    case 4:
        return pick(ReportPageHeader, ReportPageFooter, ReportRepHeader, ReportRepFooter);
    case 5:
        return pick(GlobalRecHeader, GlobalRecFooter, GlobalRecRepHeader, GlobalRecRepFooter);
    case 6:
        return pick(GlobalPropHeader, GlobalPropFooter, GlobalPropRepHeader, GlobalPropRepFooter);
    default:
        return nullptr;
    }
}

// Getters copy single values out of this reference and do not hold on to it, which is what lets a
// reload show at the next call.
const VelorSettingsValues &TKSGlobalSettings::values() const
{
    return required(dmVelorSettings).velorSettingsValues();
}

// The numbered tax getters count from 1 and the arrays from 0, so code, rate and GST flag of tax 4
// all sit at index 3.
QString TKSGlobalSettings::GlobalTaxCode1() const { return values().globalTaxCodes[0]; }
QString TKSGlobalSettings::GlobalTaxCode2() const { return values().globalTaxCodes[1]; }
QString TKSGlobalSettings::GlobalTaxCode3() const { return values().globalTaxCodes[2]; }
QString TKSGlobalSettings::GlobalTaxCode4() const { return values().globalTaxCodes[3]; }
int TKSGlobalSettings::GlobalTaxRate1() const { return values().globalTaxRates[0]; }
int TKSGlobalSettings::GlobalTaxRate2() const { return values().globalTaxRates[1]; }
int TKSGlobalSettings::GlobalTaxRate3() const { return values().globalTaxRates[2]; }
int TKSGlobalSettings::GlobalTaxRate4() const { return values().globalTaxRates[3]; }
int TKSGlobalSettings::GlobalGstRate() const { return values().globalGstRate; }
int TKSGlobalSettings::GlobalCommRate() const { return values().globalCommRate; }
bool TKSGlobalSettings::GlobalIncGST1() const { return values().globalIncGSTs[0]; }
bool TKSGlobalSettings::GlobalIncGST2() const { return values().globalIncGSTs[1]; }
bool TKSGlobalSettings::GlobalIncGST3() const { return values().globalIncGSTs[2]; }
bool TKSGlobalSettings::GlobalIncGST4() const { return values().globalIncGSTs[3]; }
QString TKSGlobalSettings::DefAreaCode() const { return values().defAreaCode; }
QString TKSGlobalSettings::DefCountryCode() const { return values().defCountryCode; }
QString TKSGlobalSettings::AgencyCurrCode() const { return values().agencyCurrCode; }
TCountryCodeType TKSGlobalSettings::DBCountryCode() const { return values().dbCountryCode; }
QString TKSGlobalSettings::GlobalGstCode() const { return values().globalGstCode; }
bool TKSGlobalSettings::UseGlobalGSTRate() const { return values().useGlobalGSTRate; }
int TKSGlobalSettings::AutoQueryAct() const { return values().autoQueryAct; }
int TKSGlobalSettings::AutoQueryInven() const { return values().autoQueryInven; }
int TKSGlobalSettings::AutoQueryProfIndicators() const { return values().autoQueryProfIndicators; }
int TKSGlobalSettings::AutoQueryProf() const { return values().autoQueryProf; }
int TKSGlobalSettings::AutoQueryPayHist() const { return values().autoQueryPayHist; }
int TKSGlobalSettings::AutoQueryTravHist() const { return values().autoQueryTravHist; }
int TKSGlobalSettings::AutoQueryResCard() const { return values().autoQueryResCard; }
QString TKSGlobalSettings::GlobalDefEmailDesc() const { return values().globalDefEmailDesc; }
bool TKSGlobalSettings::ResEnableMultiCurr() const { return values().resEnableMultiCurr; }
QString TKSGlobalSettings::GlobalDefFAXDesc() const { return values().globalDefFAXDesc; }
bool TKSGlobalSettings::GlobalIncGST() const { return values().globalIncGST; }
QString TKSGlobalSettings::GlobalDefPhoneDesc() const { return values().globalDefPhoneDesc; }
QString TKSGlobalSettings::GlobalDefWebDesc() const { return values().globalDefWebDesc; }
int TKSGlobalSettings::DefPhoneMarkPerm() const { return values().defPhoneMarkPerm; }
int TKSGlobalSettings::DefFAXMarkPerm() const { return values().defFAXMarkPerm; }
int TKSGlobalSettings::DefEmailMarkPerm() const { return values().defEmailMarkPerm; }
bool TKSGlobalSettings::EnableCCSecurityCode() const { return values().enableCCSecurityCode; }
bool TKSGlobalSettings::CreditLimitPrompting() const { return values().creditLimitPrompting; }
int TKSGlobalSettings::DefAddrMarkPerm() const { return values().defAddrMarkPerm; }
bool TKSGlobalSettings::AllowTrackForeignCurr() const { return values().allowTrackForeignCurr; }
bool TKSGlobalSettings::AutoUpdateCTBook() const { return values().autoUpdateCTBook; }
bool TKSGlobalSettings::ResUpdateStatusOnDates() const { return values().resUpdateStatusOnDates; }
QString TKSGlobalSettings::GlobalDefSocialMediaDesc() const { return values().globalDefSocialMediaDesc; }
int TKSGlobalSettings::DefSocialMediaMarkPerm() const { return values().defSocialMediaMarkPerm; }
bool TKSGlobalSettings::DisplayMembershipId() const { return values().displayMembershipId; }
bool TKSGlobalSettings::DisplayAssociateId() const { return values().displayAssociateId; }

TAlarmSettings TKSGlobalSettings::AlarmSettings() const
{
    const VelorSettingsValues &settings = values();
    TAlarmSettings result;
    // The stored numbers do not match the enumerators' values: stored 0 means disabled, while
    // amUnknown is the enumerator with value 0. A plain cast would turn a stored 2 into amIBEvents
    // where amPolling is meant. Numbers outside 0 to 2 become amUnknown.
    switch (settings.alarmMechanism) {
    case 0:
        result.Mechanism = TAlarmMechanism::amDisabled;
        break;
    case 1:
        result.Mechanism = TAlarmMechanism::amIBEvents;
        break;
    case 2:
        result.Mechanism = TAlarmMechanism::amPolling;
        break;
    default:
        result.Mechanism = TAlarmMechanism::amUnknown;
        break;
    }
    // The interval and the reminder flag are filled in whatever the mechanism, so callers must
    // look at Mechanism first.
    result.PollInterval = settings.GetAlarmPollInterval();
    result.RemindAlarmCheck = settings.remindAlarmCheck;
    return result;
}

// The object is created on first use and then reused, so references handed out earlier see later
// re-parses. The remembered text starts empty, so an empty setting is not parsed and the new
// object keeps its defaults.
TFieldFormatSettings &TKSGlobalSettings::ProfileIDSettings()
{
    const QString current = values().profileIDSettings;
    if (!m_profileIDSettings)
        m_profileIDSettings = std::make_unique<TFieldFormatSettings>();
    refreshFormat(*m_profileIDSettings, m_lastKnownProfileFFSettingsStr, current);
    return *m_profileIDSettings;
}

TFieldFormatSettings &TKSGlobalSettings::TravelerIDSettings()
{
    const QString current = values().travelerIDSettings;
    if (!m_travelerIDSettings) {
        m_travelerIDSettings = std::make_unique<TFieldFormatSettings>();
        // Starts from the new object's own text, so a setting equal to the defaults is not parsed
        // again, while an empty setting is parsed unless the default text is empty too.
        m_lastKnownTravelerFFSettingsStr = m_travelerIDSettings->GetAsString();
    }
    refreshFormat(*m_travelerIDSettings, m_lastKnownTravelerFFSettingsStr, current);
    return *m_travelerIDSettings;
}

// Pairs up the hexadecimal digits and skips everything else, even between the two digits of a
// pair. The text "1A-2b3" gives the bytes 0x1A, 0x2B and 0x03, and the rest of the key stays zero.
// The text itself is kept exactly as given.
void TKSGlobalSettings::SetCipherKeyString(const QString &keyText)
{
    m_cipherKeyString = keyText;
    // Clears the former key first, or a shorter text would leave old bytes at the end.
    m_cipherKey.fill(0);
    std::size_t byte = 0;
    int pending = -1; // the high digit of a pair still open
    for (const QChar c : keyText) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            continue;
        if (pending < 0) {
            // The size needs checking only when a pair opens, because the second digit writes to
            // the same byte. Digits beyond the key's size are ignored.
            if (byte >= m_cipherKey.size())
                break;
            pending = digit;
            // A lone last digit stands as a byte of its own value.
            m_cipherKey[byte] = quint8(digit);
        } else {
            // Overwrites the single-digit value stored when the pair opened, and only now moves on
            // to the next byte.
            m_cipherKey[byte++] = quint8(pending * 16 + digit);
            pending = -1;
        }
    }
}

void TKSGlobalSettings::GetProfileColorsIDs(NumberedTextList &list) const
{
    // Assignment replaces whatever the caller's list held.
    list = required(dmKSPLookupItems).profileColors();
}

void TKSGlobalSettings::GetTravelCats(NumberedTextList &list) const
{
    required(dmTravelType).GetTravelCats(list);
}

// Keeps the order the module delivers and drops the numbers, so a caller that needs to map a name
// back to its category must use GetTravelCats.
QStringList TKSGlobalSettings::TravelCategoryNames() const
{
    NumberedTextList categories;
    GetTravelCats(categories);
    QStringList names;
    for (const NumberedText &category : std::as_const(categories))
        names << category.text;
    return names;
}
