#pragma once

#include "util/environmentkeys.h"
#include "util/envcolor.h"
#include "util/useroptions.h"
#include "util/workstationlayout.h"

#include <QString>
#include <QStringList>

/// Local override of an agency auto-query setting.
enum class TLocalAutoQueryMode { aqUseGlobal, aqEnabled, aqDisabled };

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

/**
 * The settings of one login on this workstation, kept in the per-user store
 * below "SOFTWARE\VELOR\KSPLUS\LOGINNAME\<login>\", plus two machine-wide
 * folder values. The plain settings below are loaded and saved together by
 * WorkstationLoadFromReg / WorkstationSaveToReg; the live ones (Layout, Options) read
 * or write the store on each call. The SMTP server, account and password
 * go to the keyring; without one the server and account are kept scrambled
 * in the store and the password is not kept at all.
 *
 * Its parts: the login's store keys (Keys), the windows' splitter and
 * hot-spot states (Layout) and the option groups dialogs keep (Options).
 * The keys of the screens are passed on here under the names the windows
 * call them by.
 *
 * One instance per process, used on the user-interface thread.
 */
class TKSEnvironment
{
public:
    TKSEnvironment();

    void Reset();

    // --- the parts --------------------------------------------------------
    const EnvironmentKeys &Keys() const { return m_keys; }
    WorkstationLayout Layout() { return WorkstationLayout(m_keys, m_layout); }
    UserOptions Options() { return UserOptions(m_keys); }
    const UserOptions Options() const { return UserOptions(m_keys); }

    QString LoginName() const { return m_keys.LoginName(); }
    /// Stored in upper case; every per-user key depends on it.
    void SetLoginName(const QString &name) { m_keys.SetLoginName(name); }
    QString DashboardRepPath() const { return m_dashboardRepPath; }

    /// Both raise Exception "LoginName not set." without a login name; a
    /// refused load leaves every value as it was.
    void WorkstationLoadFromReg();
    void WorkstationSaveToReg();

    /// Names of the dashboard report files, the standard ones first; rebuilt on each call.
    QStringList DashRepList() const;

    /// The last web sites visited, most recent first, at most WebSiteCacheSize.
    void GetWebSiteURLs(QStringList &list) const;
    void SaveWebSiteURL(const QString &url);

    /// The machine-wide folder of generic supplier booking files; empty when not set.
    QString GetTidewireGenXMLPath() const;

    // --- keys (EnvironmentKeys) ---------------------------------------------
    QString UserKey(const QString &subKey) const { return m_keys.UserKey(subKey); }
    QString WorkstationKey() const { return m_keys.WorkstationKey(); }
    QString GetProfQuickViewListViewRegKey(const QString &quickViewName, const QString &listViewName) const
    {
        return m_keys.GetProfQuickViewListViewRegKey(quickViewName, listViewName);
    }
    QString GetMAINFORMREGKEY() const { return m_keys.GetMAINFORMREGKEY(); }
    QString GetPROFFORMREGKEY() const { return m_keys.GetPROFFORMREGKEY(); }
    QString GetPROFQUICKENTRYFORMREGKEY() const { return m_keys.GetPROFQUICKENTRYFORMREGKEY(); }
    QString GetTRAVELERFORMREGKEY() const { return m_keys.GetTRAVELERFORMREGKEY(); }
    QString GetRESCARDFORMREGKEY() const { return m_keys.GetRESCARDFORMREGKEY(); }
    QString GetREMINDERFORMREGKEY() const { return m_keys.GetREMINDERFORMREGKEY(); }
    QString GetNOTEFORMREGKEY() const { return m_keys.GetNOTEFORMREGKEY(); }
    QString GetMAILERFORMREGKEY() const { return m_keys.GetMAILERFORMREGKEY(); }
    QString GetALARMFORMREGKEY() const { return m_keys.GetALARMFORMREGKEY(); }
    QString GetMARKCODESFORMREGKEY() const { return m_keys.GetMARKCODESFORMREGKEY(); }
    QString GetBRANCHFORMREGKEY() const { return m_keys.GetBRANCHFORMREGKEY(); }
    QString GetINVENTORYFORMREGKEY() const { return m_keys.GetINVENTORYFORMREGKEY(); }
    QString GetINVENTORYPULLFORMREGKEY() const { return m_keys.GetINVENTORYPULLFORMREGKEY(); }
    QString GetDOCTEMPFORMREGKEY() const { return m_keys.GetDOCTEMPFORMREGKEY(); }
    QString GetTIDEWIREFORMREGKEY() const { return m_keys.GetTIDEWIREFORMREGKEY(); }
    QString GetPROFPASSENGERGRIDREGKEY() const { return m_keys.GetPROFPASSENGERGRIDREGKEY(); }
    QString GetPROFACTIVITYGRIDREGKEY() const { return m_keys.GetPROFACTIVITYGRIDREGKEY(); }
    QString GetPROFTRAVHISTORYGRIDREGKEY() const { return m_keys.GetPROFTRAVHISTORYGRIDREGKEY(); }
    QString GetPROFCARDGRIDREGKEY() const { return m_keys.GetPROFCARDGRIDREGKEY(); }
    QString GetPROFCOMMUNGRIDREGKEY() const { return m_keys.GetPROFCOMMUNGRIDREGKEY(); }
    QString GetPROFRESREMGRIDREGKEY() const { return m_keys.GetPROFRESREMGRIDREGKEY(); }
    QString GetPROFRESREMVENDORGRIDREGKEY() const { return m_keys.GetPROFRESREMVENDORGRIDREGKEY(); }
    QString GetPROFRESCARDGRIDREGKEY() const { return m_keys.GetPROFRESCARDGRIDREGKEY(); }
    QString GetPROFPAYHISTORYGRIDREGKEY() const { return m_keys.GetPROFPAYHISTORYGRIDREGKEY(); }
    QString GetPROFATTACHMENTGRIDREGKEY() const { return m_keys.GetPROFATTACHMENTGRIDREGKEY(); }
    QString GetPROFPNRGRIDREGKEY() const { return m_keys.GetPROFPNRGRIDREGKEY(); }
    QString GetPROFPROVIDERGRIDREGKEY() const { return m_keys.GetPROFPROVIDERGRIDREGKEY(); }
    QString GetPASSAPGRIDREGKEY() const { return m_keys.GetPASSAPGRIDREGKEY(); }
    QString GetPASSCCGRIDREGKEY() const { return m_keys.GetPASSCCGRIDREGKEY(); }
    QString GetPASSCOMMGRIDREGKEY() const { return m_keys.GetPASSCOMMGRIDREGKEY(); }
    QString GetPASSPNRGRIDREGKEY() const { return m_keys.GetPASSPNRGRIDREGKEY(); }
    QString GetRESACTGRIDREGKEY() const { return m_keys.GetRESACTGRIDREGKEY(); }
    QString GetRESATTGRIDREGKEY() const { return m_keys.GetRESATTGRIDREGKEY(); }
    QString GetRESINVGRIDREGKEY() const { return m_keys.GetRESINVGRIDREGKEY(); }
    QString GetRESEDITHISTGRIDREGKEY() const { return m_keys.GetRESEDITHISTGRIDREGKEY(); }
    QString GetRESRESERVGRIDREGKEY() const { return m_keys.GetRESRESERVGRIDREGKEY(); }
    QString GetRESSERPROVGRIDREGKEY() const { return m_keys.GetRESSERPROVGRIDREGKEY(); }
    QString GetRESITEMAMOUNTREGKEY() const { return m_keys.GetRESITEMAMOUNTREGKEY(); }
    QString GetRESPASSREGKEY() const { return m_keys.GetRESPASSREGKEY(); }
    QString GetRESITINREGKEY() const { return m_keys.GetRESITINREGKEY(); }
    QString GetRESSPPASSREGKEY() const { return m_keys.GetRESSPPASSREGKEY(); }
    QString GetINVENDTLGRIDREGKEY() const { return m_keys.GetINVENDTLGRIDREGKEY(); }
    QString GetINVENITINGRIDREGKEY() const { return m_keys.GetINVENITINGRIDREGKEY(); }
    QString GetINVENALLOCGRIDREGKEY() const { return m_keys.GetINVENALLOCGRIDREGKEY(); }
    QString GETINVPULLREGKEY() const { return m_keys.GETINVPULLREGKEY(); }
    QString GETINVRESPULLREGKEY() const { return m_keys.GETINVRESPULLREGKEY(); }
    QString GetUSERSGRIDREGKEY() const { return m_keys.GetUSERSGRIDREGKEY(); }
    QString GetUSERTWGRIDREGKEY() const { return m_keys.GetUSERTWGRIDREGKEY(); }
    QString GetUSERPNRGRIDREGKEY() const { return m_keys.GetUSERPNRGRIDREGKEY(); }
    QString GetBRANCHGRIDREGKEY() const { return m_keys.GetBRANCHGRIDREGKEY(); }
    QString GetBRANCHPNRENTRYREGKEY() const { return m_keys.GetBRANCHPNRENTRYREGKEY(); }
    QString GetBRANCHREMARKSGRIDKEY() const { return m_keys.GetBRANCHREMARKSGRIDKEY(); }
    QString GetACTALARMSGRIDREGKEY() const { return m_keys.GetACTALARMSGRIDREGKEY(); }
    QString GetDASHACTIVITYGRIDKEY() const { return m_keys.GetDASHACTIVITYGRIDKEY(); }
    QString GetDASHPROFILEGRIDKEY() const { return m_keys.GetDASHPROFILEGRIDKEY(); }
    QString GetPROFMANCOL1REGKEY() const { return m_keys.GetPROFMANCOL1REGKEY(); }
    QString GetPROFMANCOL2REGKEY() const { return m_keys.GetPROFMANCOL2REGKEY(); }
    QString GetPROFMANCOL3REGKEY() const { return m_keys.GetPROFMANCOL3REGKEY(); }
    QString GetACTMANCOL1REGKEY() const { return m_keys.GetACTMANCOL1REGKEY(); }
    QString GetACTMANCOL2REGKEY() const { return m_keys.GetACTMANCOL2REGKEY(); }
    QString GetACTMANCOL3REGKEY() const { return m_keys.GetACTMANCOL3REGKEY(); }
    QString GetRESMANCOL1REGKEY() const { return m_keys.GetRESMANCOL1REGKEY(); }
    QString GetRESMANCOL2REGKEY() const { return m_keys.GetRESMANCOL2REGKEY(); }
    QString GetRESMANCOL3REGKEY() const { return m_keys.GetRESMANCOL3REGKEY(); }
    QString GetINVENMANCOL1REGKEY() const { return m_keys.GetINVENMANCOL1REGKEY(); }
    QString GetINVENMANCOL2REGKEY() const { return m_keys.GetINVENMANCOL2REGKEY(); }
    QString GetINVENMANCOL3REGKEY() const { return m_keys.GetINVENMANCOL3REGKEY(); }
    QString GetMGRLISTREGKEY() const { return m_keys.GetMGRLISTREGKEY(); }
    QString GetDASHAREAREGKEY() const { return m_keys.GetDASHAREAREGKEY(); }
    QString GetMergeEmailParamKEY() const { return m_keys.GetMergeEmailParamKEY(); }
    QString GetREPORTSPROFILELISTSKEY() const { return m_keys.GetREPORTSPROFILELISTSKEY(); }
    QString GetDUPECHECKERKEY() const { return m_keys.GetDUPECHECKERKEY(); }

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
    void requireLoginName() const;
    QString readSmtpPassword(const QString &key);
    void saveSmtpPassword(const QString &key);

    EnvironmentKeys m_keys;
    WorkstationLayout::Cache m_layout;
    QString m_dashboardRepPath;
};
