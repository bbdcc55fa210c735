/*
 * Turns a user's row and its nested security item rows into the two permission objects. Both
 * readers first test for SYSDBA, which gets the full rights and skips the items; for others they
 * walk the items in row order and pass each one to a switch on its first field number. The
 * back-office reader gathers its comma lists aside and stores them after the loop. The other
 * reader writes rights as it goes, but settles the branch restriction only after the last item,
 * when the allowed branches are complete.
 */
#include "server/userrights.h"

#include "data/dataset/dataset.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "server/serverquery.h"

namespace {

TSecAccessTypes allRights()
{
    return TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
}

// A null security item field reads as 0: as fieldNo1 it matches no item, and as the value it
// counts as not granted where 1 is asked for.
int intValue(const Field &field, int ifNull = 0)
{
    return field.isNull() ? ifNull : field.asInteger();
}

bool isSysdba(DataSet &userProfile)
{
    return IsSysdbaLogin(userProfile.fieldByName(QStringLiteral("loginName")).asString());
}

// Adds a number to a back-office list: -1 means all ("*").
void addToList(QString &list, int number)
{
    // Row order counts: 3 then 7 gives "3,7", a following -1 turns the list into "*", and a 5
    // after that starts the list again as "5".
    if (number == -1)
        list = QStringLiteral("*");
    else if (list.isEmpty() || list == u'*')
        list = QString::number(number);
    else
        list += u',' + QString::number(number);
}

void grantAllVQZ(TVQZUserPermissions &rights)
{
    rights.SetVQZEnabled(true);
    rights.SetInvoicePermissions(2);
    rights.SetPaymentPermissions(2);
    rights.SetProfilePermissions(2);
    rights.SetGLPermissions(2);
    rights.SetEnableViewFullCCNo(true);
    rights.SetEnableCCReportGenerator(true);
    rights.SetAllowBankList(QStringLiteral("*"));
    rights.SetAllowBranchList(QStringLiteral("*"));
    rights.SetAllowGLBranchList(QStringLiteral("*"));
    rights.SetAllowVoidPayMethods(65535);
}

void grantAllKS(TKSUserPermissions &rights)
{
    rights.SetUseBranchRestrictions(false);
    rights.SetViewOwnActivitiesOnly(0);
    rights.SetViewOwnProfilesOnly(false);
    rights.SetViewOwnResCardsOnly(false);
    rights.SetMaskCreditCardNos(false);
    rights.SetDisableViewProfilesTypeOther(false);
    rights.SetDisableGenerateInvoice(false);
    rights.SetDisableVoidInvResCard(false);
    rights.SetDisableRefundInvResCard(false);
    rights.SetDisableAbilitytoIssueReceipt(false);
    rights.SetDisableVoucherPay(false);
    rights.SetDisableProfileStatus(false);
    rights.SetDisableChangePrimAgentOnExistingProfs(false);
    rights.SetDisableChangeProfCreateDateCreateUser(false);
    rights.SetIndProfileAccessRights(allRights());
    rights.SetComProfileAccessRights(allRights());
    rights.SetVenProfileAccessRights(allRights());
    rights.SetVenProvProfileAccessRights(allRights());
    rights.SetAgentProfileAccessRights(allRights());
    rights.SetOthProfileAccessRights(allRights());
    rights.SetReminderAccessRights(allRights());
    rights.SetNotesAccessRights(allRights());
    rights.SetMailerAccessRights(allRights());
    rights.SetResCardAccessRights(allRights());
    rights.SetInventoryAccessRights(allRights());
}

/// The back-office lists as the items build them up.
struct VQZLists
{
    QString banks;
    QString branches;
    QString glBranches;
    QString menuItems;
};

// One back-office security item into the rights or the lists.
void applyVQZItem(int fieldNo1, int fieldNo2, int value, TVQZUserPermissions &rights, VQZLists &lists,
                  const GroupMemberLists &groups)
{
    // An unlisted number is ignored. Items 5200 to 5202 add one number to a list, while 5300 to
    // 5302 replace the whole list with the members of a group, so the order of the rows matters.
    // With "3,7" collected, an item 5300 of value 2 whose group holds "1,4" leaves "1,4"; a
    // following 5200 for bank 9 makes it "1,4,9".
    switch (fieldNo1) {
    case 5000: rights.SetVQZEnabled(value > 0); break;
    // The item's presence alone puts the menu number on the disabled list; its value is not looked
    // at. Numbers below 1 are dropped, so -1 cannot turn this list into "*".
    case 5010:
        if (fieldNo2 >= 1)
            addToList(lists.menuItems, fieldNo2);
        break;
    case 5100: rights.SetInvoicePermissions(value); break;
    case 5101: rights.SetPaymentPermissions(value); break;
    case 5102: rights.SetProfilePermissions(value); break;
    case 5103: rights.SetGLPermissions(value); break;
    case 5200: addToList(lists.banks, fieldNo2); break;
    case 5201: addToList(lists.branches, fieldNo2); break;
    case 5202: addToList(lists.glBranches, fieldNo2); break;
    case 5300:
        // The rights keep the group number and the list takes its members. A group missing from
        // the hash yields an empty string, which empties the list.
        rights.SetAllowBankGroup(value);
        lists.banks = groups.banks.value(value);
        break;
    case 5301:
        rights.SetAllowBranchGroup(value);
        lists.branches = groups.branches.value(value);
        break;
    case 5302:
        rights.SetAllowGLBranchGroup(value);
        lists.glBranches = groups.glBranches.value(value);
        break;
    case 5400: rights.SetEnableViewFullCCNo(value == 1); break;
    case 5401: rights.SetEnableCCReportGenerator(value == 1); break;
    case 5402: rights.SetDisableJEClosedPeriod(value == 1); break;
    case 5403: rights.SetAllowVoidPayMethods(value); break;
    case 5404: rights.SetAlwaysTrackVoidPay(value == 1); break;
    case 5405: rights.SetViewOwnRemindersOnly(value == 1); break;
    default: break;
    }
}

// The security items that stand for main-menu commands.
constexpr int FirstMenuItem = 1001;
// Both ends belong to the range, so 1001 and 1185 are menu commands and 1186 is ignored.
constexpr int LastMenuItem = 1185;

// One security item of this program into the rights; item 49 asks for the branch restriction.
void applyKSItem(int fieldNo1, int fieldNo2, int value, TKSUserPermissions &rights, bool &branchRestriction)
{
    const TSecAccessTypes access = IntToAccessTypes(value);
    switch (fieldNo1) {
    case 2: rights.SetIndProfileAccessRights(access); break;
    case 3: rights.SetComProfileAccessRights(access); break;
    case 4: rights.SetVenProfileAccessRights(access); break;
    case 6: rights.SetVenProvProfileAccessRights(access); break;
    case 7: rights.SetAgentProfileAccessRights(access); break;
    case 8: rights.SetOthProfileAccessRights(access); break;
    case 9: rights.SetReminderAccessRights(access); break;
    case 10: rights.SetNotesAccessRights(access); break;
    case 11: rights.SetMailerAccessRights(access); break;
    case 12: rights.SetResCardAccessRights(access); break;
    case 13: rights.SetInventoryAccessRights(access); break;
    // Items that feed a Disable setter grant with 1, hence the reversed test: 1 gives false, while
    // 0 or a null value gives true. An item that is absent changes nothing.
    case 38: rights.SetDisableViewProfilesTypeOther(value != 1); break;
    case 53: rights.SetDisableGenerateInvoice(value != 1); break;
    case 30: rights.SetDisableVoidInvResCard(value != 1); break;
    case 31: rights.SetDisableRefundInvResCard(value != 1); break;
    case 35: rights.SetDisableAbilitytoIssueReceipt(value != 1); break;
    case 22: rights.SetDisableProfileStatus(value != 1); break;
    case 23: rights.SetDisableChangePrimAgentOnExistingProfs(value != 1); break;
    case 34: rights.SetDisableChangeProfCreateDateCreateUser(value != 1); break;
    case 54: rights.SetDisableVoucherPay(value != 1); break;
    case 39: rights.SetViewOwnActivitiesOnly(value); break;
    case 40: rights.SetViewOwnProfilesOnly(value == 1); break;
    case 41: rights.SetViewOwnResCardsOnly(value == 1); break;
    case 51: rights.SetMaskCreditCardNos(value == 1); break;
    case 49: branchRestriction = value == 1; break;
    // A branch is allowed only with the value 1; any other value leaves the list as it is and does
    // not remove a branch added earlier.
    case 50:
        if (value == 1)
            rights.AddAllowedBranch(fieldNo2);
        break;
    default:
        // A main-menu right: any value but 1 switches the command off, as the workstation reads it.
        if (fieldNo1 >= FirstMenuItem && fieldNo1 <= LastMenuItem)
            rights.SetMenuItemDisabled(fieldNo1, value != 1);
        break;
    }
}

qint64 branchCount(TBaseDatabaseDataModule &session)
{
    SessionConnectionHold hold(session.Connection(), QStringLiteral("LoginService:GetKSPermissions"));
    ServerQuery count(QStringLiteral("BranchCount"));
    count.setSql(QStringLiteral("SELECT COUNT(BRANCHNO) FROM BRANCH WHERE AGENCY_LINKNO=:AGENCYNO"));
    count.paramByName(QStringLiteral("AGENCYNO")).setValue(session.AgencyNo());
    count.open(session);
    const qint64 branches = count.eof() ? 0 : count.result().field(0).asLargeInt();
    count.close();
    hold.release();
    return branches;
}

} // namespace

void UserRights::ReadVQZPermissions(TBaseDatabaseDataModule &session, DataSet &userProfile,
                                    TVQZUserPermissions &rights, GroupMembersSource &groups)
{
    // For SYSDBA neither the groups nor the security items are read.
    if (isSysdba(userProfile)) {
        grantAllVQZ(rights);
        return;
    }
    // A missing authorization is stored as -1, which keeps it apart from a stored 0.
    rights.SetAuthorization(intValue(userProfile.fieldByName(QStringLiteral("authorization")), -1));
    const GroupMemberLists members = groups.ReadGroupMembers(session);
    // The lists start from what rights already holds, so earlier entries stay and the items add to
    // them.
    VQZLists lists{rights.AllowBankList(), rights.AllowBranchList(), rights.AllowGLBranchList(),
                   rights.DisabledMenuItems()};
    DataSet items;
    items.setDataSetField(&userProfile.fieldByName(QStringLiteral("userSecurityItem")));
    for (items.first(); !items.eof(); items.next()) {
        applyVQZItem(intValue(items.fieldByName(QStringLiteral("fieldNo1"))),
                     intValue(items.fieldByName(QStringLiteral("fieldNo2"))),
                     intValue(items.fieldByName(QStringLiteral("fieldIntValue"))), rights, lists, members);
    }
    // Written back once all items are in, because a later group item can still replace a list.
    rights.SetAllowBankList(lists.banks);
    rights.SetAllowBranchList(lists.branches);
    rights.SetAllowGLBranchList(lists.glBranches);
    rights.SetDisabledMenuItems(lists.menuItems);
}

void UserRights::ReadKSPermissions(TBaseDatabaseDataModule &session, DataSet &userProfile, TKSUserPermissions &rights)
{
    // Comes first because the items set only the rights they name; what they leave out keeps the
    // state Reset gives.
    rights.Reset();
    const Field &agent = userProfile.fieldByName(QStringLiteral("KSPDefAgentProfile_LinkNo"));
    // Set before the SYSDBA return, so SYSDBA keeps its default agent too. A null link is stored
    // as 0.
    rights.SetDefAgentProfile_LinkNo(agent.isNull() ? 0 : agent.asLargeInt());
    if (isSysdba(userProfile)) {
        grantAllKS(rights);
        return;
    }

    // A group link switches the whole source: the user's own items are then not read, not even for
    // rights the group leaves out. The agents further down come from the user's row either way.
    const bool byGroup = !userProfile.fieldByName(QStringLiteral("KSPGroupSecurity_LinkNo")).isNull();
    DataSet items;
    items.setDataSetField(
        &userProfile.fieldByName(byGroup ? QStringLiteral("groupSecurityItem") : QStringLiteral("userSecurityItem")));
    bool branchRestriction = false;
    // Whole card numbers are shown unless the login's items mask them.
    rights.SetMaskCreditCardNos(false);
    for (items.first(); !items.eof(); items.next()) {
        applyKSItem(intValue(items.fieldByName(QStringLiteral("fieldNo1"))),
                    intValue(items.fieldByName(QStringLiteral("fieldNo2"))),
                    intValue(items.fieldByName(QStringLiteral("fieldIntValue"))), rights, branchRestriction);
    }
    // The count query runs only when item 49 asked for the restriction. With five branches in the
    // agency, five allowed ones switch it off because nothing would be filtered; three allowed
    // ones keep it on, and so does an empty list.
    rights.SetUseBranchRestrictions(branchRestriction && rights.AllowedBranches().size() != branchCount(session));

    rights.ClearUserSecurityAgents();
    DataSet agents;
    agents.setDataSetField(&userProfile.fieldByName(QStringLiteral("userSecurityAgents")));
    for (agents.first(); !agents.eof(); agents.next()) {
        const Field &profile = agents.fieldByName(QStringLiteral("profile_LinkNo"));
        if (!profile.isNull())
            rights.AddUserSecurityAgent(profile.asLargeInt());
    }
}
