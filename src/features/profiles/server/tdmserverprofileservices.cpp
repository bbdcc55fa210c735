// The profile questions and bulk changes, answered by the services both profile modules share.

#include "features/profiles/server/tdmserverprofile.h"

// Like the other methods below, this only forwards to m_services. A change to how the balance is
// worked out therefore belongs in the services, where it takes effect for both modules.
qint64 TdmServerProfile::GetProfileOpenBalance(qint64 profileNo)
{
    return m_services.GetProfileOpenBalance(profileNo);
}

qint64 TdmServerProfile::GetProfileCreditLimit(qint64 profileNo)
{
    return m_services.GetProfileCreditLimit(profileNo);
}

qint64 TdmServerProfile::GetUnappliedBalance(qint64 profileNo)
{
    return m_services.GetUnappliedBalance(profileNo);
}

// None of the four results is given a value here. After the call they hold whatever the services
// put there, or what the caller had in them before.
void TdmServerProfile::GetGLNumbers(qint64 profileNo, qint64 &gl1, qint64 &gl2, int &gl2Rate, qint64 &glBranchNo)
{
    m_services.GetGLNumbers(profileNo, gl1, gl2, gl2Rate, glBranchNo);
}

// The travel type is accepted but not passed on, so two calls that differ only in that number make
// the same request.
void TdmServerProfile::GetRateInfo(qint64 profileNo, int &rate1, int &rate2, QString &interfaceID, int /*travelTypeNo*/)
{
    m_services.GetRateInfo(profileNo, rate1, rate2, interfaceID);
}

// Several neighbouring reference parameters share a type, so two swapped arguments would still
// compile. Keep the order the same in the signature and in the forwarded call.
void TdmServerProfile::GetAgentRateInfo(qint64 agentNo, const QString &agentType, int trTyp, int &rate, qint64 &amount,
                               int &profileInsideRate, int &profileOutsideRate, int &ttInsideRate,
                               int &ttOutsideRate, qint64 &ttInsideAmt, qint64 &ttOutsideAmt, QString &interfaceID)
{
    m_services.GetAgentRateInfo(agentNo, agentType, trTyp, rate, amount, profileInsideRate, profileOutsideRate,
                                ttInsideRate, ttOutsideRate, ttInsideAmt, ttOutsideAmt, interfaceID);
}

bool TdmServerProfile::CheckInterfaceID(const QString &id, const QString &profileType, qint64 profileNo)
{
    return m_services.CheckInterfaceID(id, profileType, profileNo);
}

qint64 TdmServerProfile::FindProfileByID(const QString &id, const QString &profileType, bool isAirlineProfile)
{
    return m_services.FindProfileByID(id, profileType, isAirlineProfile);
}

// There are two results: the province is returned, and the name comes back through profileName.
QString TdmServerProfile::GetProfileProvince(qint64 profileNo, QString &profileName)
{
    return m_services.GetProfileProvince(profileNo, profileName);
}

bool TdmServerProfile::ProfileHasClientAgents(qint64 profileNo)
{
    return m_services.ProfileHasClientAgents(profileNo);
}

bool TdmServerProfile::ProfileHasSingleLinkSPTravelers(qint64 profileNo)
{
    return m_services.ProfileHasSingleLinkSPTravelers(profileNo);
}

bool TdmServerProfile::IsPassengerLinkedToRescardPassengers(qint64 passengerNo)
{
    return m_services.IsPassengerLinkedToRescardPassengers(passengerNo);
}

QString TdmServerProfile::GetCCNumbers(qint64 profileNo, qint64 invoiceNo)
{
    return m_services.GetCCNumbers(profileNo, invoiceNo);
}

QString TdmServerProfile::GetBankNumbers(qint64 profileNo, qint64 invoiceNo)
{
    return m_services.GetBankNumbers(profileNo, invoiceNo);
}

// The add-only form of AddRemoveGroups. The value comes before the record list here, the reverse
// of the services' order, and the empty third argument names no group to remove.
void TdmServerProfile::AddGroupsToProfiles(const QString &newValue, const QList<qint64> &recNoList)
{
    // The shared call needs somewhere to put its skip count. The count is dropped on return, so a
    // caller who must report skipped profiles should use AddRemoveGroups.
    int profilesSkipped = 0;
    m_services.AddRemoveGroups(recNoList, newValue, {}, profilesSkipped);
}

void TdmServerProfile::AddRemoveGroups(const QList<qint64> &recNoList, const QString &groupsToAdd,
                              const QString &groupsToRemove, int &profilesSkipped)
{
    m_services.AddRemoveGroups(recNoList, groupsToAdd, groupsToRemove, profilesSkipped);
}

// Both groups are plain strings, the old one first. Swapping them would compile and reverse the
// replacement.
void TdmServerProfile::ReplaceGroup(const QList<qint64> &recNoList, const QString &oldGroup, const QString &newGroup,
                           int &profilesSkipped)
{
    m_services.ReplaceGroup(recNoList, oldGroup, newGroup, profilesSkipped);
}

void TdmServerProfile::AddRemoveMarketingCodes(const QList<qint64> &recNoList, const QList<qint64> &codesToAdd,
                                      const QList<qint64> &codesToRemove, int &profilesSkipped)
{
    m_services.AddRemoveMarketingCodes(recNoList, codesToAdd, codesToRemove, profilesSkipped);
}

void TdmServerProfile::SilentLinkProfilePassenger(qint64 profNo, qint64 passNo)
{
    m_services.SilentLinkProfilePassenger(profNo, passNo);
}
