/*
 * Edits a provider's base, tax and commission, with optional percentages that derive tax and
 * commission from the base. Amounts are handled as whole cents and become currency values only at
 * the dataset. A non-zero percentage drives its amount when the base changes or the percentage
 * edit is left, while a change to the amount itself resets the percentage to 0. The fare is base
 * plus tax, is display only and is recomputed instead of stored. The value handlers do nothing
 * during a load, so stored amounts and percentages appear as they were saved.
 */
#include "features/rescards/ui/tfrresspallocpricing.h"

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "ui/velorctl.h"
#include "util/amountrounding.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Builds one right-aligned edit with two decimals. Its starting 0 is set before DoOnCreateFrame()
// connects the handlers, so it triggers none of them.
TDecimalEdit *pricingEdit(QWidget *parent, const char *name, bool blankZero)
{
    auto *edit = new TDecimalEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDecimals(2);
    edit->SetBlankZero(blankZero);
    edit->setAlignment(Qt::AlignRight);
    edit->SetValue(0);
    return edit;
}

// A typed text that does not parse yet leaves the amount as it was; leaving the edit shows the message.
qint64 editValue(TDecimalEdit *edit)
{
    try {
        return edit->Value();
    } catch (const std::exception &) {
        return 0;
    }
}

} // namespace

TfrResSPAllocPricing::TfrResSPAllocPricing(QWidget *parent)
    : TfrBaseResSP(parent)
{
    setObjectName(QStringLiteral("frResSPAllocPricing"));
    edProviderBase = pricingEdit(this, "edProviderBase", false);
    edProviderTax = pricingEdit(this, "edProviderTax", false);
    edProviderTaxPer = pricingEdit(this, "edProviderTaxPer", true);
    edProviderComm = pricingEdit(this, "edProviderComm", false);
    edProviderCommPer = pricingEdit(this, "edProviderCommPer", true);
    edProviderFare = pricingEdit(this, "edProviderFare", false);
    // Disabled because the fare is a result; showFare() computes it.
    edProviderFare->setEnabled(false);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Base"), this), 0, 0);
    grid->addWidget(edProviderBase, 0, 1);
    grid->addWidget(new QLabel(tr("Tax"), this), 1, 0);
    grid->addWidget(edProviderTax, 1, 1);
    grid->addWidget(new QLabel(tr("%"), this), 1, 2);
    grid->addWidget(edProviderTaxPer, 1, 3);
    grid->addWidget(new QLabel(tr("Commission"), this), 2, 0);
    grid->addWidget(edProviderComm, 2, 1);
    grid->addWidget(new QLabel(tr("%"), this), 2, 2);
    grid->addWidget(edProviderCommPer, 2, 3);
    grid->addWidget(new QLabel(tr("Total Fare"), this), 3, 0);
    grid->addWidget(edProviderFare, 3, 1);
    grid->setColumnStretch(4, 1);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->addLayout(grid);
    main->addStretch();
}

void TfrResSPAllocPricing::DoOnCreateFrame(QWidget *sender)
{
    TfrBaseResSP::DoOnCreateFrame(sender);
    for (TDecimalEdit *edit : {edProviderBase, edProviderTax, edProviderTaxPer, edProviderComm, edProviderCommPer})
        watchForChanges(edit);
    connect(edProviderBase, &TDecimalEdit::OnValueChanged, this, [this] { edProviderBaseValueChanged(); });
    connect(edProviderTax, &TDecimalEdit::OnValueChanged, this, [this] { edProviderTaxValueChanged(); });
    connect(edProviderComm, &TDecimalEdit::OnValueChanged, this, [this] { edProviderCommValueChanged(); });
    // Percentages act on editingFinished, when Enter is pressed or the edit loses focus, so a
    // half-typed percentage does not recalculate the amount.
    connect(edProviderTaxPer, &QLineEdit::editingFinished, this, [this] { edProviderTaxPerExit(); });
    connect(edProviderCommPer, &QLineEdit::editingFinished, this, [this] { edProviderCommPerExit(); });
}

// Works from the base as it now stands in the edit and leaves the rounding to AmountRounding, so
// tax and commission round alike.
qint64 TfrResSPAllocPricing::percentOfBase(qint64 percent)
{
    return AmountRounding::RateOfRoundAmount(editValue(edProviderBase), percent);
}

// Commission is not part of the fare: base 10000 and tax 825 cents show 10825, whatever the
// commission is.
void TfrResSPAllocPricing::showFare()
{
    edProviderFare->SetValue(editValue(edProviderBase) + editValue(edProviderTax));
}

void TfrResSPAllocPricing::edProviderBaseValueChanged()
{
    if (IsLoading())
        return;
    const qint64 base = editValue(edProviderBase);
    // With a base or percentage of 0 the tax stays as entered. A base of 0 with a tax of 500 cents
    // therefore keeps the 500, and the fare shows 500.
    if (base != 0 && editValue(edProviderTaxPer) != 0)
        edProviderTax->SetValue(percentOfBase(editValue(edProviderTaxPer)));
    if (base != 0 && editValue(edProviderCommPer) != 0)
        edProviderComm->SetValue(percentOfBase(editValue(edProviderCommPer)));
    // Needed even when no percentage applies, because the base alone changes the fare.
    showFare();
    SetRecordChanged(true);
}

void TfrResSPAllocPricing::edProviderTaxValueChanged()
{
    if (IsLoading())
        return;
    showFare();
    // An amount entered directly wins over the percentage. Left in place, the old percentage would
    // overwrite this tax at the next change of the base.
    edProviderTaxPer->SetValue(0);
    SetRecordChanged(true);
}

void TfrResSPAllocPricing::edProviderCommValueChanged()
{
    if (IsLoading())
        return;
    // Same rule as for the tax, but without showFare(), since commission does not enter the fare.
    edProviderCommPer->SetValue(0);
    SetRecordChanged(true);
}

void TfrResSPAllocPricing::edProviderTaxPerExit()
{
    // A percentage of 0 means none is set, so leaving the edit keeps the entered tax instead of
    // zeroing it.
    if (const qint64 percent = editValue(edProviderTaxPer); percent != 0) {
        edProviderTax->SetValue(percentOfBase(percent));
        showFare();
    }
}

void TfrResSPAllocPricing::edProviderCommPerExit()
{
    if (const qint64 percent = editValue(edProviderCommPer); percent != 0)
        edProviderComm->SetValue(percentOfBase(percent));
}

// Takes amounts in cents and shows them without reading or writing the dataset.
void TfrResSPAllocPricing::SetReservationTotals(qint64 base, qint64 tax, qint64 commission, qint64 taxPercent,
                                                qint64 commPercent)
{
    edProviderBase->SetValue(base);
    edProviderTax->SetValue(tax);
    edProviderComm->SetValue(commission);
    // Percentages follow the amounts because the tax and commission handlers reset them to 0; set
    // earlier, they could be lost.
    edProviderTaxPer->SetValue(taxPercent);
    edProviderCommPer->SetValue(commPercent);
    showFare();
}

void TfrResSPAllocPricing::LoadFrameFromData()
{
    DataSet *row = Providers();
    if (!row || !row->isActive() || row->isEmpty())
        return;
    // Without this scope the handlers could reset the stored percentages or recalculate the stored
    // amounts while the edits are being filled.
    const LoadingScope loading(*this);
    auto cents = [row](const char *name) { return row->fieldByName(QLatin1String(name)).asAmount().toCents(); };
    // Percentages are stored as integers and pass unchanged between field and edit, with no
    // conversion to cents.
    auto whole = [row](const char *name) { return row->fieldByName(QLatin1String(name)).asLargeInt(); };
    edProviderBase->SetValue(cents("BASE"));
    edProviderTax->SetValue(cents("TAX"));
    edProviderTaxPer->SetValue(whole("TAXPERCENT"));
    edProviderComm->SetValue(cents("COMMISSION"));
    edProviderCommPer->SetValue(whole("COMMPERCENT"));
    // Called explicitly because the value handlers return early during a load and so do not
    // refresh the fare.
    showFare();
}

// The fare is left out, as loading derives it again from BASE and TAX. The row is filled but not
// posted here.
void TfrResSPAllocPricing::WriteFrameToData()
{
    DataSet *row = Providers();
    if (!row)
        return;
    auto amount = [row](const char *name, qint64 cents) {
        row->fieldByName(QLatin1String(name)).setAsAmount(Currency::fromCents(cents));
    };
    amount("BASE", editValue(edProviderBase));
    amount("TAX", editValue(edProviderTax));
    amount("COMMISSION", editValue(edProviderComm));
    row->fieldByName(QStringLiteral("TAXPERCENT")).setAsLargeInt(editValue(edProviderTaxPer));
    row->fieldByName(QStringLiteral("COMMPERCENT")).setAsLargeInt(editValue(edProviderCommPer));
}

void TfrResSPAllocPricing::ClearFrame()
{
    TfrBaseResSP::ClearFrame();
    // Includes the disabled fare, so no old total remains beside the zeroed inputs.
    for (TDecimalEdit *edit : {edProviderBase, edProviderTax, edProviderTaxPer, edProviderComm, edProviderCommPer,
                               edProviderFare})
        edit->SetValue(0);
}

void TfrResSPAllocPricing::SetColors(const QColor &color)
{
    colorOwnedEdits(color);
}
