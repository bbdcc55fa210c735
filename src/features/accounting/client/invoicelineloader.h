#pragma once

#include "features/accounting/client/invoicebookingline.h"

#include <functional>
#include <vector>

class DataSet;
class TdmSelectInvoiceClient;
struct TRefundableBooking;

/// How the invoice window loads its lines.
struct InvoiceLineOptions
{
    bool IncludeRefunds = false;
    /// The res card keeps foreign-currency amounts.
    bool ResTrackForeignCurr = false;
    /// The US edition: a markup is never split into base and GST.
    bool UsEdition = true;
    QString ArcCaption = QStringLiteral("ARC");
    /// A reservation line in another vendor currency shows that currency and its rate.
    QString AgencyCurrency;
    /// The caption of a travel category number; the category column stays empty without it.
    std::function<QString(int)> CategoryCaption;
    /**
     * Called for every line added, numbered from 1, while the reservations
     * stand on its reservation: the window's defaults (travel type, submit-to,
     * payments, agents) go there.
     */
    std::function<void(InvoiceBookingLine &line, qint64 lineNo)> LineAdded;
};

/// The amounts of one reservation or traveler line before earlier invoices are taken off.
struct InvoiceLineAmounts
{
    Currency Base, Tax, Comm, ClientGST, CommGST, Adjustment;
    std::array<Currency, 4> Taxes{};
    /// Above 0: the commission GST of a discount, which replaces the computed one.
    Currency CommGSTOverride;
    bool VendorAmounts = false;
};

/**
 * The booking lines of a res card: every reservation that can be invoiced
 * gives one line, or one line per priced (or, issued through ARC, ticketed)
 * traveler, with what it totals, what earlier invoices took and what is left
 * to invoice. `reservations` is the res card's reservation list; `priced`
 * and `providers` follow its current row (its traveler pricing and service
 * provider rows). Earlier invoices come from the selection module.
 */
class InvoiceLineLoader
{
public:
    InvoiceLineLoader(DataSet &reservations, DataSet &priced, DataSet &providers, TdmSelectInvoiceClient &selection,
                      InvoiceLineOptions options);

    /// Rebuilds the lines, numbered; empty when nothing can be invoiced.
    std::vector<InvoiceBookingLine> LoadBookingLines();

    /// The reservation's (current row's) line amounts.
    InvoiceLineAmounts ComputeReservationAmounts() const;
    /// The current traveler pricing row's line amounts.
    InvoiceLineAmounts ComputePassengerAmounts(bool vendorAmounts) const;
    /// Whether a traveler pricing row of the current reservation has a non-zero amount.
    bool HasPassengerAmounts() const;
    /// Labels the lines n, or n.0, n.1 ... for the lines of one reservation.
    static void NumberBookingLines(std::vector<InvoiceBookingLine> &lines);
    /// The current reservation's unit multiplier by CHARGEDAS: days, units, travelers, else 1.
    qint64 UnitMultiplier() const;
    /// The smallest whole number of cents not below `value` × `rate` / 10000.
    static qint64 CeilShare(qint64 cents, qint64 rate);

private:
    bool usesVendorAmounts() const;
    void addLine(std::vector<InvoiceBookingLine> &lines, const InvoiceLineAmounts &amounts, bool passengerLine,
                 const QString &traveler, const QString &ticket, const QString &endTicket);

    DataSet &m_reservations;
    DataSet &m_priced;
    DataSet &m_providers;
    TdmSelectInvoiceClient &m_selection;
    InvoiceLineOptions m_options;
    /// The earlier bookings of the reservation last asked for: one trip per reservation, not per line.
    qint64 m_refundablesOf = 0;
    std::vector<TRefundableBooking> m_refundables;
};
