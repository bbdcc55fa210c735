/*
 * Takes a payment from a profile, issues a receipt for it and hands it to a print callback.
 * ReceiptFormContext carries the login, settings and callbacks the form needs, and SetProfile
 * prepares the form for one payer. A change of payment type or branch runs computeBankAccount and
 * then computeCurrency, so the bank, its currency, the rate and the equivalent amount follow from
 * those two choices. Preview and issue share ValidateReceipt and printOf, but only IssueReceipt
 * stores anything. m_loading separates text set by the code from the user's own edits, which
 * decides whether branch remarks may be replaced without asking.
 */
#include "features/accounting/ui/tfmreceipt.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/cardnumbers.h"
#include "data/currency.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/accounting/client/tdmselectitininvremarksclient.h"
#include "features/accounting/ui/receiptremarksets.h"
#include "features/accounting/ui/tfminvoicesettings.h"
#include "features/accounting/ui/tfmreceiptrep.h"
#include "features/accounting/ui/tfrresremarks.h"
#include "features/profiles/client/tdmselectprofilecardsclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/settings/model/settingscolumns.h"
#include "ui/tibbranchcombobox.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tdmbranchclient.h"
#include "features/settings/client/tdmlocalbank.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "features/settings/client/settingscache.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "util/commonstrings.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Rates are whole numbers with four decimals, so 10000 is 1.0000 and 12500 is 1.2500.
constexpr qint64 OneToOne = 10000;

/// A stored setting that is no number counts as 0.
qint64 settingNumber(const QString &text, bool *isNumber = nullptr)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    // Lets a caller tell a stored "0" from a blank setting: both return 0, but only the first is
    // reported as a number.
    if (isNumber)
        *isNumber = ok;
    return ok ? value : 0;
}

} // namespace

// The context borrows from the cache: Branches points into it and PrintSources holds a reference
// to it, so the cache has to outlive every form that uses the context.
ReceiptFormContext ReceiptFormContext::FromCache(TKSCache &cache)
{
    ReceiptFormContext context;
    context.CanadaEdition = GlobalConstsCountryEdition == TCountryCodeType::Ver_Canada;
    context.AgencyCurrency = cache.GlobalSettings().AgencyCurrCode();
    context.EndOfPeriod = AppServer_EOPDate(cache);
    TdmVelorSettingsClient &settings = cache.dmVelorSettings();
    context.DefaultBankSetting = settings.DefaultBank();
    context.CCMerchantBankSetting = settings.CCMerchantBank();
    context.EFTBankSetting = settings.EFTBank();
    context.Branches = &cache.dmSelectBranch().opBranchCache();
    TLoginSecurity &login = cache.MyLogin();
    context.AllowedBranches = login.BranchesAllowed();
    context.DefaultAgentNo = login.DefAgentProfile_LinkNo();
    context.HasDefaultAgent = context.DefaultAgentNo > 0;
    // -1 means the login has no branch of its own; SetProfile then decides whether branch 0 may be
    // used instead.
    context.DefaultAgentBranch = login.BranchNo() > 0 ? login.BranchNo() : -1;
    // Evaluated on each call, so the remarks dialog gets its sources from the cache at the moment
    // it opens.
    context.PrintSources = [&cache] { return PrintSettingsSources::FromCache(cache); };
    TfmReceiptRep::Sources sources = ReceiptReportSources(cache);
    const qint64 agent = context.DefaultAgentNo;
    // The report sources and agent number are captured by value and stay as they were when the
    // context was made.
    context.PrintReceipt = [sources, agent](QWidget *form, const ReceiptPrint &print) {
        // Errors are shown here and not passed on. By the time IssueReceipt prints, the receipt
        // exists, so a failed print must not look like a failed issue or stop the form from
        // closing.
        try {
            // Loaded anew for each print, and kept alive through PreviewReceipt, which receives
            // its client and agent remarks.
            ReceiptRemarkSets remarks(sources.connection);
            remarks.Load(agent, print.ProfileNo);
            TfmReceiptRep report(sources);
            report.PreviewReceipt(print.ProfileNo, print.BranchNo, print.ReceiptNumber, print.Group, print.BusinessNo,
                                  print.ReceiptAmount, print.PayType, print.PayNo, print.Remarks, print.BankCurrency,
                                  print.BankAmount, print.ReceiptDate,
                                  print.Draft ? ReceiptTexts::Mode::Draft : ReceiptTexts::Mode::Print,
                                  remarks.Client(), remarks.Agent());
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(form, messageOf(error));
        }
    };
    return context;
}

// Widgets are created, filled and laid out before any signal is connected, so the starting values
// set here do not run the change handlers.
TfmReceipt::TfmReceipt(TDMAppServerClient *manager, ReceiptFormContext context, QMdiArea *mdiArea,
                       QMenu *windowsMenu, QWidget *parent)
    : TfmBaseTransactionRecord(mdiArea, windowsMenu, parent)
    , m_manager(manager)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("fmReceipt"));
    setWindowTitle(tr("Receipt"));
    auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    edAmount = named(new QLineEdit(FormatCents(0), this), "edAmount");
    edAmount->setAlignment(Qt::AlignRight);
    cbPaymentType = named(new QComboBox(this), "cbPaymentType");
    lCheckCC = named(new QLabel(tr("Check/CC Number"), this), "lCheckCC");
    edCheckNumber = named(new QLineEdit(this), "edCheckNumber");
    cbCCNumber = named(new QComboBox(this), "cbCCNumber");
    // Editable so that a number can be typed as well as picked; NoInsert keeps typed numbers out
    // of the list of stored cards.
    cbCCNumber->setEditable(true);
    cbCCNumber->setInsertPolicy(QComboBox::NoInsert);
    edBranchNo = named(new TIBBranchComboBox(this), "edBranchNo");
    edBranchNo->SetFirstLineAllItem(true);
    cbPaymentGroup = named(new QComboBox(this), "cbPaymentGroup");
    cbPaymentGroup->setEditable(true);
    edBankAccount = named(new QLineEdit(this), "edBankAccount");
    edBankAccount->setReadOnly(true);
    edDate = named(new QLineEdit(this), "edDate");
    edDate->setReadOnly(true);
    IncVoucher = named(new QCheckBox(tr("Include in Voucher Remarks"), this), "IncVoucher");
    IncPayment = named(new QCheckBox(tr("Include in Payment Remarks"), this), "IncPayment");
    IncVoucher->setChecked(true);
    IncPayment->setChecked(true);
    mRemarks = named(new QPlainTextEdit(this), "mRemarks");
    lCurrency = named(new QLabel(this), "lCurrency");
    lConvRate = named(new QLabel(tr("Conversion Rate"), this), "lConvRate");
    edConvRate = named(new QLineEdit(this), "edConvRate");
    edConvRate->setReadOnly(true);
    lLocalCurrency = named(new QLabel(this), "lLocalCurrency");
    edEquivAmount = named(new QLineEdit(this), "edEquivAmount");
    edEquivAmount->setReadOnly(true);
    bRcptFormat = named(new QPushButton(tr("Remarks"), this), "bRcptFormat");
    bPreview = named(new QPushButton(tr("Preview"), this), "bPreview");
    bIssueReceipt = named(new QPushButton(tr("Issue Receipt"), this), "bIssueReceipt");
    bCancel = named(new QPushButton(tr("Cancel"), this), "bCancel");

    fillPaymentTypes();

    auto *form = new QFormLayout;
    form->addRow(tr("Date"), edDate);
    form->addRow(tr("Amount"), edAmount);
    auto *currency = new QHBoxLayout;
    currency->addWidget(lCurrency);
    currency->addWidget(lConvRate);
    currency->addWidget(edConvRate);
    currency->addWidget(lLocalCurrency);
    currency->addWidget(edEquivAmount);
    form->addRow(currency);
    form->addRow(tr("Payment Type"), cbPaymentType);
    auto *number = new QHBoxLayout;
    number->addWidget(edCheckNumber);
    number->addWidget(cbCCNumber);
    form->addRow(lCheckCC, number);
    form->addRow(tr("Branch"), edBranchNo);
    form->addRow(tr("Bank Account"), edBankAccount);
    form->addRow(tr("Payment Group"), cbPaymentGroup);
    form->addRow(IncVoucher);
    form->addRow(IncPayment);
    form->addRow(tr("Remarks"), mRemarks);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {bRcptFormat, bPreview, bIssueReceipt, bCancel})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    edBranchNo->SetBranchBuffer(m_context.Branches);
    // No payment type is selected yet; paymentTypeChanged shows whichever number field the chosen
    // type needs.
    for (QWidget *hidden : {static_cast<QWidget *>(lCheckCC), static_cast<QWidget *>(edCheckNumber),
                            static_cast<QWidget *>(cbCCNumber)})
        hidden->setVisible(false);
    // Sets the rate and hides the currency row until a bank with another currency is found.
    computeCurrency();

    // This handler has no m_loading guard; fillPaymentTypes blocks the combo box's signals
    // instead.
    connect(cbPaymentType, &QComboBox::currentIndexChanged, this, [this] { paymentTypeChanged(); });
    // SetProfile selects the branch itself and then runs the dependent steps in its own order.
    // Without the guard the branch would be processed twice.
    connect(edBranchNo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            branchChanged();
    });
    connect(edAmount, &QLineEdit::textChanged, this, [this] { amountChanged(); });
    // Only edits made outside loading count as the user's, and those are what branchChanged asks
    // about before overwriting.
    connect(mRemarks, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            m_remarksChanged = true;
    });
    connect(bRcptFormat, &QPushButton::clicked, this, [this] { EditRemarks(); });
    connect(bPreview, &QPushButton::clicked, this, [this] { PreviewReceipt(); });
    connect(bIssueReceipt, &QPushButton::clicked, this, [this] { IssueReceipt(); });
    connect(bCancel, &QPushButton::clicked, this, &QWidget::close);
}

TfmReceipt::~TfmReceipt() = default;

// A receipt number of 0 means nothing has been issued from this form yet.
QString TfmReceipt::GetDefaultMenuItemText()
{
    if (m_receiptNo == 0)
        return m_profileName + QStringLiteral(" New Receipt");
    return m_profileName + QStringLiteral(" Receipt ") + QString::number(m_receiptNo);
}

// Each entry carries its method code as item data, so callers do not depend on its position or
// translated caption.
void TfmReceipt::fillPaymentTypes()
{
    // Clearing and refilling moves the current index, which would otherwise run
    // paymentTypeChanged, mark the record changed and take the focus.
    const QSignalBlocker quiet(cbPaymentType);
    cbPaymentType->clear();
    cbPaymentType->addItem(tr("Cash"), ReceiptPayMethod::Cash);
    cbPaymentType->addItem(LookupString(QStringLiteral("TEXTPAYMETHOD_CHECK"), QStringLiteral("Check")),
                           ReceiptPayMethod::Check);
    cbPaymentType->addItem(tr("CC Merchant"), ReceiptPayMethod::CCMerchant);
    if (m_context.CanadaEdition)
        cbPaymentType->addItem(tr("Debit Card"), ReceiptPayMethod::DebitCard);
    // Adding the first entry to an empty combo box selects it. Undoing that makes the user choose
    // a type instead of silently starting with cash.
    cbPaymentType->setCurrentIndex(-1);
}

void TfmReceipt::ClearForm()
{
    // Emptying the remarks is not the user typing into them.
    const bool loading = m_loading;
    // The previous value is put back afterwards rather than false, so a call made during loading
    // does not end the loading early.
    m_loading = true;
    TfmBaseTransactionRecord::ClearForm();
    m_loading = loading;
    // With the flag cleared, the next branch change can fill in its remarks without a question.
    m_remarksChanged = false;
}

// The order of steps matters. The profile number is stored before the cards are loaded, the branch
// is chosen before the bank and remarks are looked up, and the changed flag is cleared last.
void TfmReceipt::SetProfile(qint64 profileNo, const QString &name, const QString &type, const QString &businessNo)
{
    fillPaymentTypes();
    IncVoucher->setChecked(true);
    IncPayment->setChecked(true);
    edAmount->setText(FormatCents(0));
    m_profileNo = profileNo;
    m_profileName = name;
    m_profileType = type;
    m_businessNo = businessNo;
    setWindowTitle(tr("Receipt") + u' ' + name);
    edDate->setText(QLocale().toString(m_context.Today, QLocale::ShortFormat));
    loadClientCards();

    // Holds back branchChanged while the starting branch is selected; its steps follow below.
    m_loading = true;
    // The agent's own branch comes first. An agent without one gets branch 0, but only if the
    // allowed list is empty or contains "0". In other cases the selection stays as it is.
    if (m_context.HasDefaultAgent && m_context.DefaultAgentBranch >= 0) {
        edBranchNo->SetCurrentBranchNo(m_context.DefaultAgentBranch);
    } else if (m_context.HasDefaultAgent
               && (m_context.AllowedBranches.isEmpty() || m_context.AllowedBranches.contains(QStringLiteral("0")))) {
        edBranchNo->SetCurrentBranchNo(0);
    }
    m_loading = false;
    // Has to come before loadBranchReceiptSettings: it creates m_branch, and without that the
    // settings are skipped.
    computeBankAccount();
    loadBranchReceiptSettings();
    // Default remarks are loaded once for this form, so a later SetProfile keeps the text. With no
    // branch selected nothing is loaded, and the first branch change supplies it.
    if (!m_remarksLoaded) {
        const qint64 branch = edBranchNo->CurrentBranchNo();
        if (branch >= 0) {
            branchRemarks().LoadBranchRemarks(branch);
            setRemarksText(branchRemarks().RemarksList().join(u'\n'));
        }
        m_remarksLoaded = true;
    }
    // Setting the amount above ran amountChanged, which marked the record as changed; filling in
    // defaults is not an edit.
    SetRecordChanged(false);
}

// Gives 0 while no type is selected, instead of converting missing item data.
qint64 TfmReceipt::SelectedPayMethod() const
{
    return cbPaymentType->currentIndex() < 0 ? 0 : cbPaymentType->currentData().toLongLong();
}

// Blank or unreadable text counts as 0, which ValidateReceipt refuses.
qint64 TfmReceipt::amountCents() const
{
    return ReadCurrency(edAmount->text()).value_or(Currency()).toCents();
}

// For text that comes from the program. It leaves m_remarksChanged alone, whereas writing to
// mRemarks directly counts as a user edit.
void TfmReceipt::setRemarksText(const QString &text)
{
    const bool loading = m_loading;
    m_loading = true;
    mRemarks->setPlainText(text);
    m_loading = loading;
}

// Created on first use and then shared. EditRemarks passes its dataset to a dialog, so the wanted
// branch has to be loaded just before.
TdmSelectItinInvRemarksClient &TfmReceipt::branchRemarks()
{
    if (!m_branchRemarks)
        m_branchRemarks = CreateClientDM<TdmSelectItinInvRemarksClient>(m_manager);
    return *m_branchRemarks;
}

// The bank list is read once, when a bank is first looked up, and kept for the form's life. Rates
// changed elsewhere are not seen by a form that has already read them.
const QList<TfmReceipt::BankRow> &TfmReceipt::banks()
{
    if (!m_banks) {
        m_banks.emplace();
        auto bank = CreateClientDM<TDMLocalBank>(m_manager);
        bank->PrepareQuery();
        bank->RunQuery();
        DataSet &rows = bank->GetMainQueryDataset();
        for (rows.first(); !rows.eof(); rows.next())
            m_banks->append({rows.fieldByName(SettingsTables::BankCols::BankNo).asLargeInt(),
                             rows.fieldByName(SettingsTables::BankCols::CurrCode).asString().trimmed(),
                             rows.fieldByName(SettingsTables::BankCols::ConvRate).asLargeInt()});
    }
    return *m_banks;
}

// Fills the list for m_profileNo; a profile number of 0 or less leaves it empty.
void TfmReceipt::loadClientCards()
{
    cbCCNumber->clear();
    if (m_profileNo <= 0)
        return;
    // The list carries each card's mask and key; no whole number reaches this window.
    auto cards = CreateClientDM<TdmSelectProfileCardsClient>(m_manager);
    cards->PrepareQuery();
    // Parameters are set between preparing and running the query.
    cards->ParamByName(QStringLiteral("LookupValue")).setAsLargeInt(m_profileNo);
    cards->ParamByName(QStringLiteral("CardTypeCC")).setAsLargeInt(1);
    cards->RunQuery();
    DataSet &rows = cards->GetMainQueryDataset();
    for (rows.first(); !rows.eof(); rows.next()) {
        // The key is what IssueReceipt sends for a picked card, so a row without one could not be
        // charged and is left out.
        const Field &key = rows.fieldByName(ProfilesTables::CardCols::CCNo);
        if (!key.isNull())
            cbCCNumber->addItem(rows.fieldByName(QStringLiteral("CCNUMBERMASK")).asString(), key.asLargeInt());
    }
    // Leaves no card preselected, so one is used only after a deliberate choice.
    cbCCNumber->setCurrentIndex(-1);
}

// An editable combo box can keep its current index while its text is being changed. The text is
// therefore compared with the item: a picked mask left untouched is a stored card, the same entry
// overwritten with digits is a typed one.
bool TfmReceipt::cardTyped() const
{
    const int index = cbCCNumber->currentIndex();
    const QString text = cbCCNumber->currentText().trimmed();
    return !text.isEmpty() && (index < 0 || cbCCNumber->itemText(index) != cbCCNumber->currentText());
}

// Looks for a bank set for the branch first and falls back to the general setting for the payment
// method. The result goes into m_bankAccountNo, and 0 means no bank was found.
void TfmReceipt::computeBankAccount()
{
    if (!m_branch)
        m_branch = CreateClientDM<TdmBranchClient>(m_manager);
    const qint64 branch = edBranchNo->CurrentBranchNo();
    // Without a branch, or with a bank number of 0 or less, the branch counts as having no bank of
    // its own.
    const auto branchBank = [&](qint64 bank) { return branch >= 0 && bank > 0 ? bank : 0; };
    qint64 account = 0;
    switch (SelectedPayMethod()) {
    case ReceiptPayMethod::CCMerchant:
        account = branchBank(branch >= 0 ? m_branch->GetCCMerchantBank(branch) : 0);
        if (account == 0)
            account = settingNumber(m_context.CCMerchantBankSetting);
        break;
    case ReceiptPayMethod::DebitCard: {
        account = branchBank(branch >= 0 ? m_branch->GetEFTBank(branch) : 0);
        bool isNumber = false;
        if (account == 0)
            account = settingNumber(m_context.EFTBankSetting, &isNumber);
        // The default bank is used only when the EFT setting is not a number. With a default of
        // "3", a blank EFT setting gives bank 3, while a stored "0" stays 0.
        if (account == 0 && !isNumber)
            account = settingNumber(m_context.DefaultBankSetting);
        break;
    }
    default:
        account = branchBank(branch >= 0 ? m_branch->GetBranchBank(branch) : 0);
        if (account == 0)
            account = settingNumber(m_context.DefaultBankSetting);
        break;
    }
    m_bankAccountNo = account;
    edBankAccount->setText(QString::number(account));
    // Runs last because the currency and rate belong to the bank just stored.
    computeCurrency();
}

// Starts from "no other currency, rate 1.0000" and changes that only if the bank is found with a
// currency different from the agency's. Nothing from the previously selected bank may survive, so
// the reset comes first.
void TfmReceipt::computeCurrency()
{
    m_hasBankCurrency = false;
    m_rate = OneToOne;
    // This label is also data: printOf and IssueReceipt read the currency code from it, even while
    // it is hidden.
    lCurrency->clear();
    lLocalCurrency->clear();
    edConvRate->setText(QStringLiteral("1.0000"));
    m_receiptAmount = amountCents();
    if (!m_context.AgencyCurrency.isEmpty() && m_bankAccountNo > 0) {
        for (const BankRow &row : banks()) {
            if (row.bankNo != m_bankAccountNo)
                continue;
            if (!row.currency.isEmpty() && row.currency != m_context.AgencyCurrency) {
                lCurrency->setText(row.currency);
                // A missing or negative rate counts as one to one, yet the bank is still treated
                // as holding another currency.
                m_rate = row.rate > 0 ? row.rate : OneToOne;
                edConvRate->setText(FormatScaled(m_rate, 4));
                m_hasBankCurrency = true;
            } else if (row.currency == m_context.AgencyCurrency) {
                lCurrency->setText(row.currency); // stays hidden: the payment's currency
            }
            break;
        }
    }
    // From here on two amounts exist: the typed one in the bank's currency and m_receiptAmount in
    // the agency's. Without another currency both are the same.
    if (m_hasBankCurrency) {
        m_receiptAmount = ReceiptIssue::EquivalentAmount(amountCents(), m_rate);
        edEquivAmount->setText(FormatCents(m_receiptAmount));
        lLocalCurrency->setText(m_context.AgencyCurrency);
    }
    for (QWidget *part : {static_cast<QWidget *>(lCurrency), static_cast<QWidget *>(lConvRate),
                          static_cast<QWidget *>(edConvRate), static_cast<QWidget *>(lLocalCurrency),
                          static_cast<QWidget *>(edEquivAmount)})
        part->setVisible(m_hasBankCurrency);
}

// Runs on each keystroke and reuses the rate from computeCurrency, so no bank lookup is needed.
void TfmReceipt::amountChanged()
{
    if (m_hasBankCurrency) {
        m_receiptAmount = ReceiptIssue::EquivalentAmount(amountCents(), m_rate);
        edEquivAmount->setText(FormatCents(m_receiptAmount));
    } else {
        m_receiptAmount = amountCents();
    }
    SetRecordChanged(true);
}

// Shows the number field that fits the method and empties the others, so a check number cannot
// remain behind a card payment. Going from debit card to CC Merchant keeps the typed number; the
// other direction clears it.
void TfmReceipt::paymentTypeChanged()
{
    const qint64 method = SelectedPayMethod();
    const bool card = method == ReceiptPayMethod::CCMerchant || method == ReceiptPayMethod::DebitCard;
    const bool check = method == ReceiptPayMethod::Check;
    lCheckCC->setVisible(card || check);
    cbCCNumber->setVisible(card);
    edCheckNumber->setVisible(check);
    if (!card) {
        cbCCNumber->setCurrentIndex(-1);
        cbCCNumber->setEditText(QString());
    }
    if (!check)
        edCheckNumber->clear();
    // A debit card is typed only: no pick list of stored cards.
    if (method == ReceiptPayMethod::DebitCard) {
        cbCCNumber->setCurrentIndex(-1);
        cbCCNumber->setEditText(QString());
    }
    SetRecordChanged(true);
    cbPaymentType->setFocus();
    // The bank depends on the method as well as the branch, so it and the currency are worked out
    // again.
    computeBankAccount();
}

// Does nothing without a branch or before computeBankAccount has created m_branch.
void TfmReceipt::loadBranchReceiptSettings()
{
    const qint64 branch = edBranchNo->CurrentBranchNo();
    if (branch < 0 || !m_branch)
        return;
    // Both start as true, matching the form's own defaults, and are passed by reference to be
    // filled in.
    bool incVoucher = true;
    bool incPayment = true;
    m_branch->GetBranchReceiptSettings(branch, incVoucher, incPayment);
    IncVoucher->setChecked(incVoucher);
    IncPayment->setChecked(incPayment);
}

// Updates the bank first, then the two remark options, then the remarks. With no branch selected
// the present remarks stay.
void TfmReceipt::branchChanged()
{
    SetRecordChanged(true);
    computeBankAccount();
    loadBranchReceiptSettings();
    const qint64 branch = edBranchNo->CurrentBranchNo();
    if (branch < 0)
        return;
    branchRemarks().LoadBranchRemarks(branch);
    const QString text = branchRemarks().RemarksList().join(u'\n');
    // Remarks the user has not touched are replaced without asking.
    if (!m_remarksChanged) {
        setRemarksText(text);
        return;
    }
    if (MessagePresenter::instance().askYesNo(this, tr("Loading default Receipt Branch Remarks for branch ")
                                                        + QString::number(branch) + QStringLiteral(". ")
                                                        + tr("Overwrite remarks?"))) {
        setRemarksText(text);
        // The text is a branch default again, so the next change replaces it silently. After a
        // "no" the flag stays set and the question comes back.
        m_remarksChanged = false;
    }
}

// Reports the first problem only, puts the focus on its field where there is one, and returns
// false. Preview and issue both stop on that.
bool TfmReceipt::ValidateReceipt()
{
    const auto fail = [this](const QString &text, QWidget *focus) {
        MessagePresenter::instance().showError(this, text);
        if (focus)
            focus->setFocus();
        return false;
    };
    if (amountCents() <= 0)
        return fail(tr("Receipt Amount must be greater than zero."), edAmount);
    if (edBranchNo->CurrentBranchNo() < 0)
        return fail(tr("Branch No cannot be blank."), edBranchNo);
    // A period closed through today or later blocks the receipt; one closed through yesterday does
    // not. Without a valid end date there is nothing to compare and the check is skipped.
    if (m_context.EndOfPeriod.isValid() && m_context.EndOfPeriod >= m_context.Today)
        return fail(tr("End of Period has been generated for Receipt Date.  Cannot generate receipt within this period."),
                    nullptr);
    const qint64 method = SelectedPayMethod();
    if (method == ReceiptPayMethod::Check) {
        bool whole = false;
        // Only the success flag matters: blank text, letters and numbers too large for 64 bits all
        // fail.
        edCheckNumber->text().trimmed().toLongLong(&whole);
        if (!whole)
            return fail(LookupString(QStringLiteral("INVALIDCHECKNOMSG"), tr("Invalid Check Number.")), edCheckNumber);
    }
    // Only CC Merchant requires a number. A blank debit card entry passes, because cardTyped() is
    // false for it and the number check below is skipped.
    if (method == ReceiptPayMethod::CCMerchant && cbCCNumber->currentText().trimmed().isEmpty())
        return fail(tr("CC Number cannot be blank."), cbCCNumber);
    const bool card = method == ReceiptPayMethod::CCMerchant || method == ReceiptPayMethod::DebitCard;
    // A stored card was checked when it was stored; only its mask is on this workstation.
    if (card && cardTyped()) {
        // Spaces and dashes are dropped before checking, so "1234 5678" is tested as "12345678".
        QString digits;
        for (const QChar c : cbCCNumber->currentText())
            if (c.isDigit())
                digits += c;
        // A failed check is only a warning: the user may continue with the number, and answering
        // no returns to the field.
        if (!IsValidCardNumber(digits, true)
            && !MessagePresenter::instance().askYesNo(
                this, tr("The credit card number entered appears to have a typographical error or it is not a valid "
                         "credit card.")
                          + u'\n' + tr("Do you want to continue?"))) {
            cbCCNumber->setFocus();
            return false;
        }
    }
    return true;
}

// The number as it is printed. For a stored card this is its mask, since that is the text shown in
// the combo box.
QString TfmReceipt::payNumber() const
{
    switch (SelectedPayMethod()) {
    case ReceiptPayMethod::CCMerchant:
    case ReceiptPayMethod::DebitCard:
        return cbCCNumber->currentText().trimmed();
    case ReceiptPayMethod::Check:
        return edCheckNumber->text().trimmed();
    default:
        return {};
    }
}

QString TfmReceipt::formOfPaymentText() const
{
    return cbPaymentType->currentIndex() < 0 ? QString() : cbPaymentType->currentText();
}

// Gathers what draft and final print have in common. The callers add the remarks, and IssueReceipt
// also the receipt and voucher numbers.
ReceiptPrint TfmReceipt::printOf(bool draft) const
{
    ReceiptPrint print;
    print.Draft = draft;
    print.ProfileNo = m_profileNo;
    print.BranchNo = edBranchNo->CurrentBranchNo();
    print.ReceiptDate = QDateTime(m_context.Today, QTime(0, 0));
    print.AmountText = edAmount->text();
    print.BankCurrency = lCurrency->text();
    print.PayNo = payNumber();
    print.PayType = formOfPaymentText();
    // ReceiptAmount is the converted amount and BankAmount the amount as typed; they differ only
    // when the bank has another currency.
    print.ReceiptAmount = FormatCents(m_receiptAmount);
    print.BusinessNo = m_businessNo;
    print.Group = cbPaymentGroup->currentText().toUpper();
    print.BankAmount = FormatCents(amountCents());
    return print;
}

// Prints the form as a draft without issuing: no receipt number is assigned and the form stays
// open.
void TfmReceipt::PreviewReceipt()
{
    if (!ValidateReceipt())
        return;
    ReceiptPrint print = printOf(true);
    print.Remarks = mRemarks->toPlainText();
    if (m_context.PrintReceipt)
        m_context.PrintReceipt(this, print);
}

// Lets the user rework the remarks in the settings dialog, next to the branch, agent and client
// sets. The dialog borrows the datasets; they belong to m_remarkSets and m_branchRemarks, which
// outlive it.
void TfmReceipt::EditRemarks()
{
    try {
        if (!m_remarkSets)
            m_remarkSets = std::make_unique<ReceiptRemarkSets>(m_manager);
        m_remarkSets->Load(m_context.DefaultAgentNo, m_profileNo);
        const qint64 branch = edBranchNo->CurrentBranchNo();
        if (branch >= 0)
            branchRemarks().LoadBranchRemarks(branch);
        TfmReceiptSettings settings(m_context.PrintSources ? m_context.PrintSources() : PrintSettingsSources(), this);
        DataSet &branchRows = branchRemarks().GetMainQueryDataset();
        // The dataset is inactive if no branch remarks have been loaded, and the dialog then gets
        // none.
        settings.Remarks.branch = branchRows.isActive() ? &branchRows : nullptr;
        settings.Remarks.agent = m_remarkSets->Agent();
        settings.Remarks.client = m_remarkSets->Client();
        settings.PrepareViewSettings();
        // Set after PrepareViewSettings, so the dialog opens with the text now in the form in
        // place of the branch's stored remarks.
        if (settings.frRemarks)
            settings.frRemarks->Memos[std::size_t(TfrResRemarks::Branch)]->setPlainText(mRemarks->toPlainText());
        // Cancelling leaves the form's remarks as they were.
        if (settings.exec() != QDialog::Accepted)
            return;
        // Taking the settings' text is the user's own edit of the remarks.
        mRemarks->setPlainText(settings.InvSettings.FRemarks.join(u'\n'));
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

// Validates, copies the form into a ReceiptEntry, issues it, prints and closes. Returns false,
// with the form still open and its contents kept, if validation or issuing fails.
bool TfmReceipt::IssueReceipt()
{
    if (!ValidateReceipt())
        return false;
    ReceiptEntry entry;
    entry.profileNo = m_profileNo;
    entry.profileName = m_profileName;
    entry.profileType = m_profileType;
    entry.branchNo = edBranchNo->CurrentBranchNo();
    entry.bankNo = m_bankAccountNo;
    entry.receiptDate = QDateTime(m_context.Today, QTime(0, 0));
    entry.payMethod = int(SelectedPayMethod());
    entry.amount = amountCents();
    entry.equivAmount = m_receiptAmount;
    // A rate is passed on only when the bank has another currency; otherwise it is 0, not the
    // 10000 that m_rate holds.
    entry.convRate = m_hasBankCurrency ? m_rate : 0;
    entry.currencyCode = lCurrency->text();
    entry.checkNo = entry.payMethod == ReceiptPayMethod::Check ? edCheckNumber->text().trimmed() : QString();
    if (entry.payMethod == ReceiptPayMethod::CCMerchant || entry.payMethod == ReceiptPayMethod::DebitCard) {
        // At most one of the two card fields is filled: the typed number, or the key of the picked
        // card. A debit card always counts as typed, and the mask is never sent as if it were a
        // number.
        if (cardTyped() || entry.payMethod == ReceiptPayMethod::DebitCard)
            entry.typedCardNumber = cbCCNumber->currentText().trimmed();
        else
            entry.storedCardNo = cbCCNumber->currentData().toLongLong();
    }
    entry.remarks = mRemarks->toPlainText();
    entry.includeInVoucher = IncVoucher->isChecked();
    entry.includeInPayment = IncPayment->isChecked();
    entry.paymentGroup = cbPaymentGroup->currentText().toUpper();
    IssuedReceipt issued;
    // Only the issuing is covered here; print errors are handled inside the print callback.
    try {
        issued = ReceiptIssue::Issue(*m_manager, entry);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
        return false;
    }
    // Stored right after success, so the menu text shows the number and the record no longer
    // counts as changed when the form closes.
    m_receiptNo = issued.receiptNumber;
    SetRecordChanged(false);
    ReceiptPrint print = printOf(false);
    print.ReceiptNumber = issued.receiptNumber;
    print.VoucherNo = issued.voucherNo;
    // The number is known only now, so its line is added to the printed remarks alone; the entry
    // was issued without it.
    print.Remarks = entry.remarks + u'\n' + ReceiptIssue::ReceiptLine(issued.receiptNumber);
    if (m_context.PrintReceipt)
        m_context.PrintReceipt(this, print);
    close();
    return true;
}
