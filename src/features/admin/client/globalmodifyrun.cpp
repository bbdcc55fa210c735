/*
 * Applies one change to the profiles of a plan by handing the base class a function that it calls
 * with a step. That function loads the profile, tests the rights on the loaded row, lets the
 * change work on it and saves. A refusal by the rights or by the change ends the step before the
 * save.
 */
#include "features/admin/client/globalmodifyrun.h"

#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"

namespace ProfileCols = ProfilesTables::ProfileCols;

GlobalModifyRun::GlobalModifyRun(TdmProfileClient &profile, TKSUserPermissions rights)
    : m_profile(profile)
    , m_rights(std::move(rights))
{
}

GlobalModifyRun::~GlobalModifyRun()
{
    // The steps use this run's profile module: they end before it goes.
    Cancel();
    // The step function reaches m_profile and m_rights through this, so no step may still be
    // running when the members are destroyed.
    Wait();
}

void GlobalModifyRun::Start(RecordPlan plan, Change change)
{
    RecordRun::Start(std::move(plan), [this, change = std::move(change)](const RecordStep &step) {
        return changeOne(step, change);
    });
}

void GlobalModifyRun::Run(const RecordPlan &plan, const Change &change)
{
    // The change is held by reference here and must outlive the steps; Start() moves it into the
    // function instead.
    RecordRun::Run(plan, [this, &change](const RecordStep &step) { return changeOne(step, change); });
}

bool GlobalModifyRun::mayChange()
{
    DataSet &main = m_profile.GetMainQueryDataset();
    if (!main.isActive() || main.isEmpty())
        return false;
    const QString type = TKSUserPermissions::ProfileRightsType(main.fieldByName(ProfileCols::ProfileType_LinkCode).asString(),
                                                               main.fieldByName(ProfileCols::ServiceProviderOnly).asString());
    const qint64 branch = main.fieldByName(ProfileCols::Branch_LinkNo).asLargeInt();
    // A branch number of 0 or less counts as no branch and skips the branch limit.
    return m_rights.CheckProfilePermission(type, TSecAccessType::atWrite)
           && (branch <= 0 || m_rights.IsBranchAllowed(branch))
           && m_rights.CheckViewOwnProfilePermission(main.fieldByName(ProfileCols::PrimaryAgent_LinkNo).asLargeInt());
}

bool GlobalModifyRun::changeOne(const RecordStep &step, const Change &change)
{
    m_profile.LoadProfile(step.key, false);
    if (!mayChange() || !change(m_profile, step))
        return false;
    m_profile.ApplyProfileUpdates();
    return true;
}
