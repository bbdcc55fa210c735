#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

/// Local override of an agency auto-query setting.
enum class TLocalAutoQueryMode { aqUseGlobal, aqEnabled, aqDisabled };

/**
 * A colour as the workstation settings keep it: red + green × 256 +
 * blue × 65536, or a named colour of the desktop (high byte 0xFF, the low
 * byte its index) that the user interface resolves.
 */
using EnvColor = quint32;
inline constexpr EnvColor kEnvColorButtonFace = 0xFF00000F;
inline constexpr EnvColor kEnvColorWindow = 0xFF000005;
inline constexpr EnvColor kEnvColorAqua = 0x00FFFF00;
inline constexpr EnvColor kEnvColorRed = 0x000000FF;
inline constexpr EnvColor kEnvColorWindowText = 0xFF000008;
inline constexpr EnvColor kEnvColorInfoBk = 0x00E1FFFF;

/// Where the scrambled SMTP values insert their letter and how far they
/// rotate; reader and writer of one value must agree.
inline constexpr int kSmtpHostAddrPosition = 3;
inline constexpr int kSmtpLoginNamePosition = 5;
/// Only for reading the older scrambled password form.
inline constexpr int kSmtpLoginPasswordPosition = 7;

/// Stored workstation codes of the auto-query modes.
int AutoQueryModeToCode(TLocalAutoQueryMode mode);
TLocalAutoQueryMode AutoQueryModeFromCode(int code);
/// The profile-indicator value keeps 0 and 1 the other way round.
int AutoQueryModeToInvertedCode(TLocalAutoQueryMode mode);
TLocalAutoQueryMode AutoQueryModeFromInvertedCode(int code);

/// Options of the merge-to-e-mail dialog; see ReadMergeEmailParams.
class TMereEmailParams
{
public:
    int LookForMode = 1;
    bool UseMarketingPerm = true;
    bool PrimaryOnly = true;
    bool UseBCC = false;
    int SortBy = 4;
};

/// The detailed profile-list report options.
struct ReportsProfileListsDetailedSettings
{
    bool PrintGeneralInfo = true;
    bool PrintPassengerInfo = true;
    bool PrintPNR = true;
    bool PrintMarketing = true;
    bool PrintProfileRemarks = true;
    bool PrintCards = true;
    bool PrintActivites = true;
    bool PrintResCards = true;
    bool PrintTravelHistory = true;
    bool PrintMoreFields = true;
    bool PrintGroups = true;
};

/// The duplicate check's automatic merge options.
struct ProfileDupeCheckerSettings
{
    bool MergeAddresses = false;
    bool MergeCommunications = false;
    bool MergeTidewireProviders = false;
    bool MergeSpecialDates = false;
    bool MergeRemarks = false;
    bool MergePassengers = false;
    bool MergeCards = false;
    bool MergePNREntries = false;
    bool MergeGroups = false;
    bool MergeAttachments = false;
    int AfterMerge = 0;
};

/// The last dashboard report shown.
struct LastDashReportSettings
{
    QString RepPath;
    QString DBPath;
    QString RepName;
    QString BranchNo;
    QDateTime RepDate;
    qint64 AgentNo = 0;
    int DashRepNo = -1;
};

/**
 * The settings of one login on this workstation, kept in the per-user store
 * below "SOFTWARE\VELOR\KSPLUS\LOGINNAME\<login>\", plus two machine-wide
 * folder values. The plain settings below are loaded and saved together by
 * WorkstationLoadFromReg / WorkstationSaveToReg; the live ones (methods) read
 * or write the store on each call. The SMTP password goes to the keyring.
 *
 * One instance per process, used on the user-interface thread.
 */
class TKSEnvironment
{
public:
    TKSEnvironment();

    void Reset();

    QString LoginName() const { return m_loginName; }
    /// Stored in upper case; every per-user key depends on it.
    void SetLoginName(const QString &name);
    QString DashboardRepPath() const { return m_dashboardRepPath; }

    /// Both raise Exception "LoginName not set." without a login name; a
    /// refused load leaves every value as it was.
    void WorkstationLoadFromReg();
    void WorkstationSaveToReg();

    // Live settings: read or written at once.
    bool MgrListHotSpotClosed();
    void SetMgrListHotSpotClosed(bool value);
    int MgrListWidth();
    void SetMgrListWidth(int value);
    bool TopDashAreaClosed() const { return m_topDashAreaClosed; }
    void SetTopDashAreaClosed(bool value);
    int TopDashAreaHeight();
    void SetTopDashAreaHeight(int value);
    bool ResResvtnHotSpotClosed();
    void SetResResvtnHotSpotClosed(bool value);
    int ResvtnAmountsWidth();
    void SetResvtnAmountsWidth(int value);
    bool TWHotSpotClosed();
    void SetTWHotSpotClosed(bool value);
    int TWProfInfoWidth();
    void SetTWProfInfoWidth(int value);
    bool ShowCommissionTotalsOnTravelHistory() const;
    void SetShowCommissionTotalsOnTravelHistory(bool value);

    /// Names of the dashboard report files, the standard ones first; rebuilt on each call.
    QStringList DashRepList() const;

    void GetWebSiteURLs(QStringList &list) const;
    void SaveWebSiteURL(const QString &url);

    QString ReadRegistryCRS() const;
    void WriteRegistryCRS(const QString &crsName);
    int ReadRegistryInvInvPullDef() const;
    void WriteRegistryInvInvPullDef(int value);

    void ReadMergeEmailParams(TMereEmailParams &params) const;
    void WriteMergeEmailParams(const TMereEmailParams &params);
    void ReadReportsProfileListsDetailedSettings(ReportsProfileListsDetailedSettings &settings) const;
    void WriteReportsProfileListsDetailedSettings(const ReportsProfileListsDetailedSettings &settings);
    void ReadProfileDupeCheckerSettings(ProfileDupeCheckerSettings &settings) const;
    void WriteProfileDupeCheckerSettings(const ProfileDupeCheckerSettings &settings);
    void GetLastDashReportSettings(LastDashReportSettings &settings) const;
    void WriteLastDashReportSettings(const LastDashReportSettings &settings);

    /// The getters return false when nothing usable is stored.
    bool GetToolbarFontName(const QString &toolbarName, QString &fontName) const;
    void SetToolbarFontName(const QString &toolbarName, const QString &fontName);
    bool GetToolbarFontSize(const QString &toolbarName, double &fontSize) const;
    void SetToolbarFontSize(const QString &toolbarName, double fontSize);
    bool GetToolbarFontColor(const QString &toolbarName, EnvColor &fontColor) const;
    /// `fontColor` in the red + green × 256 + blue × 65536 form (a named
    /// colour is resolved by the caller first).
    void SetToolbarFontColor(const QString &toolbarName, EnvColor fontColor);

    bool GetViewActiveGroupsOnly() const;
    void SetViewActiveGroupsOnly(bool value);
    bool GetProfQuickViewStretched(const QString &quickViewName) const;
    void SetProfQuickViewStretched(const QString &quickViewName, bool expanded);
    QString GetProfQuickViewListViewRegKey(const QString &quickViewName, const QString &listViewName) const;

    /// The machine-wide folder of generic supplier booking files; empty when not set.
    QString GetTidewireGenXMLPath() const;

    /// The per-user key `subKey` of the current login ("FORMS\MAIN" gives
    /// "SOFTWARE\VELOR\KSPLUS\LOGINNAME\<LOGIN>\FORMS\MAIN").
    QString UserKey(const QString &subKey) const;
    QString WorkstationKey() const;

    // Keys handed to screens for their own positions, grids and columns.
    QString GetMAINFORMREGKEY() const;
    QString GetPROFFORMREGKEY() const;
    QString GetPROFQUICKENTRYFORMREGKEY() const;
    QString GetTRAVELERFORMREGKEY() const;
    QString GetRESCARDFORMREGKEY() const;
    QString GetREMINDERFORMREGKEY() const;
    QString GetNOTEFORMREGKEY() const;
    QString GetMAILERFORMREGKEY() const;
    QString GetALARMFORMREGKEY() const;
    QString GetMARKCODESFORMREGKEY() const;
    QString GetBRANCHFORMREGKEY() const;
    QString GetINVENTORYFORMREGKEY() const;
    QString GetINVENTORYPULLFORMREGKEY() const;
    QString GetDOCTEMPFORMREGKEY() const;
    QString GetTIDEWIREFORMREGKEY() const;
    QString GetPROFPASSENGERGRIDREGKEY() const;
    QString GetPROFACTIVITYGRIDREGKEY() const;
    QString GetPROFTRAVHISTORYGRIDREGKEY() const;
    QString GetPROFCARDGRIDREGKEY() const;
    QString GetPROFCOMMUNGRIDREGKEY() const;
    QString GetPROFRESREMGRIDREGKEY() const;
    QString GetPROFRESREMVENDORGRIDREGKEY() const;
    QString GetPROFRESCARDGRIDREGKEY() const;
    QString GetPROFPAYHISTORYGRIDREGKEY() const;
    QString GetPROFATTACHMENTGRIDREGKEY() const;
    QString GetPROFPNRGRIDREGKEY() const;
    QString GetPROFPROVIDERGRIDREGKEY() const;
    QString GetPASSAPGRIDREGKEY() const;
    QString GetPASSCCGRIDREGKEY() const;
    QString GetPASSCOMMGRIDREGKEY() const;
    QString GetPASSPNRGRIDREGKEY() const;
    QString GetRESACTGRIDREGKEY() const;
    QString GetRESATTGRIDREGKEY() const;
    QString GetRESINVGRIDREGKEY() const;
    QString GetRESEDITHISTGRIDREGKEY() const;
    QString GetRESRESERVGRIDREGKEY() const;
    QString GetRESSERPROVGRIDREGKEY() const;
    QString GetRESITEMAMOUNTREGKEY() const;
    QString GetRESPASSREGKEY() const;
    QString GetRESITINREGKEY() const;
    QString GetRESSPPASSREGKEY() const;
    QString GetINVENDTLGRIDREGKEY() const;
    QString GetINVENITINGRIDREGKEY() const;
    QString GetINVENALLOCGRIDREGKEY() const;
    QString GETINVPULLREGKEY() const;
    QString GETINVRESPULLREGKEY() const;
    QString GetUSERSGRIDREGKEY() const;
    QString GetUSERTWGRIDREGKEY() const;
    QString GetUSERPNRGRIDREGKEY() const;
    QString GetBRANCHGRIDREGKEY() const;
    QString GetBRANCHPNRENTRYREGKEY() const;
    QString GetBRANCHREMARKSGRIDKEY() const;
    QString GetACTALARMSGRIDREGKEY() const;
    QString GetDASHACTIVITYGRIDKEY() const;
    QString GetDASHPROFILEGRIDKEY() const;
    QString GetPROFMANCOL1REGKEY() const;
    QString GetPROFMANCOL2REGKEY() const;
    QString GetPROFMANCOL3REGKEY() const;
    QString GetACTMANCOL1REGKEY() const;
    QString GetACTMANCOL2REGKEY() const;
    QString GetACTMANCOL3REGKEY() const;
    QString GetRESMANCOL1REGKEY() const;
    QString GetRESMANCOL2REGKEY() const;
    QString GetRESMANCOL3REGKEY() const;
    QString GetINVENMANCOL1REGKEY() const;
    QString GetINVENMANCOL2REGKEY() const;
    QString GetINVENMANCOL3REGKEY() const;
    QString GetMGRLISTREGKEY() const;
    QString GetDASHAREAREGKEY() const;
    QString GetMergeEmailParamKEY() const;
    QString GetREPORTSPROFILELISTSKEY() const;
    QString GetDUPECHECKERKEY() const;

    // Loaded and saved settings.
    EnvColor ReadOnlyColor = kEnvColorButtonFace;
    EnvColor ChangedColor = kEnvColorAqua;
    EnvColor UnchangedColor = kEnvColorWindow;
    EnvColor DupeCheckMasterColor = kEnvColorRed;
    // Rows of the odd and even duplicate groups: background, then text.
    EnvColor DupeCheckColor1 = kEnvColorInfoBk;
    EnvColor DupeCheckColor2 = kEnvColorWindow;
    EnvColor DupeCheckFontColor1 = kEnvColorWindowText;
    EnvColor DupeCheckFontColor2 = kEnvColorWindowText;
    bool UseBigToolBtns = false;
    bool DisableIBEvents_OLD = false;
    qint32 ReminderAlarmMechanism = 0;
    qint32 ReminderAlarmPollMin = 2;
    TLocalAutoQueryMode AutoQueryTravHist = TLocalAutoQueryMode::aqUseGlobal;
    TLocalAutoQueryMode AutoQueryPayHist = TLocalAutoQueryMode::aqUseGlobal;
    TLocalAutoQueryMode AutoQueryProfIndicators = TLocalAutoQueryMode::aqUseGlobal;
    TLocalAutoQueryMode AutoQueryProf = TLocalAutoQueryMode::aqUseGlobal;
    TLocalAutoQueryMode AutoQueryAct = TLocalAutoQueryMode::aqUseGlobal;
    TLocalAutoQueryMode AutoQueryResCard = TLocalAutoQueryMode::aqUseGlobal;
    TLocalAutoQueryMode AutoQueryInven = TLocalAutoQueryMode::aqUseGlobal;
    bool AskBeforeClose = true;
    bool StripCRLFfromPNR = false;
    bool AskViewFullCC = true;
    qint32 DefPacketRecords = 1;
    qint32 WebSiteCacheSize = 10;
    QString ApClientID;
    QString ApHostName;
    QString UseClipAm;
    QString UseClipAp;
    QString UseClipGl;
    QString UseClipTk;
    QString UseClipWs;
    bool LocalPNRImport = true;
    bool LocalPNRImportTK = true;
    bool LocalPNRImportWS = true;
    QString DefEmailType;
    QString SMTPHostAddr;
    QString SMTPPort;
    QString SMTPLoginType;
    QString SMTPLoginName;
    QString SMTPLoginPassword;
    qint32 DefSMTPMode = -1;
    bool UseCSAPI = false;
    qint32 ResetSMTPConnX = 0;
    bool EnableXMLProfExp = false;
    QString XMLProfExpDir;
    qint32 SMTPSecConnection = 0;
    QString PNRImportAPITK = QStringLiteral("F");

private:
    QString liveKey(const QString &subKey) const;
    void requireLoginName() const;
    QString readSmtpPassword(const QString &key);
    void saveSmtpPassword(const QString &key);

    QString m_loginName;
    QString m_dashboardRepPath;
    bool m_mgrListHotSpotClosed = false;
    int m_mgrListWidth = -1;
    bool m_topDashAreaClosed = false;
    int m_topDashAreaHeight = -1;
    bool m_resResvtnHotSpotClosed = false;
    int m_resvtnAmountsWidth = -1;
    bool m_twHotSpotClosed = false;
    int m_twProfInfoWidth = -1;
};
