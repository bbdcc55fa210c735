#pragma once

#include "features/query/server/queryforks.h"

/// Card criteria of type "does have": the second filter searches the travelers' cards.
class TQueryForkCC : public TQueryFork
{
public:
    void ForkBuffers(TManagerQueryBuffer &q1, TManagerQueryBuffer &q2) const override;
    bool TabNeedsFork(const TManagerTabBuffer &tab) const override;
};
