/*
 * Shows and saves the payment due dates, deposit amount and form of payment held in the
 * reservation row of the res card module. The selected form steers the rest: paymentFormChanged
 * decides whether the check or the card entry shows. Two flags follow the card number:
 * m_cardNumChange is set once the user types or picks one, m_fullCCShowing while the edit holds a
 * whole number instead of a mask. Saving and the full-number view read both. DoOnCreateFrame fills
 * the list of forms and has to run before LoadFrameFromData, which looks the stored form up in it.
 */
#include "features/rescards/ui/tfrresvtnpayduedate.h"

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmselectprofilecardsclient.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "util/lookupstring.h"

#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace RescardReservationCols = RescardsTables::RescardReservationCols;

namespace {

// Carries the key of a card picked from the list to the server; WriteFrameToData clears it when no
// picked card is being saved.
const QString PayDueCardColumn = QStringLiteral("DEPOSITCARDNO");
// Text containing this mark counts as a masked number, both when typing is judged and when the
// view button is offered.
const QString PayDueMaskMark = QStringLiteral("XXXX");

/// A stored date of 0 (30 December 1899) or none shows an empty edit.
void showPayDueDate(TVlDateEdit *edit, const Field &field)
{
    const QDateTime value = field.isNull() ? QDateTime() : field.asDateTime();
    // The comparison is strict, so 30 December 1899 itself counts as no date; WriteFrameToData
    // applies the same limit and stores null for it.
    if (value.isValid() && value.date() > QDate(1899, 12, 30))
        edit->SetDate(value);
    else
        edit->SetDate(QDate());
}

// Reads the edit without letting its exception out, so saving and reminder creation go on with an
// invalid QDate, which both treat as no date.
QDate payDueEditDate(TVlDateEdit *edit)
{
    try {
        return edit->Date();
    } catch (const Exception &) {
        // A text the edit refused on leaving is no date.
        return {};
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The deposit card edit

void TDepositCardEdit::SetListAllowed(bool allowed)
{
    m_listAllowed = allowed;
    if (allowed)
        ShowButton();
    else
        HideButton();
}

void TDepositCardEdit::ResolveText()
{
    // With the list off the base lookup is skipped altogether, and the button is hidden again in
    // case something has shown it since SetListAllowed.
    if (!m_listAllowed) {
        HideButton();
        return;
    }
    TVLCardEdit::ResolveText();
}

void TDepositCardEdit::SelectListItem()
{
    // The base selection runs first; the key is then taken from the row the list query stands on.
    // Without a valid, filled query no key is taken and CardChosen is not sent.
    TVLCardEdit::SelectListItem();
    DataSet *rows = QueryRows();
    if (IsInvalid() || !rows || !rows->isActive() || rows->isEmpty())
        return;
    // Set before the signal, so that a receiver can already read the key through ChosenCardNo.
    m_chosenCardNo = rows->fieldByName(QStringLiteral("CCNO")).asLargeInt();
    emit CardChosen();
}

// ---------------------------------------------------------------------------
// The tab

TfrResvtnPayDueDate::TfrResvtnPayDueDate(QWidget *parent)
    : TfrBaseReservation(parent)
{
    setObjectName(QStringLiteral("frResvtnPayDueDate"));
    buildControls();
}

TfrResvtnPayDueDate::~TfrResvtnPayDueDate() = default;

void TfrResvtnPayDueDate::buildControls()
{
    vlDepositDueDate = new TVlDateEdit(this);
    vlDepositDueDate->setObjectName(QStringLiteral("vlDepositDueDate"));
    vlFinalDueDate = new TVlDateEdit(this);
    vlFinalDueDate->setObjectName(QStringLiteral("vlFinalDueDate"));
    btnCreateReminder = new QPushButton(tr("Create Reminder"), this);
    btnCreateReminder->setObjectName(QStringLiteral("btnCreateReminder"));
    btnCreateReminder->setEnabled(false);

    auto *pay = new QGroupBox(tr("Reservation Pay Information "), this);
    edAmount = new TDecimalEdit(pay);
    edAmount->setObjectName(QStringLiteral("edAmount"));
    // The edit works in cents: with two decimals, a value of 12550 stands for 125.50.
    edAmount->SetDecimals(2);
    edAmount->SetValue(0);
    cbPaymentForm = new QComboBox(pay);
    cbPaymentForm->setObjectName(QStringLiteral("cbPaymentForm"));
    cbPaymentForm->setEditable(false);
    lPayMethod = new QLabel(tr("Check/CC Number"), pay);
    edCheckNumber = new QLineEdit(pay);
    edCheckNumber->setObjectName(QStringLiteral("edCheckNumber"));
    edCheckNumber->setMaxLength(35);
    cbCCNumber = new TDepositCardEdit(pay);
    cbCCNumber->setObjectName(QStringLiteral("cbCCNumber"));
    cbCCNumber->setMaxLength(35);
    cbCCNumber->SetAllowFreeFlow(true);
    cbCCNumber->SetCardTypes(int(CardTypeValue::ctCreditCard));
    btnViewFullNo = new QPushButton(tr("« View Full Number"), pay);
    btnViewFullNo->setObjectName(QStringLiteral("btnViewFullNo"));
    btnViewFullNo->setVisible(false);

    auto *dates = new QGridLayout;
    Label50 = new QLabel(tr("Deposit Due from Client"), this);
    Label50->setObjectName(QStringLiteral("Label50"));
    dates->addWidget(Label50, 0, 0);
    dates->addWidget(vlDepositDueDate, 0, 1);
    Label51 = new QLabel(tr("Final Payment Due from Client"), this);
    Label51->setObjectName(QStringLiteral("Label51"));
    dates->addWidget(Label51, 1, 0);
    dates->addWidget(vlFinalDueDate, 1, 1);
    dates->addWidget(btnCreateReminder, 0, 2, 2, 1, Qt::AlignVCenter);
    dates->setColumnStretch(3, 1);

    auto *number = new QHBoxLayout;
    number->setContentsMargins(0, 0, 0, 0);
    // The check edit, the card edit and the view button share one grid cell; paymentFormChanged
    // shows only the edit that fits the form.
    number->addWidget(edCheckNumber);
    number->addWidget(cbCCNumber);
    number->addWidget(btnViewFullNo);
    auto *payGrid = new QGridLayout(pay);
    Label1 = new QLabel(tr("Deposit Amount"), pay);
    Label1->setObjectName(QStringLiteral("Label1"));
    payGrid->addWidget(Label1, 0, 0);
    payGrid->addWidget(edAmount, 0, 1);
    payGrid->addWidget(new QLabel(tr("Form Of Payment"), pay), 1, 0);
    payGrid->addWidget(cbPaymentForm, 1, 1);
    payGrid->addWidget(lPayMethod, 2, 0);
    payGrid->addLayout(number, 2, 1, 1, 2);
    payGrid->setColumnStretch(2, 1);

    auto *main = new QVBoxLayout(this);
    main->addLayout(dates);
    main->addWidget(pay);
    main->addStretch();

    // Loading sets the same controls as the user does, so a change counts only outside a
    // LoadingScope; otherwise opening a reservation would mark it as changed.
    auto changed = [this] {
        if (!IsLoading())
            SetRecordChanged(true);
    };
    // textChanged also fires for text set by code, which keeps the reminder button right after a
    // load, while the loading check keeps the record unmarked.
    for (TVlDateEdit *edit : {vlDepositDueDate, vlFinalDueDate})
        connect(edit, &QLineEdit::textChanged, this, [this, changed] {
            changed();
            updateReminderButton();
        });
    connect(edAmount, &QLineEdit::textChanged, this, changed);
    // textEdited fires for user input only, so clearing or filling the number from code does not
    // reach this handler.
    connect(edCheckNumber, &QLineEdit::textEdited, this, changed);
    connect(cbPaymentForm, &QComboBox::currentIndexChanged, this, [this] { paymentFormChanged(); });
    connect(cbCCNumber, &QLineEdit::textEdited, this, [this](const QString &text) { cardTyped(text); });
    connect(cbCCNumber, &TDepositCardEdit::CardChosen, this, [this] { cardChosen(); });
    connect(btnViewFullNo, &QPushButton::clicked, this, [this] { btnViewFullNoClick(); });
    connect(btnCreateReminder, &QPushButton::clicked, this, [this] { btnCreateReminderClick(); });
}

void TfrResvtnPayDueDate::DoOnCreateFrame(QWidget *form)
{
    // The base creation starts the loading count afresh, so the scope opens after it.
    TfrBaseReservation::DoOnCreateFrame(form);
    const LoadingScope loading(*this);
    const TfmReservation *window = ResForm();
    const bool canada = window && window->Edition() == TCountryCodeType::Ver_Canada;
    // Clearing and refilling the list moves the current index and so runs paymentFormChanged; the
    // scope above keeps that from marking the record.
    cbPaymentForm->clear();
    // Each entry carries its PaymentForm value as data, because row and value differ: "CC
    // Merchant" is row 4 with value 5, and "Debit Card" is row 5 with value 6, present in the
    // Canadian edition only.
    cbPaymentForm->addItem(QStringLiteral(" "), int(NoForm));
    cbPaymentForm->addItem(tr("Cash"), int(Cash));
    cbPaymentForm->addItem(LookupString(QStringLiteral("TEXTPAYMETHOD_CHECK"), QStringLiteral("Check")), int(Check));
    cbPaymentForm->addItem(tr("Credit Card"), int(CreditCard));
    cbPaymentForm->addItem(tr("CC Merchant"), int(CCMerchant));
    if (canada)
        cbPaymentForm->addItem(tr("Debit Card"), int(DebitCard));
    cbPaymentForm->setCurrentIndex(0);
    m_unMaskedCardNo.clear();
    m_fullCCShowing = false;
    m_cardNumChange = false;
    // The profile's credit cards feed the card edit's list; without a cache the number is typed.
    if (TKSCache *cache = Cache(); cache && window && cache->IsAvailable(TKSCache::Item::SelectProfileCards)) {
        try {
            TdmSelectProfileCardsClient &cards = cache->dmSelectProfileCards();
            // A failure here is shown and the tab still opens; the card number can then be typed.
            cbCCNumber->SetDataset(&cards);
            cbCCNumber->SetProfileNo(window->ProfileNo);
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
        }
    }
    // Called directly because setCurrentIndex sends no signal when the index is already 0, and the
    // entries must match the blank form in any case.
    paymentFormChanged();
}

bool TfrResvtnPayDueDate::isNewReservation() const
{
    const TfmReservation *window = ResForm();
    // Without a window the reservation counts as new, which keeps the view button hidden.
    return !window || window->ReservationNo() <= 0;
}

int TfrResvtnPayDueDate::SelectedForm() const
{
    // The index is -1 while the list is empty, as during the refill in DoOnCreateFrame; that reads
    // as NoForm.
    return cbPaymentForm->currentIndex() < 0 ? int(NoForm) : cbPaymentForm->currentData().toInt();
}

bool TfrResvtnPayDueDate::IsCardForm() const
{
    const int form = SelectedForm();
    // Debit cards use the card edit too, but paymentFormChanged switches the profile's list off
    // for them.
    return form == CreditCard || form == CCMerchant || form == DebitCard;
}

// Runs on each change of the selection and is also called directly after creation and load, so it
// must give the same result when repeated for the same form.
void TfrResvtnPayDueDate::paymentFormChanged()
{
    // Has to come before the LoadingScope below, inside which IsLoading would suppress the mark.
    if (!IsLoading())
        SetRecordChanged(true);
    // Both entries are enabled first, which undoes DisablePaymentNo once a form is chosen; the
    // last branch disables them again.
    edCheckNumber->setEnabled(true);
    cbCCNumber->setEnabled(true);
    const LoadingScope quiet(*this);
    const int form = SelectedForm();
    if (IsCardForm()) {
        edCheckNumber->clear();
        edCheckNumber->setVisible(false);
        // Text and key go together: a key left behind after the text is emptied could later be
        // saved for a card no longer shown.
        cbCCNumber->SetText(QString());
        cbCCNumber->ForgetChosenCard();
        cbCCNumber->setVisible(true);
        cbCCNumber->SetListAllowed(form != DebitCard);
        // isVisible is false while the tab or its window is hidden, so a load in the background
        // does not move the focus.
        if (cbCCNumber->isVisible())
            cbCCNumber->setFocus();
    } else if (form == Check) {
        // The check number is not cleared here: the other two branches empty it, so nothing stale
        // can arrive from another form.
        cbCCNumber->setVisible(false);
        btnViewFullNo->setVisible(false);
        cbCCNumber->SetText(QString());
        cbCCNumber->ForgetChosenCard();
        edCheckNumber->setVisible(true);
        if (edCheckNumber->isVisible())
            edCheckNumber->setFocus();
    } else {
        // Cash and the blank form take no number, so the check edit stays in place empty and
        // disabled.
        edCheckNumber->setVisible(true);
        edCheckNumber->clear();
        edCheckNumber->setEnabled(false);
        cbCCNumber->setVisible(false);
        cbCCNumber->SetText(QString());
        cbCCNumber->ForgetChosenCard();
        cbCCNumber->setEnabled(false);
        btnViewFullNo->setVisible(false);
    }
    m_fullCCShowing = false;
}

void TfrResvtnPayDueDate::showViewButton()
{
    // Offered for a saved reservation whose card edit shows a masked number.
    btnViewFullNo->setVisible(IsCardForm() && !isNewReservation() && !m_fullCCShowing
                              && cbCCNumber->text().contains(PayDueMaskMark));
}

void TfrResvtnPayDueDate::cardTyped(const QString &text)
{
    // Guards against text the tab itself puts into the edit.
    if (IsLoading())
        return;
    SetRecordChanged(true);
    m_cardNumChange = true;
    // Typed text without the mask mark is a whole number, so there is nothing left to view and
    // WriteFrameToData sends no key with it.
    m_fullCCShowing = !text.contains(PayDueMaskMark);
    cbCCNumber->ForgetChosenCard();
    btnViewFullNo->setVisible(false);
}

void TfrResvtnPayDueDate::cardChosen()
{
    if (IsLoading())
        return;
    SetRecordChanged(true);
    m_cardNumChange = true;
    // The picked card is shown by its mask, so on a saved reservation the view button can be
    // offered for it.
    m_fullCCShowing = false;
    showViewButton();
}

void TfrResvtnPayDueDate::btnViewFullNoClick()
{
    if (m_fullCCShowing)
        return;
    const qint64 chosen = cbCCNumber->ChosenCardNo();
    // A typed number has no key the server could look up, and an empty edit has no card. An
    // untouched number passes, since m_cardNumChange is false.
    if ((m_cardNumChange && chosen <= 0) || cbCCNumber->text().isEmpty()) {
        MessagePresenter::instance().showInformation(this, tr("Select Card from dropdown."));
        return;
    }
    TdmRescardClient *module = ResData();
    TfmReservation *window = ResForm();
    if (!module || !window)
        return;
    QString number;
    try {
        // Key 0 asks for the number stored with the reservation; a picked card is asked for by its
        // own key, as the reservation does not hold it yet.
        number = module->ViewDepositCardNumber(window->ReservationNo(), m_cardNumChange ? chosen : 0);
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
        return;
    }
    // Set only after the server has answered, so a refused or failed request leaves the mask and
    // the button as they were.
    m_fullCCShowing = true;
    const LoadingScope loading(*this);
    // m_cardNumChange stays as it was: viewing is no edit, and GetDepositCCNo goes on returning
    // the loaded mask for an untouched number.
    cbCCNumber->setText(number);
    btnViewFullNo->setVisible(false);
}

void TfrResvtnPayDueDate::updateReminderButton()
{
    // Looks at the text, not at a parsed date, so a half-typed date enables the button too; the
    // click then passes an empty QDateTime for it.
    btnCreateReminder->setEnabled(!vlDepositDueDate->text().trimmed().isEmpty()
                                  || !vlFinalDueDate->text().trimmed().isEmpty());
}

void TfrResvtnPayDueDate::btnCreateReminderClick()
{
    TdmRescardClient *module = ResData();
    TfmReservation *window = ResForm();
    if (!module || !window)
        return;
    // An invalid date becomes a null QDateTime; a valid one is sent as midnight of that day.
    auto dateTime = [](const QDate &date) { return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime(); };
    QString login;
    if (TKSCache *cache = Cache()) {
        try {
            login = cache->MyLogin().LoginName();
        } catch (const Exception &) {
            // No login module in this version: the reminder has no owner name.
        }
    }
    try {
        module->CreateRescardReminders(window->RescardNo(), true, window->IsNewRescard, window->IsNewRecord(), login,
                                       dateTime(payDueEditDate(vlDepositDueDate)), dateTime(payDueEditDate(vlFinalDueDate)));
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}

void TfrResvtnPayDueDate::DisablePaymentNo()
{
    edCheckNumber->setEnabled(false);
    cbCCNumber->setEnabled(false);
}

void TfrResvtnPayDueDate::PrepareNewRecord()
{
    // The entries stay closed until a form of payment is selected, as paymentFormChanged opens
    // them again.
    DisablePaymentNo();
}

QString TfrResvtnPayDueDate::GetDepositCCNo() const
{
    // An untouched number is returned as it was loaded, not read from the edit, which may show the
    // whole number after a view.
    if (!m_cardNumChange)
        return m_unMaskedCardNo;
    // A picked card is stored as its mask: the server copies that card's cipher by its key.
    return cbCCNumber->text();
}

void TfrResvtnPayDueDate::LoadFrameFromData()
{
    TdmRescardClient *module = ResData();
    if (!module)
        return;
    const LoadingScope loading(*this);
    const DataSet &row = module->cdsResvtn();
    showPayDueDate(vlDepositDueDate, row.fieldByName(RescardReservationCols::DEPOSITDUEDATE));
    showPayDueDate(vlFinalDueDate, row.fieldByName(RescardReservationCols::FINALPYMNTDUEDATE));
    edAmount->SetValue(row.fieldByName(RescardReservationCols::PAY1TAMT).asAmount().toCents());
    const Field &form = row.fieldByName(RescardReservationCols::PAY1PAYMETHOD_LINKNO);
    // A null form is looked up as NoForm. A value the list lacks, such as 6 outside the Canadian
    // edition, gives -1 and selects the blank entry.
    const int at = cbPaymentForm->findData(form.isNull() ? int(NoForm) : int(form.asLargeInt()));
    cbPaymentForm->setCurrentIndex(at < 0 ? 0 : at);
    // Needed even though the combo box has its own signal: loading a row with the same form as the
    // last one sends none. It empties the number entries, so it must precede the filling below.
    paymentFormChanged();
    m_cardNumChange = false;
    m_fullCCShowing = false;
    const QString number = row.fieldByName(RescardReservationCols::PAY1CHECKCCNO).asString();
    if (IsCardForm()) {
        // The server hands out deposit card numbers masked only.
        m_unMaskedCardNo = number;
        cbCCNumber->SetText(number);
        // Comes after the text and the flags are set, since the button depends on all of them.
        showViewButton();
    } else {
        m_unMaskedCardNo.clear();
        edCheckNumber->setText(number);
    }
    updateReminderButton();
}

void TfrResvtnPayDueDate::WriteFrameToData()
{
    TdmRescardClient *module = ResData();
    if (!module)
        return;
    TfrBaseReservation::WriteFrameToData();
    DataSet &row = module->cdsResvtn();
    auto writeDate = [&row](const QString &column, const QDate &date) {
        if (date.isValid() && date > QDate(1899, 12, 30))
            row.fieldByName(column).setAsDateTime(QDateTime(date, QTime(0, 0)));
        else
            row.fieldByName(column).clear();
    };
    writeDate(RescardReservationCols::DEPOSITDUEDATE, payDueEditDate(vlDepositDueDate));
    writeDate(RescardReservationCols::FINALPYMNTDUEDATE, payDueEditDate(vlFinalDueDate));
    // An empty deposit stays as stored: a reservation saved without one keeps its null.
    Field &amount = row.fieldByName(RescardReservationCols::PAY1TAMT);
    const qint64 deposit = edAmount->Value();
    // Null with an entry of 0 stays null; null with 50.00 stores 5000 cents; a stored 50.00
    // reduced to 0 is written as 0.
    if (!(amount.isNull() && deposit == 0))
        amount.setAsAmount(Currency::fromCents(deposit));
    const int form = SelectedForm();
    if (form == NoForm)
        row.fieldByName(RescardReservationCols::PAY1PAYMETHOD_LINKNO).clear();
    else
        row.fieldByName(RescardReservationCols::PAY1PAYMETHOD_LINKNO).setAsLargeInt(form);
    Field &number = row.fieldByName(RescardReservationCols::PAY1CHECKCCNO);
    Field &card = row.fieldByName(PayDueCardColumn);
    // Cash and the blank form give an empty text, which clears a number left from an earlier form.
    const QString text = IsCardForm() ? GetDepositCCNo() : form == Check ? edCheckNumber->text() : QString();
    if (text.isEmpty()) {
        if (!number.isNull())
            number.clear();
    } else if (number.isNull() || number.asString() != text) {
        // Reached only when the text differs, so an untouched mask does not write to the field.
        number.setAsString(text);
    }
    // The key of a picked card goes with the save while its mask is what the edit shows.
    const qint64 chosen = IsCardForm() && m_cardNumChange && !m_fullCCShowing ? cbCCNumber->ChosenCardNo() : 0;
    if (chosen > 0)
        card.setAsLargeInt(chosen);
    else if (!card.isNull())
        card.clear();
}

void TfrResvtnPayDueDate::SetColors(const QColor &color)
{
    // The edits are coloured as the frame's own; the drop-down list as a combo box.
    TfrBaseReservation::SetColors(color);
    SetControlColor(color, cbPaymentForm);
}
