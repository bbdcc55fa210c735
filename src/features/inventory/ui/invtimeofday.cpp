/*
 * Builds the half-hour list: one blank entry, then 48 times from midnight on, 49 entries in all.
 */
#include "features/inventory/ui/invtimeofday.h"

#include <QTime>

namespace InvTimeOfDay {

QStringList HalfHours()
{
    QStringList times{QString()};
    for (int minutes = 0; minutes < 24 * 60; minutes += 30)
        times << QTime(0, 0).addSecs(minutes * 60).toString(Format);
    return times;
}

} // namespace InvTimeOfDay
