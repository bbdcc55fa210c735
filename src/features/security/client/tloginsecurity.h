#pragma once

#include "client/tkscache.h"
#include "features/settings/client/tkssettings.h"
#include "data/userpermissions.h"
#include "util/countrycodetype.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>

class DataSet;
class TDMAppServerClient;
class TDMLocalAppMethods;
class TdmGroupAccountClient;

/// The tabs of a profile form; the numbering is stored in tab sets (bit n for tab n), so never reorder.
enum class ProfileTabType {
    ptGeneral,
    ptMarketing,
    ptTravelers,
    ptActions,
    ptTravelHistory,
    ptCards,
    ptResCards,
    ptPaymentHistory,
    DONOTUSE_ptPropertyShip,
    ptProducts,
    ptAttachments,
    ptPNR,
    ptMoreFields,
    ptRemarks,
    ptProviders,
    DONOTUSE_ptMergePNR,
    ptAgencyRemarks,
    ptGroups,
    ptLumrSeg,
    ptQuickView,
    ptResRemarks,
    ptCommunications,
};

/// A set of profile tabs held as 32 bits, bit n for tab number n.
class ProfileTabTypes
{
public:
    constexpr ProfileTabTypes() = default;
    constexpr ProfileTabTypes(std::initializer_list<ProfileTabType> tabs)
    {
        for (ProfileTabType tab : tabs)
            m_bits |= bit(tab);
    }
    static constexpr ProfileTabTypes fromBits(quint32 bits)
    {
        ProfileTabTypes tabs;
        tabs.m_bits = bits;
        return tabs;
    }

    constexpr quint32 bits() const { return m_bits; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr bool contains(ProfileTabType tab) const { return (m_bits & bit(tab)) != 0; }
    constexpr void insert(ProfileTabType tab) { m_bits |= bit(tab); }
    constexpr void remove(ProfileTabType tab) { m_bits &= ~bit(tab); }
    constexpr ProfileTabTypes operator&(ProfileTabTypes other) const { return fromBits(m_bits & other.m_bits); }
    constexpr ProfileTabTypes operator|(ProfileTabTypes other) const { return fromBits(m_bits | other.m_bits); }
    constexpr bool operator==(const ProfileTabTypes &) const = default;

private:
    static constexpr quint32 bit(ProfileTabType tab) { return quint32(1) << int(tab); }

    quint32 m_bits = 0;
};

// The tabs each profile type has; also a new login's tab rights.
inline constexpr ProfileTabTypes DefaultIndividualProfileTabs = ProfileTabTypes::fromBits(0x3E3CFF);
inline constexpr ProfileTabTypes DefaultCommercialProfileTabs = ProfileTabTypes::fromBits(0x3E3CFF);
inline constexpr ProfileTabTypes DefaultVendorProfileTabs = ProfileTabTypes::fromBits(0x33669F);
inline constexpr ProfileTabTypes DefaultServiceProviderProfileTabs = ProfileTabTypes::fromBits(0x23260F);
inline constexpr ProfileTabTypes DefaultAgentProfileTabs = ProfileTabTypes::fromBits(0x323C3F);
inline constexpr ProfileTabTypes DefaultOtherProfileTabs = ProfileTabTypes::fromBits(0x22248D);

/// The stored form of a tab set: each tab has a fixed bit of its own (not its number).
int ProfileTabsToStored(ProfileTabTypes tabs);
/// The inverse of ProfileTabsToStored; unknown bits are ignored.
ProfileTabTypes StoredToProfileTabs(int stored);

/**
 * Everything the program knows about one login: its identity, contact and
 * e-mail defaults, manager defaults and its rights (access per record kind,
 * profile tabs per profile type, restriction flags, branches and agents it may
 * see, and the main-menu items it may not use), with the rights questions the
 * screens ask.
 *
 * Rights are stored as security items (USERSECURITYITEM for a login,
 * GROUPSECURITYITEM for a security group): FIELDNO1 the item number, FIELDNO2
 * a sub-key (the branch for item 50), FIELDINTVALUE the value. A login in a
 * security group takes the group's items instead of its own.
 *
 * The logged-in user's object is the application cache's MyLogin, loaded
 * after each login with LoadFromSession; the editors make work objects of
 * their own. A fresh object has no rights at all until it is loaded or one of
 * SetNewUser, SetFullAccess or Copy runs. SYSDBA always has every right.
 * Used on the user-interface thread only.
 */
class TLoginSecurity : public LoginSettingsSource, public CachedLoginUser
{
public:
    /// Which profile kind a per-profile-type property is about.
    enum class ProfileKind { Individual, Commercial, Vendor, ServiceProvider, VendorProvider, Agent, Other, Count };
    /// The record kinds that have an access level.
    enum class AccessKind {
        IndProf,
        ComProf,
        VenProf,
        ProvProf,
        VenProvProf,
        AgtProf,
        OthProf,
        Reminder,
        Note,
        Mailer,
        ResCard,
        Inventory,
        Count
    };
    /// The yes/no restrictions (and the two permissions among them).
    enum class Restriction {
        DisableProfileManager,
        DisableActivityManager,
        DisableResCardManager,
        DisableInventoryManager,
        DisableProductManager,
        DisableInternetManager,
        DisablePrintingFromQuery,
        DisableProfileStatus,
        DisableChangePrimAgentOnExistingProfs,
        DisableGlobProfManFolders,
        DisableGlobInvenManFolders,
        DisableGlobIntManFolders,
        DisableGlobActManFolders,
        DisableGlobResManFolders,
        DisableGlobProdManFolders,
        DisableVoidInvResCard,
        DisableRefundInvResCard,
        AbilityViewInvoiceInMSWord,
        DisableViewAgtCommRateAmtInv,
        DisableChangeProfCreateDateCreateUser,
        DisableAbilitytoIssueReceipt,
        DisableViewClientCreditLimitBalance,
        AllowInvoiceExceedClientCreditLimit,
        DisableViewProfilesTypeOther,
        MaskCreditCardNos,
        DisableDashboard,
        DisableGenerateInvoice,
        DisableVoucherPay,
        ViewOwnProfilesOnly,
        ViewOwnResCardsOnly,
        Count
    };

    /// Authorization numbers of a login.
    static constexpr int AuthorizationManager = 0;
    static constexpr int AuthorizationUser = 1;
    static constexpr int AuthorizationSysdba = 2;

    TLoginSecurity();
    ~TLoginSecurity() override;
    TLoginSecurity(const TLoginSecurity &) = delete;
    TLoginSecurity &operator=(const TLoginSecurity &) = delete;

    // --- class-wide ----------------------------------------------------------------------------
    static int MyPrivateLabelNo();
    /// Raises "MyPrivateLabelNo cannot be set when there are instances of TLoginSecurity exist." while any object lives.
    static void SetMyPrivateLabelNo(int number);
    static int InstanceCount();

    /// The upper-case main-menu item name of a menu right number; empty for any other number.
    static QString MenuItemIDToName(int id);
    /// The menu right number of a main-menu item name (any case); 0 for a name without one.
    static int MenuItemNameToID(const QString &name);

    // --- loading and saving --------------------------------------------------------------------
    /**
     * Loads the logged-in user of `session` (its login's USERPROFILE row and
     * rights, read through the user-login client module on the session's
     * connection). The password is never read nor kept.
     */
    void LoadFromSession(TDMLocalAppMethods &session);
    /// Fills the object from a USERPROFILE row and, for logins other than SYSDBA, from its rights rows.
    void LoadFromDataset(DataSet &dsUserProfile, DataSet *dsUserSecurityItem, DataSet *dsUserSecurityAgents);
    /// Writes the profile columns into the USERPROFILE row being edited or inserted.
    void SaveToDataset(DataSet &dsUserProfile);
    void LoadFlagsFromUserTable(qint64 UserProfNo, DataSet &D2);
    void LoadFlagsFromGroupTable(qint64 GroupNo, DataSet &D2);
    /// Writes every rights row of one login (one group) into a dataset of security items.
    void SaveFlagsToUserTable(qint64 UserProfNo, DataSet &D2);
    void SaveFlagsToGroupTable(qint64 GroupNo, DataSet &D2);
    void LoadFromUserAgentsTable(qint64 UserProfNo, DataSet &D2);
    void SaveToUserAgentsTable(qint64 UserProfNo, DataSet &D2);

    /// The rights of a newly created login.
    void SetNewUser();
    /// Every right (SYSDBA, a new security group).
    void SetFullAccess();
    /// Makes this object equal to `L` (key, menu item list and links excepted).
    void Copy(const TLoginSecurity &L);
    /// Copies only the main-menu item list; null is ignored.
    void AssignFromLoginSecurity(const TLoginSecurity *Source);
    /// Records the main menu's items that have a menu right: every item's name, depth-first in menu order.
    void ProcessMainMenu(const QStringList &menuItemNamesInMenuOrder);

    /// The object's own security group module, made on first use.
    TdmGroupAccountClient &dmGroupAccount();
    /// The connection its modules are made on; null (the default) means the process's connection manager.
    void SetConnection(TDMAppServerClient *connection) { m_connection = connection; }

    // --- identity and login state --------------------------------------------------------------
    QString UserName() const { return m_userName; }
    void SetUserName(const QString &value) { m_userName = value; }
    /// Upper case; used to stamp records with the current user and to recognise SYSDBA.
    QString LoginName() const override { return m_loginName; }
    /// Upper-cases; "SYSDBA" gets full access.
    void SetLoginName(const QString &value);
    bool IsSysdba() const;
    /**
     * SYSDBA, or the administrator login a new database is made with (ADMIN,
     * stored with authorization 2; IsDatabaseAdministratorLogin). It has every
     * right and alone keeps the security groups and the card key.
     */
    bool IsAdministratorLogin() const;
    /// The administrator login, or an administrator of the agency (Manager): who keeps the agency's logins.
    bool AdministersLogins() const;
    QString Password() const { return m_password; }
    /// Marks PasswordChanged when the value differs or the database uses embedded user authentication.
    void SetPassword(const QString &value);
    bool PasswordChanged() const { return m_passwordChanged; }
    void SetPasswordChanged(bool value) { m_passwordChanged = value; }
    /// Whether the database uses embedded user authentication (asked by SetPassword); off by default.
    void SetEUAEnabled(bool on) { m_euaEnabled = on; }
    QString DBPath() const { return m_dbPath; }
    void SetDBPath(const QString &value) { m_dbPath = value; }
    qint64 UserProfileNo() const { return m_userProfileNo; }
    QString Title() const { return m_title; }
    void SetTitle(const QString &value) { m_title = value; }
    QString UserProfileEmail() const { return m_userProfileEmail; }
    void SetUserProfileEmail(const QString &value) { m_userProfileEmail = value; }
    qint64 BranchNo() const override { return m_branchNo; }
    void SetBranchNo(qint64 value) { m_branchNo = value; }
    int AuthorizationNo() const { return m_authorizationNo; }
    void SetAuthorizationNo(int value) { m_authorizationNo = value; }
    bool LoginEnabled() const { return m_loginEnabled; }
    void SetLoginEnabled(bool value) { m_loginEnabled = value; }
    qint64 GroupSecurity_LinkNo() const { return m_groupSecurityLinkNo; }
    void SetGroupSecurity_LinkNo(qint64 value) { m_groupSecurityLinkNo = value; }

    // --- contact, e-mail and partner-site defaults ---------------------------------------------
    QString CountryCode() const override { return m_countryCode; }
    void SetCountryCode(const QString &value) { m_countryCode = value; }
    QString AreaCode() const override { return m_areaCode; }
    void SetAreaCode(const QString &value) { m_areaCode = value; }
    QString DefPhoneDesc() const override { return m_defPhoneDesc; }
    void SetDefPhoneDesc(const QString &value) { m_defPhoneDesc = value; }
    QString DefFaxDesc() const override { return m_defFaxDesc; }
    void SetDefFaxDesc(const QString &value) { m_defFaxDesc = value; }
    QString DefEmailDesc() const override { return m_defEmailDesc; }
    void SetDefEmailDesc(const QString &value) { m_defEmailDesc = value; }
    QString DefWebDesc() const override { return m_defWebDesc; }
    void SetDefWebDesc(const QString &value) { m_defWebDesc = value; }
    QString DefSocialMediaDesc() const override { return m_defSocialMediaDesc; }
    void SetDefSocialMediaDesc(const QString &value) { m_defSocialMediaDesc = value; }
    int DefSMTPMode() const { return m_defSMTPMode; }
    void SetDefSMTPMode(int value) { m_defSMTPMode = value; }
    QString DefEmailClient() const { return m_defEmailClient; }
    void SetDefEmailClient(const QString &value) { m_defEmailClient = value; }
    /// E-mail signature number; below 1 = none.
    int DefEmailSignature() const { return m_defEmailSignature; }
    void SetDefEmailSignature(int value) { m_defEmailSignature = value; }
    /// Which reminders are copied to the e-mail calendar; 0 = never.
    int ExportToEmailCalendar() const { return m_exportToEmailCalendar; }
    void SetExportToEmailCalendar(int value) { m_exportToEmailCalendar = value; }
    QString AgentEmail() const { return m_agentEmail; }
    void SetAgentEmail(const QString &value) { m_agentEmail = value; }
    QString SMTPHostAddr() const { return m_smtpHostAddr; }
    void SetSMTPHostAddr(const QString &value) { m_smtpHostAddr = value; }
    QString SMTPPort() const { return m_smtpPort; }
    void SetSMTPPort(const QString &value) { m_smtpPort = value; }
    QString SMTPLoginType() const { return m_smtpLoginType; }
    void SetSMTPLoginType(const QString &value) { m_smtpLoginType = value; }
    QString SMTPLoginName() const { return m_smtpLoginName; }
    void SetSMTPLoginName(const QString &value) { m_smtpLoginName = value; }
    QString SMTPLoginPassword() const { return m_smtpLoginPassword; }
    void SetSMTPLoginPassword(const QString &value) { m_smtpLoginPassword = value; }
    /// The user settings keep an SMTP password of the account (which only the server deciphers).
    bool SMTPLoginPasswordSet() const { return m_smtpLoginPasswordSet; }
    void SetSMTPLoginPasswordSet(bool set) { m_smtpLoginPasswordSet = set; }
    int SMTPSecConnection() const { return m_smtpSecConnection; }
    void SetSMTPSecConnection(int value) { m_smtpSecConnection = value; }
    QString PrivLabWebUserName() const { return m_privLabWebUserName; }
    void SetPrivLabWebUserName(const QString &value) { m_privLabWebUserName = value; }
    QString PrivLabWebPassword() const { return m_privLabWebPassword; }
    void SetPrivLabWebPassword(const QString &value) { m_privLabWebPassword = value; }

    // --- manager and profile-form defaults -----------------------------------------------------
    int DefManagerTab() const override { return m_defManagerTab; }
    void SetDefManagerTab(int value) { m_defManagerTab = value; }
    // Default query folder of each manager; -1 = none.
    int DefProfQuery() const override { return m_defProfQuery; }
    void SetDefProfQuery(int value) { m_defProfQuery = value; }
    int DefActQuery() const override { return m_defActQuery; }
    void SetDefActQuery(int value) { m_defActQuery = value; }
    int DefResCardQuery() const override { return m_defResCardQuery; }
    void SetDefResCardQuery(int value) { m_defResCardQuery = value; }
    int DefInvenQuery() const override { return m_defInvenQuery; }
    void SetDefInvenQuery(int value) { m_defInvenQuery = value; }
    // The ProfileTabType number of the tab a profile form of that type opens on.
    int DefProfTab(ProfileKind kind) const { return m_defProfTabs[std::size_t(kind)]; }
    void SetDefProfTab(ProfileKind kind, int value) { m_defProfTabs[std::size_t(kind)] = value; }
    int DefIndProfTab() const { return DefProfTab(ProfileKind::Individual); }
    int DefComProfTab() const { return DefProfTab(ProfileKind::Commercial); }
    int DefVenProfTab() const { return DefProfTab(ProfileKind::Vendor); }
    int DefProvProfTab() const { return DefProfTab(ProfileKind::ServiceProvider); }
    int DefVenProvProfTab() const { return DefProfTab(ProfileKind::VendorProvider); }
    int DefAgtProfTab() const { return DefProfTab(ProfileKind::Agent); }
    int DefOthProfTab() const { return DefProfTab(ProfileKind::Other); }

    // --- agent and branch scope ----------------------------------------------------------------
    /// One allowed agent: its name and its profile number.
    struct AllowedAgent
    {
        QString name;
        qint64 profileNo = 0;
        bool operator==(const AllowedAgent &) const = default;
    };

    /// The login's own agent profile; 0 or below = none.
    qint64 DefAgentProfile_LinkNo() const { return m_defAgentProfileLinkNo; }
    void SetDefAgentProfile_LinkNo(qint64 value);

    /// Writes out the first logo attachment of an agent profile and answers its file; empty when none.
    using AgentLogoFileWriter = std::function<QString(qint64 agentProfileNo)>;
    /// Installed by the profiles feature, which can read attachments.
    static void SetAgentLogoFileWriter(AgentLogoFileWriter writer);
    /// The logo of the default agent profile; null when it has none.
    const QImage &AgentLogo() const { return m_agentLogo; }
    /// Drops the logo and reads it again from the default agent profile.
    void RefreshAgentLogo();
    /// Further agents whose records the login may see under the view-own restrictions.
    const QList<AllowedAgent> &AgentsAllowed() const { return m_agentsAllowed; }
    void SetAgentsAllowed(const QList<AllowedAgent> &agents);
    void AddAgentAllowed(const QString &name, qint64 profileNo);
    void ClearAgentsAllowed();
    /// Default agent and allowed agents as comma-separated profile numbers; never begins with "0,".
    QString AgentsAllowedCommaText() const { return m_agentsAllowedCommaText; }
    bool HasMultipleAgentsAllowed() const override { return m_hasMultipleAgentsAllowed; }
    /// The one number when there is exactly one, else 0.
    qint64 SingleAgentAllowedValue() const override { return m_singleAgentAllowedValue; }
    bool UseBranchRestrictions() const { return m_useBranchRestrictions; }
    void SetUseBranchRestrictions(bool value) { m_useBranchRestrictions = value; }
    /// Allowed branch numbers as decimal text; empty means every branch.
    const QStringList &BranchesAllowed() const override { return m_branchesAllowed; }
    const LoginSettingsSource &LoginSettings() const override { return *this; }
    TKSUserPermissions QueryPermissions() const override;
    void SetBranchesAllowed(const QStringList &branches) { m_branchesAllowed = branches; }

    // --- access levels -------------------------------------------------------------------------
    TSecAccessTypes Access(AccessKind kind) const { return m_access[std::size_t(kind)]; }
    void SetAccess(AccessKind kind, TSecAccessTypes value) { m_access[std::size_t(kind)] = value; }
    TSecAccessTypes IndProfAccess() const { return Access(AccessKind::IndProf); }
    TSecAccessTypes ComProfAccess() const { return Access(AccessKind::ComProf); }
    TSecAccessTypes VenProfAccess() const { return Access(AccessKind::VenProf); }
    TSecAccessTypes ProvProfAccess() const { return Access(AccessKind::ProvProf); }
    TSecAccessTypes VenProvProfAccess() const { return Access(AccessKind::VenProvProf); }
    TSecAccessTypes AgtProfAccess() const { return Access(AccessKind::AgtProf); }
    TSecAccessTypes OthProfAccess() const { return Access(AccessKind::OthProf); }
    TSecAccessTypes ReminderAccess() const { return Access(AccessKind::Reminder); }
    TSecAccessTypes NoteAccess() const { return Access(AccessKind::Note); }
    TSecAccessTypes MailerAccess() const { return Access(AccessKind::Mailer); }
    TSecAccessTypes ResCardAccess() const { return Access(AccessKind::ResCard); }
    TSecAccessTypes InventoryAccess() const { return Access(AccessKind::Inventory); }

    // --- profile tab rights --------------------------------------------------------------------
    ProfileTabTypes ProfTabs(ProfileKind kind) const { return m_tabs[std::size_t(kind)]; }
    /// Drops ptLumrSeg unless IsLumrSegAllowed.
    void SetProfTabs(ProfileKind kind, ProfileTabTypes tabs);
    ProfileTabTypes IndProfTabs() const { return ProfTabs(ProfileKind::Individual); }
    ProfileTabTypes ComProfTabs() const { return ProfTabs(ProfileKind::Commercial); }
    ProfileTabTypes VenProfTabs() const { return ProfTabs(ProfileKind::Vendor); }
    ProfileTabTypes ProvProfTabs() const { return ProfTabs(ProfileKind::ServiceProvider); }
    ProfileTabTypes VenProvProfTabs() const { return ProfTabs(ProfileKind::VendorProvider); }
    ProfileTabTypes AgtProfTabs() const { return ProfTabs(ProfileKind::Agent); }
    ProfileTabTypes OthProfTabs() const { return ProfTabs(ProfileKind::Other); }

    // --- restriction flags ---------------------------------------------------------------------
    bool Flag(Restriction which) const { return m_flags[std::size_t(which)]; }
    void SetFlag(Restriction which, bool value) { m_flags[std::size_t(which)] = value; }
    bool DisableProfileManager() const override { return Flag(Restriction::DisableProfileManager); }
    bool DisableActivityManager() const override { return Flag(Restriction::DisableActivityManager); }
    bool DisableResCardManager() const override { return Flag(Restriction::DisableResCardManager); }
    bool DisableInventoryManager() const override { return Flag(Restriction::DisableInventoryManager); }
    bool DisableProductManager() const { return Flag(Restriction::DisableProductManager); }
    bool DisableInternetManager() const { return Flag(Restriction::DisableInternetManager); }
    bool DisablePrintingFromQuery() const { return Flag(Restriction::DisablePrintingFromQuery); }
    bool DisableProfileStatus() const { return Flag(Restriction::DisableProfileStatus); }
    bool DisableChangePrimAgentOnExistingProfs() const { return Flag(Restriction::DisableChangePrimAgentOnExistingProfs); }
    bool DisableGlobProfManFolders() const override { return Flag(Restriction::DisableGlobProfManFolders); }
    bool DisableGlobInvenManFolders() const override { return Flag(Restriction::DisableGlobInvenManFolders); }
    bool DisableGlobIntManFolders() const override { return Flag(Restriction::DisableGlobIntManFolders); }
    bool DisableGlobActManFolders() const override { return Flag(Restriction::DisableGlobActManFolders); }
    bool DisableGlobResManFolders() const override { return Flag(Restriction::DisableGlobResManFolders); }
    bool DisableGlobProdManFolders() const { return Flag(Restriction::DisableGlobProdManFolders); }
    bool DisableVoidInvResCard() const { return Flag(Restriction::DisableVoidInvResCard); }
    bool DisableRefundInvResCard() const { return Flag(Restriction::DisableRefundInvResCard); }
    bool AbilityViewInvoiceInMSWord() const { return Flag(Restriction::AbilityViewInvoiceInMSWord); }
    bool DisableViewAgtCommRateAmtInv() const { return Flag(Restriction::DisableViewAgtCommRateAmtInv); }
    bool DisableChangeProfCreateDateCreateUser() const { return Flag(Restriction::DisableChangeProfCreateDateCreateUser); }
    bool DisableAbilitytoIssueReceipt() const { return Flag(Restriction::DisableAbilitytoIssueReceipt); }
    bool DisableViewClientCreditLimitBalance() const { return Flag(Restriction::DisableViewClientCreditLimitBalance); }
    bool AllowInvoiceExceedClientCreditLimit() const { return Flag(Restriction::AllowInvoiceExceedClientCreditLimit); }
    bool DisableViewProfilesTypeOther() const { return Flag(Restriction::DisableViewProfilesTypeOther); }
    bool MaskCreditCardNos() const override { return Flag(Restriction::MaskCreditCardNos); }
    bool DisableDashboard() const override { return Flag(Restriction::DisableDashboard); }
    bool DisableGenerateInvoice() const { return Flag(Restriction::DisableGenerateInvoice); }
    bool DisableVoucherPay() const { return Flag(Restriction::DisableVoucherPay); }
    bool ViewOwnProfilesOnly() const override { return Flag(Restriction::ViewOwnProfilesOnly); }
    bool ViewOwnResCardsOnly() const override { return Flag(Restriction::ViewOwnResCardsOnly); }
    /// 0 off, 1 on by the activity's login name, 2 on by the profile's primary agent.
    int ViewOwnActivitiesOnly() const override { return m_viewOwnActivitiesOnly; }
    void SetViewOwnActivitiesOnly(int value) { m_viewOwnActivitiesOnly = value; }

    // --- menu rights ---------------------------------------------------------------------------
    /// Upper-case names of the main-menu items the login may not use.
    const QStringList &DisabledMenuItemNames() const { return m_disabledMenuItemNames; }
    void SetDisabledMenuItemNames(const QStringList &names);
    /// Whether the main-menu item `name` (any case) may be used: it is not in DisabledMenuItemNames.
    bool MenuItemEnabled(const QString &name) const;
    bool DisableUserDefinedFields() const { return m_disableUserDefinedFields; }
    bool DisableSaveViewAs() const override { return m_disableSaveViewAs; }
    bool DisableDupeChecker() const { return m_disableDupeChecker; }
    /// The main-menu items that have a menu right, in menu order (upper case), as ProcessMainMenu found them.
    const QStringList &InternaleMenuItems() const { return m_internaleMenuItems; }

    TCountryCodeType DBCountryCode() const { return m_dbCountryCode; }
    void SetDBCountryCode(TCountryCodeType value) { m_dbCountryCode = value; }

    // --- user-defined field categories (the application cache's lists, not owned) -------------
    TMoreFieldsCats *MoreFieldsCats() const { return m_moreFieldsCats; }
    void SetMoreFieldsCats(TMoreFieldsCats *cats) override { m_moreFieldsCats = cats; }
    TRescardMoreFieldsCats *RescardMoreFieldsCats() const { return m_rescardMoreFieldsCats; }
    void SetRescardMoreFieldsCats(TRescardMoreFieldsCats *cats) override { m_rescardMoreFieldsCats = cats; }

    // --- rights queries ------------------------------------------------------------------------
    /// Partner segmentation is offered: only in the segmentation editions; in the Lumerra edition only to SYSDBA.
    bool IsLumrSegAllowed() const override;
    /// The login's own agent profile or one of the allowed agents.
    bool CanAccessAgent(qint64 aProfileNo) const;
    bool EmailEnabled() const;
    bool PNREnabled() const;
    bool DocTempEnabled() const;
    bool PrintLabelEnabled() const;
    /// Printing the query results of manager `M`; false for managers without query reports.
    bool PrintQueryResults(TManager M) const override;
    bool ClientSurveyRepEnabled() const;
    bool ProfDetailRepEnabled() const;
    bool AddIndividualProfileEnabled() const override;
    bool AddCommercialProfileEnabled() const override;
    bool AddVendorProfileEnabled() const override;
    bool AddServiceProviderProfileEnabled() const;
    bool AddAgentProfileEnabled() const override;
    bool AddOtherProfileEnabled() const override;
    bool AddReminderEnabled() const;
    bool AddNoteEnabled() const;
    bool AddMailerEnabled() const;
    bool MergeToReminderEnabled() const;
    bool MergeToNoteEnabled() const;
    bool MergeToMailerEnabled() const;
    bool AddResCardEnabled() const;
    bool AddInventoryEnabled() const;

private:
    friend class LoginSecurityRows;

    void rebuildAgentsAllowedText();
    void setDerivedMenuFlags();
    /// No rights at all, as a fresh object has.
    void resetRights();
    bool addProfileEnabled(AccessKind access, const char *menuItem, ProfileKind tabs) const;
    bool addActivityEnabled(AccessKind access, const char *menuItem) const;
    TDMAppServerClient *connection() const;

    TMoreFieldsCats *m_moreFieldsCats = nullptr;
    TRescardMoreFieldsCats *m_rescardMoreFieldsCats = nullptr;
    QString m_userName;
    QString m_loginName;
    QString m_password;
    bool m_passwordChanged = false;
    bool m_euaEnabled = false;
    QString m_dbPath;
    qint64 m_userProfileNo = 0;
    QString m_title;
    QString m_userProfileEmail;
    qint64 m_branchNo = 0;
    int m_authorizationNo = AuthorizationUser;
    bool m_loginEnabled = true;
    qint64 m_groupSecurityLinkNo = 0;

    QString m_countryCode;
    QString m_areaCode;
    QString m_defPhoneDesc;
    QString m_defFaxDesc;
    QString m_defEmailDesc;
    QString m_defWebDesc;
    QString m_defSocialMediaDesc;
    int m_defSMTPMode = 0;
    QString m_defEmailClient;
    int m_defEmailSignature = 0;
    int m_exportToEmailCalendar = 0;
    QString m_agentEmail;
    QString m_smtpHostAddr;
    QString m_smtpPort;
    QString m_smtpLoginType;
    QString m_smtpLoginName;
    QString m_smtpLoginPassword;
    bool m_smtpLoginPasswordSet = false;
    int m_smtpSecConnection = 0;
    QString m_privLabWebUserName;
    QString m_privLabWebPassword;

    int m_defManagerTab = 0;
    int m_defProfQuery = -1;
    int m_defActQuery = -1;
    int m_defResCardQuery = -1;
    int m_defInvenQuery = -1;
    std::array<int, std::size_t(ProfileKind::Count)> m_defProfTabs{};

    qint64 m_defAgentProfileLinkNo = 0;
    QImage m_agentLogo;
    QList<AllowedAgent> m_agentsAllowed;
    QString m_agentsAllowedCommaText = QStringLiteral("0");
    bool m_hasMultipleAgentsAllowed = false;
    qint64 m_singleAgentAllowedValue = 0;
    bool m_useBranchRestrictions = false;
    QStringList m_branchesAllowed;

    std::array<TSecAccessTypes, std::size_t(AccessKind::Count)> m_access{};
    std::array<ProfileTabTypes, std::size_t(ProfileKind::Count)> m_tabs{};
    std::array<bool, std::size_t(Restriction::Count)> m_flags{};
    int m_viewOwnActivitiesOnly = 0;

    QStringList m_disabledMenuItemNames;
    QStringList m_internaleMenuItems;
    bool m_disableUserDefinedFields = false;
    bool m_disableSaveViewAs = false;
    bool m_disableDupeChecker = false;

    TCountryCodeType m_dbCountryCode = TCountryCodeType::Ver_unknown;
    TDMAppServerClient *m_connection = nullptr;
    std::unique_ptr<TdmGroupAccountClient> m_dmGroupAccount;
};
