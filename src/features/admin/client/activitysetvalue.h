#pragma once

#include "features/admin/client/recordvalues.h"

#include <QDate>
#include <QTime>

#include <optional>

class TdmActivityClient;

/**
 * The "Set Value" and "Convert Type" changes of the activities of a global
 * modify run. Activity times are stored in UTC, a to-do's as its plain local
 * date; a change of date or time keeps an activity's local time of day.
 */
namespace ActivitySetValue {

/// The longest duration stored, in minutes.
inline constexpr qint64 MaxDuration = 2147483647;

/// How a change moves an activity's date and time.
enum class DateRule {
    None,
    /// To `date`: a to-do takes the date, a timed activity keeps its local time of day.
    ChangeDate,
    /// By `hours` in UTC; a to-do is left alone.
    AdjustHours,
    /// Keeps the local date and takes the local time `time`.
    TimeOfDay,
    /// Marks a reminder as a to-do on its local date, without a duration.
    MarkToDo,
    /// Marks a reminder as timed at `time` for `duration` minutes, with an alarm `alarm` minutes before or none.
    MarkTimed,
};

struct Change
{
    /// The activity type changed: 0 reminders, 1 notes, 2 mailers.
    int type = 0;
    RecordValues values;
    DateRule rule = DateRule::None;
    QDate date;
    int hours = 0;
    QTime time;
    qint64 duration = 0;
    std::optional<qint64> alarm;
};

/**
 * Loads activity `key`, changes and saves it; answers false, leaving it, when
 * it is of another type or the change does not apply to it (a to-do moved by
 * hours). A failed save raises "Error Saving Activity: <the server's reason>".
 */
bool SetActivityFields(TdmActivityClient &activity, qint64 key, const Change &change);

/**
 * Loads activity `key` and, when it is of type `from`, makes it a timed
 * activity of type `to` without completion, alarm or duration (a note also
 * without its sub-category) and saves it; answers whether it did.
 */
bool ConvertActivityType(TdmActivityClient &activity, qint64 key, int from, int to);

} // namespace ActivitySetValue
