#pragma once

#include <QtGlobal>

class DataSet;
class TfrResvtnGeneral;

/**
 * The General tab's currencies: the agency or vendor currency of the amounts, the conversion rate, the
 * agency-currency view and the multi-currency dialog.
 * A part of the General tab (TfrResvtnGeneral): it works on the tab's controls and record.
 */
class ResvtnGeneralCurrency
{
public:
    explicit ResvtnGeneralCurrency(TfrResvtnGeneral &frame)
        : m_frame(frame)
    {
    }
    ResvtnGeneralCurrency(const ResvtnGeneralCurrency &) = delete;
    ResvtnGeneralCurrency &operator=(const ResvtnGeneralCurrency &) = delete;

    /// The agency amounts of vendor-currency amounts at eConvRate, whole hundredths (halves away from zero).
    qint64 GetAgencyBase();
    qint64 GetAgencyTax();
    qint64 GetAgencyComm();
    qint64 GetAgencyTaxRate();
    qint64 GetAgencyCommRate();
    /// The currency controls for the agency's multi-currency setting and the res card's kind.
    void ArrangeCurrencyControls();
    /// Agency amounts (true) or vendor-currency amounts with a conversion rate (false).
    void ShowAgencyCurrency(bool IsAgency);
    /// Locks (false) or frees the amount entry while the multi-currency dialog holds the amounts.
    void SetMultiCurrencyLock(bool Enable);
    /// The currency box's text changed to a whole code, or the box was left.
    void ReservationCurrencyChanged();
    /// Nulls the vendor-currency columns at once (not on a new reservation).
    void ClearVendorCurrencyAmounts();
    /// The totals caption and currency labels follow the currency box.
    void ShowTotalsCurrency();
    /// The agency-currency view of vendor-currency amounts.
    void bResCurrClick();
    /// The multi-currency dialog, written back on OK.
    void bMultiCurrClick();
    /// The currency box is closed to ARC, Include GST and an invoiced foreign-currency reservation.
    void SetCurrencyBoxEnabled();
    /// The conversion rate as shown; empty is 0.
    qint64 ConvRate() const;

private:
    friend class TfrResvtnGeneral;

    bool TracksForeignCurrency() const;
    /// The amounts belong to the multi-currency dialog: shown as agency amounts, locked here.
    bool multiCurrencyLocked() const;
    void connectCurrencyReactions();
    void eConvRateValueChanged();
    void writeCurrencyAmounts(DataSet &ds);
    void restoreCurrentCurrency();

    TfrResvtnGeneral &m_frame;
};
