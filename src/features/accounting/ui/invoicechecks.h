#pragma once

#include "features/accounting/ui/tfminvoice.h"

/**
 * What must hold before an invoice is generated: the lines and their planned
 * payments, open balances, the conversion rate, the credit limit and the
 * end of period.
 * The invoice window holds it and keeps the widgets it works on.
 */
class InvoiceChecks
{
public:
    explicit InvoiceChecks(TfmInvoice &form);

    /// Generation was started from the preview: the card question and the due-date dialog were answered there.
    bool FromPreview = false;
    /// The client's open balance in whole cents, as the last credit-limit check read it.
    qint64 ProfileOpenBalance = 0;
    /**
     * The ticked lines and their planned payments; the first failure is
     * shown and gives false. A duplicate ARC ticket accepted with OK lets the
     * other checks run.
     */
    bool ValidateInvoice();
    /// Asks when ticked lines keep an open balance; false on Cancel or a due date before the issue date.
    bool CheckOpenBalances();
    /// Whether the planned payments of line `row` make its total.
    bool IsLineFullyPaid(int row);
    /// `dueDate` into the lines `rows` that have no payment due date yet.
    void MarkPaymentDueDate(const std::vector<int> &rows, const QDate &dueDate);
    /// Whether ARC ticket `ticketNo` is on a booking of an invoice of the sale (or refund) type.
    bool IsDuplicateTicket(const QString &ticketNo, bool isRefund);
    /**
     * Everything that must hold before an invoice is generated, in order: a
     * conversion rate, the client's credit limit, the end of period, then
     * the lines, open balances and the agent.
     */
    bool CheckGenerateConditions();
    /**
     * With the agency's credit-limit prompting on: the client's open balance
     * and this invoice less its payments must stay within the limit; a user
     * allowed past it is asked, anyone else is told.
     */
    bool CheckCreditLimit();
    /// The ticked lines' total in the agency's currency less the payments planned with their sales.
    Currency CreditLimitExposure();

private:

    TfmInvoice &m_form;
};
