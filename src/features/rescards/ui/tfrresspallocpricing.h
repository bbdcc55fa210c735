#pragma once

#include "features/rescards/ui/tfrbaseressp.h"

class QLabel;
class TDecimalEdit;

/**
 * The provider's share of the reservation's price: base, tax and commission
 * in hundredths, tax and commission optionally a percentage of the base
 * (hundredths of a percent), and the total fare (base + tax, never stored).
 * A typed tax or commission amount breaks its link to the percentage.
 */
class TfrResSPAllocPricing : public TfrBaseResSP
{
    Q_OBJECT

public:
    explicit TfrResSPAllocPricing(QWidget *parent = nullptr);

    TDecimalEdit *edProviderBase = nullptr;
    TDecimalEdit *edProviderTax = nullptr;
    TDecimalEdit *edProviderTaxPer = nullptr;
    TDecimalEdit *edProviderComm = nullptr;
    TDecimalEdit *edProviderCommPer = nullptr;
    TDecimalEdit *edProviderFare = nullptr;

    using TfrBaseResSP::DoOnCreateFrame;
    void DoOnCreateFrame(QWidget *sender) override;
    void LoadFrameFromData() override;
    void WriteFrameToData() override;

    /// A new entry starts with the reservation's totals (amounts in hundredths, rates in hundredths of a percent).
    void SetReservationTotals(qint64 base, qint64 tax, qint64 commission, qint64 taxPercent, qint64 commPercent);

    /// The user's changes of the amounts, and leaving the percentages.
    void edProviderBaseValueChanged();
    void edProviderTaxValueChanged();
    void edProviderCommValueChanged();
    void edProviderTaxPerExit();
    void edProviderCommPerExit();

protected:
    void ClearFrame() override;
    void SetColors(const QColor &color) override;

private:
    /// `percent` hundredths of a percent of the base, halves away from zero.
    qint64 percentOfBase(qint64 percent);
    void showFare();
};
