/*
 * Converts money between its raw ten-thousandths and cents, units, text and doubles, and holds the
 * rounding helpers for ratios and rates. The integer factories throw ConversionError when the
 * result would not fit, while the text and double parsers report through the ok flag and give 0. A
 * double takes the path through fromString, so both share one rounding rule.
 */
#include "data/currency.h"

#include "platform/exception.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 maxRaw = std::numeric_limits<qint64>::max();

// Divides and rounds halves away from zero.
qint64 divideRounded(qint64 value, qint64 divisor)
{
    // Division truncates towards zero and the remainder takes the sign of the value, so the step
    // away from zero follows that sign: -123450 / 100 gives -1234 with remainder -50, twice 50
    // reaches 100, and the result is -1235. The divisor must be positive.
    const qint64 quotient = value / divisor;
    const qint64 remainder = value % divisor;
    const qint64 absRemainder = remainder < 0 ? -remainder : remainder;
    if (absRemainder * 2 >= divisor)
        return value < 0 ? quotient - 1 : quotient + 1;
    return quotient;
}

Currency failed(bool *ok)
{
    if (ok)
        *ok = false;
    return {};
}

} // namespace

Currency Currency::fromCents(qint64 cents)
{
    // Tested before the multiplication, because signed overflow in cents * 100 could not be
    // detected afterwards.
    if (cents > maxRaw / 100 || cents < -(maxRaw / 100))
        throw ConversionError(QStringLiteral("%1 hundredths are out of the money range").arg(cents));
    return fromRaw(cents * 100);
}

Currency Currency::fromUnits(qint64 units)
{
    if (units > maxRaw / Scale || units < -(maxRaw / Scale))
        throw ConversionError(QStringLiteral("%1 is out of the money range").arg(units));
    return fromRaw(units * Scale);
}

Currency Currency::fromString(const QString &text, bool *ok)
{
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed.at(i) == u'-' || trimmed.at(i) == u'+')) {
        negative = trimmed.at(i) == u'-';
        ++i;
    }
    quint64 whole = 0;
    int wholeDigits = 0;
    for (; i < trimmed.size() && trimmed.at(i).isDigit(); ++i, ++wholeDigits) {
        whole = whole * 10 + quint64(trimmed.at(i).digitValue());
        // Checking after each digit keeps `whole` small enough that the next multiplication by 10
        // cannot wrap, however long the text is.
        if (whole > quint64(maxRaw / Scale))
            return failed(ok);
    }
    qint64 fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    if (i < trimmed.size() && trimmed.at(i) == u'.') {
        ++i;
        for (; i < trimmed.size() && trimmed.at(i).isDigit(); ++i, ++fractionDigits) {
            const int digit = trimmed.at(i).digitValue();
            // Four decimals are kept and the fifth alone decides the rounding; later digits are
            // still consumed, so that the end-of-text test passes. "1.23456" gives fraction 2345
            // and rounds up to raw 12346.
            if (fractionDigits < 4)
                fraction = fraction * 10 + digit;
            else if (fractionDigits == 4)
                roundUp = digit >= 5;
        }
    }
    // Leftover characters fail here, as does a text without a digit such as "-" or "."; "5." and
    // ".5" pass.
    if (i != trimmed.size() || wholeDigits + fractionDigits == 0)
        return failed(ok);
    // Pads short fractions to four places: "12.5" has fraction 5, which becomes 5000.
    for (int d = std::min(fractionDigits, 4); d < 4; ++d)
        fraction *= 10;
    // The sum is unsigned so that it can pass the signed maximum and be caught below; a round-up
    // may also carry into the whole part, as "0.99995" gives raw 10000.
    const quint64 raw = whole * quint64(Scale) + quint64(fraction) + (roundUp ? 1 : 0);
    if (raw > quint64(maxRaw))
        return failed(ok);
    if (ok)
        *ok = true;
    return fromRaw(negative ? -qint64(raw) : qint64(raw));
}

Currency Currency::fromDouble(double value, bool *ok)
{
    if (!std::isfinite(value) || std::fabs(value) >= double(maxRaw / Scale))
        return failed(ok);
    // The shortest text that reads back as the same double is the decimal the
    // caller meant; rounding that text avoids binary artefacts (1.00005 is
    // stored as 1.0000499999...).
    const QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    return fromString(text, ok);
}

qint64 Currency::toCents() const
{
    return divideRounded(m_raw, Scale / 100);
}

Currency Currency::roundedToCents() const
{
    return fromRaw(toCents() * (Scale / 100));
}

double Currency::toDouble() const
{
    return double(m_raw) / double(Scale);
}

QString Currency::toString() const
{
    const bool negative = m_raw < 0;
    // Subtracting in unsigned arithmetic gives the right magnitude even for the smallest qint64,
    // whose negation does not fit a signed value.
    const quint64 magnitude = negative ? quint64(0) - quint64(m_raw) : quint64(m_raw);
    QString text = QString::number(magnitude / quint64(Scale));
    quint64 fraction = magnitude % quint64(Scale);
    if (fraction != 0) {
        // Leading zeros must be kept while trailing ones go: raw 10500 has fraction 500, padded to
        // "0500" and cut to "05", giving "1.05".
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QChar(u'0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return negative ? u'-' + text : text;
}

qint64 DivideRoundedHalfEven(__int128 numerator, __int128 denominator)
{
    // A positive denominator lets the comparison below work on magnitudes; it must not be zero.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    __int128 quotient = numerator / denominator;
    const __int128 remainder = numerator % denominator;
    const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    // A tie moves only an odd quotient: 5/2 stays 2, 7/2 goes from 3 to 4. The direction comes
    // from the numerator, since the quotient of -2/3 is 0 and has lost the sign.
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        quotient += numerator < 0 ? -1 : 1;
    return qint64(quotient);
}

qint64 RateShareRoundedHalfAway(qint64 amount, qint64 rate)
{
    const __int128 product = static_cast<__int128>(amount) * rate;
    const __int128 half = Currency::Scale / 2;
    // The negative branch rounds the magnitude and restores the sign, so both signs mirror each
    // other: amount 1000 at rate 25 is 2.5 and gives 3, amount -1000 gives -3.
    return qint64(product >= 0 ? (product + half) / Currency::Scale : -((-product + half) / Currency::Scale));
}
