#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace DocTempFuncs {

/**
 * `moment` written by a date or time picture of the merge fields. Letter
 * groups, in any case: D and DD the day (DD two digits), DDD and DDDD the
 * short and long weekday name; M and MM the month's number, or the minutes
 * when the last letter group before them is an hour with only non-letters
 * between; MMM and MMMM the short and long month name; YY and YYYY the year
 * in two and four digits; H and HH the hour; N and NN the minutes. "AM/PM"
 * prints AM or PM and puts the hours on the 12-hour clock. "/" and ":" print
 * the locale's date and time separators; every other character is copied.
 * Names and separators come from `locale`.
 */
QString FormatMergePicture(const QDateTime &moment, const QString &picture, const QLocale &locale = QLocale());

} // namespace DocTempFuncs
