/*
 * Turns ratios of whole numbers into whole numbers under several tie rules. The rate functions
 * multiply first and leave the single rounding to a divide function, so no fraction is lost before
 * it. Ties and signs are settled on the integer remainder, without floating point, except in
 * RoundAmount.
 */
#include "util/amountrounding.h"

#include <cmath>

namespace AmountRounding {

qint64 RoundAmount(double value)
{
    return qint64(std::round(value));
}

// Works from the truncated quotient and its remainder: −5 / 2 gives −2 and −1, twice 1 reaches 2,
// so the result is −3.
qint64 DivideRoundAmount(qint64 numerator, qint64 denominator)
{
    const qint64 quotient = numerator / denominator;
    const qint64 remainder = numerator % denominator;
    // |remainder| * 2 >= denominator: the fraction is a half or more, taken away from zero.
    if (remainder != 0 && 2 * (remainder < 0 ? -remainder : remainder) >= denominator)
        return quotient + (numerator < 0 ? -1 : 1);
    return quotient;
}

qint64 DivideTruncate(qint64 numerator, qint64 denominator)
{
    // C++ integer division already cuts toward zero; the name says the rule is meant.
    return numerator / denominator;
}

qint64 DivideNearestEven(qint64 numerator, qint64 denominator)
{
    const qint64 quotient = numerator / denominator;
    const qint64 remainder = numerator % denominator;
    const qint64 twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (remainder == 0 || twice < denominator)
        return quotient;
    // The numerator gives the direction because the quotient may be 0: −3 / 4 must become −1.
    const qint64 away = quotient + (numerator < 0 ? -1 : 1);
    if (twice > denominator)
        return away;
    // Only exact ties arrive here: 5 / 2 stays 2, 7 / 2 becomes 4.
    return quotient % 2 == 0 ? quotient : away;
}

qint64 RateOfRoundAmount(qint64 amount, qint64 rate)
{
    return DivideRoundAmount(amount * rate, 10000);
}

qint64 RateOfNearest(qint64 amount, qint64 rate)
{
    return DivideNearestEven(amount * rate, 10000);
}

qint64 ScaleNearestEven(qint64 value, qint64 numerator, qint64 denominator)
{
    // A 128-bit product holds any two 64-bit factors; only the final quotient must fit 64 bits.
    const __int128 product = static_cast<__int128>(value) * numerator;
    __int128 quotient = product / denominator;
    const __int128 remainder = product % denominator;
    const __int128 twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (remainder != 0 && (twice > denominator || (twice == denominator && quotient % 2 != 0)))
        quotient += product < 0 ? -1 : 1;
    return static_cast<qint64>(quotient);
}

} // namespace AmountRounding
