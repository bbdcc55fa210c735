/*
 * Writes numbers as characters into a stack buffer and appends them to the caller's string.
 */
#include "server/textappend.h"

#include <charconv>

namespace TextAppend {

void whole(QString &text, qint64 value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text += QLatin1StringView(digits, end - digits);
}

void twoDecimals(QString &text, double value)
{
    // Fixed notation outgrows 64 characters for a value like 1e100, which then takes the
    // QString::number path.
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    if (written.ec == std::errc())
        text += QLatin1StringView(digits, written.ptr - digits);
    else
        text += QString::number(value, 'f', 2);
}

} // namespace TextAppend
