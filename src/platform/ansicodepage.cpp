/*
 * Converts between UTF-16 text and single bytes through one 32-entry table, read by index when
 * decoding and searched by value when encoding, so both directions follow the same mapping.
 */
#include "platform/ansicodepage.h"

#include <array>

namespace {

// Characters of the bytes 0x80..0x9F; every other byte is its Latin-1 character.
constexpr std::array<char16_t, 32> highControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char substitute = '?';

char encodeUnit(char16_t unit)
{
    // U+0080 to U+009F miss this shortcut because their bytes can mean other characters: U+20AC is
    // entry 0 and gives 0x80, while U+0080 is in no entry and gives the substitute.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return char(unit);
    for (std::size_t i = 0; i < highControlRange.size(); ++i) {
        if (highControlRange[i] == unit)
            return char(0x80 + i);
    }
    return substitute;
}

} // namespace

QByteArray toWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The low half is skipped, so only the high half reaches encodeUnit and yields one
        // substitute.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes.append(encodeUnit(c.unicode()));
    }
    return bytes;
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char b : bytes) {
        // A plain char may be negative, which would break the range test and the index.
        const auto byte = static_cast<unsigned char>(b);
        *out++ = (byte >= 0x80 && byte < 0xA0) ? QChar(highControlRange[byte - 0x80]) : QChar(byte);
    }
    return text;
}
