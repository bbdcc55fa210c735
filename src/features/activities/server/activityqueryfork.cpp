/*
 * Decides when a filter on action dates has to be split into two queries, and splits it. The tab
 * must be of filter type 1, cover reminders, have an action date operator and leave the timeless
 * choice open. Each half then gets a fixed timeless choice, so neither asks for a fork again.
 */
#include "features/activities/server/activityqueryfork.h"

#include "features/activities/model/activitytabbuffer.h"
#include "features/query/server/queryforks.h"

bool TQueryForkActivity::TabNeedsFork(const TManagerTabBuffer &tab) const
{
    const auto *activity = dynamic_cast<const TActivityTabBuffer2 *>(&tab);
    if (!activity || activity->cbMainFilterType.value != 1)
        return false;
    // No checked type means no limit by type, so reminders are included then too.
    const bool noTypeChecked =
        !activity->chReminder.checked && !activity->chNotes.checked && !activity->chMailer.checked;
    return (activity->chReminder.checked || noTypeChecked) && activity->fbActDate.op != foNoOp
        && activity->cbTimeless.value == 0;
}

void TQueryForkActivity::ForkBuffers(TManagerQueryBuffer &q1, TManagerQueryBuffer &q2) const
{
    const QString name = QStringLiteral("TActivityTabBuffer2");
    auto &first = ForkTabOf<TActivityTabBuffer2>(q1, name, "Activity Buffer 1 is missing");
    auto &second = ForkTabOf<TActivityTabBuffer2>(q2, name, "Activity Buffer 2 is missing");
    first.cbTimeless.value = 2;
    second.cbTimeless.value = 1;
}
