/*
 * Carries a dataset through a save: changes are gathered into a delta before the server call,
 * merged after it succeeds, and a failure is wrapped for display.
 */
#include "features/reference/client/savechanges.h"

#include "data/dataset/dataset.h"

#include <QCoreApplication>

void TakePendingChanges(DataSet &rows, DataSet &delta)
{
    if (!rows.isActive())
        return;
    if (rows.state() == DataSetState::Edit || rows.state() == DataSetState::Insert)
        rows.post();
    if (rows.changeCount() > 0)
        delta.loadDelta(rows);
}

// Call this only after the server has confirmed; merging earlier would leave a failed save nothing
// to send again.
void MergeSavedChanges(DataSet &rows)
{
    if (rows.isActive())
        rows.mergeChangeLog();
}

Exception SaveChangesFailure(const std::exception &error)
{
    const auto *exception = dynamic_cast<const Exception *>(&error);
    return Exception(QCoreApplication::translate("TdmNewRescardDefaultClient", "Error Saving changes.  Reason: ")
                         + messageOf(error),
                     exception ? exception->detail() : QString());
}
