#pragma once

#include <QString>
#include <QtGlobal>

#include <exception>
#include <vector>

class DataSet;
class TdmBaseDataSnap;

/**
 * The write rules every invoice server module keeps alike, so that an
 * invoice saved or removed through any of them leaves the same rows, and the
 * one reading of a booking's whole card number. Each write runs in the
 * session's open transaction; every statement binds its agency.
 */
namespace InvoiceSaveRules {

/// The refusal of a changed part payment (a read-only view of the invoice's applications).
QString paymentRowRefusal();

/// Whether `error` is the database's refusal of a duplicate unique or primary key.
bool isUniqueViolation(const std::exception &error);

/**
 * Before a modified booking row of a delta is written: a client or vendor
 * pay status that was closed ("C") may not change.
 */
void requireClosedStatusesKept(const DataSet &bookingDelta);

/// Removes the segments, agents, user-defined values, tax details and city pairs of one booking.
void deleteBookingDetails(TdmBaseDataSnap &module, qint64 bookingNo);

/// Removes an invoice with its bookings and everything below them; nothing of another agency.
void deleteInvoiceRows(TdmBaseDataSnap &module, qint64 invoiceNo);

/// Rebuilds the city pairs of each booking from its segments (the database's UPDATECITYPAIR).
void rebuildCityPairs(TdmBaseDataSnap &module, const std::vector<qint64> &bookingNos);

/// Writes the invoice row unchanged so that the database recomputes its part payments and pay status.
void touchInvoice(TdmBaseDataSnap &module, qint64 invoiceNo);

/// The refusal of an invoice issued on or before the agency's end-of-period date.
QString closedPeriodRefusal();

/**
 * After an invoice's issue date was written: when the agency's end-of-period
 * date is on or after it, the invoice may hold only commission-tracking
 * bookings (submitted to "C"), which is what a plain copy of an invoice from
 * a closed period makes; any other booking refuses the save with
 * closedPeriodRefusal().
 */
void requireOpenPeriod(TdmBaseDataSnap &module, qint64 invoiceNo);

/**
 * The whole card number of booking `bookingNo` of the session's agency, the
 * one way it leaves the server: refused with "No Permission To View Full CC
 * Number" for a user without the right; every answer writes a "View Encrypted
 * Field" change-log row on the booking.
 */
QString wholeCardNumber(TdmBaseDataSnap &module, qint64 bookingNo);

} // namespace InvoiceSaveRules
