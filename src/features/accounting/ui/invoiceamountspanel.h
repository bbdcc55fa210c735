#pragma once

#include "features/accounting/ui/tfminvoice.h"

/**
 * The sale and refund amounts of the current line: the editors' checks, the
 * choice of sale or refund and what the line takes from them.
 * The invoice window holds it and keeps the widgets it works on.
 */
class InvoiceAmountsPanel
{
public:
    explicit InvoiceAmountsPanel(TfmInvoice &form);

    /// The checks of a sale editor left while Sale is chosen; a refused value is reset and keeps the focus.
    void ValidateSaleBase();
    void ValidateSaleGST();
    void ValidateSaleTax();
    void ValidateSaleComm();
    /// The same for the refund editors (entered positive, kept negative in the line).
    void ValidateRefundBase();
    void ValidateRefundGST();
    void ValidateRefundTax();
    void ValidateRefundComm();
    /// Switches the panels to a sale or a refund; unless loading the chosen panel takes the open amounts.
    void SetSaleOrRefund(bool sale, bool writeLine);
    /// Both kinds unchosen, all eight editors 0 and editable.
    void ClearSaleAndRefund();
    void ShowRefundBox(bool visible);
    /// The kind and amounts may not change while the line has payments of its own.
    void SetAmountEditorsEnabled(bool enabled);
    /// A booking payment sets what the line sells or refunds: the base takes `amount`, the rest 0.
    void TakePaidAmount(Currency amount);
    /// The user chose sale or refund for the current line: its agents and submit-to start from the defaults.
    void SaleBookingClicked();
    void RefundBookingClicked();
    void buildAmountEditors();
    void setBookingPaymentCaption(Currency amount);

private:
    /// The exclusivity check: a positive value with the other panel in use is refused.
    bool exclusive(QLineEdit *edit, bool sale);
    /// Refuses `edit`'s value with `message` and resets it to `reset`, keeping the focus there.
    void refuse(QLineEdit *edit, const QString &message, qint64 reset);
    void saleTail();
    void refundTail();
    void commissionAccepted(qint64 commission, bool sale);
    bool submitToSelected() const;
    /// Values are being set by code: typing handlers and defaults keep out.
    bool m_isLoading = false;

    TfmInvoice &m_form;
};
