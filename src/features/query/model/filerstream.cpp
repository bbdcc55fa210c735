/*
 * Writes and reads typed values as a type byte followed by little-endian data. The writer appends
 * to the caller's byte array and picks the type from the value; the reader walks its source with
 * one position that take() advances, and accepts some types the writer does not produce, such as
 * vaSingle and vaDouble. Values carry no names or count, so they must be read in the order they
 * were written. Both classes hold references, so the byte array must outlive them.
 */
#include "features/query/model/filerstream.h"

#include "platform/exception.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace FilerValue {

QByteArray DoubleToExtended(double value)
{
    QByteArray out(10, '\0');
    quint64 mantissa = 0;
    quint16 exponent = 0;
    const bool negative = std::signbit(value);
    if (std::isnan(value)) {
        exponent = 0x7FFF;
        mantissa = 0xC000000000000000ULL;
    } else if (std::isinf(value)) {
        exponent = 0x7FFF;
        mantissa = 0x8000000000000000ULL;
    } else if (value != 0) {
        int e = 0;
        const double m = std::frexp(std::fabs(value), &e); // m in [0.5, 1)
        // 64 significant bits with the integer bit explicit: m * 2^64 is exact for a double.
        mantissa = static_cast<quint64>(std::ldexp(m, 64));
        // frexp scales to [0.5, 1) but the format to [1, 2), hence the -1 before the bias.
        exponent = static_cast<quint16>(e - 1 + 16383);
    }
    if (negative)
        exponent |= 0x8000;
    qToLittleEndian(mantissa, out.data());
    qToLittleEndian(exponent, out.data() + 8);
    return out;
}

double ExtendedToDouble(const char *bytes)
{
    const quint64 mantissa = qFromLittleEndian<quint64>(bytes);
    const quint16 signExp = qFromLittleEndian<quint16>(bytes + 8);
    const bool negative = (signExp & 0x8000) != 0;
    const int exponent = signExp & 0x7FFF;
    double result = 0;
    // The shift drops the explicit integer bit: infinity has no other mantissa bit set, a NaN has.
    if (exponent == 0x7FFF)
        result = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity()
                                      : std::numeric_limits<double>::quiet_NaN();
    else if (mantissa != 0)
        // exponent 0 is denormal: the bias is then that of exponent 1
        result = std::ldexp(static_cast<double>(mantissa), (exponent == 0 ? 1 : exponent) - 16383 - 63);
    // The mantissa is read as a whole number, so 63 is taken off the exponent beside the bias:
    // 2^63 with exponent 16383 gives 2^63 * 2^-63 = 1. A magnitude beyond the range of a double
    // becomes infinity.
    return negative ? -result : result;
}

} // namespace FilerValue

using namespace FilerValue;

void TFilerWriter::WriteBoolean(bool value)
{
    m_target.append(static_cast<char>(value ? vaTrue : vaFalse));
}

// The smallest type that holds the value is used: 127 takes one data byte, while 200 is written as
// vaInt16 with the bytes C8 00.
void TFilerWriter::WriteInteger(qint64 value)
{
    if (value >= -128 && value <= 127) {
        m_target.append(static_cast<char>(vaInt8));
        m_target.append(static_cast<char>(static_cast<qint8>(value)));
        return;
    }
    char bytes[8];
    if (value >= -32768 && value <= 32767) {
        m_target.append(static_cast<char>(vaInt16));
        qToLittleEndian(static_cast<qint16>(value), bytes);
        m_target.append(bytes, 2);
    } else if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()) {
        m_target.append(static_cast<char>(vaInt32));
        qToLittleEndian(static_cast<qint32>(value), bytes);
        m_target.append(bytes, 4);
    } else {
        m_target.append(static_cast<char>(vaInt64));
        qToLittleEndian(value, bytes);
        m_target.append(bytes, 8);
    }
}

void TFilerWriter::WriteFloat(double value)
{
    m_target.append(static_cast<char>(vaExtended));
    m_target.append(DoubleToExtended(value));
}

void TFilerWriter::WriteString(const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    const qsizetype n = value.size();
    char length[4];
    // UTF-8 is chosen where it is shorter than two bytes per UTF-16 unit. Three ASCII letters need
    // 3 bytes against 6 and pass; a lone "é" needs 2 against 2 and goes to vaWString, as does an
    // empty text, with count 0.
    if (utf8.size() < 2 * n) {
        bool wide = false;
        for (char c : utf8)
            wide = wide || static_cast<quint8>(c) >= 128;
        // Bytes of 128 and up need the UTF-8 type, because the reader decodes vaString and
        // vaLString as Latin-1. Pure ASCII reads the same either way, and its length decides
        // between a 1-byte and a 4-byte prefix.
        if (wide) {
            m_target.append(static_cast<char>(vaUTF8String));
            qToLittleEndian(static_cast<qint32>(utf8.size()), length);
            m_target.append(length, 4);
        } else if (utf8.size() > 255) {
            m_target.append(static_cast<char>(vaLString));
            qToLittleEndian(static_cast<qint32>(utf8.size()), length);
            m_target.append(length, 4);
        } else {
            m_target.append(static_cast<char>(vaString));
            m_target.append(static_cast<char>(static_cast<quint8>(utf8.size())));
        }
        m_target.append(utf8);
        return;
    }
    m_target.append(static_cast<char>(vaWString));
    // This length counts UTF-16 units, whereas the other text types store a byte count.
    qToLittleEndian(static_cast<qint32>(n), length);
    m_target.append(length, 4);
    for (QChar c : value) {
        char unit[2];
        qToLittleEndian(c.unicode(), unit);
        m_target.append(unit, 2);
    }
}

// The bounds check that the read methods rely on. A negative length from the stream is refused
// too, and the position stays put when it throws. The pointer leads into the source and holds
// while that array is unchanged.
const char *TFilerReader::take(qsizetype count)
{
    if (count < 0 || m_pos + count > m_source.size())
        throw Exception(QStringLiteral("Stream read error"));
    const char *at = m_source.constData() + m_pos;
    m_pos += count;
    return at;
}

quint8 TFilerReader::readType()
{
    return static_cast<quint8>(*take(1));
}

static Exception invalidPropertyValue()
{
    return Exception(QStringLiteral("Invalid property value"));
}

// The type byte is itself the value; no data follows.
bool TFilerReader::ReadBoolean()
{
    const quint8 type = readType();
    if (type != vaTrue && type != vaFalse)
        throw invalidPropertyValue();
    return type == vaTrue;
}

// Takes a type byte already consumed, so that ReadFloat can pass on one that is not a float type.
// The signed casts extend the sign: a vaInt8 byte FF reads as -1.
qint64 TFilerReader::readIntegerOfType(quint8 type)
{
    switch (type) {
    case vaInt8: return static_cast<qint8>(*take(1));
    case vaInt16: return qFromLittleEndian<qint16>(take(2));
    case vaInt32: return qFromLittleEndian<qint32>(take(4));
    case vaInt64: return qFromLittleEndian<qint64>(take(8));
    default: throw invalidPropertyValue();
    }
}

qint64 TFilerReader::ReadInteger()
{
    return readIntegerOfType(readType());
}

double TFilerReader::ReadFloat()
{
    const quint8 type = readType();
    switch (type) {
    case vaExtended: return ExtendedToDouble(take(10));
    case vaDouble: {
        const quint64 bits = qFromLittleEndian<quint64>(take(8));
        double d;
        // memcpy reinterprets the bits without breaking the aliasing rules.
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    case vaSingle: {
        const quint32 bits = qFromLittleEndian<quint32>(take(4));
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    // Integers are accepted as floats; any other type throws from readIntegerOfType.
    default: return static_cast<double>(readIntegerOfType(type));
    }
}

QString TFilerReader::ReadString()
{
    const quint8 type = readType();
    switch (type) {
    case vaString: {
        const quint8 length = static_cast<quint8>(*take(1));
        return QString::fromLatin1(take(length), length);
    }
    case vaLString: {
        const qint32 length = qFromLittleEndian<qint32>(take(4));
        return QString::fromLatin1(take(length), length);
    }
    case vaUTF8String: {
        const qint32 length = qFromLittleEndian<qint32>(take(4));
        return QString::fromUtf8(take(length), length);
    }
    case vaWString: {
        const qint32 count = qFromLittleEndian<qint32>(take(4));
        // Widened before doubling so that a large count cannot overflow 32 bits. take() also
        // refuses a bad count before the string is allocated.
        const char *units = take(qsizetype(count) * 2);
        QString text(count, Qt::Uninitialized);
        for (qint32 i = 0; i < count; ++i)
            text[i] = QChar(qFromLittleEndian<quint16>(units + 2 * i));
        return text;
    }
    default: throw invalidPropertyValue();
    }
}
