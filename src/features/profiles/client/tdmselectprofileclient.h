#pragma once

#include "client/tdmbaselocaldsprovider.h"
#include "features/profiles/server/tdmselectprofileserver.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class LookupList;

/// What QueryBillShipAddresses reads of a profile: its type and names, and its bill-to and ship-to addresses.
struct TBillShipAddresses
{
    QString ProfType;
    QString CompanyName;
    QString ProfName;
    QString PAddlName;
    QString BAddr1, BAddr2, BApt, BCity, BST, BZip, BCountry;
    QString SAddr1, SAddr2, SApt, SCity, SST, SZip, SCountry;
};

/**
 * The screens' profile look-ups over TdmSelectProfileServer: names and types
 * by number, vendor and agent lists, an agent's commission rates, the default
 * agents of a sale, and the vendors matching an imported booking. Each query
 * look-up prepares a new request, runs it, reads the rows and closes them
 * again (also after a failure); LoadAssociatedProfiles and GetPNRVendorInfo
 * leave their rows open in MainQuery for the caller.
 *
 * Rates are whole hundredths of a percent (10000 is 100 percent); amounts are
 * whole hundredths of the currency unit.
 */
class TdmSelectProfileClient : public TDMBaseLocalDSProvider
{
public:
    using TDMBaseLocalDSProvider::TDMBaseLocalDSProvider;

    QString ClassName() const override { return QStringLiteral("TdmSelectProfileClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The rows of the last request.
    DataSet &MainQuery() { return GetMainQueryDataset(); }

    /// Clears `InfoRec`, then fills it from the profile when it exists.
    void GetPrimAgentInfo(qint64 PrimAgentNo, TPrimAgentInfo &InfoRec);
    QString GetProfileName(qint64 ProfileNo);
    QString GetProfileFirstName(qint64 ProfileNo);
    /// The profile's type letter; empty when not found.
    QString GetProfileType(qint64 ProfileNo);
    /// The profile's name, or nothing when the agency has no such profile.
    std::optional<QString> FindProfileName(qint64 ProfileNo);

    /// In process only: -1 on a remote connection.
    qint64 GetProfileBranchNo(qint64 ProfileNo);
    /// In process only: false on a remote connection.
    bool PassengerIsLinkedToProfile(qint64 aProfileNo, qint64 aPassengerNo);
    /// In process only: raises on a remote connection.
    qint64 GetProfileLinkNoFromPassenger(qint64 aPassengerNo);
    /// In process only: raises on a remote connection.
    qint64 GetClientProfileNoBySPUniqueID(const QString &SPUniqueID);
    /// In process only: raises on a remote connection.
    qint64 GetPassengerNoBySPUniqueID(const QString &SPUniqueID, qint64 &aProfileNo);

    /// The active vendors by upper-case name, each with its number; without service-provider-only ones on request.
    void GetVendors(LookupList &L, bool ExcludeSPOnly);
    /// The active agents by upper-case name, each with its number.
    void GetAgents(LookupList &L);
    /// The profiles linked to the traveler, active or not, left open in MainQuery.
    void LoadAssociatedProfiles(qint64 PassNo);
    /**
     * The agent's inside and outside rates (-1 for none); for a travel type of
     * 0 or more, the agent's rates of that travel type replace them when it
     * has any.
     */
    void GetAgentRateInfo(qint64 AgentNo, qint64 TravelTypeNo, qint64 &AgentInsideRate, qint64 &AgentOutsideRate);
    /// One default agent of a sale: who, on which rate and for how much (hundredths).
    struct TSaleAgentDefault
    {
        qint64 AgentNo = 0;
        QString Name;
        QString Status; ///< "I" inside, "O" outside, or the client agent's own status
        qint64 Rate = 0;
        qint64 Amount = 0;
        QString Kind; ///< "P" the reservation agent, "C" one of the client's agents
    };
    /**
     * The default agents of a sale: the reservation agent (kind "P", a row of
     * agent 0 when unknown), then the client's agents valid today ("C"). A
     * computed amount is RATE / 10000 x BaseAmount, rounded half away from zero.
     */
    QList<TSaleAgentDefault> SaleAgentDefaults(qint64 ProfileNo, qint64 ResAgentNo, qint64 BaseAmount);
    /**
     * The active airline (AIRLINENO not 0) whose interface ID is exactly the
     * upper-cased `ValidAL`; 0 when none.
     */
    qint64 GetAirlineByValidAL(const QString &ValidAL);
    /// That airline's RATE1; 0 for an empty ID (no query runs) or when none.
    qint64 GetAirlineRate1(const QString &InterfaceID);
    /// The vendor's RATE1 (-1 when empty or unknown) and interface ID (empty when unknown).
    void GetVendorIDRate(qint64 VendorNo, qint64 &Rate, QString &IntID);
    /// The upper-cased country and state of the profile's main address; empty when unknown.
    void GetProfileRegion(qint64 ProfileNo, QString &Country, QString &State);
    /**
     * Clears `Result`, then fills it from the profile when it exists: the full
     * name from the name parts, the additional name split into its parts and
     * built again, the bill-to and ship-to addresses.
     */
    void QueryBillShipAddresses(qint64 ProfileNo, TBillShipAddresses &Result);
    /// Every column of the profile's look-up row (names, addresses, communications) as text; empty when not found.
    QHash<QString, QString> GetProfileTexts(qint64 ProfileNo);
    /**
     * The active vendors matching an imported booking: by supplier-connection
     * code, else by primary phone, else by interface ID (and travel category);
     * a negative TidewireNo or TravelCatNo is not used. Answers the number of
     * rows, left open in MainQuery.
     */
    int GetPNRVendorInfo(const QString &InterfaceID, const QString &TidewireID, const QString &PhoneNo,
                         qint64 TidewireNo, qint64 TravelCatNo);

private:
    /// The server module in process; null on a remote connection.
    TdmSelectProfileServer *inProcess() const;
    void fillList(LookupList &L, const QString &typeFlag, bool includeServiceProviders);
    /// Runs the look-up select of one profile; false (rows closed) when it does not exist.
    bool lookUp(qint64 ProfileNo);
    /// The number and RATE1 of the airline GetAirlineByValidAL finds; false when none.
    bool findAirline(const QString &interfaceId, qint64 &profileNo, qint64 &rate1);
};
