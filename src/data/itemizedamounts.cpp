/*
 * Does itemized money arithmetic in whole numbers: products are widened to 128 bits, and rounding
 * happens once, in the final division.
 */
#include "data/itemizedamounts.h"

#include "data/currency.h"

bool IsUnitPricedCategory(int travelCategory)
{
    constexpr int Air = 1;
    constexpr int Rail = 6;
    constexpr int Miscellaneous = 10;
    return travelCategory == Air || travelCategory == Rail || travelCategory == Miscellaneous;
}

ItemizedSum::ItemizedSum(int amountDecimals)
{
    // Four decimals give a divisor of 100 * 10 * 10 = 10000: 1.5000 (15000) times 2.00 (200) is
    // 3000000, which comes back as 300 cents.
    for (int d = 2; d < amountDecimals; ++d)
        m_divisor *= 10;
}

void ItemizedSum::add(qint64 amount, qint64 quantityHundredths, bool plus)
{
    const __int128 product = __int128(amount) * quantityHundredths;
    m_scaled += plus ? product : -product;
}

qint64 ItemizedSum::cents() const
{
    return DivideRoundedHalfEven(m_scaled, m_divisor);
}

qint64 PercentOfCents(qint64 baseCents, qint64 percentHundredths)
{
    return DivideRoundedHalfEven(__int128(baseCents) * percentHundredths, 10000);
}

qint64 PercentFromCents(qint64 partCents, qint64 baseCents)
{
    return baseCents == 0 ? 0 : DivideRoundedHalfEven(__int128(partCents) * 10000, baseCents);
}
