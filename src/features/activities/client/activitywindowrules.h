#pragma once

#include <QDateTime>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

/// What the activity record windows decide without any widget: times, placement and menu texts.
namespace ActivityWindowRules {

/// Width of one cascade step between activity windows, in pixels.
inline constexpr int CascadeStep = 16;

/**
 * The stored ACTDATETIME of a local date and time: UTC for a timed activity,
 * the bare date (no time of day, no conversion) for a to-do. A null input
 * stays null.
 */
QDateTime StoredActDateTime(const QDateTime &local, bool isToDo);
/// The local date and time a stored ACTDATETIME is shown as (a to-do's date as it is).
QDateTime ShownActDateTime(const QDateTime &stored, bool isToDo);

/**
 * Where an activity window shown at `own` goes, among the other visible
 * activity windows whose top-left corners are `others` (only those with a
 * non-negative left and top count), inside a main-window client area of
 * `client`. A free spot is kept; on a taken one the window cascades
 * 16 pixels right and down from the first window without such a follower,
 * else takes the first free column (16, 32, ... 240) at top 16, and goes to
 * (4, 4) when that does not fit. A negative left becomes 0.
 */
QPoint Placement(const QRect &own, const QList<QPoint> &others, const QSize &client);

/**
 * The Windows-menu text of an activity window: the profile's name, with
 * " (New)" for a new record; without a profile " (New)" or nothing.
 */
QString MenuItemText(const QString &profileName, bool hasProfile, bool isNew);

/**
 * Whether "Update E-mail Calendar after Saving Changes" starts checked for a
 * reminder of login L: only when L is the user's own login with an e-mail
 * address in the user settings and the reminder is not completed; then by the
 * user's setting: 1 every reminder, 2 unless it is a to-do, 3 when it is not a
 * to-do and has an alarm; 0 and any other value never.
 */
bool CalendarEmailDefault(bool ownLoginWithEmail, bool completed, int exportSetting, bool isToDo, bool setAlarm);

} // namespace ActivityWindowRules
