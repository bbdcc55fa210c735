#pragma once

#include "features/activities/ui/tfmbaseactivealarms.h"

class TFormStateReg;
class TKSCache;

/**
 * The alarm window of the program: it polls by the workstation's and the
 * agency's alarm settings, keeps its place and columns per user, and comes to
 * the front (raise, activate, the taskbar's attention) when an alarm falls due.
 */
class TfmActiveAlarms final : public TfmBaseActiveAlarms
{
    Q_OBJECT

public:
    TfmActiveAlarms(TKSCache &cache, const TBaseDatabaseDataModule &session, Clock utcNow = {});
    TfmActiveAlarms(TKSCache &cache, std::unique_ptr<TBaseDatabaseDataModule> openedSession, Clock utcNow = {});
    ~TfmActiveAlarms() override;

    void ShowAlarms() override;

protected:
    void RefreshAlarmCount() override;
    int GetLocalPollMinutes() override;
    int GetGlobalPollMinutes() override;
    QString GetGridRegKey() override;
    TAlarmType GetAlarmType() override;

private:
    void restorePlace();

    TKSCache &m_cache;
    TFormStateReg *m_place = nullptr;
};
