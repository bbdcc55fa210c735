// The sale and refund amounts of the invoice window's current line: the
// choice between sale and refund, the limits against what is open or already
// invoiced, and the rules of lines issued through ARC, with a markup or
// discount, or with split taxes.

#include "features/accounting/ui/tfminvoice.h"

#include "data/numberformat.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/accounting/ui/invoicebookingmodel.h"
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
    // The destructor sets the flag to false, not back to its earlier value, so two scopes on one
    // flag must not nest: the inner one would end the outer one's effect.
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

// Empty or unreadable text counts as 0, so the validators see a cleared editor as an amount of
// zero.
qint64 TfmInvoice::centsIn(const QLineEdit *edit)
{
    return ReadCurrency(edit->text()).value_or(Currency()).toCents();
}

// setText() emits neither textEdited nor editingFinished, so amounts written by code start no
// validation and do not switch between sale and refund.
void TfmInvoice::setCents(QLineEdit *edit, qint64 cents)
{
    edit->setText(FormatCents(cents));
}

void TfmInvoice::buildAmountEditors()
{
    const std::pair<QLineEdit *, void (TfmInvoice::*)()> saleExits[] = {
        {eSaleBase, &TfmInvoice::ValidateSaleBase}, {eSaleGST, &TfmInvoice::ValidateSaleGST},
        {eSaleTax, &TfmInvoice::ValidateSaleTax}, {eSaleComm, &TfmInvoice::ValidateSaleComm}};
    const std::pair<QLineEdit *, void (TfmInvoice::*)()> refundExits[] = {
        {eRefundBase, &TfmInvoice::ValidateRefundBase}, {eRefundGST, &TfmInvoice::ValidateRefundGST},
        {eRefundTax, &TfmInvoice::ValidateRefundTax}, {eRefundComm, &TfmInvoice::ValidateRefundComm}};
    for (const auto &[edit, validate] : saleExits) {
        // The init-capture is needed because a C++17 lambda cannot rely on capturing a structured
        // binding by its plain name.
        connect(edit, &QLineEdit::editingFinished, this, [this, validate = validate] {
            if (!m_isShowing && rbSale->isChecked())
                (this->*validate)();
        });
        // Typing chooses Sale without replacing the typed value by the open amount.
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (rbSale->isChecked())
                return;
            // With m_isLoading set, SetSaleOrRefund leaves the chosen side's editors alone.
            // setChecked() does not emit clicked, hence the direct call of the handler.
            FlagScope loading(m_isLoading);
            rbSale->setChecked(true);
            SaleBookingClicked();
        });
    }
    for (const auto &[edit, validate] : refundExits) {
        connect(edit, &QLineEdit::editingFinished, this, [this, validate = validate] {
            if (!m_isShowing && rbRefund->isChecked())
                (this->*validate)();
        });
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (rbRefund->isChecked())
                return;
            FlagScope loading(m_isLoading);
            rbRefund->setChecked(true);
            RefundBookingClicked();
        });
    }
    connect(rbSale, &QRadioButton::clicked, this, &TfmInvoice::SaleBookingClicked);
    connect(rbRefund, &QRadioButton::clicked, this, &TfmInvoice::RefundBookingClicked);
}

bool TfmInvoice::submitToSelected() const
{
    return cbSubmitTo->currentIndex() >= 0;
}

// The validators call this before storing anything, so a refused value never reaches the line;
// only the editor is put back.
void TfmInvoice::refuse(QLineEdit *edit, const QString &message, qint64 reset)
{
    MessagePresenter::instance().showError(this, message);
    setCents(edit, reset);
    edit->setFocus();
}

// Sale and refund amounts cannot stand together on one line. With 100.00 in the refund base,
// typing 50.00 as sale base is refused and reset to 0; typing 0 passes, so a side can still be
// cleared.
bool TfmInvoice::exclusive(QLineEdit *edit, bool sale)
{
    const qint64 others = sale ? centsIn(eRefundBase) + centsIn(eRefundGST) + centsIn(eRefundTax)
                                     + centsIn(eRefundComm)
                               : centsIn(eSaleBase) + centsIn(eSaleGST) + centsIn(eSaleTax) + centsIn(eSaleComm);
    if (centsIn(edit) <= 0 || others == 0)
        return true;
    refuse(edit, tr("Reservation can only be invoiced or refunded."), 0);
    return false;
}

void TfmInvoice::setBookingPaymentCaption(Currency amount)
{
    btnBookingPayment->setText(tr("Booking Payment") + QStringLiteral("\r\n[") + FormatCents(amount.toCents())
                               + u']');
}

// Runs after a sale amount was accepted and needs a current line, which the validators have
// checked. The commission is not part of the total: base 100.00, GST 5.00 and tax 12.50 make
// 117.50, whatever the commission.
void TfmInvoice::saleTail()
{
    const int row = currentRow();
    InvoiceBookingLine &line = m_lines->Line(row);
    const qint64 total = centsIn(eSaleBase) + centsIn(eSaleGST) + centsIn(eSaleTax);
    setCents(eSaleTotal, total);
    if (submitToSelected())
        UpdateInvoiceTotals();
    // The payment is touched only for a line that follows the invoice payment, and the caption
    // changes only when the update reports success.
    if (line.FollowsInvoicePayment && m_selectPay->UpdateTPaymtAmount(row + 1, Currency::fromCents(total)))
        setBookingPaymentCaption(Currency::fromCents(total));
    m_lines->LineChanged(row);
}

// Works on the editors, so the total and the followed payment are positive although the line
// stores the refund's parts as negative amounts.
void TfmInvoice::refundTail()
{
    const int row = currentRow();
    InvoiceBookingLine &line = m_lines->Line(row);
    const qint64 total = centsIn(eRefundBase) + centsIn(eRefundGST) + centsIn(eRefundTax);
    setCents(eRefundTotal, total);
    if (submitToSelected())
        UpdateInvoiceTotals();
    if (line.FollowsInvoicePayment && m_selectPay->UpdateTPaymtAmount(row + 1, Currency::fromCents(total)))
        setBookingPaymentCaption(Currency::fromCents(total));
    m_lines->LineChanged(row);
}

// Spreads a new commission to the agent rows, the shown agent amount and the commission GST. It
// comes in positive for both kinds; the caller has already stored it in the line with its proper
// sign. The agent amount uses the rate now in the editor.
void TfmInvoice::commissionAccepted(qint64 commission, bool sale)
{
    const int row = currentRow();
    InvoiceBookingLine &line = m_lines->Line(row);
    m_selectInv->UpdateInvoiceAgentAmount(row + 1, Currency::fromCents(commission));
    const Currency agentAmount = AgentAmountOfRate(Currency::fromCents(commission), centsIn(eAgentRate));
    setCents(eAgentAmt, agentAmount.toCents());
    line.AgentAmount = agentAmount;
    // A sale's commission GST is kept outside the US edition only; a refund's in every edition.
    if (!sale || !m_context.UsEdition)
        line.CommGSTAmt = Currency::fromCents(InvoiceLineLoader::CeilShare(commission, line.CommGSTRate));
    if (submitToSelected())
        UpdateInvoiceTotals();
    m_lines->LineChanged(row);
}

// Refusals come first, then the line is written, then saleTail sums the editors. The upper limit
// is the line's open base, while a refusal puts back the open base shown. A line issued through
// ARC takes only the whole: with 100.00 open, 80.00 is refused and 100.00 returns.
void TfmInvoice::ValidateSaleBase()
{
    InvoiceBookingLine *line = currentLine();
    if (!line || !exclusive(eSaleBase, true))
        return;
    const qint64 value = centsIn(eSaleBase);
    const qint64 open = centsIn(eNonInvBase);
    if (value > line->NonInvBase.toCents())
        return refuse(eSaleBase, tr("Invoice Base cannot be greater than Non-Invoice Base."), open);
    if (line->IssuedThroughARC && value != open)
        return refuse(eSaleBase, tr("Cannot make partial payments for ") + m_context.ArcCaption + u'.', open);
    if (value != open)
        line->FullAmount = false;
    line->SaleBase = Currency::fromCents(value);
    line->BookingKind = QStringLiteral("N");
    // With 100.00 open and 60.00 typed, GST, tax and commission drop to 0 in editors and line, and
    // the agents are repriced on no commission. This must precede saleTail, which would otherwise
    // add the old GST and tax to the total.
    if (value < open) {
        // Part of the base alone: no tax, GST or commission goes with it.
        for (QLineEdit *edit : {eSaleGST, eSaleTax, eSaleComm})
            setCents(edit, 0);
        line->SaleGST = Currency();
        line->SaleTax = Currency();
        m_selectInv->UpdateInvoiceAgentAmount(currentRow() + 1, Currency());
        line->AgentAmount = AgentAmountOfRate(Currency(), centsIn(eAgentRate));
        setCents(eAgentAmt, line->AgentAmount.toCents());
        line->SaleComm = Currency();
        if (!m_context.UsEdition)
            line->CommGSTAmt = Currency();
    }
    // Changing the amount counts as choosing the line for the invoice; accepting the full open
    // amount does not select it.
    if (!line->Selected && value != open)
        line->Selected = true;
    saleTail();
}

void TfmInvoice::ValidateSaleGST()
{
    InvoiceBookingLine *line = currentLine();
    if (!line || !exclusive(eSaleGST, true))
        return;
    const qint64 value = centsIn(eSaleGST);
    const qint64 open = centsIn(eNonInvGST);
    if (open < value)
        return refuse(eSaleGST, tr("Invoice Tax cannot be greater than Non-Invoice Tax."), open);
    if (line->IssuedThroughARC && value != open)
        return refuse(eSaleGST, tr("Cannot make partial payments for ") + m_context.ArcCaption + u'.', open);
    // A markup or discount makes the GST all or nothing: with 5.00 open, 5.00 and 0 pass this
    // check and 3.00 is refused.
    if (line->Adjustment != Currency() && value > 0 && value != open)
        return refuse(eSaleGST, tr("Cannot partially invoice GST. Markup/Discount exists."), open);
    if (value != open)
        line->FullAmount = false;
    line->SaleGST = Currency::fromCents(value);
    line->BookingKind = QStringLiteral("N");
    if (!line->Selected && value != open)
        line->Selected = true;
    saleTail();
}

void TfmInvoice::ValidateSaleTax()
{
    InvoiceBookingLine *line = currentLine();
    if (!line || !exclusive(eSaleTax, true))
        return;
    qint64 value = centsIn(eSaleTax);
    const qint64 open = centsIn(eNonInvTax);
    if (value > line->NonInvTax.toCents())
        return refuse(eSaleTax, tr("Invoice Tax cannot be greater than Non-Invoice Tax."), open);
    if (line->IssuedThroughARC && value != open)
        return refuse(eSaleTax, tr("Cannot make partial payments for ") + m_context.ArcCaption + u'.', open);
    // Any amount in Taxes[1] to Taxes[3] counts as split; Taxes[0] alone does not. With a ResTax
    // of 30.00, a typed 10.00 becomes 30.00 after the message, and 0 stays 0. Unlike a refusal
    // this does not return: the corrected value is stored below.
    const bool splitTaxes = line->Taxes[1] != Currency() || line->Taxes[2] != Currency() || line->Taxes[3] != Currency();
    if (splitTaxes && value != 0 && value != line->ResTax.toCents()) {
        // Split taxes go whole or not at all: the full tax is taken.
        MessagePresenter::instance().showError(this, tr("Full tax amount or no tax amount must be invoiced."));
        value = line->ResTax.toCents();
        setCents(eSaleTax, value);
    }
    if (value != open)
        line->FullAmount = false;
    line->SaleTax = Currency::fromCents(value);
    line->BookingKind = QStringLiteral("N");
    if (!line->Selected && value != open)
        line->Selected = true;
    saleTail();
}

// Follows the limits of the other sale amounts but ends in commissionAccepted instead of saleTail,
// because a commission changes the agents and its GST, not the sale total.
void TfmInvoice::ValidateSaleComm()
{
    InvoiceBookingLine *line = currentLine();
    if (!line || !exclusive(eSaleComm, true))
        return;
    const qint64 value = centsIn(eSaleComm);
    const qint64 open = centsIn(eNonInvComm);
    if (value > line->NonInvComm.toCents())
        return refuse(eSaleComm, tr("Invoice Commission cannot be greater than Non-Invoice Commission."), open);
    if (line->IssuedThroughARC && value != open)
        return refuse(eSaleComm, tr("Cannot make partial payments for ") + m_context.ArcCaption + u'.', open);
    if (line->Adjustment != Currency() && value > 0 && value != open)
        return refuse(eSaleComm, tr("Cannot partially invoice Commission. Markup/Discount exists."), open);
    if (value != open)
        line->FullAmount = false;
    line->SaleComm = Currency::fromCents(value);
    commissionAccepted(value, true);
}

// A refund is limited by what was invoiced to date, not by what is open. The editor keeps the
// typed 40.00 while the line stores -40.00, so code reading the line must expect the minus sign.
void TfmInvoice::ValidateRefundBase()
{
    InvoiceBookingLine *line = currentLine();
    if (!line || !exclusive(eRefundBase, false))
        return;
    const qint64 value = centsIn(eRefundBase);
    if (value > line->InvToDateBase.toCents())
        return refuse(eRefundBase, tr("Refund Base cannot be greater than Invoice Base."), centsIn(eInvToDateBase));
    if (value != centsIn(eInvToDateBase))
        line->FullAmount = false;
    line->RefundBase = Currency::fromCents(-value);
    refundTail();
}

void TfmInvoice::ValidateRefundGST()
{
    InvoiceBookingLine *line = currentLine();
    if (!line || !exclusive(eRefundGST, false))
        return;
    const qint64 value = centsIn(eRefundGST);
    if (value > line->InvToDateGST.toCents())
        return refuse(eRefundGST, tr("Refund GST cannot be greater than Invoice GST."), centsIn(eInvToDateGST));
    if (value != centsIn(eInvToDateGST))
        line->FullAmount = false;
    line->RefundGST = Currency::fromCents(-value);
    refundTail();
}

// The whole-or-nothing rules for ARC lines and split taxes are not applied here; any part of the
// invoiced tax may be refunded.
void TfmInvoice::ValidateRefundTax()
{
    InvoiceBookingLine *line = currentLine();
    if (!line || !exclusive(eRefundTax, false))
        return;
    const qint64 value = centsIn(eRefundTax);
    if (value > line->InvToDateTax.toCents())
        return refuse(eRefundTax, tr("Refund Tax cannot be greater than Invoice Tax."), centsIn(eInvToDateTax));
    if (value != centsIn(eInvToDateTax))
        line->FullAmount = false;
    line->RefundTax = Currency::fromCents(-value);
    refundTail();
}

void TfmInvoice::ValidateRefundComm()
{
    InvoiceBookingLine *line = currentLine();
    if (!line || !exclusive(eRefundComm, false))
        return;
    const qint64 value = centsIn(eRefundComm);
    if (value > line->InvToDateComm.toCents())
        return refuse(eRefundComm, tr("Refund Comm cannot be greater than Invoice Comm."), centsIn(eInvToDateComm));
    if (value != centsIn(eInvToDateComm))
        line->FullAmount = false;
    line->RefundComm = Currency::fromCents(-value);
    // The positive value is passed on, although the line has just stored the negative one.
    commissionAccepted(value, false);
}

// Makes the editors match the chosen kind and, with writeLine, copies them to the line.
// m_fromEnable is set throughout, so a click handler reached meanwhile does not call back into
// this method.
void TfmInvoice::SetSaleOrRefund(bool sale, bool writeLine)
{
    FlagScope fromEnable(m_fromEnable);
    const std::array<QLineEdit *, 4> saleEdits{eSaleBase, eSaleGST, eSaleTax, eSaleComm};
    const std::array<QLineEdit *, 4> refundEdits{eRefundBase, eRefundGST, eRefundTax, eRefundComm};
    const std::array<QLineEdit *, 4> openEdits{eNonInvBase, eNonInvGST, eNonInvTax, eNonInvComm};
    const std::array<QLineEdit *, 4> invoicedEdits{eInvToDateBase, eInvToDateGST, eInvToDateTax, eInvToDateComm};
    // Exclusivity is lifted because an exclusive group would not let its checked button be
    // unchecked.
    m_kindGroup->setExclusive(false);
    rbSale->setChecked(sale);
    rbRefund->setChecked(!sale);
    m_kindGroup->setExclusive(true);
    const auto &chosen = sale ? saleEdits : refundEdits;
    const auto &other = sale ? refundEdits : saleEdits;
    QLineEdit *chosenTotal = sale ? eSaleTotal : eRefundTotal;
    // The side not chosen is emptied, which lets exclusive() accept amounts on the other one, and
    // locked, so that typing there cannot switch the kind. ClearSaleAndRefund unlocks both sides
    // again.
    for (QLineEdit *edit : other) {
        setCents(edit, 0);
        edit->setReadOnly(true);
    }
    setCents(sale ? eRefundTotal : eSaleTotal, 0);
    if (!m_isLoading) {
        const auto &source = sale ? openEdits : invoicedEdits;
        qint64 total = 0;
        // The arrays pair up by index, so all four must keep the order base, GST, tax, commission.
        // Index 3, the commission, is copied but left out of the total.
        for (std::size_t i = 0; i < 4; ++i) {
            setCents(chosen[i], centsIn(source[i]));
            if (i < 3)
                total += centsIn(source[i]);
        }
        setCents(chosenTotal, total);
    }
    for (QLineEdit *edit : chosen)
        edit->setReadOnly(false);
    cbShowAsPaidSale->setEnabled(sale);
    cbShowAsPaidRefund->setEnabled(!sale);
    InvoiceBookingLine *line = currentLine();
    if (!writeLine || !line)
        return;
    // Both sides are written, so the zeros of the side not chosen erase what the line held for the
    // other kind. Refund amounts are negated on the way.
    line->SaleBase = Currency::fromCents(centsIn(eSaleBase));
    line->SaleTax = Currency::fromCents(centsIn(eSaleTax));
    line->SaleComm = Currency::fromCents(centsIn(eSaleComm));
    line->RefundBase = Currency::fromCents(-centsIn(eRefundBase));
    line->RefundTax = Currency::fromCents(-centsIn(eRefundTax));
    line->RefundComm = Currency::fromCents(-centsIn(eRefundComm));
    if (!m_context.UsEdition) {
        line->SaleGST = Currency::fromCents(centsIn(eSaleGST));
        line->RefundGST = Currency::fromCents(-centsIn(eRefundGST));
    }
    if (submitToSelected())
        UpdateInvoiceTotals();
}

// Returns the editors to the undecided state, in which typing into either side chooses the kind.
// The line itself is not changed.
void TfmInvoice::ClearSaleAndRefund()
{
    m_kindGroup->setExclusive(false);
    rbSale->setChecked(false);
    rbRefund->setChecked(false);
    m_kindGroup->setExclusive(true);
    for (QLineEdit *edit : {eSaleBase, eSaleGST, eSaleTax, eSaleComm, eRefundBase, eRefundGST, eRefundTax,
                            eRefundComm}) {
        setCents(edit, 0);
        edit->setReadOnly(false);
    }
}

// The GST editors are switched only outside the US edition; in that edition this method leaves
// their visibility as it is.
void TfmInvoice::ShowRefundBox(bool visible)
{
    for (QWidget *w : m_refundBox)
        w->setVisible(visible);
    if (!m_context.UsEdition) {
        eInvToDateGST->setVisible(visible);
        eRefundGST->setVisible(visible);
    }
}

void TfmInvoice::SetAmountEditorsEnabled(bool enabled)
{
    // The element type is spelled out because radio buttons and line edits give no common type to
    // deduce.
    for (QWidget *w : std::initializer_list<QWidget *>{rbSale, rbRefund, eSaleBase, eSaleGST, eSaleTax, eSaleComm,
                                                       eRefundBase, eRefundGST, eRefundTax, eRefundComm})
        w->setEnabled(enabled);
}

void TfmInvoice::TakePaidAmount(Currency amount)
{
    for (QLineEdit *edit : {eSaleBase, eSaleGST, eSaleTax, eSaleComm, eSaleTotal, eRefundBase, eRefundGST, eRefundTax,
                            eRefundComm, eRefundTotal})
        setCents(edit, 0);
    if (rbSale->isChecked()) {
        setCents(eSaleBase, amount.toCents());
        ValidateSaleBase();
    } else {
        setCents(eRefundBase, amount.toCents());
        ValidateRefundBase();
    }
}

// The order matters: SetSaleOrRefund fills the commission editor and the line, ApplySaleDefaults
// prices the default agents from that editor, and ReRateAgentDefault then reprices from the line.
// When the call comes with m_fromEnable set, the amounts are taken as already in place.
void TfmInvoice::SaleBookingClicked()
{
    const int row = currentRow();
    if (m_isShowing || row < 0)
        return;
    if (!m_fromEnable)
        SetSaleOrRefund(true, true);
    InvoiceBookingLine &line = m_lines->Line(row);
    line.BookingKind = QStringLiteral("N");
    line.Selected = true;
    ApplyInvoicePayment(row);
    ApplySaleDefaults();
    if (submitToSelected())
        UpdateInvoiceTotals();
    // Summed from the editors because eSaleTotal is not refilled when typing chose the kind and
    // m_isLoading held the copying back.
    const Currency total = Currency::fromCents(centsIn(eSaleBase) + centsIn(eSaleGST) + centsIn(eSaleTax));
    if (line.FollowsInvoicePayment && m_selectPay->UpdateTPaymtAmount(row + 1, total))
        setBookingPaymentCaption(total);
    // Must follow ApplySaleDefaults, which deletes the line's agent rows and builds new ones; an
    // earlier repricing would be lost with them.
    ReRateAgentDefault(row);
    m_lines->LineChanged(row);
}

// Mirrors the sale's steps with BookingKind Y. No ReRateAgentDefault follows, so the agents keep
// the rates and amounts that ApplyRefundDefaults fetched from the earlier sale.
void TfmInvoice::RefundBookingClicked()
{
    const int row = currentRow();
    if (m_isShowing || row < 0)
        return;
    if (!m_fromEnable)
        SetSaleOrRefund(false, true);
    InvoiceBookingLine &line = m_lines->Line(row);
    line.BookingKind = QStringLiteral("Y");
    line.Selected = true;
    ApplyInvoicePayment(row);
    ApplyRefundDefaults();
    if (submitToSelected())
        UpdateInvoiceTotals();
    // Adds up the positive editor amounts, so the followed payment and its caption show the refund
    // without a minus sign.
    const Currency total = Currency::fromCents(centsIn(eRefundBase) + centsIn(eRefundGST) + centsIn(eRefundTax));
    if (line.FollowsInvoicePayment && m_selectPay->UpdateTPaymtAmount(row + 1, total))
        setBookingPaymentCaption(total);
    m_lines->LineChanged(row);
}
