/*
 * Appends each value to the caller's byte array as a tag and a little-endian body, in the forms
 * TaggedValueReader takes back. Whole numbers and texts choose their tag by size and content,
 * while flags, floats and dates have a fixed form. Nothing is buffered, so the order of the calls
 * is the order in the data and the reader must ask for the values in that same order.
 */
#include "features/templates/client/sections/taggedvaluewriter.h"

#include "features/templates/client/sections/taggedvaluereader.h"

#include <QtEndian>

#include <cstring>

template <typename T> void TaggedValueWriter::put(T value)
{
    const T little = qToLittleEndian(value);
    m_out.append(reinterpret_cast<const char *>(&little), sizeof(T));
}

// The ranges are tried from the narrowest up: 127 takes tag 2 and one byte, 200 takes tag 3 and
// the bytes C8 00. A value beyond 32 bits gets tag 19, which readInt64() accepts but readInteger()
// refuses.
void TaggedValueWriter::writeInteger(qint64 value)
{
    if (value >= -128 && value <= 127) {
        m_out.append(char(TaggedValueReader::Int8));
        put(qint8(value));
    } else if (value >= -32768 && value <= 32767) {
        m_out.append(char(TaggedValueReader::Int16));
        put(qint16(value));
    } else if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()) {
        m_out.append(char(TaggedValueReader::Int32));
        put(qint32(value));
    } else {
        m_out.append(char(TaggedValueReader::Int64));
        put(qint64(value));
    }
}

void TaggedValueWriter::writeString(const QString &text)
{
    if (writeSevenBit(text))
        return;
    const QByteArray utf8 = text.toUtf8();
    const bool sevenBit = std::all_of(utf8.begin(), utf8.end(), [](char c) { return quint8(c) < 128; });
    if (!sevenBit) {
        m_out.append(char(TaggedValueReader::Utf8String));
        // The length counts UTF-8 bytes, not characters: "é" is written with length 2.
        put(qint32(utf8.size()));
    } else if (utf8.size() <= 255) {
        m_out.append(char(TaggedValueReader::String8));
        m_out.append(char(quint8(utf8.size())));
    } else {
        m_out.append(char(TaggedValueReader::String32));
        put(qint32(utf8.size()));
    }
    m_out.append(utf8);
}

bool TaggedValueWriter::writeSevenBit(QStringView text)
{
    // Remembered before the tag goes out, so that taking the text back also removes its tag and
    // length.
    const qsizetype start = m_out.size();
    // The short form has a single length byte, so 255 characters is its limit; an empty text is
    // tag 6 with length 0.
    if (text.size() <= 255) {
        m_out.append(char(TaggedValueReader::String8));
        m_out.append(char(quint8(text.size())));
    } else {
        m_out.append(char(TaggedValueReader::String32));
        put(qint32(text.size()));
    }
    const qsizetype at = m_out.size();
    m_out.resize(at + text.size());
    // Copied and checked in one pass; a text that is not 7-bit is taken back off.
    const char16_t *in = text.utf16();
    // Fetched after the resize, which may move the array's data.
    char *out = m_out.data() + at;
    char16_t seen = 0;
    for (qsizetype n = 0; n < text.size(); ++n) {
        // Any bit at or above 0x80 in any character survives in the OR, so one test after the loop
        // covers the whole text.
        seen |= in[n];
        out[n] = char(in[n]);
    }
    if (seen < 0x80)
        return true;
    m_out.truncate(start);
    return false;
}

void TaggedValueWriter::writeBool(bool value)
{
    m_out.append(char(value ? TaggedValueReader::True : TaggedValueReader::False));
}

void TaggedValueWriter::writeFloat(double value)
{
    m_out.append(char(TaggedValueReader::Extended));
    m_out.append(encodeExtended(value));
}

void TaggedValueWriter::writeDateTime(double days)
{
    m_out.append(char(TaggedValueReader::DateTime));
    quint64 bits = 0;
    // The bits travel as an integer so that put() can set their byte order.
    std::memcpy(&bits, &days, sizeof bits);
    put(bits);
}
