#pragma once

#include "features/admin/client/globalmodifyrecords.h"

#include "data/userpermissions.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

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
 * profile module until the run ends; Progress and Finished are emitted from
 * that thread (connect them queued to a window). Cancel() ends the run after
 * the record in hand. Run() does the same on the calling thread.
 */
class GlobalModifyRun : public QObject
{
    Q_OBJECT

public:
    /// Changes the loaded profile for one step; answers whether the profile is to be saved.
    using Change = std::function<bool(TdmProfileClient &profile, const RecordStep &step)>;

    GlobalModifyRun(TdmProfileClient &profile, TKSUserPermissions rights);
    ~GlobalModifyRun() override;

    void Start(RecordPlan plan, Change change);
    void Run(const RecordPlan &plan, const Change &change);
    void Cancel() { m_cancel = true; }
    bool IsRunning() const { return m_running; }
    /// Waits for a started run to end.
    void Wait();

    int Modified() const { return m_modified; }
    int Skipped() const { return m_skipped; }
    const QString &FirstError() const { return m_firstError; }

signals:
    /// Counts to add after a step.
    void Progress(int modified, int skipped);
    void Finished(bool cancelled);

private:
    void reset();
    void runSteps(const RecordPlan &plan, const Change &change);
    bool mayChange();
    void changeOne(const RecordStep &step, const Change &change);
    void add(int modified, int skipped);

    TdmProfileClient &m_profile;
    TKSUserPermissions m_rights;
    std::thread m_worker;
    std::atomic<bool> m_cancel = false;
    std::atomic<bool> m_running = false;
    std::atomic<int> m_modified = 0;
    std::atomic<int> m_skipped = 0;
    QString m_firstError;
};
