#pragma once

#include "features/rescards/server/rescardchecks.h"

#include "features/profiles/server/attachmentownerserver.h"
#include "remote/remotemethodcatalogue.h"

#include <QHash>
#include <QString>

#include <vector>

class FieldDefs;
struct TableDecl;

/**
 * One res card as a single record: the RESCARD row with its attachments,
 * travelers, reservations (each with its itemized amounts, service providers
 * with their itinerary and travelers, priced travelers and user-defined
 * values), destinations and user-defined values.
 *
 * A load ("RecNo", optional "NoCCData") runs twelve statements whatever the
 * size of the res card, each bound to the session's agency; no "RecNo" gives
 * the empty shape. Deposit card numbers leave the server only masked: the
 * enciphered twin PAY1CHECKCCNOENCRYPT is never sent.
 *
 * Every write asks the login's res card rights first (WriteRights): an apply
 * and the services that change a res card the write right, a delete the
 * delete right.
 *
 * An apply writes every changed row in one transaction: rows with a key of 0
 * or below get generator keys, handed down to the link columns of their new
 * nested rows; new reservation and provider travelers follow the new keys of
 * the res card travelers they name; a deposit card number is stored masked
 * beside its enciphered number. Every amount is money (Currency): the
 * itemized amounts' per-unit BASE, TAX and COMMISSION kept with four
 * decimals, the others in whole hundredths. The shapes and the write
 * statements come from the declared tables (rescardstables.h). The first
 * failing row rolls the whole save back.
 */
class TdmServerRescard : public AttachmentOwnerServer
{
public:
    TdmServerRescard();
    ~TdmServerRescard() override;

    QString GetGeneratorName() const override;
    QString GetTableName() const override;
    QString GetPrimaryKeyFields() const override;

    // --- res card services (tdmserverrescardservices.cpp) --------------------------
    /**
     * Deletes the session agency's res card `rescardNo` with everything it
     * owns, in one transaction "DeleteRescard"; refused (nothing deleted)
     * while activities, invoices or group-inventory reservations name it.
     * A delete by key (DeleteRecord) is this delete.
     */
    void DeleteRescard(qint64 rescardNo);
    /// Marks the res card's dates for recalculation: DATECHANGEFLAG = 1 (transaction "DoDummyRescardUpdate").
    void DoDummyRescardUpdate(qint64 rescardNo);
    /// The res card of reservation `reservationNo`; -1 when the session's agency has no such reservation.
    qint64 GetRescardLinkNoFromReservation(qint64 reservationNo);
    /// True when the reservation's bookings that are not voided add up to more than 0.
    bool IsReservationInvoiced(qint64 reservationNo);
    /// How many of the session agency's active res cards (STATUS 0) have a trip end before now.
    qint64 CountDepartedRescards();
    /**
     * Marks every active res card of the session's agency whose trip ended
     * before now as departed (STATUS 1) in one statement and one transaction
     * "UpdateDepartedRescards"; answers how many changed. A failure rolls
     * everything back.
     */
    qint64 UpdateDepartedRescards();
    /**
     * The whole deposit card number of the session agency's reservation
     * `reservationNo`: with `cardNo` above 0 that stored card, which must be
     * the res card profile's or one of its travelers', else the reservation's
     * own enciphered number. Refused with "No Permission To View Full CC
     * Number" for a login that may not see whole card numbers; every answer
     * writes one "View Encrypted Field" change-log row on the reservation.
     */
    QString ViewDepositCardNumber(qint64 reservationNo, qint64 cardNo);

private:
    /// Raises "You do not have permission to view this Res Card" for a res card of a branch the login may not see.
    void requireBranchAllowed(const DataSet &rescard);
    /// The write statement of the services, made on first use.
    ServerQuery &serviceWriteQuery();
    ServerQuery *m_serviceWrite = nullptr;
    ServerQuery *m_departedCount = nullptr;

protected:
    void AfterCreateHook() override;
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void CreateParams(Params &params) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
    void BeforeApplyUpdates() override;
    void InternalDeleteRecord(qint64 recNo) override;

private:
    /// The statements and write rules of one nested dataset.
    struct TableStep
    {
        QString nestedField;
        const TableDecl *table = nullptr;
        QString keyField;
        QString generator;
        QString childLink; ///< handed the row's key down to new nested rows; empty for none
        QString insertMessage;
        QString updateMessage;
        QString deleteMessage; ///< empty: a delete that finds no row is accepted
        bool relinksTraveler = false;
        ServerQuery *insert = nullptr;
        ServerQuery *update = nullptr;
        ServerQuery *remove = nullptr;
    };

    void loadNested(DataSet &parent, const QString &nestedField, const QString &sql, const QString &notCopied);
    void loadUnderReservations(DataSet &reservations, const QString &nestedField, const QString &sql);
    void loadUnderProviders(DataSet &reservations, const QString &nestedField, const QString &sql,
                            const QString &notCopied);
    QString detailSelect(const QString &nestedField, const QString &table, const QString &alias,
                         const QString &join, const QString &keyColumn, const QString &param,
                         const QString &leftOut, const QString &extraCols, const QString &orderBy);
    void maskDepositNumbers(DataSet &reservations);

    TableStep *stepFor(const QString &nestedField);
    void applyRescardRow(DataSet &delta, UpdateKind updateKind);
    /// Refuses to delete a res card that activities, invoices or group inventory still name.
    void checkRescardDeletable(qint64 rescardNo);
    void applyTableRow(DataSet &delta, UpdateKind updateKind, TableStep &step);
    void bindDepositNumber(ServerQuery &query, DataSet &delta, bool withCipher);
    void writeDepositCipher(DataSet &delta);
    /// A stored card chosen for the deposit: its cipher is copied, the client never held the number.
    void copyDepositCardCipher(DataSet &delta, qint64 reservationNo);

    std::vector<TableStep> m_steps;
    /// Res card travelers inserted by the running apply: the key each arrived with → the key it got.
    QHash<qint64, qint64> m_resPassNoList;
    ServerQuery &m_updateDepositCipher;
    ServerQuery *m_copyCardCipher = nullptr;
    RescardChecks::Statements m_checks;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerRescardRemoteClass{{
    .serverModule = "TdmServerRescard",
    .clientModule = "TdmRescardClient",
    .clientBase = "TDMBaseLocalDSEditProvider",
    .sharedSet = "TdmServerBaseDSEditProvider"}};
