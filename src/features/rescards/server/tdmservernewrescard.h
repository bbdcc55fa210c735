#pragma once

#include "features/rescards/server/rescardchecks.h"

#include "server/tdmserverbaseupdatedataset.h"

#include <QHash>

/**
 * One res card as a field-defined record: the RESCARD row with its
 * attachments, travelers, reservations (each with its itemized amounts,
 * service providers with their itinerary and travelers, priced travelers and
 * user-defined values), destinations and user-defined values, declared from
 * the rescards tables (rescardstables.h) and written by the generated
 * statements of the update framework.
 *
 * A load ("recNo") reads the record level by level, each statement bound to
 * the session's agency; an unknown number reads nothing more than the res
 * card row, a res card without reservations none of the reservations' rows.
 * Travelers show the current names of their traveler records, or the names
 * stored on the res card when they have none.
 *
 * A save renumbers new res card travelers first, so that new reservation and
 * provider travelers naming one by its temporary key end up naming its
 * generator key; a reservation's payment number is stored enciphered and
 * masked by its pay method; a new attachment gets its link row, a removed one
 * loses it (the file goes once no record of any kind names it). Deleting the
 * RESCARD row deletes the whole res card (the database takes every row it
 * owns), refused while activities, invoices or group inventory still name it.
 */
class TdmServerNewRescard : public TdmServerBaseUpdateDataset
{
public:
    TdmServerNewRescard();
    ~TdmServerNewRescard() override;

    /// Deletes the whole res card of the session's agency in one transaction, or raises why not.
    void DeleteRescard(qint64 rescardNo);
    /// Marks the res card as written (DATECHANGEFLAG = 1) and nothing else, in a transaction of its own.
    void DoDummyRescardUpdate(qint64 rescardNo);
    /// The res card of the agency's reservation; -1 when there is no such reservation.
    qint64 GetRescardLinkNoFromReservation(qint64 reservationNo);
    /// True when the reservation's bookings that are not void add up to anything but 0.
    bool IsReservationInvoiced(qint64 reservationNo);

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void AfterCreateHook() override;
    void ExecuteMainQuery() override;
    void BeginApplyUpdates() override;
    QString DoDeleteRecord(qint64 recNo) override;

private:
    /// Runs one flat statement into the record and the nested levels `levels` ("nested,key").
    void loadLevels(const QString &sql, const QStringList &levels);
    bool recordHasReservations();
    void InternalDeleteRecord(qint64 rescardNo);
    void rekeyNewPassengers(DataSet &rescard);
    void encipherPaymentNumber(DataSet &reservation);
    /// Writes an attachment row and its link row; a deleted one loses its link, and its file once nothing names it.
    void processAttachment(DataSet &delta, UpdateKind updateKind, TVelorFieldDefs &defs);

    TVelorFieldDefs *m_resvtnDefs = nullptr;
    TVelorFieldDefs *m_resvtnProvDefs = nullptr;
    TVelorFieldDefs *m_provPassDefs = nullptr;
    TVelorFieldDefs *m_resvtnPassDefs = nullptr;
    TVelorFieldDefs *m_resPassDefs = nullptr;
    /// The load statements by the nested level they fill.
    QHash<QString, ServerQuery *> m_loadQueries;
    /// The res card whose reservations the running apply writes.
    QVariant m_applyingRescard;
    ServerQuery &m_dummyUpdateQuery;
    ServerQuery &m_insertAttachmentRescard;
    ServerQuery &m_deleteAttachmentRescard;
    ServerQuery &m_deleteUnlinkedAttachment;
    RescardChecks::Statements m_checks;
};
