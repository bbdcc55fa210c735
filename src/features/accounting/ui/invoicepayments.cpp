// Submit-to, travel type and the invoice's own form of payment on the
// invoice window: how the invoice payment becomes a line's planned payment.
// Also what the window looks up besides the res card: the client's
// travelers for the lines' departments, the bank accounts' currencies and
// the branch's ARC number.

#include "features/accounting/ui/invoiceamountspanel.h"
#include "features/accounting/ui/invoicelineagents.h"
#include "features/accounting/ui/invoicepayments.h"

#include "data/numberformat.h"
#include "features/accounting/client/invoicesubmitto.h"
#include "features/accounting/client/tdmlocalinvoice.h"
#include "features/accounting/client/tdmlocalpayment.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/settings/client/tdmbranchclient.h"
#include "features/settings/client/tdmlocalbank.h"
#include "data/dataset/dataset.h"
#include "features/profiles/client/tdmselectprofilecardsclient.h"
#include "data/dataset/field.h"
#include "client/tdmbaselocaldatasnap.h"
#include "features/accounting/ui/invoicebookingmodel.h"
#include "features/accounting/ui/tfminvoicebookpayment.h"
#include "features/rescards/client/tdmselectpaymentclient.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "data/cardnumbers.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/settings/model/settingscolumns.h"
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

// The form is held by reference and must outlive this object. Lines, planned payments and widgets
// belong to the form; kept here are the travel type, traveler and bank lookups, the last sealed
// card number and the proposed trip balance date.
InvoicePayments::InvoicePayments(TfmInvoice &form)
    : m_form(form)
{
}

void InvoicePayments::LoadTravelTypes()
{
    // List and combo are emptied together, so a second load doesn't double the entries. Without a
    // TravelTypes source both stay empty and SubmitToDefExist stays false, so travelTypeNumber
    // answers -1 for every name.
    m_travelTypes.clear();
    m_form.cbTravelType->clear();
    m_form.SubmitToDefExist = false;
    if (!m_form.m_context.TravelTypes)
        return;
    m_form.SubmitToDefExist = m_form.m_context.TravelTypes->GetSubmitToDefExist();
    LookupList types;
    m_form.m_context.TravelTypes->GetTravelTypePerCat(types, -1);
    for (const LookupList::Item &type : types) {
        m_travelTypes.emplace_back(type.text, type.object);
        m_form.cbTravelType->addItem(type.text, type.object);
    }
}

// Exact, case-sensitive match on the loaded names; of two types with the same name the first
// loaded wins. TravelTypeChosen takes -1 as "unknown name".
qint64 InvoicePayments::travelTypeNumber(const QString &name) const
{
    for (const auto &[text, number] : m_travelTypes)
        if (text == name)
            return number;
    return -1;
}

void InvoicePayments::TravelTypeChosen(const QString &text)
{
    const int row = m_form.currentRow();
    // While m_isShowing is set, a change in the widgets is not taken as the user's and must not be
    // written to the line. A row below 0 means there is no current line.
    if (m_form.m_isShowing || row < 0)
        return;
    InvoiceBookingLine &line = m_form.m_lines->Line(row);
    const qint64 lineNo = row + 1;
    line.TravelTypeName = text;
    line.Selected = true;
    // This runs before the name is looked up, so a name that matches no type still selects the
    // line and plans its payment, but the line keeps its former TravelTypeNo and submit-to.
    applyInvoicePayment(line, lineNo);
    const qint64 typeNo = travelTypeNumber(text);
    if (typeNo >= 0) {
        line.TravelTypeNo = typeNo;
        const QString vaviRezez = InvoiceSubmitTo::VaviRezezText();
        // Only a line not issued through ARC takes the travel type's default submit-to; an ARC
        // line keeps its own and the combo is merely set to show it. A default that the combo
        // doesn't list gives findText -1, which deselects the combo and clears both the submit-to
        // and the "Show as Paid" flag of the line.
        if (!line.IssuedThroughARC && m_form.SubmitToDefExist && m_form.m_context.TravelTypes) {
            m_form.cbSubmitTo->setCurrentIndex(
                m_form.cbSubmitTo->findText(m_form.m_context.TravelTypes->GetDefaultSubmitToForTravelType(typeNo)));
            if (m_form.cbSubmitTo->currentIndex() < 0) {
                m_form.SetShowAsPaid(false);
                line.ShowAsPaid.clear();
                line.SubmitTo.clear();
            } else {
                line.SubmitTo = m_form.cbSubmitTo->currentText();
                m_form.SetShowAsPaid(line.SubmitTo == vaviRezez);
            }
        } else {
            m_form.cbSubmitTo->setCurrentIndex(m_form.cbSubmitTo->findText(line.SubmitTo));
        }
        // Tested after the submit-to has been settled above, so it covers a default just taken as
        // well as a value the line kept. Any answer other than "Y" counts as not paid, and the
        // sale and refund boxes are set alike.
        if (line.SubmitTo == vaviRezez && m_form.m_context.TravelTypes) {
            const bool paid =
                m_form.m_context.TravelTypes->GetVaviRezezPrintForTravelType(typeNo) == QLatin1String("Y");
            m_form.cbShowAsPaidSale->setChecked(paid);
            m_form.cbShowAsPaidRefund->setChecked(paid);
            line.ShowAsPaid = paid ? QStringLiteral("Y") : QStringLiteral("N");
        }
        // Both calls depend on what was set above: the agent's rates go by the line's new
        // TravelTypeNo, and the vendor due date goes by its submit-to and planned payments.
        m_form.agents().ReRateAgentDefault(row);
        DefaultVendorDueDate(line, lineNo);
    }
    ShowVendorDueDate(row);
    m_form.m_lines->LineChanged(row);
    m_form.UpdateInvoiceTotals();
}

void InvoicePayments::ShowAsPaidClicked()
{
    const int row = m_form.currentRow();
    if (m_form.m_isShowing || row < 0)
        return;
    InvoiceBookingLine &line = m_form.m_lines->Line(row);
    line.ShowAsPaid = m_form.cbShowAsPaidSale->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    refreshPaymentState(line, row + 1);
    m_form.m_lines->LineChanged(row);
}

// Switching "Show as Paid" to N deletes the line's payments and zeroes the caption. Switching back
// to Y goes through applyInvoicePayment, which finds no payment and so plans a new one, even if
// the line had stopped following the invoice payment.
void InvoicePayments::refreshPaymentState(InvoiceBookingLine &line, qint64 lineNo)
{
    // A commission-tracking line not shown as paid carries no payment.
    if (line.SubmitTo == InvoiceSubmitTo::VaviRezezText() && line.ShowAsPaid == QLatin1String("N")) {
        m_form.m_selectPay->DeleteTPaymt(lineNo);
        m_form.amounts().setBookingPaymentCaption(Currency());
        return;
    }
    applyInvoicePayment(line, lineNo);
}

void InvoicePayments::PaymentFormChanged()
{
    const int form = m_form.cbPaymentForm->currentData().toInt();
    const bool card = form == TdmSelectPaymentClient::CreditCard || form == TdmSelectPaymentClient::CCMerchant
                      || form == TdmSelectPaymentClient::DebitCard;
    // Both numbers are emptied, so a check number is not carried over to a card form or the
    // reverse. clearEditText leaves the combo's current index alone, which is why the readers of
    // the card edit compare its text with the item's text as well.
    m_form.edCheckNumber->clear();
    m_form.cbCCNumber->clearEditText();
    // The visibility is more than display: invoicePaymentNumber reads the check edit when it is
    // visible and the card combo otherwise. It therefore has to be right before
    // RefreshLinePayments runs.
    m_form.edCheckNumber->setVisible(!card);
    m_form.cbCCNumber->setVisible(card);
    RefreshLinePayments();
}

void InvoicePayments::RefreshLinePayments()
{
    const int form = m_form.cbPaymentForm->currentData().toInt();
    const InvoicePaymentNumber number = invoicePaymentNumber();
    const QString vaviRezez = InvoiceSubmitTo::VaviRezezText();
    for (int row = 0; row < m_form.m_lines->rowCount(); ++row) {
        InvoiceBookingLine &line = m_form.m_lines->Line(row);
        const qint64 lineNo = row + 1;
        // A commission-tracking line not shown as paid carries no payment of the invoice.
        if (line.SubmitTo == vaviRezez && line.ShowAsPaid == QLatin1String("N")) {
            // With the flag off, later changes of the form of payment pass this line by until the
            // flag is set again, as applyInvoicePayment does when it plans a payment.
            line.FollowsInvoicePayment = false;
            continue;
        }
        if (!line.FollowsInvoicePayment)
            continue;
        // The old payment goes first, so a following line never collects a second one when the
        // form, number or amounts change. With the blank form at index 0 nothing is planned in its
        // place.
        m_form.m_selectPay->DeleteTPaymt(lineNo);
        if (m_form.cbPaymentForm->currentIndex() > 0) {
            // A refund's payment is the positive amount paid back.
            const Currency amount = line.BookingKind != QLatin1String("Y")
                                        ? line.SaleBase + line.SaleTax + line.SaleGST
                                        : Currency() - (line.RefundBase + line.RefundTax + line.RefundGST);
            // The amount follows the line's kind. A sale of 100 with 8 tax and 2 GST plans 110; a
            // refund held as -100, -8 and -2 is turned round by the subtraction and plans 110 too.
            m_form.m_selectPay->DefaultTPaymt(lineNo, form, number.Shown, line.VendorCurrency,
                                              m_form.m_context.AgencyCurrency, m_form.dtIssueDate->date().startOfDay(),
                                              number.Expire, amount, line.ConvRate, true, line.ForeignCurrency, {},
                                              number.Card);
        }
        DefaultVendorDueDate(line, lineNo);
        m_form.m_lines->LineChanged(row);
    }
    const int row = m_form.currentRow();
    if (row >= 0) {
        // The caption doesn't go below zero: payments adding up to -20 are shown as 0.
        const Currency paid = m_form.m_selectPay->CalculateTPaymtTotal(row + 1);
        m_form.amounts().setBookingPaymentCaption(paid < Currency() ? Currency() : paid);
        ShowVendorDueDate(row);
    }
}

void InvoicePayments::ApplyDefaultInvoicePayment()
{
    int form = m_form.m_context.DefaultPaymentForm;
    QString number;
    // A single line that came with a payment of the reservation takes it as the invoice payment.
    if (m_form.m_lines->rowCount() == 1 && m_form.m_selectPay->BookingHasPaymt(1)) {
        // The flag has to be set before the form is chosen below, because RefreshLinePayments
        // replaces only the payments of lines that follow the invoice. The form and number are
        // also read here first, since that refresh deletes the payment they come from. If no form
        // is reported, own stays -1 and the agency's default stands.
        m_form.m_lines->Line(0).FollowsInvoicePayment = true;
        int own = -1;
        m_form.m_selectPay->GetResDefaultPay(1, own, number);
        if (own >= 0)
            form = own;
    }
    const int index = m_form.cbPaymentForm->findData(form);
    // Choosing the form spreads it over the lines (PaymentFormChanged) and empties both number edits.
    m_form.cbPaymentForm->setCurrentIndex(index < 0 ? 0 : index);
    // Qt sends no change signal when the combo already stands at the index being set, so
    // PaymentFormChanged may not have run for the blank form. The check edit is therefore shown
    // and the card combo hidden by hand.
    if (m_form.cbPaymentForm->currentIndex() <= 0) {
        m_form.edCheckNumber->show();
        m_form.cbCCNumber->hide();
    }
    // The number can go in only now, because choosing the form empties both edits. The payments
    // planned by that choice don't carry it yet, hence the second RefreshLinePayments.
    if (!number.isEmpty()) {
        if (InvoicePaymentShares::IsCardForm(form))
            m_form.cbCCNumber->setEditText(number);
        else if (m_form.edCheckNumber->isVisibleTo(&m_form))
            m_form.edCheckNumber->setText(number);
        RefreshLinePayments();
    } else if (InvoicePaymentShares::IsCardForm(form) && m_form.cbCCNumber->count() > 0) {
        // A card form without a number of its own takes the client's first card.
        m_form.cbCCNumber->setCurrentIndex(0);
        RefreshLinePayments();
    }
    if (m_form.m_context.TripBalanceDueOption == 1) {
        // Without a valid date the trip balance edit and EarliestFinalPayDueDate are left as they
        // are.
        const QDateTime earliest = m_form.m_rescard.GetEarliestFinalPayDueDate();
        if (earliest.isValid()) {
            EarliestFinalPayDueDate = earliest.date();
            m_form.vlTripBalDueDate->SetDate(EarliestFinalPayDueDate);
        }
    }
    const int row = m_form.currentRow();
    if (row >= 0) {
        const Currency paid = m_form.m_selectPay->CalculateTPaymtTotal(row + 1);
        m_form.amounts().setBookingPaymentCaption(paid < Currency() ? Currency() : paid);
    }
}

void InvoicePayments::ShowVendorDueDate(int row)
{
    if (row < 0 || row >= m_form.m_lines->rowCount())
        return;
    const InvoiceBookingLine &line = m_form.m_lines->Line(row);
    // The caption doubles as the switch: while it is empty, label and date edit are hidden and the
    // edit is emptied, though the line keeps its date. A supplier sale paid by card alone has no
    // non-card payment and ends up here.
    QString caption;
    if (line.BookingKind != QLatin1String("Y")) {
        if (line.SubmitTo == InvoiceSubmitTo::SupplierText() && m_form.m_selectPay->HasNonCCPayment(row + 1))
            caption = TfmInvoice::tr("Due to Vendor");
        else if (line.SubmitTo == InvoiceSubmitTo::VaviRezezText())
            caption = TfmInvoice::tr("Due from Vendor");
    }
    m_form.lDueVendor->setText(caption);
    m_form.lDueVendor->setVisible(!caption.isEmpty());
    m_form.deDueVendor->setVisible(!caption.isEmpty());
    m_form.deDueVendor->SetDate(caption.isEmpty() ? QDate() : line.VendorDueDate);
}

void InvoicePayments::VendorDueDateLeft()
{
    const int row = m_form.currentRow();
    // A hidden edit is skipped, since ShowVendorDueDate has emptied it and storing that would wipe
    // the line's date.
    if (m_form.m_isShowing || row < 0 || !m_form.deDueVendor->isVisibleTo(&m_form))
        return;
    try {
        // Date() throws on text that is no date. The line then keeps its previous date, and the
        // focus returns to the edit after the message.
        m_form.m_lines->Line(row).VendorDueDate = m_form.deDueVendor->Date();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(&m_form, messageOf(error));
        m_form.deDueVendor->setFocus();
        return;
    }
    m_form.m_lines->LineChanged(row);
}

QDate InvoicePayments::TripBalanceDueDate()
{
    return m_form.vlTripBalDueDate->Date();
}

void InvoicePayments::DefaultVendorDueDate(InvoiceBookingLine &line, qint64 lineNo)
{
    if (line.BookingKind == QLatin1String("Y"))
        return;
    // The planned payments decide here, so callers put the line's payment in place first.
    if (line.SubmitTo == InvoiceSubmitTo::SupplierText() && m_form.m_selectPay->HasNonCCPayment(lineNo)) {
        // Only a missing date is filled in, so one already on the line survives. With a
        // reservation of 1,000 plus 100 tax, an uninvoiced rest of 1,100 equals the whole and
        // gives the deposit date; once 300 is invoiced the rest is 800 and the final payment date
        // applies.
        if (!line.VendorDueDate.isValid()) {
            const bool firstInvoice = line.NonInvBase + line.NonInvTax == line.ResBase + line.ResTax;
            line.VendorDueDate = firstInvoice ? line.DepositDueDate : line.FinalPaymentDueDate;
        }
    } else if (line.SubmitTo == InvoiceSubmitTo::VaviRezezText()) {
        line.VendorDueDate = QDate();
    }
}

void InvoicePayments::IssueDateLeft()
{
    if (!m_form.dtIssueDate->date().isValid())
        m_form.dtIssueDate->setDate(QDate::currentDate());
    // This dates the payments already planned. Those planned later read the edit themselves, so
    // both carry the same start of day.
    m_form.m_selectPay->UpdateTPaymtDate(m_form.dtIssueDate->date().startOfDay());
}

void InvoicePayments::ApplyInvoicePayment(int row)
{
    if (row < 0 || row >= m_form.m_lines->rowCount())
        return;
    applyInvoicePayment(m_form.m_lines->Line(row), row + 1);
    m_form.m_lines->LineChanged(row);
}

// Plans a payment only for a line that has none; it never updates an existing one, which is left
// to RefreshLinePayments. If DefaultTPaymt reports false, neither the flag nor the caption
// changes.
void InvoicePayments::applyInvoicePayment(InvoiceBookingLine &line, qint64 lineNo)
{
    const int form = m_form.cbPaymentForm->currentData().toInt();
    if ((!line.FollowsInvoicePayment && m_form.m_selectPay->BookingHasPaymt(lineNo))
        || m_form.cbPaymentForm->currentIndex() <= 0)
        return;
    const InvoicePaymentNumber number = invoicePaymentNumber();
    const Currency amount = line.SaleBase + line.SaleTax + line.SaleGST;
    // A line that already has a payment keeps it.
    if (m_form.m_selectPay->BookingHasPaymt(lineNo))
        return;
    if (!m_form.m_selectPay->DefaultTPaymt(lineNo, form, number.Shown, line.VendorCurrency,
                                           m_form.m_context.AgencyCurrency, m_form.dtIssueDate->date().startOfDay(),
                                           number.Expire, amount, line.ConvRate, true, line.ForeignCurrency, {},
                                           number.Card))
        return;
    line.FollowsInvoicePayment = true;
    // The current line is recognised by its address, so callers must pass the line held in m_lines
    // and not a copy of it.
    if (m_form.currentLine() == &line)
        m_form.amounts().setBookingPaymentCaption(amount);
}

void InvoicePayments::ConvRateChanged()
{
    const int row = m_form.currentRow();
    if (m_form.m_isShowing || row < 0)
        return;
    // Text that can't be read as a number becomes zero and is refused below just like a typed 0,
    // leaving the line's old rate in place.
    const Currency rate = ReadCurrency(m_form.eConvRate->text()).value_or(Currency());
    // The rate is kept in ten-thousandths, which is how Currency holds a value of 1.0.
    if (rate == Currency()) {
        MessagePresenter::instance().showError(&m_form, TfmInvoice::tr("Conversion Rate cannot be zero."));
        m_form.eConvRate->setFocus();
        return;
    }
    InvoiceBookingLine &line = m_form.m_lines->Line(row);
    // A typed 1.25 is stored as 12500. The line and its planned payments take the same value, so
    // their conversions agree.
    line.ConvRate = rate.raw();
    m_form.m_selectPay->UpdateTPaymtConvRate(row + 1, line.ConvRate);
    m_form.m_lines->LineChanged(row);
    m_form.UpdateInvoiceTotals();
}

void InvoicePayments::BookingPaymentClicked()
{
    const int row = m_form.currentRow();
    if (row < 0)
        return;
    MessagePresenter &messages = MessagePresenter::instance();
    if (m_form.cbIncludeRefunds->isChecked() && !m_form.rbSale->isChecked() && !m_form.rbRefund->isChecked()) {
        messages.showInformation(&m_form, TfmInvoice::tr("Select Sale or Refund for booking."));
        return;
    }
    InvoiceBookingLine &line = m_form.m_lines->Line(row);
    const qint64 lineNo = row + 1;
    const bool sale = m_form.rbSale->isChecked();
    TfmInvoiceBookPayment dialog(*m_form.m_selectPay, m_form.m_selectInv.get(), &m_form);
    dialog.FBookingNo = lineNo;
    dialog.FDatePaid = m_form.dtIssueDate->date().startOfDay();
    dialog.FInvAmount = sale ? line.SaleBase + line.SaleTax + line.SaleGST
                             : Currency() - (line.RefundBase + line.RefundTax + line.RefundGST);
    dialog.FInvBaseAmount = sale ? line.SaleBase : line.RefundBase;
    dialog.FIsArcBooking = line.IssuedThroughARC;
    dialog.FCCPaymentOnly = line.SubmitTo == InvoiceSubmitTo::VaviRezezText() && line.ShowAsPaid == QLatin1String("Y");
    dialog.FCurrCode = line.VendorCurrency;
    dialog.FAgencyCurrCode = m_form.m_context.AgencyCurrency;
    dialog.FConvRate = line.ConvRate;
    dialog.FShowForeignCurr = line.ForeignCurrency;
    // A sale line with a negative total is handled as a refund too: a sale of -50 sets this flag
    // while FInvAmount stays -50.
    dialog.FIsRefund = line.BookingKind == QLatin1String("Y") || (sale && dialog.FInvAmount < Currency());
    dialog.FVoucherPayAllowed = m_form.m_context.VoucherPayAllowed;
    dialog.FDebitCardOffered = m_form.m_context.CanadaEdition;
    dialog.ArcCaption = m_form.m_context.ArcCaption;
    dialog.FSealCardNumber = [this](const QString &number) {
        return m_form.dmInv().DMPayment().SealCardNumber(number);
    };
    const bool accepted = dialog.ShowForLine();
    if (!accepted)
        return;
    const Currency paid = dialog.PaymentTotal();
    m_form.amounts().setBookingPaymentCaption(paid);
    if (dialog.FDSChange) {
        // The line now has payments of its own, so a later change of the invoice's form must not
        // replace them.
        line.FollowsInvoicePayment = false;
        // No payment left means the amounts can be typed again. Otherwise they are locked to match
        // what was paid, after the paid total has been taken over if the dialog asked for that.
        if (!m_form.m_selectPay->BookingHasPaymt(lineNo)) {
            m_form.amounts().SetAmountEditorsEnabled(true);
        } else {
            if (dialog.FUpdateInvAmt)
                m_form.amounts().TakePaidAmount(paid);
            m_form.amounts().SetAmountEditorsEnabled(false);
        }
        DefaultVendorDueDate(line, lineNo);
        ShowVendorDueDate(row);
        line.Selected = true;
        // What the lines pay by voucher is off the client's voucher balance.
        if (m_form.VoucherBal > Currency())
            m_form.lVoucherBalance->setText(
                FormatCents((m_form.VoucherBal - m_form.m_selectPay->GetVoucherPaymnt()).toCents()));
    }
    m_form.m_lines->LineChanged(row);
    m_form.UpdateInvoiceTotals();
}

void InvoicePayments::LoadClientCards()
{
    m_form.cbCCNumber->clear();
    if (m_form.ProfileNo <= 0)
        return;
    // The list carries each card's mask, key and expiry; no whole number reaches this window.
    std::unique_ptr<TdmSelectProfileCardsClient> cards = CreateClientDM<TdmSelectProfileCardsClient>(m_form.m_manager);
    cards->PrepareQuery();
    cards->ParamByName(QStringLiteral("LookupValue")).setAsLargeInt(m_form.ProfileNo);
    cards->ParamByName(QStringLiteral("CardTypeCC")).setAsLargeInt(1);
    cards->RunQuery();
    DataSet &rows = cards->GetMainQueryDataset();
    for (rows.first(); !rows.eof(); rows.next()) {
        const Field &key = rows.fieldByName(ProfilesTables::CardCols::CCNo);
        if (key.isNull())
            continue;
        m_form.cbCCNumber->addItem(rows.fieldByName(QStringLiteral("CCNUMBERMASK")).asString(), key.asLargeInt());
        const Field &expires = rows.fieldByName(ProfilesTables::CardCols::ExpDate);
        // Each item holds the card's key in the default user role and its expiry one role above;
        // invoicePaymentNumber reads them back from the same two roles. A null date marks a card
        // without expiry.
        m_form.cbCCNumber->setItemData(m_form.cbCCNumber->count() - 1,
                                       expires.isNull() ? QDateTime() : expires.asDateTime(), Qt::UserRole + 1);
    }
    // Qt selects the first item added to an empty combo. Resetting the index keeps the client's
    // first card from counting as chosen before anyone picked it.
    m_form.cbCCNumber->setCurrentIndex(-1);
}

bool InvoicePayments::cardTyped() const
{
    const QString text = m_form.cbCCNumber->currentText().trimmed();
    const int index = m_form.cbCCNumber->currentIndex();
    // The index alone proves nothing, because it can outlast an edit of the text; only unchanged
    // item text means a stored card.
    if (index >= 0 && text == m_form.cbCCNumber->itemText(index))
        return false;
    // Five digits is the least that counts as a number: 1234 is passed over, 12345 is taken as
    // typed.
    return !IsMaskedCardNumber(text) && ExtractCardDigits(text).size() >= 5;
}

InvoicePayments::InvoicePaymentNumber InvoicePayments::invoicePaymentNumber() const
{
    InvoicePaymentNumber number;
    // isVisibleTo tells whether the edit would show within the form, so the answer also holds
    // while the window itself is not on screen yet.
    if (m_form.edCheckNumber->isVisibleTo(&m_form)) {
        number.Shown = m_form.edCheckNumber->text();
        return number;
    }
    const QString text = m_form.cbCCNumber->currentText().trimmed();
    const int index = m_form.cbCCNumber->currentIndex();
    if (index >= 0 && text == m_form.cbCCNumber->itemText(index)) {
        // A card of the client: its key, and its expiry from the list.
        number.Shown = text;
        number.Card.CardNo = m_form.cbCCNumber->itemData(index).toLongLong();
        number.Expire = m_form.cbCCNumber->itemData(index, Qt::UserRole + 1).toDateTime();
        return number;
    }
    // A typed mask or too short a text is passed on as it stands, without key, expiry or sealed
    // number.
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

bool InvoicePayments::CardNumberEntered()
{
    const int form = m_form.cbPaymentForm->currentData().toInt();
    // True means there is nothing to hold the user back for: the form is no card form, or the edit
    // holds a stored card, a mask or too few digits.
    if (!InvoicePaymentShares::IsCardForm(form) || !cardTyped())
        return true;
    const QString text = m_form.cbCCNumber->currentText().trimmed();
    if (text == m_sealedFrom)
        return true;
    try {
        // If sealing throws, neither member changes, so the earlier number and its sealed text
        // still belong together.
        m_sealedText = m_form.dmInv().DMPayment().SealCardNumber(text);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(&m_form, messageOf(error));
        return false;
    }
    // This must precede the refresh: invoicePaymentNumber attaches the sealed text only when the
    // edit's text equals m_sealedFrom.
    m_sealedFrom = text;
    RefreshLinePayments();
    return true;
}

void InvoicePayments::SetLineDepartments()
{
    if (m_form.ProfileNo <= 0 || m_form.m_lines->rowCount() == 0)
        return;
    // The optional tells "not read yet" from "read, but no travelers", so a profile without
    // travelers isn't loaded for each call. The same load also fills the form's ClientProfileType.
    if (!m_clientTravelers) {
        auto profile = CreateClientDM<TdmProfileClient>(m_form.m_manager);
        profile->LoadProfile(m_form.ProfileNo, false);
        m_form.ClientProfileType =
            profile->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::ProfileType_LinkCode).asString();
        std::vector<InvoiceDetailRows::ClientTraveler> travelers;
        DataSet &rows = profile->dsPassenger();
        for (rows.first(); !rows.eof(); rows.next())
            travelers.push_back({rows.fieldByName(QStringLiteral("PASSENGERNO")).asLargeInt(),
                                 rows.fieldByName(QStringLiteral("NAME")).asString(),
                                 rows.fieldByName(QStringLiteral("DEPT")).asString()});
        m_clientTravelers = std::move(travelers);
    }
    const InvoiceDetailRows::NumberedTexts passengers = InvoiceDetailRows::PassengerList(m_form.m_rescard.cdsResPass());
    for (int row = 0; row < m_form.m_lines->rowCount(); ++row) {
        InvoiceBookingLine &line = m_form.m_lines->Line(row);
        line.PassengerDept = InvoiceDetailRows::LineDepartment(line.Travelers, passengers, *m_clientTravelers);
    }
}

QString InvoicePayments::BankCurrencyCode(qint64 bankNo)
{
    if (bankNo <= 0)
        return {};
    if (!m_bankCurrencies) {
        auto banks = CreateClientDM<TDMLocalBank>(m_form.m_manager);
        banks->PrepareQuery();
        banks->RunQuery();
        std::vector<std::pair<qint64, QString>> currencies;
        DataSet &rows = banks->MainCDS();
        for (rows.first(); !rows.eof(); rows.next())
            currencies.emplace_back(rows.fieldByName(SettingsTables::BankCols::BankNo).asLargeInt(),
                                    rows.fieldByName(SettingsTables::BankCols::CurrCode).asString());
        // Stored only once every row is read, so a failure halfway leaves the lookup unset and the
        // next call reads it afresh.
        m_bankCurrencies = std::move(currencies);
    }
    for (const auto &[number, currency] : *m_bankCurrencies)
        if (number == bankNo)
            return currency;
    return {};
}

qint64 InvoicePayments::ARCNumber()
{
    if (!m_form.m_branches)
        m_form.m_branches = CreateClientDM<TdmBranchClient>(m_form.m_manager);
    bool ok = false;
    const qint64 number = m_form.m_branches->GetARCNumber(m_form.BranchNo).trimmed().toLongLong(&ok);
    // Text that is not wholly a number, such as 12-34, fails the conversion and gives -1, as do an
    // empty text, zero and negative numbers.
    return ok && number > 0 ? number : -1;
}
