/*
 * Reads integers leniently from text and writes them back as text in a chosen base or with limited
 * precision. The readers share one path: readDigits gathers an unsigned magnitude and a sign, then
 * toSigned or StrToInt64Checked brings the pair into the signed range, and a value that does not
 * fit becomes a ConversionError carrying the whole text. Keeping magnitude and sign apart lets
 * StrToNum read and IntToBase write the lowest qint64, which has no positive counterpart. No state
 * is kept between calls.
 */
#include "data/numbertext.h"

#include "platform/exception.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace {

// Held unsigned so that toSigned can add 1 to it without signed overflow.
constexpr quint64 maxInt64 = quint64(std::numeric_limits<qint64>::max());
constexpr char16_t digitChars[] = u"0123456789ABCDEF";

struct Reading
{
    quint64 magnitude = 0;
    bool negative = false;
};

[[noreturn]] void raise(const char *message, const QString &text)
{
    throw ConversionError(QCoreApplication::translate("NumberText", message) + text);
}

Reading readDigits(const QString &text, int base)
{
    Reading reading;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        int digit = -1;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        if (digit < 0 || digit >= base)
            continue;
        // Tested before multiplying, as unsigned arithmetic would wrap silently. In base 10,
        // 1844674407370955161 may still take a 5, giving 18446744073709551615, but not a 6.
        if (reading.magnitude > (std::numeric_limits<quint64>::max() - quint64(digit)) / quint64(base))
            raise("Numeric Overflow: ", text);
        reading.magnitude = reading.magnitude * quint64(base) + quint64(digit);
    }
    // A minus anywhere else is skipped like other non-digits: "1-2" reads 12.
    reading.negative = !text.isEmpty() && (text.front() == u'-' || text.back() == u'-');
    return reading;
}

qint64 toSigned(const Reading &reading, const QString &text)
{
    if (reading.negative) {
        // Negative values reach one further: 9223372036854775808 is accepted with a minus and
        // refused without.
        if (reading.magnitude > maxInt64 + 1)
            raise("Numeric Overflow: ", text);
        // 0 - magnitude in unsigned arithmetic also gives the lowest value right
        return qint64(0 - reading.magnitude);
    }
    if (reading.magnitude > maxInt64)
        raise("Numeric Overflow: ", text);
    return qint64(reading.magnitude);
}

} // namespace

qint64 StrToNum(const QString &text)
{
    return toSigned(readDigits(text, 10), text);
}

qint64 StrToInt64Checked(const QString &text)
{
    const Reading reading = readDigits(text, 10);
    // One value stricter than toSigned: the lowest qint64 is refused too, so the negation below
    // cannot overflow.
    if (reading.magnitude > maxInt64)
        raise("Invalid Int64 Format: ", text);
    const qint64 value = qint64(reading.magnitude);
    return reading.negative ? -value : value;
}

int StrToIntChecked(const QString &text)
{
    const qint64 value = StrToInt64Checked(text);
    // Checked in 64 bits, before narrowing could change the value; -value is defined because
    // StrToInt64Checked does not return the lowest qint64.
    if (value > std::numeric_limits<int>::max() || -value > std::numeric_limits<int>::max())
        raise("Invalid Integer Format: ", text);
    return int(value);
}

// The digits are a magnitude, not a bit pattern: "-FF" gives -255, and sixteen F's overflow
// instead of giving -1.
qint64 HexToNum(const QString &text)
{
    return toSigned(readDigits(text, 16), text);
}

QString IntToBase(int base, bool blankIfZero, qint64 value)
{
    if (base < 2 || base > 16)
        return {};
    if (value == 0)
        return blankIfZero ? QString() : QStringLiteral("0");
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    // Room for 64 binary digits and a sign. It is filled from the end because division yields the
    // lowest digit first.
    char16_t buffer[65];
    qsizetype start = std::size(buffer);
    while (magnitude != 0) {
        buffer[--start] = digitChars[magnitude % quint64(base)];
        magnitude /= quint64(base);
    }
    if (value < 0)
        buffer[--start] = u'-';
    return QString(reinterpret_cast<const QChar *>(buffer + start), std::size(buffer) - start);
}

QString LargeIntToStr(qint64 value)
{
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const QString digits = QString::number(value < 0 ? 0 - quint64(value) : quint64(value));
    constexpr int precision = 15;
    if (digits.size() <= precision)
        return sign + digits;

    // Rounded on the exact digits, not through a double, so no second rounding creeps in.
    qsizetype exponent = digits.size() - 1;
    quint64 mantissa = digits.left(precision).toULongLong();
    if (digits.at(precision) >= u'5') {
        constexpr quint64 limit = 1'000'000'000'000'000; // 10^precision
        // Rounding up can carry through all 15 digits: 9999999999999995 makes the mantissa 10^15,
        // which goes back to 10^14 with the exponent raised from 15 to 16, giving "1E16".
        if (++mantissa == limit) {
            mantissa = limit / 10;
            ++exponent;
        }
    }
    QString mantissaText = QString::number(mantissa);
    while (mantissaText.size() > 1 && mantissaText.endsWith(u'0'))
        mantissaText.chop(1);
    QString result = sign + mantissaText.front();
    if (mantissaText.size() > 1) {
        result += u'.';
        result += QStringView(mantissaText).mid(1);
    }
    result += u'E';
    return result + QString::number(exponent);
}

double RoundHalfAway(double x)
{
    // std::round, not trunc(x + 0.5): the sum is itself rounded and would turn
    // 0.49999999999999994 into 1 and odd integers above 2^52 into the next one.
    return std::round(x);
}

bool IntInArray(qint64 value, const QList<qint64> &values)
{
    return values.contains(value);
}
