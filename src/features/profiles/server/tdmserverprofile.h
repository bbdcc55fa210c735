#pragma once

#include "data/parsestr.h"
#include "features/profiles/server/profileservicecalls.h"
#include "server/tdmbasedsupdateprovider.h"
#include "remote/remotemethodcatalogue.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

class FieldDefs;
struct TableDecl;

/**
 * One client profile as a single record: the PROFILE row with its sixteen
 * nested datasets (cards, communications, addresses with their address
 * types, special dates, marketing values, travel categories, client agents,
 * attachments, agent rates, travelers with their own cards, communications,
 * preferred vendors and PNR entries, ticked marketing codes, user-defined
 * values, document remarks, supplier-connection codes, linked service
 * providers and PNR entries).
 *
 * A load ("RecNo", optional "NoCCData" and "logView") runs a fixed number of
 * statements whatever the size of the profile. Card numbers leave the server
 * only masked (NumberDecrypt holds the masked number, NumberEncrypt is never
 * sent), and the web password is never sent.
 *
 * An apply writes the whole record in one transaction with the rules of each
 * nested dataset: generator keys for temporary ones, shared travelers linked
 * and unlinked, one primary traveler and one primary communication per owner
 * and type, marketing codes unticked rather than deleted, card numbers stored
 * masked beside their enciphered twin. It needs the user's write right on the
 * profile's type ("No permission to insert/update profiles."). Any failing
 * row rolls the whole save back.
 */
class ProfileApplyRows;
class ProfileApplyStatements;
class ProfileServerDelete;
class ProfileServerLoad;

class TdmServerProfile : public TdmBaseDSUpdateProvider, public ProfileServiceCalls
{
    friend class ProfileApplyRows;
    friend class ProfileApplyStatements;
    friend class ProfileServerDelete;
    friend class ProfileServerLoad;

public:
    TdmServerProfile();
    ~TdmServerProfile() override;

    QString GetGeneratorName() const override;
    QString GetTableName() const override;
    QString GetPrimaryKeyFields() const override;

    /// Adds the fifteen address columns (AddressNo … SyncModDateTime) to `fieldDefs`.
    static void PrepAddressCDS(FieldDefs &fieldDefs);

    /**
     * The whole number of card `ccNo`, the profile's own or one of its
     * travelers', deciphered in the session's agency. Refused with "No
     * Permission To View Full CC Number" for a login that sees card numbers
     * masked; every answer writes a "View Encrypted Field" change-log row on
     * the profile with the masked number.
     */
    QString ViewCardNumber(qint64 profileNo, qint64 ccNo);

protected:
    void AfterCreateHook() override;
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void CreateParams(Params &params) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
    void BeforeApplyUpdates() override;
    void ApplyUnchangedTopRow(DataSet &delta) override;
    /// The traveler's and each single-key table's key; the profile row's own.
    QString AnsweredKeyField(const QString &level) const override;
    QStringList UnansweredFields() const override;
    /// The statements give up their prepared forms: the load plans' field maps are made again with them.
    void UnbindDatasets() override;

private:

    // --- applying (tdmserverprofileapply.cpp) ------------------------------------------------
    /// The write statements of one nested dataset's table.
    struct Statements
    {
        ServerQuery *insert = nullptr;
        ServerQuery *update = nullptr;
        ServerQuery *remove = nullptr;
        QString table;
        QString keyFields;
    };
    void checkWriteRight(DataSet &delta);
    /**
     * Writes the server's stamps on the profile row: the saving user and the server's time as its last
     * change, and on a new row as its creation (a login that may change the creation stamps keeps those it
     * sent). The apply answers them (AppliedStamps).
     */
    void stampProfileRow(DataSet &delta, UpdateKind updateKind);
    /// Refuses changes to the columns the login's restrictions keep it from changing (a new row: its status).
    void refuseRestrictedChanges(DataSet &delta, UpdateKind updateKind);
    /// Refuses (as a lock conflict) a change to a profile saved by someone else since it was loaded.
    void refuseChangedMeanwhile(DataSet &delta);
    /// The statement that takes (locks) the profile row of `delta` while its stamp is the loaded one, bound.
    ServerQuery &boundClaim(const DataSet &delta);
    /// Takes the changed profile row `top` ahead of its write; answers whether it did, with the rights type
    /// of the stored row in `storedType`. Why it could not is raised by refuseChangedMeanwhile().
    bool claimProfile(const DataSet &top, QString &storedType);
    QString storedRightsType(const DataSet &top);

    std::vector<std::pair<QString, Statements>> m_tables;
    ServerQuery &m_insertPassenger;
    ServerQuery &m_updatePassenger;
    ServerQuery &m_deletePassenger;
    ServerQuery &m_insertProfilePassenger;
    ServerQuery &m_updateProfilePassenger;
    ServerQuery &m_deleteProfilePassenger;
    ServerQuery &m_deleteAddrInstance2;
    ServerQuery &m_deleteAddrInstanceOfType;
    ServerQuery &m_updatePassCommIsPrimaryToN;
    ServerQuery &m_updateProfCommIsPrimaryToN;
    ServerQuery &m_updateProfPassIsPrimaryToN;
    ServerQuery &m_insertProfileMarketing;
    ServerQuery &m_updateProfileMarketing;
    ServerQuery &m_insertProfProvLink;
    ServerQuery &m_deleteProfProvLink;
    ServerQuery &m_insertAttachmentProfile;
    ServerQuery &m_deleteAttachmentProfile;
    bool m_rightChecked = false;
    /// The key of the profile row this apply has tried to take already (claimProfile), invalid when none,
    /// and why it could not, raised when its write comes.
    QVariant m_claimedProfile;
    std::exception_ptr m_claimFailure;
    /// Preferred-vendor rows (traveler, vendor, category) this apply has written.
    std::set<std::tuple<qint64, qint64, qint64>> m_prefVendorsWritten;
    /// The read statement of one load text: each text keeps its own, prepared once per module.
    ServerQuery &loadQuery(const QString &sql);
    QHash<QString, ServerQuery *> m_loadQueries;

    // Profile deletion (tdmserverprofiledelete.cpp) -------------------------------------------
public:
    /**
     * Deletes profile `recNo` as DeleteRecord does, inside the transaction
     * the caller holds open on the same session (a profile merge): the
     * reference checks read what that transaction has written, and a refusal
     * raises for the caller to roll all of its work back.
     */
    void DeleteInOpenTransaction(qint64 recNo);

protected:
    /**
     * Deletes profile `recNo` of the session's agency when the user may delete
     * it and no other record refers to it: its client-agent rows, the travelers
     * no other profile links, its attachments no other record links, and the
     * row (the rest of its rows go with the row), in one transaction.
     */
    void InternalDeleteRecord(qint64 recNo) override;

private:

    ServerQuery &m_deleteCheckQuery =
        CreateQuery(QStringLiteral("DeleteCheckQuery"), ServerQuery::TransactionKind::ReadOnly);
    ServerQuery &m_deleteClientAgents = CreateWriteQuery(QStringLiteral("DeleteClientAgentQuery"));
    ServerQuery &m_ownTravelers = CreateWriteQuery(QStringLiteral("ProfileOnlyPassengersQuery"));
    ServerQuery &m_deleteTravelerAddress = CreateWriteQuery(QStringLiteral("DeletePassengerAddressQuery"));
    ServerQuery &m_deleteOwnAttachments = CreateWriteQuery(QStringLiteral("DeleteProfileAttachmentsQuery"));

    ProfileServices &profileServices() override { return m_services; }

private:
    ProfileServices m_services{
        *this,
        [this](const QString &name, bool write) -> ServerQuery & {
            return CreateQuery(name, write ? ServerQuery::TransactionKind::ReadWrite
                                           : ServerQuery::TransactionKind::ReadOnly);
        },
        [this](const QString &msg) { SetExceptionMsg(msg); }};
    std::unique_ptr<ProfileApplyRows> m_rows;
    std::unique_ptr<ProfileApplyStatements> m_statements;
    std::unique_ptr<ProfileServerDelete> m_delete;
    std::unique_ptr<ProfileServerLoad> m_load;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerProfileRemoteClass{{
    .serverModule = "TdmServerProfile",
    .clientModule = "TDMLocalProfile",
    .clientBase = "TDMBaseLocalDSEditProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
