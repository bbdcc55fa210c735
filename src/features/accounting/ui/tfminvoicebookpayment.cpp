/*
 * Runs the modal dialog in which the payments of one booking line are entered, changed and
 * deleted, and the small question dialog shown when those payments fall short of the invoice.
 * PrepareToShow filters the shared payments dataset to the line, loads the first row and takes
 * save points. Insert and Update both go through write, which validates the form, seals a typed
 * card and then posts the row. OK stores pending input and compares the total with the invoice
 * before closing; Cancel can roll payments and vouchers back to the save points. FDSChange records
 * posted changes, while RecordChanged covers input still in the form.
 */
#include "features/accounting/ui/tfminvoicebookpayment.h"

#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/ui/guardedrowmove.h"

#include "data/cardnumbers.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/accounting/client/invoicepaymentshares.h"
#include "data/numberformat.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/rescards/client/tdmselectpaymentclient.h"
#include "client/pendingentryprompt.h"
#include "ui/datagrid.h"
#include "ui/formbuilder.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Text that ReadCurrency cannot read becomes zero, so in the amount box it ends up at the "Amount
// cannot be zero" refusal. Going through toCents keeps the value at whole cents, the same
// precision paymentShown displays.
Currency paymentMoneyOf(const QString &text)
{
    return Currency::fromCents(ReadCurrency(text).value_or(Currency()).toCents());
}

QString paymentShown(Currency amount)
{
    return FormatCents(amount.toCents());
}


// An empty or blank number passes, since a check may be entered without one. Otherwise each
// character left after trimming must be a digit: "00123" passes, "12-3" does not.
bool isPaymentCheckNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return true;
    for (const QChar c : trimmed)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

// --- the short-payment question ------------------------------------------------------

TfmInvoicePaymentValidate::TfmInvoicePaymentValidate(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmInvoicePaymentValidate"));
    setWindowTitle(tr("Booking Payment"));
    auto *text = new QLabel(tr("Invoice amount is greater than Payment amount."), this);
    bUpdateInvoice = new QPushButton(tr("Update Invoice Amount"), this);
    bUpdateInvoice->setObjectName(QStringLiteral("bUpdateInvoice"));
    bLeaveOpen = new QPushButton(tr("Leave Balance Open"), this);
    bLeaveOpen->setObjectName(QStringLiteral("bLeaveOpen"));
    bReturn = new QPushButton(tr("Return to Payment"), this);
    bReturn->setObjectName(QStringLiteral("bReturn"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {bUpdateInvoice, bLeaveOpen, bReturn})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    // The answer is stored before accept(), because accept() runs done(), which would turn a value
    // still at -1 into ReturnToPayment.
    connect(bUpdateInvoice, &QPushButton::clicked, this, [this] {
        FValidateRes = UpdateInvoiceAmount;
        accept();
    });
    connect(bLeaveOpen, &QPushButton::clicked, this, [this] {
        FValidateRes = LeaveBalanceOpen;
        accept();
    });
    connect(bReturn, &QPushButton::clicked, this, [this] {
        FValidateRes = ReturnToPayment;
        accept();
    });
}

void TfmInvoicePaymentValidate::showEvent(QShowEvent *event)
{
    // Clears the previous answer each time the dialog is shown; -1 means that no button has been
    // pressed yet.
    FValidateRes = -1;
    QDialog::showEvent(event);
    // Focus starts on the choice that changes nothing, so a hasty key press does not alter the
    // invoice or leave a balance.
    bReturn->setFocus();
}

// Escape and the window's close button also end here, without any button handler having run. They
// count as ReturnToPayment, so whoever reads FValidateRes after exec() does not have to deal with
// -1.
void TfmInvoicePaymentValidate::done(int result)
{
    if (FValidateRes == -1)
        FValidateRes = ReturnToPayment;
    QDialog::done(result);
}

// --- the dialog ----------------------------------------------------------------------------

TfmInvoiceBookPayment::TfmInvoiceBookPayment(TdmSelectPaymentClient &payments, TdmSelectInvoiceClient *vouchers,
                                             QWidget *parent)
    : TfmRecordBase(parent)
    , m_payments(payments)
    , m_vouchers(vouchers)
{
    setObjectName(QStringLiteral("fmInvoiceBookPayment"));
    setWindowTitle(tr("Booking Payment"));
    cbBookPaymentForm = new QComboBox(this);
    cbBookPaymentForm->setObjectName(QStringLiteral("cbBookPaymentForm"));
    lPaymentNo = new QLabel(this);
    eBookCheckNo = new QLineEdit(this);
    eBookCheckNo->setObjectName(QStringLiteral("eBookCheckNo"));
    eBookCheckNo->setMaxLength(35);
    cbBookCCNo = new QLineEdit(this);
    cbBookCCNo->setObjectName(QStringLiteral("cbBookCCNo"));
    cbBookCCNo->setMaxLength(35);
    // Lets eventFilter see key presses before the line edit handles them, which is how a masked
    // number is kept from being edited character by character.
    cbBookCCNo->installEventFilter(this);
    cbVoucher = new QComboBox(this);
    cbVoucher->setObjectName(QStringLiteral("cbVoucher"));
    edAmount = new QLineEdit(this);
    edAmount->setObjectName(QStringLiteral("edAmount"));
    edInvAmt = new QLineEdit(this);
    edInvAmt->setObjectName(QStringLiteral("edInvAmt"));
    edInvAmt->setReadOnly(true);
    edTotalAmt = new QLineEdit(this);
    edTotalAmt->setObjectName(QStringLiteral("edTotalAmt"));
    edTotalAmt->setReadOnly(true);
    gPayment = new QTableView(this);
    gPayment->setObjectName(QStringLiteral("gPayment"));
    bInsert = NamedButton(this, "bInsert", tr("Insert"));
    bUpdate = NamedButton(this, "bUpdate", tr("Update"));
    bReset = NamedButton(this, "bReset", tr("New"));
    bDelete = NamedButton(this, "bDelete", tr("Delete"));
    bOK = NamedButton(this, "bOK", tr("OK"));
    bCancel = NamedButton(this, "bCancel", tr("Cancel"));

    auto *number = new QHBoxLayout;
    number->addWidget(eBookCheckNo);
    number->addWidget(cbBookCCNo);
    number->addWidget(cbVoucher);
    auto *fields = new QFormLayout;
    fields->addRow(tr("Form of Payment"), cbBookPaymentForm);
    fields->addRow(lPaymentNo, number);
    fields->addRow(tr("Amount"), edAmount);
    fields->addRow(tr("Current Invoice"), edInvAmt);
    fields->addRow(tr("Payment"), edTotalAmt);
    auto *rowButtons = new QHBoxLayout;
    for (QPushButton *b : {bInsert, bUpdate, bReset, bDelete})
        rowButtons->addWidget(b);
    rowButtons->addStretch();
    rowButtons->addWidget(bOK);
    rowButtons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(gPayment, 1);
    layout->addLayout(rowButtons);
    resize(520, 420);

    connect(bInsert, &QPushButton::clicked, this, &TfmInvoiceBookPayment::bInsertClick);
    connect(bUpdate, &QPushButton::clicked, this, &TfmInvoiceBookPayment::bUpdateClick);
    connect(bReset, &QPushButton::clicked, this, &TfmInvoiceBookPayment::bResetClick);
    connect(bDelete, &QPushButton::clicked, this, &TfmInvoiceBookPayment::bDeleteClick);
    connect(bOK, &QPushButton::clicked, this, &TfmInvoiceBookPayment::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &TfmInvoiceBookPayment::bCancelClick);
    // activated fires for a choice made by the user, not for setCurrentIndex. Loading a row
    // therefore does not mark the form as changed, but it also means that code which sets the
    // index must call ShowFormOfPayment itself.
    connect(cbBookPaymentForm, &QComboBox::activated, this, [this] {
        SetRecordChanged(true);
        ShowFormOfPayment();
    });
    // textEdited, unlike textChanged, is not emitted by setText, so filling the form from a row
    // leaves RecordChanged alone.
    connect(eBookCheckNo, &QLineEdit::textEdited, this, [this] { SetRecordChanged(true); });
    connect(edAmount, &QLineEdit::textEdited, this, [this] { SetRecordChanged(true); });
    connect(cbVoucher, &QComboBox::activated, this, [this] { SetRecordChanged(true); });
    // Only typing asks for the number to be verified; a mask loaded from a stored row is not put
    // through the card check in ValidatePaymentRow.
    connect(cbBookCCNo, &QLineEdit::textEdited, this, [this] {
        m_verifyCCNo = true;
        SetRecordChanged(true);
    });
}

TfmInvoiceBookPayment::~TfmInvoiceBookPayment()
{
    // The payments dataset belongs to the client passed in and outlives the dialog, so the line
    // filter is taken off here. Otherwise its next user would still see one booking line's rows.
    DataSet &rows = m_payments.dsTPaymt();
    if (rows.isActive()) {
        rows.setFiltered(false);
        rows.setOnFilterRecord({});
    }
}

// With nothing selected, for example after findData found no match and returned -1, currentData is
// invalid and this gives 0.
int TfmInvoiceBookPayment::FormOfPay() const
{
    return cbBookPaymentForm->currentData().toInt();
}

Currency TfmInvoiceBookPayment::amount() const
{
    return paymentMoneyOf(edAmount->text());
}

// Returns 0 when no voucher is selected; ValidatePaymentRow refuses any number that is not above
// zero.
qint64 TfmInvoiceBookPayment::voucherNo() const
{
    return cbVoucher->currentIndex() < 0 ? 0 : cbVoucher->currentData().toLongLong();
}

// Rebuilds the voucher list by walking the voucher dataset, which leaves that dataset's cursor at
// the end. Without a voucher client, or with its dataset closed, the list stays empty.
void TfmInvoiceBookPayment::fillVouchers()
{
    cbVoucher->clear();
    if (!m_vouchers)
        return;
    DataSet &rows = m_vouchers->dsVouchers();
    if (!rows.isActive())
        return;
    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 number = rows.fieldByName(QStringLiteral("VOUCHERNO")).asLargeInt();
        cbVoucher->addItem(QString::number(number), number);
    }
    // A combo box selects the first item added to it. Resetting to -1 makes the user choose a
    // voucher instead of silently taking the first.
    cbVoucher->setCurrentIndex(-1);
}

// Reads the booking number, invoice amount, refund, currency and permission fields, so the caller
// has to set them before showing the dialog. The order inside matters: filter, then grid, then
// first row, then save points, then the change flags.
void TfmInvoiceBookPayment::PrepareToShow()
{
    cbBookPaymentForm->clear();
    cbBookPaymentForm->addItem(TdmSelectPaymentClient::FormOfPayText(TdmSelectPaymentClient::Cash),
                               int(TdmSelectPaymentClient::Cash));
    cbBookPaymentForm->addItem(tr("Check"), int(TdmSelectPaymentClient::Check));
    cbBookPaymentForm->addItem(TdmSelectPaymentClient::FormOfPayText(TdmSelectPaymentClient::CreditCard),
                               int(TdmSelectPaymentClient::CreditCard));
    cbBookPaymentForm->addItem(TdmSelectPaymentClient::FormOfPayText(TdmSelectPaymentClient::CCMerchant),
                               int(TdmSelectPaymentClient::CCMerchant));
    if (FDebitCardOffered)
        cbBookPaymentForm->addItem(TdmSelectPaymentClient::FormOfPayText(TdmSelectPaymentClient::DebitCard),
                                   int(TdmSelectPaymentClient::DebitCard));
    // Vouchers are offered only when allowed, and not for refunds or payments in a foreign
    // currency.
    if (FVoucherPayAllowed && !FIsRefund && !FShowForeignCurr)
        cbBookPaymentForm->addItem(tr("Voucher"), int(TdmSelectPaymentClient::Voucher));
    cbBookPaymentForm->setCurrentIndex(0);
    fillVouchers();
    edInvAmt->setText(paymentShown(FInvAmount));

    DataSet &rows = m_payments.dsTPaymt();
    // The number is copied so that the filter holds a plain value and not a pointer to this
    // dialog.
    const qint64 line = FBookingNo;
    rows.setOnFilterRecord(
        [line](DataSet &row) { return row.fieldByName(AccountingTables::BookingCols::BookingNo).asLargeInt() == line; });
    rows.setFiltered(true);
    SetUpDataGrid(gPayment, rows);
    // Connected after SetUpDataGrid because a view gets its selection model together with its data
    // model; connecting earlier would miss the one in use.
    connect(gPayment->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { rowMoved(); });
    // currentRowChanged is not emitted for the row that is already current, for instance after New
    // has emptied the form, so a double-click is sent through rowMoved as well.
    connect(gPayment, &QTableView::doubleClicked, this, [this] { rowMoved(); });
    ShowFormOfPayment();
    ShowPaymentTotal();
    rows.first();
    LoadCurrentPayment();
    // Taken before the user can change anything; bCancelClick returns to these points when changes
    // are discarded. A voucher point of 0 stands for no open voucher dataset, and the restore
    // checks for that again.
    m_startSavingPoint = rows.savePoint();
    m_startSavingVouchers = m_vouchers && m_vouchers->dsVouchers().isActive()
                                ? m_vouchers->dsVouchers().savePoint()
                                : 0;
    FDSChange = false;
    FUpdateInvAmt = false;
    SetRecordChanged(false);
}

// True means the dialog was accepted, so the payments passed the checks in bOKClick or the Yes
// branch of bCancelClick.
bool TfmInvoiceBookPayment::ShowForLine()
{
    PrepareToShow();
    SetIsModal(true);
    return exec() == QDialog::Accepted;
}

// Shows the one number box that suits the form of payment. It empties the check and card boxes
// each time, so a caller that wants a number shown must fill it in afterwards, as
// ReadDataSetToForm does.
void TfmInvoiceBookPayment::ShowFormOfPayment()
{
    eBookCheckNo->hide();
    eBookCheckNo->clear();
    cbVoucher->hide();
    cbBookCCNo->hide();
    cbBookCCNo->clear();
    const int form = FormOfPay();
    if (InvoicePaymentShares::IsCardForm(form)) {
        cbBookCCNo->show();
        lPaymentNo->setText(tr("Check/CC Number"));
    } else if (form == TdmSelectPaymentClient::Voucher) {
        cbVoucher->show();
        lPaymentNo->setText(tr("Voucher Number"));
        // The count is also zero when there is no voucher client or its dataset is closed, so the
        // message appears in those cases too.
        if (cbVoucher->count() == 0)
            MessagePresenter::instance().showInformation(this, tr("Profile has no open Vouchers."));
    } else {
        eBookCheckNo->show();
        lPaymentNo->setText(tr("Check/CC Number"));
    }
}

void TfmInvoiceBookPayment::ReadDataSetToForm()
{
    DataSet &rows = m_payments.dsTPaymt();
    // The form of payment comes first, because ShowFormOfPayment picks the visible box from it and
    // clears the others before the number is filled in below.
    cbBookPaymentForm->setCurrentIndex(cbBookPaymentForm->findData(rows.fieldByName(QStringLiteral("FORMOFPAY")).asInteger()));
    ShowFormOfPayment();
    const QString number = rows.fieldByName(AccountingTables::PaymentCols::PaymentNo).asString();
    const int form = FormOfPay();
    if (InvoicePaymentShares::IsCardForm(form))
        cbBookCCNo->setText(rows.fieldByName(QStringLiteral("PAYMENTNOMASK")).asString());
    else if (form == TdmSelectPaymentClient::Voucher)
        cbVoucher->setCurrentIndex(cbVoucher->findData(number.toLongLong()));
    else
        eBookCheckNo->setText(number);
    edAmount->setText(paymentShown(rows.fieldByName(AccountingTables::PaymentCols::Amount).asCurrency()));
    m_verifyCCNo = false;
}

// Undoes the voucher use of the current row by passing its amount negated: a row of 40.00 was
// charged with 40.00 and is given back with -40.00. It reads the stored fields, so it must run
// before the row is edited or deleted. Rows paid in another way are left alone.
void TfmInvoiceBookPayment::giveBackVoucher()
{
    DataSet &rows = m_payments.dsTPaymt();
    if (m_vouchers && rows.fieldByName(QStringLiteral("FORMOFPAY")).asInteger() == TdmSelectPaymentClient::Voucher)
        m_vouchers->UpdateVoucherBalance(rows.fieldByName(AccountingTables::PaymentCols::PaymentNo).asString().toLongLong(),
                                         Currency() - rows.fieldByName(AccountingTables::PaymentCols::Amount).asCurrency());
}

// Copies the form into a new or the current row, as IsNew says, and posts it. It checks nothing
// itself: write must first have validated the form, prepared m_sealed and set IsNew.
void TfmInvoiceBookPayment::WriteFormToDataSet()
{
    DataSet &rows = m_payments.dsTPaymt();
    // Held while the row is being written; rowMoved hands this flag to AcceptRowMove, so that
    // cursor changes made here can be told from the user's own.
    m_disablePayDataSet = true;
    // The old card values are read before append() or edit(), since append() moves to a blank row
    // and the assignments below overwrite the current one. For a new row they stay empty, so a
    // mask left from another row does not bring that row's card along.
    const QString previous = IsNew() ? QString() : rows.fieldByName(QStringLiteral("PAYMENTNO")).asString();
    const QString previousMask = IsNew() ? QString() : rows.fieldByName(QStringLiteral("PAYMENTNOMASK")).asString();
    const QVariant previousCard = IsNew() ? QVariant() : rows.fieldByName(QStringLiteral("CARDNO")).value();
    const QString previousSealed = IsNew() ? QString() : rows.fieldByName(QStringLiteral("CARDSEALED")).asString();
    if (IsNew()) {
        rows.append();
    } else {
        // The old amount goes back before the new one is charged. Changing a voucher row from
        // 40.00 to 55.00 passes -40.00 and then 55.00, a net 15.00, and a switch to another
        // voucher or form of payment works out as well.
        giveBackVoucher();
        rows.edit();
    }
    const int form = FormOfPay();
    rows.fieldByName(QStringLiteral("BOOKINGNO")).setAsLargeInt(FBookingNo);
    rows.fieldByName(QStringLiteral("DATEPAID")).setAsDateTime(FDatePaid);
    rows.fieldByName(QStringLiteral("FORMOFPAY")).setAsInteger(form);
    rows.fieldByName(QStringLiteral("PAYMENTEXPIRE")).clear();
    Field &card = rows.fieldByName(QStringLiteral("CARDNO"));
    Field &sealed = rows.fieldByName(QStringLiteral("CARDSEALED"));
    if (InvoicePaymentShares::IsCardForm(form)) {
        // A masked number left as shown keeps the card behind it; a typed whole number is kept only sealed.
        const QString typed = cbBookCCNo->text().trimmed();
        if (IsMaskedCardNumber(typed) && typed == previousMask) {
            card.setValue(previousCard);
            sealed.setAsString(previousSealed);
            rows.fieldByName(QStringLiteral("PAYMENTNOMASK")).setAsString(previousMask);
            rows.fieldByName(QStringLiteral("PAYMENTNO")).setAsString(previous);
        } else {
            const QString digits = ExtractCardDigits(typed);
            // If the card type list cannot be had, an empty one is used, so masking still goes
            // ahead without it.
            const CardTypePrefixes types = CardTypeList().value_or(CardTypePrefixes{});
            const QString mask =
                IsValidCardNumber(digits, true) ? MaskWithTypeShort(digits, types) : MaskCardNumber(typed, types);
            card.clear();
            // m_sealed was set by sealTypedCard for this very write. The old CARDNO is cleared
            // just before, because it belonged to the previous number.
            sealed.setAsString(m_sealed);
            rows.fieldByName(QStringLiteral("PAYMENTNOMASK")).setAsString(mask);
            rows.fieldByName(QStringLiteral("PAYMENTNO")).setAsString(m_sealed.isEmpty() ? typed : mask);
        }
    } else if (form == TdmSelectPaymentClient::Check) {
        rows.fieldByName(QStringLiteral("PAYMENTNO")).setAsString(eBookCheckNo->text());
        rows.fieldByName(QStringLiteral("PAYMENTNOMASK")).setAsString(eBookCheckNo->text());
    } else if (form == TdmSelectPaymentClient::Voucher) {
        rows.fieldByName(QStringLiteral("PAYMENTNO")).setAsString(QString::number(voucherNo()));
        rows.fieldByName(QStringLiteral("PAYMENTNOMASK")).setAsString(QString::number(voucherNo()));
        if (m_vouchers)
            m_vouchers->UpdateVoucherBalance(voucherNo(), amount());
    } else {
        rows.fieldByName(QStringLiteral("PAYMENTNO")).setAsString(QString());
        rows.fieldByName(QStringLiteral("PAYMENTNOMASK")).setAsString(QString());
    }
    // A row changed from a card to cash, check or voucher must not keep the earlier card behind
    // it.
    if (!InvoicePaymentShares::IsCardForm(form)) {
        card.clear();
        sealed.clear();
    }
    rows.fieldByName(QStringLiteral("AMOUNT")).setAsCurrency(amount());
    // FConvRate is already in Currency's raw scale, hence fromRaw. Payments in the agency's own
    // currency get a rate of exactly 1.
    if (FShowForeignCurr) {
        rows.fieldByName(QStringLiteral("CONVRATE")).setAsCurrency(Currency::fromRaw(FConvRate));
        rows.fieldByName(QStringLiteral("CURRCODE")).setAsString(FCurrCode);
    } else {
        rows.fieldByName(QStringLiteral("CONVRATE")).setAsCurrency(Currency::fromUnits(1));
        rows.fieldByName(QStringLiteral("CURRCODE")).setAsString(FAgencyCurrCode);
    }
    rows.post();
    // Remembers the row just posted as the one the form shows, before row moves are let through
    // again; AcceptRowMove is given this bookmark.
    m_currentRec = rows.bookmark();
    m_disablePayDataSet = false;
}

// Gives the most that may be drawn on the voucher. If the form holds an existing row already paid
// with it, that row's amount is added, because an update gives it back before charging. With a
// balance of 10.00 and a row of 40.00, the row can be raised to 50.00.
Currency TfmInvoiceBookPayment::voucherAvailable(qint64 voucher)
{
    if (!m_vouchers)
        return Currency();
    Currency available = m_vouchers->GetVoucherBalance(voucher);
    DataSet &rows = m_payments.dsTPaymt();
    if (!IsNew() && !rows.isEmpty()
        && rows.fieldByName(QStringLiteral("FORMOFPAY")).asInteger() == TdmSelectPaymentClient::Voucher
        && rows.fieldByName(AccountingTables::PaymentCols::PaymentNo).asString().toLongLong() == voucher)
        available += rows.fieldByName(AccountingTables::PaymentCols::Amount).asCurrency();
    return available;
}

// Stops at the first rule that fails, tells the user and returns false; the dataset is not
// changed. Only a zero amount is refused at the start, so negative amounts get through to the
// later rules.
bool TfmInvoiceBookPayment::ValidatePaymentRow()
{
    MessagePresenter &messages = MessagePresenter::instance();
    const int form = FormOfPay();
    if (amount() == Currency()) {
        messages.showInformation(this, tr("Amount cannot be zero."));
        edAmount->setFocus();
        return false;
    }
    if (FCCPaymentOnly && form != TdmSelectPaymentClient::CreditCard) {
        messages.showInformation(this, tr("Commission Tracking form of payment must be Credit Card."));
        return false;
    }
    if ((form == TdmSelectPaymentClient::CreditCard || form == TdmSelectPaymentClient::CCMerchant)
        && cbBookCCNo->text().trimmed().isEmpty()) {
        messages.showInformation(this, tr("Enter CC Number."));
        return false;
    }
    if (form == TdmSelectPaymentClient::Check && !isPaymentCheckNumber(eBookCheckNo->text())) {
        messages.showError(this, tr("Invalid Check Number."));
        return false;
    }
    if (form == TdmSelectPaymentClient::Voucher) {
        if (voucherNo() <= 0) {
            messages.showInformation(this, tr("Select Voucher."));
            return false;
        }
        if (amount() > voucherAvailable(voucherNo())) {
            messages.showError(this, tr("Payment Amount cannot be greater than Voucher Balance."));
            return false;
        }
    }
    // Unlike the rules above, this one can be overridden: the user may keep a number that fails
    // the check. It is asked only while m_verifyCCNo is set, that is, after the number was typed
    // or cleared by hand.
    if (InvoicePaymentShares::IsCardForm(form) && m_verifyCCNo
        && !IsValidCardNumber(ExtractCardDigits(cbBookCCNo->text()), true)
        && !messages.askYesNo(this, tr("The credit card number entered appears to have a typographical error or it "
                                       "is not a valid credit card.")
                                        + u'\n' + tr("Do you want to continue?"))) {
        cbBookCCNo->setFocus();
        return false;
    }
    return true;
}

// Prepares m_sealed for the coming write. Empty with a true result means there was nothing to
// seal; false means sealing failed and the write must not go on.
bool TfmInvoiceBookPayment::sealTypedCard()
{
    m_sealed.clear();
    if (!InvoicePaymentShares::IsCardForm(FormOfPay()))
        return true;
    const QString typed = cbBookCCNo->text().trimmed();
    // A mask (kept or typed) and a text with no whole number in it have nothing to seal.
    if (IsMaskedCardNumber(typed) || ExtractCardDigits(typed).size() < 5 || !FSealCardNumber)
        return true;
    // The same text as last time reuses the earlier result, so storing a row repeatedly does not
    // call the sealing function again.
    if (typed == m_sealedFrom && !m_sealedFrom.isEmpty()) {
        m_sealed = m_sealedText;
        return true;
    }
    try {
        // If this throws, m_sealedFrom and m_sealedText keep their earlier matching pair, and the
        // write stops before any row is touched.
        m_sealedText = FSealCardNumber(typed);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
        cbBookCCNo->setFocus();
        return false;
    }
    m_sealedFrom = typed;
    m_sealed = m_sealedText;
    return true;
}

// The common path of Insert, Update and SaveIfChanged. On false the dataset is as it was and the
// input is still in the form.
bool TfmInvoiceBookPayment::write(bool asNew)
{
    if (!ValidatePaymentRow() || !sealTypedCard())
        return false;
    // Decides whether WriteFormToDataSet appends or edits. It is reset right after, because the
    // form then shows a stored row.
    SetIsNew(asNew);
    WriteFormToDataSet();
    SetIsNew(false);
    m_verifyCCNo = false;
    FDSChange = true;
    SetRecordChanged(false);
    ShowPaymentTotal();
    bUpdate->setEnabled(!m_payments.dsTPaymt().isEmpty());
    return true;
}

void TfmInvoiceBookPayment::bInsertClick()
{
    // Appends even when the form shows an existing row, which makes it possible to enter a second
    // payment starting from the first.
    write(true);
}

void TfmInvoiceBookPayment::bUpdateClick()
{
    if (m_payments.dsTPaymt().isEmpty())
        return;
    write(false);
}

// Empties the form for a new payment but leaves the dataset's cursor where it is.
// ShowFormOfPayment is called directly because setCurrentIndex does not trigger the activated
// handler.
void TfmInvoiceBookPayment::ClearPaymentForm()
{
    cbBookPaymentForm->setCurrentIndex(0);
    ShowFormOfPayment();
    edAmount->setText(paymentShown(Currency()));
    edAmount->setFocus();
    SetIsNew(true);
    m_verifyCCNo = false;
    SetRecordChanged(false);
}

void TfmInvoiceBookPayment::bResetClick()
{
    ClearPaymentForm();
}

void TfmInvoiceBookPayment::bDeleteClick()
{
    DataSet &rows = m_payments.dsTPaymt();
    if (rows.isEmpty())
        return;
    m_disablePayDataSet = true;
    // Has to come before deleteRow(), as it reads the voucher number and amount from the row about
    // to go.
    giveBackVoucher();
    rows.deleteRow();
    m_disablePayDataSet = false;
    // With no row left the form starts a new payment; otherwise it loads whichever row the dataset
    // made current after the deletion.
    if (rows.isEmpty())
        ClearPaymentForm();
    else
        LoadCurrentPayment();
    ShowPaymentTotal();
    FDSChange = true;
    bUpdate->setEnabled(!rows.isEmpty());
}

// Adds up the rows the filter lets through, so just this booking line's payments. Though const, it
// walks the shared dataset's cursor and then puts it back by bookmark; an empty dataset gives
// zero.
Currency TfmInvoiceBookPayment::PaymentTotal() const
{
    DataSet &rows = m_payments.dsTPaymt();
    Currency total;
    const Bookmark here = rows.isEmpty() ? Bookmark() : rows.bookmark();
    for (rows.first(); !rows.eof(); rows.next())
        total += rows.fieldByName(AccountingTables::PaymentCols::Amount).asCurrency();
    if (!rows.isEmpty() && rows.bookmarkValid(here))
        rows.gotoBookmark(here);
    return total;
}

void TfmInvoiceBookPayment::ShowPaymentTotal()
{
    // PaymentTotal moves the cursor through all rows, so row moves are flagged as internal
    // meanwhile. The flag is a plain bool and ends up false, so this must not be called in the
    // middle of a section that still relies on it.
    m_disablePayDataSet = true;
    edTotalAmt->setText(paymentShown(PaymentTotal()));
    m_disablePayDataSet = false;
}

// Brings form, m_currentRec and IsNew in line with the dataset's current row. When there are no
// rows it switches to a new payment and leaves the input boxes untouched.
void TfmInvoiceBookPayment::LoadCurrentPayment()
{
    DataSet &rows = m_payments.dsTPaymt();
    if (rows.isEmpty()) {
        SetIsNew(true);
    } else {
        ReadDataSetToForm();
        m_currentRec = rows.bookmark();
        SetIsNew(false);
    }
    SetRecordChanged(false);
    m_verifyCCNo = false;
    bUpdate->setEnabled(!rows.isEmpty());
}

// The form is reloaded only if AcceptRowMove agrees to the move, so input the user wants to keep
// is not overwritten.
void TfmInvoiceBookPayment::rowMoved()
{
    if (AcceptRowMove(this, m_payments.dsTPaymt(), m_currentRec, m_disablePayDataSet, RecordChanged(),
                      tr("Payment record has been changed. Abandon changes?")))
        LoadCurrentPayment();
}

// True means nothing is pending any more and the caller may go on; false means the user cancelled
// or the row was refused, and the dialog should stay open.
bool TfmInvoiceBookPayment::SaveIfChanged()
{
    if (!RecordChanged())
        return true;
    const bool hasRows = !m_payments.dsTPaymt().isEmpty();
    const TSavePromptResponse response = AskPendingEntry(this, tr("Payment"), hasRows);
    if (response == TSavePromptResponse::sprCancel || !ValidatePaymentRow())
        return false;
    // Without rows there is nothing to update, so the input is inserted whatever the answer was.
    return write(response == TSavePromptResponse::sprInsert || !hasRows);
}

bool TfmInvoiceBookPayment::CheckPaymentsAgainstInvoice()
{
    if (!FDSChange)
        return true;
    MessagePresenter &messages = MessagePresenter::instance();
    const Currency total = PaymentTotal();
    const Currency invoice = paymentMoneyOf(edInvAmt->text());
    const int rowCount = m_payments.dsTPaymt().recordCount();
    if (total > invoice) {
        messages.showError(this, tr("Payment amount cannot be greater than Invoice Amount."));
        return false;
    }
    if (FIsArcBooking && rowCount > 1) {
        messages.showError(this, tr("Cannot have multiple payments for ARC."));
        return false;
    }
    // Having no payments at all is accepted without a question, also when the last one has just
    // been deleted.
    if (rowCount == 0 || total >= invoice)
        return true;
    TfmInvoicePaymentValidate question(this);
    // All three buttons accept the dialog, so the result of exec() says nothing; the answer is in
    // FValidateRes.
    question.exec();
    const QString arcRefused = tr("Cannot make partial payments for ") + ArcCaption + u'.';
    const QString baseRefused =
        tr("Payment Amount is greater than Base amount but less than Total Fare. Return to the main Invoicing screen "
           "to break out Invoice Base and Tax amounts as desired.");
    // The base is compared without its sign, so -80.00 counts as 80.00.
    const Currency base = FInvBaseAmount < Currency() ? Currency() - FInvBaseAmount : FInvBaseAmount;
    switch (question.FValidateRes) {
    case TfmInvoicePaymentValidate::UpdateInvoiceAmount:
        // ARC is refused here and under LeaveBalanceOpen, so once payments have changed, an ARC
        // booking passes only with no payment or with a single one equal to the invoice.
        if (FIsArcBooking) {
            messages.showError(this, arcRefused);
            return false;
        }
        if (total > base) {
            messages.showError(this, baseRefused);
            return false;
        }
        // Just records the choice; the invoice amount itself is not changed here.
        FUpdateInvAmt = true;
        return true;
    case TfmInvoicePaymentValidate::LeaveBalanceOpen:
        if (FCCPaymentOnly) {
            messages.showError(this, tr("Cannot make partial payments for ") + QStringLiteral("VaviRezez") + u'.');
            return false;
        }
        if (FIsArcBooking) {
            messages.showError(this, arcRefused);
            return false;
        }
        if (total > base) {
            messages.showError(this, baseRefused);
            return false;
        }
        return true;
    default:
        return false;
    }
}

void TfmInvoiceBookPayment::bOKClick()
{
    // Pending input is stored first so that the total checked next includes it. If either step
    // fails, the dialog stays open.
    if (!SaveIfChanged() || !CheckPaymentsAgainstInvoice())
        return;
    done(QDialog::Accepted);
}

void TfmInvoiceBookPayment::bCancelClick()
{
    // Asks if there is unsaved input or if rows were already posted, since both would be lost on a
    // rollback. With neither, the dialog closes at once.
    if (RecordChanged() || FDSChange) {
        raise();
        switch (MessagePresenter::instance().askYesNoCancel(this, tr("Save changes before closing?"))) {
        case QMessageBox::Yes:
            if (SaveIfChanged() && CheckPaymentsAgainstInvoice())
                done(QDialog::Accepted);
            return;
        case QMessageBox::No:
            // Payments and vouchers go back together; restoring one alone would leave voucher
            // balances out of step with the payments drawn on them.
            m_payments.dsTPaymt().restoreSavePoint(m_startSavingPoint);
            if (m_vouchers && m_vouchers->dsVouchers().isActive())
                m_vouchers->dsVouchers().restoreSavePoint(m_startSavingVouchers);
            FDSChange = false;
            SetRecordChanged(false);
            done(QDialog::Rejected);
            return;
        default:
            return;
        }
    }
    done(QDialog::Rejected);
}

bool TfmInvoiceBookPayment::eventFilter(QObject *watched, QEvent *event)
{
    // A masked card number cannot be edited, only cleared and typed again.
    if (watched == cbBookCCNo && event->type() == QEvent::KeyPress && IsMaskedCardNumber(cbBookCCNo->text())) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Tab and Backtab stay usable, so the user can move past a masked number without being
        // asked anything.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return TfmRecordBase::eventFilter(watched, event);
        if (MessagePresenter::instance().askOkCancel(
                this, tr("Modifications to the credit card number and/or expiration date should be done at the "
                         "profile level. ")
                          + u'\n' + tr("Select OK to clear the payment field and re-enter the full credit card number."))) {
            // clear() does not emit textEdited, so the verify and changed flags are set by hand.
            // The box is then empty and no longer masked, and further typing goes through
            // normally.
            cbBookCCNo->clear();
            m_verifyCCNo = true;
            SetRecordChanged(true);
        }
        // The key press is swallowed for either answer; after OK the number has to be typed from
        // its first digit.
        return true;
    }
    return TfmRecordBase::eventFilter(watched, event);
}
