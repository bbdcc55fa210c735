#pragma once

#include <QtGlobal>

class TfrResvtnGeneral;

/// Where the General tab's amounts come from: the travelers when they hold amounts, typed here, or the travelers.
enum class ResvtnAmountEntryMode { CheckTravelers = 0, Free = 1, FromTravelers = 2 };

/**
 * Where the General tab's amounts come from: typed here, the travelers' pricing or itemized amounts,
 * and the traveler list.
 * A part of the General tab (TfrResvtnGeneral): it works on the tab's controls and record.
 */
class ResvtnGeneralPricing
{
public:
    explicit ResvtnGeneralPricing(TfrResvtnGeneral &frame)
        : m_frame(frame)
    {
    }
    ResvtnGeneralPricing(const ResvtnGeneralPricing &) = delete;
    ResvtnGeneralPricing &operator=(const ResvtnGeneralPricing &) = delete;

    /// Locks or frees the amount entry (and the other tabs' amounts) for the source.
    void SetAmountEntryMode(ResvtnAmountEntryMode mode);
    /// Locks (false) or frees the amount entry while itemized amounts price the reservation.
    void LockForItemization(bool Enable);
    void EnableAmountEdits(bool Enable);
    void EditTravelers();
    void EditTravelerPricing();
    void EditTravelerList();
    /// "Itemize": the itemized amounts, and the totals taken back.
    void btnItemizeClick();
    /// The ARC box's reaction to the user (pricing per traveler on, or off).
    void ckARCClick();
    /// Distinct names in the travelers list; 1 when it is empty.
    int CountTravelers() const;
    bool AnyTravelerIncludesGST();
    /// The tab's amounts from the sums of the traveler rows.
    void SumPassengerAmounts();
    /// The tab's amounts, times the charged-as count, into the one traveler row of an Air or Rail reservation.
    void CopyAmountsToSingleTraveler();
    /// Fills the travelers list with the reservation's travelers.
    void ReloadTravelerNames();

private:
    friend class TfrResvtnGeneral;


    TfrResvtnGeneral &m_frame;
};
