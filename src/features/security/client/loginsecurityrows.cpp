// The rows a login's rights are kept in: its USERPROFILE row, its (or its group's) security items and its
// allowed agents.

#include "features/security/client/loginsecurityrows.h"

#include "data/dataset/field.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/security/client/tdmgroupaccountclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/security/model/securitycolumns.h"
#include "features/settings/client/tdmlocalbranch.h"
#include "features/settings/model/settingscolumns.h"

#include <algorithm>

namespace BranchCols = SettingsTables::BranchCols;
namespace UserProfileCols = SecurityTables::UserProfileCols;
namespace UserSecurityAgentsCols = SecurityTables::UserSecurityAgentsCols;

namespace {

// The item rows of a login and of a group have the same layout and differ only in this key column,
// so one load and one save routine serve both.
const QString UserKeyField = QStringLiteral("USERPROFILE_LINKNO");
const QString GroupKeyField = QStringLiteral("GROUPSECURITY_LINKNO");

using Restriction = TLoginSecurity::Restriction;

// Menu items closed to a "User" unless a row opens them, open to a "Manager" unless a row closes them.
constexpr int UserClosedItems[] = {1183, 1184, 1185};

/// How a stored value reads: "enabled" items store 1 when allowed (the Disable flag is the opposite).
enum class ItemSense { Enabled, Direct };

// Ties a stored item number to a flag and to the way its value reads. Item 16 stored as 1 turns
// DisableProfileManager off, while item 32 stored as 1 turns AbilityViewInvoiceInMSWord on.
struct FlagItem
{
    // Matched against FIELDNO1 of the security rows.
    int item;
    Restriction flag;
    ItemSense sense;
};

// In the order rights rows are written.
constexpr FlagItem FlagItems[] = {
    {16, Restriction::DisableProfileManager, ItemSense::Enabled},
    {17, Restriction::DisableActivityManager, ItemSense::Enabled},
    {18, Restriction::DisableResCardManager, ItemSense::Enabled},
    {19, Restriction::DisableInventoryManager, ItemSense::Enabled},
    {20, Restriction::DisableProductManager, ItemSense::Enabled},
    {21, Restriction::DisablePrintingFromQuery, ItemSense::Enabled},
    {22, Restriction::DisableProfileStatus, ItemSense::Enabled},
    {23, Restriction::DisableChangePrimAgentOnExistingProfs, ItemSense::Enabled},
    {24, Restriction::DisableGlobProfManFolders, ItemSense::Enabled},
    {25, Restriction::DisableGlobInvenManFolders, ItemSense::Enabled},
    {26, Restriction::DisableGlobIntManFolders, ItemSense::Enabled},
    {27, Restriction::DisableGlobActManFolders, ItemSense::Enabled},
    {28, Restriction::DisableGlobResManFolders, ItemSense::Enabled},
    {29, Restriction::DisableGlobProdManFolders, ItemSense::Enabled},
    {30, Restriction::DisableVoidInvResCard, ItemSense::Enabled},
    {31, Restriction::DisableRefundInvResCard, ItemSense::Enabled},
    {32, Restriction::AbilityViewInvoiceInMSWord, ItemSense::Direct},
    {33, Restriction::DisableViewAgtCommRateAmtInv, ItemSense::Enabled},
    {34, Restriction::DisableChangeProfCreateDateCreateUser, ItemSense::Enabled},
    {35, Restriction::DisableAbilitytoIssueReceipt, ItemSense::Enabled},
    {36, Restriction::DisableViewClientCreditLimitBalance, ItemSense::Enabled},
    {37, Restriction::AllowInvoiceExceedClientCreditLimit, ItemSense::Direct},
    {38, Restriction::DisableViewProfilesTypeOther, ItemSense::Enabled},
    {51, Restriction::MaskCreditCardNos, ItemSense::Direct},
    {52, Restriction::DisableDashboard, ItemSense::Enabled},
    {53, Restriction::DisableGenerateInvoice, ItemSense::Enabled},
    {54, Restriction::DisableVoucherPay, ItemSense::Enabled},
    {40, Restriction::ViewOwnProfilesOnly, ItemSense::Direct},
    {41, Restriction::ViewOwnResCardsOnly, ItemSense::Direct},
};

constexpr int FirstAccessItem = 2;   // 2 to 13, in the order of AccessKind
constexpr int ViewOwnActivitiesItem = 39;
constexpr int FirstTabsItem = 42;    // 42 to 48, in the order of ProfileKind
constexpr int UseBranchRestrictionsItem = 49;
constexpr int BranchItem = 50;

int accessMask(TSecAccessTypes access)
{
    return int(access.toInt());
}

QString text(const DataSet &d, QStringView name)
{
    return d.fieldByName(name).asString();
}

// The caller picks what null reads as, because 0 can be a real value: the default queries use -1
// for none.
int integerOr(const DataSet &d, QStringView name, int nullValue)
{
    const Field &field = d.fieldByName(name);
    return field.isNull() ? nullValue : field.asInteger();
}

qint64 largeOr(const DataSet &d, QStringView name, qint64 nullValue)
{
    const Field &field = d.fieldByName(name);
    return field.isNull() ? nullValue : field.asLargeInt();
}

void setText(DataSet &d, QStringView name, const QString &value)
{
    d.fieldByName(name).setAsString(value);
}

void setInteger(DataSet &d, QStringView name, int value)
{
    d.fieldByName(name).setAsInteger(value);
}

/// Writes `value`, or NULL when `isNull`.
void setIntegerOrNull(DataSet &d, QStringView name, qint64 value, bool isNull)
{
    Field &field = d.fieldByName(name);
    if (isNull)
        field.clear();
    else
        field.setAsLargeInt(value);
}

/**
 * Finds the row (key, item, subKey): the current row first, then forward,
 * round to the first row once. Rows are written in the order they were read,
 * so the search mostly ends on the current or the next row. A found row stays
 * current.
 */
bool findSecurityItem(DataSet &d, const QString &keyField, qint64 key, int item, int subKey)
{
    // Limits the walk to one full round; an empty dataset has no current row to compare.
    const int rows = d.recordCount();
    if (rows == 0)
        return false;
    // An earlier walk may have left the dataset past its last row.
    if (d.eof())
        d.first();
    // Looked up once, ahead of the loop; the references read whichever row is current after each
    // move.
    const Field &keyColumn = d.fieldByName(keyField);
    const Field &itemColumn = d.fieldByName(QStringLiteral("FIELDNO1"));
    const Field &subKeyColumn = d.fieldByName(QStringLiteral("FIELDNO2"));
    // With five rows and the fourth current, the order is 4, 5, 1, 2, 3. If nothing matches, the
    // cursor is back where it started.
    for (int i = 0; i < rows; ++i) {
        if (keyColumn.asLargeInt() == key && itemColumn.asInteger() == item && subKeyColumn.asInteger() == subKey)
            return true;
        d.next();
        if (d.eof())
            d.first();
    }
    return false;
}

// Updates the row of (key, item, subKey) or appends one, so repeated saves do not pile up rows for
// the same item.
void writeSecurityItem(DataSet &d, const QString &keyField, qint64 key, int item, int value, int subKey = 0)
{
    // An item number of 0 or below gets no row.
    if (item <= 0)
        return;
    Field &valueColumn = d.fieldByName(QStringLiteral("FIELDINTVALUE"));
    // The search leaves the found row current, which is why valueColumn can be compared and
    // written straight away.
    if (findSecurityItem(d, keyField, key, item, subKey)) {
        // An unchanged value leaves the row untouched, so that it is not written again.
        if (!valueColumn.isNull() && valueColumn.asInteger() == value)
            return;
        d.edit();
        valueColumn.setAsInteger(value);
        d.post();
        return;
    }
    // The appended row is posted at once, so later searches in the same save can find it.
    d.append();
    d.fieldByName(keyField).setAsLargeInt(key);
    d.fieldByName(QStringLiteral("FIELDNO1")).setAsInteger(item);
    d.fieldByName(QStringLiteral("FIELDNO2")).setAsInteger(subKey);
    valueColumn.setAsInteger(value);
    d.post();
}

/// The agency's branch numbers in ascending order, read through the connection.
QList<qint64> agencyBranchNos(TDMAppServerClient *connection)
{
    QList<qint64> numbers;
    // The module lives only for this call; the numbers are copied out before its rows are closed.
    auto branches = CreateClientDM<TDMLocalBranch>(connection);
    branches->PrepareQuery();
    branches->RunQuery();
    DataSet &rows = branches->GetMainQueryDataset();
    for (rows.first(); !rows.eof(); rows.next())
        numbers << rows.fieldByName(BranchCols::BranchNo).asLargeInt();
    rows.close();
    // Sorting makes the order of the branch rows independent of the order the query returns them
    // in.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

// Fills the login from its profile row, then its rights. The order matters: old rights are reset
// first, and the authorization is set before the security items are read, since loadFlagsFromTable
// depends on it. The two optional datasets may be null, in which case their part is left at the
// reset state.
void LoginSecurityRows::LoadFromDataset(DataSet &dsUserProfile, DataSet *dsUserSecurityItem,
                                     DataSet *dsUserSecurityAgents)
{
    const DataSet &d = dsUserProfile;
    m_login.m_userProfileNo = largeOr(d, UserProfileCols::userProfileNo, 0);
    m_login.m_userName = text(d, UserProfileCols::userName);
    // A login loaded after another one starts from no rights: nothing of the previous login stays.
    m_login.resetRights();
    m_login.SetLoginName(text(d, UserProfileCols::loginName));
    // SaveToDataset writes the password only when this flag is set, so a freshly loaded login does
    // not overwrite it.
    m_login.m_passwordChanged = false;

    m_login.m_title = text(d, UserProfileCols::title);
    m_login.m_userProfileEmail = text(d, UserProfileCols::userProfEmail);
    m_login.m_defSMTPMode = integerOr(d, UserProfileCols::defSMTPMode, 0);
    m_login.m_defEmailClient = text(d, UserProfileCols::defEmailClient);
    m_login.m_defEmailSignature = integerOr(d, UserProfileCols::defaultEmailSignature, 0);
    m_login.m_exportToEmailCalendar = integerOr(d, UserProfileCols::KSPRemToEmailCal, 0);
    m_login.m_agentEmail = text(d, UserProfileCols::agentEmail);
    m_login.m_smtpHostAddr = text(d, UserProfileCols::SMTPHostAddr);
    m_login.m_smtpPort = text(d, UserProfileCols::SMTPPort);
    m_login.m_smtpLoginType = text(d, UserProfileCols::SMTPLoginType);
    m_login.m_smtpLoginName = text(d, u"SMTPACCOUNTLOGIN");
    m_login.m_smtpLoginPassword = text(d, u"SMTPACCOUNTPASSWORD");
    // findField gives null for a column the dataset lacks; the password then counts as not set.
    const Field *passwordSet = d.findField(u"SMTPACCOUNTPASSWORDSET");
    m_login.m_smtpLoginPasswordSet = passwordSet && passwordSet->asString() == u'Y';
    m_login.m_smtpSecConnection = integerOr(d, UserProfileCols::SMTPSecConn, 0);
    m_login.m_branchNo = -1;
    m_login.m_countryCode = text(d, UserProfileCols::countryCode);
    m_login.m_areaCode = text(d, UserProfileCols::areaCode);
    m_login.m_defPhoneDesc = text(d, UserProfileCols::defPhoneDesc);
    m_login.m_defFaxDesc = text(d, UserProfileCols::defFaxDesc);
    m_login.m_defEmailDesc = text(d, UserProfileCols::defEmailDesc);
    m_login.m_defSocialMediaDesc = text(d, UserProfileCols::defSocialMediaDesc);
    m_login.m_defWebDesc = text(d, UserProfileCols::defWebDesc);

    // A database without the partner-site columns leaves them empty.
    const Field *webUser = d.findField(UserProfileCols::privLabWebUserName);
    const Field *webPassword = d.findField(UserProfileCols::privLabWebPassword);
    // The two columns count as a pair: if one is missing, both values stay empty, and
    // SaveToDataset skips both under the same condition.
    m_login.m_privLabWebUserName = webUser && webPassword ? webUser->asString() : QString();
    m_login.m_privLabWebPassword = webUser && webPassword ? webPassword->asString() : QString();

    m_login.m_defManagerTab = integerOr(d, UserProfileCols::KSPDefManager, 0);
    // Null reads as -1, and SaveToDataset turns a negative number back into null, so a missing
    // default query survives a load and save.
    m_login.m_defProfQuery = integerOr(d, UserProfileCols::KSPDefProfQuery, -1);
    m_login.m_defInvenQuery = integerOr(d, UserProfileCols::KSPDefInvenQuery, -1);
    m_login.m_defActQuery = integerOr(d, UserProfileCols::KSPDefActQuery, -1);
    m_login.m_defResCardQuery = integerOr(d, UserProfileCols::KSPDefResCardQuery, -1);
    // The position in this list is the index into m_defProfTabs. SaveToDataset has the same list,
    // and the two must keep the same order.
    const char *const defTabs[] = {"KSPDEFINDPROFTAB", "KSPDEFCOMPROFTAB",     "KSPDEFVENPROFTAB", "KSPDEFPROVPROFTAB",
                                   "KSPDEFVENPROVPROFTAB", "KSPDEFAGTPROFTAB", "KSPDEFOTHPROFTAB"};
    for (std::size_t kind = 0; kind < std::size(defTabs); ++kind)
        m_login.m_defProfTabs[kind] = integerOr(d, QString::fromLatin1(defTabs[kind]), 0);
    m_login.SetDefAgentProfile_LinkNo(largeOr(d, UserProfileCols::KSPDefAgentProfile_LinkNo, 0));

    // A null or empty link becomes 0, which means the login has no group and its own security
    // items apply.
    const QString group = text(d, UserProfileCols::KSPGroupSecurity_LinkNo);
    m_login.m_groupSecurityLinkNo = group.isEmpty() ? 0 : group.toLongLong();
    // A login without a stored authorization is treated as a "User", the level for which some menu
    // items are closed by default.
    m_login.m_authorizationNo = m_login.IsSysdba() ? TLoginSecurity::AuthorizationSysdba : integerOr(d, UserProfileCols::authorization,
        TLoginSecurity::AuthorizationUser);
    // Only an "X" enables a login; administrator logins are enabled whatever the column holds.
    m_login.m_loginEnabled = m_login.IsAdministratorLogin() || text(d, UserProfileCols::KSPEnabled) == u'X';

    // Administrators get full access at once; neither their agent rows nor any security items are
    // read.
    if (m_login.IsAdministratorLogin()) {
        m_login.SetFullAccess();
        return;
    }
    if (dsUserSecurityAgents)
        LoadFromUserAgentsTable(m_login.m_userProfileNo, *dsUserSecurityAgents);
    // Membership in a group replaces the login's own items: even when dsUserSecurityItem is
    // passed, it is not read for such a login.
    if (m_login.m_groupSecurityLinkNo > 0) {
        TdmGroupAccountClient &groups = m_login.dmGroupAccount();
        // Used on both the normal and the failing path, so the group's item rows are detached and
        // its query closed before this function is left.
        const auto closeGroup = [&groups] {
            groups.cdsGroupItems().setDataSetField(nullptr);
            groups.GetMainQueryDataset().close();
        };
        try {
            groups.LoadGroupAccount(m_login.m_groupSecurityLinkNo);
            LoadFlagsFromGroupTable(m_login.m_groupSecurityLinkNo, groups.cdsGroupItems());
        } catch (...) {
            closeGroup();
            // The error goes on to the caller after the cleanup; the rights may be only partly
            // loaded by then.
            throw;
        }
        closeGroup();
    } else if (dsUserSecurityItem) {
        LoadFlagsFromUserTable(m_login.m_userProfileNo, *dsUserSecurityItem);
    }
}

void LoginSecurityRows::LoadFlagsFromUserTable(qint64 UserProfNo, DataSet &D2)
{
    loadFlagsFromTable(UserProfNo, UserKeyField, D2);
}

void LoginSecurityRows::LoadFlagsFromGroupTable(qint64 GroupNo, DataSet &D2)
{
    loadFlagsFromTable(GroupNo, GroupKeyField, D2);
}

// Turns item rows into rights. The item number decides how a row is read: access masks, the
// view-own activities value, profile tabs, branches, flags, and what remains is tried as a menu
// item. Rows may come in any order, so conclusions that need the whole set are drawn after the
// loop.
void LoginSecurityRows::loadFlagsFromTable(qint64 key, const QString &keyField, DataSet &d)
{
    m_login.m_disabledMenuItemNames.clear();
    m_login.m_branchesAllowed.clear();
    m_login.m_useBranchRestrictions = false;
    // Records which of the closed-by-default items had a row at all, whatever its value; only
    // those without one are closed below.
    bool userClosedSeen[std::size(UserClosedItems)] = {};

    // An inactive dataset is treated like one without rows; the defaults after the loop still
    // apply.
    if (d.isActive()) {
        const Field &keyColumn = d.fieldByName(keyField);
        const Field &itemColumn = d.fieldByName(QStringLiteral("FIELDNO1"));
        const Field &subKeyColumn = d.fieldByName(QStringLiteral("FIELDNO2"));
        const Field &valueColumn = d.fieldByName(QStringLiteral("FIELDINTVALUE"));
        for (d.first(); !d.eof(); d.next()) {
            // The dataset may hold rows of other logins or groups, which are passed over.
            if (keyColumn.asLargeInt() != key)
                continue;
            const int item = itemColumn.asInteger();
            const bool isNull = valueColumn.isNull();
            const int value = isNull ? 0 : valueColumn.asInteger();
            // Any value other than 1, null included, reads as 0.
            const bool isOne = !isNull && value == 1;

            // The distance from the first item is the kind: item 5 is AccessKind 3. The value is a
            // mask of access types, so it is passed on whole and not reduced to 0 or 1.
            if (item >= FirstAccessItem && item < FirstAccessItem + int(TLoginSecurity::AccessKind::Count)) {
                m_login.SetAccess(TLoginSecurity::AccessKind(item - FirstAccessItem), IntToAccessTypes(value));
                continue;
            }
            if (item == ViewOwnActivitiesItem) {
                // Kept as the stored number, unlike the view-own flags of items 40 and 41, which
                // only know 1 or not 1.
                m_login.m_viewOwnActivitiesOnly = value;
                continue;
            }
            // Item 44 is ProfileKind 2, as the tabs start at 42; the stored number is converted to
            // a tab set.
            if (item >= FirstTabsItem && item < FirstTabsItem + int(TLoginSecurity::ProfileKind::Count)) {
                m_login.SetProfTabs(TLoginSecurity::ProfileKind(item - FirstTabsItem), StoredToProfileTabs(value));
                continue;
            }
            if (item == UseBranchRestrictionsItem) {
                m_login.m_useBranchRestrictions = isOne;
                continue;
            }
            // There is one row per branch, with the branch number in FIELDNO2. Only rows with
            // value 1 enter the list.
            if (item == BranchItem) {
                if (isOne)
                    m_login.m_branchesAllowed << QString::number(subKeyColumn.asInteger());
                continue;
            }
            const auto flag = std::find_if(std::begin(FlagItems), std::end(FlagItems),
                                           [item](const FlagItem &entry) { return entry.item == item; });
            if (flag != std::end(FlagItems)) {
                // Null or any value but 1 sets a Disable flag and clears a Direct one: item 16
                // with null disables the profile manager, item 40 with null leaves the view-own
                // limit off.
                m_login.SetFlag(flag->flag, flag->sense == ItemSense::Enabled ? !isOne : isOne);
                continue;
            }
            // An item number without a menu name is ignored.
            const QString menuName = m_login.MenuItemIDToName(item);
            if (menuName.isEmpty())
                continue;
            for (std::size_t i = 0; i < std::size(UserClosedItems); ++i) {
                if (UserClosedItems[i] == item)
                    userClosedSeen[i] = true;
            }
            // The contains check keeps a name from being listed twice when an item has more than
            // one row.
            if (!isOne && !m_login.m_disabledMenuItemNames.contains(menuName))
                m_login.m_disabledMenuItemNames << menuName;
        }
    }

    // Done after the loop because the row that switches restrictions on may follow the branch
    // rows. With restrictions off, an empty list stands for all branches.
    if (!m_login.m_useBranchRestrictions)
        m_login.m_branchesAllowed.clear();
    // For a "User" whose rows hold 1183 with value 1 and nothing for 1184 and 1185, the first item
    // stays open and the other two are closed. Other authorizations keep what the rows say.
    if (m_login.m_authorizationNo == TLoginSecurity::AuthorizationUser) {
        for (std::size_t i = 0; i < std::size(UserClosedItems); ++i) {
            const QString name = m_login.MenuItemIDToName(UserClosedItems[i]);
            if (!userClosedSeen[i] && !m_login.m_disabledMenuItemNames.contains(name))
                m_login.m_disabledMenuItemNames << name;
        }
    }
    // Has to run last, when the list of disabled menu items is final.
    m_login.setDerivedMenuFlags();
}

// Replaces the allowed agents with the rows of this login. An inactive dataset leaves the list
// empty.
void LoginSecurityRows::LoadFromUserAgentsTable(qint64 UserProfNo, DataSet &D2)
{
    m_login.m_agentsAllowed.clear();
    if (D2.isActive()) {
        const Field &user = D2.fieldByName(UserKeyField);
        const Field &profile = D2.fieldByName(UserSecurityAgentsCols::profile_LinkNo);
        const Field &name = D2.fieldByName(QStringLiteral("NAME"));
        for (D2.first(); !D2.eof(); D2.next()) {
            if (user.asLargeInt() == UserProfNo)
                m_login.m_agentsAllowed.append({name.asString(), profile.asLargeInt()});
        }
    }
    // Called even when no row was found, so the text does not keep agents of an earlier load.
    m_login.rebuildAgentsAllowedText();
}

// Copies the login into the fields of the current profile row. It neither opens the row for
// editing nor posts it; both are left to the caller.
void LoginSecurityRows::SaveToDataset(DataSet &dsUserProfile)
{
    DataSet &d = dsUserProfile;
    setText(d, UserProfileCols::countryCode, m_login.m_countryCode);
    setText(d, UserProfileCols::areaCode, m_login.m_areaCode);
    setText(d, UserProfileCols::defPhoneDesc, m_login.m_defPhoneDesc);
    setText(d, UserProfileCols::defFaxDesc, m_login.m_defFaxDesc);
    setText(d, UserProfileCols::defEmailDesc, m_login.m_defEmailDesc);
    setText(d, UserProfileCols::defWebDesc, m_login.m_defWebDesc);
    setText(d, UserProfileCols::defSocialMediaDesc, m_login.m_defSocialMediaDesc);
    // A dataset without either partner-site column is left alone, matching the load.
    if (d.findField(UserProfileCols::privLabWebUserName) && d.findField(UserProfileCols::privLabWebPassword)) {
        setText(d, UserProfileCols::privLabWebUserName, m_login.m_privLabWebUserName);
        setText(d, UserProfileCols::privLabWebPassword, m_login.m_privLabWebPassword);
    }
    setInteger(d, UserProfileCols::KSPDefManager, m_login.m_defManagerTab);
    // Login names are stored in upper case, whatever the case held in memory.
    setText(d, UserProfileCols::loginName, m_login.m_loginName.toUpper());
    setText(d, UserProfileCols::userName, m_login.m_userName);
    if (m_login.m_passwordChanged)
        setText(d, UserProfileCols::loginPassword, m_login.m_password);
    setText(d, UserProfileCols::title, m_login.m_title);
    setText(d, UserProfileCols::userProfEmail, m_login.m_userProfileEmail);
    setInteger(d, UserProfileCols::defSMTPMode, m_login.m_defSMTPMode);
    setText(d, UserProfileCols::defEmailClient, m_login.m_defEmailClient);
    // Values below 1 are stored as null, and the load reads null back as 0, so "none" has a single
    // stored form.
    setIntegerOrNull(d, UserProfileCols::defaultEmailSignature, m_login.m_defEmailSignature, m_login.m_defEmailSignature < 1);
    setIntegerOrNull(d, UserProfileCols::KSPRemToEmailCal, m_login.m_exportToEmailCalendar, m_login.m_exportToEmailCalendar < 1);
    setText(d, UserProfileCols::agentEmail, m_login.m_agentEmail);
    setText(d, UserProfileCols::SMTPHostAddr, m_login.m_smtpHostAddr);
    setText(d, UserProfileCols::SMTPPort, m_login.m_smtpPort);
    setText(d, UserProfileCols::SMTPLoginType, m_login.m_smtpLoginType);
    setText(d, u"SMTPACCOUNTLOGIN", m_login.m_smtpLoginName);
    setText(d, u"SMTPACCOUNTPASSWORD", m_login.m_smtpLoginPassword);
    setInteger(d, UserProfileCols::SMTPSecConn, m_login.m_smtpSecConnection);
    // Here 0 is a value of its own and is stored; only a negative number means no default query.
    setIntegerOrNull(d, UserProfileCols::KSPDefProfQuery, m_login.m_defProfQuery, m_login.m_defProfQuery < 0);
    setIntegerOrNull(d, UserProfileCols::KSPDefInvenQuery, m_login.m_defInvenQuery, m_login.m_defInvenQuery < 0);
    setIntegerOrNull(d, UserProfileCols::KSPDefActQuery, m_login.m_defActQuery, m_login.m_defActQuery < 0);
    setIntegerOrNull(d, UserProfileCols::KSPDefResCardQuery, m_login.m_defResCardQuery, m_login.m_defResCardQuery < 0);
    const char *const defTabs[] = {"KSPDEFINDPROFTAB", "KSPDEFCOMPROFTAB",     "KSPDEFVENPROFTAB", "KSPDEFPROVPROFTAB",
                                   "KSPDEFVENPROVPROFTAB", "KSPDEFAGTPROFTAB", "KSPDEFOTHPROFTAB"};
    for (std::size_t kind = 0; kind < std::size(defTabs); ++kind)
        setInteger(d, QString::fromLatin1(defTabs[kind]), m_login.m_defProfTabs[kind]);
    setIntegerOrNull(d, UserProfileCols::KSPDefAgentProfile_LinkNo, m_login.m_defAgentProfileLinkNo,
        m_login.m_defAgentProfileLinkNo < 1);
    // The null written for 0 or less is what makes the next load use the login's own items instead
    // of a group's.
    setIntegerOrNull(d, UserProfileCols::KSPGroupSecurity_LinkNo, m_login.m_groupSecurityLinkNo, m_login.m_groupSecurityLinkNo <= 0);
    setInteger(d, UserProfileCols::authorization, m_login.m_authorizationNo);
    setText(d, UserProfileCols::KSPEnabled, m_login.m_loginEnabled ? QStringLiteral("X") : QString());
    // Saving an administrator also restores full access in memory, in case rights were altered
    // since the load.
    if (m_login.IsAdministratorLogin())
        m_login.SetFullAccess();
}

void LoginSecurityRows::SaveFlagsToUserTable(qint64 UserProfNo, DataSet &D2)
{
    saveFlagsToTable(UserProfNo, UserKeyField, D2);
}

void LoginSecurityRows::SaveFlagsToGroupTable(qint64 GroupNo, DataSet &D2)
{
    saveFlagsToTable(GroupNo, GroupKeyField, D2);
}

// Writes the rights in a fixed order, because writeSecurityItem searches onward from the current
// row and finds its target quickly when rows are stored in that same order.
void LoginSecurityRows::saveFlagsToTable(qint64 key, const QString &keyField, DataSet &d)
{
    auto write = [&](int item, int value, int subKey = 0) { writeSecurityItem(d, keyField, key, item, value, subKey); };

    // Without the list of menu items only the disabled ones are known, so only zeros are written.
    // With it, each item gets a row of 1 or 0.
    if (m_login.m_internaleMenuItems.isEmpty()) {
        for (const QString &name : std::as_const(m_login.m_disabledMenuItemNames))
            write(m_login.MenuItemNameToID(name), 0);
    } else {
        for (const QString &name : std::as_const(m_login.m_internaleMenuItems))
            write(m_login.MenuItemNameToID(name), m_login.MenuItemEnabled(name) ? 1 : 0);
    }

    // The reverse of the load: AccessKind 3 goes to item 5, with its access types stored as a
    // mask.
    for (int kind = 0; kind < int(TLoginSecurity::AccessKind::Count); ++kind)
        write(FirstAccessItem + kind, accessMask(m_login.Access(TLoginSecurity::AccessKind(kind))));
    for (const FlagItem &entry : FlagItems) {
        const bool on = m_login.Flag(entry.flag);
        if (entry.item == 40) // the view-own limit of activities is written before the two of profiles and res cards
            write(ViewOwnActivitiesItem, m_login.m_viewOwnActivitiesOnly);
        // Mirrors the reading of FlagItems: with DisableProfileManager off, item 16 is stored as
        // 1; with ViewOwnProfilesOnly off, item 40 is stored as 0.
        write(entry.item, (entry.sense == ItemSense::Enabled ? !on : on) ? 1 : 0);
    }
    for (int kind = 0; kind < int(TLoginSecurity::ProfileKind::Count); ++kind)
        write(FirstTabsItem + kind, ProfileTabsToStored(m_login.ProfTabs(TLoginSecurity::ProfileKind(kind))));
    write(UseBranchRestrictionsItem, m_login.m_useBranchRestrictions ? 1 : 0);

    // Branches are read anew from the agency, so each existing branch gets a row, including ones
    // added since the rights were last saved.
    for (qint64 branchNo : agencyBranchNos(m_login.connection())) {
        // An empty list counts as every branch allowed. With branches 1, 2 and 3 and only 2 in the
        // list, the rows for item 50 get 0, 1 and 0.
        const bool allowed = m_login.m_branchesAllowed.isEmpty() || m_login.m_branchesAllowed.contains(QString::number(branchNo));
        write(BranchItem, allowed ? 1 : 0, int(branchNo));
    }
}

// Brings the stored agent rows into line with m_agentsAllowed by deleting and appending only the
// differences. Stored as 7 and 9 with 9 and 12 allowed, row 7 is deleted, row 9 stays untouched
// and 12 is appended.
void LoginSecurityRows::SaveToUserAgentsTable(qint64 UserProfNo, DataSet &D2)
{
    QList<qint64> kept;
    if (D2.isActive()) {
        const Field &user = D2.fieldByName(UserKeyField);
        const Field &profile = D2.fieldByName(UserSecurityAgentsCols::profile_LinkNo);
        D2.first();
        while (!D2.eof()) {
            // Rows of other logins in the same dataset are neither deleted nor counted as kept.
            if (user.asLargeInt() != UserProfNo) {
                D2.next();
                continue;
            }
            const qint64 agent = profile.asLargeInt();
            // Agents are matched by profile number alone; a changed name does not update a row
            // that stays.
            const bool allowed = std::any_of(m_login.m_agentsAllowed.cbegin(), m_login.m_agentsAllowed.cend(),
                                             [agent](const TLoginSecurity::AllowedAgent &entry) { return entry.profileNo == agent; });
            if (allowed) {
                kept << agent;
                D2.next();
            } else {
                // The walk goes on with the row that follows the deleted one.
                D2.deleteRow();
            }
        }
    }
    for (const TLoginSecurity::AllowedAgent &agent : std::as_const(m_login.m_agentsAllowed)) {
        if (kept.contains(agent.profileNo))
            continue;
        D2.append();
        D2.fieldByName(UserKeyField).setAsLargeInt(UserProfNo);
        D2.fieldByName(UserSecurityAgentsCols::profile_LinkNo).setAsLargeInt(agent.profileNo);
        D2.fieldByName(QStringLiteral("NAME")).setAsString(agent.name);
        D2.post();
        // Remembering the new agent keeps a number listed twice from being appended a second time.
        kept << agent.profileNo;
    }
}
