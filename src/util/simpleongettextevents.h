#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

/**
 * Display texts of stored field values shared by grids, manager result lists
 * and report previews. Each routine takes the field's value and, where the
 * text depends on it, the value of another field of the same row
 * (std::nullopt when the row has no such field).
 *
 * Dates and times are written with the program's short date format (the
 * locale's, with four-digit years), followed by the locale's short time
 * format unless the time is exactly midnight.
 */
class TSimpleOnGetTextEvents
{
public:
    /// Profile type letter: "I" reads "L"; "V" reads "S" for a service provider only.
    static QString ProfTypeGetText(const QString &value,
                                   const std::optional<QString> &serviceProviderOnly);

    /**
     * Activity date-time stored in UTC, shown in local time, with the time
     * even at midnight. A to-do's date (ISTODO "Y") is shown as stored,
     * without time. An empty value shows nothing.
     */
    static QString ActionDateTimeGetText(const QDateTime &value,
                                         const std::optional<QString> &isTodo);

    /**
     * The local alarm moment: the activity's UTC date-time ACTDATETIME less
     * `offset` minutes. `currentText` comes back when either value is empty.
     */
    static QString AlarmMinOffsetGetText(const QString &currentText, const QVariant &offset,
                                         const QVariant &actDateTime);

    /// Res card status 0 "Active", 1 "Departed", 2 "Cancelled"; other values as
    /// written, NULL as nothing.
    static QString RescardStatusGetText(const QVariant &status);
};
