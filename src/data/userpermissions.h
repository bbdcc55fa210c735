#pragma once

#include "platform/exception.h"

#include <QFlags>
#include <QList>
#include <QSet>
#include <QString>

/**
 * The server-side rights of the logged-in user: what server modules ask
 * before they read, write or delete, and the exceptions they raise on refusal.
 */

enum class TSecAccessType {
    atRead = 0x1,
    atWrite = 0x2,
    atDelete = 0x4,
};
Q_DECLARE_FLAGS(TSecAccessTypes, TSecAccessType)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSecAccessTypes)

/// A stored right mask (bit 0 read, bit 1 write, bit 2 delete) as a set; higher bits are ignored.
TSecAccessTypes IntToAccessTypes(int value);
/// Same reading as IntToAccessTypes, for the places that store a mask column.
TSecAccessTypes MaskToAccessTypes(int value);

class TBaseUserPermissions
{
public:
    virtual ~TBaseUserPermissions() = default;

    virtual void Reset() {}
};

/// Rights of a user of this program. A new object grants nothing until it is filled.
class TKSUserPermissions : public TBaseUserPermissions
{
public:
    // Branches the user may see when the branch restriction is on.
    const QList<qint64> &AllowedBranches() const { return m_allowedBranches; }
    void SetAllowedBranches(const QList<qint64> &branches);
    void AddAllowedBranch(qint64 branchNo);
    void ClearAllowedBranches();

    // Agent profiles whose records the user may see besides the own.
    const QList<qint64> &UserSecurityAgents() const { return m_userSecurityAgents; }
    void SetUserSecurityAgents(const QList<qint64> &agents);
    void AddUserSecurityAgent(qint64 agentProfileNo);
    void ClearUserSecurityAgents();

    /// On only when switched on and at least one branch is listed.
    bool UseBranchRestrictions() const;
    void SetUseBranchRestrictions(bool on);

    /// The allowed branches joined by ",", empty while the restriction is switched off.
    const QString &AllowedBranchesCommaText() const { return m_allowedBranchesCommaText; }
    /// The own agent, then every other allowed agent, joined by ","; no leading "0" for no own agent.
    const QString &AgentsAllowedCommaText() const { return m_agentsAllowedCommaText; }

    qint64 DefAgentProfile_LinkNo() const { return m_defAgentProfileLinkNo; }
    void SetDefAgentProfile_LinkNo(qint64 agentProfileNo);

    /// Whole card numbers stay masked for this login; set until the login's rights are read.
    bool MaskCreditCardNos() const { return m_maskCreditCardNos; }
    void SetMaskCreditCardNos(bool on) { m_maskCreditCardNos = on; }
    bool ViewOwnResCardsOnly() const { return m_viewOwnResCardsOnly; }
    void SetViewOwnResCardsOnly(bool on) { m_viewOwnResCardsOnly = on; }
    bool ViewOwnProfilesOnly() const { return m_viewOwnProfilesOnly; }
    void SetViewOwnProfilesOnly(bool on) { m_viewOwnProfilesOnly = on; }
    /// Own-activities limit as a level, 0 for none.
    int ViewOwnActivitiesOnly() const { return m_viewOwnActivitiesOnly; }
    void SetViewOwnActivitiesOnly(int level) { m_viewOwnActivitiesOnly = level; }
    bool DisableViewProfilesTypeOther() const { return m_disableViewProfilesTypeOther; }
    void SetDisableViewProfilesTypeOther(bool on) { m_disableViewProfilesTypeOther = on; }
    /// Security item 53: the login may not write invoices or take their numbers.
    bool DisableGenerateInvoice() const { return m_disableGenerateInvoice; }
    void SetDisableGenerateInvoice(bool on) { m_disableGenerateInvoice = on; }
    /// Security item 30: the login may not void, delete or reopen invoices and bookings.
    bool DisableVoidInvResCard() const { return m_disableVoidInvResCard; }
    void SetDisableVoidInvResCard(bool on) { m_disableVoidInvResCard = on; }
    bool DisableRefundInvResCard() const { return m_disableRefundInvResCard; }
    void SetDisableRefundInvResCard(bool on) { m_disableRefundInvResCard = on; }
    /// Security items 22, 23 and 34: what the profile window keeps from the login, refused again on apply.
    bool DisableProfileStatus() const { return m_disableProfileStatus; }
    void SetDisableProfileStatus(bool on) { m_disableProfileStatus = on; }
    bool DisableChangePrimAgentOnExistingProfs() const { return m_disableChangePrimAgent; }
    void SetDisableChangePrimAgentOnExistingProfs(bool on) { m_disableChangePrimAgent = on; }
    bool DisableChangeProfCreateDateCreateUser() const { return m_disableChangeProfCreated; }
    void SetDisableChangeProfCreateDateCreateUser(bool on) { m_disableChangeProfCreated = on; }
    /// Security item 35: the login may not issue receipts (payments received).
    bool DisableAbilitytoIssueReceipt() const { return m_disableAbilitytoIssueReceipt; }
    void SetDisableAbilitytoIssueReceipt(bool on) { m_disableAbilitytoIssueReceipt = on; }
    /// Security item 54: the login may not pay by voucher.
    bool DisableVoucherPay() const { return m_disableVoucherPay; }
    void SetDisableVoucherPay(bool on) { m_disableVoucherPay = on; }
    /// A main-menu right (security items 1001 to 1185) that the login's items switch off.
    bool MenuItemDisabled(int menuItem) const { return m_disabledMenuItems.contains(menuItem); }
    void SetMenuItemDisabled(int menuItem, bool disabled);

    TSecAccessTypes MailerAccessRights() const { return m_mailerAccessRights; }
    void SetMailerAccessRights(TSecAccessTypes rights) { m_mailerAccessRights = rights; }
    TSecAccessTypes NotesAccessRights() const { return m_notesAccessRights; }
    void SetNotesAccessRights(TSecAccessTypes rights) { m_notesAccessRights = rights; }
    TSecAccessTypes ReminderAccessRights() const { return m_reminderAccessRights; }
    void SetReminderAccessRights(TSecAccessTypes rights) { m_reminderAccessRights = rights; }

    TSecAccessTypes IndProfileAccessRights() const { return m_indProfileAccessRights; }
    void SetIndProfileAccessRights(TSecAccessTypes rights) { m_indProfileAccessRights = rights; }
    TSecAccessTypes ComProfileAccessRights() const { return m_comProfileAccessRights; }
    void SetComProfileAccessRights(TSecAccessTypes rights) { m_comProfileAccessRights = rights; }
    TSecAccessTypes VenProfileAccessRights() const { return m_venProfileAccessRights; }
    void SetVenProfileAccessRights(TSecAccessTypes rights) { m_venProfileAccessRights = rights; }
    TSecAccessTypes VenProvProfileAccessRights() const { return m_venProvProfileAccessRights; }
    void SetVenProvProfileAccessRights(TSecAccessTypes rights) { m_venProvProfileAccessRights = rights; }
    TSecAccessTypes AgentProfileAccessRights() const { return m_agentProfileAccessRights; }
    void SetAgentProfileAccessRights(TSecAccessTypes rights) { m_agentProfileAccessRights = rights; }
    TSecAccessTypes OthProfileAccessRights() const { return m_othProfileAccessRights; }
    void SetOthProfileAccessRights(TSecAccessTypes rights) { m_othProfileAccessRights = rights; }

    TSecAccessTypes ResCardAccessRights() const { return m_resCardAccessRights; }
    void SetResCardAccessRights(TSecAccessTypes rights) { m_resCardAccessRights = rights; }
    TSecAccessTypes InventoryAccessRights() const { return m_inventoryAccessRights; }
    void SetInventoryAccessRights(TSecAccessTypes rights) { m_inventoryAccessRights = rights; }

    /// The code whose rights guard a stored profile: service providers are stored as vendors ("V")
    /// marked "S" in SERVICEPROVIDERONLY, and have rights of their own ("S").
    static QString ProfileRightsType(const QString &profileType, const QString &serviceProviderOnly);
    /// Whether `permission` is granted on profiles of type "I", "C", "V", "S", "A" or "O"
    /// (exact, upper case); false for any other code.
    bool CheckProfilePermission(const QString &profileTypeCode, TSecAccessType permission) const;
    /// Whether a profile of agent `agentNo` may be seen under the own-profiles-only limit;
    /// agent 0 (none) is always visible.
    bool CheckViewOwnProfilePermission(qint64 agentNo) const;
    /// Whether `accessRight` is granted on activities of type 0 (reminder), 1 (note) or
    /// 2 (mailer); false for other types. Throws Exception for -1, -2 and -3, which stand
    /// for a type not looked up yet.
    bool CheckPermittedOnActivity(int actTypeNo, TSecAccessType accessRight) const;
    bool IsAgentInAllowedAgents(qint64 profileNo) const;
    /// With the restriction switched on and no branch listed, no branch is allowed.
    bool IsBranchAllowed(qint64 branchNo) const;

    /// Clears agents, branches and limits and grants every activity right; the profile and
    /// res card rights keep their values.
    void Reset() override;

private:
    void rebuildAllowedBranchesCommaText();
    void rebuildAgentsAllowedCommaText();

    QList<qint64> m_allowedBranches;
    QList<qint64> m_userSecurityAgents;
    bool m_useBranchRestrictions = false;
    QString m_allowedBranchesCommaText;
    QString m_agentsAllowedCommaText;
    qint64 m_defAgentProfileLinkNo = 0;
    bool m_viewOwnResCardsOnly = false;
    bool m_maskCreditCardNos = true;
    bool m_viewOwnProfilesOnly = false;
    int m_viewOwnActivitiesOnly = 0;
    bool m_disableViewProfilesTypeOther = false;
    bool m_disableGenerateInvoice = false;
    bool m_disableVoidInvResCard = false;
    bool m_disableRefundInvResCard = false;
    bool m_disableAbilitytoIssueReceipt = false;
    bool m_disableVoucherPay = false;
    bool m_disableProfileStatus = false;
    bool m_disableChangePrimAgent = false;
    bool m_disableChangeProfCreated = false;
    TSecAccessTypes m_mailerAccessRights;
    TSecAccessTypes m_notesAccessRights;
    TSecAccessTypes m_reminderAccessRights;
    TSecAccessTypes m_indProfileAccessRights;
    TSecAccessTypes m_comProfileAccessRights;
    TSecAccessTypes m_venProfileAccessRights;
    TSecAccessTypes m_venProvProfileAccessRights;
    TSecAccessTypes m_agentProfileAccessRights;
    TSecAccessTypes m_othProfileAccessRights;
    TSecAccessTypes m_resCardAccessRights;
    TSecAccessTypes m_inventoryAccessRights;
    QSet<int> m_disabledMenuItems;
};

/// Rights of a user in the back-office accounting product that may share the database.
class TVQZUserPermissions : public TBaseUserPermissions
{
public:
    TVQZUserPermissions();

    bool VQZEnabled() const { return m_vqzEnabled; }
    void SetVQZEnabled(bool on) { m_vqzEnabled = on; }

    // Access levels of the back-office product.
    int InvoicePermissions() const { return m_invoicePermissions; }
    void SetInvoicePermissions(int level) { m_invoicePermissions = level; }
    int PaymentPermissions() const { return m_paymentPermissions; }
    void SetPaymentPermissions(int level) { m_paymentPermissions = level; }
    int ProfilePermissions() const { return m_profilePermissions; }
    void SetProfilePermissions(int level) { m_profilePermissions = level; }
    int GLPermissions() const { return m_glPermissions; }
    void SetGLPermissions(int level) { m_glPermissions = level; }

    // Group numbers, -1 for all.
    int AllowBankGroup() const { return m_allowBankGroup; }
    void SetAllowBankGroup(int group) { m_allowBankGroup = group; }
    int AllowBranchGroup() const { return m_allowBranchGroup; }
    void SetAllowBranchGroup(int group) { m_allowBranchGroup = group; }
    int AllowGLBranchGroup() const { return m_allowGLBranchGroup; }
    void SetAllowGLBranchGroup(int group) { m_allowGLBranchGroup = group; }

    bool EnableViewFullCCNo() const { return m_enableViewFullCCNo; }
    void SetEnableViewFullCCNo(bool on) { m_enableViewFullCCNo = on; }
    bool EnableCCReportGenerator() const { return m_enableCCReportGenerator; }
    void SetEnableCCReportGenerator(bool on) { m_enableCCReportGenerator = on; }
    bool DisableJEClosedPeriod() const { return m_disableJEClosedPeriod; }
    void SetDisableJEClosedPeriod(bool on) { m_disableJEClosedPeriod = on; }
    int AllowVoidPayMethods() const { return m_allowVoidPayMethods; }
    void SetAllowVoidPayMethods(int methods) { m_allowVoidPayMethods = methods; }
    bool AlwaysTrackVoidPay() const { return m_alwaysTrackVoidPay; }
    void SetAlwaysTrackVoidPay(bool on) { m_alwaysTrackVoidPay = on; }
    bool ViewOwnRemindersOnly() const { return m_viewOwnRemindersOnly; }
    void SetViewOwnRemindersOnly(bool on) { m_viewOwnRemindersOnly = on; }
    int Authorization() const { return m_authorization; }
    void SetAuthorization(int level) { m_authorization = level; }

    // Allowed banks and branches as stored ("*" for all), and the disabled menu items.
    const QString &AllowBankList() const { return m_allowBankList; }
    void SetAllowBankList(const QString &list) { m_allowBankList = list; }
    const QString &AllowBranchList() const { return m_allowBranchList; }
    void SetAllowBranchList(const QString &list) { m_allowBranchList = list; }
    const QString &AllowGLBranchList() const { return m_allowGLBranchList; }
    void SetAllowGLBranchList(const QString &list) { m_allowGLBranchList = list; }
    const QString &DisabledMenuItems() const { return m_disabledMenuItems; }
    void SetDisabledMenuItems(const QString &items) { m_disabledMenuItems = items; }

    /// All groups, no lists or menu items, flags off, levels 3, no void pay methods;
    /// the authorization level keeps its value.
    void Reset() override;

private:
    bool m_vqzEnabled = false;
    int m_invoicePermissions = 0;
    int m_paymentPermissions = 0;
    int m_profilePermissions = 0;
    int m_glPermissions = 0;
    int m_allowBankGroup = 0;
    int m_allowBranchGroup = 0;
    int m_allowGLBranchGroup = 0;
    bool m_enableViewFullCCNo = false;
    bool m_enableCCReportGenerator = false;
    bool m_disableJEClosedPeriod = false;
    int m_allowVoidPayMethods = 0;
    bool m_alwaysTrackVoidPay = false;
    bool m_viewOwnRemindersOnly = false;
    int m_authorization = 0;
    QString m_allowBankList;
    QString m_allowBranchList;
    QString m_allowGLBranchList;
    QString m_disabledMenuItems;
};

/*
 * Permission refusals. Most are worded from the action and the records
 * ("No permission to view profiles."): build those with forRecords() so every
 * module words them alike. The plain constructor takes a text of its own for
 * the few refusals worded otherwise.
 */

class EViewPermissionException : public Exception
{
public:
    using Exception::Exception;
    /// "No permission to view <records>."
    static EViewPermissionException forRecords(const QString &records);
};

class EUpdatePermissionException : public Exception
{
public:
    using Exception::Exception;
    /// "No permission to update <records>."
    static EUpdatePermissionException forRecords(const QString &records);
};

class EInsertUpdatePermissionException : public Exception
{
public:
    using Exception::Exception;
    /// "No permission to insert/update <records>."
    static EInsertUpdatePermissionException forRecords(const QString &records);
};

class EDeletePermissionException : public Exception
{
public:
    enum class Verb { Delete, Void };

    using Exception::Exception;
    /// "No permission to delete <records>." or, for Verb::Void, "No permission to void <records>."
    static EDeletePermissionException forRecords(const QString &records, Verb verb = Verb::Delete);
};
