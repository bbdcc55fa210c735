#pragma once

#include "features/reports/client/invoiceprintfuncs.h"

#include <QString>

#include <vector>

class DataSet;
class TInvoiceReport;

/// The totals boxes of the document: the amounts, payments, payments due and balance. It draws into its document.
class InvoiceTotalsSection
{
public:
    explicit InvoiceTotalsSection(TInvoiceReport &doc)
        : m_doc(doc)
    {
    }

    void collectDueDates();
    void writeInvoiceTotals();

private:
    QString balanceText() const;
    struct PaymentLine
    {
        QString text;
        /// The currency sign printed with the amount.
        QString sign;
        qint64 amount = 0;
    };
    std::vector<PaymentLine> paymentLines(const QString &rowCurr, const QString &signText, qint64 &paid, bool &any);
    std::vector<PaymentLine> dueLines(const QString &rowCurr, const QString &signText, qint64 unpaid);
    /// Payments show a positive amount in parentheses; amounts due as they are.
    void printPaymentLines(const std::vector<PaymentLine> &lines, bool payments);
    void writeFullTotals(const QString &balance);
    void writeInvoiceOnlyTotals();
    int totalsBoxHeight(bool feeLine, std::size_t payments, std::size_t dues, bool taxLines, bool balanceLine) const;

    TInvoiceReport &m_doc;
};
