#pragma once

#include "data/currency.h"

#include <QStringList>

class DataSet;
class TdmRescardClient;
class TDMLocalInvoice;

/**
 * Replays a saved res card's queue of changed reservations that were
 * invoiced as commission-track bookings (cdsInvUpdate): a cancelled
 * reservation voids its booking; a changed one gets a replacement booking
 * built from the reservation, with the old booking's user-defined values and
 * agents, and the old booking is voided. A booking whose vendor payment is
 * recorded is left alone. Each queue row is saved as one invoice save; a row
 * whose save fails stays queued (for the next save of the res card) and its
 * reason is answered.
 */
class RescardCommissionTrack
{
public:
    RescardCommissionTrack(TdmRescardClient &rescard, TDMLocalInvoice &invoice, bool usEdition);

    /// Runs the queue in order; answers the reasons of the rows that failed (they stay queued).
    QStringList Run();

private:
    void voidBooking(qint64 invoiceNo, qint64 bookingNo);
    void replaceBooking(qint64 invoiceNo, qint64 bookingNo, qint64 reservationNo);
    void writeReplacement(DataSet &reservation, qint64 reservationNo, const QString &passengers);

    TdmRescardClient &m_rescard;
    TDMLocalInvoice &m_invoice;
    bool m_usEdition;
};
