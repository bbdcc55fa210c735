/*
 * Declares a base class without data of its own: a deriving module implements profileServices()
 * and gains the public calls, all of which run through that one function. A module that leaves it
 * out stays abstract and cannot be created.
 */
#pragma once

#include "features/profiles/server/profileservices.h"

#include <QList>
#include <QString>

/**
 * The profile questions and bulk changes both profile server modules serve,
 * each answered by its namesake of the module's ProfileServices (which says
 * what each answers), so both modules answer alike.
 */
class ProfileServiceCalls
{
public:
    qint64 GetProfileOpenBalance(qint64 profileNo);
    // Answers 0 both for an amount that is not set and for a profile the agency does not have.
    qint64 GetProfileCreditLimit(qint64 profileNo);
    qint64 GetUnappliedBalance(qint64 profileNo);
    void GetGLNumbers(qint64 profileNo, qint64 &gl1, qint64 &gl2, int &gl2Rate, qint64 &glBranchNo);
    /// `travelTypeNo` does not change the answer.
    void GetRateInfo(qint64 profileNo, int &rate1, int &rate2, QString &interfaceID, int travelTypeNo);
    void GetAgentRateInfo(qint64 agentNo, const QString &agentType, int trTyp, int &rate, qint64 &amount,
                          int &profileInsideRate, int &profileOutsideRate, int &ttInsideRate, int &ttOutsideRate,
                          qint64 &ttInsideAmt, qint64 &ttOutsideAmt, QString &interfaceID);
    // True means the ID is already taken by another profile, not that it may be used.
    bool CheckInterfaceID(const QString &id, const QString &profileType, qint64 profileNo);
    // Answers -1 when no profile matches.
    qint64 FindProfileByID(const QString &id, const QString &profileType, bool isAirlineProfile);
    QString GetProfileProvince(qint64 profileNo, QString &profileName);
    bool ProfileHasClientAgents(qint64 profileNo);
    bool ProfileHasSingleLinkSPTravelers(qint64 profileNo);
    bool IsPassengerLinkedToRescardPassengers(qint64 passengerNo);
    QString GetCCNumbers(qint64 profileNo, qint64 invoiceNo);
    QString GetBankNumbers(qint64 profileNo, qint64 invoiceNo);
    // Adds without removing, and gives no count of skipped profiles.
    void AddGroupsToProfiles(const QString &newValue, const QList<qint64> &recNoList);
    void AddRemoveGroups(const QList<qint64> &recNoList, const QString &groupsToAdd, const QString &groupsToRemove,
                         int &profilesSkipped);
    void ReplaceGroup(const QList<qint64> &recNoList, const QString &oldGroup, const QString &newGroup,
                      int &profilesSkipped);
    void AddRemoveMarketingCodes(const QList<qint64> &recNoList, const QList<qint64> &codesToAdd,
                                 const QList<qint64> &codesToRemove, int &profilesSkipped);
    void SilentLinkProfilePassenger(qint64 profNo, qint64 passNo);

protected:
    // Constructor and destructor are protected and the destructor is not virtual: the class serves
    // only as a base, and outside code cannot delete a module through a pointer to it.
    ProfileServiceCalls() = default;
    ~ProfileServiceCalls() = default;
    Q_DISABLE_COPY_MOVE(ProfileServiceCalls)

    /// The module's services the calls above answer through.
    virtual ProfileServices &profileServices() = 0;
};
