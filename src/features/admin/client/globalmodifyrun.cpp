#include "features/admin/client/globalmodifyrun.h"

#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "platform/exception.h"

namespace ProfileCols = ProfilesTables::ProfileCols;

GlobalModifyRun::GlobalModifyRun(TdmProfileClient &profile, TKSUserPermissions rights)
    : m_profile(profile)
    , m_rights(std::move(rights))
{
}

GlobalModifyRun::~GlobalModifyRun()
{
    Cancel();
    Wait();
}

void GlobalModifyRun::Start(RecordPlan plan, Change change)
{
    Wait();
    reset();
    m_worker = std::thread([this, plan = std::move(plan), change = std::move(change)] { runSteps(plan, change); });
}

void GlobalModifyRun::Wait()
{
    if (m_worker.joinable())
        m_worker.join();
}

void GlobalModifyRun::Run(const RecordPlan &plan, const Change &change)
{
    Wait();
    reset();
    runSteps(plan, change);
}

void GlobalModifyRun::reset()
{
    m_running = true;
    m_cancel = false;
    m_modified = 0;
    m_skipped = 0;
    m_firstError.clear();
}

void GlobalModifyRun::runSteps(const RecordPlan &plan, const Change &change)
{
    for (const RecordStep &step : plan.Steps()) {
        if (m_cancel)
            break;
        if (step.skipped > 0)
            add(0, step.skipped);
        else
            changeOne(step, change);
    }
    const bool cancelled = m_cancel;
    m_running = false;
    emit Finished(cancelled);
}

bool GlobalModifyRun::mayChange()
{
    DataSet &main = m_profile.GetMainQueryDataset();
    if (!main.isActive() || main.isEmpty())
        return false;
    const QString type = TKSUserPermissions::ProfileRightsType(main.fieldByName(ProfileCols::ProfileType_LinkCode).asString(),
                                                               main.fieldByName(ProfileCols::ServiceProviderOnly).asString());
    const qint64 branch = main.fieldByName(ProfileCols::Branch_LinkNo).asLargeInt();
    return m_rights.CheckProfilePermission(type, TSecAccessType::atWrite)
           && (branch <= 0 || m_rights.IsBranchAllowed(branch))
           && m_rights.CheckViewOwnProfilePermission(main.fieldByName(ProfileCols::PrimaryAgent_LinkNo).asLargeInt());
}

void GlobalModifyRun::changeOne(const RecordStep &step, const Change &change)
{
    try {
        m_profile.LoadProfile(step.key, false);
        if (!mayChange() || !change(m_profile, step))
            return add(0, 1);
        m_profile.ApplyProfileUpdates();
        add(1, 0);
    } catch (const std::exception &error) {
        // Refused by the server, or saved by someone else since the load: the record is left as it is.
        if (m_firstError.isEmpty())
            m_firstError = messageOf(error);
        add(0, 1);
    }
}

void GlobalModifyRun::add(int modified, int skipped)
{
    m_modified += modified;
    m_skipped += skipped;
    emit Progress(modified, skipped);
}
