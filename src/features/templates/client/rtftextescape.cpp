#include "features/templates/client/rtftextescape.h"

#include "platform/ansicodepage.h"

#include <QString>

namespace RtfTextEscape {

namespace {

void appendHex(QByteArray &out, unsigned char byte)
{
    static const char digits[] = "0123456789abcdef";
    out += "\\'";
    out += digits[byte >> 4];
    out += digits[byte & 0x0f];
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

QByteArray escaped(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar ch = text.at(at);
        const char16_t unit = ch.unicode();
        if (unit == u'\r' || unit == u'\n' || unit == QChar::LineSeparator || unit == QChar::ParagraphSeparator) {
            // CR LF is one break, so the LF is passed over; otherwise it would give a second
            // \line.
            if (unit == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n')
                ++at;
            out += "\\line ";
        } else if (unit == u'\t') {
            out += "\\tab ";
        } else if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out += '\\';
            out += char(unit);
        } else if (unit < 0x80) {
            out += char(unit);
        } else {
            const QByteArray ansi = toWindows1252(text.mid(at, 1));
            // A "?" here stands for a character without a Windows-1252 byte, since a real question
            // mark was written by the branch below 0x80.
            if (ansi.size() == 1 && ansi.at(0) != '?') {
                appendHex(out, static_cast<unsigned char>(ansi.at(0)));
            } else {
                out += "\\u";
                out += QByteArray::number(static_cast<qint16>(unit));
                out += '?';
            }
        }
    }
    return out;
}

QString decodedName(QByteArrayView rtf)
{
    QByteArray bytes;
    bytes.reserve(rtf.size());
    for (qsizetype at = 0; at < rtf.size(); ++at) {
        const char c = rtf.at(at);
        if (c == '\r' || c == '\n')
            continue;
        if (c == '\\' && at + 3 < rtf.size() && rtf.at(at + 1) == '\'') {
            const int high = hexValue(rtf.at(at + 2));
            const int low = hexValue(rtf.at(at + 3));
            // A malformed escape falls through and its bytes are kept as text.
            if (high >= 0 && low >= 0) {
                bytes += char(high * 16 + low);
                at += 3;
                continue;
            }
        }
        bytes += c;
    }
    return fromWindows1252(bytes);
}

} // namespace RtfTextEscape
