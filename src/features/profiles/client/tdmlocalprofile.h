#pragma once

#include "client/tdmbaselocaldseditprovider.h"

#include <QList>
#include <QString>

#include <memory>

class TDMLocalAppMethods;

/**
 * The older client module of a profile: the profile row with its travelers
 * (their cards and communications), the profile's cards, communications,
 * client agents, marketing rows, travel categories, agent rates, attachments
 * and addresses with their address types; load, new with a default address,
 * copy from another profile, save, primary traveler and communication,
 * linking a traveler of another profile; and the profile questions the
 * server module answers (rates, ledger, bank and card numbers, balance,
 * province, client agents, interface IDs), on each of the three paths.
 *
 * The combined lists (ProfileCCCDS, ProfileCommCDS) carry copies of the
 * travelers' cards and communications from a load until SaveProfile, which
 * removes them before sending. New rows take temporary keys from this
 * module's own counter (-2, -3, ...).
 */
class TDMLocalProfile : public TDMBaseLocalDSEditProvider
{
public:
    explicit TDMLocalProfile(TDMAppServerClient *ParamDMAppServerClient);
    ~TDMLocalProfile() override;

    QString ClassName() const override { return QStringLiteral("TDMLocalProfile"); }
    static QString ServerModuleName() { return QStringLiteral("TDMServerProfile"); }
    QString GetServerModuleName() const override { return ServerModuleName(); }
    QString GetRemoteAppServerClientClass() const override { return QStringLiteral("TdmServerProfileClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The next temporary key of this module: -2, -3, ... (not the process-wide counter).
    qint64 GetRecNoIndex();

    // --- the datasets ------------------------------------------------------------------------
    DataSet &ProfilePassengerCDS() { return m_passengers; }
    DataSet &ProfilePassengerCCCDS() { return m_passengerCards; }
    DataSet &ProfilePassengerCommCDS() { return m_passengerComms; }
    DataSet &ProfileCCCDS() { return m_cards; }
    DataSet &ProfileCommCDS() { return m_comms; }
    DataSet &ProfileAgentCDS() { return m_agents; }
    DataSet &ProfileMarketingCDS() { return m_marketing; }
    DataSet &ProfileTravelCategoryCDS() { return m_travelCategories; }
    DataSet &ProfileAgentRateCDS() { return m_agentRates; }
    DataSet &ProfileAttachmentsCDS() { return m_attachments; }
    DataSet &ProfileAddressCDS() { return m_addresses; }
    DataSet &ProfileAddressInstanceCDS() { return m_addressTypes; }
    DataSet &CopyProfileAddressCDS() { return m_copyAddresses; }
    DataSet &AirlineProfileDataset() { return m_airlineProfiles; }
    DataSet &AgentOnlyDataset() { return m_agentsOnly; }

    // --- record operations ------------------------------------------------------------------
    /**
     * Loads profile `RecNo` (-1 / -2: a new one with a temporary / generator
     * key), binds the datasets, applies the back-office filters under
     * application type 1 and appends the travelers' copies to the combined
     * lists; answers the key.
     */
    qint64 LoadProfile(qint64 RecNo, bool LogView);
    /// A new profile of `ProfileType` with its defaults and one address serving types 1, 2 and 3.
    qint64 NewProfile(const QString &ProfileType, bool UseDummyRecNo);
    /// Copies the descriptive fields and the first address of profile `ProfileNo` into the edited one.
    void CopyProfile(qint64 ProfileNo);
    /**
     * Removes the travelers' copies from the combined lists, then sends the
     * pending changes ("Error Saving Profile: <reason>" on failure); answers
     * false when there was nothing to send.
     */
    bool SaveProfile();
    /// Rebuilds the travelers' copies in the combined lists; `PassengerNo` is not used.
    void RefreshTravelerChanges(qint64 PassengerNo = 0);
    /// Makes the current row of `CommCDS` the primary one of its type (with `ProfileLevel`, travelers' copies stay).
    void SetPrimaryCommunication(DataSet &CommCDS, bool ProfileLevel);
    /// Makes the current traveler of `TravelerCDS` the only primary one.
    void SetPrimaryTraveler(DataSet &TravelerCDS);
    /**
     * Fills this profile's traveler `LinkedPassengerNo` (the caller added the
     * row) from the same traveler as profile `LinkedProfileNo` holds it, with
     * its cards and communications; nothing happens when that profile has no
     * such traveler.
     */
    void LinkPassenger(qint64 LinkedProfileNo, qint64 LinkedPassengerNo);
    /**
     * Logs that a card number was viewed (for the traveler when
     * `PassengerRecNo` > 0, always for the profile) and answers the current
     * card row's NumberDecrypt, the number as the server sent it.
     */
    QString DecryptCCNo(qint64 CCRecNo, qint64 ProfileRecNo, qint64 PassengerRecNo, DataSet &CardCDS);
    /// The airline profiles of interface ID `InterfaceID`, copied into AirlineProfileDataset.
    DataSet &GetAirlineProfileDataset(const QString &InterfaceID);
    /// The client agents of profile `ClientNo` (loaded here) in AgentOnlyDataset; 0 empties it.
    DataSet &GetAgentOnlyDataset(qint64 ClientNo);

    // --- server questions ----------------------------------------------------------------
    bool CheckInterfaceID(const QString &ID, const QString &ProfileType, qint64 ProfileNo);
    qint64 FindProfileByID(const QString &ID, const QString &ProfileType, bool IsAirlineProfile);
    void GetRateInfo(qint64 ProfileNo, int &Rate1, int &Rate2, QString &InterfaceID, int TravelTypeNo);
    QString GetBankNumbers(qint64 ProfileNo, qint64 InvoiceNo);
    QString GetCCNumbers(qint64 ProfileNo, qint64 InvoiceNo);
    void GetGLNumbers(qint64 ProfileNo, qint64 &GL1, qint64 &GL2, int &GL2Rate, qint64 &GLBranchNo);
    qint64 GetUnappliedBalance(qint64 ProfileNo);
    QString GetProfileProvince(qint64 ProfileNo, QString &ProfileName);
    bool ProfileHasClientAgents(qint64 ProfileNo);
    void GetAgentRateInfo(qint64 AgentNo, const QString &AgentType, int TrTyp, int &Rate, qint64 &Amount,
                          int &ProfileInsideRate, int &ProfileOutsideRate, int &TTInsideRate, int &TTOutsideRate,
                          qint64 &TTInsideAmt, qint64 &TTOutsideAmt, QString &InterfaceID);
    /// Adds the comma-separated groups `NewValue` to each profile of the list; not sent twice.
    void AddGroupsToProfiles(const QString &NewValue, const QList<qint64> &RecNoList);

private:

    void setUpDefaults();
    void bindDatasets();
    void applyBackOfficeFilters();
    void appendTravelerCopies();
    int loggedInAppType();
    TDMLocalAppMethods &appMethods();
    /// The profile's key as the main row holds it.
    qint64 profileNo();

    qint64 m_recNoIndex = -1;
    DataSet m_passengers;
    DataSet m_passengerCards;
    DataSet m_passengerComms;
    DataSet m_cards;
    DataSet m_comms;
    DataSet m_agents;
    DataSet m_marketing;
    DataSet m_travelCategories;
    DataSet m_agentRates;
    DataSet m_attachments;
    DataSet m_addresses;
    DataSet m_addressTypes;
    DataSet m_copyAddresses;
    DataSet m_airlineProfiles;
    DataSet m_agentsOnly;
    std::unique_ptr<TDMLocalAppMethods> m_ownAppMethods;
};
