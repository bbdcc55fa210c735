#pragma once

#include "features/query/model/managerquerybuffer.h"

#include "platform/exception.h"

/*
 * The query forks of the profile, activity and res card managers. Each finds
 * a criterion that one SELECT cannot express and splits the filter into two
 * filters whose SELECTs the manager joins by a union. A fork looks up the tab
 * it changes by class name, so it serves any manager that has that tab; a
 * buffer without it makes the fork raise "<Tab> Buffer n is missing".
 * The forks live with their tabs' criteria in the features; a feature that
 * lends a tab to another manager registers its fork with the tab (LentTabSql).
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
