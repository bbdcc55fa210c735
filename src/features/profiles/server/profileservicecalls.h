#pragma once

#include "features/profiles/server/profileservices.h"

#include <QList>
#include <QString>

/**
 * The profile questions and bulk changes both profile server modules serve,
 * each answered by the module's ProfileServices, so both answer alike.
 */
class ProfileServiceCalls
{
public:
    /// What the client's invoices still owe less its credit and applied payments (hundredths); 0 without any.
    qint64 GetProfileOpenBalance(qint64 profileNo);
    /// CreditLimit in hundredths; 0 for a missing profile or a NULL.
    qint64 GetProfileCreditLimit(qint64 profileNo);
    /// UnappliedBalance in hundredths; 0 for a missing profile or a NULL.
    qint64 GetUnappliedBalance(qint64 profileNo);
    /// The accounting links: NULL links give 0, a NULL rate or branch -1.
    void GetGLNumbers(qint64 profileNo, qint64 &gl1, qint64 &gl2, int &gl2Rate, qint64 &glBranchNo);
    /// Rate1 and OutsideRate (-1 unless set) and InterfaceID; the travel type does not change the answer.
    void GetRateInfo(qint64 profileNo, int &rate1, int &rate2, QString &interfaceID, int travelTypeNo);
    /**
     * An agent's commission for travel type `trTyp`: either `rate` (hundredths
     * of a percent) or `amount` (hundredths), from the first that is set of the
     * agent's rate for the travel type, its amount for it, the travel type's
     * agent rate, its agent amount and the agent's own rate; inside agents
     * (type " " or "I") take the inside values, every other type the outside
     * ones. The remaining outputs show what was found; all stay 0 or empty
     * for an unknown agent.
     */
    void GetAgentRateInfo(qint64 agentNo, const QString &agentType, int trTyp, int &rate, qint64 &amount,
                          int &profileInsideRate, int &profileOutsideRate, int &ttInsideRate, int &ttOutsideRate,
                          qint64 &ttInsideAmt, qint64 &ttOutsideAmt, QString &interfaceID);
    /// True when another profile of the type group (leisure and corporate share one) uses `id`.
    bool CheckInterfaceID(const QString &id, const QString &profileType, qint64 profileNo);
    /// The first profile of the type with interface ID `id` (with `isAirlineProfile` one with AirlineNo), or -1.
    qint64 FindProfileByID(const QString &id, const QString &profileType, bool isAirlineProfile);
    /// The State of the profile's first Canadian (or country-less) address, and its Name; both empty without one.
    QString GetProfileProvince(qint64 profileNo, QString &profileName);
    bool ProfileHasClientAgents(qint64 profileNo);
    /// True when a traveler with a service-provider ID belongs to this profile alone.
    bool ProfileHasSingleLinkSPTravelers(qint64 profileNo);
    bool IsPassengerLinkedToRescardPassengers(qint64 passengerNo);
    /**
     * Lines "number<TAB>masked<TAB>traveler name" joined by carriage returns:
     * the card that paid invoice `invoiceNo` first (when not 0), then the
     * credit cards of the profile and of its travelers, numbers deciphered,
     * each with "/mmyy" of its expiry.
     */
    QString GetCCNumbers(qint64 profileNo, qint64 invoiceNo);
    /// The same for bank accounts, each with "/" and its description.
    QString GetBankNumbers(qint64 profileNo, qint64 invoiceNo);
    /// Adds the comma-separated groups `newValue` to each profile.
    void AddGroupsToProfiles(const QString &newValue, const QList<qint64> &recNoList);
    /**
     * Adds and removes comma-separated groups on each profile of the list;
     * `profilesSkipped` counts the profiles nothing changed for. Progress goes
     * to the query-status callback every 100 profiles; a cancel there raises
     * "AddRemoveGroups Cancelled" and rolls every change back.
     */
    void AddRemoveGroups(const QList<qint64> &recNoList, const QString &groupsToAdd, const QString &groupsToRemove,
                         int &profilesSkipped);
    /// Replaces group `oldGroup` by `newGroup` on each profile that has it; as AddRemoveGroups otherwise.
    void ReplaceGroup(const QList<qint64> &recNoList, const QString &oldGroup, const QString &newGroup,
                      int &profilesSkipped);
    /// Ticks and unticks marketing codes on each profile; as AddRemoveGroups otherwise.
    void AddRemoveMarketingCodes(const QList<qint64> &recNoList, const QList<qint64> &codesToAdd,
                                 const QList<qint64> &codesToRemove, int &profilesSkipped);
    /// Links traveler `passNo` to profile `profNo`, with the write right of the profile's type.
    void SilentLinkProfilePassenger(qint64 profNo, qint64 passNo);

protected:
    ProfileServiceCalls() = default;
    ~ProfileServiceCalls() = default;
    Q_DISABLE_COPY_MOVE(ProfileServiceCalls)

    /// The module's services the calls above answer through.
    virtual ProfileServices &profileServices() = 0;
};
