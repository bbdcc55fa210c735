#pragma once

#include <QMetaType>
#include <QString>

#include <compare>

/**
 * A money value: whole ten-thousandths of a currency unit in a 64-bit integer,
 * so 12.5 is held as 125000. Money never goes through a double while it is
 * stored or added; a double is only read or written at the edges (a float
 * field, a computed rate), and then it is rounded to the nearest
 * ten-thousandth, halves away from zero.
 */
class Currency
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;

    /// The value whose ten-thousandths are `raw` (fromRaw(125000) is 12.5).
    static constexpr Currency fromRaw(qint64 raw)
    {
        Currency value;
        value.m_raw = raw;
        return value;
    }
    /// Whole hundredths, the form amounts are stored in (fromCents(1250) is 12.5).
    static Currency fromCents(qint64 cents);
    /// Whole units (fromUnits(12) is 12).
    static Currency fromUnits(qint64 units);
    /**
     * A decimal text with an optional sign and at most one point ("12.5",
     * "-0.0001", " 7 "); more than four decimals round halves away from zero.
     * Anything else (empty text, grouping, exponents, overflow) sets *ok false
     * and gives 0.
     */
    static Currency fromString(const QString &text, bool *ok = nullptr);
    /// The double's shortest decimal form rounded to four decimals, halves away
    /// from zero (so 1.00005 gives 1.0001); not-a-number or out of range sets *ok false.
    static Currency fromDouble(double value, bool *ok = nullptr);

    constexpr qint64 raw() const { return m_raw; }
    /// Whole hundredths, halves away from zero (12.345 gives 1235, -12.345 gives -1235).
    qint64 toCents() const;
    /// The value rounded to whole hundredths, halves away from zero.
    Currency roundedToCents() const;
    double toDouble() const;
    /// The shortest decimal text with the point as separator: "12.5", "100", "-0.0001".
    QString toString() const;

    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    constexpr Currency operator+(Currency other) const { return fromRaw(m_raw + other.m_raw); }
    constexpr Currency operator-(Currency other) const { return fromRaw(m_raw - other.m_raw); }
    constexpr Currency operator*(qint64 factor) const { return fromRaw(m_raw * factor); }
    Currency &operator+=(Currency other)
    {
        m_raw += other.m_raw;
        return *this;
    }
    Currency &operator-=(Currency other)
    {
        m_raw -= other.m_raw;
        return *this;
    }

    constexpr auto operator<=>(const Currency &) const = default;
    constexpr bool operator==(const Currency &) const = default;

private:
    qint64 m_raw = 0;
};

Q_DECLARE_METATYPE(Currency)

/// `numerator` / `denominator` rounded to the nearest whole number, halves to the even one.
qint64 DivideRoundedHalfEven(__int128 numerator, __int128 denominator);

/// `rate` ten-thousandths (hundredths of a percent) of `amount`, rounded to a whole number with halves away
/// from zero; the product is taken in 128 bits so that large amounts cannot overflow.
qint64 RateShareRoundedHalfAway(qint64 amount, qint64 rate);
