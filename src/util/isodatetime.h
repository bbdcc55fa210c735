#pragma once

#include <QDateTime>
#include <QString>

/**
 * Reads an ISO 8601 date-time text such as "2024-03-05T14:07:09.25Z": the
 * date part year-month-day, an optional "T" and hours:minutes:seconds with an
 * optional fraction of a second (rounded to milliseconds); missing time parts
 * are 0. A final "Z" marks UTC, which is converted to local time; other texts
 * are local. Anything else raises Exception
 * "\"<text>\" is not a valid SystemDateTime string.".
 */
QDateTime ISODateTimeToDateTime(const QString &text);
