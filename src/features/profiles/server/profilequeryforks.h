#pragma once

#include "features/query/server/queryforks.h"

/// Address criteria on the profile and on its travelers: the second filter reads the travelers' addresses.
class TQueryForkGenInfo : public TQueryFork
{
public:
    void ForkBuffers(TManagerQueryBuffer &q1, TManagerQueryBuffer &q2) const override;
    bool TabNeedsFork(const TManagerTabBuffer &tab) const override;
};

/// Communication criteria of type "does have": the second filter searches the travelers' communications.
class TQueryForkCommunication : public TQueryFork
{
public:
    void ForkBuffers(TManagerQueryBuffer &q1, TManagerQueryBuffer &q2) const override;
    bool TabNeedsFork(const TManagerTabBuffer &tab) const override;
};
