/*
 * Passes each call on to the ProfileServices object that the deriving class returns from
 * profileServices(). No method here checks rights, opens a query or keeps a result: output
 * references go straight through, so the services write into the caller's own variables, and what
 * they throw reaches the caller unchanged. The object is asked for at each call, so nothing is
 * cached between calls.
 */
#include "features/profiles/server/profileservicecalls.h"

// The amount comes back in whole hundredths, so 1234 stands for 12.34; the same holds for the two
// questions that follow.
qint64 ProfileServiceCalls::GetProfileOpenBalance(qint64 profileNo)
{
    return profileServices().GetProfileOpenBalance(profileNo);
}

qint64 ProfileServiceCalls::GetProfileCreditLimit(qint64 profileNo)
{
    return profileServices().GetProfileCreditLimit(profileNo);
}

qint64 ProfileServiceCalls::GetUnappliedBalance(qint64 profileNo)
{
    return profileServices().GetUnappliedBalance(profileNo);
}

void ProfileServiceCalls::GetGLNumbers(qint64 profileNo, qint64 &gl1, qint64 &gl2, int &gl2Rate, qint64 &glBranchNo)
{
    profileServices().GetGLNumbers(profileNo, gl1, gl2, gl2Rate, glBranchNo);
}

// The travel type is part of the signature but unnamed, because the services take no such
// argument; the answer rests on the profile alone.
void ProfileServiceCalls::GetRateInfo(qint64 profileNo, int &rate1, int &rate2, QString &interfaceID, int /*travelTypeNo*/)
{
    profileServices().GetRateInfo(profileNo, rate1, rate2, interfaceID);
}

// Twelve arguments go on in the order received. Several neighbours share a type, so two of them
// swapped here would still compile and only mix up the rates.
void ProfileServiceCalls::GetAgentRateInfo(qint64 agentNo, const QString &agentType, int trTyp, int &rate, qint64 &amount,
                               int &profileInsideRate, int &profileOutsideRate, int &ttInsideRate,
                               int &ttOutsideRate, qint64 &ttInsideAmt, qint64 &ttOutsideAmt, QString &interfaceID)
{
    profileServices().GetAgentRateInfo(agentNo, agentType, trTyp, rate, amount, profileInsideRate, profileOutsideRate,
                                ttInsideRate, ttOutsideRate, ttInsideAmt, ttOutsideAmt, interfaceID);
}

bool ProfileServiceCalls::CheckInterfaceID(const QString &id, const QString &profileType, qint64 profileNo)
{
    return profileServices().CheckInterfaceID(id, profileType, profileNo);
}

qint64 ProfileServiceCalls::FindProfileByID(const QString &id, const QString &profileType, bool isAirlineProfile)
{
    return profileServices().FindProfileByID(id, profileType, isAirlineProfile);
}

QString ProfileServiceCalls::GetProfileProvince(qint64 profileNo, QString &profileName)
{
    return profileServices().GetProfileProvince(profileNo, profileName);
}

bool ProfileServiceCalls::ProfileHasClientAgents(qint64 profileNo)
{
    return profileServices().ProfileHasClientAgents(profileNo);
}

bool ProfileServiceCalls::ProfileHasSingleLinkSPTravelers(qint64 profileNo)
{
    return profileServices().ProfileHasSingleLinkSPTravelers(profileNo);
}

bool ProfileServiceCalls::IsPassengerLinkedToRescardPassengers(qint64 passengerNo)
{
    return profileServices().IsPassengerLinkedToRescardPassengers(passengerNo);
}

QString ProfileServiceCalls::GetCCNumbers(qint64 profileNo, qint64 invoiceNo)
{
    return profileServices().GetCCNumbers(profileNo, invoiceNo);
}

QString ProfileServiceCalls::GetBankNumbers(qint64 profileNo, qint64 invoiceNo)
{
    return profileServices().GetBankNumbers(profileNo, invoiceNo);
}

// A short form of AddRemoveGroups() that removes nothing.
void ProfileServiceCalls::AddGroupsToProfiles(const QString &newValue, const QList<qint64> &recNoList)
{
    // The services demand a variable for the skipped count; it ends here, so this caller does not
    // learn how many profiles stayed as they were.
    int profilesSkipped = 0;
    profileServices().AddRemoveGroups(recNoList, newValue, {}, profilesSkipped);
}

void ProfileServiceCalls::AddRemoveGroups(const QList<qint64> &recNoList, const QString &groupsToAdd,
                              const QString &groupsToRemove, int &profilesSkipped)
{
    profileServices().AddRemoveGroups(recNoList, groupsToAdd, groupsToRemove, profilesSkipped);
}

void ProfileServiceCalls::ReplaceGroup(const QList<qint64> &recNoList, const QString &oldGroup, const QString &newGroup,
                           int &profilesSkipped)
{
    // The list goes first here as well, then the old group before the new one; both are strings,
    // so the compiler would not notice them exchanged.
    profileServices().ReplaceGroup(recNoList, oldGroup, newGroup, profilesSkipped);
}

void ProfileServiceCalls::AddRemoveMarketingCodes(const QList<qint64> &recNoList, const QList<qint64> &codesToAdd,
                                      const QList<qint64> &codesToRemove, int &profilesSkipped)
{
    profileServices().AddRemoveMarketingCodes(recNoList, codesToAdd, codesToRemove, profilesSkipped);
}

void ProfileServiceCalls::SilentLinkProfilePassenger(qint64 profNo, qint64 passNo)
{
    profileServices().SilentLinkProfilePassenger(profNo, passNo);
}
