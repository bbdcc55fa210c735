/*
 * Shows a reservation's amounts converted into the agency's currency, for one unit and, if a
 * charged-as type is set, multiplied by its count. The conversion rate is the only figure that can
 * be edited; a change runs CalculateAmountsFromRes, which refills the read-only edits from the Res
 * values. The calculation also reads the count, so the caller sets the Res values and the count
 * before it runs. Unsaved changes are dealt with in FormCloseQuery and not in the Cancel handler.
 */
#include "features/rescards/ui/tfmrescurrview.h"

#include "features/settings/client/ksglobalsettings.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "util/amountrounding.h"
#include "util/lookupstring.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These edits only display results, so they are read-only and start at 0.
TDecimalEdit *shownAmount(QWidget *parent, const char *name, int decimals = 2)
{
    auto *edit = new TDecimalEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDecimals(decimals);
    edit->SetValue(0);
    edit->setReadOnly(true);
    return edit;
}

/// `part` as hundredths of a percent of `whole` (> 0), to the nearest.
qint64 percentOf(qint64 part, qint64 whole)
{
    // Multiplies before dividing, because part / whole alone would lose the fraction: 1000 of 8000
    // gives 10000000 / 8000 = 1250, which is 12.50%. The caller makes sure that whole is above 0.
    return AmountRounding::DivideRoundAmount(part * 10000, whole);
}

} // namespace

TfmResCurrView::TfmResCurrView(const TKSGlobalSettings *settings, QWidget *parent) : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmResCurrView"));
    setWindowTitle(tr("Agency Currency"));
    eAgencyCurrency = new QLineEdit(this);
    eAgencyCurrency->setObjectName(QStringLiteral("eAgencyCurrency"));
    eAgencyCurrency->setReadOnly(true);
    // Without settings the currency code stays empty.
    eAgencyCurrency->setText(settings ? settings->AgencyCurrCode() : QString());
    eConvRate = new TDecimalEdit(this);
    eConvRate->setObjectName(QStringLiteral("eConvRate"));
    eConvRate->SetDecimals(4);
    // A blank rate is allowed while typing; ConvRate reads it as 0, and Validate refuses it.
    eConvRate->SetAllowBlank(true);
    eABase = shownAmount(this, "eABase");
    eATax = shownAmount(this, "eATax");
    eAComm = shownAmount(this, "eAComm");
    eATaxPer = shownAmount(this, "eATaxPer");
    eACommPer = shownAmount(this, "eACommPer");
    eATotFare = shownAmount(this, "eATotFare");

    // The count and the totals are children of this panel, so showing or hiding it handles them
    // together.
    pChargedAs = new QWidget(this);
    pChargedAs->setObjectName(QStringLiteral("pChargedAs"));
    lChargedAs = new QLabel(pChargedAs);
    dChargedAs = shownAmount(pChargedAs, "dChargedAs", 0);
    eTotBase = shownAmount(pChargedAs, "eTotBase");
    eTotTax = shownAmount(pChargedAs, "eTotTax");
    eTotComm = shownAmount(pChargedAs, "eTotComm");
    eTotTaxPer = shownAmount(pChargedAs, "eTotTaxPer");
    eTotCommPer = shownAmount(pChargedAs, "eTotCommPer");
    eTotTotalFare = shownAmount(pChargedAs, "eTotTotalFare");

    bOK = new QPushButton(tr("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    bCancel = new QPushButton(tr("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    MarkCancelButton(bCancel);

    auto *grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel(tr("Agency Currency"), this), row, 0);
    grid->addWidget(eAgencyCurrency, row++, 1);
    grid->addWidget(new QLabel(tr("Conv Rate (From Res Currency)"), this), row, 0);
    grid->addWidget(eConvRate, row++, 1);
    // Adds one line to either grid and moves the row counter on. A null percent leaves out the
    // percent edit and its sign.
    auto amountRow = [&](QGridLayout *into, QWidget *owner, int &at, const QString &caption, TDecimalEdit *amount,
                         TDecimalEdit *percent) {
        into->addWidget(new QLabel(caption, owner), at, 0);
        into->addWidget(amount, at, 1);
        if (percent) {
            into->addWidget(percent, at, 2);
            into->addWidget(new QLabel(tr("%"), owner), at, 3);
        }
        ++at;
    };
    amountRow(grid, this, row, tr("Base"), eABase, nullptr);
    amountRow(grid, this, row, tr("Tax"), eATax, eATaxPer);
    amountRow(grid, this, row, tr("Commission"), eAComm, eACommPer);
    amountRow(grid, this, row, tr("Total Fare"), eATotFare, nullptr);

    auto *chargedGrid = new QGridLayout(pChargedAs);
    chargedGrid->setContentsMargins(0, 0, 0, 0);
    int chargedRow = 0;
    chargedGrid->addWidget(lChargedAs, chargedRow, 0);
    chargedGrid->addWidget(dChargedAs, chargedRow++, 1);
    amountRow(chargedGrid, pChargedAs, chargedRow, tr("Total Base"), eTotBase, nullptr);
    amountRow(chargedGrid, pChargedAs, chargedRow, tr("Tax"), eTotTax, eTotTaxPer);
    amountRow(chargedGrid, pChargedAs, chargedRow, tr("Commission"), eTotComm, eTotCommPer);
    amountRow(chargedGrid, pChargedAs, chargedRow, tr("Total Fare"), eTotTotalFare, nullptr);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addWidget(pChargedAs);
    main->addLayout(buttons);
    // Without the charged-as panel the buttons move up and the dialog shrinks.
    main->setSizeConstraint(QLayout::SetFixedSize);
    // Hidden until SetChargedAsType gets a text that is not empty.
    pChargedAs->setVisible(false);

    connect(eConvRate, &TDecimalEdit::OnValueChanged, this, [this] { convRateChanged(); });
    connect(bOK, &QPushButton::clicked, this, &TfmResCurrView::OkClicked);
    connect(bCancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
}

// Stores and shows the count but does not recompute the totals; they follow at the next
// CalculateAmountsFromRes.
void TfmResCurrView::SetChargedAs(int value)
{
    m_chargedAs = value;
    dChargedAs->SetValue(value);
}

// The type decides whether the totals are seen at all: "Days" shows the panel with the caption "x
// Days", and an empty text hides it.
void TfmResCurrView::SetChargedAsType(const QString &value)
{
    m_chargedAsType = value;
    pChargedAs->setVisible(!value.isEmpty());
    lChargedAs->setText(value.isEmpty() ? QString() : QStringLiteral("x ") + value);
}

// A blank edit gives 0, so callers need a single test for a missing rate.
qint64 TfmResCurrView::ConvRate()
{
    return eConvRate->text().trimmed().isEmpty() ? 0 : eConvRate->Value();
}

void TfmResCurrView::SetConvRate(qint64 rate)
{
    eConvRate->SetValue(rate);
}

// Converts the reservation's amounts and fills both columns. With a rate of 13500, a base of 10000
// and a tax of 1000 become 13500 and 1350, a total of 14850 and a tax percentage of 1000 (10.00%);
// a count of 3 makes the total fare 44550.
void TfmResCurrView::CalculateAmountsFromRes()
{
    using AmountRounding::DivideRoundAmount;
    const qint64 rate = ConvRate();
    const qint64 base = DivideRoundAmount(ResBase * rate, 10000);
    const qint64 tax = DivideRoundAmount(ResTax * rate, 10000);
    const qint64 commission = DivideRoundAmount(ResComm * rate, 10000);
    eABase->SetValue(base);
    eATax->SetValue(tax);
    eAComm->SetValue(commission);
    eATotFare->SetValue(base + tax);
    const qint64 count = m_chargedAs;
    // The totals multiply the rounded single amounts, so they agree with the figures above them: a
    // base of 33 at 13500 gives 44.55, rounded to 45, and three of them give 135, where converting
    // 99 would give 134.
    eTotBase->SetValue(base * count);
    eTotTax->SetValue(tax * count);
    eTotComm->SetValue(commission * count);
    eTotTotalFare->SetValue((base + tax) * count);
    // No percentage can be worked out from a base of zero or less, so the reservation's own rates
    // are shown instead. The early return also keeps percentOf from dividing by zero.
    if (base <= 0) {
        eATaxPer->SetValue(ResTaxRate);
        eTotTaxPer->SetValue(ResTaxRate);
        eACommPer->SetValue(ResCommRate);
        eTotCommPer->SetValue(ResCommRate);
        return;
    }
    eATaxPer->SetValue(percentOf(tax, base));
    eACommPer->SetValue(percentOf(commission, base));
    // A count of 0 leaves no total base: the totals keep the single amounts' percentages.
    const qint64 totalBase = base * count;
    eTotTaxPer->SetValue(totalBase > 0 ? percentOf(tax * count, totalBase) : eATaxPer->Value());
    eTotCommPer->SetValue(totalBase > 0 ? percentOf(commission * count, totalBase) : eACommPer->Value());
}

void TfmResCurrView::convRateChanged()
{
    // A blank or zero rate is reported at once and computes nothing, so the amounts of the last
    // usable rate stay on show and the changed flag is left alone.
    if (ConvRate() == 0) {
        eConvRate->setFocus();
        MessagePresenter::instance().showError(this, tr("Conversion Rate cannot be zero."));
        return;
    }
    SetRecordChanged(true);
    CalculateAmountsFromRes();
}

// Tests the rate again on OK, because convRateChanged reports a zero rate but leaves it in the
// edit.
bool TfmResCurrView::Validate()
{
    if (ConvRate() == 0)
        ValidateError(tr("Conversion Rate cannot be zero."), eConvRate);
    return true;
}

// Asks nothing itself: FormCloseQuery puts the question, and asking here as well would put it
// twice.
void TfmResCurrView::cancelClicked()
{
    reject();
}

bool TfmResCurrView::FormCloseQuery()
{
    // Cancel, Escape and the window's close button all come here.
    if (!RecordChanged())
        return true;
    const QMessageBox::StandardButton answer = MessagePresenter::instance().askYesNoCancel(
        this, LookupString(QStringLiteral("SAVECHANGESBEFORECLOSINGMSG"), QStringLiteral("Save changes before closing?")));
    if (answer == QMessageBox::Yes) {
        // OK ends the dialog itself (or keeps it open on a refused rate); this close goes no further.
        OkClicked();
        return false;
    }
    if (answer == QMessageBox::No) {
        // The edits are given up, so the flag is cleared too; a further close query then finds
        // nothing to ask about.
        SetRecordChanged(false);
        return true;
    }
    // Neither Yes nor No was chosen, so the dialog stays open with the edited rate.
    return false;
}

void TfmResCurrView::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // Values set by the caller before the show may have raised the flag; only changes made after
    // it count as the user's.
    SetRecordChanged(false);
}
