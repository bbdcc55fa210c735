#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

/*
 * Date-times written into SQL text as literals that Firebird reads the same
 * way whatever the workstation's language and regional settings, and such
 * literals read back.
 */

/// The quoted literal 'DD-MON-YYYY h:nn:ss' with the month's English
/// abbreviation (JAN .. DEC); an invalid date-time gives the zero date-time
/// '30-DEC-1899 0:00:00'.
QString SQLDateTimeLiteral(const QDateTime &value);

/**
 * The date of a literal written as day, month abbreviation and year
 * ("05-JAN-2024 9:07:03", "05-Jan-2024'"); the year ends at the first blank,
 * else at the first quote. The month is matched without regard to case against
 * the English abbreviations the literal is written with, then against the
 * workstation's short month names. Raises ConversionError when a part does not
 * read or the parts make no date.
 */
QDate SQLDateLiteralToDate(const QString &text);

/// The month (1 to 12) whose short name in the workstation's regional settings
/// equals `text` without regard to case; -1 when none does.
int ShortMonthNameToMonth(const QString &text);
