#pragma once

#include "features/query/model/managerquerybuffer.h"

/// An action-date range over reminders: timed reminders in the first filter, untimed in the second.
class TQueryForkActivity : public TQueryFork
{
public:
    void ForkBuffers(TManagerQueryBuffer &q1, TManagerQueryBuffer &q2) const override;
    bool TabNeedsFork(const TManagerTabBuffer &tab) const override;
};
