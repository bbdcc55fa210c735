#pragma once

#include "features/rescards/model/rescardinvoicerecords.h"
#include "features/accounting/client/invoicedocument.h"
#include "features/accounting/ui/tfminvoice.h"

/**
 * Writing the invoice of the ticked lines in one save and printing it.
 * The invoice window holds it and keeps the widgets it works on.
 */
class InvoiceWriter
{
public:
    explicit InvoiceWriter(TfmInvoice &form);

    /**
     * The remarks with the document's balance lines: with every reservation
     * printed ":Balance" (and " due on " with `balanceDue`, "MMM d, yyyy",
     * when set), and the insurance decline message after a blank line.
     */
    QString AddBalanceDueLines(const QString &remarks, const QDate &balanceDue) const;
    /**
     * The bank a recorded payment goes to: for a card-merchant payment the
     * invoice branch's merchant account, for a debit card its transfer
     * account (else its bank), for the rest its bank; where the branch names
     * none, the agency's setting (37, 53 or 35).
     */
    qint64 PaymentBank(int formOfPay);
    /// A payment printed on the invoice without being recorded as one of its payments.
    struct PaymentOverride
    {
        qint64 PaymentAmount = 0; ///< whole cents, negative on a refund
        int PaymentMethod = 0;
        QString CheckCCNo;        ///< the masked number of a card
        QString CurrencyCode;
        qint64 ConvRate = 10000;  ///< ten-thousandths
    };
    /// A planned payment that becomes a payment of the invoice, with the booking it pays.
    struct RecordedPaymentRow
    {
        int FormOfPay = 1;
        QString Number;
        Currency Amount;
        QDateTime DatePaid;
        QDateTime Expire;
        qint64 Rate = 10000;
        qint64 BookingKey = 0;
        int PayType = 1;
        int Sign = 1;
        /// The card behind a masked number: a stored card's key or a sealed typed number.
        TdmSelectPaymentClient::PlannedCard Card;
    };
    /// The invoice's key and number once written.
    qint64 FInvoiceNo = 0;
    qint64 FInvoiceNumber = 0;
    /// The payments the last save printed without recording them.
    std::vector<PaymentOverride> PayOverrides;
    /**
     * Writes the invoice of the ticked lines ("S", or "R" when the totals are
     * below 0) in one save: a booking per line or per payment share, their
     * agents and segments, and the payments the agency records. True when
     * saved; a refusal raises with the reason and nothing is written.
     */
    bool SaveInvoice();
    /**
     * "Generate Invoice": the checks, the save and then the document. A
     * failed check or save leaves the window as it was; once saved, Generate
     * and Preview are disabled and the window closes after the document.
     */
    void GenerateInvoice();
    /**
     * "Preview Invoice": the checks, then the document of the invoice the save would write,
     * one booking per line or payment share as the save splits them. Nothing is written;
     * the button is disabled while the document is built.
     */
    void PreviewInvoice();
    /// What Generate tells once invoice `invoiceNumber` is saved and its document went where `outcome` says.
    static QString GeneratedText(qint64 invoiceNumber, const InvoiceDocumentOutcome &outcome);
    /// The server's key of the invoice the last save wrote (its number, branch and type on res card `rescardNo`).
    qint64 SavedInvoiceKey(qint64 rescardNo);
    /// The bookings the save would write, as the document of an unsaved invoice takes them.
    std::vector<TResCardInvoiceBooking> PreviewBookings();
    /// "Guaranteed to " and the invoice card, for a commission-tracking line not shown as paid.
    QString GuaranteedToText(const InvoiceBookingLine &line) const;

private:
    InvoiceBuilder::BookingRow bookingRowOf(const InvoiceBookingLine &line, const InvoiceShareAmounts &amounts,
                                            const InvoiceBookingShare &share, qint64 factor) const;
    /// The agents of booking line `lineNo` (1-based): its agent rows, else the line's own agent; amounts in hundredths.
    std::vector<InvoiceBuilder::AgentRow> lineAgents(const InvoiceBookingLine &line, qint64 lineNo,
                                                     bool carriesCommission, int sign, qint64 factor) const;
    void writeAgentRows(const InvoiceBookingLine &line, qint64 lineNo, qint64 bookingNo, bool carriesCommission,
                        int sign, qint64 factor);
    void writeRecordedPayments(const std::vector<RecordedPaymentRow> &payments);
    /// The trip balance due date read when the save starts.
    QDate m_tripBalanceDueDate;

    TfmInvoice &m_form;
};
