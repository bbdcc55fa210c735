#pragma once

#include "client/tdmlocalbaseupdatedataset.h"

#include <QList>
#include <QString>

#include <memory>

class TDMLocalAppMethods;

/**
 * The client module of the field-defined profile record (TdmServerNewProfile):
 * one profile with every child bound to a dataset of its own, the profile's
 * card and communication lists also showing copies of its travelers' (taken
 * out again before a save), new and copied profiles, the primary marks, a
 * traveler of another profile linked in, and the server's profile questions,
 * bulk changes and exports on whichever path the module is connected by
 * (failures labelled "TDMLocalProfile.<method>").
 */
class TDMLocalNewProfile : public TDMLocalBaseUpdateDataset
{
public:
    explicit TDMLocalNewProfile(TDMAppServerClient *ParamDMAppServerClient);
    ~TDMLocalNewProfile() override;

    QString ClassName() const override { return QStringLiteral("TDMLocalNewProfile"); }
    static QString ServerModuleName() { return QStringLiteral("TDMServerNewProfile"); }
    QString GetServerModuleName() const override { return ServerModuleName(); }
    QString GetRemoteAppServerClientClass() const override { return QStringLiteral("TdmServerNewProfileClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The inherited query, then every dataset bound to its child of the loaded record.
    void RunQuery() override;
    /// The travelers' copies taken out of the card and communication lists, then saved as form "profile".
    qint64 ApplyUpdates(const QString &FormName = {}) override;

    // --- the datasets ------------------------------------------------------------------------
    DataSet &ProfilePassengerCDS() { return m_passengers; }
    DataSet &ProfilePassengerCCCDS() { return m_passengerCards; }
    DataSet &ProfilePassengerCommCDS() { return m_passengerComms; }
    DataSet &PassengerAddressCDS() { return m_passengerAddresses; }
    DataSet &ProfilePassengerPrefVendorCDS() { return m_passengerVendors; }
    DataSet &ProfilePassengerPNREntryCDS() { return m_passengerPnrEntries; }
    DataSet &ProfileCCCDS() { return m_cards; }
    DataSet &ProfileCommCDS() { return m_comms; }
    DataSet &ProfileAgentCDS() { return m_agents; }
    DataSet &ProfileMarketingCDS() { return m_marketing; }
    DataSet &ProfileTravelCategoryCDS() { return m_travelCategories; }
    DataSet &ProfileAgentRateCDS() { return m_agentRates; }
    DataSet &ProfileAttachmentsCDS() { return m_attachments; }
    DataSet &ProfileAddressCDS() { return m_addresses; }
    DataSet &ProfileAddressInstanceCDS() { return m_addressUses; }
    DataSet &ProfileSpecialDateCDS() { return m_specialDates; }
    DataSet &ProfilePNREntryCDS() { return m_pnrEntries; }
    DataSet &ProfileMoreFieldCDS() { return m_moreFields; }
    DataSet &ProfileItinInvRemarksCDS() { return m_remarks; }
    DataSet &ProfileItinInvRemInstanceCDS() { return m_remarkUses; }
    DataSet &ProfileVendorTidewireCDS() { return m_supplierCodes; }
    DataSet &ProfileProvLinkCDS() { return m_providers; }
    DataSet &CopyProfileAddressCDS() { return m_copyAddresses; }
    DataSet &AgentOnlyDataset() { return m_agentsOnly; }

    // --- record operations ------------------------------------------------------------------
    /// Loads profile `RecNo` (or a new row for -1, -2, -3) and prepares the lists; answers the key.
    qint64 LoadProfile(qint64 RecNo, bool LogView);
    /// A new profile of the type with one address serving as main, bill-to and ship-to; answers its key.
    qint64 NewProfile(const QString &ProfileType, bool UseDummyRecNo, bool Append = false);
    /// The current new profile takes the descriptive fields and the first address of profile `ProfileNo`.
    void CopyProfile(qint64 ProfileNo);
    /// True when the save answered a key above 0.
    bool SaveProfile();
    void RefreshTravelerChanges(qint64 PassengerNo = 0);
    void SetPrimaryCommunication(DataSet &CommCDS, bool ProfileLevel);
    void SetPrimaryTraveler(DataSet &TravelerCDS);
    /// Fills the traveler row the caller added for `LinkedPassengerNo` from profile `LinkedProfileNo`.
    void LinkPassenger(qint64 LinkedProfileNo, qint64 LinkedPassengerNo);
    /// Links traveler `PassNo` to profile `ProfNo` on the server unless it is one of its travelers already.
    void SilentLinkProfilePassenger(qint64 ProfNo, qint64 PassNo);
    /// The full number of card `CCRecNo` of the traveler (when above 0) or the profile; `CardCDS` is not used.
    QString DecryptCCNo(qint64 CCRecNo, qint64 ProfileRecNo, qint64 PassengerRecNo, DataSet &CardCDS);
    /// The client agents of profile `ClientNo` (none for 0).
    DataSet &GetAgentOnlyDataset(qint64 ClientNo);

    // --- server questions, changes and exports ---------------------------------------------------
    QString GetBankNumbers(qint64 ProfileNo, qint64 InvoiceNo);
    QString GetCCNumbers(qint64 ProfileNo, qint64 InvoiceNo);
    void GetGLNumbers(qint64 ProfileNo, qint64 &GL1, qint64 &GL2, int &GL2Rate, qint64 &GLBranchNo);
    qint64 GetUnappliedBalance(qint64 ProfileNo);
    void AddGroupsToProfiles(const QString &NewValue, const QList<qint64> &RecNoList);
    QString GetProfileProvince(qint64 ProfileNo, QString &ProfileName);
    void GetAgentRateInfo(qint64 AgentNo, const QString &AgentType, int TrTyp, int &Rate, qint64 &Amount,
                          int &ProfileInsideRate, int &ProfileOutsideRate, int &TTInsideRate, int &TTOutsideRate,
                          qint64 &TTInsideAmt, qint64 &TTOutsideAmt, QString &InterfaceID);
    bool ProfileHasClientAgents(qint64 ProfileNo);
    bool CheckInterfaceID(const QString &ID, const QString &ProfileType, qint64 ProfileNo);
    qint64 FindProfileByID(const QString &ID, const QString &ProfileType, bool IsAirlineProfile);
    void GetRateInfo(qint64 ProfileNo, int &Rate1, int &Rate2, QString &InterfaceID, int TravelTypeNo);
    /// `ProfileName` names the profile in the texts of the JSON path's callers only.
    void CheckDeleteProfile(qint64 ProfileNo, const QString &ProfileName, QString &ErrorMsg, QString &WarningMsg);
    QString ProfileToJSON(qint64 ProfileNo);
    QString TravelerToJSON(qint64 ProfileNo, qint64 TravelerNo);

private:
    /// Calls the declared method on the module's path under the reconnect-once rule, labelled as the
    /// profile screens know it.
    template <typename Method, typename... Given>
    typename Method::Result forward(const Method &method, Given &&...given)
    {
        checkServed(method);
        return RunDSMethod(
            QStringLiteral("TDMLocalProfile.") + QLatin1String(method.name),
            [&] { return callOnce(method, given...); },
            method.repeat == RemoteRepeat::Never ? Repeat::Never : Repeat::Safe);
    }

    void setUpDefaults();
    void bindDatasets();
    void applyBackOfficeFilters();
    void appendTravelerCopies();
    void removeTravelerCopies();
    int loggedInAppType();
    qint64 profileNo();

    DataSet m_passengers;
    DataSet m_passengerCards;
    DataSet m_passengerComms;
    DataSet m_passengerAddresses;
    DataSet m_passengerVendors;
    DataSet m_passengerPnrEntries;
    DataSet m_cards;
    DataSet m_comms;
    DataSet m_agents;
    DataSet m_marketing;
    DataSet m_travelCategories;
    DataSet m_agentRates;
    DataSet m_attachments;
    DataSet m_addresses;
    DataSet m_addressUses;
    DataSet m_specialDates;
    DataSet m_pnrEntries;
    DataSet m_moreFields;
    DataSet m_remarks;
    DataSet m_remarkUses;
    DataSet m_supplierCodes;
    DataSet m_providers;
    DataSet m_copyAddresses;
    DataSet m_agentsOnly;
};
