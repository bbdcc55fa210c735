#pragma once

#include "features/query/model/managerquerybuffer.h"

#include "platform/exception.h"

/*
 * The query forks of the profile, activity and res card managers. Each finds
 * a criterion that one SELECT cannot express and splits the filter into two
 * filters whose SELECTs the manager joins by a union. A fork looks up the tab
 * it changes by class name, so it serves any manager that has that tab; a
 * buffer without it makes the fork raise "<Tab> Buffer n is missing".
 * The forks of a feature's own tabs live with that feature's criteria.
 */

/// The tab `className` of `buffer` that a fork changes; raises `missing` when the buffer has none.
template <typename Tab>
Tab &ForkTabOf(TManagerQueryBuffer &buffer, const QString &className, const char *missing)
{
    auto *tab = dynamic_cast<Tab *>(buffer.GetTabBufferByClass(className));
    if (!tab)
        throw Exception(QString::fromLatin1(missing));
    return *tab;
}

/// An action-date range over reminders: timed reminders in the first filter, untimed in the second.
class TQueryForkActivity : public TQueryFork
{
public:
    void ForkBuffers(TManagerQueryBuffer &q1, TManagerQueryBuffer &q2) const override;
    bool TabNeedsFork(const TManagerTabBuffer &tab) const override;
};
