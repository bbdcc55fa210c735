/*
 * Works out small decisions for activity windows from the arguments alone, keeping no state: how a
 * date-time is stored and shown, where a window opens, its menu text and the default for calendar
 * e-mail. Placement turns to the cascade only when another window already sits on the wanted
 * corner.
 */
#include "features/activities/client/activitywindowrules.h"

#include "platform/timezoneutils.h"

#include <QCoreApplication>

#include <algorithm>

namespace ActivityWindowRules {

// A to-do keeps its local date at midnight, as a shift to UTC could change the day: 5 March 14:30
// is stored as 5 March 00:00. ShownActDateTime has to get the same isToDo.
QDateTime StoredActDateTime(const QDateTime &local, bool isToDo)
{
    if (!local.isValid())
        return {};
    if (isToDo)
        return QDateTime(local.date(), QTime(0, 0));
    return TimeZoneUtils::LocalToUTC(local);
}

QDateTime ShownActDateTime(const QDateTime &stored, bool isToDo)
{
    if (!stored.isValid())
        return {};
    if (isToDo)
        return QDateTime(stored.date(), QTime(0, 0));
    return TimeZoneUtils::UTCToLocal(stored);
}

namespace {

bool taken(const QList<QPoint> &others, const QPoint &spot)
{
    return others.contains(spot);
}

bool fits(const QPoint &spot, const QSize &size, const QSize &client)
{
    return spot.x() >= 0 && spot.y() >= 0 && spot.x() + size.width() < client.width()
           && spot.y() + size.height() < client.height() - 32;
}

QPoint cascade(const QRect &own, const QList<QPoint> &others, const QSize &client)
{
    const QSize size = own.size();
    const QPoint step(CascadeStep, CascadeStep);
    QPoint leader(0, 0);
    // Picks the first window with none exactly one step beyond it. With windows at (0, 0) and (S,
    // S), S being CascadeStep, the second leads and the new spot is (2S, 2S).
    const auto free = std::find_if(others.cbegin(), others.cend(),
                                   [&others, &step](const QPoint &spot) { return !taken(others, spot + step); });
    if (free != others.cend())
        leader = *free;
    if (leader.x() >= 0 && leader.x() + size.width() + CascadeStep < client.width()
        && leader.y() + size.height() + CascadeStep < client.height() - 32)
        return leader + step;
    QPoint spot(leader.x(), leader.y());
    // Without room beyond the leader, the first free of 15 spots along the top is taken; (4, 4)
    // serves when the result does not fit.
    for (int column = 1; column <= 15; ++column) {
        const QPoint candidate(column * CascadeStep, CascadeStep);
        if (!taken(others, candidate)) {
            spot = candidate;
            break;
        }
    }
    return fits(spot, size, client) ? spot : QPoint(4, 4);
}

} // namespace

QPoint Placement(const QRect &own, const QList<QPoint> &others, const QSize &client)
{
    QList<QPoint> counted;
    for (const QPoint &spot : others)
        if (spot.x() >= 0 && spot.y() >= 0)
            counted << spot;
    QPoint spot = taken(counted, own.topLeft()) ? cascade(own, counted, client) : own.topLeft();
    if (spot.x() < 0)
        spot.setX(0);
    return spot;
}

QString MenuItemText(const QString &profileName, bool hasProfile, bool isNew)
{
    const QString newMark = QStringLiteral(" (") + QCoreApplication::translate("TfmBaseActivityDSP", "New")
                            + QStringLiteral(")");
    if (hasProfile)
        return isNew ? profileName + newMark : profileName;
    return isNew ? newMark : QString();
}

// A completed activity or another login's gives false whatever the setting. Setting 3 also needs
// an alarm on a timed activity.
bool CalendarEmailDefault(bool ownLoginWithEmail, bool completed, int exportSetting, bool isToDo, bool setAlarm)
{
    if (!ownLoginWithEmail || completed)
        return false;
    switch (exportSetting) {
    case 1:
        return true;
    case 2:
        return !isToDo;
    case 3:
        return !isToDo && setAlarm;
    default:
        return false;
    }
}

} // namespace ActivityWindowRules
