#pragma once

#include "features/settings/client/tautocaseconvert.h"
#include "client/tdmbaselocaldsprovider.h"
#include "features/settings/client/velorsettingssource.h"

#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

/// The invoice payment defaults (settings 2030 .. 2037, 2044 and 2051); flags are stored "Y" or "N".
struct InvoicePaymentDefaults
{
    /// Settings 2030, 2031 and 2044 as whole numbers; empty when missing or not whole numbers (a save leaves them).
    std::optional<qint64> formOfPayment;
    std::optional<qint64> tripBalanceDueDate;
    std::optional<qint64> saveAllToBranch;
    bool applyCash = false;       // 2032
    bool applyCheck = false;      // 2033
    bool applyCreditCard = false; // 2034
    bool applyCCMerchant = false; // 2035
    bool applyDebitCard = false;  // 2036
    bool lockIssueDate = false;   // 2037
    bool autoUpdateCTBook = false; // 2051
};

/**
 * The agency settings (VELOR_SETTINGS rows, one text per setting number),
 * read and written through TdmVelorSettingsServer, and their typed copy that
 * the rest of the program reads. Every load rebuilds the typed copy; a save
 * group writes its settings in one apply and reloads.
 *
 * Usage: LoadVelorSettings(), read Values() and the other typed properties;
 * to save, change the typed values and call the save group, or
 * ModifyVelorSettings for one setting.
 */
class TdmVelorSettingsClient : public TDMBaseLocalDSProvider, public VelorSettingsSource
{
public:
    explicit TdmVelorSettingsClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmVelorSettingsClient() override;

    QString ClassName() const override { return QStringLiteral("TdmVelorSettingsClient"); }
    static QString ServerModuleName() { return QStringLiteral("TdmVelorSettingsServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /**
     * Reads every setting of the agency and rebuilds the typed copy. The
     * first load in an agency writes the missing rows 2100 ("Y"), 2062 ("Y"),
     * 2063 ("N") and 2064 ("N").
     */
    void LoadVelorSettings();
    /// The loaded text of setting `FieldNo` (also when empty); `DefValue` when there is no row.
    QString GetVelorSettingsValue(int FieldNo, const QString &DefValue);
    /**
     * Sets the text of setting `FieldNo`, adding its row when missing. With
     * `ApplyUpdates` every pending row is saved and the settings are loaded
     * again; a failure raises "Error Saving changes.  Reason: <the server's
     * message>", drops every pending row and reads the typed copy again
     * from the stored rows.
     */
    void ModifyVelorSettings(int FieldNo, const QString &FieldValue, bool ApplyUpdates);
    /// Adds and saves setting `FieldNo` with `FieldValue` when it has no row; an existing row is left alone.
    void AddDefaultVelorSettings(int FieldNo, const QString &FieldValue);

    /// True when the database is shared with the back-office accounting product (setting 1038 not empty).
    bool HasVQZ();
    /// Print all marketing codes (setting 2012 is "Y").
    bool PrintAllMarketingCode();
    /// The password strength level (setting 52); 0 when missing or not a number.
    int GetPswdStrLevel();
    /// The password rules of the configured strength level, one rule a line.
    QString GetPswdStrRulesAsText();
    /// An empty line, then the code of every active and valid GDS pseudo-city (setting 2070), in list order.
    void GetTeskarProfilePCCs(QStringList &L);
    /// The next automatic profile interface ID; each call takes a new one.
    QString GetNextAutoInterfaceID();

    // --- settings read on demand, as they are stored now ---------------------------
    /// Each profile's interface ID must be unique: setting 44 is "1", "Y", "T" or "TRUE" (any case, spaces around).
    bool UniqueInterfaceIDRequired();
    /// The bank receipts default to, the card merchant's bank and the EFT bank (settings 35, 37 and 53).
    QString DefaultBank();
    QString CCMerchantBank();
    QString EFTBank();
    /// An invoice's issue date cannot be changed: setting 2037 is "Y" (any case, spaces around; "N" when missing).
    bool InvoiceIssueDateLocked();
    /// The branch every invoice is saved to (setting 2044); -1 when missing or not a number.
    qint64 SaveAllInvoicesToBranch();
    /// The GDS pseudo-city list as stored (setting 2070); empty when the agency synchronises no profiles.
    QString TeskarPseudoCityList();
    /// When profiles last went out to and came in from the GDS (settings 2071 and 2072), as stored.
    QString TeskarLastSyncOut();
    QString TeskarLastSyncIn();

    // --- the typed copy -----------------------------------------------------------
    VelorSettingsValues &Values() { return m_values; }
    const VelorSettingsValues &velorSettingsValues() const override { return m_values; }
    /// The alarm poll interval in minutes: 5 for a negative stored one, at most 60 (0 stays 0).
    int AlarmPollInterval() const { return m_values.GetAlarmPollInterval(); }
    void SetAlarmPollInterval(int Minutes) { m_values.alarmPollInterval = Minutes; }
    TCountryCodeType DBCountryCode() const { return m_values.dbCountryCode; }
    TAutoCaseConvert &AutoCaseConvert() { return FAutoCaseConvert; }

    bool NotAllowBlankDupeInterfaceID() const { return FNotAllowBlankDupeInterfaceID; }      // 44
    void SetNotAllowBlankDupeInterfaceID(bool Value) { FNotAllowBlankDupeInterfaceID = Value; }
    qint64 DefInsVendorLinkNo() const { return FDefInsVendorLinkNo; }                        // 2013
    QString InsuranceWaiverMsg() const { return FInsuranceWaiverMsg; }                       // 2020
    QString PromptInsuranceInv() const { return FPromptInsuranceInv; }                       // 2027
    QString PromptInsuranceItin() const { return FPromptInsuranceItin; }                     // 2028
    bool IncMPPhone() const { return FIncMPPhone; }                                          // 2038
    bool IncMPFax() const { return FIncMPFax; }                                              // 2039
    bool IncMPEmail() const { return FIncMPEmail; }                                          // 2040
    bool IncMPSocMed() const { return FIncMPSocMed; }                                        // 2056
    bool PromptMatchTravelers() const { return FPromptMatchTravelers; }                      // 2100
    void SetPromptMatchTravelers(bool Value) { FPromptMatchTravelers = Value; }
    qint64 AutoIncIFID() const { return FAutoIncIFID; }                                      // 5000
    void SetAutoIncIFID(qint64 Value) { FAutoIncIFID = Value; }

    // --- save groups: each writes its settings from the typed copy in one apply, then reloads ----
    void ResTaxDefaults_Save();
    void AutoQuerySettings_Save();
    void AutoCaseConvert_Save();
    void ResStatusUpdateOnDate_Save();
    void CreditLimitPrompting_Save();
    void ClientIDs_Save();
    void AdressDefaults_Save();
    void AlarmSettings_Save();
    void PromptMatchTravelers_Save();
    /// The invoice payment defaults as stored now.
    InvoicePaymentDefaults InvoicePaymentSettings();
    /// Writes them in one apply: 2030, 2031, 2044, 2033, 2032, 2034, 2035, 2036, 2037, then 2051.
    void InvoicePaymentSettings_Save(const InvoicePaymentDefaults &defaults);
    /// Settings 44 ("Y" or "N") and 5000 (the next interface ID number as decimal text).
    void InterfaceIDSettings_Save();

    /// Reads the case conversion switches (settings 2500 .. 2514, "T" when missing).
    void AutoCaseConvert_Load();

private:
    using SettingWrites = std::vector<std::pair<int, QString>>;
    /// Writes the settings in order, saving (and reloading) with the last.
    void writeSettings(const SettingWrites &writes);
    /// Positions the main dataset on the row of `FieldNo`; false when there is none.
    bool findSetting(int FieldNo);
    /// Appends the row of `FieldNo` with `FieldValue`, posted.
    void appendSetting(int FieldNo, const QString &FieldValue);
    /// Saves every pending row; a failure raises the "Error Saving changes" text.
    void applySettings();
    /// Drops the rows a refused save left pending and rebuilds the typed copy from the stored ones.
    void discardPendingChanges();
    /// The typed copy rebuilt from the loaded rows.
    void readTypedSettings();
    void resetTypedSettings();

    VelorSettingsValues m_values;
    TAutoCaseConvert FAutoCaseConvert;
    bool FNotAllowBlankDupeInterfaceID = false;
    qint64 FDefInsVendorLinkNo = -1;
    QString FInsuranceWaiverMsg;
    QString FPromptInsuranceInv;
    QString FPromptInsuranceItin;
    bool FIncMPPhone = false;
    bool FIncMPFax = false;
    bool FIncMPEmail = true;
    bool FIncMPSocMed = true;
    bool FPromptMatchTravelers = false;
    qint64 FAutoIncIFID = 0;
};
