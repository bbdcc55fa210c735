#pragma once

#include <QByteArray>
#include <QStringView>

namespace RtfTextEscape {

inline bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/**
 * `text` as RTF text: "\", "{" and "}" escaped, a tab as \tab, every line
 * break (CR LF, CR, LF, line or paragraph separator) as \line, characters of
 * Windows-1252 above 127 as \'hh and any other character as \uN? (N the
 * signed 16-bit unit, "?" the fall-back a reader without Unicode shows).
 */
QByteArray escaped(QStringView text);

/// The Windows-1252 text of RTF bytes that hold only plain bytes and \'hh escapes; CR and LF are dropped.
QString decodedName(QByteArrayView rtf);

} // namespace RtfTextEscape
