// The General tab's amount arithmetic: reactions to the amount edits, the
// totals panel, Include GST and the indicator, regional GST and traveler GST.

#include "features/rescards/ui/resvtngeneralamounts.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/rescards/client/gstregionrates.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/ui/tfmreservation.h"
#include "features/rescards/ui/tfmrestotalsincgst.h"
#include "features/rescards/ui/tfrreservationsp.h"
#include "features/rescards/ui/tfrresspallocpricing.h"
#include "features/rescards/ui/tfrresspgeneral.h"
#include "features/rescards/ui/tfrresvtnexpandedfare.h"
#include "features/rescards/ui/tfrresvtngeneral.h"
#include "features/rescards/ui/tfrresvtnmoretaxes.h"
#include "features/settings/client/ksglobalsettings.h"
#include "ui/messagepresenter.h"
#include "ui/tvlprofileedit.h"
#include "ui/velorctl.h"
#include "util/amountrounding.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace ResrvtnPassengersCols = RescardsTables::ResrvtnPassengersCols;

using AmountRounding::RateOfNearest;
using AmountRounding::RateOfRoundAmount;

namespace {

// Keeps a reservation's price edits in step: a changed base, tax, commission, GST or count
// recomputes what depends on it, and CalculateResTotals multiplies the per-unit amounts into the
// totals panel. Amounts travel as whole cents and GST rates as hundredths of a percent, so 500
// means 5%. The edit reactions wired by connectAmountReactions do nothing while the frame is
// loading, and a LoadingScope on the frame holds them back. Default regional rates pass from
// DefaultRegionGST through ApplyDefaultGSTRate to the edits or the traveler rows. There, a
// non-zero GST amount beside a zero rate counts as typed and is kept.
enum Indicator { NoIndicator = 0, Domestic = 1, International = 2, Transborder = 3 };

// An empty country counts as Canadian, so a record without one still gets a provincial rate. Case
// and outer blanks are ignored: " ca " matches, "USA" does not.
bool isCanadianCountry(const QString &country)
{
    const QString upper = country.trimmed().toUpper();
    return upper.isEmpty() || upper == QLatin1String("CANADA") || upper == QLatin1String("CA");
}

// Reads from the row the dataset currently stands on, so the caller must have moved the cursor
// first.
qint64 travelerCents(const DataSet &ds, const QString &name)
{
    return ds.fieldByName(name).asAmount().toCents();
}

} // namespace

// Picks the count edit that the charged-as choice multiplies by and hands back its label and edit,
// so the caller can prompt for it. Both out parameters may be null. Without a matching count the
// result is 1, so per-unit amounts are the totals; a result of 0 means a count applies but is
// still to be entered.
qint64 ResvtnGeneralAmounts::GetChargedAsMultiplier(QString *caption, TDecimalEdit **edit)
{
    TDecimalEdit *count = nullptr;
    QLabel *label = nullptr;
    switch (m_frame.cbChargedAs->currentData().toInt()) {
    case 1: count = m_frame.edDuration; label = m_frame.lDuration; break;
    case 2: count = m_frame.eNoUnit; label = m_frame.lNoUnit; break;
    case 3: count = m_frame.eNoPax; label = m_frame.lNoPax; break;
    default: break;
    }
    if (caption)
        *caption = label ? label->text() : QString();
    if (edit)
        *edit = count;
    if (!count) {
        // With no count there is no "per" unit to name, so texts that CalculateResTotals has just
        // put in these labels are wiped again. That is why it sets them before calling here.
        if (TfmReservation *window = m_frame.ResForm(); window && window->HasExpFareFrame()) {
            window->frResExpFare()->lPerFare->clear();
            window->frResExpFare()->lPerAdjust->clear();
        }
        return 1;
    }
    return m_frame.countOf(count);
}

// The More Taxes edits take precedence over the stored record because they hold changes not yet
// saved. With no such frame the record's column is used, and the US edition or a missing dataset
// gives 0.
qint64 ResvtnGeneralAmounts::commGstAmount() const
{
    TfmReservation *window = m_frame.ResForm();
    if (window && window->HasMoreTaxesFrame())
        return window->frResMoreTaxes()->dCommGST->Value();
    return m_frame.dataSet && !m_frame.isUsEdition()
        ? m_frame.dataSet->fieldByName(RescardsTables::RescardReservationCols::COMMGSTAMT).asAmount().toCents()
        : 0;
}

// Chooses its source in the same way as commGstAmount, so that amount and rate come from the same
// place.
qint64 ResvtnGeneralAmounts::commGstRate() const
{
    TfmReservation *window = m_frame.ResForm();
    if (window && window->HasMoreTaxesFrame())
        return window->frResMoreTaxes()->dCommGSTPercent->Value();
    return m_frame.dataSet && !m_frame.isUsEdition()
        ? m_frame.dataSet->fieldByName(RescardsTables::RescardReservationCols::COMMGSTRATE).asLargeInt()
        : 0;
}

// Amount and rate are written as a pair, so a caller changing one passes the current value of the
// other. Without a reservation window nothing is stored.
void ResvtnGeneralAmounts::setCommGst(qint64 amount, qint64 rate)
{
    if (TfmReservation *window = m_frame.ResForm()) {
        TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
        // Held for both writes, so that the frame counts as loading while its edits are filled
        // from here.
        const TfrResvtnGeneral::LoadingScope quiet(*taxes);
        taxes->dCommGST->SetValue(amount);
        taxes->dCommGSTPercent->SetValue(rate);
    }
}

// Adds up the per-unit fare, then multiplies each figure for the panel. For example, base 10000,
// tax 1000 and client GST 500 give a fare of 11500; with commission 1000, commission GST 50 and a
// count of 2, the net fare shown is (11500 - 50 - 1000) x 2 = 20900 cents.
void ResvtnGeneralAmounts::CalculateResTotals()
{
    const bool us = m_frame.isUsEdition();
    const qint64 gst = us ? 0 : m_frame.eClientGst->Value();
    // Set before the early returns below, so the fare edit is right even without a totals panel or
    // with a count still missing.
    m_frame.edFare->SetValue(m_frame.edBase->Value() + m_frame.edTax->Value() + gst);
    TfmReservation *window = m_frame.ResForm();
    if (!window || !window->lTotalBase)
        return;
    if (window->HasExpFareFrame()) {
        const QString perText
            = m_frame.cbChargedAs->currentData().toInt() > 0 ? m_frame.cbChargedAs->currentText() : QString();
        window->frResExpFare()->lPerFare->setText(perText);
        window->frResExpFare()->lPerAdjust->setText(perText);
    }
    QString caption;
    TDecimalEdit *count = nullptr;
    const qint64 multiplier = GetChargedAsMultiplier(&caption, &count);
    // A zero count would show every total as zero. The user is asked for the count instead, and
    // the panel and the provider pricing keep their earlier figures until it is entered.
    if (multiplier == 0) {
        MessagePresenter::instance().showInformation(&m_frame, QStringLiteral("Enter ") + caption);
        // A hidden or disabled edit cannot take the focus, so the charged-as combo gets it in that
        // case.
        QWidget *focus = count && count->isVisible() && count->isEnabled()
            ? static_cast<QWidget *>(count)
            : static_cast<QWidget *>(m_frame.cbChargedAs);
        focus->setFocus();
        return;
    }
    const qint64 base = m_frame.edBase->Value();
    const qint64 tax = m_frame.edTax->Value();
    const qint64 commission = m_frame.edCommission->Value();
    const qint64 fare = m_frame.edFare->Value();
    window->lTotalBase->setText(FormatCents(base * multiplier));
    window->lTotalTax->setText(FormatCents(tax * multiplier));
    window->lTotalCommission->setText(FormatCents(commission * multiplier));
    window->lTotalFareOnly->setText(FormatCents(fare * multiplier));
    window->lTotalFare->setText(FormatCents(fare * multiplier));
    // isHidden is true only for a panel hidden explicitly, while isVisible would also be false
    // when a parent is not on screen yet. The adjustment figures are therefore filled before the
    // window is first shown.
    if (window->pAdjust && !window->pAdjust->isHidden() && window->lAdjust && window->lAfterAdj) {
        const qint64 adjustment = window->HasExpFareFrame() ? window->frResExpFare()->dAdjAmt->Value() : 0;
        window->lAfterAdj->setText(FormatCents(m_frame.dAfterAdjAmt->Value() * multiplier));
        window->lAdjust->setText(FormatCents(adjustment * multiplier));
    }
    if (us) {
        window->lTotalNetFare->setText(FormatCents((fare - commission) * multiplier));
    } else {
        const qint64 commGst = commGstAmount();
        window->lTotalGST->setText(FormatCents(gst * multiplier));
        window->lTotalCommGST->setText(FormatCents(commGst * multiplier));
        window->lTotalNetFare->setText(FormatCents((fare - commGst - commission) * multiplier));
    }
    CopyTotalsToProviderPricing(base * multiplier, tax * multiplier, commission * multiplier);
}

// The three amounts arrive already multiplied by the count; the two percentages are passed as they
// stand, since a rate does not grow with the count.
void ResvtnGeneralAmounts::CopyTotalsToProviderPricing(qint64 base, qint64 tax, qint64 commission)
{
    // A new provider entry (the reservation's first provider) starts with the whole price.
    TfmReservation *window = m_frame.ResForm();
    TfrReservationSP *providers = window ? window->ProvidersIfMade() : nullptr;
    if (!providers || !providers->IsNewRecord())
        return;
    providers->frSPAllocPrice()->SetReservationTotals(base, tax, commission, m_frame.edTaxPercent->Value(),
                                                      m_frame.edCommPercent->Value());
}

// The caller's wish is granted only while amounts are editable and the frame is not read-only.
// This also affects arithmetic: edTaxPercentChanged derives no tax from the percentage while edTax
// is disabled.
void ResvtnGeneralAmounts::SetTaxEditsEnabled(bool enabled)
{
    const bool on = enabled && m_frame.AmountsEditable() && !m_frame.ReadOnlyMode();
    m_frame.edTax->setEnabled(on);
    m_frame.edTaxPercent->setEnabled(on);
}

// Comes from the dataset's total tax column and not from edTax, so it does not follow an edit
// until that value reaches the record.
qint64 ResvtnGeneralAmounts::AgencyTax() const
{
    return m_frame.dataSet ? m_frame.dataSet->fieldByName(RescardsTables::RescardReservationCols::TOTALTAX).asAmount().toCents() : 0;
}

qint64 ResvtnGeneralAmounts::AgencyTaxRate() const
{
    return m_frame.dataSet ? m_frame.dataSet->fieldByName(RescardsTables::RescardReservationCols::TOTALTAXPERCENT).asLargeInt() : 0;
}

// Call once per frame: a second call would connect everything again and run each reaction twice.
// The frame is the connections' context object, so they end with it, but the lambdas hold this
// object's pointer, which must stay valid as long as the frame can emit.
void ResvtnGeneralAmounts::connectAmountReactions()
{
    auto react = [this](TDecimalEdit *edit, void (ResvtnGeneralAmounts::*reaction)()) {
        // The loading state is tested when the signal arrives and not when it is connected, which
        // is what lets a LoadingScope silence a reaction for a few lines.
        QObject::connect(edit, &TDecimalEdit::OnValueChanged, &m_frame, [this, reaction] {
            if (!m_frame.IsLoading())
                (this->*reaction)();
        });
    };
    react(m_frame.edBase, &ResvtnGeneralAmounts::edBaseChanged);
    react(m_frame.edTax, &ResvtnGeneralAmounts::edTaxChanged);
    react(m_frame.edTaxPercent, &ResvtnGeneralAmounts::edTaxPercentChanged);
    react(m_frame.edCommission, &ResvtnGeneralAmounts::edCommissionChanged);
    react(m_frame.edCommPercent, &ResvtnGeneralAmounts::edCommPercentChanged);
    react(m_frame.eClientGst, &ResvtnGeneralAmounts::eClientGstChanged);
    react(m_frame.dClientGSTRate, &ResvtnGeneralAmounts::dClientGSTRateChanged);
    for (TDecimalEdit *count : {m_frame.edDuration, m_frame.eNoUnit, m_frame.eNoPax})
        QObject::connect(count, &TDecimalEdit::OnValueChanged, &m_frame, [this] {
            if (!m_frame.IsLoading())
                CalculateResTotals();
        });
    // toggled also fires when code changes the box, so the setChecked in cbIndicatorChange runs
    // this reaction too, provided the state really changes.
    QObject::connect(m_frame.ckIncGst, &QCheckBox::toggled, &m_frame, [this] {
        if (m_frame.IsLoading())
            return;
        IncludeGSTChanged();
        m_frame.markChanged();
    });
    // activated fires only on a choice by the user, so setting the index from code does not run
    // this reaction.
    QObject::connect(m_frame.cbIndicator, &QComboBox::activated, &m_frame, [this] {
        if (!m_frame.IsLoading())
            cbIndicatorChange();
    });
    QObject::connect(m_frame.bTotalIncGST, &QPushButton::clicked, &m_frame, [this] { EditTotalsInclGST(); });
}

// Tax, commission and GST may depend on the base, so the window's own calculation is run and not
// just the totals.
void ResvtnGeneralAmounts::edBaseChanged()
{
    if (TfmReservation *window = m_frame.ResForm())
        window->CalculateFromBase();
}

// The shared tail of both tax reactions. Client GST is worked out first, because the totals
// include it in the fare.
void ResvtnGeneralAmounts::afterTaxChanged()
{
    TfmReservation *window = m_frame.ResForm();
    if (window && !m_frame.isUsEdition() && m_frame.ckIncGst->isChecked())
        window->CalculateClientGST();
    CalculateResTotals();
    // With a positive adjustment, SetGeneralTabFields takes part after the first totals; the
    // second run brings the panel in line with whatever it left in the edits.
    if (window && window->frResExpFare()->dAdjAmt->Value() > 0) {
        window->frResExpFare()->SetGeneralTabFields();
        CalculateResTotals();
    }
}

// A typed tax amount no longer follows from a percentage, so the percentage is zeroed here and in
// the first tax line of More Taxes, which mirrors this edit.
void ResvtnGeneralAmounts::edTaxChanged()
{
    TfmReservation *window = m_frame.ResForm();
    m_frame.edTaxPercent->SetValue(0);
    if (window) {
        TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
        const TfrResvtnGeneral::LoadingScope quiet(*taxes);
        taxes->dTax1->SetValue(m_frame.edTax->Value());
        taxes->dTax1Rate->SetValue(0);
        taxes->rbPlusAppTaxes->setVisible(m_frame.edTax->Value() <= 0);
    }
    afterTaxChanged();
}

// Derives the tax from the base and the percentage. A percentage of zero leaves the tax amount
// alone, which matters because edTaxChanged zeroes it after an amount was typed; the mirrored rate
// in More Taxes is still updated.
void ResvtnGeneralAmounts::edTaxPercentChanged()
{
    TfmReservation *window = m_frame.ResForm();
    if (m_frame.edTax->isEnabled() && m_frame.edTaxPercent->Value() != 0) {
        m_frame.edTax->SetValue(RateOfRoundAmount(m_frame.edBase->Value(), m_frame.edTaxPercent->Value()));
        if (window) {
            TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
            const TfrResvtnGeneral::LoadingScope quiet(*taxes);
            taxes->rbPlusAppTaxes->setVisible(m_frame.edTax->Value() <= 0);
            taxes->dTax1->SetValue(m_frame.edTax->Value());
        }
        afterTaxChanged();
    }
    if (window) {
        TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
        const TfrResvtnGeneral::LoadingScope quiet(*taxes);
        taxes->dTax1Rate->SetValue(m_frame.edTaxPercent->Value());
    }
}

void ResvtnGeneralAmounts::edCommissionChanged()
{
    if (!m_frame.isUsEdition() && m_frame.ckIncGst->isChecked()) {
        // Typed here the commission GST goes to the nearest cent, halves to even.
        const qint64 commGst = RateOfNearest(m_frame.edCommission->Value(), commGstRate());
        setCommGst(commGst, commGstRate());
        // Remembered as the starting value for the dialog in EditTotalsInclGST; in the example
        // above it is 1250 + 62 = 1312.
        m_frame.FCommIncGST = m_frame.edCommission->Value() + commGst;
    }
    // The commission was entered as an amount, so a percentage left standing would no longer
    // describe it.
    m_frame.edCommPercent->SetValue(0);
    CalculateResTotals();
}

void ResvtnGeneralAmounts::edCommPercentChanged()
{
    // Zero means that no percentage is in force, as after a typed commission. Going on would
    // overwrite that commission with zero.
    if (!m_frame.edCommission->isEnabled() || m_frame.edCommPercent->Value() == 0)
        return;
    m_frame.edCommission->SetValue(RateOfRoundAmount(m_frame.edBase->Value(), m_frame.edCommPercent->Value()));
    if (!m_frame.isUsEdition() && m_frame.ckIncGst->isChecked()) {
        const qint64 commGst = RateOfNearest(m_frame.edCommission->Value(), commGstRate());
        setCommGst(commGst, commGstRate());
        m_frame.FCommIncGST = m_frame.edCommission->Value() + commGst;
    }
    CalculateResTotals();
}

// Zeroing the rate marks the client GST as typed. ApplyDefaultGSTRate recognises a non-zero amount
// with a zero rate and leaves it alone.
void ResvtnGeneralAmounts::eClientGstChanged()
{
    TfmReservation *window = m_frame.ResForm();
    m_frame.dClientGSTRate->SetValue(0);
    if (window)
        window->ClientGSTEdited = true;
    CalculateResTotals();
    if (window && window->frResExpFare()->dAdjAmt->Value() > 0) {
        window->frResExpFare()->SetGeneralTabFields();
        CalculateResTotals();
    }
    // Taken last, so that it reflects the base and GST as they stand after the adjustment step.
    if (m_frame.ckIncGst->isChecked())
        m_frame.FBaseIncGST = m_frame.edBase->Value() + m_frame.eClientGst->Value();
}

void ResvtnGeneralAmounts::dClientGSTRateChanged()
{
    if (TfmReservation *window = m_frame.ResForm())
        window->CalculateFromBase();
    m_frame.FGSTRateChanged = true;
}

// The GST edits open only while GST is included and no traveler carries amounts of their own. With
// traveler amounts the GST here is the sum of the rows, and a typed value would disagree with
// them.
void ResvtnGeneralAmounts::setGstControlsEnabled()
{
    const bool on = m_frame.ckIncGst->isChecked() && !m_frame.FHasPassengerAmts && m_frame.AmountsEditable()
        && !m_frame.ReadOnlyMode();
    m_frame.eClientGst->setEnabled(on);
    m_frame.dClientGSTRate->setEnabled(on);
    if (TfmReservation *window = m_frame.ResForm(); window && window->HasMoreTaxesFrame())
        window->frResMoreTaxes()->SetCommGSTReadOnly(on);
    // With an itemization the button keeps the state it already has.
    if (!m_frame.HasItemization())
        m_frame.bTotalIncGST->setEnabled(m_frame.ckIncGst->isChecked() && !m_frame.ReadOnlyMode());
}

// Settles which rate applies, then the state of the controls, then recalculates. It does nothing
// while a record is being loaded, so stored GST values are not replaced by defaults.
void ResvtnGeneralAmounts::IncludeGSTChanged()
{
    TfmReservation *window = m_frame.ResForm();
    if (!window || window->LoadingRecord() > 0)
        return;
    // Missing settings count as "no global rate", so a Canadian window without them takes the
    // regional path.
    const TKSGlobalSettings *settings = window->Context().globalSettings;
    const bool regional = window->Edition() == TCountryCodeType::Ver_Canada
                          && !(settings && settings->UseGlobalGSTRate());
    if (!regional) {
        if (m_frame.ckIncGst->isChecked()) {
            // Only an empty rate is filled with the window's rate, so one that is already there
            // survives ticking the box. The commission rate below follows the same rule.
            if (m_frame.dClientGSTRate->Value() == 0)
                m_frame.dClientGSTRate->SetValue(window->GSTRate);
            if (commGstRate() == 0)
                setCommGst(commGstAmount(), window->GSTRate);
        }
    } else {
        DefaultRegionGST();
    }
    setGstControlsEnabled();
    window->frResMoreTaxes()->SetGSTApplies();
    if (m_frame.edBase->Value() != 0)
        window->CalculateFromBase();
}

// Puts back the last accepted indicator after the user declines a question. The index must
// therefore be recorded only once a choice is accepted.
void ResvtnGeneralAmounts::restoreIndicator()
{
    const TfrResvtnGeneral::LoadingScope quiet(m_frame);
    m_frame.cbIndicator->setCurrentIndex(m_frame.m_previousIndicatorIndex);
}

// Domestic switches GST on, International switches it off, and the other two follow the global
// setting. Without traveler amounts the change applies at once; with them the rows would be
// rewritten, so the user is asked first and a refusal restores the old indicator.
void ResvtnGeneralAmounts::cbIndicatorChange()
{
    TfmReservation *window = m_frame.ResForm();
    if (!window)
        return;
    if (m_frame.isUsEdition()) {
        m_frame.markChanged();
        m_frame.m_previousIndicatorIndex = m_frame.cbIndicator->currentIndex();
        return;
    }
    const TKSGlobalSettings *settings = window->Context().globalSettings;
    const bool globalIncGst = settings && settings->GlobalIncGST();
    bool include = false;
    // Compares the combo's index with the enum, so the items must stay in the enum's order. No
    // selection (-1) falls to the default and excludes GST.
    switch (m_frame.cbIndicator->currentIndex()) {
    case NoIndicator: include = globalIncGst; break;
    case Domestic: include = true; break;
    case International: include = false; break;
    case Transborder: include = globalIncGst; break;
    default: include = false; break;
    }
    if (!m_frame.FHasPassengerAmts) {
        m_frame.ckIncGst->setChecked(include);
        m_frame.markChanged();
        m_frame.m_previousIndicatorIndex = m_frame.cbIndicator->currentIndex();
        // Needed besides the checkbox reaction, because the indicator also decides the rate. Going
        // from Domestic to Transborder with the box ticked before and after emits no toggled
        // signal, yet the rate has to become 500.
        if (window->Edition() == TCountryCodeType::Ver_Canada)
            DefaultRegionGST();
        return;
    }
    MessagePresenter &messages = MessagePresenter::instance();
    if (!include) {
        if (messages.askYesNo(&m_frame,
                              TfrResvtnGeneral::tr("GST will be cleared on the Traveler Pricing. Continue?"))) {
            m_frame.m_previousIndicatorIndex = m_frame.cbIndicator->currentIndex();
            ApplyGSTToTravelerPricing(false);
        } else {
            restoreIndicator();
        }
    } else if (include != m_frame.ckIncGst->isChecked()) {
        if (messages.askYesNo(&m_frame, TfrResvtnGeneral::tr("GST will be set on the Traveler Pricing. Continue?"))) {
            m_frame.m_previousIndicatorIndex = m_frame.cbIndicator->currentIndex();
            ApplyGSTToTravelerPricing(true);
        } else {
            restoreIndicator();
        }
    } else {
        m_frame.m_previousIndicatorIndex = m_frame.cbIndicator->currentIndex();
    }
}

// Rewrites GST on each traveler row and puts the sums in the reservation's edits. Switching on
// replaces amounts typed per traveler as well; switching off stores zero amounts and rates.
void ResvtnGeneralAmounts::ApplyGSTToTravelerPricing(bool on)
{
    TfmReservation *window = m_frame.ResForm();
    TdmRescardClient *module = m_frame.ResData();
    if (!window || !module)
        return;
    const TKSGlobalSettings *settings = window->Context().globalSettings;
    // A default of -1 or less means no regional rate was set. Zero is a real rate, for instance
    // for International, and must not fall back to the window's rate.
    const qint64 rate = window->Edition() == TCountryCodeType::Ver_Canada && m_frame.FResDefaultGSTRate > -1
                            ? m_frame.FResDefaultGSTRate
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
                qint64 subject = travelerCents(travelers, ResrvtnPassengersCols::BASE) * rate;
                for (int n = 1; n <= 4; ++n)
                    if (taxGst[std::size_t(n - 1)])
                        subject += travelerCents(travelers, QStringLiteral("TAX%1AMT").arg(n)) * rate;
                // With base 10000, one taxed amount of 1000 and rate 500, the subject is 5500000
                // and the GST 550 cents. Rounding each part alone could drift: two parts of 110
                // cents give 5.5 each, so 6 + 6 = 12, while the exact sum gives 11.
                clientGst = AmountRounding::DivideNearestEven(subject, 10000);
                commGst = RateOfNearest(travelerCents(travelers, ResrvtnPassengersCols::COMMISSION), rate);
            }
            travelers.fieldByName(ResrvtnPassengersCols::INCLUDEGST).setAsString(on ? QStringLiteral("Y")
                                                                              : QStringLiteral("N"));
            travelers.fieldByName(ResrvtnPassengersCols::CLIENTGSTAMT).setAsAmount(Currency::fromCents(clientGst));
            travelers.fieldByName(ResrvtnPassengersCols::COMMGSTAMT).setAsAmount(Currency::fromCents(commGst));
            travelers.fieldByName(ResrvtnPassengersCols::CLIENTGSTRATE).setAsLargeInt(on ? rate : 0);
            travelers.fieldByName(ResrvtnPassengersCols::COMMGSTRATE).setAsLargeInt(on ? rate : 0);
            travelers.post();
            clientSum += clientGst;
            commSum += commGst;
        }
        travelers.first();
    }
    {
        // Without this, setting the box would start IncludeGSTChanged, and setting the sum would
        // count as typing it, which zeroes the client rate and sets ClientGSTEdited.
        const TfrResvtnGeneral::LoadingScope quiet(m_frame);
        m_frame.ckIncGst->setChecked(on);
        m_frame.eClientGst->SetValue(clientSum);
    }
    setCommGst(commSum, commGstRate());
    m_frame.edFare->SetValue(m_frame.edBase->Value() + m_frame.edTax->Value() + m_frame.eClientGst->Value());
    CalculateResTotals();
    m_frame.markChanged();
}

// Applies the regional rate only to rows that include GST and have a base, tax or commission.
// Unlike ApplyGSTToTravelerPricing it respects typed GST: 700 cents with rate 0 stays 700, while
// 700 with rate 500 is recalculated.
void ResvtnGeneralAmounts::ApplyRegionGSTToTravelerPricing()
{
    TfmReservation *window = m_frame.ResForm();
    TdmRescardClient *module = m_frame.ResData();
    if (!window || !module)
        return;
    const TKSGlobalSettings *settings = window->Context().globalSettings;
    const qint64 rate = m_frame.FResDefaultGSTRate;
    const std::array<bool, 4> taxGst = TfrResvtnMoreTaxes::GSTAppliesToTaxes(settings);
    DataSet &travelers = module->cdsResvtnPass();
    qint64 clientSum = 0;
    qint64 commSum = 0;
    if (travelers.isActive()) {
        for (travelers.first(); !travelers.eof(); travelers.next()) {
            const qint64 base = travelerCents(travelers, ResrvtnPassengersCols::BASE);
            const qint64 commission = travelerCents(travelers, ResrvtnPassengersCols::COMMISSION);
            const bool priced = base != 0 || travelerCents(travelers, ResrvtnPassengersCols::TAX) != 0 || commission
                != 0;
            if (travelers.fieldByName(ResrvtnPassengersCols::INCLUDEGST).asString() == QLatin1String("Y") && priced) {
                travelers.edit();
                if (travelerCents(travelers, ResrvtnPassengersCols::CLIENTGSTAMT) == 0
                    || travelers.fieldByName(ResrvtnPassengersCols::CLIENTGSTRATE).asLargeInt() != 0) {
                    qint64 subject = base * rate;
                    for (int n = 1; n <= 4; ++n)
                        if (taxGst[std::size_t(n - 1)])
                            subject += travelerCents(travelers, QStringLiteral("TAX%1AMT").arg(n)) * rate;
                    travelers.fieldByName(ResrvtnPassengersCols::CLIENTGSTRATE).setAsLargeInt(rate);
                    travelers.fieldByName(ResrvtnPassengersCols::CLIENTGSTAMT)
                        .setAsAmount(Currency::fromCents(AmountRounding::DivideNearestEven(subject, 10000)));
                }
                // Decided apart from the client GST, so one of a row's two amounts can stay as
                // typed while the other is recalculated.
                if (travelerCents(travelers, ResrvtnPassengersCols::COMMGSTAMT) == 0
                    || travelers.fieldByName(ResrvtnPassengersCols::COMMGSTRATE).asLargeInt() != 0) {
                    travelers.fieldByName(ResrvtnPassengersCols::COMMGSTRATE).setAsLargeInt(rate);
                    travelers.fieldByName(ResrvtnPassengersCols::COMMGSTAMT)
                        .setAsAmount(Currency::fromCents(RateOfNearest(commission, rate)));
                }
                travelers.post();
            }
            // Read back from the row for skipped travelers too, so that the reservation's sums
            // cover the whole list.
            clientSum += travelerCents(travelers, ResrvtnPassengersCols::CLIENTGSTAMT);
            commSum += travelerCents(travelers, ResrvtnPassengersCols::COMMGSTAMT);
        }
        travelers.first();
    }
    {
        const TfrResvtnGeneral::LoadingScope quiet(m_frame);
        m_frame.eClientGst->SetValue(clientSum);
    }
    setCommGst(commSum, commGstRate());
    m_frame.edFare->SetValue(m_frame.edBase->Value() + m_frame.edTax->Value() + m_frame.eClientGst->Value());
    CalculateResTotals();
    m_frame.markChanged();
}

// Chooses the default rate in a fixed order: Insurance first, then the Transborder and
// International indicators, then the province that matters for the category. Only a new Canadian
// record with GST included and no global rate gets this far, so existing reservations keep their
// rates.
void ResvtnGeneralAmounts::DefaultRegionGST()
{
    TfmReservation *window = m_frame.ResForm();
    if (!window || window->Edition() != TCountryCodeType::Ver_Canada)
        return;
    const TKSGlobalSettings *settings = window->Context().globalSettings;
    if (!(window->IsNewRecord() || window->FIsNewTWRecord) || (settings && settings->UseGlobalGSTRate())
        || !m_frame.ckIncGst->isChecked())
        return;
    const GstRegionRates *rates = m_frame.ResData() ? m_frame.ResData()->GstRates() : nullptr;
    // Gives 0 when no rate table is available, which the callers treat like a province without a
    // rate: nothing changes.
    auto hstOf = [rates](const QString &region) {
        return rates ? qint64(rates->GetRegionTaxRate(region, QStringLiteral("CA"), QStringLiteral("HST"))) : 0;
    };
    // A rate looked up by province applies when there is one; the question before overriding
    // different amounts belongs to the car rental's pick-up city alone.
    auto applyLookedUp = [this](qint64 rate) {
        if (rate > 0)
            ApplyDefaultGSTRate(rate);
    };
    const int category = m_frame.GetReservationTravelCategoryNo();
    // Here and for International, zero is applied on purpose and replaces an earlier rate. It
    // therefore goes straight to ApplyDefaultGSTRate, because applyLookedUp would ignore it.
    if (category == TfrResvtnGeneral::Insurance) {
        ApplyDefaultGSTRate(0);
        return;
    }
    if (m_frame.cbIndicator->currentIndex() == Transborder) {
        ApplyDefaultGSTRate(500);
        return;
    }
    if (m_frame.cbIndicator->currentIndex() == International) {
        ApplyDefaultGSTRate(0);
        return;
    }
    switch (category) {
    case TfrResvtnGeneral::Air:
    case TfrResvtnGeneral::Hotel:
    case TfrResvtnGeneral::Cruise:
    case TfrResvtnGeneral::Tour:
    case TfrResvtnGeneral::Rail:
    case TfrResvtnGeneral::Transportation:
        // These categories go by the vendor's province, so a vendor must be chosen, be in Canada
        // and have a province; otherwise the present rate stays.
        if (m_frame.vlVendor->Value() <= 0 || !isCanadianCountry(m_frame.VenCountry)
            || m_frame.VenState.trimmed().isEmpty())
            return;
        applyLookedUp(hstOf(m_frame.VenState));
        return;
    case TfrResvtnGeneral::Car: {
        // By the province of the car rental's pick-up city on the service provider's page.
        TfrReservationSP *providers = window->ProvidersIfMade();
        TdmCityClient *cities = window->Context().cities;
        if (!providers || !cities)
            return;
        TfrResSPGeneral *provider = providers->frSPGeneral();
        const QString code = provider->cbPickUpCityCode->currentText().trimmed().toUpper();
        const QString name = provider->cbPickUpCityName->currentText().trimmed().toUpper();
        if (provider->cbSPTravelCat->currentText() != QLatin1String("Car") || (code.isEmpty() && name.isEmpty()))
            return;
        QString region = cities->CanadianProvinceOfCity(code, name);
        // Reduces the answer to a two-letter code for the rate table: "B.C." becomes "BC" and ",
        // ON" becomes "ON".
        region.remove(u' ').remove(u',').remove(u'.');
        region = region.left(2).toUpper();
        const qint64 rate = region.isEmpty() ? 0 : hstOf(region);
        if (rate <= 0)
            return;
        // Asks only if there is a fare and at least one of the two rates would really change. A
        // refusal leaves before ApplyDefaultGSTRate, so the remembered default rate stays as it
        // was too.
        if (m_frame.edFare->Value() > 0 && (m_frame.dClientGSTRate->Value() != rate || commGstRate() != rate)
            && !MessagePresenter::instance().askYesNo(
                &m_frame,
                TfrResvtnGeneral::tr(
                    "Client and Commission GST/HST amounts have changed. Do you want to override current amounts?")))
            return;
        ApplyDefaultGSTRate(rate);
        return;
    }
    case TfrResvtnGeneral::ServiceFee:
        if (!isCanadianCountry(window->ClientCountry) || window->ClientState.trimmed().isEmpty())
            return;
        applyLookedUp(hstOf(window->ClientState.toUpper()));
        return;
    default:
        return;
    }
}

void ResvtnGeneralAmounts::ApplyDefaultGSTRate(qint64 rate)
{
    TfmReservation *window = m_frame.ResForm();
    if (!window)
        return;
    // Stored before the question below, so it remains even if the user declines, and a later
    // ApplyGSTToTravelerPricing in the Canadian edition will use it.
    m_frame.FResDefaultGSTRate = rate;
    if (m_frame.FHasPassengerAmts) {
        if (MessagePresenter::instance().askYesNo(
                &m_frame, TfrResvtnGeneral::tr("GST will be changed on the Traveler Pricing. Continue?")))
            ApplyRegionGSTToTravelerPricing();
        return;
    }
    // A client GST typed with no rate, or a commission GST typed with no rate, stays as typed.
    if (!(m_frame.eClientGst->Value() != 0 && m_frame.dClientGSTRate->Value() == 0))
        m_frame.dClientGSTRate->SetValue(rate);
    // Only the rate changes here; the amount is passed through, and the recalculation from the
    // base follows once both rates are in place.
    if (!(commGstAmount() != 0 && commGstRate() == 0))
        setCommGst(commGstAmount(), rate);
    window->CalculateFromBase();
}

// Lets the user enter commission and base with GST already in them. The changed flags go along
// with the values so that an untouched figure is not split again, which could shift it by
// rounding.
void ResvtnGeneralAmounts::EditTotalsInclGST()
{
    TfmResTotalsIncGST dialog(&m_frame);
    dialog.SetGSTText(LookupString(QStringLiteral("GST_TEXT"), QStringLiteral("GST")));
    dialog.dCommIncGST->SetValue(m_frame.FCommIncGST);
    dialog.dBaseIncGST->SetValue(m_frame.FBaseIncGST);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ApplyTotalsInclGST(dialog.CommGSTChanged(), dialog.dCommIncGST->Value(), dialog.BaseGSTChanged(),
                       dialog.dBaseIncGST->Value());
}

// Works backwards from totals that include GST. A zero rate falls back to the window's rate in
// both halves.
void ResvtnGeneralAmounts::ApplyTotalsInclGST(bool commChanged, qint64 commIncGst, bool baseChanged, qint64 baseIncGst)
{
    TfmReservation *window = m_frame.ResForm();
    if (!window || (!commChanged && !baseChanged))
        return;
    m_frame.markChanged();
    if (commChanged) {
        m_frame.FCommIncGST = commIncGst;
        const qint64 rate = commGstRate() != 0 ? commGstRate() : qint64(window->GSTRate);
        // The total is the commission times (10000 + rate) / 10000. With 1000 cents and rate 500
        // this is 10000000 / 10500 = 952.38, rounded to 952.
        const qint64 commission = AmountRounding::DivideNearestEven(commIncGst * 10000, 10000 + rate);
        m_frame.edCommission->SetValue(commission);
        m_frame.edCommPercent->SetValue(0);
        // The GST is what remains, 48 in the example, so the two parts add up exactly to the total
        // entered; calculating it from the rate could miss by a cent.
        setCommGst(commIncGst - commission, rate);
    }
    if (baseChanged) {
        m_frame.FBaseIncGST = baseIncGst;
        const qint64 rate
            = m_frame.dClientGSTRate->Value() != 0 ? m_frame.dClientGSTRate->Value() : qint64(window->GSTRate);
        const TKSGlobalSettings *settings = window->Context().globalSettings;
        const std::array<bool, 4> taxGst = TfrResvtnMoreTaxes::GSTAppliesToTaxes(settings);
        // S = R + sum(Rn x R / 10000), kept exact in ten-thousandths of it.
        qint64 scaledS = rate * 10000;
        TfrResvtnMoreTaxes *taxes = window->frResMoreTaxes();
        for (int n = 1; n <= 4; ++n)
            if (taxGst[std::size_t(n - 1)])
                scaledS += taxes->rateEdit(n)->Value() * rate;
        // Continuing with those rates, 10550 x 100000000 / 105500000 gives a base of 10000. Check:
        // the tax is 1000, GST on 11000 is 550, and base plus GST is 10550 again.
        m_frame.edBase->SetValue(AmountRounding::ScaleNearestEven(baseIncGst, 100000000, 100000000 + scaledS));
        window->CalculateFromBase();
    }
    // Needed for a change to the commission alone, which does not pass through CalculateFromBase.
    CalculateResTotals();
}
