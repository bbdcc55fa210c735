#pragma once

#include "features/accounting/ui/tfminvoice.h"

/**
 * Travel types, submit-to and the invoice payment: how the invoice's form
 * of payment spreads over the lines, a line's own booking payments, the
 * vendor and trip balance due dates, the client's cards and what the
 * window looks up for them (departments, bank currencies, ARC number).
 * The invoice window holds it and keeps the widgets it works on.
 */
class InvoicePayments
{
public:
    explicit InvoicePayments(TfmInvoice &form);

    /// Every travel type into the travel-type list; whether some type has a default submit-to.
    void LoadTravelTypes();
    /// The user chose a travel type for the current line.
    void TravelTypeChosen(const QString &text);
    /// The sale "Show as Paid" box was clicked.
    void ShowAsPaidClicked();
    /// The invoice's form of payment changed: the number editors follow and every line takes it again.
    void PaymentFormChanged();
    /**
     * The invoice payment spread over the lines again: every line that
     * follows it gets one payment of its total in the chosen form (none for
     * the blank form); lines with payments of their own keep them, and a
     * commission-tracking line not shown as paid stops following it.
     */
    void RefreshLinePayments();
    /**
     * A supplier sale paid otherwise than by card is due to the vendor on the
     * deposit due date when nothing of it was invoiced before, else on the
     * final payment date; a commission-tracking sale has no vendor due date.
     */
    void DefaultVendorDueDate(InvoiceBookingLine &line, qint64 lineNo);
    /**
     * The invoice payment the window opens with: the agency's default form
     * of payment, or the single payment of a one-line invoice, spread over the
     * lines; and with the agency's option the earliest final payment due date
     * of the res card as trip balance due date.
     */
    void ApplyDefaultInvoicePayment();
    /**
     * "Due to Vendor" with the vendor due date for a supplier sale paid
     * otherwise than by card, "Due from Vendor" for a commission-tracking sale;
     * hidden for every other line.
     */
    void ShowVendorDueDate(int row);
    /// Leaving the vendor due date stores it on the current line.
    void VendorDueDateLeft();
    /// The trip balance due date: the final payment date of a booking whose line has none. Null when empty;
    /// throws for text that is no date.
    QDate TripBalanceDueDate();
    /// "Booking Payment": the current line's own payments; after OK with changes the line keeps them.
    void BookingPaymentClicked();
    /// Leaving the issue date: empty becomes today, and every planned payment is dated with it.
    void IssueDateLeft();
    /// Makes the invoice's form of payment line `row`'s payment, unless the line has payments of its own.
    void ApplyInvoicePayment(int row);
    /// The conversion rate edit changed: the current line and its payments take a rate other than 0.
    void ConvRateChanged();
    /// Each line's department: its first traveler's among the client profile's travelers (read once).
    void SetLineDepartments();
    /// The currency of bank account `bankNo`; empty for no bank or an unknown one.
    QString BankCurrencyCode(qint64 bankNo);
    /// The ARC number of the invoice's branch; -1 when it has none.
    qint64 ARCNumber();
    /// The client's credit cards into the card list: each shown by its mask, with its key and expiry.
    void LoadClientCards();
    /**
     * Leaving the card edit: a typed whole number goes to the server once and
     * comes back sealed; the lines' planned payments keep that and the mask.
     * False, with the reason shown, when the server refuses the text.
     */
    bool CardNumberEntered();
    /// The earliest final payment due date of the res card's confirmed reservations, when proposed.
    QDate EarliestFinalPayDueDate;
    void applyInvoicePayment(InvoiceBookingLine &line, qint64 lineNo);
    /// The card edit holds a typed whole number (not a stored card, not a mask).
    bool cardTyped() const;
    void refreshPaymentState(InvoiceBookingLine &line, qint64 lineNo);
    qint64 travelTypeNumber(const QString &name) const;

private:
    /// The invoice payment's number as planned payments keep it: a check number, or the card named by its mask
    /// and either a stored card's key and expiry or a typed number the server sealed.
    struct InvoicePaymentNumber
    {
        QString Shown;
        QDateTime Expire;
        TdmSelectPaymentClient::PlannedCard Card;
    };
    InvoicePaymentNumber invoicePaymentNumber() const;
    /// The client profile's travelers, read by the first SetLineDepartments.
    std::optional<std::vector<InvoiceDetailRows::ClientTraveler>> m_clientTravelers;
    /// The agency's bank accounts with their currencies, read by the first BankCurrencyCode.
    std::optional<std::vector<std::pair<qint64, QString>>> m_bankCurrencies;
    /// The typed card number last sealed and its sealed text.
    QString m_sealedFrom;
    QString m_sealedText;
    /// Travel type names with their numbers.
    std::vector<std::pair<QString, qint64>> m_travelTypes;

    TfmInvoice &m_form;
};
