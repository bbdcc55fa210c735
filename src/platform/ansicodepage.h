#pragma once

#include <QByteArray>
#include <QString>

/**
 * Windows-1252, the single-byte code page in which the older stored forms
 * (cipher texts, digests, export files) were made. Bytes 0x81, 0x8D, 0x8F,
 * 0x90 and 0x9D, which the code page leaves undefined, stand for the control
 * characters of the same number, both ways, as Windows maps them.
 */

/// One byte per character; a character the code page lacks becomes "?"
/// (a surrogate pair, being one character, gives one "?").
QByteArray toWindows1252(QStringView text);

/// One character per byte.
QString fromWindows1252(QByteArrayView bytes);
