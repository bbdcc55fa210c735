// The sale and refund amounts of the invoice window's current line: the
// choice between sale and refund, the limits against what is open or already
// invoiced, and the rules of lines issued through ARC, with a markup or
// discount, or with split taxes.

#include "features/accounting/ui/invoiceamountspanel.h"

#include "data/numberformat.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/accounting/ui/invoicebookingmodel.h"
#include "features/accounting/ui/invoicelineagents.h"
#include "features/accounting/ui/invoicepayments.h"
#include "features/rescards/client/tdmselectpaymentclient.h"
#include "ui/messagepresenter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

/// Sets a flag for its lifetime, also when a step fails.
class FlagScope
{
public:
    // The destructor writes false, not the earlier value, so two scopes on the same flag must not
    // be nested: the inner one would lower it too early.
    explicit FlagScope(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &m_flag;
};

} // namespace

// Wires each amount editor twice: leaving it runs its check, typing in it chooses its side. The
// tables are local, so each handler keeps its own copy of the member pointer. Checks are skipped
// while the window is filling itself and when the editor's side is not the chosen one.
void InvoiceAmountsPanel::buildAmountEditors()
{
    const std::pair<QLineEdit *, void (InvoiceAmountsPanel::*)()> saleExits[] = {
        {m_form.eSaleBase, &InvoiceAmountsPanel::ValidateSaleBase},
        {m_form.eSaleGST, &InvoiceAmountsPanel::ValidateSaleGST},
        {m_form.eSaleTax, &InvoiceAmountsPanel::ValidateSaleTax},
        {m_form.eSaleComm, &InvoiceAmountsPanel::ValidateSaleComm}};
    const std::pair<QLineEdit *, void (InvoiceAmountsPanel::*)()> refundExits[] = {
        {m_form.eRefundBase, &InvoiceAmountsPanel::ValidateRefundBase},
        {m_form.eRefundGST, &InvoiceAmountsPanel::ValidateRefundGST},
        {m_form.eRefundTax, &InvoiceAmountsPanel::ValidateRefundTax},
        {m_form.eRefundComm, &InvoiceAmountsPanel::ValidateRefundComm}};
    for (const auto &[edit, validate] : saleExits) {
        QObject::connect(edit, &QLineEdit::editingFinished, &m_form, [this, validate = validate] {
            if (!m_form.m_isShowing && m_form.rbSale->isChecked())
                (this->*validate)();
        });
        // Typing chooses Sale without replacing the typed value by the open amount.
        QObject::connect(edit, &QLineEdit::textEdited, &m_form, [this] {
            if (m_form.rbSale->isChecked())
                return;
            // With m_isLoading raised, SetSaleOrRefund clears the other side but leaves these
            // editors alone; otherwise the first typed digit would be overwritten. setChecked()
            // does not emit clicked, so the handler has to be called by hand.
            FlagScope loading(m_isLoading);
            m_form.rbSale->setChecked(true);
            SaleBookingClicked();
        });
    }
    for (const auto &[edit, validate] : refundExits) {
        QObject::connect(edit, &QLineEdit::editingFinished, &m_form, [this, validate = validate] {
            if (!m_form.m_isShowing && m_form.rbRefund->isChecked())
                (this->*validate)();
        });
        QObject::connect(edit, &QLineEdit::textEdited, &m_form, [this] {
            if (m_form.rbRefund->isChecked())
                return;
            // As on the sale side: the flag keeps the typed refund from being replaced by the
            // amount invoiced to date.
            FlagScope loading(m_isLoading);
            m_form.rbRefund->setChecked(true);
            RefundBookingClicked();
        });
    }
    QObject::connect(m_form.rbSale, &QRadioButton::clicked, &m_form, [this] { SaleBookingClicked(); });
    QObject::connect(m_form.rbRefund, &QRadioButton::clicked, &m_form, [this] { RefundBookingClicked(); });
}

// An index of -1 means nothing is chosen yet; the callers then leave the invoice totals as they
// are.
bool InvoiceAmountsPanel::submitToSelected() const
{
    return m_form.cbSubmitTo->currentIndex() >= 0;
}

// Only the editor is reset. The validators call this before they write to the line, so a refused
// amount never reaches the booking line. Focus is set last, to bring the user back to the refused
// field.
void InvoiceAmountsPanel::refuse(QLineEdit *edit, const QString &message, qint64 reset)
{
    MessagePresenter::instance().showError(&m_form, message);
    TfmInvoice::setCents(edit, reset);
    edit->setFocus();
}

// Adds up the four editors of the opposite side, commission included. With 10000 in the sale base
// and 500 in the refund tax, others is 500, so the sale base is refused and set to 0. Zero or a
// negative amount passes, so a field can always be emptied.
bool InvoiceAmountsPanel::exclusive(QLineEdit *edit, bool sale)
{
    const qint64 others = sale ? TfmInvoice::centsIn(m_form.eRefundBase) + TfmInvoice::centsIn(m_form.eRefundGST)
                                     + TfmInvoice::centsIn(m_form.eRefundTax) + TfmInvoice::centsIn(m_form.eRefundComm)
                               : TfmInvoice::centsIn(m_form.eSaleBase) + TfmInvoice::centsIn(m_form.eSaleGST)
                                     + TfmInvoice::centsIn(m_form.eSaleTax) + TfmInvoice::centsIn(m_form.eSaleComm);
    if (TfmInvoice::centsIn(edit) <= 0 || others == 0)
        return true;
    refuse(edit, TfmInvoice::tr("Reservation can only be invoiced or refunded."), 0);
    return false;
}

void InvoiceAmountsPanel::setBookingPaymentCaption(Currency amount)
{
    m_form.btnBookingPayment->setText(TfmInvoice::tr("Booking Payment") + QStringLiteral("\r\n[")
                                      + FormatCents(amount.toCents()) + u']');
}

// Common end of the sale checks for base, GST and tax. The total leaves commission out: 10000 +
// 500 + 1300 gives 11800 whatever the commission is. Callers must have made sure that there is a
// current line, as the row is used unchecked here.
void InvoiceAmountsPanel::saleTail()
{
    const int row = m_form.currentRow();
    InvoiceBookingLine &line = m_form.m_lines->Line(row);
    const qint64 total = TfmInvoice::centsIn(m_form.eSaleBase) + TfmInvoice::centsIn(m_form.eSaleGST)
                         + TfmInvoice::centsIn(m_form.eSaleTax);
    TfmInvoice::setCents(m_form.eSaleTotal, total);
    if (submitToSelected())
        m_form.UpdateInvoiceTotals();
    // Payments count lines from 1, the line model from 0. The caption changes only when the
    // payment module reports that it took the new amount.
    if (line.FollowsInvoicePayment && m_form.m_selectPay->UpdateTPaymtAmount(row + 1, Currency::fromCents(total)))
        setBookingPaymentCaption(Currency::fromCents(total));
    m_form.m_lines->LineChanged(row);
}

// Refund counterpart of saleTail(). It adds the editors, which hold positive amounts, so the total
// and the payment amount are positive although the line stores its refunds as negatives.
void InvoiceAmountsPanel::refundTail()
{
    const int row = m_form.currentRow();
    InvoiceBookingLine &line = m_form.m_lines->Line(row);
    const qint64 total = TfmInvoice::centsIn(m_form.eRefundBase) + TfmInvoice::centsIn(m_form.eRefundGST)
                         + TfmInvoice::centsIn(m_form.eRefundTax);
    TfmInvoice::setCents(m_form.eRefundTotal, total);
    if (submitToSelected())
        m_form.UpdateInvoiceTotals();
    if (line.FollowsInvoicePayment && m_form.m_selectPay->UpdateTPaymtAmount(row + 1, Currency::fromCents(total)))
        setBookingPaymentCaption(Currency::fromCents(total));
    m_form.m_lines->LineChanged(row);
}

// Common end of both commission checks. Commission is no part of the sale or refund total, so
// instead of a tail it renews what depends on it: the agent's amount in the module, the editor and
// the line, then the GST on the commission. Refunds pass their commission here as a positive
// amount.
void InvoiceAmountsPanel::commissionAccepted(qint64 commission, bool sale)
{
    const int row = m_form.currentRow();
    InvoiceBookingLine &line = m_form.m_lines->Line(row);
    m_form.m_selectInv->UpdateInvoiceAgentAmount(row + 1, Currency::fromCents(commission));
    const Currency agentAmount =
        AgentAmountOfRate(Currency::fromCents(commission), TfmInvoice::centsIn(m_form.eAgentRate));
    TfmInvoice::setCents(m_form.eAgentAmt, agentAmount.toCents());
    line.AgentAmount = agentAmount;
    // A sale's commission GST is kept outside the US edition only; a refund's in every edition.
    if (!sale || !m_form.m_context.UsEdition)
        line.CommGSTAmt = Currency::fromCents(InvoiceLineLoader::CeilShare(commission, line.CommGSTRate));
    if (submitToSelected())
        m_form.UpdateInvoiceTotals();
    m_form.m_lines->LineChanged(row);
}

// The order matters: limits first, then the line, then the dependent amounts, and saleTail() last
// because it totals what the editors hold by then.
void InvoiceAmountsPanel::ValidateSaleBase()
{
    InvoiceBookingLine *line = m_form.currentLine();
    if (!line || !exclusive(m_form.eSaleBase, true))
        return;
    const qint64 value = TfmInvoice::centsIn(m_form.eSaleBase);
    // The upper limit comes from the line, while the open amount shown decides what counts as
    // partial and is what a refusal puts back.
    const qint64 open = TfmInvoice::centsIn(m_form.eNonInvBase);
    if (value > line->NonInvBase.toCents())
        return refuse(m_form.eSaleBase, TfmInvoice::tr("Invoice Base cannot be greater than Non-Invoice Base."), open);
    // A line issued through ARC accepts exactly the open amount, so even 0 is refused while
    // something is open.
    if (line->IssuedThroughARC && value != open)
        return refuse(m_form.eSaleBase,
                      TfmInvoice::tr("Cannot make partial payments for ") + m_form.m_context.ArcCaption + u'.', open);
    // Partial amounts only clear FullAmount; entering the whole amount again does not set it back
    // here.
    if (value != open)
        line->FullAmount = false;
    line->SaleBase = Currency::fromCents(value);
    line->BookingKind = QStringLiteral("N");
    // With 10000 open and 4000 entered, GST, tax and commission go to 0 in the editors and in the
    // line, and the sale total becomes 4000. The agent's amount is worked out again from a
    // commission of 0, so that no share of the dropped commission remains.
    if (value < open) {
        // Part of the base alone: no tax, GST or commission goes with it.
        for (QLineEdit *edit : {m_form.eSaleGST, m_form.eSaleTax, m_form.eSaleComm})
            TfmInvoice::setCents(edit, 0);
        line->SaleGST = Currency();
        line->SaleTax = Currency();
        m_form.m_selectInv->UpdateInvoiceAgentAmount(m_form.currentRow() + 1, Currency());
        line->AgentAmount = AgentAmountOfRate(Currency(), TfmInvoice::centsIn(m_form.eAgentRate));
        TfmInvoice::setCents(m_form.eAgentAmt, line->AgentAmount.toCents());
        line->SaleComm = Currency();
        if (!m_form.m_context.UsEdition)
            line->CommGSTAmt = Currency();
    }
    // An amount that differs from the open one selects the line by itself; the full open amount
    // leaves the selection as it was.
    if (!line->Selected && value != open)
        line->Selected = true;
    saleTail();
}

// Follows ValidateSaleBase() without touching the other amounts.
void InvoiceAmountsPanel::ValidateSaleGST()
{
    InvoiceBookingLine *line = m_form.currentLine();
    if (!line || !exclusive(m_form.eSaleGST, true))
        return;
    const qint64 value = TfmInvoice::centsIn(m_form.eSaleGST);
    const qint64 open = TfmInvoice::centsIn(m_form.eNonInvGST);
    if (open < value)
        return refuse(m_form.eSaleGST, TfmInvoice::tr("Invoice Tax cannot be greater than Non-Invoice Tax."), open);
    if (line->IssuedThroughARC && value != open)
        return refuse(m_form.eSaleGST,
                      TfmInvoice::tr("Cannot make partial payments for ") + m_form.m_context.ArcCaption + u'.', open);
    // With a markup or discount the GST goes whole or not at all: of 700 open, 0 and 700 pass this
    // check and 300 is refused. For an ARC line the check above has already ruled out 0.
    if (line->Adjustment != Currency() && value > 0 && value != open)
        return refuse(m_form.eSaleGST, TfmInvoice::tr("Cannot partially invoice GST. Markup/Discount exists."), open);
    if (value != open)
        line->FullAmount = false;
    line->SaleGST = Currency::fromCents(value);
    line->BookingKind = QStringLiteral("N");
    if (!line->Selected && value != open)
        line->Selected = true;
    saleTail();
}

// Differs from the other sale checks in that it can correct the amount and carry on, instead of
// refusing it.
void InvoiceAmountsPanel::ValidateSaleTax()
{
    InvoiceBookingLine *line = m_form.currentLine();
    if (!line || !exclusive(m_form.eSaleTax, true))
        return;
    qint64 value = TfmInvoice::centsIn(m_form.eSaleTax);
    const qint64 open = TfmInvoice::centsIn(m_form.eNonInvTax);
    if (value > line->NonInvTax.toCents())
        return refuse(m_form.eSaleTax, TfmInvoice::tr("Invoice Tax cannot be greater than Non-Invoice Tax."), open);
    if (line->IssuedThroughARC && value != open)
        return refuse(m_form.eSaleTax,
                      TfmInvoice::tr("Cannot make partial payments for ") + m_form.m_context.ArcCaption + u'.', open);
    // Only entries 1 to 3 make the taxes count as split; the entry at index 0 is not looked at.
    const bool splitTaxes =
        line->Taxes[1] != Currency() || line->Taxes[2] != Currency() || line->Taxes[3] != Currency();
    if (splitTaxes && value != 0 && value != line->ResTax.toCents()) {
        // Split taxes go whole or not at all: the full tax is taken.
        MessagePresenter::instance().showError(&m_form,
                                               TfmInvoice::tr("Full tax amount or no tax amount must be invoiced."));
        // Both the variable and the editor are replaced, since the line is written from the first
        // and the total is added up from the second. With a reservation tax of 3000, an entry of
        // 1200 becomes 3000, and the FullAmount test below already sees 3000.
        value = line->ResTax.toCents();
        TfmInvoice::setCents(m_form.eSaleTax, value);
    }
    if (value != open)
        line->FullAmount = false;
    line->SaleTax = Currency::fromCents(value);
    line->BookingKind = QStringLiteral("N");
    if (!line->Selected && value != open)
        line->Selected = true;
    saleTail();
}

// Applies the same limits as GST, the markup rule included, but ends in commissionAccepted()
// because the sale total does not contain commission.
void InvoiceAmountsPanel::ValidateSaleComm()
{
    InvoiceBookingLine *line = m_form.currentLine();
    if (!line || !exclusive(m_form.eSaleComm, true))
        return;
    const qint64 value = TfmInvoice::centsIn(m_form.eSaleComm);
    const qint64 open = TfmInvoice::centsIn(m_form.eNonInvComm);
    if (value > line->NonInvComm.toCents())
        return refuse(m_form.eSaleComm,
                      TfmInvoice::tr("Invoice Commission cannot be greater than Non-Invoice Commission."), open);
    if (line->IssuedThroughARC && value != open)
        return refuse(m_form.eSaleComm,
                      TfmInvoice::tr("Cannot make partial payments for ") + m_form.m_context.ArcCaption + u'.', open);
    if (line->Adjustment != Currency() && value > 0 && value != open)
        return refuse(m_form.eSaleComm, TfmInvoice::tr("Cannot partially invoice Commission. Markup/Discount exists."),
                      open);
    if (value != open)
        line->FullAmount = false;
    line->SaleComm = Currency::fromCents(value);
    commissionAccepted(value, true);
}

// Refunds are limited by what has been invoiced to date, not by what is open. A smaller base
// leaves the refund's GST, tax and commission as they are, unlike a partial sale base.
void InvoiceAmountsPanel::ValidateRefundBase()
{
    InvoiceBookingLine *line = m_form.currentLine();
    if (!line || !exclusive(m_form.eRefundBase, false))
        return;
    const qint64 value = TfmInvoice::centsIn(m_form.eRefundBase);
    if (value > line->InvToDateBase.toCents())
        return refuse(m_form.eRefundBase, TfmInvoice::tr("Refund Base cannot be greater than Invoice Base."),
                      TfmInvoice::centsIn(m_form.eInvToDateBase));
    if (value != TfmInvoice::centsIn(m_form.eInvToDateBase))
        line->FullAmount = false;
    // The line keeps refunds negative while the editor stays positive: 5000 typed is stored as
    // -5000. Code that copies between the two has to turn the sign.
    line->RefundBase = Currency::fromCents(-value);
    refundTail();
}

// Like the refund base, with the GST invoiced to date as limit; a lower amount also clears
// FullAmount.
void InvoiceAmountsPanel::ValidateRefundGST()
{
    InvoiceBookingLine *line = m_form.currentLine();
    if (!line || !exclusive(m_form.eRefundGST, false))
        return;
    const qint64 value = TfmInvoice::centsIn(m_form.eRefundGST);
    if (value > line->InvToDateGST.toCents())
        return refuse(m_form.eRefundGST, TfmInvoice::tr("Refund GST cannot be greater than Invoice GST."),
                      TfmInvoice::centsIn(m_form.eInvToDateGST));
    if (value != TfmInvoice::centsIn(m_form.eInvToDateGST))
        line->FullAmount = false;
    line->RefundGST = Currency::fromCents(-value);
    refundTail();
}

// There is no split-tax rule on this side: a part of the invoiced tax can be refunded.
void InvoiceAmountsPanel::ValidateRefundTax()
{
    InvoiceBookingLine *line = m_form.currentLine();
    if (!line || !exclusive(m_form.eRefundTax, false))
        return;
    const qint64 value = TfmInvoice::centsIn(m_form.eRefundTax);
    if (value > line->InvToDateTax.toCents())
        return refuse(m_form.eRefundTax, TfmInvoice::tr("Refund Tax cannot be greater than Invoice Tax."),
                      TfmInvoice::centsIn(m_form.eInvToDateTax));
    if (value != TfmInvoice::centsIn(m_form.eInvToDateTax))
        line->FullAmount = false;
    line->RefundTax = Currency::fromCents(-value);
    refundTail();
}

// The line gets the negative amount, but commissionAccepted() gets the positive one, so the
// agent's amount and the commission GST are worked out from a positive commission.
void InvoiceAmountsPanel::ValidateRefundComm()
{
    InvoiceBookingLine *line = m_form.currentLine();
    if (!line || !exclusive(m_form.eRefundComm, false))
        return;
    const qint64 value = TfmInvoice::centsIn(m_form.eRefundComm);
    if (value > line->InvToDateComm.toCents())
        return refuse(m_form.eRefundComm, TfmInvoice::tr("Refund Comm cannot be greater than Invoice Comm."),
                      TfmInvoice::centsIn(m_form.eInvToDateComm));
    if (value != TfmInvoice::centsIn(m_form.eInvToDateComm))
        line->FullAmount = false;
    line->RefundComm = Currency::fromCents(-value);
    commissionAccepted(value, false);
}

// Puts the panel on one side: empties and locks the other, fills this one unless m_isLoading is
// raised, and copies the result into the line when writeLine is set. m_fromEnable stays up
// throughout, so a click handler that runs meanwhile does not call back into this method.
void InvoiceAmountsPanel::SetSaleOrRefund(bool sale, bool writeLine)
{
    FlagScope fromEnable(m_form.m_fromEnable);
    const std::array<QLineEdit *, 4> saleEdits{m_form.eSaleBase, m_form.eSaleGST, m_form.eSaleTax, m_form.eSaleComm};
    const std::array<QLineEdit *, 4> refundEdits{m_form.eRefundBase, m_form.eRefundGST, m_form.eRefundTax,
                                                 m_form.eRefundComm};
    const std::array<QLineEdit *, 4> openEdits{m_form.eNonInvBase, m_form.eNonInvGST, m_form.eNonInvTax,
                                               m_form.eNonInvComm};
    const std::array<QLineEdit *, 4> invoicedEdits{m_form.eInvToDateBase, m_form.eInvToDateGST, m_form.eInvToDateTax,
                                                   m_form.eInvToDateComm};
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // both buttons are set.
    m_form.m_kindGroup->setExclusive(false);
    m_form.rbSale->setChecked(sale);
    m_form.rbRefund->setChecked(!sale);
    m_form.m_kindGroup->setExclusive(true);
    const auto &chosen = sale ? saleEdits : refundEdits;
    const auto &other = sale ? refundEdits : saleEdits;
    QLineEdit *chosenTotal = sale ? m_form.eSaleTotal : m_form.eRefundTotal;
    // Locked editors emit no textEdited, so as long as they stay locked the side is changed by its
    // radio button, not by typing.
    for (QLineEdit *edit : other) {
        TfmInvoice::setCents(edit, 0);
        edit->setReadOnly(true);
    }
    TfmInvoice::setCents(sale ? m_form.eRefundTotal : m_form.eSaleTotal, 0);
    // A sale takes over the open amounts, a refund those invoiced to date. While loading, both the
    // editors and their total keep what they hold.
    if (!m_isLoading) {
        const auto &source = sale ? openEdits : invoicedEdits;
        qint64 total = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            TfmInvoice::setCents(chosen[i], TfmInvoice::centsIn(source[i]));
            // The fourth entry is the commission, which is copied but not totalled: 10000, 500,
            // 1300 and 900 give 11800. The arrays must therefore keep the order base, GST, tax,
            // commission.
            if (i < 3)
                total += TfmInvoice::centsIn(source[i]);
        }
        TfmInvoice::setCents(chosenTotal, total);
    }
    for (QLineEdit *edit : chosen)
        edit->setReadOnly(false);
    m_form.cbShowAsPaidSale->setEnabled(sale);
    m_form.cbShowAsPaidRefund->setEnabled(!sale);
    InvoiceBookingLine *line = m_form.currentLine();
    // Without writeLine only the editors change, and the invoice totals are not renewed either.
    if (!writeLine || !line)
        return;
    // Both sides are written, so the emptied side also becomes 0 in the line and no earlier sale
    // or refund amount stays behind.
    line->SaleBase = Currency::fromCents(TfmInvoice::centsIn(m_form.eSaleBase));
    line->SaleTax = Currency::fromCents(TfmInvoice::centsIn(m_form.eSaleTax));
    line->SaleComm = Currency::fromCents(TfmInvoice::centsIn(m_form.eSaleComm));
    line->RefundBase = Currency::fromCents(-TfmInvoice::centsIn(m_form.eRefundBase));
    line->RefundTax = Currency::fromCents(-TfmInvoice::centsIn(m_form.eRefundTax));
    line->RefundComm = Currency::fromCents(-TfmInvoice::centsIn(m_form.eRefundComm));
    // In the US edition the GST fields of the line keep their values.
    if (!m_form.m_context.UsEdition) {
        line->SaleGST = Currency::fromCents(TfmInvoice::centsIn(m_form.eSaleGST));
        line->RefundGST = Currency::fromCents(-TfmInvoice::centsIn(m_form.eRefundGST));
    }
    if (submitToSelected())
        m_form.UpdateInvoiceTotals();
}

// Returns the editors to a state where neither side is chosen. The line itself is not changed.
void InvoiceAmountsPanel::ClearSaleAndRefund()
{
    m_form.m_kindGroup->setExclusive(false);
    m_form.rbSale->setChecked(false);
    m_form.rbRefund->setChecked(false);
    m_form.m_kindGroup->setExclusive(true);
    for (QLineEdit *edit : {m_form.eSaleBase, m_form.eSaleGST, m_form.eSaleTax, m_form.eSaleComm, m_form.eRefundBase,
                            m_form.eRefundGST, m_form.eRefundTax, m_form.eRefundComm}) {
        TfmInvoice::setCents(edit, 0);
        // Both sides become writable again, which lets the textEdited handlers choose sale or
        // refund from the first character typed.
        edit->setReadOnly(false);
    }
}

void InvoiceAmountsPanel::ShowRefundBox(bool visible)
{
    for (QWidget *w : m_form.m_refundBox)
        w->setVisible(visible);
    // The GST editors are handled apart from the rest of the box, and in the US edition their
    // visibility is not changed here.
    if (!m_form.m_context.UsEdition) {
        m_form.eInvToDateGST->setVisible(visible);
        m_form.eRefundGST->setVisible(visible);
    }
}

// Works apart from the read-only state: enabling an editor does not unlock one that
// SetSaleOrRefund() has locked.
void InvoiceAmountsPanel::SetAmountEditorsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_form.rbSale, m_form.rbRefund, m_form.eSaleBase, m_form.eSaleGST, m_form.eSaleTax, m_form.eSaleComm,
             m_form.eRefundBase, m_form.eRefundGST, m_form.eRefundTax, m_form.eRefundComm})
        w->setEnabled(enabled);
}

// Puts a paid amount wholly into the base. All editors are emptied first, because amounts left on
// the other side would make exclusive() refuse it and old GST or tax would be added to the total.
void InvoiceAmountsPanel::TakePaidAmount(Currency amount)
{
    for (QLineEdit *edit :
         {m_form.eSaleBase, m_form.eSaleGST, m_form.eSaleTax, m_form.eSaleComm, m_form.eSaleTotal, m_form.eRefundBase,
          m_form.eRefundGST, m_form.eRefundTax, m_form.eRefundComm, m_form.eRefundTotal})
        TfmInvoice::setCents(edit, 0);
    if (m_form.rbSale->isChecked()) {
        TfmInvoice::setCents(m_form.eSaleBase, amount.toCents());
        // The amount passes the same check as a typed one. With 10000 open, 8000 gives a sale
        // total of 8000 and clears FullAmount, while 12000 is refused and the editor falls back to
        // the open amount.
        ValidateSaleBase();
    } else {
        TfmInvoice::setCents(m_form.eRefundBase, amount.toCents());
        ValidateRefundBase();
    }
}

// Runs for a click and, through textEdited, for typing. The side is set first because the later
// steps work with the editors and the line it fills. Nothing happens while the window is filling
// itself or without a current row.
void InvoiceAmountsPanel::SaleBookingClicked()
{
    const int row = m_form.currentRow();
    if (m_form.m_isShowing || row < 0)
        return;
    if (!m_form.m_fromEnable)
        SetSaleOrRefund(true, true);
    InvoiceBookingLine &line = m_form.m_lines->Line(row);
    line.BookingKind = QStringLiteral("N");
    line.Selected = true;
    m_form.payments().ApplyInvoicePayment(row);
    m_form.agents().ApplySaleDefaults();
    if (submitToSelected())
        m_form.UpdateInvoiceTotals();
    // Added up only after the payment and the defaults have been applied, so a change they make to
    // the editors is included.
    const Currency total =
        Currency::fromCents(TfmInvoice::centsIn(m_form.eSaleBase) + TfmInvoice::centsIn(m_form.eSaleGST)
                            + TfmInvoice::centsIn(m_form.eSaleTax));
    if (line.FollowsInvoicePayment && m_form.m_selectPay->UpdateTPaymtAmount(row + 1, total))
        setBookingPaymentCaption(total);
    m_form.agents().ReRateAgentDefault(row);
    m_form.m_lines->LineChanged(row);
}

// Mirrors SaleBookingClicked() with booking kind Y and the refund defaults, but does not call
// ReRateAgentDefault(), which only the sale side does.
void InvoiceAmountsPanel::RefundBookingClicked()
{
    const int row = m_form.currentRow();
    if (m_form.m_isShowing || row < 0)
        return;
    if (!m_form.m_fromEnable)
        SetSaleOrRefund(false, true);
    InvoiceBookingLine &line = m_form.m_lines->Line(row);
    line.BookingKind = QStringLiteral("Y");
    line.Selected = true;
    m_form.payments().ApplyInvoicePayment(row);
    m_form.agents().ApplyRefundDefaults();
    if (submitToSelected())
        m_form.UpdateInvoiceTotals();
    const Currency total =
        Currency::fromCents(TfmInvoice::centsIn(m_form.eRefundBase) + TfmInvoice::centsIn(m_form.eRefundGST)
                            + TfmInvoice::centsIn(m_form.eRefundTax));
    // The booking payment gets the positive refund total, as in refundTail().
    if (line.FollowsInvoicePayment && m_form.m_selectPay->UpdateTPaymtAmount(row + 1, total))
        setBookingPaymentCaption(total);
    m_form.m_lines->LineChanged(row);
}
