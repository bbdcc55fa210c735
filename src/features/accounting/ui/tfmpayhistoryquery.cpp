/*
 * Builds the payment history dialog, ties one payer to a given profile and turns the widgets into
 * a PayHistoryFilter. SetupForProfile decides which payer group is shown and locks the picker in
 * it. Reset and Filter later read those hidden and enabled flags instead of keeping a mode of
 * their own, so SetupForProfile has to run before either gives a result for a profile. OK passes
 * through accept, which can refuse to close; the caller then collects the values with Filter.
 */
#include "features/accounting/ui/tfmpayhistoryquery.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/currency.h"
#include "data/numberformat.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "ui/tvlprofileedit.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Returns the widget it was given, so creating, naming and assigning fit in one expression.
template<typename W>
W *queryNamed(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Vendors are part of this set too, so a vendor can be picked as a client-side payer or as the
// invoiced client.
constexpr ProfileTypeSet ClientSideTypes = int(ProfileTypeValue::prIndividual) | int(ProfileTypeValue::prCommercial)
                                           | int(ProfileTypeValue::prVendor) | int(ProfileTypeValue::prOther);

// The match is exact and case-sensitive; every other type, an empty one included, counts as client
// side.
bool isVendorSide(const QString &type)
{
    return type == QLatin1String("V") || type == QLatin1String("S");
}

} // namespace

TfmPayHistoryQuery::TfmPayHistoryQuery(TDMAppServerClient *connection, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPayHistoryQuery"));
    setWindowTitle(tr("Payment History Query"));
    // Without a connection m_profiles stays null and the pickers are created without a dataset.
    if (connection)
        m_profiles = CreateClientDM<TdmSelectProfileClient>(connection);
    const auto profileEdit = [this](const char *name, ProfileTypeSet types) {
        auto *edit = queryNamed(new TVLProfileEdit(this), name);
        edit->SetProfileTypes(types);
        // Blank has to be accepted because an empty picker means no filter on that profile.
        edit->SetAllowBlank(true);
        if (m_profiles)
            edit->SetDataset(m_profiles.get());
        return edit;
    };
    edClient = profileEdit("edClient", ClientSideTypes);
    edVendor = profileEdit("edVendor", int(ProfileTypeValue::prVendor));
    edInvocedToClient = profileEdit("edInvocedToClient", ClientSideTypes);
    edCkCcNo = queryNamed(new QLineEdit(this), "edCkCcNo");
    const auto amountEdit = [this](const char *name) {
        auto *edit = queryNamed(new QLineEdit(this), name);
        // The validator matches the whole text: "1234,5" and an empty field pass, "1.234" does
        // not. Thirteen whole digits plus two decimals stay far below the qint64 limit once
        // counted in cents.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,13}([.,]\\d{0,2})?")), edit));
        return edit;
    };
    edAmountFrom = amountEdit("edAmountFrom");
    edAmountTo = amountEdit("edAmountTo");
    dePayFrom = queryNamed(new TVlDateEdit(this), "dePayFrom");
    dePayTo = queryNamed(new TVlDateEdit(this), "dePayTo");
    cbPayType = queryNamed(new QComboBox(this), "cbPayType");
    // The order matters: Filter passes on the position, not the text, so "Received" is 1 and "ARC"
    // is 5. Inserting or sorting entries would change what a query asks for. The blank first entry
    // is position 0, any type.
    cbPayType->addItems({QString(), tr("Received"), tr("Made"), tr("Deposit"), tr("Withdrawal"), tr("ARC")});
    cbPayMethod = queryNamed(new QComboBox(this), "cbPayMethod");
    // Also passed on by position, from 1 for "Cash" to 6 for "EFT"; only the caption of position 2
    // comes from a lookup.
    cbPayMethod->addItems({QString(), tr("Cash"), LookupString(QStringLiteral("TEXTPAYMETHOD_CHECK"), tr("Check")),
                           tr("Credit Card"), tr("Other"), tr("CC Merchant"), tr("EFT")});
    neInvoiceNum = queryNamed(new QLineEdit(this), "neInvoiceNum");
    // The upper bound is the largest qint32, the type of PayHistoryFilter::invoiceNumber.
    neInvoiceNum->setValidator(new QIntValidator(0, 2147483647, neInvoiceNum));
    btnOK = queryNamed(new QPushButton(tr("OK"), this), "btnOK");
    btnOK->setDefault(true);
    btnCancel = queryNamed(new QPushButton(tr("Cancel"), this), "btnCancel");
    btnReset = queryNamed(new QPushButton(tr("Reset"), this), "btnReset");

    gbClient = queryNamed(new QGroupBox(tr("Paid by Client"), this), "gbClient");
    (new QVBoxLayout(gbClient))->addWidget(edClient);
    gbVendor = queryNamed(new QGroupBox(tr("Paid by Vendor"), this), "gbVendor");
    (new QVBoxLayout(gbVendor))->addWidget(edVendor);
    auto *gbPayment = queryNamed(new QGroupBox(tr("Payment"), this), "gbPayment");
    auto *payment = new QGridLayout(gbPayment);
    payment->addWidget(new QLabel(tr("Check/CC No"), gbPayment), 0, 0);
    payment->addWidget(edCkCcNo, 0, 1, 1, 3);
    payment->addWidget(new QLabel(tr("Amount"), gbPayment), 1, 0);
    payment->addWidget(edAmountFrom, 1, 1);
    payment->addWidget(new QLabel(tr("To"), gbPayment), 1, 2);
    payment->addWidget(edAmountTo, 1, 3);
    payment->addWidget(new QLabel(tr("Date"), gbPayment), 2, 0);
    payment->addWidget(dePayFrom, 2, 1);
    payment->addWidget(new QLabel(tr("To"), gbPayment), 2, 2);
    payment->addWidget(dePayTo, 2, 3);
    payment->addWidget(new QLabel(tr("Payment Type"), gbPayment), 3, 0);
    payment->addWidget(cbPayType, 3, 1, 1, 3);
    payment->addWidget(new QLabel(tr("Payment Method"), gbPayment), 4, 0);
    payment->addWidget(cbPayMethod, 4, 1, 1, 3);
    auto *gbInvoice = queryNamed(new QGroupBox(tr("Invoice"), this), "gbInvoice");
    auto *invoice = new QFormLayout(gbInvoice);
    invoice->addRow(tr("Invoice Number"), neInvoiceNum);
    // The label is created by hand and kept in a member because SetupForProfile has to hide it
    // along with its picker.
    lbInvocedToClient = queryNamed(new QLabel(tr("Invoiced to Client"), gbInvoice), "lbInvocedToClient");
    invoice->addRow(lbInvocedToClient, edInvocedToClient);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {btnOK, btnCancel, btnReset})
        buttons->addWidget(button);
    auto *column = new QVBoxLayout(this);
    for (QWidget *group : {static_cast<QWidget *>(gbClient), static_cast<QWidget *>(gbVendor),
                           static_cast<QWidget *>(gbPayment), static_cast<QWidget *>(gbInvoice)})
        column->addWidget(group);
    column->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &TfmPayHistoryQuery::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfmPayHistoryQuery::reject);
    connect(btnReset, &QPushButton::clicked, this, &TfmPayHistoryQuery::Reset);
}

// Defined here, where TdmSelectProfileClient is a complete type; the unique_ptr in the header sees
// only a forward declaration and could not delete it.
TfmPayHistoryQuery::~TfmPayHistoryQuery() = default;

// Can be called again for another profile, so each call sets both sides and relies on nothing left
// by the previous one.
void TfmPayHistoryQuery::SetupForProfile(const QString &profileType, qint64 profileNo, const QString &profileName)
{
    const bool vendorSide = isVendorSide(profileType);
    gbClient->setHidden(vendorSide);
    gbVendor->setHidden(!vendorSide);
    lbInvocedToClient->setHidden(!vendorSide);
    edInvocedToClient->setHidden(!vendorSide);
    TVLProfileEdit *fixed = vendorSide ? edVendor : edClient;
    TVLProfileEdit *other = vendorSide ? edClient : edVendor;
    // The other picker may have been the fixed one last time. After a vendor setup followed by a
    // client setup, edVendor would otherwise stay disabled and keep the old vendor.
    other->SetProfileNo(0);
    other->setEnabled(true);
    if (!vendorSide) {
        gbClient->setTitle(profileType == QLatin1String("I") || profileType == QLatin1String("C") ? tr("Paid by Client")
                                                                                                  : tr("Paid by Other"));
        // This picker is hidden on the client side, so a choice made during an earlier vendor
        // setup is dropped.
        edInvocedToClient->SetProfileNo(0);
    }
    fixed->SetProfileNameAndNo(profileName, profileNo);
    // The disabled state also marks the fixed profile for Reset, which leaves a shown, disabled
    // picker alone.
    fixed->setEnabled(false);
}

void TfmPayHistoryQuery::Reset()
{
    for (TVLProfileEdit *edit : {edClient, edVendor, edInvocedToClient}) {
        // isHidden() reports an explicit hide, not whether the widget is on screen, so this works
        // while the dialog itself is closed. The parent is checked because SetupForProfile hides
        // the payer group boxes, not the pickers inside them.
        const bool hidden = edit->isHidden() || (edit->parentWidget() && edit->parentWidget()->isHidden());
        if (edit->isEnabled() || hidden)
            edit->SetProfileNo(0);
    }
    for (QLineEdit *edit : {edCkCcNo, edAmountFrom, edAmountTo, neInvoiceNum})
        edit->clear();
    // An invalid QDate stands for an open end of the range.
    dePayFrom->SetDate(QDate());
    dePayTo->SetDate(QDate());
    cbPayType->setCurrentIndex(0);
    cbPayMethod->setCurrentIndex(0);
}

qint64 TfmPayHistoryQuery::AmountCents(const QString &text)
{
    return ReadCurrency(text).value_or(Currency()).toCents();
}

PayHistoryFilter TfmPayHistoryQuery::Filter()
{
    PayHistoryFilter filter;
    // Text that matches no profile and negative numbers both become 0, the value for no filter.
    const auto chosen = [](TVLProfileEdit *edit) {
        return edit->IsInvalid() ? 0 : qMax<qint64>(edit->Value(), 0);
    };
    // Only the payer group on show can contribute a number. As in Reset, the test is isHidden(),
    // so the filter can still be read after OK has closed the dialog.
    filter.clientNo = gbClient->isHidden() ? 0 : chosen(edClient);
    filter.vendorNo = gbVendor->isHidden() ? 0 : chosen(edVendor);
    filter.invoiceClientNo = edInvocedToClient->isHidden() ? 0 : chosen(edInvocedToClient);
    filter.ckCcNo = edCkCcNo->text().trimmed();
    filter.amountFrom = AmountCents(edAmountFrom->text());
    filter.amountTo = AmountCents(edAmountTo->text());
    filter.payFrom = dePayFrom->Date();
    filter.payTo = dePayTo->Date();
    // A combo box without a selection reports -1, which is turned into 0, any.
    filter.payType = qMax(cbPayType->currentIndex(), 0);
    filter.payMethod = qMax(cbPayMethod->currentIndex(), 0);
    // toInt() gives 0 for blank text, the same value as the field's default.
    filter.invoiceNumber = neInvoiceNum->text().trimmed().toInt();
    return filter;
}

void TfmPayHistoryQuery::accept()
{
    // The entry is checked only while it is offered, and blank passes because the filter is
    // optional. Text that does not resolve to a positive profile number is refused, since Filter
    // would silently turn it into no filter.
    if (!edInvocedToClient->isHidden() && !edInvocedToClient->text().trimmed().isEmpty()
        && (edInvocedToClient->IsInvalid() || edInvocedToClient->Value() <= 0)) {
        MessagePresenter::instance().showError(this, tr("Invoiced to Client is Invalid"));
        edInvocedToClient->setFocus();
        // Returning without the base call keeps the dialog open for correction.
        return;
    }
    QDialog::accept();
}
