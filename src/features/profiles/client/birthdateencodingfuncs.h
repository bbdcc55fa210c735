#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

/**
 * Birth dates known only in part (month and day without a year, a year alone,
 * a month and a year). A row keeps them in the integer columns BIRTHMDYYEAR,
 * BIRTHMDYMONTH and BIRTHMDYDAY, optionally followed by a suffix (a second
 * person on the same row); a missing part is 0 or NULL.
 *
 * A month is valid from 1 to 12, a day from 1 to 31, a year from 1900 on.
 * The partial date code is YYYYMMDD with "????" for an unknown year, "????"
 * for an unknown month (and with it the day) and "??" for an unknown day.
 */
namespace BirthDateEncodingFuncs {

/** The three stored parts of a birth date; 0 where a part is unknown. */
struct BirthDateParts
{
    int year = 0;
    int month = 0;
    int day = 0;
};

/// The value of a column of one row by name; a null QVariant when the row
/// has no such column or the column is NULL.
using ColumnReader = std::function<QVariant(const QString &columnName)>;

/// The parts of the row's birth date; all 0 without a row (an empty reader).
BirthDateParts ReadBirthDateParts(const ColumnReader &row, const QString &suffix = {});
/// The same from a row given as column name to value.
BirthDateParts ReadBirthDateParts(const QVariantMap &row, const QString &suffix = {});

/**
 * Age in whole years on `today` (the current date when not given); -1 unless
 * the year is known. An unknown month counts as 1 January, an unknown day or
 * one past the month's end as the 1st.
 */
int AgeOf(const BirthDateParts &parts, const QDate &today = {});

/// Whole years from `earlier` to `later`.
int YearsBetween(const QDate &later, const QDate &earlier);

/// The date of the three parts; a null QDate when they do not form a date.
QDate BirthDateFrom(const BirthDateParts &parts);

/// The partial date code; empty when no part is valid.
QString BirthDateCode(const BirthDateParts &parts);

/// MMDD (MM?? for an unknown day) to find birthdays in a month; empty when
/// the month is unknown.
QString BirthMonthDayCode(const BirthDateParts &parts);

/**
 * "July 05, 1980" from the valid parts, with the locale's long or short month
 * name; empty when no part is valid. A day without a month gives a text
 * beginning with a space.
 */
QString FormatMonthDayYear(int month, int day, int year, bool shortNames);
QString LongMonthDayYear(int month, int day, int year);
QString ShortMonthDayYear(int month, int day, int year);

QString PartialBirthDateText(const BirthDateParts &parts);
QString ShortPartialBirthDateText(const BirthDateParts &parts);

/**
 * The display text of a partial date code, or of "????" followed by
 * `monthDay` when `code` is empty: "July 15, 1980", "July 15", "1980". A year
 * without a month is shown alone. Throws ConversionError when the day
 * characters are neither digits nor begin with "?".
 */
QString FormatPartialDate(const QString &monthDay, const QString &code);

/// FormatPartialDate of `date` written as a code (none for a null date).
QString FormatPartialDateOf(const QString &monthDay, const QDate &date);

/**
 * The birth date written with a date format in the style "mm/dd/yyyy" or
 * "mmmm d, yyyy", leaving out the unknown day and year with their
 * separators; empty when the month is unknown or the parts do not form a
 * date. Letters are read case-insensitively: d and dd the day, ddd and dddd
 * the weekday's name, m and mm the month's number, mmm and mmmm its short and
 * long name, yy the year's last two digits and yyyy (or yyy) all of it. Texts
 * in single or double quotes and every other character are written as they
 * stand.
 */
QString FormatBirthDate(const BirthDateParts &parts, const QString &format);

} // namespace BirthDateEncodingFuncs
