/*
 * Holds the rights of a logged-in user in memory and answers whether an action is allowed. Setters
 * fill the lists and switches, and the check methods read them directly. The branch and agent
 * lists also have a comma-joined text, which must be rebuilt whenever the list or value behind it
 * changes. Reset brings an object back to its starting rights for a login, and the forRecords()
 * builders word the exceptions for refusals alike.
 */
#include "data/userpermissions.h"

#include <QStringList>

namespace {

// Covers exactly the three flags of TSecAccessType: 1 + 2 + 4 = 7.
constexpr int AccessBits = 0x7;

const TSecAccessTypes AllAccess = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;

// Keeps order and duplicates: 3, 7, 3 gives "3,7,3", and an empty list gives an empty string.
QString joinNumbers(const QList<qint64> &numbers)
{
    QStringList texts;
    texts.reserve(numbers.size());
    for (qint64 number : numbers)
        texts << QString::number(number);
    return texts.join(u',');
}

QString refusal(const char *action, const QString &records)
{
    // Both values are filled in by one arg() call, so a "%1" inside the records text is not
    // replaced in turn. "view" and "profiles" give "No permission to view profiles."
    return QStringLiteral("No permission to %1 %2.").arg(QLatin1String(action), records);
}

} // namespace

TSecAccessTypes IntToAccessTypes(int value)
{
    // Masking keeps unknown bits out of the set: 9 becomes 1, read only, and 6 becomes write and
    // delete. A value of -1 has every bit set and so yields all three rights.
    return TSecAccessTypes::fromInt(value & AccessBits);
}

TSecAccessTypes MaskToAccessTypes(int value)
{
    return IntToAccessTypes(value);
}

void TKSUserPermissions::SetAllowedBranches(const QList<qint64> &branches)
{
    m_allowedBranches = branches;
    rebuildAllowedBranchesCommaText();
}

void TKSUserPermissions::AddAllowedBranch(qint64 branchNo)
{
    // A branch added twice is listed twice, in the text as well; the membership check is not
    // affected.
    m_allowedBranches.append(branchNo);
    rebuildAllowedBranchesCommaText();
}

void TKSUserPermissions::ClearAllowedBranches()
{
    m_allowedBranches.clear();
    rebuildAllowedBranchesCommaText();
}

void TKSUserPermissions::SetUserSecurityAgents(const QList<qint64> &agents)
{
    m_userSecurityAgents = agents;
    rebuildAgentsAllowedCommaText();
}

void TKSUserPermissions::AddUserSecurityAgent(qint64 agentProfileNo)
{
    m_userSecurityAgents.append(agentProfileNo);
    rebuildAgentsAllowedCommaText();
}

void TKSUserPermissions::ClearUserSecurityAgents()
{
    m_userSecurityAgents.clear();
    rebuildAgentsAllowedCommaText();
}

bool TKSUserPermissions::UseBranchRestrictions() const
{
    // IsBranchAllowed tests the bare switch instead. With the switch on and no branch listed, this
    // returns false while IsBranchAllowed refuses every branch.
    return m_useBranchRestrictions && !m_allowedBranches.isEmpty();
}

void TKSUserPermissions::SetUseBranchRestrictions(bool on)
{
    // Set before the rebuild, which reads the switch. The list itself is kept, so switching the
    // restriction off and on again restores the same text.
    m_useBranchRestrictions = on;
    rebuildAllowedBranchesCommaText();
}

void TKSUserPermissions::SetDefAgentProfile_LinkNo(qint64 agentProfileNo)
{
    m_defAgentProfileLinkNo = agentProfileNo;
    // The own agent comes first in the agents text, so a change of it needs a rebuild just as a
    // change of the list does.
    rebuildAgentsAllowedCommaText();
}

QString TKSUserPermissions::ProfileRightsType(const QString &profileType, const QString &serviceProviderOnly)
{
    // Blanks are trimmed because CheckProfilePermission compares codes exactly. "V " with "S"
    // gives "S", "V" with an empty mark gives "V", and "C" with "S" stays "C", as the mark counts
    // for vendors alone.
    const QString type = profileType.trimmed();
    if (type == u"V" && serviceProviderOnly.trimmed() == u"S")
        return QStringLiteral("S");
    return type;
}

bool TKSUserPermissions::CheckProfilePermission(const QString &profileTypeCode, TSecAccessType permission) const
{
    // Starts as an empty set; one branch below picks the set that belongs to the code.
    TSecAccessTypes rights;
    if (profileTypeCode == u"I")
        rights = m_indProfileAccessRights;
    else if (profileTypeCode == u"C")
        rights = m_comProfileAccessRights;
    else if (profileTypeCode == u"V")
        rights = m_venProfileAccessRights;
    else if (profileTypeCode == u"S")
        rights = m_venProvProfileAccessRights;
    else if (profileTypeCode == u"A")
        rights = m_agentProfileAccessRights;
    else if (profileTypeCode == u"O")
        rights = m_othProfileAccessRights;
    else
        return false;
    return rights.testFlag(permission);
}

bool TKSUserPermissions::CheckViewOwnProfilePermission(qint64 agentNo) const
{
    // Without the limit every profile passes, and so does one without an agent, before the agent
    // lists are looked at.
    if (!m_viewOwnProfilesOnly || agentNo == 0)
        return true;
    // The numbers of AgentsAllowedCommaText: the own agent and the security agents.
    return agentNo == m_defAgentProfileLinkNo || m_userSecurityAgents.contains(agentNo);
}

bool TKSUserPermissions::CheckPermittedOnActivity(int actTypeNo, TSecAccessType accessRight) const
{
    switch (actTypeNo) {
    case 0:
        return m_reminderAccessRights.testFlag(accessRight);
    case 1:
        return m_notesAccessRights.testFlag(accessRight);
    case 2:
        return m_mailerAccessRights.testFlag(accessRight);
    // These three values throw, while other unknown types are just refused by the default case.
    case -1:
    case -2:
    case -3:
        // A caller that passes a type it has not looked up yet has a bug; say so loudly.
        throw Exception(QStringLiteral("TKSUserPermissions.CheckPermittedOnActivity unknown value ActTypeNo=%1")
                            .arg(actTypeNo));
    default:
        return false;
    }
}

bool TKSUserPermissions::IsAgentInAllowedAgents(qint64 profileNo) const
{
    // Ignores the own-profiles-only limit, unlike CheckViewOwnProfilePermission: it answers
    // membership alone.
    return profileNo == m_defAgentProfileLinkNo || m_userSecurityAgents.contains(profileNo);
}

bool TKSUserPermissions::IsBranchAllowed(qint64 branchNo) const
{
    return !m_useBranchRestrictions || m_allowedBranches.contains(branchNo);
}

// The activity and inventory rights go to full access here, whereas in a newly built object they
// are empty; the constructor does not call Reset, so the two states differ.
void TKSUserPermissions::Reset()
{
    m_defAgentProfileLinkNo = 0;
    m_userSecurityAgents.clear();
    // Emptied directly, not rebuilt: a rebuild with no agents would give "0".
    m_agentsAllowedCommaText.clear();
    m_viewOwnResCardsOnly = false;
    // Masking comes back on, so whole card numbers stay hidden until a login's rights say
    // otherwise.
    m_maskCreditCardNos = true;
    m_viewOwnProfilesOnly = false;
    m_viewOwnActivitiesOnly = 0;
    m_useBranchRestrictions = false;
    m_allowedBranches.clear();
    m_allowedBranchesCommaText.clear();
    m_disableViewProfilesTypeOther = false;
    m_disableGenerateInvoice = false;
    m_disableVoidInvResCard = false;
    m_disableAbilitytoIssueReceipt = false;
    m_disableVoucherPay = false;
    m_disableProfileStatus = false;
    m_disableChangePrimAgent = false;
    m_disableChangeProfCreated = false;
    m_mailerAccessRights = AllAccess;
    m_notesAccessRights = AllAccess;
    m_reminderAccessRights = AllAccess;
    // A login whose items name no inventory right may do everything with inventory, as its workstation reads it.
    m_inventoryAccessRights = AllAccess;
    m_disabledMenuItems.clear();
}

// Items are kept in a set, so repeating a call changes nothing, and enabling an item that was
// never disabled is harmless.
void TKSUserPermissions::SetMenuItemDisabled(int menuItem, bool disabled)
{
    if (disabled)
        m_disabledMenuItems.insert(menuItem);
    else
        m_disabledMenuItems.remove(menuItem);
}

void TKSUserPermissions::rebuildAllowedBranchesCommaText()
{
    // The text depends on both the switch and the list, which is why the setters of both call
    // this.
    m_allowedBranchesCommaText = m_useBranchRestrictions ? joinNumbers(m_allowedBranches) : QString();
}

void TKSUserPermissions::rebuildAgentsAllowedCommaText()
{
    // The own agent leads and is skipped in the loop, so it appears once: own agent 12 with 5, 12,
    // 9 gives "12,5,9".
    QList<qint64> agents{m_defAgentProfileLinkNo};
    // The const view keeps the loop from detaching, and so copying, a shared list.
    for (qint64 agent : std::as_const(m_userSecurityAgents)) {
        if (agent != m_defAgentProfileLinkNo)
            agents.append(agent);
    }
    QString text = joinNumbers(agents);
    // Own agent 0 means none, so "0,5,9" becomes "5,9". With no other agents the text remains "0",
    // since there is no comma to match.
    if (text.startsWith(u"0,"))
        text.remove(0, 2);
    m_agentsAllowedCommaText = text;
}

TVQZUserPermissions::TVQZUserPermissions()
{
    // A virtual call in a constructor runs this class's own version. It replaces the member
    // defaults, for example turning the group numbers from 0 into -1, so a new object equals a
    // reset one.
    Reset();
}

void TVQZUserPermissions::Reset()
{
    m_allowBankGroup = -1;
    m_allowBranchGroup = -1;
    m_allowGLBranchGroup = -1;
    m_disabledMenuItems.clear();
    m_allowBankList.clear();
    m_allowBranchList.clear();
    m_allowGLBranchList.clear();
    m_enableViewFullCCNo = false;
    m_enableCCReportGenerator = false;
    m_disableJEClosedPeriod = false;
    m_alwaysTrackVoidPay = false;
    m_viewOwnRemindersOnly = false;
    m_vqzEnabled = false;
    m_invoicePermissions = 3;
    m_paymentPermissions = 3;
    m_profilePermissions = 3;
    m_glPermissions = 3;
    m_allowVoidPayMethods = 0;
}

EViewPermissionException EViewPermissionException::forRecords(const QString &records)
{
    return EViewPermissionException(refusal("view", records));
}

EUpdatePermissionException EUpdatePermissionException::forRecords(const QString &records)
{
    return EUpdatePermissionException(refusal("update", records));
}

EInsertUpdatePermissionException EInsertUpdatePermissionException::forRecords(const QString &records)
{
    return EInsertUpdatePermissionException(refusal("insert/update", records));
}

EDeletePermissionException EDeletePermissionException::forRecords(const QString &records, Verb verb)
{
    // The verb changes the wording, not the exception type, so a handler for refused deletions
    // catches refused voids as well.
    return EDeletePermissionException(refusal(verb == Verb::Void ? "void" : "delete", records));
}
