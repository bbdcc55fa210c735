/*
 * Edits a reservation's high and low fare, its fare code and a markup or discount, and carries the
 * result over to the General tab. Data moves from the reservation dataset into the edits in
 * LoadFrameFromData and back in WriteFrameToData. Changes to the adjustment type, amount or rate
 * run reactions that keep these fields consistent and refresh the General tab. Value changes made
 * by the code itself are wrapped in a LoadingScope, which those reactions check through IsLoading.
 * DoOnCreateFrame has to run before loading or writing, because it sets the dataset and the
 * General tab used throughout.
 */
#include "features/rescards/ui/tfrresvtnexpandedfare.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/tdmfarecodeclient.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfrresvtngeneral.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "util/amountrounding.h"
#include "util/lookuplist.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace RescardReservationCols = RescardsTables::RescardReservationCols;

namespace {

// Amounts are held as whole cents: 12.50 is the value 1250, matching the toCents and fromCents
// conversions on load and write. The minimum of 0 means a discount is entered as a positive
// amount, and the adjustment type decides the sign.
TDecimalEdit *fareEdit(QWidget *parent, const char *name)
{
    auto *edit = new TDecimalEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDecimals(2);
    edit->SetMin(0);
    edit->SetMax(999999999999LL);
    edit->SetValue(0);
    return edit;
}

} // namespace

// Appends to the box without clearing it, so a caller that fills it again has to clear it first.
// Without a fare code module the box stays as it is.
void FillFareCodeBox(QComboBox *box, const ReservationContext &context, QWidget *messageParent)
{
    if (!context.fareCodes)
        return;
    // Without the list any two letters can still be typed: a failed read is shown, not fatal.
    try {
        box->addItems(context.fareCodes->FareCodeList().texts());
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(messageParent, error.message());
    }
}

TfrResvtnExpandedFare::TfrResvtnExpandedFare(QWidget *parent) : TfrBaseReservation(parent)
{
    setObjectName(QStringLiteral("frResvtnExpandedFare"));
    buildControls();
}

TfrResvtnExpandedFare::~TfrResvtnExpandedFare() = default;

void TfrResvtnExpandedFare::buildControls()
{
    dHighFare = fareEdit(this, "dHighFare");
    dLowFare = fareEdit(this, "dLowFare");
    cbFareCode = new QComboBox(this);
    cbFareCode->setObjectName(QStringLiteral("cbFareCode"));
    cbFareCode->setEditable(true);
    // A typed code that is not in the list stays in the edit line only and is not added to the
    // choices.
    cbFareCode->setInsertPolicy(QComboBox::NoInsert);
    cbFareCode->lineEdit()->setMaxLength(2);
    lPerFare = new QLabel(this);
    cbAdjust = new QComboBox(this);
    cbAdjust->setObjectName(QStringLiteral("cbAdjust"));
    dAdjAmt = fareEdit(this, "dAdjAmt");
    dAdjRate = fareEdit(this, "dAdjRate");
    // The rate edit is hidden but still in use: it carries ADJUSTMENTRATE from load to write and
    // takes part in the reactions.
    dAdjRate->setVisible(false);
    lPerAdjust = new QLabel(this);

    auto *savings = new QGroupBox(tr("Fare Savings Info "), this);
    auto *savingsGrid = new QGridLayout(savings);
    savingsGrid->addWidget(new QLabel(tr("High Fare"), savings), 0, 0);
    savingsGrid->addWidget(dHighFare, 0, 1);
    savingsGrid->addWidget(lPerFare, 0, 2);
    savingsGrid->addWidget(new QLabel(tr("Low Fare"), savings), 1, 0);
    savingsGrid->addWidget(dLowFare, 1, 1);
    savingsGrid->addWidget(new QLabel(tr("Fare Code"), savings), 2, 0);
    savingsGrid->addWidget(cbFareCode, 2, 1);

    auto *adjust = new QGroupBox(tr("Markup/Discount Info"), this);
    auto *adjustGrid = new QGridLayout(adjust);
    adjustGrid->addWidget(cbAdjust, 0, 0, 1, 2);
    adjustGrid->addWidget(new QLabel(tr("Amount"), adjust), 1, 0);
    adjustGrid->addWidget(dAdjAmt, 1, 1);
    adjustGrid->addWidget(lPerAdjust, 1, 2);
    adjustGrid->addWidget(dAdjRate, 2, 1);

    auto *main = new QVBoxLayout(this);
    main->addWidget(savings);
    main->addWidget(adjust);
    main->addStretch();
}

void TfrResvtnExpandedFare::DoOnCreateFrame(QWidget *form)
{
    TfrBaseReservation::DoOnCreateFrame(form);
    // The base creation starts the loading count afresh: the scope opens after it.
    const LoadingScope loading(*this);
    TfmReservation *window = ResForm();
    dataSet = ResData() ? &ResData()->cdsResvtn() : nullptr;
    frResGeneral = window ? window->frResGeneral() : nullptr;
    cbAdjust->clear();
    // Each entry carries its adjustment type as item data. AdjustmentType and the loading code go
    // by that data and not by the position in the list.
    cbAdjust->addItem(QStringLiteral(" "), int(NoAdjustment));
    cbAdjust->addItem(tr("Markup"), int(Markup));
    cbAdjust->addItem(tr("Discount"), int(Discount));
    cbAdjust->setCurrentIndex(0);
    dAdjAmt->setEnabled(false);
    dAdjRate->setEnabled(false);
    cbFareCode->clear();
    if (window)
        FillFareCodeBox(cbFareCode, window->Context(), this);
    // Qt selects the first entry when items are added to an empty combo; -1 undoes this, so no
    // fare code is preset.
    cbFareCode->setCurrentIndex(-1);
    lPerFare->clear();
    lPerAdjust->clear();
    connectReactions();
}

void TfrResvtnExpandedFare::connectReactions()
{
    auto changed = [this] {
        if (!IsLoading())
            SetRecordChanged(true);
    };
    // This reaction follows the text, so it marks the record on every edit, while those on
    // OnValueChanged below deal with the numeric value.
    for (TDecimalEdit *edit : {dHighFare, dLowFare, dAdjAmt, dAdjRate})
        connect(edit, &QLineEdit::textChanged, this, changed);
    connect(cbFareCode, &QComboBox::editTextChanged, this, changed);
    // Turns typed letters into upper case. textEdited is not emitted by setText, so the handler
    // does not call itself, and the cursor is put back because setText moves it to the end: typing
    // "x" before "B" gives "XB" with the cursor still after the X.
    connect(cbFareCode->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toUpper()) {
            const int at = cbFareCode->lineEdit()->cursorPosition();
            cbFareCode->lineEdit()->setText(text.toUpper());
            cbFareCode->lineEdit()->setCursorPosition(at);
        }
    });
    for (TDecimalEdit *edit : {dHighFare, dLowFare})
        connect(edit, &TDecimalEdit::OnValueChanged, this, [this] { SetBookFieldChanged(true); });
    connect(cbFareCode, &QComboBox::editTextChanged, this, [this] { SetBookFieldChanged(true); });
    connect(cbAdjust, &QComboBox::activated, this, [this] {
        if (!IsLoading())
            adjustmentChanged();
    });
    // The IsLoading test here and in the rate reaction keeps the two edits from triggering each
    // other, as each reaction sets the other edit inside a LoadingScope.
    connect(dAdjAmt, &TDecimalEdit::OnValueChanged, this, [this] {
        if (!IsLoading())
            amountTyped();
    });
    connect(dAdjRate, &TDecimalEdit::OnValueChanged, this, [this] {
        if (!IsLoading())
            rateTyped();
    });
}

// A combo without a selection counts as no adjustment, so callers need no separate test for index
// -1.
int TfrResvtnExpandedFare::AdjustmentType() const
{
    return cbAdjust->currentIndex() < 0 ? int(NoAdjustment) : cbAdjust->currentData().toInt();
}

bool TfrResvtnExpandedFare::HasMarkupDiscount() const
{
    return AdjustmentType() != NoAdjustment;
}

// One fare other than 0 is enough; the fare code alone does not count.
bool TfrResvtnExpandedFare::HasHighLowFare() const
{
    return dHighFare->Value() != 0 || dLowFare->Value() != 0;
}

// The edits open only with a type chosen and the type combo itself enabled. Whoever changes the
// combo's enabled state therefore has to do so before calling this.
void TfrResvtnExpandedFare::enableAdjustmentEdits()
{
    const bool on = !ReadOnlyMode() && HasMarkupDiscount() && cbAdjust->isEnabled();
    dAdjAmt->setEnabled(on);
    dAdjRate->setEnabled(on);
}

// An already disabled button is left alone, since other rules may have disabled it. This method
// can thus switch Itemize off but not on.
void TfrResvtnExpandedFare::keepItemizeOnlyWithoutAdjustment()
{
    if (frResGeneral && frResGeneral->btnItemize->isEnabled())
        frResGeneral->btnItemize->setEnabled(!HasMarkupDiscount());
}

void TfrResvtnExpandedFare::LoadFrameFromData()
{
    if (!dataSet)
        return;
    // Without this scope, loading the amount would reset the rate to 0, and loading the rate would
    // recompute the amount over the stored one.
    const LoadingScope loading(*this);
    const DataSet &ds = *dataSet;
    dHighFare->SetValue(ds.fieldByName(RescardReservationCols::HIGHFARE).asAmount().toCents());
    dLowFare->SetValue(ds.fieldByName(RescardReservationCols::LOWFARE).asAmount().toCents());
    cbFareCode->setEditText(ds.fieldByName(RescardReservationCols::FARECODE).asString());
    const int at = cbAdjust->findData(int(ds.fieldByName(RescardReservationCols::ADJUSTMENTTYPE).asLargeInt()));
    // A stored type that has no entry in the combo falls back to index 0, the blank one.
    cbAdjust->setCurrentIndex(at < 0 ? 0 : at);
    enableAdjustmentEdits();
    dAdjAmt->SetValue(ds.fieldByName(RescardReservationCols::ADJUSTMENTAMT).asAmount().toCents());
    dAdjRate->SetValue(ds.fieldByName(RescardReservationCols::ADJUSTMENTRATE).asLargeInt());
    keepItemizeOnlyWithoutAdjustment();
    // Comes last because it reads the type and the amount from the edits filled above.
    SetGeneralTabFields();
}

void TfrResvtnExpandedFare::WriteFrameToData()
{
    if (!dataSet)
        return;
    TfrBaseReservation::WriteFrameToData();
    DataSet &ds = *dataSet;
    ds.fieldByName(RescardReservationCols::HIGHFARE).setAsAmount(Currency::fromCents(dHighFare->Value()));
    ds.fieldByName(RescardReservationCols::LOWFARE).setAsAmount(Currency::fromCents(dLowFare->Value()));
    Field &code = ds.fieldByName(RescardReservationCols::FARECODE);
    // An empty code clears the field instead of storing an empty string.
    if (cbFareCode->currentText().isEmpty())
        code.clear();
    else
        code.setAsString(cbFareCode->currentText());
    ds.fieldByName(RescardReservationCols::ADJUSTMENTTYPE).setAsLargeInt(AdjustmentType());
    ds.fieldByName(RescardReservationCols::ADJUSTMENTAMT).setAsAmount(Currency::fromCents(dAdjAmt->Value()));
    ds.fieldByName(RescardReservationCols::ADJUSTMENTRATE).setAsLargeInt(dAdjRate->Value());
}

// Compares the edits with the stored row, so it has to run before WriteFrameToData, after which
// both agree. It can only raise the mark; finding no difference does not take back an earlier one.
// Without the window's UpdateVaviRezezBook nothing is compared.
void TfrResvtnExpandedFare::CheckBookFieldChanges()
{
    TfmReservation *window = ResForm();
    if (!window || !window->UpdateVaviRezezBook || !dataSet)
        return;
    const DataSet &ds = *dataSet;
    if (ds.fieldByName(RescardReservationCols::HIGHFARE).asAmount().toCents() != dHighFare->Value()
        || ds.fieldByName(RescardReservationCols::LOWFARE).asAmount().toCents() != dLowFare->Value()
        || ds.fieldByName(RescardReservationCols::FARECODE).asString() != cbFareCode->currentText()
        || ds.fieldByName(RescardReservationCols::ADJUSTMENTTYPE).asLargeInt() != AdjustmentType()
        || ds.fieldByName(RescardReservationCols::ADJUSTMENTAMT).asAmount().toCents() != dAdjAmt->Value()
        || ds.fieldByName(RescardReservationCols::ADJUSTMENTRATE).asLargeInt() != dAdjRate->Value())
        SetBookFieldChanged(true);
}

void TfrResvtnExpandedFare::SetGeneralTabFields()
{
    if (!frResGeneral)
        return;
    // A type chosen without an amount is passed on as no adjustment, so picking Markup alone does
    // not yet change the General tab to the adjusted layout.
    const int adjust = dAdjAmt->Value() > 0 ? AdjustmentType() : int(NoAdjustment);
    frResGeneral->SetGenFieldsAccToExpFare(adjust);
    const qint64 fare = frResGeneral->edFare->Value();
    // With a fare of 10000 and an amount of 1500 (in cents), a markup shows 11500, a discount 8500
    // and no adjustment the plain 10000.
    switch (AdjustmentType()) {
    case Markup: frResGeneral->dAfterAdjAmt->SetValue(fare + dAdjAmt->Value()); break;
    case Discount: frResGeneral->dAfterAdjAmt->SetValue(fare - dAdjAmt->Value()); break;
    default: frResGeneral->dAfterAdjAmt->SetValue(fare); break;
    }
}

// The scope keeps the amount and rate reactions silent, so neither the General tab nor the totals
// are refreshed here, and the enabled state of the edits stays as it was. A caller that needs
// these has to update them itself.
void TfrResvtnExpandedFare::ClearMarkUpDiscount()
{
    const LoadingScope quiet(*this);
    cbAdjust->setCurrentIndex(0);
    dAdjAmt->SetValue(0);
    dAdjRate->SetValue(0);
}

void TfrResvtnExpandedFare::SetMarkUpDiscEnabled(bool enabled)
{
    // Read-only mode overrides the argument: all three controls close even when `enabled` is true.
    if (ReadOnlyMode()) {
        cbAdjust->setEnabled(false);
        dAdjAmt->setEnabled(false);
        dAdjRate->setEnabled(false);
        return;
    }
    cbAdjust->setEnabled(enabled);
    // Follows the combo's change because the edits depend on its enabled state. They stay closed
    // as long as no type is chosen, even when the combo opens.
    enableAdjustmentEdits();
}

// Inside the scope the emptied edits do not mark the record as changed.
void TfrResvtnExpandedFare::ClearHighLowFare()
{
    const LoadingScope quiet(*this);
    dHighFare->SetValue(0);
    dLowFare->SetValue(0);
    cbFareCode->setEditText(QString());
}

void TfrResvtnExpandedFare::SetHighLowFareEnabed(bool enabled)
{
    const bool on = enabled && !ReadOnlyMode();
    dHighFare->setEnabled(on);
    dLowFare->setEnabled(on);
    cbFareCode->setEnabled(on);
}

void TfrResvtnExpandedFare::SetControlsReadOnly(bool readOnly)
{
    // Traveler pricing brings the fares and the adjustment; itemized amounts leave no adjustment.
    const bool fromTravelers = frResGeneral && frResGeneral->FHasPassengerAmts;
    // Itemized amounts count only while the reservation is not shown in foreign currency. They
    // lock the adjustment but leave the fares and the fare code open, unlike traveler pricing,
    // which locks both groups.
    const bool itemized = frResGeneral && frResGeneral->HasItemization() && !frResGeneral->ResShowForeignCurr();
    for (QWidget *w : {static_cast<QWidget *>(dHighFare), static_cast<QWidget *>(dLowFare),
                       static_cast<QWidget *>(cbFareCode)})
        w->setEnabled(!readOnly && !fromTravelers);
    cbAdjust->setEnabled(!readOnly && !fromTravelers && !itemized);
    if (readOnly || fromTravelers || itemized) {
        dAdjAmt->setEnabled(false);
        dAdjRate->setEnabled(false);
    } else {
        enableAdjustmentEdits();
    }
}

// Runs when the user picks a type. Going back to the blank entry first sets amount and rate to 0
// under a LoadingScope, so their own reactions stay quiet and the General tab and totals are
// brought up to date once, at the end, from the final values.
void TfrResvtnExpandedFare::adjustmentChanged()
{
    SetRecordChanged(true);
    SetBookFieldChanged(true);
    if (!HasMarkupDiscount()) {
        const LoadingScope quiet(*this);
        dAdjAmt->SetValue(0);
        dAdjRate->SetValue(0);
    }
    enableAdjustmentEdits();
    keepItemizeOnlyWithoutAdjustment();
    SetGeneralTabFields();
    if (frResGeneral)
        frResGeneral->CalculateResTotals();
}

void TfrResvtnExpandedFare::amountTyped()
{
    SetBookFieldChanged(true);
    {
        const LoadingScope quiet(*this);
        // A directly entered amount no longer stems from a rate, so the old rate is dropped and
        // cannot be saved beside an amount that does not match it.
        dAdjRate->SetValue(0);
    }
    SetGeneralTabFields();
    if (frResGeneral)
        frResGeneral->CalculateResTotals();
}

// A rate of 0 leaves the amount untouched, so clearing the rate does not wipe an amount entered by
// hand.
void TfrResvtnExpandedFare::rateTyped()
{
    if (dAdjRate->Value() == 0 || !frResGeneral)
        return;
    SetBookFieldChanged(true);
    {
        const LoadingScope quiet(*this);
        // The amount is derived from the General tab's base fare, not from the edFare value to
        // which SetGeneralTabFields then applies it. The scope prevents amountTyped from resetting
        // the rate that was just entered.
        dAdjAmt->SetValue(AmountRounding::RateOfRoundAmount(frResGeneral->edBase->Value(), dAdjRate->Value()));
    }
    SetGeneralTabFields();
}
