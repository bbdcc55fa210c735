#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class QLocale;

/**
 * Typed dates as 16-bit day numbers: 1980-01-01 is day 1. Two-digit years
 * 80-99 are 1980-1999 and 00-79 are 2000-2079.
 */
constexpr quint16 WordDateNone = 0;
constexpr quint16 WordDateInvalid = 65535;

/**
 * The day number of a date a user typed; WordDateNone for empty text and
 * WordDateInvalid for text that is no date (never throws). Blanks are ignored.
 *
 * Accepted forms: day, month and year separated by "/", "-" or "."; 1 or 2
 * digits (the day), 4 or 6 digits (MMDD[YY], DDMM[YY] in mode 2); a day,
 * month letters and a year (5MAR, 05MAR24, 05MAR2024). A missing month or
 * year is today's. A text beginning with "=" is relative to today: =+7,
 * =,+1 (next month), =,,-1, =MON (the last Monday), =FRI+1 and so on.
 *
 * `mode` 0 takes the field order of the locale's short date format, 1 also
 * reads "-" forms year first, 2 reads "/" and "-" forms and the digit forms
 * day first.
 */
quint16 TextToWordDate(const QString &text, int mode);

/**
 * The same forms read over the whole calendar: a four-digit year is taken as
 * written (14/07/1955 is 1955), two-digit years keep their 1980-2079 window.
 * A null date for empty text, nothing for text that is no date.
 */
std::optional<QDate> TextToFullDate(const QString &text, int mode);

/// Empty text for WordDateNone (and WordDateInvalid); else mode 0 "MMDDYY",
/// mode 1 "DDMMMYY" with the locale's upper-case month abbreviation
/// ("05MAR24"), mode 2 "DDMMYY".
QString WordDateToText(quint16 day, int mode);

quint16 TodayWordDate();

/**
 * The days an issue-date filter spans, a null date meaning open: both given,
 * toDate - fromDate + 1; only toDate, the days since 1980-01-01; only
 * fromDate, the days up to 2079-12-31; neither, 0.
 */
qint64 DaysInDateRange(const QDate &toDate, const QDate &fromDate);

/// A null QDate for WordDateNone and WordDateInvalid.
QDate wordDateToDate(quint16 day);
/// WordDateNone for a null date, WordDateInvalid for one a day number cannot hold.
quint16 dateToWordDate(const QDate &date);

/**
 * The date order and month abbreviations come from QLocale::system() at first
 * use; this replaces them (tests, or a program that lets the user choose).
 */
void setWordDateLocale(const QLocale &locale);

/// Where "today" comes from; an empty function restores the system clock.
void setWordDateToday(std::function<QDate()> today);
