#pragma once

#include "features/query/model/managerquerybuffer.h"

/*
 * The query forks of the profile, activity and res card managers. Each finds
 * a criterion that one SELECT cannot express and splits the filter into two
 * filters whose SELECTs the manager joins by a union. A fork looks up the tab
 * it changes by class name, so it serves any manager that has that tab; a
 * buffer without it makes the fork raise "<Tab> Buffer n is missing".
 */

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

/// An action-date range over reminders: timed reminders in the first filter, untimed in the second.
class TQueryForkActivity : public TQueryFork
{
public:
    void ForkBuffers(TManagerQueryBuffer &q1, TManagerQueryBuffer &q2) const override;
    bool TabNeedsFork(const TManagerTabBuffer &tab) const override;
};
