#pragma once

#include "util/countrycodetype.h"

#include <QHash>
#include <QString>

#include <array>

/**
 * The agency settings (rows of VELOR_SETTINGS) as typed values, in the form
 * the agency settings client module keeps them. LoadVelorSettingRows turns
 * the rows' texts into the values; TKSGlobalSettings reads them.
 */
struct VelorSettingsValues
{
    std::array<QString, 4> globalTaxCodes;       // 14-17
    std::array<int, 4> globalTaxRates{};         // 18-21
    int globalGstRate = 0;                       // 22
    int globalCommRate = -1;                     // 24
    std::array<bool, 4> globalIncGSTs{};         // 25-28
    QString defAreaCode;                         // 32
    QString defCountryCode;                      // 33
    QString agencyCurrCode;                      // 34
    TCountryCodeType dbCountryCode = TCountryCodeType::Ver_unknown; // 39
    QString globalGstCode;                       // 46
    bool useGlobalGSTRate = false;               // 54
    int alarmMechanism = -1;                     // 2001
    int alarmPollInterval = 5;                   // 2002, minutes
    int autoQueryAct = 1;                        // 2003
    int autoQueryInven = 1;                      // 2004
    int autoQueryProfIndicators = 1;             // 2005
    int autoQueryProf = 1;                       // 2006
    int autoQueryPayHist = 1;                    // 2007
    int autoQueryTravHist = 1;                   // 2008
    int autoQueryResCard = 1;                    // 2009
    QString globalDefEmailDesc;                  // 2016
    bool resEnableMultiCurr = false;             // 2017
    QString globalDefFAXDesc;                    // 2018
    bool globalIncGST = false;                   // 2019
    QString globalDefPhoneDesc;                  // 2025
    QString globalDefWebDesc;                    // 2029
    int defPhoneMarkPerm = 1;                    // 2041
    int defFAXMarkPerm = 1;                      // 2042
    int defEmailMarkPerm = 1;                    // 2043
    bool enableCCSecurityCode = false;           // 2045
    bool creditLimitPrompting = false;           // 2046
    int defAddrMarkPerm = 1;                     // 2047
    bool remindAlarmCheck = false;               // 2049
    bool allowTrackForeignCurr = false;          // 2050
    bool autoUpdateCTBook = false;               // 2051
    bool resUpdateStatusOnDates = false;         // 2052
    QString profileIDSettings;                   // 2053
    QString travelerIDSettings;                  // 2054
    QString globalDefSocialMediaDesc;            // 2055
    int defSocialMediaMarkPerm = 1;              // 2057
    bool displayMembershipId = false;            // 2058
    bool displayAssociateId = false;             // 2059

    /// The values of a fresh start (the description texts translated now).
    VelorSettingsValues();

    /**
     * Takes the agency's rows, FIELDNO to FIELDSTRVALUE (a null QString is a
     * NULL value). The defaults of the description texts, marketing
     * permissions, auto-query modes, alarm values, ID-format texts,
     * commission rate, country values and settings 2045, 2046 and 2051 are
     * applied first; any other value a row is missing for keeps its last
     * loaded value. Rows of unknown numbers are ignored.
     */
    void LoadVelorSettingRows(const QHash<int, QString> &rows);

    /// The alarm poll interval in minutes, 5 when negative, 60 when above 60.
    int GetAlarmPollInterval() const;

private:
    void applyReloadDefaults();
};

/**
 * Where TKSGlobalSettings reads the agency settings: the agency settings
 * client module, which reloads its values from the server.
 */
class VelorSettingsSource
{
public:
    virtual ~VelorSettingsSource() = default;
    virtual const VelorSettingsValues &velorSettingsValues() const = 0;
};
