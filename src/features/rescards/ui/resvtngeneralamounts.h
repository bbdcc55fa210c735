#pragma once

#include <QString>

class TDecimalEdit;
class TfrResvtnGeneral;

/**
 * The General tab's amounts: the totals, the charged-as count, tax and commission with their rates,
 * GST and the amount reactions.
 * A part of the General tab (TfrResvtnGeneral): it works on the tab's controls and record.
 */
class ResvtnGeneralAmounts
{
public:
    explicit ResvtnGeneralAmounts(TfrResvtnGeneral &frame)
        : m_frame(frame)
    {
    }
    ResvtnGeneralAmounts(const ResvtnGeneralAmounts &) = delete;
    ResvtnGeneralAmounts &operator=(const ResvtnGeneralAmounts &) = delete;

    /// Total fare, and the window's totals panel multiplied by the charged-as count.
    void CalculateResTotals();
    /**
     * The charged-as count: the duration, units or travelers the selected item
     * names (0 when that edit is empty), with its edit and label caption; 1 for
     * any other item.
     */
    qint64 GetChargedAsMultiplier(QString *caption = nullptr, TDecimalEdit **countEdit = nullptr);
    /// The tax and tax-rate edits, enabled only while the amounts are typed here.
    void SetTaxEditsEnabled(bool enabled);
    /// The agency-currency tax and rate kept while vendor-currency amounts show.
    qint64 AgencyTax() const;
    qint64 AgencyTaxRate() const;
    /// The Include GST reaction (rates, enabled GST controls, the recalculation).
    void IncludeGSTChanged();
    /// The Canadian edition's GST/HST default by category, indicator and province.
    void DefaultRegionGST();
    void ApplyDefaultGSTRate(qint64 rate);
    /// Writes (or clears) GST on every traveler row, each rounded to whole hundredths.
    void ApplyGSTToTravelerPricing(bool on);
    void ApplyRegionGSTToTravelerPricing();
    /// The totals-including-GST dialog; ApplyTotalsInclGST() takes its answer apart.
    void EditTotalsInclGST();
    void ApplyTotalsInclGST(bool commChanged, qint64 commIncGst, bool baseChanged, qint64 baseIncGst);
    /// A new service-provider entry takes the totals (amounts in hundredths) and the two rates.
    void CopyTotalsToProviderPricing(qint64 base, qint64 tax, qint64 commission);

private:
    friend class TfrResvtnGeneral;

    void connectAmountReactions();
    void edBaseChanged();
    void edTaxChanged();
    void edTaxPercentChanged();
    void edCommissionChanged();
    void edCommPercentChanged();
    void eClientGstChanged();
    void dClientGSTRateChanged();
    void cbIndicatorChange();
    void setGstControlsEnabled();
    /// The recalculations that follow a changed tax: client GST, totals, adjustment.
    void afterTaxChanged();
    void restoreIndicator();
    qint64 commGstAmount() const;
    qint64 commGstRate() const;
    void setCommGst(qint64 amount, qint64 rate);

    TfrResvtnGeneral &m_frame;
};
