#pragma once

#include <QtGlobal>

/**
 * The two rounding rules of amounts taken as a rate of another amount.
 * Amounts are whole hundredths (cents), rates whole hundredths of a percent
 * (750 is 7.50 %), so a rate's share of an amount is amount × rate / 10000;
 * the product is formed exactly in 64 bits and only then rounded.
 */
namespace AmountRounding {

/// A computed amount as a whole number (of cents): halves away from zero (2.5 → 3, −2.7 → −3, −0.5 → −1).
qint64 RoundAmount(double value);

/// `numerator` / `denominator` (denominator > 0) with halves away from zero.
qint64 DivideRoundAmount(qint64 numerator, qint64 denominator);
/// `numerator` / `denominator` (denominator > 0) cut toward zero: 20 / 3 → 6, −20 / 3 → −6.
qint64 DivideTruncate(qint64 numerator, qint64 denominator);
/// `numerator` / `denominator` (denominator > 0) to the nearest whole number, halves to even.
qint64 DivideNearestEven(qint64 numerator, qint64 denominator);

/// `rate` hundredths of a percent of `amount`, halves away from zero: 5 cents at 10.00 % → 1 cent.
qint64 RateOfRoundAmount(qint64 amount, qint64 rate);
/// `rate` hundredths of a percent of `amount`, nearest with halves to even: 10 cents at 5.00 % → 0 cents.
qint64 RateOfNearest(qint64 amount, qint64 rate);

/// `value` × `numerator` / `denominator` (denominator > 0) to the nearest, halves to even, without overflow.
qint64 ScaleNearestEven(qint64 value, qint64 numerator, qint64 denominator);

} // namespace AmountRounding
