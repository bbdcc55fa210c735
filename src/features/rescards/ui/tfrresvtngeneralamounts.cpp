// The General tab's amount arithmetic: reactions to the amount edits, the
// totals panel, Include GST and the indicator, regional GST and traveler GST.

#include "features/rescards/ui/tfrresvtngeneral.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "ui/tvlprofileedit.h"
#include "features/rescards/client/gstregionrates.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/rescards/ui/tfmrestotalsincgst.h"
#include "features/rescards/ui/tfrreservationsp.h"
#include "features/rescards/ui/tfrresspallocpricing.h"
#include "features/rescards/ui/tfrresspgeneral.h"
#include "features/rescards/ui/tfrresvtnexpandedfare.h"
#include "features/rescards/ui/tfrresvtnmoretaxes.h"
#include "features/settings/client/ksglobalsettings.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "util/amountrounding.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

using AmountRounding::RateOfNearest;
using AmountRounding::RateOfRoundAmount;

namespace {

// The values are the positions of the entries in cbIndicator: cbIndicatorChange and
// DefaultRegionGST compare them with currentIndex(), so the list's order and these numbers have to
// stay in step.
enum Indicator { NoIndicator = 0, Domestic = 1, International = 2, Transborder = 3 };

/// Hundredths as digits with the decimal separator before the last two, no grouping.
QString totalsText(qint64 cents)
{
    // The sign is split off first because integer division would lose it on small amounts: -5
    // gives 0 whole units, yet must read "-0.05". -1205 becomes "-", "12" and "05".
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100)
           + QLocale().decimalPoint() + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

// An empty country counts as Canadian, so an address without one still gets its provincial rate.
// Case and surrounding blanks don't matter.
bool isCanadianCountry(const QString &country)
{
    const QString upper = country.trimmed().toUpper();
    return upper.isEmpty() || upper == QLatin1String("CANADA") || upper == QLatin1String("CA");
}

// Reads the row the cursor stands on, so callers position the data set first.
qint64 travelerCents(const DataSet &ds, const QString &name)
{
    return ds.fieldByName(name).asAmount().toCents();
}

} // namespace

// Number of units the per-unit amounts are multiplied by. The charged-as entry's data picks the
// count edit: 1 duration, 2 units, 3 travelers. Both out parameters are optional and come back as
// an empty caption and a null edit when no count applies.
qint64 TfrResvtnGeneral::GetChargedAsMultiplier(QString *caption, TDecimalEdit **edit)
{
    TDecimalEdit *count = nullptr;
    QLabel *label = nullptr;
    switch (cbChargedAs->currentData().toInt()) {
    case 1: count = edDuration; label = lDuration; break;
    case 2: count = eNoUnit; label = lNoUnit; break;
    case 3: count = eNoPax; label = lNoPax; break;
    default: break;
    }
    if (caption)
        *caption = label ? label->text() : QString();
    if (edit)
        *edit = count;
    // Charged as a whole: the factor is 1, and the "per ..." captions on the expanded fare page
    // are cleared because there is no unit to name.
    if (!count) {
        if (TfmReservation *window = ResForm(); window && window->HasExpFareFrame()) {
            window->frResExpFare()->lPerFare->clear();
            window->frResExpFare()->lPerAdjust->clear();
        }
        return 1;
    }
    // An empty count can make this 0, which CalculateResTotals takes as a missing entry instead of
    // showing totals of zero.
    return countOf(count);
}

// The commission GST has no edit on this tab. Once the taxes page exists its edit is the current
// value; until then the stored field is, and the US edition or a tab without a data set gives 0.
qint64 TfrResvtnGeneral::commGstAmount() const
{
    TfmReservation *window = ResForm();
    if (window && window->HasMoreTaxesFrame())
        return window->frResMoreTaxes()->dCommGST->Value();
    return dataSet && !isUsEdition() ? dataSet->fieldByName(QStringLiteral("COMMGSTAMT")).asAmount().toCents() : 0;
}

// Follows the same order of sources as commGstAmount, so an amount and its rate are taken from the
// same place.
qint64 TfrResvtnGeneral::commGstRate() const
{
    TfmReservation *window = ResForm();
    if (window && window->HasMoreTaxesFrame())
        return window->frResMoreTaxes()->dCommGSTPercent->Value();
    return dataSet && !isUsEdition() ? dataSet->fieldByName(QStringLiteral("COMMGSTRATE")).asLargeInt() : 0;
}

void TfrResvtnGeneral::setCommGst(qint64 amount, qint64 rate)
{
    // Without a window the values are dropped, since the taxes page is their sole destination
    // here. The loading scope belongs to that page and not to this tab, because it is that page's
    // edits that are written.
    if (TfmReservation *window = ResForm()) {
        TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
        const LoadingScope quiet(*taxes);
        taxes->dCommGST->SetValue(amount);
        taxes->dCommGSTPercent->SetValue(rate);
    }
}

// Works out the fare per unit, then fills the window's totals panel with each amount times the
// charged-as count. Reactions call it last, after base, tax, commission and GST hold their final
// values.
void TfrResvtnGeneral::CalculateResTotals()
{
    const bool us = isUsEdition();
    const qint64 gst = us ? 0 : eClientGst->Value();
    // Set before the window is checked, so the fare on the tab is right even when there is no
    // totals panel to fill.
    edFare->SetValue(edBase->Value() + edTax->Value() + gst);
    TfmReservation *window = ResForm();
    if (!window || !window->lTotalBase)
        return;
    // The captions are set before GetChargedAsMultiplier runs, because that call clears them again
    // when no count applies.
    if (window->HasExpFareFrame()) {
        const QString perText = cbChargedAs->currentData().toInt() > 0 ? cbChargedAs->currentText() : QString();
        window->frResExpFare()->lPerFare->setText(perText);
        window->frResExpFare()->lPerAdjust->setText(perText);
    }
    QString caption;
    TDecimalEdit *count = nullptr;
    const qint64 multiplier = GetChargedAsMultiplier(&caption, &count);
    // With no count the panel keeps its previous totals, and the user is asked for the missing
    // number by its own caption.
    if (multiplier == 0) {
        MessagePresenter::instance().showInformation(this, QStringLiteral("Enter ") + caption);
        // A hidden or disabled edit can't take the focus, so the charged-as list gets it instead.
        QWidget *focus = count && count->isVisible() && count->isEnabled() ? static_cast<QWidget *>(count)
                                                                            : static_cast<QWidget *>(cbChargedAs);
        focus->setFocus();
        return;
    }
    const qint64 base = edBase->Value();
    const qint64 tax = edTax->Value();
    const qint64 commission = edCommission->Value();
    const qint64 fare = edFare->Value();
    // The edits hold amounts per unit and the panel shows the whole: a base of 12500 for 3 nights
    // shows as 375.00.
    window->lTotalBase->setText(totalsText(base * multiplier));
    window->lTotalTax->setText(totalsText(tax * multiplier));
    window->lTotalCommission->setText(totalsText(commission * multiplier));
    window->lTotalFareOnly->setText(totalsText(fare * multiplier));
    window->lTotalFare->setText(totalsText(fare * multiplier));
    // isHidden() tells whether the panel itself was hidden. isVisible() would also be false while
    // the window has not been shown yet, and the labels would then stay unfilled.
    if (window->pAdjust && !window->pAdjust->isHidden() && window->lAdjust && window->lAfterAdj) {
        const qint64 adjustment = window->HasExpFareFrame() ? window->frResExpFare()->dAdjAmt->Value() : 0;
        window->lAfterAdj->setText(totalsText(dAfterAdjAmt->Value() * multiplier));
        window->lAdjust->setText(totalsText(adjustment * multiplier));
    }
    if (us) {
        window->lTotalNetFare->setText(totalsText((fare - commission) * multiplier));
    } else {
        const qint64 commGst = commGstAmount();
        window->lTotalGST->setText(totalsText(gst * multiplier));
        window->lTotalCommGST->setText(totalsText(commGst * multiplier));
        // Outside the US edition the agency's share includes the GST on its commission: fare
        // 11300, commission 1000 and commission GST 50 leave a net fare of 10250 per unit.
        window->lTotalNetFare->setText(totalsText((fare - commGst - commission) * multiplier));
    }
    CopyTotalsToProviderPricing(base * multiplier, tax * multiplier, commission * multiplier);
}

void TfrResvtnGeneral::CopyTotalsToProviderPricing(qint64 base, qint64 tax, qint64 commission)
{
    // A new provider entry (the reservation's first provider) starts with the whole price.
    TfmReservation *window = ResForm();
    TfrReservationSP *providers = window ? window->ProvidersIfMade() : nullptr;
    // An existing provider entry has its own prices, which a recalculation on this tab must not
    // overwrite.
    if (!providers || !providers->IsNewRecord())
        return;
    // The three amounts arrive already multiplied by the count. The two percentages are passed as
    // they stand, since a rate doesn't grow with the number of units.
    providers->frSPAllocPrice()->SetReservationTotals(base, tax, commission, edTaxPercent->Value(),
                                                      edCommPercent->Value());
}

// A request to enable is granted only if the amounts are typed here and the tab is writable; a
// request to disable takes effect at once. edTaxPercentChanged also reads the enabled state of
// edTax to decide whether it may compute the tax.
void TfrResvtnGeneral::SetTaxEditsEnabled(bool enabled)
{
    const bool on = enabled && AmountsEditable() && !ReadOnlyMode();
    edTax->setEnabled(on);
    edTaxPercent->setEnabled(on);
}

// Reads the record's field and not edTax, which may be showing an amount in the vendor's currency.
qint64 TfrResvtnGeneral::AgencyTax() const
{
    return dataSet ? dataSet->fieldByName(QStringLiteral("TOTALTAX")).asAmount().toCents() : 0;
}

qint64 TfrResvtnGeneral::AgencyTaxRate() const
{
    return dataSet ? dataSet->fieldByName(QStringLiteral("TOTALTAXPERCENT")).asLargeInt() : 0;
}

void TfrResvtnGeneral::connectAmountReactions()
{
    // Each reaction is skipped while the tab is loading. Methods that write several edits open a
    // LoadingScope for this reason: otherwise a value set by code could be handled as if the user
    // had typed it.
    auto react = [this](TDecimalEdit *edit, void (TfrResvtnGeneral::*reaction)()) {
        connect(edit, &TDecimalEdit::OnValueChanged, this, [this, reaction] {
            if (!IsLoading())
                (this->*reaction)();
        });
    };
    react(edBase, &TfrResvtnGeneral::edBaseChanged);
    react(edTax, &TfrResvtnGeneral::edTaxChanged);
    react(edTaxPercent, &TfrResvtnGeneral::edTaxPercentChanged);
    react(edCommission, &TfrResvtnGeneral::edCommissionChanged);
    react(edCommPercent, &TfrResvtnGeneral::edCommPercentChanged);
    react(eClientGst, &TfrResvtnGeneral::eClientGstChanged);
    react(dClientGSTRate, &TfrResvtnGeneral::dClientGSTRateChanged);
    for (TDecimalEdit *count : {edDuration, eNoUnit, eNoPax})
        connect(count, &TDecimalEdit::OnValueChanged, this, [this] {
            if (!IsLoading())
                CalculateResTotals();
        });
    // toggled also fires when code changes the box, so the setChecked call in cbIndicatorChange
    // reaches IncludeGSTChanged through this connection.
    connect(ckIncGst, &QCheckBox::toggled, this, [this] {
        if (IsLoading())
            return;
        IncludeGSTChanged();
        markChanged();
    });
    // activated fires for a choice made by the user and not for setCurrentIndex, so loading a
    // record or restoring the entry doesn't start the GST questions.
    connect(cbIndicator, &QComboBox::activated, this, [this] {
        if (!IsLoading())
            cbIndicatorChange();
    });
    connect(bTotalIncGST, &QPushButton::clicked, this, [this] { EditTotalsInclGST(); });
}

void TfrResvtnGeneral::edBaseChanged()
{
    if (TfmReservation *window = ResForm())
        window->CalculateFromBase();
}

// Common end of both tax reactions. The client GST comes first because it is part of the fare that
// CalculateResTotals adds up.
void TfrResvtnGeneral::afterTaxChanged()
{
    TfmReservation *window = ResForm();
    if (window && !isUsEdition() && ckIncGst->isChecked())
        window->CalculateClientGST();
    CalculateResTotals();
    // A positive adjustment is applied again on top of the new fare. The totals are then run a
    // second time to take in what SetGeneralTabFields may have changed on this tab.
    if (window && window->frResExpFare()->dAdjAmt->Value() > 0) {
        window->frResExpFare()->SetGeneralTabFields();
        CalculateResTotals();
    }
}

// A typed amount no longer follows from a percentage, so the rate is set to 0. The whole tax is
// carried to the taxes page as its first tax, also without a rate.
void TfrResvtnGeneral::edTaxChanged()
{
    TfmReservation *window = ResForm();
    edTaxPercent->SetValue(0);
    if (window) {
        TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
        const LoadingScope quiet(*taxes);
        taxes->dTax1->SetValue(edTax->Value());
        taxes->dTax1Rate->SetValue(0);
        taxes->rbPlusAppTaxes->setVisible(edTax->Value() <= 0);
    }
    afterTaxChanged();
}

void TfrResvtnGeneral::edTaxPercentChanged()
{
    TfmReservation *window = ResForm();
    // A rate of 0 means the amount was typed, so it must not wipe the tax. A disabled edTax holds
    // an amount from another source, which a percentage may not replace.
    if (edTax->isEnabled() && edTaxPercent->Value() != 0) {
        // Rates are hundredths of a percent: a base of 20000 at 1300 (13.00%) gives a tax of 2600.
        edTax->SetValue(RateOfRoundAmount(edBase->Value(), edTaxPercent->Value()));
        if (window) {
            TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
            const LoadingScope quiet(*taxes);
            taxes->rbPlusAppTaxes->setVisible(edTax->Value() <= 0);
            taxes->dTax1->SetValue(edTax->Value());
        }
        afterTaxChanged();
    }
    // The rate goes to the taxes page even when no tax was computed, so a rate cleared here is
    // cleared there too.
    if (window) {
        TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
        const LoadingScope quiet(*taxes);
        taxes->dTax1Rate->SetValue(edTaxPercent->Value());
    }
}

void TfrResvtnGeneral::edCommissionChanged()
{
    // With a commission of 1050 and a rate of 500 the exact GST is 52.5, which goes to the even
    // 52, and FCommIncGST becomes 1102.
    if (!isUsEdition() && ckIncGst->isChecked()) {
        // Typed here the commission GST goes to the nearest cent, halves to even.
        const qint64 commGst = RateOfNearest(edCommission->Value(), commGstRate());
        setCommGst(commGst, commGstRate());
        FCommIncGST = edCommission->Value() + commGst;
    }
    // The typed commission replaces any percentage; a rate left standing would no longer match the
    // amount.
    edCommPercent->SetValue(0);
    CalculateResTotals();
}

void TfrResvtnGeneral::edCommPercentChanged()
{
    // Clearing the percentage keeps the commission as it is, and a locked commission is not
    // recomputed.
    if (!edCommission->isEnabled() || edCommPercent->Value() == 0)
        return;
    edCommission->SetValue(RateOfRoundAmount(edBase->Value(), edCommPercent->Value()));
    // The GST follows the commission just computed, so this has to come after edCommission is set.
    // Unlike a typed commission, the percentage stays, as the amount still derives from it.
    if (!isUsEdition() && ckIncGst->isChecked()) {
        const qint64 commGst = RateOfNearest(edCommission->Value(), commGstRate());
        setCommGst(commGst, commGstRate());
        FCommIncGST = edCommission->Value() + commGst;
    }
    CalculateResTotals();
}

// An amount with rate 0 is how the tab marks a client GST typed by hand. ApplyDefaultGSTRate looks
// for that pair and leaves such an amount alone.
void TfrResvtnGeneral::eClientGstChanged()
{
    TfmReservation *window = ResForm();
    dClientGSTRate->SetValue(0);
    if (window)
        window->ClientGSTEdited = true;
    CalculateResTotals();
    if (window && window->frResExpFare()->dAdjAmt->Value() > 0) {
        window->frResExpFare()->SetGeneralTabFields();
        CalculateResTotals();
    }
    // The total covers base and client GST without the tax: 20000 and 1000 give 21000. The totals
    // dialog starts from this figure.
    if (ckIncGst->isChecked())
        FBaseIncGST = edBase->Value() + eClientGst->Value();
}

void TfrResvtnGeneral::dClientGSTRateChanged()
{
    if (TfmReservation *window = ResForm())
        window->CalculateFromBase();
    FGSTRateChanged = true;
}

void TfrResvtnGeneral::setGstControlsEnabled()
{
    // With traveler pricing the GST is the sum of the travelers' rows, so typing it here would set
    // the tab apart from them.
    const bool on = ckIncGst->isChecked() && !FHasPassengerAmts && AmountsEditable() && !ReadOnlyMode();
    eClientGst->setEnabled(on);
    dClientGSTRate->setEnabled(on);
    if (TfmReservation *window = ResForm(); window && window->HasMoreTaxesFrame())
        window->frResMoreTaxes()->SetCommGSTReadOnly(on);
    // With itemization the button keeps the state it already has.
    if (!HasItemization())
        bTotalIncGST->setEnabled(ckIncGst->isChecked() && !ReadOnlyMode());
}

void TfrResvtnGeneral::IncludeGSTChanged()
{
    TfmReservation *window = ResForm();
    // While the window loads a record its stored rates and amounts must stand, so no defaults are
    // applied.
    if (!window || window->LoadingRecord() > 0)
        return;
    const TKSGlobalSettings *settings = window->Context().globalSettings;
    // Missing settings count as no global rate, so a Canadian window then works with provincial
    // rates.
    const bool regional = window->Edition() == TCountryCodeType::Ver_Canada
                          && !(settings && settings->UseGlobalGSTRate());
    if (!regional) {
        // The window's rate fills in only where none is set, and an existing commission GST amount
        // is passed through unchanged. Clearing the box resets neither rate here.
        if (ckIncGst->isChecked()) {
            if (dClientGSTRate->Value() == 0)
                dClientGSTRate->SetValue(window->GSTRate);
            if (commGstRate() == 0)
                setCommGst(commGstAmount(), window->GSTRate);
        }
    } else {
        DefaultRegionGST();
    }
    // Runs after the rates are in place, and the recalculation comes last so that it sees both the
    // rates and the taxes page's new state.
    setGstControlsEnabled();
    window->frResMoreTaxes()->SetGSTApplies();
    if (edBase->Value() != 0)
        window->CalculateFromBase();
}

// Puts back the last accepted entry after the user declines. It relies on m_previousIndicatorIndex
// being updated only once a choice has been accepted.
void TfrResvtnGeneral::restoreIndicator()
{
    const LoadingScope quiet(*this);
    cbIndicator->setCurrentIndex(m_previousIndicatorIndex);
}

void TfrResvtnGeneral::cbIndicatorChange()
{
    TfmReservation *window = ResForm();
    if (!window)
        return;
    // The US edition has no GST to switch, so the choice is just remembered.
    if (isUsEdition()) {
        markChanged();
        m_previousIndicatorIndex = cbIndicator->currentIndex();
        return;
    }
    const TKSGlobalSettings *settings = window->Context().globalSettings;
    const bool globalIncGst = settings && settings->GlobalIncGST();
    bool include = false;
    switch (cbIndicator->currentIndex()) {
    case NoIndicator: include = globalIncGst; break;
    case Domestic: include = true; break;
    case International: include = false; break;
    case Transborder: include = globalIncGst; break;
    default: include = false; break;
    }
    // Without traveler amounts the change stays on this tab and needs no question.
    if (!FHasPassengerAmts) {
        ckIncGst->setChecked(include);
        markChanged();
        m_previousIndicatorIndex = cbIndicator->currentIndex();
        // Needed besides the toggled reaction: going from Domestic to Transborder may leave the
        // box checked, so no signal fires although the rate differs.
        if (window->Edition() == TCountryCodeType::Ver_Canada)
            DefaultRegionGST();
        return;
    }
    MessagePresenter &messages = MessagePresenter::instance();
    if (!include) {
        if (messages.askYesNo(this, tr("GST will be cleared on the Traveler Pricing. Continue?"))) {
            m_previousIndicatorIndex = cbIndicator->currentIndex();
            ApplyGSTToTravelerPricing(false);
        } else {
            restoreIndicator();
        }
    } else if (include != ckIncGst->isChecked()) {
        if (messages.askYesNo(this, tr("GST will be set on the Traveler Pricing. Continue?"))) {
            m_previousIndicatorIndex = cbIndicator->currentIndex();
            ApplyGSTToTravelerPricing(true);
        } else {
            restoreIndicator();
        }
    } else {
        m_previousIndicatorIndex = cbIndicator->currentIndex();
    }
}

void TfrResvtnGeneral::ApplyGSTToTravelerPricing(bool on)
{
    TfmReservation *window = ResForm();
    TdmRescardClient *module = ResData();
    if (!window || !module)
        return;
    const TKSGlobalSettings *settings = window->Context().globalSettings;
    // 0 is a valid regional rate, so the test is against -1, which stands for none.
    const qint64 rate = window->Edition() == TCountryCodeType::Ver_Canada && FResDefaultGSTRate > -1
                            ? FResDefaultGSTRate
                            : qint64(window->GSTRate);
    const std::array<bool, 4> taxGst = TfrResvtnMoreTaxes::GSTAppliesToTaxes(settings);
    DataSet &travelers = module->cdsResvtnPass();
    qint64 clientSum = 0;
    qint64 commSum = 0;
    if (travelers.isActive()) {
        for (travelers.first(); !travelers.eof(); travelers.next()) {
            travelers.edit();
            qint64 clientGst = 0;
            qint64 commGst = 0;
            if (on) {
                // The exact sum over base and taxes, rounded once per row to whole hundredths.
                qint64 subject = travelerCents(travelers, QStringLiteral("BASE")) * rate;
                for (int n = 1; n <= 4; ++n)
                    if (taxGst[std::size_t(n - 1)])
                        subject += travelerCents(travelers, QStringLiteral("TAX%1AMT").arg(n)) * rate;
                // One rounding per row keeps the cents right. At rate 500, a base of 1010 and a
                // taxable tax of 1050 give exactly 103; rounded separately they would give 50 and
                // 52, or 102.
                clientGst = AmountRounding::DivideNearestEven(subject, 10000);
                commGst = RateOfNearest(travelerCents(travelers, QStringLiteral("COMMISSION")), rate);
            }
            travelers.fieldByName(QStringLiteral("INCLUDEGST")).setAsString(on ? QStringLiteral("Y")
                                                                              : QStringLiteral("N"));
            travelers.fieldByName(QStringLiteral("CLIENTGSTAMT")).setAsAmount(Currency::fromCents(clientGst));
            travelers.fieldByName(QStringLiteral("COMMGSTAMT")).setAsAmount(Currency::fromCents(commGst));
            travelers.fieldByName(QStringLiteral("CLIENTGSTRATE")).setAsLargeInt(on ? rate : 0);
            travelers.fieldByName(QStringLiteral("COMMGSTRATE")).setAsLargeInt(on ? rate : 0);
            travelers.post();
            // The tab's sums are built from the rounded row amounts, so they agree with the rows
            // to the cent.
            clientSum += clientGst;
            commSum += commGst;
        }
        travelers.first();
    }
    {
        // Outside a loading scope the box would start IncludeGSTChanged, and the amount would be
        // handled as typed and clear the client GST rate.
        const LoadingScope quiet(*this);
        ckIncGst->setChecked(on);
        eClientGst->SetValue(clientSum);
    }
    setCommGst(commSum, commGstRate());
    edFare->SetValue(edBase->Value() + edTax->Value() + eClientGst->Value());
    CalculateResTotals();
    markChanged();
}

// Brings the travelers' rows to the rate in FResDefaultGSTRate, which ApplyDefaultGSTRate sets
// just before. Unlike ApplyGSTToTravelerPricing it leaves each row's Include GST mark alone and
// respects GST typed by hand.
void TfrResvtnGeneral::ApplyRegionGSTToTravelerPricing()
{
    TfmReservation *window = ResForm();
    TdmRescardClient *module = ResData();
    if (!window || !module)
        return;
    const TKSGlobalSettings *settings = window->Context().globalSettings;
    const qint64 rate = FResDefaultGSTRate;
    const std::array<bool, 4> taxGst = TfrResvtnMoreTaxes::GSTAppliesToTaxes(settings);
    DataSet &travelers = module->cdsResvtnPass();
    qint64 clientSum = 0;
    qint64 commSum = 0;
    if (travelers.isActive()) {
        for (travelers.first(); !travelers.eof(); travelers.next()) {
            const qint64 base = travelerCents(travelers, QStringLiteral("BASE"));
            const qint64 commission = travelerCents(travelers, QStringLiteral("COMMISSION"));
            const bool priced = base != 0 || travelerCents(travelers, QStringLiteral("TAX")) != 0 || commission != 0;
            if (travelers.fieldByName(QStringLiteral("INCLUDEGST")).asString() == QLatin1String("Y") && priced) {
                travelers.edit();
                // An amount without a rate was typed and stays: 700 at rate 0 remains 700. A row
                // with base 10000, no taxable taxes and 500 at rate 500 becomes 1300 at rate 1300.
                if (travelerCents(travelers, QStringLiteral("CLIENTGSTAMT")) == 0
                    || travelers.fieldByName(QStringLiteral("CLIENTGSTRATE")).asLargeInt() != 0) {
                    qint64 subject = base * rate;
                    for (int n = 1; n <= 4; ++n)
                        if (taxGst[std::size_t(n - 1)])
                            subject += travelerCents(travelers, QStringLiteral("TAX%1AMT").arg(n)) * rate;
                    travelers.fieldByName(QStringLiteral("CLIENTGSTRATE")).setAsLargeInt(rate);
                    travelers.fieldByName(QStringLiteral("CLIENTGSTAMT"))
                        .setAsAmount(Currency::fromCents(AmountRounding::DivideNearestEven(subject, 10000)));
                }
                // Judged apart from the client GST, so a row can keep a typed amount for one and
                // take the new rate for the other.
                if (travelerCents(travelers, QStringLiteral("COMMGSTAMT")) == 0
                    || travelers.fieldByName(QStringLiteral("COMMGSTRATE")).asLargeInt() != 0) {
                    travelers.fieldByName(QStringLiteral("COMMGSTRATE")).setAsLargeInt(rate);
                    travelers.fieldByName(QStringLiteral("COMMGSTAMT"))
                        .setAsAmount(Currency::fromCents(RateOfNearest(commission, rate)));
                }
                travelers.post();
            }
            // Rows that were skipped are added too, because the tab shows the GST of the whole
            // reservation.
            clientSum += travelerCents(travelers, QStringLiteral("CLIENTGSTAMT"));
            commSum += travelerCents(travelers, QStringLiteral("COMMGSTAMT"));
        }
        travelers.first();
    }
    {
        const LoadingScope quiet(*this);
        eClientGst->SetValue(clientSum);
    }
    setCommGst(commSum, commGstRate());
    edFare->SetValue(edBase->Value() + edTax->Value() + eClientGst->Value());
    CalculateResTotals();
    markChanged();
}

void TfrResvtnGeneral::DefaultRegionGST()
{
    TfmReservation *window = ResForm();
    if (!window || window->Edition() != TCountryCodeType::Ver_Canada)
        return;
    const TKSGlobalSettings *settings = window->Context().globalSettings;
    // Existing records keep the rates they were saved with; defaults are for new ones, and only
    // while GST is included and no global rate is in force.
    if (!(window->IsNewRecord() || window->FIsNewTWRecord) || (settings && settings->UseGlobalGSTRate())
        || !ckIncGst->isChecked())
        return;
    const GstRegionRates *rates = ResData() ? ResData()->GstRates() : nullptr;
    // Without a rate table the result is 0, which the callers treat as no rate found.
    auto hstOf = [rates](const QString &region) {
        return rates ? qint64(rates->GetRegionTaxRate(region, QStringLiteral("CA"), QStringLiteral("HST"))) : 0;
    };
    // A rate looked up by province applies when there is one; the question before overriding
    // different amounts belongs to the car rental's pick-up city alone.
    auto applyLookedUp = [this](qint64 rate) {
        if (rate > 0)
            ApplyDefaultGSTRate(rate);
    };
    // The order decides: insurance is at 0 whatever the indicator says, then Transborder takes 500
    // (5.00%) and International 0. The province matters only after these. The fixed zeros are
    // really applied, while a looked-up 0 changes nothing.
    const int category = GetReservationTravelCategoryNo();
    if (category == Insurance) {
        ApplyDefaultGSTRate(0);
        return;
    }
    if (cbIndicator->currentIndex() == Transborder) {
        ApplyDefaultGSTRate(500);
        return;
    }
    if (cbIndicator->currentIndex() == International) {
        ApplyDefaultGSTRate(0);
        return;
    }
    switch (category) {
    case Air:
    case Hotel:
    case Cruise:
    case Tour:
    case Rail:
    case Transportation:
        // These categories go by the vendor's province, so a vendor with a Canadian or empty
        // country and a known state is required.
        if (vlVendor->Value() <= 0 || !isCanadianCountry(VenCountry) || VenState.trimmed().isEmpty())
            return;
        applyLookedUp(hstOf(VenState));
        return;
    case Car: {
        // By the province of the car rental's pick-up city on the service provider's page.
        TfrReservationSP *providers = window->ProvidersIfMade();
        TdmCityClient *cities = window->Context().cities;
        if (!providers || !cities)
            return;
        TfrResSPGeneral *provider = providers->frSPGeneral();
        const QString code = provider->cbPickUpCityCode->currentText().trimmed().toUpper();
        const QString name = provider->cbPickUpCityName->currentText().trimmed().toUpper();
        // The pick-up city counts only when the provider entry is itself a car rental and names a
        // city by code or by name.
        if (provider->cbSPTravelCat->currentText() != QLatin1String("Car") || (code.isEmpty() && name.isEmpty()))
            return;
        QString region = cities->CanadianProvinceOfCity(code, name);
        // Reduces the province to the two-letter key of the rate table: "B.C." becomes "BC".
        region.remove(u' ').remove(u',').remove(u'.');
        region = region.left(2).toUpper();
        const qint64 rate = region.isEmpty() ? 0 : hstOf(region);
        if (rate <= 0)
            return;
        // The user is asked when there is a fare and either rate differs from the new one.
        // Declining leaves the rates and FResDefaultGSTRate untouched.
        if (edFare->Value() > 0 && (dClientGSTRate->Value() != rate || commGstRate() != rate)
            && !MessagePresenter::instance().askYesNo(
                this, tr("Client and Commission GST/HST amounts have changed. Do you want to override current amounts?")))
            return;
        ApplyDefaultGSTRate(rate);
        return;
    }
    // A service fee has no vendor province to go by here; the client's province decides.
    case ServiceFee:
        if (!isCanadianCountry(window->ClientCountry) || window->ClientState.trimmed().isEmpty())
            return;
        applyLookedUp(hstOf(window->ClientState.toUpper()));
        return;
    default:
        return;
    }
}

void TfrResvtnGeneral::ApplyDefaultGSTRate(qint64 rate)
{
    TfmReservation *window = ResForm();
    if (!window)
        return;
    // Stored before the question because ApplyRegionGSTToTravelerPricing reads the rate from this
    // field. It stays set even if the user declines.
    FResDefaultGSTRate = rate;
    if (FHasPassengerAmts) {
        if (MessagePresenter::instance().askYesNo(this, tr("GST will be changed on the Traveler Pricing. Continue?")))
            ApplyRegionGSTToTravelerPricing();
        return;
    }
    // A client GST typed with no rate, or a commission GST typed with no rate, stays as typed.
    if (!(eClientGst->Value() != 0 && dClientGSTRate->Value() == 0))
        dClientGSTRate->SetValue(rate);
    // Only the rate is new here; the amount is handed back as it was. The recalculation follows
    // once both rates are settled.
    if (!(commGstAmount() != 0 && commGstRate() == 0))
        setCommGst(commGstAmount(), rate);
    window->CalculateFromBase();
}

// The dialog opens with the two totals last kept, and cancelling changes nothing.
void TfrResvtnGeneral::EditTotalsInclGST()
{
    TfmResTotalsIncGST dialog(this);
    dialog.SetGSTText(LookupString(QStringLiteral("GST_TEXT"), QStringLiteral("GST")));
    dialog.dCommIncGST->SetValue(FCommIncGST);
    dialog.dBaseIncGST->SetValue(FBaseIncGST);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ApplyTotalsInclGST(dialog.CommGSTChanged(), dialog.dCommIncGST->Value(), dialog.BaseGSTChanged(),
                       dialog.dBaseIncGST->Value());
}

// Works backwards from totals that include GST to the amounts before it. Each part is handled only
// if it was changed, so an untouched total causes no rounding drift in its amounts.
void TfrResvtnGeneral::ApplyTotalsInclGST(bool commChanged, qint64 commIncGst, bool baseChanged, qint64 baseIncGst)
{
    TfmReservation *window = ResForm();
    if (!window || (!commChanged && !baseChanged))
        return;
    markChanged();
    if (commChanged) {
        FCommIncGST = commIncGst;
        const qint64 rate = commGstRate() != 0 ? commGstRate() : qint64(window->GSTRate);
        // Divides by 1 + rate in whole numbers: 1000 at rate 500 is 10000000 / 10500, rounded to
        // 952.
        const qint64 commission = AmountRounding::DivideNearestEven(commIncGst * 10000, 10000 + rate);
        edCommission->SetValue(commission);
        edCommPercent->SetValue(0);
        // The GST is the remainder and not a second rounding, so commission and GST add up to the
        // typed total: 952 + 48 = 1000.
        setCommGst(commIncGst - commission, rate);
    }
    if (baseChanged) {
        FBaseIncGST = baseIncGst;
        const qint64 rate = dClientGSTRate->Value() != 0 ? dClientGSTRate->Value() : qint64(window->GSTRate);
        const TKSGlobalSettings *settings = window->Context().globalSettings;
        const std::array<bool, 4> taxGst = TfrResvtnMoreTaxes::GSTAppliesToTaxes(settings);
        // S = R + sum(Rn x R / 10000), kept exact in ten-thousandths of it.
        qint64 scaledS = rate * 10000;
        TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
        for (int n = 1; n <= 4; ++n)
            if (taxGst[std::size_t(n - 1)])
                scaledS += taxes->rateEdit(n)->Value() * rate;
        // GST is also due on taxable taxes, which themselves depend on the base. At rate 500 with
        // one taxable tax of 1000 (10.00%), scaledS is 5500000, so a total of 10550 gives a base
        // of 10000: its tax is 1000 and the GST on 11000 is 550.
        edBase->SetValue(AmountRounding::ScaleNearestEven(baseIncGst, 100000000, 100000000 + scaledS));
        window->CalculateFromBase();
    }
    // A change to the commission alone doesn't pass through CalculateFromBase, so the totals are
    // refreshed here for both cases.
    CalculateResTotals();
}
