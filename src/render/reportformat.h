#pragma once

#include <QDateTime>
#include <QString>

/**
 * The display formats report columns are written in: number patterns ("#,##0.00",
 * "##0.0%"), date patterns ("mm/dd/yyyy hh:nn") and edit masks ("!(999) 000-0000;0;_").
 * Separators and month names follow the current locale.
 */
namespace ReportFormat {

/**
 * `value` in a number pattern: "0" a digit always shown, "#" a digit shown when it counts,
 * "," anywhere among them thousands grouping, "." the decimal point; up to three sections
 * split by ";" for positive, negative and zero values; text in quotes and every other
 * character (such as "%") printed as it stands. The value is rounded to the pattern's
 * decimals.
 */
QString FormatFloat(const QString &pattern, double value);

/**
 * `value` in a date pattern: d dd ddd dddd, m mm mmm mmmm (minutes right after an hour),
 * yy yyyy, h hh, n nn, s ss, am/pm, "/" and ":" as they stand, text in quotes literal. An
 * empty pattern gives the short date, with the time only when it is not midnight.
 */
QString FormatDateTime(const QString &pattern, const QDateTime &value);

/**
 * `text` laid into an edit mask: each of 0 9 # L l A a C c takes the next character of the
 * text (the blank character when the text has run out), "\" makes the next character
 * literal, ">" "<" "<>" change letter case, "!" is ignored, and every other character is a
 * literal, printed as it stands (and skipped in the text when the text holds it there). The
 * mask's third section is the blank character (default "_").
 */
QString FormatMaskText(const QString &mask, const QString &text);

} // namespace ReportFormat
