#pragma once

#include "features/security/client/tloginsecurity.h"

#include <QString>

class DataSet;

/**
 * Partial dates (a month and day with or without a year: a birthday, an
 * anniversary) as the profile screens enter and store them, and the tabs each
 * profile type has.
 *
 * Stored form: MONTHDAY is four characters, month then day with leading
 * zeros, "??" for a part not given, empty when neither month nor year is
 * given; YEARMONTHDAY is a four-digit year followed by MONTHDAY, empty
 * without a year.
 */
namespace ProfileRoutines {

/**
 * Throws Exception "Invalid special date." unless month (0 or -1: none),
 * day and year texts form a valid partial date. A day needs a month or a
 * year; with a year and a month the day must exist in the calendar.
 */
void ValidateSpecialDate(int month, const QString &dayText, const QString &yearText);

struct EncodedSpecialDate
{
    QString monthDay;
    QString yearMonthDay;
};

/// Never fails: a malformed day becomes "??", a malformed year no year.
EncodedSpecialDate EncodeSpecialDate(int month, const QString &dayText, const QString &yearText);

struct DecodedSpecialDate
{
    int month = 0;
    QString dayText;
    QString yearText;
};

DecodedSpecialDate DecodeSpecialDate(const QString &monthDay, const QString &yearMonthDay);

/**
 * Creates, updates or deletes the special-date row `specialDateNo` of
 * `dataSet` (SPECIALDATENO, SPECIALDATETYPE_LINKNO, MONTHDAY, YEARMONTHDAY)
 * for the entered date and type (`typeNo` -1: none). A row left without date
 * and type is deleted; one with a type but no date keeps the type.
 */
void SaveSpecialDate(DataSet &dataSet, int month, const QString &dayText, qint64 specialDateNo, qint64 typeNo,
                     const QString &yearText);

/**
 * The tabs that exist for the profile type of the first letter of
 * `profileType` ("L" is leisure, like "I"); empty for any other letter.
 * Without `partnerSegmentAllowed` the partner segmentation tab is left out.
 */
ProfileTabTypes ProfileTypeTabs(const QString &profileType, bool partnerSegmentAllowed);

} // namespace ProfileRoutines
