/*
 * Keeps three groups of amounts in step while the user types: vendor figures are converted into
 * agency figures, and those into client figures. Edits react through handlers wired once at the
 * end of the constructor, and the handlers do nothing while the form is loading. A blank rate cuts
 * the link in front of its group, which is how figures typed by hand survive later edits upstream.
 * The caller fills the edits and flags before the show, because FormShow derives the defaults from
 * them and then clears the changed flag.
 */
#include "features/rescards/ui/tfmrescurrency.h"

#include "features/reference/client/tdmconvrateclient.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "util/amountrounding.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

using AmountRounding::RateOfNearest;
using AmountRounding::ScaleNearestEven;

namespace {

TDecimalEdit *currencyAmountEdit(QWidget *parent, const char *name, int decimals = 2)
{
    auto *edit = new TDecimalEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDecimals(decimals);
    edit->SetMin(-999999999999LL);
    edit->SetMax(999999999999LL);
    edit->SetValue(0);
    return edit;
}

// Replaces the negative minimum of the amount edits with 0 and allows a blank, which stands for
// "no rate" and is read as 0 by RateOf.
TDecimalEdit *rateEdit(QWidget *parent, const char *name)
{
    auto *edit = currencyAmountEdit(parent, name, 4);
    edit->SetMin(0);
    edit->SetAllowBlank(true);
    return edit;
}

QComboBox *currencyBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setMaxLength(3);
    // The completer of an editable box would fill in a listed code while the user is still typing,
    // and the text handlers would take it for the user's choice.
    box->setCompleter(nullptr);
    // textEdited is emitted for typing but not for setText, so the upper-casing below does not
    // call itself. setText moves the cursor to the end, hence the saved position.
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [box](const QString &text) {
        if (text != text.toUpper()) {
            const int at = box->lineEdit()->cursorPosition();
            box->lineEdit()->setText(text.toUpper());
            box->lineEdit()->setCursorPosition(at);
        }
    });
    return box;
}

/// The code list of the rate module plus `extra`, each once, keeping the box's text.
void fillCurrencies(QComboBox *box, const QStringList &codes, const QString &extra)
{
    // clear() empties the edit text as well, so the text is saved first.
    const QString text = box->currentText();
    box->clear();
    QStringList all = codes;
    if (!extra.isEmpty() && !all.contains(extra))
        all << extra;
    all.sort();
    box->addItems(all);
    // An unlisted text gives index -1, which would leave the box blank; setting the text
    // afterwards keeps such a code.
    box->setCurrentIndex(box->findText(text));
    box->setEditText(text);
}

// The six edits of one currency column. The groups are built by position and the members share one
// type, so swapping two of them compiles but sends amounts to the wrong edits.
struct Group
{
    TDecimalEdit *base;
    TDecimalEdit *tax;
    TDecimalEdit *taxPer;
    TDecimalEdit *comm;
    TDecimalEdit *commPer;
    TDecimalEdit *total;
};

// Converts the amounts at a rate in ten-thousandths and carries the percentages over unchanged,
// since a ratio does not depend on the currency. The total is added up from the rounded parts: at
// 13500 a base of 30 and a tax of 30 each give 40.5, rounded to the even 40, so the total is 80
// and not the 81 that converting 60 would give.
void convertGroup(const Group &from, const Group &to, qint64 rate)
{
    to.base->SetValue(ScaleNearestEven(from.base->Value(), rate, 10000));
    to.tax->SetValue(ScaleNearestEven(from.tax->Value(), rate, 10000));
    to.comm->SetValue(ScaleNearestEven(from.comm->Value(), rate, 10000));
    to.taxPer->SetValue(from.taxPer->Value());
    to.commPer->SetValue(from.commPer->Value());
    to.total->SetValue(to.base->Value() + to.tax->Value());
}

// Used instead of a conversion when both currencies are the same; the total is copied too, not
// added up again.
void copyGroup(const Group &from, const Group &to)
{
    to.base->SetValue(from.base->Value());
    to.tax->SetValue(from.tax->Value());
    to.taxPer->SetValue(from.taxPer->Value());
    to.comm->SetValue(from.comm->Value());
    to.commPer->SetValue(from.commPer->Value());
    to.total->SetValue(from.total->Value());
}

} // namespace

TfmResCurrency::TfmResCurrency(TdmConvRateClient *convRates, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_convRates(convRates)
{
    setObjectName(QStringLiteral("fmResCurrency"));
    setWindowTitle(tr("Reservation Currency"));

    eVendorCurr = currencyBox(this, "eVendorCurr");
    eVBase = currencyAmountEdit(this, "eVBase");
    eVTax = currencyAmountEdit(this, "eVTax");
    eVTaxPer = currencyAmountEdit(this, "eVTaxPer");
    eVComm = currencyAmountEdit(this, "eVComm");
    eVCommPer = currencyAmountEdit(this, "eVCommPer");
    eVTotFare = currencyAmountEdit(this, "eVTotFare");
    eAgencyCurrency = new QLineEdit(this);
    eAgencyCurrency->setObjectName(QStringLiteral("eAgencyCurrency"));
    eAgencyCurrency->setReadOnly(true);
    eAgencyConvRate = rateEdit(this, "eAgencyConvRate");
    // 10000 is a rate of 1.0000. It is set before the reactions are connected, so it starts no
    // calculation.
    eAgencyConvRate->SetValue(10000);
    eABase = currencyAmountEdit(this, "eABase");
    eATax = currencyAmountEdit(this, "eATax");
    eATaxPer = currencyAmountEdit(this, "eATaxPer");
    eAComm = currencyAmountEdit(this, "eAComm");
    eACommPer = currencyAmountEdit(this, "eACommPer");
    eATotFare = currencyAmountEdit(this, "eATotFare");
    eClientCurrency = currencyBox(this, "eClientCurrency");
    eClientConvRate = rateEdit(this, "eClientConvRate");
    eClientConvRate->SetValue(10000);
    eCBase = currencyAmountEdit(this, "eCBase");
    eCTax = currencyAmountEdit(this, "eCTax");
    eCTaxPer = currencyAmountEdit(this, "eCTaxPer");
    eCComm = currencyAmountEdit(this, "eCComm");
    eCCommPer = currencyAmountEdit(this, "eCCommPer");
    eCTotFare = currencyAmountEdit(this, "eCTotFare");
    // Totals are computed from base and tax, so they cannot be typed into.
    for (TDecimalEdit *total : {eVTotFare, eATotFare, eCTotFare})
        total->setEnabled(false);

    bOK = new QPushButton(tr("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    bCancel = new QPushButton(tr("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    MarkCancelButton(bCancel);
    btnClearCurr = new QPushButton(tr("Clear All Currency"), this);
    btnClearCurr->setObjectName(QStringLiteral("btnClearCurr"));

    // Lays out one currency column. The edits were created as children of the dialog; adding them
    // to the grid moves them into the group box. A null rate marks the vendor column, which is the
    // source of the conversions and has none.
    auto group = [this](const QString &title, const QString &currencyCaption, QWidget *currency,
                        const QString &rateCaption, QWidget *rate, const Group &amounts) {
        auto *box = new QGroupBox(title, this);
        auto *grid = new QGridLayout(box);
        int row = 0;
        grid->addWidget(new QLabel(currencyCaption, box), row, 0);
        grid->addWidget(currency, row++, 1, 1, 3);
        if (rate) {
            grid->addWidget(new QLabel(rateCaption, box), row, 0);
            grid->addWidget(rate, row++, 1, 1, 3);
        } else {
            // The rows line up with the groups that have a rate.
            grid->addWidget(new QLabel(box), row++, 0);
        }
        grid->addWidget(new QLabel(tr("Base"), box), row, 0);
        grid->addWidget(amounts.base, row++, 1);
        for (auto [caption, amount, percent] :
             {std::tuple{tr("Tax"), amounts.tax, amounts.taxPer}, std::tuple{tr("Commission"), amounts.comm,
                                                                             amounts.commPer}}) {
            grid->addWidget(new QLabel(caption, box), row, 0);
            grid->addWidget(amount, row, 1);
            grid->addWidget(percent, row, 2);
            grid->addWidget(new QLabel(tr("%"), box), row++, 3);
        }
        grid->addWidget(new QLabel(tr("Total Fare"), box), row, 0);
        grid->addWidget(amounts.total, row++, 1);
        return box;
    };
    auto *groups = new QHBoxLayout;
    groups->addWidget(group(tr("Vendor"), tr("Vendor Currency"), eVendorCurr, QString(), nullptr,
                            {eVBase, eVTax, eVTaxPer, eVComm, eVCommPer, eVTotFare}));
    groups->addWidget(group(tr("Agency"), tr("Agency Currency"), eAgencyCurrency,
                            tr("Conv Rate (From Vendor Currency)"), eAgencyConvRate,
                            {eABase, eATax, eATaxPer, eAComm, eACommPer, eATotFare}));
    groups->addWidget(group(tr("Client"), tr("Client Currency"), eClientCurrency,
                            tr("Conv Rate (From Agency Currency)"), eClientConvRate,
                            {eCBase, eCTax, eCTaxPer, eCComm, eCCommPer, eCTotFare}));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnClearCurr);
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(groups);
    main->addLayout(buttons);
    // Comes last because the reactions copy the edit pointers, which must all be set by then.
    connectReactions();
}

// Tests the text and not just the value, so a blank edit counts as 0 whatever value the edit still
// holds.
qint64 TfmResCurrency::RateOf(TDecimalEdit *edit)
{
    return edit->text().trimmed().isEmpty() ? 0 : edit->Value();
}

void TfmResCurrency::SetRate(TDecimalEdit *edit, qint64 rate)
{
    if (rate == 0)
        edit->setText(QString());
    else
        edit->SetValue(rate);
}

// Marks the record as edited, except for changes made while data is being loaded.
void TfmResCurrency::changed()
{
    if (!IsLoading && LoadingRecord() == 0)
        SetRecordChanged(true);
}

void TfmResCurrency::connectReactions()
{
    const Group vendor{eVBase, eVTax, eVTaxPer, eVComm, eVCommPer, eVTotFare};
    const Group agency{eABase, eATax, eATaxPer, eAComm, eACommPer, eATotFare};
    const Group client{eCBase, eCTax, eCTaxPer, eCComm, eCCommPer, eCTotFare};
    // Wraps a reaction with the loading guard and the changed flag. The reaction is captured by
    // value because the lambdas and groups here are locals that are gone when this method returns;
    // capturing them by reference would leave the handlers with dangling references.
    auto on = [this](TDecimalEdit *edit, auto reaction) {
        connect(edit, &TDecimalEdit::OnValueChanged, this, [this, reaction] {
            if (IsLoading || LoadingRecord() > 0)
                return;
            changed();
            reaction();
        });
    };
    auto total = [](const Group &g) { g.total->SetValue(g.base->Value() + g.tax->Value()); };
    // The order matters: the client figures are computed from the agency figures that the first
    // call has just set.
    auto both = [this] {
        VendorToAgency();
        AgencyToClient();
    };

    // Vendor figures flow on through both rates.
    on(eVBase, [=, this] {
        // A positive percentage drives its amount: a base of 20000 (200.00) at 1250 (12.50%) gives
        // a tax of 2500 (25.00). With a percentage of 0 the amount was typed by hand and stays as
        // it is.
        if (eVTaxPer->Value() > 0)
            eVTax->SetValue(RateOfNearest(eVBase->Value(), eVTaxPer->Value()));
        if (eVCommPer->Value() > 0)
            eVComm->SetValue(RateOfNearest(eVBase->Value(), eVCommPer->Value()));
        total(vendor);
        both();
    });
    on(eVTax, [=, this] {
        // A typed tax overrules the percentage. Zeroing it keeps the next change of the base from
        // overwriting the typed amount.
        eVTaxPer->SetValue(0);
        total(vendor);
        both();
    });
    on(eVTaxPer, [=, this] {
        // Runs for 0 as well, so setting the percentage to 0 also sets the tax to 0.
        eVTax->SetValue(RateOfNearest(eVBase->Value(), eVTaxPer->Value()));
        total(vendor);
        both();
    });
    // Commission is not part of the total, so no total is computed here or for its percentage.
    on(eVComm, [=, this] {
        eVCommPer->SetValue(0);
        both();
    });
    on(eVCommPer, [=, this] {
        eVComm->SetValue(RateOfNearest(eVBase->Value(), eVCommPer->Value()));
        both();
    });

    // Typed agency or client figures no longer follow their rate: it is emptied.
    auto groupReactions = [=, this](const Group &g, TDecimalEdit *rate, auto after) {
        on(g.base, [=, this] {
            if (g.taxPer->Value() > 0)
                g.tax->SetValue(RateOfNearest(g.base->Value(), g.taxPer->Value()));
            if (g.commPer->Value() > 0)
                g.comm->SetValue(RateOfNearest(g.base->Value(), g.commPer->Value()));
            // The rate is tested against the new total, so the total has to be computed first. A
            // total of 0 or less keeps the rate, and the column goes on following its source.
            total(g);
            if (g.total->Value() > 0)
                SetRate(rate, 0);
            after();
        });
        on(g.tax, [=, this] {
            g.taxPer->SetValue(0);
            total(g);
            if (g.total->Value() > 0)
                SetRate(rate, 0);
            after();
        });
        on(g.taxPer, [=, this] {
            g.tax->SetValue(RateOfNearest(g.base->Value(), g.taxPer->Value()));
            total(g);
            if (g.total->Value() > 0)
                SetRate(rate, 0);
            after();
        });
        on(g.comm, [=, this] {
            g.commPer->SetValue(0);
            // The commission itself is tested here, because it does not show in the total.
            if (g.comm->Value() > 0)
                SetRate(rate, 0);
            after();
        });
        on(g.commPer, [=, this] {
            if (g.commPer->Value() > 0)
                SetRate(rate, 0);
            g.comm->SetValue(RateOfNearest(g.base->Value(), g.commPer->Value()));
            after();
        });
    };
    groupReactions(agency, eAgencyConvRate, [this] { AgencyToClient(); });
    // The client column is the end of the chain, so nothing follows it.
    groupReactions(client, eClientConvRate, [] {});

    // A new agency rate changes both later columns, while a new client rate changes only the last
    // one.
    on(eAgencyConvRate, both);
    on(eClientConvRate, [this] { AgencyToClient(); });
    connect(eVendorCurr, &QComboBox::editTextChanged, this, [this] {
        if (IsLoading || LoadingRecord() > 0)
            return;
        changed();
        vendorCurrChanged();
    });
    connect(eClientCurrency, &QComboBox::editTextChanged, this, [this] {
        if (IsLoading || LoadingRecord() > 0)
            return;
        changed();
        clientCurrChanged();
    });

    connect(bOK, &QPushButton::clicked, this, &TfmResCurrency::OkClicked);
    connect(bCancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
    connect(btnClearCurr, &QPushButton::clicked, this, [this] { clearCurrClicked(); });
}

// Recomputes the whole agency column from the vendor column. A blank or zero rate leaves the
// agency figures as they are.
void TfmResCurrency::VendorToAgency()
{
    const qint64 rate = RateOf(eAgencyConvRate);
    if (rate == 0)
        return;
    convertGroup({eVBase, eVTax, eVTaxPer, eVComm, eVCommPer, eVTotFare},
                 {eABase, eATax, eATaxPer, eAComm, eACommPer, eATotFare}, rate);
}

// Has three outcomes: a positive rate converts, a blank rate with equal currencies copies, and a
// blank rate with different currencies leaves the client figures untouched.
void TfmResCurrency::AgencyToClient()
{
    const Group agency{eABase, eATax, eATaxPer, eAComm, eACommPer, eATotFare};
    const Group client{eCBase, eCTax, eCTaxPer, eCComm, eCCommPer, eCTotFare};
    const qint64 rate = RateOf(eClientConvRate);
    if (rate == 0 && eClientCurrency->currentText() == eAgencyCurrency->text())
        copyGroup(agency, client);
    else if (rate > 0)
        convertGroup(agency, client, rate);
}

void TfmResCurrency::vendorCurrChanged()
{
    const QString vendor = eVendorCurr->currentText();
    // The text changes with each key, so nothing is looked up until the code has its three
    // letters.
    if (vendor.size() != 3)
        return;
    const QString agency = eAgencyCurrency->text();
    const qint64 rate = m_convRates ? m_convRates->GetConversionRate(agency, vendor) : 0;
    // A stored rate goes first, and 0 means that none was found. Equal currencies then get 1.0000;
    // for different ones the rate on show stays and is used below.
    if (rate != 0)
        SetRate(eAgencyConvRate, rate);
    else if (vendor == agency)
        SetRate(eAgencyConvRate, 10000);
    VendorToAgency();
    AgencyToClient();
}

// With equal currencies the client column mirrors the agency column and is locked. The client
// total is not in the list because it is disabled for good in the constructor.
void TfmResCurrency::setClientEnabled()
{
    const bool differs = eClientCurrency->currentText() != eAgencyCurrency->text();
    for (TDecimalEdit *edit : {eClientConvRate, eCBase, eCTax, eCTaxPer, eCComm, eCCommPer})
        edit->setEnabled(differs);
}

void TfmResCurrency::clientCurrChanged()
{
    const QString client = eClientCurrency->currentText();
    if (client.size() != 3)
        return;
    setClientEnabled();
    const QString agency = eAgencyCurrency->text();
    const qint64 rate = m_convRates ? m_convRates->GetConversionRate(agency, client) : 0;
    // The stored rate converts into the agency's currency; the client rate converts out of it.
    if (rate != 0)
        SetRate(eClientConvRate, 100000000 / rate);
    if (client != agency) {
        AgencyToClient();
    } else {
        // Equal currencies override any stored rate with 1.0000 and copy the column, so no
        // rounding comes in.
        SetRate(eClientConvRate, 10000);
        copyGroup({eABase, eATax, eATaxPer, eAComm, eACommPer, eATotFare},
                  {eCBase, eCTax, eCTaxPer, eCComm, eCCommPer, eCTotFare});
    }
}

// Depends on values the caller has set before the show: the agency currency and percentages,
// IsNewRecord and HasMultiCurrency.
void TfmResCurrency::FormShow()
{
    {
        // Holds the reactions back while the lists and defaults are filled in; otherwise they
        // would recompute figures and look up rates. The block ends the scope before the flags are
        // reset.
        const LoadingScope loading(*this);
        const QStringList codes = m_convRates ? m_convRates->CurrencyCodeList().texts() : QStringList();
        // The agency currency is added to both lists, so the findText below finds it even when the
        // rate module does not list it.
        fillCurrencies(eVendorCurr, codes, eAgencyCurrency->text());
        fillCurrencies(eClientCurrency, codes, eAgencyCurrency->text());
        if (IsNewRecord) {
            eClientCurrency->setEditText(eAgencyCurrency->text());
            eClientCurrency->setCurrentIndex(eClientCurrency->findText(eAgencyCurrency->text()));
            eVTaxPer->SetValue(eATaxPer->Value());
            eVCommPer->SetValue(eACommPer->Value());
            eCTaxPer->SetValue(eATaxPer->Value());
            eCCommPer->SetValue(eACommPer->Value());
            // The agency rate starts blank: it is not known until a vendor currency is chosen or a
            // rate is typed, and Validate refuses a blank one.
            SetRate(eAgencyConvRate, 0);
            SetRate(eClientConvRate, 10000);
        }
        // Has to follow the defaults, because it compares the client currency they may have just
        // set.
        setClientEnabled();
    }
    // Filling the form is not an edit by the user, so Cancel on an untouched dialog closes without
    // a question.
    SetRecordChanged(false);
    MultiCurrCleared = false;
    btnClearCurr->setVisible(HasMultiCurrency);
}

void TfmResCurrency::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    FormShow();
}

void TfmResCurrency::SetColors(const QColor &color)
{
    colorOwnedEdits(color);
}

// Blank and zero rates both read as 0 through RateOf and are refused alike, the agency rate first.
bool TfmResCurrency::Validate()
{
    if (RateOf(eAgencyConvRate) == 0)
        ValidateError(tr("Conversion Rate cannot be zero."), eAgencyConvRate);
    if (RateOf(eClientConvRate) == 0)
        ValidateError(tr("Conversion Rate cannot be zero."), eClientConvRate);
    return true;
}

void TfmResCurrency::cancelClicked()
{
    if (!RecordChanged()) {
        reject();
        return;
    }
    const QMessageBox::StandardButton answer = MessagePresenter::instance().askYesNoCancel(
        this, LookupString(QStringLiteral("SAVECHANGESBEFORECLOSINGMSG"), QStringLiteral("Save changes before closing?")));
    // Yes takes the same path as the OK button. Any answer but Yes and No leaves the dialog open
    // with its edits.
    if (answer == QMessageBox::Yes) {
        OkClicked();
    } else if (answer == QMessageBox::No) {
        SetRecordChanged(false);
        reject();
    }
}

void TfmResCurrency::clearCurrClicked()
{
    if (!MessagePresenter::instance().askYesNo(this, tr("This will clear multi-currency amounts. Continue?")))
        return;
    // Set before accept(), since the caller looks at it after exec() to tell clearing from an
    // ordinary OK.
    MultiCurrCleared = true;
    accept();
}
