#pragma once

#include "server/tdmbasedatasnap.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

class ServerQuery;

/**
 * Questions about one profile of the session's agency asked without loading
 * it (balances, accounting links, rates, stored card and bank numbers,
 * province, interface IDs, traveler links), each holding the module's
 * connection only for its statement, and changes over many profiles at once
 * (groups, marketing codes, a quiet traveler link), each in one transaction
 * that a cancel through the module's query-status callback rolls back whole.
 *
 * Both profile server modules own one and answer through it, so their
 * answers agree. The module hands in its statements (made by `create`) and
 * keeps the first failure of a bulk change through `failed`.
 */
class ProfileServices
{
public:
    /// Makes one statement of the owning module; `write`: in a read-write transaction.
    using QueryFactory = std::function<ServerQuery &(const QString &name, bool write)>;
    using FailureSink = std::function<void(const QString &msg)>;

    ProfileServices(TdmBaseDataSnap &module, const QueryFactory &create, FailureSink failed);

    /// What the client's invoices still owe less its credit and applied payments (hundredths); 0 without any.
    qint64 GetProfileOpenBalance(qint64 profileNo);
    /// CreditLimit in hundredths; 0 for a missing profile or a NULL.
    qint64 GetProfileCreditLimit(qint64 profileNo);
    /// UnappliedBalance in hundredths; 0 for a missing profile or a NULL.
    qint64 GetUnappliedBalance(qint64 profileNo);
    /// The accounting links: NULL links give 0, a NULL rate or branch -1.
    void GetGLNumbers(qint64 profileNo, qint64 &gl1, qint64 &gl2, int &gl2Rate, qint64 &glBranchNo);
    /// Rate1 and OutsideRate (-1 unless set) and InterfaceID; the travel type does not change the answer.
    void GetRateInfo(qint64 profileNo, int &rate1, int &rate2, QString &interfaceID);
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
    /// True when another profile of the type group (leisure and corporate share one) uses `id`;
    /// False for a type that is none of I, C, V, S, A, O.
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
     * credit cards of the profile and of its travelers, each with "/mmyy" of
     * its expiry. Whole numbers only for a user who may view them, and each
     * such answer leaves a change-log row; everyone else gets masked numbers.
     */
    QString GetCCNumbers(qint64 profileNo, qint64 invoiceNo);
    /// The same for bank accounts, each with "/" and its description.
    QString GetBankNumbers(qint64 profileNo, qint64 invoiceNo);

    /**
     * Adds and removes comma-separated groups on each profile of the list;
     * `profilesSkipped` counts the profiles nothing changed for. A profile
     * the login may not write refuses the whole change ("No permission to
     * insert/update profiles."), here and in the changes below. Progress goes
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
    /**
     * Links traveler `passNo` to profile `profNo` (one link row), with the
     * write right of the profile's type; a traveler of another agency, or of
     * none, is refused with "The linked record does not exist.".
     */
    void SilentLinkProfilePassenger(qint64 profNo, qint64 passNo);

private:
    using Values = QList<std::pair<QString, QVariant>>;
    /// Opens `sql` with the values by name and the session's agency; `inChange`: in the writes' transaction.
    ServerQuery &open(const QString &sql, const Values &values, bool inChange = false);
    /// Runs a prepared write with the values by name and the session's agency; answers the rows it changed.
    qint64 write(ServerQuery &query, const Values &values);
    /// Whether `sql` (bound like `open`, in the writes' transaction) gives a row.
    bool finds(const QString &sql, const Values &values);
    QString action(const QString &method) const;
    qint64 profileAmount(const QString &column, qint64 profileNo);
    QString cardLines(qint64 profileNo, qint64 invoiceNo, bool bankAccounts);
    bool insertGroup(qint64 profileNo, const QString &group);
    bool deleteGroup(qint64 profileNo, const QString &group);
    bool checkMarketingCode(qint64 codeNo, qint64 profileNo);
    bool uncheckMarketingCode(qint64 codeNo, qint64 profileNo);
    void requireWriteRight(qint64 profileNo);
    /// Runs `changeProfile` for each profile of the list in one transaction `operation` (see AddRemoveGroups).
    void runBulkChange(const QString &operation, const QList<qint64> &recNoList, int &profilesSkipped,
                       const std::function<bool(qint64 profileNo)> &changeProfile);

    TdmBaseDataSnap &m_module;
    FailureSink m_failed;
    ServerQuery &m_read;
    ServerQuery &m_changeRead;
    ServerQuery &m_insertGroup;
    ServerQuery &m_deleteGroup;
    ServerQuery &m_insertCode;
    ServerQuery &m_updateCode;
    ServerQuery &m_stamp;
    ServerQuery &m_link;
};
