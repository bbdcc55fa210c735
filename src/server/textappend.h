#pragma once

#include <QString>

/**
 * Pieces of the lines a request writes on every run (log lines, statement
 * keys), appended in place: a number goes in as its digits, without a text
 * of its own.
 */
namespace TextAppend {

/// Appends the decimal digits of `value`.
void whole(QString &text, qint64 value);
/// Appends `value` with two decimals, as QString::number(value, 'f', 2) writes it.
void twoDecimals(QString &text, double value);

} // namespace TextAppend
