#pragma once

#include "features/documents/ui/tfmbaseitinproprep.h"

#include "data/currency.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>

class TdmRescardReportClient;

/**
 * The trip statement of one res card: the header (bill-to address, travelers, agent, date,
 * group, reference), a line per confirmed reservation with, on request, its amount details, vendor
 * remarks and providers, the reservation total, what was paid (payments, vouchers applied as
 * "Prior Receipt", commission-tracking bookings paid by card, the unapplied balances), the open
 * invoices with the amount due now, the receipts behind the voucher balance when asked, the
 * balances still due and the remark blocks. Amounts are whole hundredths; the totals run in
 * Currency. SaveToFile writes it as RTF into the program's private temporary folder.
 */
class TfmTripStatementRep final : public TfmBaseItinPropRep
{
    Q_OBJECT

public:
    explicit TfmTripStatementRep(QWidget *parent = nullptr);
    ~TfmTripStatementRep() override;

    QString AgentName;
    QStringList Passengers;
    /// The balance's due date; none when invalid.
    QDate DueDate;
    /// List the receipts behind the voucher balance (instead of the deposits and the payment total).
    bool ListReceipt = false;
    /// The voucher of the voucher balance; 0 for all.
    qint64 VoucherNo = 0;
    /// The invoice group of the voucher balance; empty for all.
    QString GroupName;

    /// Runs the statement once into a new temporary file "RTF…" and answers its name.
    QString SaveToFile();

    /// `text` with blanks before it up to `width` characters (at most 40 added).
    static QString PadLeft(const QString &text, int width);
    /// `text` with blanks after it up to `width` characters (at most 40 added).
    static QString PadRight(const QString &text, int width);
    /// The part of a card text before its "/", every character but the last four shown as "X" (at most 20).
    static QString MaskedNumber(const QString &cardText);
    /// A date-time as the statement prints it: the short date and, unless it is midnight, the long time.
    static QString DateTimeText(const QDateTime &moment);

private:
    void run(ReportCanvas &report);
    void rsStatementReportBefore(ReportCanvas &report);
    void rsStatementReportHeader(ReportCanvas &report);
    void printBillTo(ReportCanvas &report);
    void rsStatementBodyHeader(ReportCanvas &report);
    void rsStatementRowPrint(ReportCanvas &report);
    void PrintItemizedOption(ReportCanvas &report);
    void dsProviderRows(ReportCanvas &report);
    void rsStatementBodyFooter(ReportCanvas &report);
    void rsStatementReportFooter(ReportCanvas &report);
    void rsStatementReportAfter(ReportCanvas &report);
    void printMemo(ReportCanvas &report, const QString &text);
    /// `caption` right-justified up to `amountStart` inches from the left margin, the amount after it.
    void printTotalLine(ReportCanvas &report, const QString &caption, double amountStart, Currency amount);
    /// `text` padded with blanks, or cut at its end, to `inches` in the current font.
    QString FitToWidth(ReportCanvas &report, const QString &text, double inches) const;
    QString amountText(Currency amount, int width) const;

    // The payment sections, after the reservation total (tripstatementpayments.cpp).
    void rsStatementBodyAfter(ReportCanvas &report);
    TdmRescardReportClient &reportModule();
    /// Opens the prepared MainQuery; runs `print` for each row when there is one; closes it.
    void runSection(ReportCanvas &report, const std::function<void(ReportCanvas &, const DataSet &, bool first)> &print);
    void dsPaidInvBodyHeader(ReportCanvas &report);
    void dsPaidInvRowPrint(ReportCanvas &report, const DataSet &row);
    void dsVaviRezezRowPrint(ReportCanvas &report, const DataSet &row);
    void dsVaviRezezBodyFooter(ReportCanvas &report);
    void dsOpenInvBodyHeader(ReportCanvas &report);
    void dsOpenInvRowPrint(ReportCanvas &report, const DataSet &row);
    void dsOpenInvBodyFooter(ReportCanvas &report);
    void dsReceiptDetBodyHeader(ReportCanvas &report);
    void dsReceiptDetRowPrint(ReportCanvas &report, const DataSet &row);
    /// The caption of pay method `method`.
    static QString PayMethodText(qint64 method);

    std::unique_ptr<TdmRescardReportClient> m_reportModule;
    Currency TResBase, TResTax, TPayment, TVaviRezezPay, TOpenInv, TUnappPay, TUnappVouch;
    int WithPayments = 0;
    int OpenInvCount = 0;
    bool PayHeadPrint = false;
    bool PayFootPrint = false;
    bool VoucherPayments = false;
    QString VaviRezezPayType;
    QString CurrText;
};
