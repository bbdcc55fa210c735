/*
 * Holds the identity, access rights, visible tabs, disabled menu items and allowed agents of one
 * login, and answers whether that login may do a given thing. Rights come from the defaults in
 * SetNewUser and SetFullAccess, from dataset rows through LoginSecurityRows, or from another
 * object through Copy; the query methods then combine access, menu items and flags on each call.
 * Some values, such as the allowed-agents text, are derived and have to be rebuilt when their
 * source changes. The private label number is shared by the whole process and must be set before
 * the first object exists, and the login name must be set before the tabs, because both decide
 * which tabs are kept.
 */
#include "features/security/client/tloginsecurity.h"

#include "features/security/client/loginsecurityrows.h"

#include "data/dataset/field.h"
#include "data/sessionidentity.h"
#include "features/reference/client/tprivatelabelid.h"
#include "features/security/client/tdmgroupaccountclient.h"
#include "features/security/client/tdmlocaluserprofile.h"
#include "features/security/model/securitycolumns.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "platform/exception.h"

#include <QCoreApplication>

#include <algorithm>


namespace {

// Upper case because SetLoginName stores names in upper case and the comparisons with this
// constant are exact.
const QString Sysdba = QStringLiteral("SYSDBA");

// Shared by all TLoginSecurity objects. The number may change only while the instance count is 0,
// which SetMyPrivateLabelNo enforces.
int g_myPrivateLabelNo = 0;
int g_instanceCount = 0;

// Pairs a number with a menu item name. Lookups match the whole name as text, so respelling a
// name, even one that looks misspelled, would stop it from matching the menu and the stored
// values.
struct MenuRight
{
    int id;
    const char *name;
};

// The menu right numbers; each name is the component name of a main-menu item, as stored.
constexpr MenuRight MenuRights[] = {
    {1001, "FILE1"}, {1002, "NEW1"}, {1003, "INDIVIDUALPROFILE1"}, {1004, "COMMERCIALPROFILE1"},
    {1005, "VENDORPROFILE1"}, {1006, "SERVICEPROVIDERPROFILE1"}, {1007, "AGENTPROFILE1"}, {1008, "OTHERPROFILE1"},
    {1009, "REMINDER1"}, {1010, "NOTE1"}, {1011, "MAILER1"}, {1012, "RESCARD2"}, {1013, "INVENTORY1"},
    {1014, "IMPORT1"}, {1015, "PROFILES1"}, {1016, "BOOKINGS1"}, {1017, "EXPORT1"}, {1018, "XMLIMPORT1"},
    {1019, "XMLMAILERIMPORT1"}, {1020, "TRAVELHISTORYIMPORT1"}, {1021, "SAVEVIEWAS1"}, {1022, "SAVEWEBSITEAS1"},
    {1023, "LOGIN1"}, {1024, "LOGOUT1"}, {1025, "EXIT1"}, {1026, "EDIT1"}, {1027, "CUT1"}, {1028, "COPY1"},
    {1029, "PASTE1"}, {1030, "INVERTALL1"}, {1031, "SELECTALL1"}, {1032, "UNSELECTALL1"}, {1033, "COLUMNS1"},
    {1034, "REPORTS1"}, {1035, "PROFILEREPORTS1"}, {1036, "CURRENTQUERYRESULTS1"}, {1037, "LISTS1"},
    {1038, "DETAILED1"}, {1039, "STATISTICS2"}, {1040, "MARKETINGCODESTATS1"}, {1041, "REFERREDBYSTATS1"},
    {1042, "GEOGRAPHICSTATISTICS1"}, {1043, "BIRTHDAYSTATISTICS1"}, {1044, "SPECIALDATESTATISTICS1"},
    {1045, "COMPLETEDFIELDSTATISTICS1"}, {1046, "USERSTATS2"}, {1047, "CLIENTSURVEY1"}, {1048, "RAVELHISTORY1"},
    {1049, "SUMMARY2"}, {1050, "DETAIL2"}, {1051, "ACTIVITYREPORTS1"}, {1052, "CURRENTQUERYRESULTS2"},
    {1053, "LISTS3"}, {1054, "SUMMARY1"}, {1055, "DETAIL1"}, {1056, "STATISTICS1"}, {1057, "USERSTATS1"},
    {1058, "RESCARDREPORTS1"}, {1059, "CURRENTQUERYRESULTS3"}, {1060, "FINALPAYMENTREPORT1"},
    {1061, "RESERVATIONCYCLEREPORT1"}, {1062, "SERVICEPROVIDERACTIVITY1"}, {1063, "VENDORBOOKINGREPORT1"},
    {1064, "AGENTBOOKINGREPORT1"}, {1065, "CLIENTBOOKINGREPORT1"}, {1066, "AGENTCLOSERATIONREPORT1"},
    {1067, "STATISTICS3"}, {1068, "AGENTSTATISTICS1"}, {1069, "PRODUCTREPORTS1"}, {1070, "CURRENTQUERYRESULTS4"},
    {1071, "INVENTORYREPORTS1"}, {1072, "CURRENTQUERYRESULTS5"}, {1073, "CLIENTLIST1"}, {1074, "RESCARDLIST1"},
    {1075, "PASSENGERLIST1"}, {1076, "MERGETO1"}, {1077, "MERGETOLABELS1"}, {1078, "MERGETODOCUMENTTEMPLATES1"},
    {1079, "MERGETOPNR1"}, {1080, "MERGETOEMAIL2"}, {1081, "MERGETOFAX1"}, {1082, "FILE2"}, {1083, "REMINDER2"},
    {1084, "NOTE2"}, {1085, "MAILER2"}, {1086, "SUBMITFILE1"}, {1087, "WORKSTATIONDEFAULTS1"},
    {1088, "PRINTERDEFAULTS1"}, {1089, "ENVIRONMENT1"}, {1090, "TOOLBARBUTTONS1"}, {1091, "BIGBUTTONS1"},
    {1092, "SMALLBUTTONS1"}, {1093, "GLOBALDEFAULTS1"}, {1094, "MARKETINGCATEGORY1"}, {1095, "MARKETINGCODES1"},
    {1096, "USERDEFINEDFIELDS1"}, {1097, "MOREFIELDSCATEGORIES1"}, {1098, "COMMUNICATIONDEFAULTS1"},
    {1099, "TRAVELTYPES1"}, {1100, "GROUPLIST1"}, {1101, "CREDITCARDSETTINGS1"}, {1102, "CREDITLIMITPROMPTING1"},
    {1103, "PNRSETTINGS1"}, {1104, "PNRRULES1"}, {1105, "HEADERANDFOOTER1"}, {1106, "INVOICE1"},
    {1107, "RIPPROPOSAL1"}, {1108, "ITINERARY1"}, {1109, "TRIPSTATEMENT1"}, {1110, "DOCUMENTTEMPLATES3"},
    {1111, "REPORTS2"}, {1112, "RECEIPT1"}, {1113, "DOCUMENTTEMPLATES1"}, {1114, "LABELSETTINGS1"},
    {1115, "CLIENTSURVEYSETTINGS1"}, {1116, "CURRENCYSETUP1"}, {1117, "DEFAULTFIELDVALUESFORNEWRESCARDS1"},
    {1118, "RESCARDMOREFIELDSCATEGORIES1"}, {1119, "RESCARDINSURANCEPROMTING1"}, {1120, "RESCARDSERVICEFEE1"},
    {1121, "RESCARDTAXANDCOMMISSIONDEFAULTS1"}, {1122, "INVOICINGDEFAULTS1"}, {1123, "BATCHREMINDERSETTINGS1"},
    {1124, "HOSTCODES1"}, {1125, "TIDEWIRELOGIN1"}, {1126, "REQUIREDFIELDS1"}, {1127, "PROFILEFIELDS1"},
    {1128, "REQUIREDINDIVIDUALPROFILEFIELDS1"}, {1129, "REQUIREDCOMMERCIALPROFILEFIELDS1"},
    {1130, "REQUIREDVENDORPROFILEFIELDS1"}, {1131, "REQUIREDSERVICEPROVIDERPROFILEFIELDS1"},
    {1132, "REQUIREDAGENTPROFILEFIELDS1"}, {1133, "REQUIREDOTHERPROFILEFIELDS1"}, {1134, "ACTIVITYFIELDS1"},
    {1135, "REQUIREDREMINDERFIELDS1"}, {1136, "REQUIREDNOTEFIELDS1"}, {1137, "REQUIREDMAILERFIELDS1"},
    {1138, "REQIREDRESCARDFIELDS1"}, {1139, "DEFAULTFIELDVALUESFORNEWPROFILES1"},
    {1140, "AUTOCASECONVERTSETTINGS1"}, {1141, "REMINDERALARMSETTINGS1"}, {1142, "AUTOMATICQUERYSETTINGS1"},
    {1143, "PERFORMANCESETTINGS1"}, {1144, "UTILITIES1"}, {1145, "BRANCH1"}, {1147, "USERLOGINS1"},
    {1148, "USERLIST1"}, {1149, "USERGROUPLIST1"}, {1150, "WHOISLOGGEDIN1"}, {1151, "MYLOGIN1"},
    {1152, "DUPECHECKER1"}, {1153, "GLOBALMODIFY1"}, {1154, "CASECONVERTER1"}, {1155, "ZIPCODECLEANUP1"},
    {1156, "TIDEWIREPROVIDERS1"}, {1157, "SPELLCHECKER1"}, {1158, "LUMERRACUSTOMIZEPUBLICATIONS1"},
    {1159, "WINDOWS1"}, {1160, "PROFILE1"}, {1161, "ACTIVITY1"}, {1162, "RESCARD1"}, {1163, "PRODUCT1"},
    {1164, "INVENTORYMANAGER1"}, {1165, "INTERNETMANAGER1"}, {1166, "ATAGLANCE1"}, {1167, "ALARMS1"},
    {1168, "HELP1"}, {1169, "CONTENTS1"}, {1170, "VERSION1"}, {1171, "ADDRESSDEFAULTS1"},
    {1172, "EMAILSIGNATURES1"}, {1173, "HOMEPAGEURL1"}, {1174, "DASHBOARDSETTINGS1"}, {1175, "GENERALSETUP1"},
    {1176, "PROFILEDEFAULTS1"}, {1177, "RESCARDDEFAULTS1"}, {1178, "MERGETOPNRDEFAULTS1"},
    {1179, "MANAGERDEFAUTLS1"}, {1180, "SETTINGS1"}, {1181, "PURGECCNUMBER1"}, {1182, "PROFILECOLORS1"},
    {1183, "MITESKARPROFILES"}, {1184, "AUDITREPORTS1"}, {1185, "LOGINAUDITREPORT1"},
};
// The numbers run from 1001 to 1185, which is 185 values, and 1146 has no row, which leaves 184.
// Code must therefore search by id and not compute an index from it.
static_assert(std::size(MenuRights) == 184, "one row per menu right");

using Restriction = TLoginSecurity::Restriction;

// One tab and the bit that stands for it in the stored integer. The bits are the storage format:
// changing or reusing one would give existing stored values another meaning.
struct StoredTab
{
    ProfileTabType tab;
    int bit;
};

constexpr StoredTab StoredTabs[] = {
    {ProfileTabType::ptGeneral, 1},          {ProfileTabType::ptRemarks, 2},
    {ProfileTabType::ptAgencyRemarks, 4},    {ProfileTabType::ptMarketing, 8},
    {ProfileTabType::ptLumrSeg, 16},         {ProfileTabType::ptTravelers, 32},
    {ProfileTabType::ptActions, 64},         {ProfileTabType::ptTravelHistory, 128},
    {ProfileTabType::ptCards, 256},          {ProfileTabType::ptResCards, 512},
    {ProfileTabType::ptPaymentHistory, 1024}, {ProfileTabType::ptProducts, 2048},
    {ProfileTabType::ptAttachments, 4096},   {ProfileTabType::ptPNR, 8192},
    {ProfileTabType::ptMoreFields, 16384},   {ProfileTabType::ptProviders, 32768},
    {ProfileTabType::ptGroups, 65536},       {ProfileTabType::ptQuickView, 131072},
    {ProfileTabType::ptResRemarks, 262144},  {ProfileTabType::ptCommunications, 524288},
};

// Indexed by ProfileKind, so the rows must follow the order of that enum. The assertion below
// checks the number of rows but not their order. The vendor set is there twice on purpose of
// position: the kinds at index 2 and index 4 both start with it.
constexpr ProfileTabTypes DefaultTabs[] = {
    DefaultIndividualProfileTabs,  DefaultCommercialProfileTabs, DefaultVendorProfileTabs,
    DefaultServiceProviderProfileTabs, DefaultVendorProfileTabs, DefaultAgentProfileTabs,
    DefaultOtherProfileTabs,
};
static_assert(std::size(DefaultTabs) == std::size_t(TLoginSecurity::ProfileKind::Count));

const TSecAccessTypes FullAccess = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;

} // namespace

// Packs a tab set into one integer by joining the bits from StoredTabs: ptGeneral (1) with
// ptMarketing (8) gives 9, and an empty set gives 0. A tab without a row in the table is left out
// of the result.
int ProfileTabsToStored(ProfileTabTypes tabs)
{
    int stored = 0;
    for (const StoredTab &entry : StoredTabs) {
        if (tabs.contains(entry.tab))
            stored |= entry.bit;
    }
    return stored;
}

// The reverse of ProfileTabsToStored: 9 is 8 + 1 and gives ptGeneral and ptMarketing. Bits above
// 524288 have no row and are ignored, so they do not survive reading and storing again.
ProfileTabTypes StoredToProfileTabs(int stored)
{
    ProfileTabTypes tabs;
    for (const StoredTab &entry : StoredTabs) {
        if ((stored & entry.bit) != 0)
            tabs.insert(entry.tab);
    }
    return tabs;
}

// ---------------------------------------------------------------------------------------------
// Class-wide state

TLoginSecurity::TLoginSecurity()
{
    ++g_instanceCount;
}

TLoginSecurity::~TLoginSecurity()
{
    // The group account module is released while this object still counts as an instance; the
    // count drops last.
    m_dmGroupAccount.reset();
    --g_instanceCount;
}

int TLoginSecurity::MyPrivateLabelNo()
{
    return g_myPrivateLabelNo;
}

void TLoginSecurity::SetMyPrivateLabelNo(int number)
{
    // SetProfTabs filters the tabs by this number through IsLumrSegAllowed when they are stored. A
    // change while objects exist would leave them with tabs filtered for the old number, so it is
    // refused with an exception.
    if (g_instanceCount > 0) {
        throw Exception(QStringLiteral("MyPrivateLabelNo cannot be set when there are instances of ")
                        + QStringLiteral("TLoginSecurity") + QStringLiteral(" exist."));
    }
    g_myPrivateLabelNo = number;
}

int TLoginSecurity::InstanceCount()
{
    return g_instanceCount;
}

// Finds the stored name for a menu right number; a number without a row, such as 1146, gives an
// empty string.
QString TLoginSecurity::MenuItemIDToName(int id)
{
    for (const MenuRight &right : MenuRights) {
        if (right.id == id)
            return QString::fromLatin1(right.name);
    }
    return {};
}

// Ignores the case of the argument: "File1" gives 1001. An unknown name gives 0, which is no valid
// number because the rows start at 1001; ProcessMainMenu uses that to drop unknown items.
int TLoginSecurity::MenuItemNameToID(const QString &name)
{
    const QString upper = name.toUpper();
    for (const MenuRight &right : MenuRights) {
        if (upper == QLatin1String(right.name))
            return right.id;
    }
    return 0;
}

TDMAppServerClient *TLoginSecurity::connection() const
{
    // The connection taken over in LoadFromSession wins; the process-wide one is the fallback for
    // an object that was not loaded from a session. With neither, the caller gets an exception and
    // never a null pointer.
    TDMAppServerClient *manager = m_connection ? m_connection : ProcessAppServerClient();
    if (!manager)
        throw Exception(QCoreApplication::translate("TLoginSecurity", "There is no connection to the database."));
    return manager;
}

TdmGroupAccountClient &TLoginSecurity::dmGroupAccount()
{
    // Created on first use and then kept, so the module stays with the connection found at that
    // moment. The connection must be in place before the first call.
    if (!m_dmGroupAccount)
        m_dmGroupAccount = CreateClientDM<TdmGroupAccountClient>(connection());
    return *m_dmGroupAccount;
}

// ---------------------------------------------------------------------------------------------
// Identity

void TLoginSecurity::SetLoginName(const QString &value)
{
    m_loginName = value.toUpper();
    // For SYSDBA, setting the name also replaces the access rights, flags, tabs, disabled menu
    // items and allowed agents with the full defaults. Individual rights must therefore be set
    // after the name, or they are lost.
    if (m_loginName == Sysdba)
        SetFullAccess();
}

bool TLoginSecurity::IsSysdba() const
{
    return m_loginName == Sysdba;
}

// Judges by name and authorization number together, so it can cover more than IsSysdba, which
// compares the name alone.
bool TLoginSecurity::IsAdministratorLogin() const
{
    return IsDatabaseAdministratorLogin(m_loginName, m_authorizationNo);
}

bool TLoginSecurity::AdministersLogins() const
{
    // Wider than IsAdministratorLogin: a login with manager or sysdba authorization qualifies
    // whatever its name is.
    return IsAdministratorLogin() || m_authorizationNo == AuthorizationManager
           || m_authorizationNo == AuthorizationSysdba;
}

void TLoginSecurity::SetPassword(const QString &value)
{
    // An equal password is normally no change and leaves m_passwordChanged alone. With
    // m_euaEnabled even an equal value is recorded as a change, so that flag has to be set before
    // the password.
    if (value == m_password && !m_euaEnabled)
        return;
    m_passwordChanged = true;
    m_password = value;
}

void TLoginSecurity::SetDefAgentProfile_LinkNo(qint64 value)
{
    m_defAgentProfileLinkNo = value;
    rebuildAgentsAllowedText();
}

void TLoginSecurity::SetAgentsAllowed(const QList<AllowedAgent> &agents)
{
    m_agentsAllowed = agents;
    rebuildAgentsAllowedText();
}

void TLoginSecurity::AddAgentAllowed(const QString &name, qint64 profileNo)
{
    m_agentsAllowed.append({name, profileNo});
    rebuildAgentsAllowedText();
}

void TLoginSecurity::ClearAgentsAllowed()
{
    m_agentsAllowed.clear();
    rebuildAgentsAllowedText();
}

// Derives the comma text, the multiple flag and the single value from the default agent and the
// allowed list. It must run after either source changes. Default 7 with agents 7 and 12 gives
// "7,12", multiple true and single value 0; default 7 with no further agents gives "7", multiple
// false and single value 7.
void TLoginSecurity::rebuildAgentsAllowedText()
{
    QString text = QString::number(m_defAgentProfileLinkNo);
    for (const AllowedAgent &agent : std::as_const(m_agentsAllowed)) {
        // The default agent already leads the text, so its own entry in the list is skipped and
        // does not appear twice.
        if (agent.profileNo != m_defAgentProfileLinkNo)
            text += u',' + QString::number(agent.profileNo);
    }
    // A default of 0 is dropped when other agents follow: "0,12" becomes "12". This has to come
    // before the comma test, which would otherwise report several agents where there is one. A
    // lone "0" has no comma and stays.
    if (text.startsWith(QLatin1String("0,")))
        text.remove(0, 2);
    m_hasMultipleAgentsAllowed = text.contains(u',');
    if (m_hasMultipleAgentsAllowed) {
        m_singleAgentAllowedValue = 0;
    } else {
        bool ok = false;
        const qint64 single = text.toLongLong(&ok);
        m_singleAgentAllowedValue = ok ? single : 0;
        text = QString::number(m_singleAgentAllowedValue);
    }
    m_agentsAllowedCommaText = text;
}

void TLoginSecurity::SetProfTabs(ProfileKind kind, ProfileTabTypes tabs)
{
    // Filters on the way in, so readers of m_tabs need no check of their own. SetNewUser and Copy
    // both store tabs through here. The check depends on the login name, which must already be
    // set.
    if (!IsLumrSegAllowed())
        tabs.remove(ProfileTabType::ptLumrSeg);
    m_tabs[std::size_t(kind)] = tabs;
}

void TLoginSecurity::SetDisabledMenuItemNames(const QStringList &names)
{
    m_disabledMenuItemNames.clear();
    for (const QString &name : names)
        m_disabledMenuItemNames << name.toUpper();
    setDerivedMenuFlags();
}

bool TLoginSecurity::MenuItemEnabled(const QString &name) const
{
    // The list names what is forbidden, so an item that is not in it, including a name unknown to
    // MenuRights, counts as enabled.
    return !m_disabledMenuItemNames.contains(name, Qt::CaseInsensitive);
}

// Stores three MenuItemEnabled answers in fields, turned round: with DUPECHECKER1 in the disabled
// list, m_disableDupeChecker becomes true. The fields reflect the list as it stands at the time of
// this call.
void TLoginSecurity::setDerivedMenuFlags()
{
    m_disableUserDefinedFields = !MenuItemEnabled(QStringLiteral("USERDEFINEDFIELDS1"));
    m_disableSaveViewAs = !MenuItemEnabled(QStringLiteral("SAVEVIEWAS1"));
    m_disableDupeChecker = !MenuItemEnabled(QStringLiteral("DUPECHECKER1"));
}

// ---------------------------------------------------------------------------------------------
// Default rights

void TLoginSecurity::SetNewUser()
{
    // The broad defaults come first and the exceptions after them; in the other order the fills
    // would wipe out the single flags set below.
    m_access.fill(FullAccess);
    m_flags.fill(false);
    m_viewOwnActivitiesOnly = 0;
    SetFlag(Restriction::DisableChangeProfCreateDateCreateUser, true);
    SetFlag(Restriction::DisableVoucherPay, true);
    SetFlag(Restriction::AbilityViewInvoiceInMSWord, true);
    SetFlag(Restriction::AllowInvoiceExceedClientCreditLimit, false);
    for (std::size_t kind = 0; kind < std::size_t(ProfileKind::Count); ++kind)
        SetProfTabs(ProfileKind(kind), DefaultTabs[kind]);
    m_disabledMenuItemNames.clear();
    m_branchesAllowed.clear();
    m_agentsAllowed.clear();
    // Clearing the list leaves the default agent in place, so with default 7 the text becomes "7"
    // and the login is restricted to that one agent.
    rebuildAgentsAllowedText();
    m_useBranchRestrictions = false;
    // This must stay last, because it narrows what was granted above: Inventory drops from full
    // access to read only, so AddInventoryEnabled, which needs write access, turns false.
    if (m_dbCountryCode == TCountryCodeType::Ver_LAD) {
        m_disabledMenuItemNames = {QStringLiteral("INVENTORYREPORTS1")};
        SetAccess(AccessKind::Inventory, TSecAccessType::atRead);
        SetFlag(Restriction::DisableInventoryManager, true);
        SetFlag(Restriction::DisableGlobInvenManFolders, true);
    }
}

void TLoginSecurity::SetFullAccess()
{
    const TCountryCodeType countryCode = m_dbCountryCode;
    // The inventory limits of the Ver_LAD variant are for logins other than SYSDBA.
    if (IsAdministratorLogin())
        m_dbCountryCode = TCountryCodeType::Ver_unknown;
    SetNewUser();
    m_dbCountryCode = countryCode;
    // SetNewUser has just switched both of these restrictions on. An administrator gets both
    // lifted; other logins get only the voucher restriction lifted and still cannot change the
    // creation date and user.
    SetFlag(Restriction::DisableChangeProfCreateDateCreateUser, !IsAdministratorLogin());
    SetFlag(Restriction::DisableVoucherPay, false);
}

void TLoginSecurity::resetRights()
{
    // The opposite starting point to SetNewUser: no access and no tabs. The disabled menu list
    // becomes empty too, which enables the menu items, so it is the missing write access that
    // makes the Add queries answer false in this state.
    m_access.fill({});
    m_flags.fill(false);
    m_tabs.fill({});
    m_viewOwnActivitiesOnly = 0;
    m_disabledMenuItemNames.clear();
    m_branchesAllowed.clear();
    m_useBranchRestrictions = false;
    m_agentsAllowed.clear();
    rebuildAgentsAllowedText();
    setDerivedMenuFlags();
}

// ---------------------------------------------------------------------------------------------
// Loading

void TLoginSecurity::LoadFromSession(TDMLocalAppMethods &session)
{
    // Only the address is kept, not ownership, so the session's client must live as long as this
    // object may call connection().
    TDMAppServerClient *manager = &session.DMAppServerClient();
    m_connection = manager;
    const qint64 userProfileNo = session.UserProfileNo();
    auto users = CreateClientDM<TDMLocalUserProfile>(manager);
    users->LoadUserProfile(false, userProfileNo);
    // Checked before any rights are read, so a missing profile ends in an exception and the rights
    // held so far stay untouched.
    if (users->MainCDS().isEmpty())
        throw Exception(QCoreApplication::translate("TLoginSecurity", "Login Does Not Exist"));
    m_euaEnabled = session.EUAEnabled();
    // The datasets belong to the local users module and go away with it when this method returns,
    // so whatever is needed later has to be taken over during this call.
    LoadFromDataset(users->MainCDS(), &users->UserSecurityItemCDS(), &users->cdsUserAgents());
    m_dbPath = session.DBPath();
    // What logged in is the session: the object keeps no password of it.
    m_password.clear();
    // Cleared last, so that a password set while the rows were being read does not count as a
    // change by the user. The field is emptied directly for the same reason: SetPassword would
    // raise this flag again.
    m_passwordChanged = false;
}

void TLoginSecurity::LoadFromDataset(DataSet &dsUserProfile, DataSet *dsUserSecurityItem,
                                     DataSet *dsUserSecurityAgents)
{
    // The mapping between columns and fields is the work of LoginSecurityRows. Each load and save
    // method here creates one bound to this object for a single call, so nothing of it remains
    // afterwards.
    LoginSecurityRows(*this).LoadFromDataset(dsUserProfile, dsUserSecurityItem, dsUserSecurityAgents);
}

void TLoginSecurity::LoadFlagsFromUserTable(qint64 UserProfNo, DataSet &D2)
{
    LoginSecurityRows(*this).LoadFlagsFromUserTable(UserProfNo, D2);
}

void TLoginSecurity::LoadFlagsFromGroupTable(qint64 GroupNo, DataSet &D2)
{
    LoginSecurityRows(*this).LoadFlagsFromGroupTable(GroupNo, D2);
}

void TLoginSecurity::LoadFromUserAgentsTable(qint64 UserProfNo, DataSet &D2)
{
    LoginSecurityRows(*this).LoadFromUserAgentsTable(UserProfNo, D2);
}

// ---------------------------------------------------------------------------------------------
// Saving

void TLoginSecurity::SaveToDataset(DataSet &dsUserProfile)
{
    LoginSecurityRows(*this).SaveToDataset(dsUserProfile);
}

void TLoginSecurity::SaveFlagsToUserTable(qint64 UserProfNo, DataSet &D2)
{
    LoginSecurityRows(*this).SaveFlagsToUserTable(UserProfNo, D2);
}

void TLoginSecurity::SaveFlagsToGroupTable(qint64 GroupNo, DataSet &D2)
{
    LoginSecurityRows(*this).SaveFlagsToGroupTable(GroupNo, D2);
}

void TLoginSecurity::SaveToUserAgentsTable(qint64 UserProfNo, DataSet &D2)
{
    LoginSecurityRows(*this).SaveToUserAgentsTable(UserProfNo, D2);
}

// ---------------------------------------------------------------------------------------------
// Copying

void TLoginSecurity::Copy(const TLoginSecurity &L)
{
    // More than a shortcut: for SYSDBA, SetLoginName below resets the rights, and on the same
    // object that would destroy the values still to be copied.
    if (&L == this)
        return;
    m_userName = L.m_userName;
    // The name has to be first. For SYSDBA the setter installs the full defaults, which the
    // assignments below then overwrite with the real rights of L, and the tab filter in
    // SetProfTabs needs the new name.
    SetLoginName(L.m_loginName);
    m_euaEnabled = L.m_euaEnabled;
    // Goes through the setter, so that a differing password is marked as changed. m_euaEnabled is
    // copied just before because the setter reads it.
    SetPassword(L.m_password);
    m_dbPath = L.m_dbPath;
    m_title = L.m_title;
    m_userProfileEmail = L.m_userProfileEmail;
    m_branchNo = L.m_branchNo;
    m_authorizationNo = L.m_authorizationNo;
    m_loginEnabled = L.m_loginEnabled;
    m_groupSecurityLinkNo = L.m_groupSecurityLinkNo;

    m_countryCode = L.m_countryCode;
    m_areaCode = L.m_areaCode;
    m_defPhoneDesc = L.m_defPhoneDesc;
    m_defFaxDesc = L.m_defFaxDesc;
    m_defEmailDesc = L.m_defEmailDesc;
    m_defWebDesc = L.m_defWebDesc;
    m_defSocialMediaDesc = L.m_defSocialMediaDesc;
    m_defSMTPMode = L.m_defSMTPMode;
    m_defEmailClient = L.m_defEmailClient;
    m_defEmailSignature = L.m_defEmailSignature;
    m_exportToEmailCalendar = L.m_exportToEmailCalendar;
    m_agentEmail = L.m_agentEmail;
    m_smtpHostAddr = L.m_smtpHostAddr;
    m_smtpPort = L.m_smtpPort;
    m_smtpLoginType = L.m_smtpLoginType;
    m_smtpLoginName = L.m_smtpLoginName;
    m_smtpLoginPassword = L.m_smtpLoginPassword;
    m_smtpLoginPasswordSet = L.m_smtpLoginPasswordSet;
    m_smtpSecConnection = L.m_smtpSecConnection;
    m_privLabWebUserName = L.m_privLabWebUserName;
    m_privLabWebPassword = L.m_privLabWebPassword;

    m_defManagerTab = L.m_defManagerTab;
    m_defProfQuery = L.m_defProfQuery;
    m_defActQuery = L.m_defActQuery;
    m_defResCardQuery = L.m_defResCardQuery;
    m_defInvenQuery = L.m_defInvenQuery;
    m_defProfTabs = L.m_defProfTabs;

    // Assigned directly because SetAgentsAllowed on the next line rebuilds the derived text
    // anyway. In the reverse order that text would still carry the old default agent.
    m_defAgentProfileLinkNo = L.m_defAgentProfileLinkNo;
    SetAgentsAllowed(L.m_agentsAllowed);
    m_branchesAllowed = L.m_branchesAllowed;
    // Derived from the copied list and not taken from L: an empty list means no branch
    // restriction, one or more branches switch it on.
    m_useBranchRestrictions = !m_branchesAllowed.isEmpty();

    m_access = L.m_access;
    // Stored through SetProfTabs, so ptLumrSeg is checked again for this object, which by now
    // carries the login name of L.
    for (std::size_t kind = 0; kind < std::size_t(ProfileKind::Count); ++kind)
        SetProfTabs(ProfileKind(kind), L.m_tabs[kind]);
    m_flags = L.m_flags;
    m_viewOwnActivitiesOnly = L.m_viewOwnActivitiesOnly;
    m_disabledMenuItemNames = L.m_disabledMenuItemNames;
}

void TLoginSecurity::AssignFromLoginSecurity(const TLoginSecurity *Source)
{
    // Takes over only the list of known menu items, which Copy leaves alone. A null source changes
    // nothing.
    if (Source)
        m_internaleMenuItems = Source->m_internaleMenuItems;
}

// Keeps the items that have a row in MenuRights, in upper case and in menu order: File1, Foo1,
// New1 becomes FILE1, NEW1. The previous list is replaced.
void TLoginSecurity::ProcessMainMenu(const QStringList &menuItemNamesInMenuOrder)
{
    m_internaleMenuItems.clear();
    for (const QString &name : menuItemNamesInMenuOrder) {
        if (MenuItemNameToID(name) > 0)
            m_internaleMenuItems << name.toUpper();
    }
}

// ---------------------------------------------------------------------------------------------
// Rights queries

TKSUserPermissions TLoginSecurity::QueryPermissions() const
{
    // Builds an independent snapshot: later changes to this object do not reach the permissions
    // already handed out, so a caller has to ask again after changing rights.
    TKSUserPermissions permissions;
    permissions.SetViewOwnProfilesOnly(ViewOwnProfilesOnly());
    permissions.SetViewOwnResCardsOnly(ViewOwnResCardsOnly());
    permissions.SetViewOwnActivitiesOnly(ViewOwnActivitiesOnly());
    permissions.SetDisableViewProfilesTypeOther(DisableViewProfilesTypeOther());
    permissions.SetMaskCreditCardNos(MaskCreditCardNos());
    permissions.SetDefAgentProfile_LinkNo(DefAgentProfile_LinkNo());
    // Holds only the explicitly allowed agents; the default agent travels in its own field above
    // and is not added here.
    QList<qint64> agents;
    for (const auto &agent : AgentsAllowed())
        agents << agent.profileNo;
    permissions.SetUserSecurityAgents(agents);
    QList<qint64> branches;
    // Branches are held as text here and passed on as numbers, so "12" becomes 12; text that is
    // not a number would become 0.
    for (const QString &branch : BranchesAllowed())
        branches << branch.toLongLong();
    permissions.SetAllowedBranches(branches);
    permissions.SetUseBranchRestrictions(UseBranchRestrictions());
    return permissions;
}

bool TLoginSecurity::IsLumrSegAllowed() const
{
    // Two conditions decide: the process-wide label number must map to an edition with
    // segmentation, and for one of those editions the login name must also be SYSDBA. An
    // administrator under another name does not pass that second test.
    const TPrivateLabelID edition = GetPrivateLabelID(g_myPrivateLabelNo);
    if (!InSegmentationEditions(edition))
        return false;
    // Lumerra offers its segmentation to the database administrator only.
    return edition != TPrivateLabelID::privLumerra || m_loginName == Sysdba;
}

bool TLoginSecurity::CanAccessAgent(qint64 aProfileNo) const
{
    // The default agent is accessible even when it is not in the list. An empty list therefore
    // means this agent alone and not all agents.
    if (aProfileNo == m_defAgentProfileLinkNo)
        return true;
    return std::any_of(m_agentsAllowed.cbegin(), m_agentsAllowed.cend(),
                       [aProfileNo](const AllowedAgent &agent) { return agent.profileNo == aProfileNo; });
}

bool TLoginSecurity::EmailEnabled() const
{
    // MERGETO1 gates every merge command: disabling it switches off this one and the PNR,
    // template, label, reminder, note and mailer merges, even when their own items stay enabled.
    return MenuItemEnabled(QStringLiteral("MERGETO1")) && MenuItemEnabled(QStringLiteral("MERGETOEMAIL2"));
}

bool TLoginSecurity::PNREnabled() const
{
    return MenuItemEnabled(QStringLiteral("MERGETO1")) && MenuItemEnabled(QStringLiteral("MERGETOPNR1"));
}

bool TLoginSecurity::DocTempEnabled() const
{
    // Template and label merging produce printed output from a query, so unlike the e-mail and PNR
    // merges they also respect the printing restriction.
    return MenuItemEnabled(QStringLiteral("MERGETO1")) && MenuItemEnabled(QStringLiteral("MERGETODOCUMENTTEMPLATES1"))
        && !DisablePrintingFromQuery();
}

bool TLoginSecurity::PrintLabelEnabled() const
{
    return MenuItemEnabled(QStringLiteral("MERGETO1")) && MenuItemEnabled(QStringLiteral("MERGETOLABELS1"))
        && !DisablePrintingFromQuery();
}

bool TLoginSecurity::PrintQueryResults(TManager M) const
{
    const char *reports = nullptr;
    const char *results = nullptr;
    // Each manager has its own pair of menu items. The digit at the end is part of the name and no
    // position: mInventory goes with CURRENTQUERYRESULTS5.
    switch (M) {
    case TManager::mProfile:
        reports = "PROFILEREPORTS1";
        results = "CURRENTQUERYRESULTS1";
        break;
    case TManager::mActivity:
        reports = "ACTIVITYREPORTS1";
        results = "CURRENTQUERYRESULTS2";
        break;
    case TManager::mResCard:
        reports = "RESCARDREPORTS1";
        results = "CURRENTQUERYRESULTS3";
        break;
    case TManager::mInventory:
        reports = "INVENTORYREPORTS1";
        results = "CURRENTQUERYRESULTS5";
        break;
    default:
        // A manager without such a pair cannot print results. Returning here also keeps the null
        // pointers above from reaching the name lookups below.
        return false;
    }
    // All four conditions must hold: for mActivity, disabling ACTIVITYREPORTS1 alone is enough for
    // false, even if CURRENTQUERYRESULTS2 and REPORTS1 are enabled.
    return MenuItemEnabled(QLatin1String(reports)) && MenuItemEnabled(QLatin1String(results))
        && MenuItemEnabled(QStringLiteral("REPORTS1")) && !DisablePrintingFromQuery();
}

bool TLoginSecurity::ClientSurveyRepEnabled() const
{
    return MenuItemEnabled(QStringLiteral("REPORTS1")) && MenuItemEnabled(QStringLiteral("PROFILEREPORTS1"))
        && MenuItemEnabled(QStringLiteral("CLIENTSURVEY1"));
}

bool TLoginSecurity::ProfDetailRepEnabled() const
{
    // The items form a chain and each link can block the report, so disabling LISTS1 is enough
    // even while DETAILED1 itself is enabled.
    return MenuItemEnabled(QStringLiteral("REPORTS1")) && MenuItemEnabled(QStringLiteral("PROFILEREPORTS1"))
        && MenuItemEnabled(QStringLiteral("LISTS1")) && MenuItemEnabled(QStringLiteral("DETAILED1"));
}

// Shared test behind the Add queries. Write access and the menu path must both allow it: a login
// with only atRead on notes gets false from AddNoteEnabled although NOTE1 is enabled, and
// disabling FILE1 or NEW1 blocks all of them at once.
bool TLoginSecurity::addActivityEnabled(AccessKind access, const char *menuItem) const
{
    return Access(access).testFlag(TSecAccessType::atWrite) && MenuItemEnabled(QLatin1String(menuItem))
        && MenuItemEnabled(QStringLiteral("NEW1")) && MenuItemEnabled(QStringLiteral("FILE1"));
}

bool TLoginSecurity::addProfileEnabled(AccessKind access, const char *menuItem, ProfileKind tabs) const
{
    // Profiles need one thing more than activities: the general tab must be visible for that kind.
    // Write access to vendor profiles without ptGeneral in the vendor tabs gives false.
    return addActivityEnabled(access, menuItem) && ProfTabs(tabs).contains(ProfileTabType::ptGeneral);
}

bool TLoginSecurity::AddIndividualProfileEnabled() const
{
    return addProfileEnabled(AccessKind::IndProf, "INDIVIDUALPROFILE1", ProfileKind::Individual);
}

bool TLoginSecurity::AddCommercialProfileEnabled() const
{
    return addProfileEnabled(AccessKind::ComProf, "COMMERCIALPROFILE1", ProfileKind::Commercial);
}

bool TLoginSecurity::AddVendorProfileEnabled() const
{
    return addProfileEnabled(AccessKind::VenProf, "VENDORPROFILE1", ProfileKind::Vendor);
}

bool TLoginSecurity::AddServiceProviderProfileEnabled() const
{
    return addProfileEnabled(AccessKind::ProvProf, "SERVICEPROVIDERPROFILE1", ProfileKind::ServiceProvider);
}

bool TLoginSecurity::AddAgentProfileEnabled() const
{
    return addProfileEnabled(AccessKind::AgtProf, "AGENTPROFILE1", ProfileKind::Agent);
}

bool TLoginSecurity::AddOtherProfileEnabled() const
{
    return addProfileEnabled(AccessKind::OthProf, "OTHERPROFILE1", ProfileKind::Other);
}

bool TLoginSecurity::AddReminderEnabled() const
{
    return addActivityEnabled(AccessKind::Reminder, "REMINDER1");
}

bool TLoginSecurity::AddNoteEnabled() const
{
    return addActivityEnabled(AccessKind::Note, "NOTE1");
}

bool TLoginSecurity::AddMailerEnabled() const
{
    return addActivityEnabled(AccessKind::Mailer, "MAILER1");
}

bool TLoginSecurity::MergeToReminderEnabled() const
{
    // Merging to a reminder creates one, so the full Add test applies first. REMINDER1 and
    // REMINDER2 are separate menu items and both must be enabled; the note and mailer versions
    // work the same way.
    return AddReminderEnabled() && MenuItemEnabled(QStringLiteral("REMINDER2"))
        && MenuItemEnabled(QStringLiteral("MERGETO1"));
}

bool TLoginSecurity::MergeToNoteEnabled() const
{
    return AddNoteEnabled() && MenuItemEnabled(QStringLiteral("NOTE2")) && MenuItemEnabled(QStringLiteral("MERGETO1"));
}

bool TLoginSecurity::MergeToMailerEnabled() const
{
    return AddMailerEnabled() && MenuItemEnabled(QStringLiteral("MAILER2"))
        && MenuItemEnabled(QStringLiteral("MERGETO1"));
}

bool TLoginSecurity::AddResCardEnabled() const
{
    // The menu item here is RESCARD2. RESCARD1 is a different item with its own number, and
    // disabling it has no effect on this answer.
    return addActivityEnabled(AccessKind::ResCard, "RESCARD2");
}

bool TLoginSecurity::AddInventoryEnabled() const
{
    return addActivityEnabled(AccessKind::Inventory, "INVENTORY1");
}

namespace {

// Holds the one writer shared by all objects. As a static inside a function it is created on first
// use, so it does not depend on the order in which globals are initialised. Returning a reference
// lets SetAgentLogoFileWriter replace it.
TLoginSecurity::AgentLogoFileWriter &agentLogoFileWriter()
{
    static TLoginSecurity::AgentLogoFileWriter writer;
    return writer;
}

} // namespace

void TLoginSecurity::SetAgentLogoFileWriter(AgentLogoFileWriter writer)
{
    agentLogoFileWriter() = std::move(writer);
}

void TLoginSecurity::RefreshAgentLogo()
{
    // The old logo is dropped first, so without a default agent, without a writer, with an empty
    // file name or after a failed load the image is null and no other agent's logo remains.
    m_agentLogo = QImage();
    if (m_defAgentProfileLinkNo <= 0 || !agentLogoFileWriter())
        return;
    // The writer is given the agent's profile number and returns the name of the file to load; an
    // empty name means there is no logo.
    const QString file = agentLogoFileWriter()(m_defAgentProfileLinkNo);
    if (!file.isEmpty())
        m_agentLogo.load(file);
}
