#pragma once

#include <QString>

/**
 * Hides short texts kept in the settings (the SMTP host and login name) from a
 * casual look; it is no protection. The scrambled form is a digit string, one
 * group of three digits per byte: a random key byte, then each character's
 * byte chained by XOR, last character first.
 *
 * The form carries one byte per character, so only characters up to U+00FF
 * can be scrambled: a text holding any other character is refused, and the
 * scrambling routines return an empty text for it (a scrambled form is never
 * empty, it holds at least the key group). Nothing here throws.
 */

/// Whether every character of `text` is one byte (up to U+00FF), as the scrambled form carries it.
bool FitsScrambledForm(const QString &text);

/// `text` with one random letter inserted at 1-based `position` (when the
/// text is that long), rotated left by `position`, then ScrambleText.
QString ScrambleValue(const QString &text, int position);
/// The inverse of ScrambleValue with the same position. A stored text that is
/// not a digit string skips the XOR stage only.
QString UnscrambleValue(const QString &stored, int position);

/// The XOR-chain stage alone.
QString ScrambleText(const QString &text);
/// The inverse of ScrambleText; text that is empty or not all digits comes
/// back unchanged, and digits after the last whole group are ignored.
QString UnscrambleText(const QString &digits);

/// The first (RotateLeft) or last (RotateRight) `count` mod length
/// characters moved to the other end.
QString RotateLeft(const QString &text, int count);
QString RotateRight(const QString &text, int count);

/// The low byte of `b` as three digits ("007").
QString ByteToDigits(int b);
/// The number a group of digits stands for ("007" gives 7); 0 when it holds
/// anything but digits.
int DigitsToByte(const QString &group);
