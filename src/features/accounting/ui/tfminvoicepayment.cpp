// Submit-to, travel type and the invoice's own form of payment on the
// invoice window: how the invoice payment becomes a line's planned payment.

#include "features/accounting/ui/tfminvoice.h"

#include "data/numberformat.h"
#include "features/accounting/client/invoicesubmitto.h"
#include "features/accounting/client/tdmlocalinvoice.h"
#include "features/accounting/client/tdmlocalpayment.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/profiles/client/tdmselectprofilecardsclient.h"
#include "data/dataset/field.h"
#include "client/tdmbaselocaldatasnap.h"
#include "features/accounting/ui/invoicebookingmodel.h"
#include "features/accounting/ui/tfminvoicebookpayment.h"
#include "features/rescards/client/tdmselectpaymentclient.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "data/cardnumbers.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"
#include "util/lookuplist.h"

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The combo box and m_travelTypes are filled from the same list. With no travel type client both
// stay empty and SubmitToDefExist stays false, which keeps TravelTypeChosen from looking up a
// default submit-to.
void TfmInvoice::LoadTravelTypes()
{
    m_travelTypes.clear();
    cbTravelType->clear();
    SubmitToDefExist = false;
    if (!m_context.TravelTypes)
        return;
    SubmitToDefExist = m_context.TravelTypes->GetSubmitToDefExist();
    LookupList types;
    m_context.TravelTypes->GetTravelTypePerCat(types, -1);
    for (const LookupList::Item &type : types) {
        m_travelTypes.emplace_back(type.text, type.object);
        cbTravelType->addItem(type.text, type.object);
    }
}

// Matches the exact text and returns the first hit. -1 means unknown; 0 still counts as a found
// number for TravelTypeChosen.
qint64 TfmInvoice::travelTypeNumber(const QString &name) const
{
    for (const auto &[text, number] : m_travelTypes)
        if (text == name)
            return number;
    return -1;
}

// Carries a chosen travel type through to the line's payment, submit-to, shown-as-paid flag, agent
// rate and vendor due date. The order matters, as later steps read what earlier ones wrote into
// the line. Nothing happens while m_isShowing is set or without a current line.
void TfmInvoice::TravelTypeChosen(const QString &text)
{
    const int row = currentRow();
    if (m_isShowing || row < 0)
        return;
    InvoiceBookingLine &line = m_lines->Line(row);
    const qint64 lineNo = row + 1;
    line.TravelTypeName = text;
    line.Selected = true;
    // The payment is planned before the due date is defaulted, because DefaultVendorDueDate asks
    // whether the line has a non-card payment.
    applyInvoicePayment(line, lineNo);
    const qint64 typeNo = travelTypeNumber(text);
    // A text that is no known travel type is kept as the line's name, but the type number,
    // submit-to and due date stay as they were.
    if (typeNo >= 0) {
        line.TravelTypeNo = typeNo;
        const QString vaviRezez = InvoiceSubmitTo::VaviRezezText();
        if (!line.IssuedThroughARC && SubmitToDefExist && m_context.TravelTypes) {
            cbSubmitTo->setCurrentIndex(
                cbSubmitTo->findText(m_context.TravelTypes->GetDefaultSubmitToForTravelType(typeNo)));
            // findText gives -1 when the type's default is not among the offered choices. The line
            // then loses its submit-to and its shown-as-paid flag instead of keeping those of the
            // previous type.
            if (cbSubmitTo->currentIndex() < 0) {
                SetShowAsPaid(false);
                line.ShowAsPaid.clear();
                line.SubmitTo.clear();
            } else {
                line.SubmitTo = cbSubmitTo->currentText();
                SetShowAsPaid(line.SubmitTo == vaviRezez);
            }
        } else {
            cbSubmitTo->setCurrentIndex(cbSubmitTo->findText(line.SubmitTo));
        }
        // This runs after both branches, so it also covers an ARC line that kept its submit-to.
        // The travel type's own print setting has the last word over the flag set above.
        if (line.SubmitTo == vaviRezez && m_context.TravelTypes) {
            const bool paid = m_context.TravelTypes->GetVaviRezezPrintForTravelType(typeNo) == QLatin1String("Y");
            cbShowAsPaidSale->setChecked(paid);
            cbShowAsPaidRefund->setChecked(paid);
            line.ShowAsPaid = paid ? QStringLiteral("Y") : QStringLiteral("N");
        }
        ReRateAgentDefault(row);
        DefaultVendorDueDate(line, lineNo);
    }
    ShowVendorDueDate(row);
    m_lines->LineChanged(row);
    UpdateInvoiceTotals();
}

void TfmInvoice::ShowAsPaidClicked()
{
    const int row = currentRow();
    if (m_isShowing || row < 0)
        return;
    InvoiceBookingLine &line = m_lines->Line(row);
    line.ShowAsPaid = cbShowAsPaidSale->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    // "N" removes the line's payments; "Y" plans the invoice payment again if the line has none.
    refreshPaymentState(line, row + 1);
    m_lines->LineChanged(row);
}

// Brings the line's planned payments in step with its submit-to and ShowAsPaid, which must be set
// beforehand. Because "N" deletes the payments, a later "Y" finds none and applyInvoicePayment can
// plan a new one. lineNo is the model row plus one, as in all payment calls here.
void TfmInvoice::refreshPaymentState(InvoiceBookingLine &line, qint64 lineNo)
{
    // A commission-tracking line not shown as paid carries no payment.
    if (line.SubmitTo == InvoiceSubmitTo::VaviRezezText() && line.ShowAsPaid == QLatin1String("N")) {
        m_selectPay->DeleteTPaymt(lineNo);
        setBookingPaymentCaption(Currency());
        return;
    }
    applyInvoicePayment(line, lineNo);
}

void TfmInvoice::PaymentFormChanged()
{
    const int form = cbPaymentForm->currentData().toInt();
    const bool card = form == TdmSelectPaymentClient::CreditCard || form == TdmSelectPaymentClient::CCMerchant
                      || form == TdmSelectPaymentClient::DebitCard;
    // Both numbers are emptied so that a check number is not carried over to a card form, or the
    // reverse.
    edCheckNumber->clear();
    cbCCNumber->clearEditText();
    // Visibility has to be settled before RefreshLinePayments, since invoicePaymentNumber picks
    // the edit to read by whether edCheckNumber is shown.
    edCheckNumber->setVisible(!card);
    cbCCNumber->setVisible(card);
    RefreshLinePayments();
}

// Plans the invoice's form of payment anew on the lines that follow it. Lines with payments of
// their own have FollowsInvoicePayment false and are left alone, so a new form or number never
// overwrites what was booked by hand.
void TfmInvoice::RefreshLinePayments()
{
    const int form = cbPaymentForm->currentData().toInt();
    const InvoicePaymentNumber number = invoicePaymentNumber();
    const QString vaviRezez = InvoiceSubmitTo::VaviRezezText();
    for (int row = 0; row < m_lines->rowCount(); ++row) {
        InvoiceBookingLine &line = m_lines->Line(row);
        const qint64 lineNo = row + 1;
        // A commission-tracking line not shown as paid carries no payment of the invoice.
        if (line.SubmitTo == vaviRezez && line.ShowAsPaid == QLatin1String("N")) {
            line.FollowsInvoicePayment = false;
            continue;
        }
        if (!line.FollowsInvoicePayment)
            continue;
        // The old payment goes first in any case. With no form chosen (index 0 or -1) nothing
        // replaces it, and the line is left without a payment.
        m_selectPay->DeleteTPaymt(lineNo);
        if (cbPaymentForm->currentIndex() > 0) {
            // A refund's payment is the positive amount paid back.
            const Currency amount = line.BookingKind != QLatin1String("Y")
                                        ? line.SaleBase + line.SaleTax + line.SaleGST
                                        : Currency() - (line.RefundBase + line.RefundTax + line.RefundGST);
            // For a refund of RefundBase -100.00 and RefundTax -8.00 the amount is 0 - (-108.00) =
            // 108.00. number.Card carries the key of a client's card or the sealed text of a typed
            // one; both are unset when there is neither.
            m_selectPay->DefaultTPaymt(lineNo, form, number.Shown, line.VendorCurrency, m_context.AgencyCurrency,
                                       dtIssueDate->date().startOfDay(), number.Expire, amount, line.ConvRate, true,
                                       line.ForeignCurrency, {}, number.Card);
        }
        DefaultVendorDueDate(line, lineNo);
        m_lines->LineChanged(row);
    }
    const int row = currentRow();
    if (row >= 0) {
        const Currency paid = m_selectPay->CalculateTPaymtTotal(row + 1);
        // A negative total is shown as zero.
        setBookingPaymentCaption(paid < Currency() ? Currency() : paid);
        ShowVendorDueDate(row);
    }
}

// Sets the invoice's starting form and number, beginning with the configured default form. The
// form has to be chosen before the number is filled in, and the lines are refreshed again
// afterwards, because the first refresh ran with an empty number.
void TfmInvoice::ApplyDefaultInvoicePayment()
{
    int form = m_context.DefaultPaymentForm;
    QString number;
    // A single line that came with a payment of the reservation takes it as the invoice payment.
    if (m_lines->rowCount() == 1 && m_selectPay->BookingHasPaymt(1)) {
        // Marking the line as following lets RefreshLinePayments replace the reservation's payment
        // with the invoice's. Without it the line would count as having its own payment and be
        // skipped.
        m_lines->Line(0).FollowsInvoicePayment = true;
        int own = -1;
        // own stays -1 when no form is reported, and the configured default form is then kept.
        m_selectPay->GetResDefaultPay(1, own, number);
        if (own >= 0)
            form = own;
    }
    const int index = cbPaymentForm->findData(form);
    // Choosing the form spreads it over the lines (PaymentFormChanged) and empties both number edits.
    cbPaymentForm->setCurrentIndex(index < 0 ? 0 : index);
    // Setting the index a combo box already has emits no change signal, so PaymentFormChanged may
    // not have run. The check edit is therefore shown here for the case without a form.
    if (cbPaymentForm->currentIndex() <= 0) {
        edCheckNumber->show();
        cbCCNumber->hide();
    }
    if (!number.isEmpty()) {
        if (InvoicePaymentShares::IsCardForm(form))
            cbCCNumber->setEditText(number);
        else if (edCheckNumber->isVisibleTo(this))
            edCheckNumber->setText(number);
        RefreshLinePayments();
    } else if (InvoicePaymentShares::IsCardForm(form) && cbCCNumber->count() > 0) {
        // A card form without a number of its own takes the client's first card.
        cbCCNumber->setCurrentIndex(0);
        RefreshLinePayments();
    }
    if (m_context.TripBalanceDueOption == 1) {
        const QDateTime earliest = m_rescard.GetEarliestFinalPayDueDate();
        if (earliest.isValid()) {
            EarliestFinalPayDueDate = earliest.date();
            vlTripBalDueDate->SetDate(EarliestFinalPayDueDate);
        }
    }
    const int row = currentRow();
    if (row >= 0) {
        const Currency paid = m_selectPay->CalculateTPaymtTotal(row + 1);
        setBookingPaymentCaption(paid < Currency() ? Currency() : paid);
    }
}

// The caption decides everything: an empty one hides label and editor and clears the editor's
// date. Refund lines get none, and a supplier line gets one only while it has a non-card payment,
// so call this again after payments or submit-to change.
void TfmInvoice::ShowVendorDueDate(int row)
{
    if (row < 0 || row >= m_lines->rowCount())
        return;
    const InvoiceBookingLine &line = m_lines->Line(row);
    QString caption;
    if (line.BookingKind != QLatin1String("Y")) {
        if (line.SubmitTo == InvoiceSubmitTo::SupplierText() && m_selectPay->HasNonCCPayment(row + 1))
            caption = tr("Due to Vendor");
        else if (line.SubmitTo == InvoiceSubmitTo::VaviRezezText())
            caption = tr("Due from Vendor");
    }
    lDueVendor->setText(caption);
    lDueVendor->setVisible(!caption.isEmpty());
    deDueVendor->setVisible(!caption.isEmpty());
    deDueVendor->SetDate(caption.isEmpty() ? QDate() : line.VendorDueDate);
}

void TfmInvoice::VendorDueDateLeft()
{
    const int row = currentRow();
    // A hidden editor holds a null date put there by ShowVendorDueDate; taking it over would wipe
    // the line's stored date.
    if (m_isShowing || row < 0 || !deDueVendor->isVisibleTo(this))
        return;
    // Date() throws on text that is no date. The line then keeps its former date and the focus
    // goes back to the editor.
    try {
        m_lines->Line(row).VendorDueDate = deDueVendor->Date();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
        deDueVendor->setFocus();
        return;
    }
    m_lines->LineChanged(row);
}

QDate TfmInvoice::TripBalanceDueDate()
{
    return vlTripBalDueDate->Date();
}

// Only fills a gap for supplier lines: a valid date already on the line stays. Commission-tracking
// lines lose theirs, and refunds and other submit-to choices are not touched.
void TfmInvoice::DefaultVendorDueDate(InvoiceBookingLine &line, qint64 lineNo)
{
    if (line.BookingKind == QLatin1String("Y"))
        return;
    if (line.SubmitTo == InvoiceSubmitTo::SupplierText() && m_selectPay->HasNonCCPayment(lineNo)) {
        if (!line.VendorDueDate.isValid()) {
            // While nothing of the line has been invoiced, the open amount equals the reserved
            // one. With 450.00 reserved and 450.00 open the deposit date is taken; with 150.00
            // open the final payment date is.
            const bool firstInvoice = line.NonInvBase + line.NonInvTax == line.ResBase + line.ResTax;
            line.VendorDueDate = firstInvoice ? line.DepositDueDate : line.FinalPaymentDueDate;
        }
    } else if (line.SubmitTo == InvoiceSubmitTo::VaviRezezText()) {
        line.VendorDueDate = QDate();
    }
}

void TfmInvoice::IssueDateLeft()
{
    if (!dtIssueDate->date().isValid())
        dtIssueDate->setDate(QDate::currentDate());
    // The planned payments are dated with the issue date, so they have to move along when it
    // changes.
    m_selectPay->UpdateTPaymtDate(dtIssueDate->date().startOfDay());
}

void TfmInvoice::ApplyInvoicePayment(int row)
{
    if (row < 0 || row >= m_lines->rowCount())
        return;
    applyInvoicePayment(m_lines->Line(row), row + 1);
    m_lines->LineChanged(row);
}

// Plans the invoice payment for a line that has none; a line with a payment keeps it whether or
// not it follows the invoice. RefreshLinePayments is the one that replaces payments.
void TfmInvoice::applyInvoicePayment(InvoiceBookingLine &line, qint64 lineNo)
{
    const int form = cbPaymentForm->currentData().toInt();
    if ((!line.FollowsInvoicePayment && m_selectPay->BookingHasPaymt(lineNo)) || cbPaymentForm->currentIndex() <= 0)
        return;
    const InvoicePaymentNumber number = invoicePaymentNumber();
    const Currency amount = line.SaleBase + line.SaleTax + line.SaleGST;
    // A line that already has a payment keeps it.
    if (m_selectPay->BookingHasPaymt(lineNo))
        return;
    // If no payment could be planned, the line is not marked as following and the caption stays.
    if (!m_selectPay->DefaultTPaymt(lineNo, form, number.Shown, line.VendorCurrency, m_context.AgencyCurrency,
                                    dtIssueDate->date().startOfDay(), number.Expire, amount, line.ConvRate, true,
                                    line.ForeignCurrency, {}, number.Card))
        return;
    // From here on a change of the invoice's form or number reaches this line through
    // RefreshLinePayments.
    line.FollowsInvoicePayment = true;
    // The caption belongs to the selected line. The addresses are compared, so the caller must
    // pass the line held by m_lines and not a copy.
    if (currentLine() == &line)
        setBookingPaymentCaption(amount);
}

void TfmInvoice::ConvRateChanged()
{
    const int row = currentRow();
    if (m_isShowing || row < 0)
        return;
    // Text that cannot be read counts as zero and is refused with the same message; the line keeps
    // its former rate.
    const Currency rate = ReadCurrency(eConvRate->text()).value_or(Currency());
    // The rate is kept in ten-thousandths, which is how Currency holds a value of 1.0.
    if (rate == Currency()) {
        MessagePresenter::instance().showError(this, tr("Conversion Rate cannot be zero."));
        eConvRate->setFocus();
        return;
    }
    InvoiceBookingLine &line = m_lines->Line(row);
    // A typed 1.25 is stored as 12500. The line's payments get the new rate before the totals are
    // computed again.
    line.ConvRate = rate.raw();
    m_selectPay->UpdateTPaymtConvRate(row + 1, line.ConvRate);
    m_lines->LineChanged(row);
    UpdateInvoiceTotals();
}

// Opens the payment dialog for the current line and takes over its outcome. The dialog works
// directly on m_selectPay, so after OK the payments are already in place and only the line and the
// window have to follow.
void TfmInvoice::BookingPaymentClicked()
{
    const int row = currentRow();
    if (row < 0)
        return;
    MessagePresenter &messages = MessagePresenter::instance();
    // With refunds included, the choice of sale or refund decides which amount the payments are
    // checked against, so one must be made first.
    if (cbIncludeRefunds->isChecked() && !rbSale->isChecked() && !rbRefund->isChecked()) {
        messages.showInformation(this, tr("Select Sale or Refund for booking."));
        return;
    }
    InvoiceBookingLine &line = m_lines->Line(row);
    const qint64 lineNo = row + 1;
    const bool sale = rbSale->isChecked();
    TfmInvoiceBookPayment dialog(*m_selectPay, m_selectInv.get(), this);
    dialog.FBookingNo = lineNo;
    dialog.FDatePaid = dtIssueDate->date().startOfDay();
    // A refund is handed over as a positive amount, while the base below keeps its sign. A sale
    // with a negative total, say -50.00, is still flagged as a refund through FIsRefund.
    dialog.FInvAmount = sale ? line.SaleBase + line.SaleTax + line.SaleGST
                             : Currency() - (line.RefundBase + line.RefundTax + line.RefundGST);
    dialog.FInvBaseAmount = sale ? line.SaleBase : line.RefundBase;
    dialog.FIsArcBooking = line.IssuedThroughARC;
    dialog.FCCPaymentOnly = line.SubmitTo == InvoiceSubmitTo::VaviRezezText() && line.ShowAsPaid == QLatin1String("Y");
    dialog.FCurrCode = line.VendorCurrency;
    dialog.FAgencyCurrCode = m_context.AgencyCurrency;
    dialog.FConvRate = line.ConvRate;
    dialog.FShowForeignCurr = line.ForeignCurrency;
    dialog.FIsRefund = line.BookingKind == QLatin1String("Y") || (sale && dialog.FInvAmount < Currency());
    dialog.FVoucherPayAllowed = m_context.VoucherPayAllowed;
    dialog.FDebitCardOffered = m_context.CanadaEdition;
    dialog.ArcCaption = m_context.ArcCaption;
    dialog.FSealCardNumber = [this](const QString &number) { return dmInv().DMPayment().SealCardNumber(number); };
    const bool accepted = dialog.ShowForLine();
    if (!accepted)
        return;
    const Currency paid = dialog.PaymentTotal();
    setBookingPaymentCaption(paid);
    // Once payments were edited by hand the line stops following the invoice payment; otherwise
    // the next change of form would delete them.
    if (dialog.FDSChange) {
        line.FollowsInvoicePayment = false;
        // The amounts can be edited only while the line has no payment, so that they cannot drift
        // from what was paid. Deleting the last payment in the dialog opens them again.
        if (!m_selectPay->BookingHasPaymt(lineNo)) {
            SetAmountEditorsEnabled(true);
        } else {
            if (dialog.FUpdateInvAmt)
                TakePaidAmount(paid);
            SetAmountEditorsEnabled(false);
        }
        DefaultVendorDueDate(line, lineNo);
        ShowVendorDueDate(row);
        line.Selected = true;
        // What the lines pay by voucher is off the client's voucher balance.
        if (VoucherBal > Currency())
            lVoucherBalance->setText(FormatCents((VoucherBal - m_selectPay->GetVoucherPaymnt()).toCents()));
    }
    m_lines->LineChanged(row);
    UpdateInvoiceTotals();
}

void TfmInvoice::LoadClientCards()
{
    cbCCNumber->clear();
    if (ProfileNo <= 0)
        return;
    // The list carries each card's mask, key and expiry; no whole number reaches this window.
    std::unique_ptr<TdmSelectProfileCardsClient> cards = CreateClientDM<TdmSelectProfileCardsClient>(m_manager);
    cards->PrepareQuery();
    cards->ParamByName(QStringLiteral("LookupValue")).setAsLargeInt(ProfileNo);
    cards->ParamByName(QStringLiteral("CardTypeCC")).setAsLargeInt(1);
    cards->RunQuery();
    DataSet &rows = cards->GetMainQueryDataset();
    for (rows.first(); !rows.eof(); rows.next()) {
        const Field &key = rows.fieldByName(QStringLiteral("CCNO"));
        if (key.isNull())
            continue;
        // The key is stored as the item's default data and the expiry one role further;
        // invoicePaymentNumber reads both back from there. Cards without a key were skipped above,
        // as they could not be charged by key.
        cbCCNumber->addItem(rows.fieldByName(QStringLiteral("CCNUMBERMASK")).asString(), key.asLargeInt());
        const Field &expires = rows.fieldByName(QStringLiteral("EXPDATE"));
        cbCCNumber->setItemData(cbCCNumber->count() - 1, expires.isNull() ? QDateTime() : expires.asDateTime(),
                                Qt::UserRole + 1);
    }
    // Qt selects the first item added to an empty combo box, so the selection is dropped here and
    // no card counts as chosen yet.
    cbCCNumber->setCurrentIndex(-1);
}

// True only for a number entered by hand: not the unchanged text of a list item, not a mask, and
// at least five digits. "1234" is therefore not treated as a card number and is never sealed.
bool TfmInvoice::cardTyped() const
{
    const QString text = cbCCNumber->currentText().trimmed();
    const int index = cbCCNumber->currentIndex();
    if (index >= 0 && text == cbCCNumber->itemText(index))
        return false;
    return !IsMaskedCardNumber(text) && ExtractCardDigits(text).size() >= 5;
}

TfmInvoice::InvoicePaymentNumber TfmInvoice::invoicePaymentNumber() const
{
    InvoicePaymentNumber number;
    // isVisibleTo also works while the window itself is still hidden, where isVisible would be
    // false for both edits.
    if (edCheckNumber->isVisibleTo(this)) {
        number.Shown = edCheckNumber->text();
        return number;
    }
    const QString text = cbCCNumber->currentText().trimmed();
    const int index = cbCCNumber->currentIndex();
    if (index >= 0 && text == cbCCNumber->itemText(index)) {
        // A card of the client: its key, and its expiry from the list.
        number.Shown = text;
        number.Card.CardNo = cbCCNumber->itemData(index).toLongLong();
        number.Expire = cbCCNumber->itemData(index, Qt::UserRole + 1).toDateTime();
        return number;
    }
    // A mask or a text too short for a card number is passed on as it stands, without key or
    // sealed text.
    if (!cardTyped()) {
        number.Shown = text;
        return number;
    }
    number.Shown = MaskCardNumber(text, CardTypeList().value_or(CardTypePrefixes{}));
    // Until the number is sealed the payments carry only its mask; leaving the edit seals it.
    if (text == m_sealedFrom)
        number.Card.Sealed = m_sealedText;
    return number;
}

// Seals a newly typed card number and spreads it over the lines. True means there is nothing left
// to seal, false that sealing failed and the user was told.
bool TfmInvoice::CardNumberEntered()
{
    const int form = cbPaymentForm->currentData().toInt();
    if (!InvoicePaymentShares::IsCardForm(form) || !cardTyped())
        return true;
    const QString text = cbCCNumber->currentText().trimmed();
    if (text == m_sealedFrom)
        return true;
    try {
        m_sealedText = dmInv().DMPayment().SealCardNumber(text);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
        return false;
    }
    // Remembered only after sealing succeeded, and before the refresh, since invoicePaymentNumber
    // compares the text with it to attach the sealed text.
    m_sealedFrom = text;
    RefreshLinePayments();
    return true;
}
