#pragma once

#include "features/admin/client/globalmodifyrecords.h"
#include "features/admin/client/recordrun.h"

#include "data/userpermissions.h"

#include <functional>

class TdmProfileClient;

/**
 * One global modify run over profiles: every step of a record plan in turn,
 * each profile loaded, checked against the login's rights (the write right
 * on its type, the branch and own-profile limits), changed and saved on its
 * own. A profile the rights refuse, that the change leaves alone, or that the
 * server refuses to save (its rights, or another save since the run loaded
 * it) counts as skipped, and the run goes on; the first refusal's reason is
 * kept for the end.
 *
 * Start() runs on a worker thread of the run's own, which alone uses the
 * profile module until the run ends (see RecordRun).
 */
class GlobalModifyRun : public RecordRun
{
    Q_OBJECT

public:
    /// Changes the loaded profile for one step; answers whether the profile is to be saved.
    using Change = std::function<bool(TdmProfileClient &profile, const RecordStep &step)>;

    GlobalModifyRun(TdmProfileClient &profile, TKSUserPermissions rights);
    ~GlobalModifyRun() override;

    void Start(RecordPlan plan, Change change);
    void Run(const RecordPlan &plan, const Change &change);

private:
    bool mayChange();
    bool changeOne(const RecordStep &step, const Change &change);

    TdmProfileClient &m_profile;
    TKSUserPermissions m_rights;
};
