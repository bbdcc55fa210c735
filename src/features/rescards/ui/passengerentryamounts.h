#pragma once

#include <QtGlobal>

class TDecimalEdit;

class TfrReservationDELVPassengers;

/**
 * The amounts of a reservation's passenger entry: the adjustment, the GST of
 * the client and of the commission, the tax and commission from their rates,
 * and the sums shown below them.
 */
class PassengerEntryAmounts final
{
public:
    explicit PassengerEntryAmounts(TfrReservationDELVPassengers &window) : m_w(window) {}

    void CalcClientGST();
    void CalcCommGST();
    void RecalcAmounts();
    void SumTaxes();
    void TaxAmountChanged(TDecimalEdit *edit);
    void TaxRateChanged(int n);
    void UpdateAfterAdjustment();
    qint64 afterAdjustment();
    void cbAdjustChange();
    void ckIncGstClick();
    void dClientGSTRatechanged();
    void dCommGSTPercentChanged();
    void edBaseChanged();
    void edCommChanged();
    void edCommPercentChanged();
    void edTaxChanged();
    void edTaxPercentChanged();

private:
    TfrReservationDELVPassengers &m_w;
};
