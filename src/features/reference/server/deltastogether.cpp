#include "features/reference/server/deltastogether.h"

#include "data/dataset/dataset.h"
#include "server/tdmbasedsupdateprovider.h"

void ApplyDeltasTogether(TdmBaseDSUpdateProvider &owner, const QString &action, std::initializer_list<PendingDelta> deltas)
{
    // Each module's own apply nests in this transaction: a failure in any rolls the whole save back.
    owner.StartTransaction(action);
    try {
        for (const PendingDelta &pending : deltas) {
            if (pending.delta->isActive())
                pending.module->ApplyUpdates(*pending.delta);
        }
    } catch (...) {
        owner.RollbackTransaction(action);
        throw;
    }
    owner.CommitTransaction(action);
}
