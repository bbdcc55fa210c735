#pragma once

#include <memory>

#include "features/profiles/server/profileservicecalls.h"
#include "server/tdmserverbaseupdatedataset.h"
#include "remote/remotemethodcatalogue.h"

#include <QHash>

#include <functional>
#include <QList>
#include <QString>

/**
 * One profile as one field-defined record: the PROFILE row with every table
 * that hangs from it (cards, communications, addresses with their uses,
 * special dates, groups, travel categories, attachments, agent rates,
 * travelers with their own address, communications, cards, preferred vendors
 * and PNR entries, marketing codes, user-defined values, document remarks,
 * supplier-connection codes, service providers, PNR entries and client
 * agents), declared once as a tree of field definitions from which the
 * select lists, the dataset structure and the write statements are made.
 *
 * The traveler's link-row columns (ProfilePassenger) are custom: the
 * generated traveler statements never write them. The web password is never
 * selected; the bank account number travels masked beside its enciphered twin.
 *
 * CheckDeleteProfile answers whether a profile may be deleted: the reasons
 * that forbid it and the warnings the user confirms, never raising.
 */
class NewProfileServerLoad;

class TdmServerNewProfile : public TdmServerBaseUpdateDataset, public ProfileServiceCalls
{
    friend class NewProfileServerLoad;

public:
    TdmServerNewProfile();
    ~TdmServerNewProfile() override;

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    /**
     * Loads profile "RecNo" of the session's agency with every child its type
     * has and its travelers with theirs; nothing without "RecNo". Raises
     * EViewPermissionException "No permission to view profiles." when the
     * user may not see it.
     */
    void ExecuteMainQuery() override;

    /**
     * Clears both texts, then fills `errorMsg` with what blocks deleting profile
     * `profileNo` of the session's agency (empty: it may be deleted) and
     * `warningMsg` with what the user confirms, ending with the question. A
     * refused right, a missing profile or a database failure becomes the error text.
     */
    void CheckDeleteProfile(qint64 profileNo, QString &errorMsg, QString &warningMsg);
    /**
     * Deletes profile `recNo` of the session's agency when the delete check finds
     * nothing against it: its client agents, the travelers no other profile links,
     * its attachments no other record links and the row with its remaining
     * children. Answers the text that tells the user it is done.
     */
    QString DoDeleteRecord(qint64 recNo) override;
    /**
     * Profile `profileNo` as loaded (rights checked as a load checks them), written as a JSON dataset
     * document named "Profile" with nulls and without the travelers; secrets and enciphered columns
     * are never written. Empty text when nothing is written.
     */
    QString ProfileToJSON(qint64 profileNo);
    /// Traveler `travelerNo` of the loaded profile as a document named "Passenger" (no row when it is
    /// another profile's).
    QString TravelerToJSON(qint64 profileNo, qint64 travelerNo);
    /**
     * The full number of card `recNo` (DecryptCCNo) for a user with the right, else
     * "No Permission To View Full CC Number"; each view leaves a change-log row for
     * the owning profile (`parentRecNo` for a traveler's card, which must be one of
     * the traveler's), the card and the traveler. The login must be able to read
     * that profile ("No permission to view profiles.").
     */
    QString ViewEncryptedField(const QString &tableName, const QString &encryptedField, qint64 recNo,
                               qint64 parentRecNo, const QString &description, const QString &caption) override;

private:
    /// Loads the record for an export: every request value cleared, then "RecNo".
    DataSet &loadForExport(qint64 profileNo);
    // Saving (tdmservernewprofileapply.cpp).
    void attachApplyHooks(TVelorFieldDefs &root);
    /// The statement of `sql`, made once per text.
    ServerQuery &statement(const QString &sql);
    /// Runs a write bound to the session's agency, secrets masked in the log; answers the rows it changed.
    qint64 write(ServerQuery &query);
    /// Opens a read bound to the session's agency; answers whether it gave a row. The caller closes it.
    bool finds(ServerQuery &query);
    void checkWriteRight(DataSet &delta);
    void stampProfileRow(DataSet &delta);
    void writeWebPassword(DataSet &delta);
    void encipherCard(DataSet &delta);
    void clearOtherPrimaryComms(DataSet &delta, UpdateKind kind, const QString &sql, const QString &ownerParam,
                                const QString &ownerField);
    /// Writes the row, an insert of a row stored already as an update; answers whether it inserted.
    bool insertOrUpdate(DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs);
    /// Whether the row that `delta` inserts is stored already, found by its keys but the agency's.
    bool storedAlready(const DataSet &delta, const TVelorFieldDefs &defs);
    void applyAddressUse(DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs);
    void applyAttachment(DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs);
    void deleteAttachmentUnlessLinked(qint64 attachNo);
    void applyTraveler(DataSet &delta, UpdateKind kind, TVelorFieldDefs &defs);
    /// Unlinks the traveler from the profile, then deletes it and its address unless still used elsewhere.
    void removeTraveler(qint64 profileNo, qint64 passengerNo, qint64 addressNo);

    void gatherDeleteCheck(qint64 profileNo, QString &errorMsg, QString &warningMsg);
    /// Whether `sql` (with the profile key as ProfileNo) gives a row; the agency condition appended unless told.
    bool deleteCheckFinds(const QString &sql, qint64 profileNo, bool appendAgency = true);

    ServerQuery &m_readQuery;
    QHash<QString, ServerQuery *> m_statements;
    /// A load statement and what its copy leaves out, by its step name and the requested column lists.
    struct LoadStep
    {
        ServerQuery *query = nullptr;
        MasterDetailRequest request;
        MasterDetailCopy::Reuse reuse; ///< what the copy works out once for the statement and the record's structure
        quint64 shape = ~quint64(0); ///< TVelorFieldDefs::ShapeChanges() the request was made at
    };
    /// The steps by the requested column lists (included, then excluded), then by name.
    QHash<QString, QHash<QString, LoadStep>> m_loadSteps;
    /// The steps for the column lists of the load running.
    QHash<QString, LoadStep> *m_stepsOfLoad = nullptr;
    /// The statements the steps have made.
    int m_loadQueries = 0;
    /// The nested cursors the steps of the load running share (travelers are found again by each of their children).
    MasterDetailCopy::NestedCursors *m_loadCursors = nullptr;

    ProfileServices &profileServices() override { return m_services; }

private:
    ProfileServices m_services{
        *this,
        [this](const QString &name, bool write) -> ServerQuery & {
            return CreateQuery(name, write ? ServerQuery::TransactionKind::ReadWrite
                                           : ServerQuery::TransactionKind::ReadOnly);
        },
        [this](const QString &msg) { SetExceptionMsg(msg); }};
    std::unique_ptr<NewProfileServerLoad> m_load;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerNewProfileRemoteClass{{
    .serverModule = "TdmServerNewProfile",
    .clientModule = "TDMLocalNewProfile",
    .clientBase = "TDMLocalBaseUpdateDataset",
    .sharedSet = "TdmServerBaseUpdateDataset"}};
