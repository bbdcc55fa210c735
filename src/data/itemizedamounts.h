#pragma once

#include <QtGlobal>

/// Travel categories priced per unit (Air, Rail, Miscellaneous); every other one, Car and Insurance
/// included, is priced per person.
bool IsUnitPricedCategory(int travelCategory);

/**
 * The one rule of itemized amounts, shared by the reservation's and the
 * inventory's itemize lists, the invoice document and the contract import:
 * a row adds amount × quantity, both in whole hundredths, exactly; the sum is
 * brought back to hundredths once, rounded half to even. A quantity of 1.50
 * (150) counts one and a half times. Amounts kept with more decimals (the
 * reservation's four) are summed exactly the same way and rounded once too.
 */
class ItemizedSum
{
public:
    /// Rows carry amounts with `amountDecimals` decimals (2: whole hundredths).
    explicit ItemizedSum(int amountDecimals = 2);
    /// Adds one row: `amount` times `quantityHundredths` / 100, subtracted when `plus` is false.
    void add(qint64 amount, qint64 quantityHundredths, bool plus = true);
    /// The total in whole hundredths.
    qint64 cents() const;

private:
    __int128 m_scaled = 0;
    __int128 m_divisor = 100;
};

/// `percentHundredths` (750 is 7.50 %) of `baseCents`, in whole hundredths rounded half to even.
qint64 PercentOfCents(qint64 baseCents, qint64 percentHundredths);
/// The percent (in hundredths of a percent) that `partCents` is of `baseCents`, rounded half to even; 0 for no base.
qint64 PercentFromCents(qint64 partCents, qint64 baseCents);
