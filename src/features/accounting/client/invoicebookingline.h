#pragma once

#include "data/currency.h"

#include <QDate>
#include <QString>

#include <array>

/**
 * The working record of one future booking of the invoice window: a whole
 * reservation, or one priced or ticketed traveler of it. Amounts are money
 * (refund amounts held negative), rates hundredths of a percent, the
 * conversion rate ten-thousandths.
 */
struct InvoiceBookingLine
{
    // --- what the grid shows -------------------------------------------------------
    QString RowLabel;            ///< n, or n.0, n.1 ... for the lines of one reservation
    bool Selected = false;
    QString CategoryCaption;
    QString VendorName;
    QString Travelers;           ///< the traveler, or the reservation's travelers joined by ";" (255 at most)
    QString ConfirmationNo;
    QDate DepartDate;
    QDate ReturnDate;
    QString AgentName;
    QString TicketTraveler;
    QString StartTicketNo;
    QString EndTicketNo;

    // --- choices and amounts ----------------------------------------------------------
    QString SubmitTo;            ///< the submit-to text: the ARC caption, "VaviRezez" or "Supplier"
    QString TravelTypeName;
    qint64 TravelTypeNo = 0;
    Currency SaleBase, SaleTax, SaleComm;
    Currency RefundBase, RefundTax, RefundComm;
    Currency ResBase, ResTax, ResComm, ResCommGST;
    Currency NonInvBase, NonInvTax, NonInvComm;
    Currency InvToDateBase, InvToDateTax, InvToDateComm;
    std::array<Currency, 4> InvToDateTaxes{};
    std::array<Currency, 4> Taxes{};
    std::array<qint64, 4> TaxRates{};
    Currency SaleGST;
    Currency CommGSTAmt;
    qint64 CommGSTRate = 0;
    Currency ResGST;
    Currency RefundGST;
    Currency InvToDateGST;
    Currency Adjustment;         ///< markup positive, discount negative
    bool FullAmount = true;      ///< the whole not-yet-invoiced amount is taken

    // --- the reservation -----------------------------------------------------------
    qint64 ReservationNo = 0;
    qint64 VendorNo = 0;
    QDate StartDate;
    QDate EndDate;
    qint64 NumberOfPax = 0;
    qint64 NumberOfUnits = 0;
    QDate ResDate;
    qint64 Duration = 0;
    int ChargedAs = 0;
    bool IssuedThroughARC = false;
    QString ValidatingCarrier;
    int ResConfStatus = 0;       ///< 1 quoted, 2 confirmed, 3 cancelled
    int TravelCategoryNo = 0;
    QString ShowAsPaid;
    QDate PaymentDueDate;
    bool FollowsInvoicePayment = true;
    QString BookingKind;         ///< "N" sale, "Y" refund, empty when not chosen
    QString AgentStatus;
    qint64 AgentRate = 0;
    Currency AgentAmount;
    qint64 AgentNo = -1;         ///< -1 without agent
    QDate FinalPaymentDueDate;
    bool PassengerPriced = false;
    Currency HighFare, LowFare;
    QString FareCode;
    QString ETicketInd;
    qint64 HomeHostNo = 0;
    QString InterCode;
    QString CarHotelDescription;
    QString InvoiceRemarks;
    QDate DepositDueDate;
    QDate VendorDueDate;
    QString VendorCurrency;
    qint64 ConvRate = 0;
    QString RecordLocator;
    bool ForeignCurrency = false; ///< the amounts are vendor-currency amounts
    QString RefundSubmitTo, RefundTravelType, RefundShowAsPaid;
    QString PassengerDept;

    /// The line's agent emptied: no name, status, rate or amount, and `agentNo` (0 or -1) as its number.
    void ClearAgent(qint64 agentNo)
    {
        AgentName.clear();
        AgentStatus.clear();
        AgentRate = 0;
        AgentAmount = Currency();
        AgentNo = agentNo;
    }
};

/**
 * An agent's share of a commission: `rate` hundredths of a percent of
 * `commission`, to the nearest cent with halves to the even cent, as the
 * invoice window and its agents dialog price every rate.
 */
Currency AgentAmountOfRate(Currency commission, qint64 rate);
