/*
 * Fills the duplicate message in one arg call, so a "%1" typed inside the value stays literal.
 */
#include "features/reports/client/sortedcounterlist.h"

#include <QCoreApplication>

QString StatsCounterTexts::Duplicate(const char *item, const QString &value)
{
    return QCoreApplication::translate("StatsCounters", "Cannot add item.  Reason:  Item %1 \"%2\" already exists.")
        .arg(QCoreApplication::translate("StatsCounters", item), value);
}
