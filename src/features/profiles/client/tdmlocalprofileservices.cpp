// The profile questions of TDMLocalProfile, each one declared call of the profile server module.

#include "features/profiles/client/tdmlocalprofile.h"

#include "features/profiles/server/profilemethods.h"

bool TDMLocalProfile::CheckInterfaceID(const QString &ID, const QString &ProfileType, qint64 ProfileNo)
{
    return call(ProfileMethods::CheckInterfaceID, ID, ProfileType, ProfileNo);
}

qint64 TDMLocalProfile::FindProfileByID(const QString &ID, const QString &ProfileType, bool IsAirlineProfile)
{
    return call(ProfileMethods::FindProfileByID, ID, ProfileType, IsAirlineProfile);
}

void TDMLocalProfile::GetRateInfo(qint64 ProfileNo, int &Rate1, int &Rate2, QString &InterfaceID, int TravelTypeNo)
{
    call(ProfileMethods::GetRateInfo, ProfileNo, Rate1, Rate2, InterfaceID, TravelTypeNo);
}

QString TDMLocalProfile::GetBankNumbers(qint64 ProfileNo, qint64 InvoiceNo)
{
    return call(ProfileMethods::GetBankNumbers, ProfileNo, InvoiceNo);
}

QString TDMLocalProfile::GetCCNumbers(qint64 ProfileNo, qint64 InvoiceNo)
{
    return call(ProfileMethods::GetCCNumbers, ProfileNo, InvoiceNo);
}

void TDMLocalProfile::GetGLNumbers(qint64 ProfileNo, qint64 &GL1, qint64 &GL2, int &GL2Rate, qint64 &GLBranchNo)
{
    call(ProfileMethods::GetGLNumbers, ProfileNo, GL1, GL2, GL2Rate, GLBranchNo);
}

qint64 TDMLocalProfile::GetUnappliedBalance(qint64 ProfileNo)
{
    return call(ProfileMethods::GetUnappliedBalance, ProfileNo);
}

QString TDMLocalProfile::GetProfileProvince(qint64 ProfileNo, QString &ProfileName)
{
    return call(ProfileMethods::GetProfileProvince, ProfileNo, ProfileName);
}

bool TDMLocalProfile::ProfileHasClientAgents(qint64 ProfileNo)
{
    return call(ProfileMethods::ProfileHasClientAgents, ProfileNo);
}

void TDMLocalProfile::GetAgentRateInfo(qint64 AgentNo, const QString &AgentType, int TrTyp, int &Rate,
                                       qint64 &Amount, int &ProfileInsideRate, int &ProfileOutsideRate,
                                       int &TTInsideRate, int &TTOutsideRate, qint64 &TTInsideAmt,
                                       qint64 &TTOutsideAmt, QString &InterfaceID)
{
    call(ProfileMethods::GetAgentRateInfo, AgentNo, AgentType, TrTyp, Rate, Amount, ProfileInsideRate,
         ProfileOutsideRate, TTInsideRate, TTOutsideRate, TTInsideAmt, TTOutsideAmt, InterfaceID);
}

void TDMLocalProfile::AddGroupsToProfiles(const QString &NewValue, const QList<qint64> &RecNoList)
{
    call(ProfileMethods::AddGroupsToProfiles, NewValue, RecNoList);
}
