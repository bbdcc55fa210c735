#pragma once

#include <QList>
#include <QString>

/**
 * Lenient reading of a number a user typed on screen ("$1,000.50", "12-").
 * Every character that is not a decimal digit is skipped, so "12.50" reads
 * 1250; the value is negative when the text's first or last character is "-".
 * Empty text reads 0. Throws ConversionError "Numeric Overflow: " + text when
 * the value does not fit a signed 64-bit integer.
 *
 * Only for what a user typed into an edit: a JSON value, an SQL parameter or
 * a stored number never goes through it.
 */
qint64 StrToNum(const QString &text);

/// StrToNum (the same lenient reading: non-digits skipped), refusing a
/// magnitude above 9223372036854775807 with ConversionError
/// "Invalid Int64 Format: " + text.
qint64 StrToInt64Checked(const QString &text);

/// StrToInt64Checked, refusing a magnitude above 2147483647 with
/// ConversionError "Invalid Integer Format: " + text (so -2147483648 too).
int StrToIntChecked(const QString &text);

/// StrToNum in base 16: digits 0-9 and upper-case A-F; everything else,
/// lower-case letters included, is skipped.
qint64 HexToNum(const QString &text);

/// `value` in `base` (2 to 16) with the digits "0123456789ABCDEF" and a
/// leading "-" when negative. Zero gives "0", or empty text with
/// `blankIfZero`. A base outside 2 to 16 gives empty text.
QString IntToBase(int base, bool blankIfZero, qint64 value);

/// Decimal text with at most 15 significant digits: up to 15 digits exact,
/// longer values rounded in exponent form (1234567890123456 reads
/// "1.23456789012346E15").
QString LargeIntToStr(qint64 value);

/// `x` rounded to a whole number, halves away from zero (2.5 → 3, -2.5 → -3).
double RoundHalfAway(double x);

bool IntInArray(qint64 value, const QList<qint64> &values);
