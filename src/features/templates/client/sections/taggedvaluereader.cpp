/*
 * Walks forward through a byte view with one shared position: a read takes a tag byte, checks it
 * against the kinds it accepts, then takes the value behind it. Fixed-size values go through
 * take() and runs of bytes through takeBytes(), and both ask need() before they touch the data, so
 * damaged input ends in SectionReadError instead of a read past the end. A failed read does not
 * put the position back. The two extended-number functions stand apart from the reader and convert
 * between a double and its ten bytes.
 */
#include "features/templates/client/sections/taggedvaluereader.h"

#include "features/templates/client/sections/sectionreaderror.h"
#include "platform/ansicodepage.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

// The value is mantissa * 2^(exponent - 16383 - 63), because the 64-bit mantissa holds its leading
// 1 explicitly. For 1.0 the mantissa is 2^63 and the exponent 16383, which gives 2^63 * 2^-63. The
// caller must supply at least ten bytes; nothing is checked here.
double decodeExtended(QByteArrayView tenBytes)
{
    const quint64 mantissa = qFromLittleEndian<quint64>(tenBytes.data());
    const quint16 signExponent = qFromLittleEndian<quint16>(tenBytes.data() + 8);
    const bool negative = signExponent & 0x8000;
    const int exponent = signExponent & 0x7FFF;
    double value = 0;
    // The top exponent marks infinity or NaN. The shift drops the explicit leading bit, so only
    // the fraction bits decide which. Exponent 0 scales like exponent 1, as the format defines for
    // its smallest numbers.
    if (exponent == 0x7FFF)
        value = (mantissa << 1) == 0 ? HUGE_VAL : std::nan("");
    else if (mantissa != 0)
        value = std::ldexp(double(mantissa), (exponent == 0 ? 1 : exponent) - 16383 - 63);
    return negative ? -value : value;
}

QByteArray encodeExtended(double value)
{
    quint64 mantissa = 0;
    // signbit also sees the sign of -0.0, which a comparison with zero would lose.
    quint16 signExponent = std::signbit(value) ? 0x8000 : 0;
    const double magnitude = std::fabs(value);
    if (std::isnan(value)) {
        signExponent |= 0x7FFF;
        mantissa = 0xC000000000000000ull;
    } else if (std::isinf(value)) {
        signExponent |= 0x7FFF;
        mantissa = 0x8000000000000000ull;
    } else if (magnitude != 0) {
        int exponent = 0;
        const double fraction = std::frexp(magnitude, &exponent); // magnitude = fraction * 2^exponent, [0.5, 1)
        // The fraction is below 1 and has at most 53 significant bits, so the product fits 64 bits
        // exactly. For -2.5, frexp gives 0.625 and 2: the mantissa is 0xA000000000000000 and the
        // sign with the exponent is 0xC000.
        mantissa = quint64(std::ldexp(fraction, 64));
        signExponent |= quint16(exponent - 1 + 16383);
    }
    QByteArray bytes(10, '\0');
    qToLittleEndian(mantissa, bytes.data());
    qToLittleEndian(signExponent, bytes.data() + 8);
    return bytes;
}

void TaggedValueReader::need(qint64 size) const
{
    // Lengths read from the data are signed, so a negative one must be refused here as well.
    if (size < 0 || size > remaining()) {
        throw SectionReadError(QStringLiteral("The section design is damaged: a value of %1 bytes at byte %2 runs "
                                              "past the end of its %3 bytes.")
                                   .arg(size)
                                   .arg(m_pos)
                                   .arg(m_bytes.size()));
    }
}

// Call it right after the one-byte tag was taken: the message steps back one byte to name the
// tag's own place.
void TaggedValueReader::wrongTag(quint8 tag, const char *expected) const
{
    throw SectionReadError(QStringLiteral("The section design is damaged: %1 expected at byte %2, found the tag %3.")
                               .arg(QLatin1String(expected))
                               .arg(m_pos - 1)
                               .arg(tag));
}

template <typename T> T TaggedValueReader::take()
{
    need(sizeof(T));
    const T value = qFromLittleEndian<T>(m_bytes.data() + m_pos);
    m_pos += sizeof(T);
    return value;
}

quint8 TaggedValueReader::peekTag() const
{
    need(1);
    return quint8(m_bytes[m_pos]);
}

qint32 TaggedValueReader::readInteger()
{
    const quint8 tag = take<quint8>();
    switch (tag) {
    case Int8:
        return take<qint8>();
    case Int16:
        return take<qint16>();
    case Int32:
        return take<qint32>();
    default:
        wrongTag(tag, "a whole number");
    }
}

qint64 TaggedValueReader::readInt64()
{
    // The tag is only peeked at, since readInteger() takes the tag itself. At the end of the bytes
    // readInteger() does the throwing.
    if (!atEnd() && peekTag() == Int64) {
        ++m_pos;
        return take<qint64>();
    }
    return readInteger();
}

namespace {

/// Windows-1252 text; 7-bit bytes are the same characters in Latin-1, which Qt widens fast.
QString windows1252Text(QByteArrayView bytes)
{
    const bool sevenBit = std::all_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) < 0x80; });
    return sevenBit ? QString::fromLatin1(bytes) : fromWindows1252(bytes);
}

} // namespace

QString TaggedValueReader::readString()
{
    const quint8 tag = take<quint8>();
    switch (tag) {
    case String8: {
        const qint64 size = take<quint8>();
        return windows1252Text(takeBytes(size));
    }
    case String32:
        return windows1252Text(takeBytes(take<qint32>()));
    case WideString: {
        const qint64 units = take<qint32>();
        // Checked in units before the doubling, so the text is not allocated for a length the data
        // cannot hold. With 5 bytes left, 3 units exceed 5 / 2 = 2 and need(6) throws.
        if (units < 0 || units > remaining() / 2)
            need(units < 0 ? units : units * 2);
        const QByteArrayView raw = takeBytes(units * 2);
        QString text(units, Qt::Uninitialized);
        for (qint64 i = 0; i < units; ++i)
            text[i] = QChar(qFromLittleEndian<quint16>(raw.constData() + 2 * i));
        return text;
    }
    case Utf8String:
        return QString::fromUtf8(takeBytes(take<qint32>()));
    default:
        wrongTag(tag, "a text");
    }
}

bool TaggedValueReader::readBool()
{
    const quint8 tag = take<quint8>();
    // The tag is the whole value; no byte follows it.
    if (tag != False && tag != True)
        wrongTag(tag, "a flag");
    return tag == True;
}

double TaggedValueReader::readFloat()
{
    // Whole numbers are accepted too, and their tag must still be unread when readInteger()
    // starts.
    if (!atEnd() && isIntegerTag(peekTag()))
        return readInteger();
    const quint8 tag = take<quint8>();
    if (tag != Extended)
        wrongTag(tag, "a number");
    need(10);
    const double value = decodeExtended(m_bytes.sliced(m_pos, 10));
    m_pos += 10;
    return value;
}

double TaggedValueReader::readDateTime()
{
    const quint8 tag = take<quint8>();
    if (tag != DateTime)
        wrongTag(tag, "a date and time");
    // Read as an integer first so that the byte order is settled before the bits are copied into a
    // double.
    const quint64 bits = take<quint64>();
    double days = 0;
    std::memcpy(&days, &bits, sizeof days);
    return days;
}

// The view points into the bytes given to the constructor and holds only as long as they do;
// readRaw() makes a copy that outlives them.
QByteArrayView TaggedValueReader::takeBytes(qint64 size)
{
    need(size);
    const QByteArrayView bytes = m_bytes.sliced(m_pos, size);
    m_pos += size;
    return bytes;
}

QByteArray TaggedValueReader::readRaw(qint64 size)
{
    return takeBytes(size).toByteArray();
}
