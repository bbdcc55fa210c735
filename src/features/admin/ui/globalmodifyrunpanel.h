#pragma once

#include "features/admin/client/globalmodifyrecords.h"
#include "features/admin/client/bulkprofilecall.h"
#include "features/admin/client/globalmodifyrun.h"

#include "data/userpermissions.h"

#include <QWidget>

#include <functional>
#include <memory>

class DataSet;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class TdmProfileClient;

/**
 * The counters, the progress bar and the run button of a global change over
 * a manager's result, and the run they follow: Start() reads the chosen
 * records and hands them with the change to a worker thread over a profile
 * module of the panel's own; StartSteps() runs the steps of another record
 * kind the same way. The counters grow as records are done; at the end the
 * first refusal and "Done." are shown and RunEnded() is emitted.
 *
 * StartBulk() instead makes one server call over all the profiles on a
 * background thread, polled every 100 ms for the connection's progress; its
 * counters are set once the call has committed, and a failed or cancelled
 * call shows its reason and counts nothing as modified.
 */
class GlobalModifyRunPanel : public QWidget
{
    Q_OBJECT

public:
    using ProfileModuleFactory = std::function<std::unique_ptr<TdmProfileClient>()>;

    GlobalModifyRunPanel(const QString &runCaption, ProfileModuleFactory newProfileModule,
                         TKSUserPermissions rights, QWidget *parent = nullptr);
    /// Cancels a run and waits for it: the worker never outlives the panel's profile module.
    ~GlobalModifyRunPanel() override;

    /// The result set behind a manager's grid; null without one.
    static DataSet *ResultSetOf(const QTableView *grid);
    /// The records a run covers: the grid's selected rows, else the manager's recorded row count.
    static int RecordTotal(const QTableView *grid, bool selectedOnly);

    void ClearResults(int total);
    void AddResults(int modified, int skipped);
    /// Runs `change` over the chosen rows of `result` (keyed by PROFILENO, else PROFILE_LINKNO).
    void Start(DataSet &result, const RecordChoice &choice, GlobalModifyRun::Change change);
    /// Runs `step` over the steps of `plan` on a worker thread (the step's module must outlive the run).
    void StartSteps(RecordPlan plan, RecordRun::Step step);
    /**
     * Makes `call`, which sends `keysSent` profile keys of `recordsToModify`
     * chosen rows, over a new profile module; Modified is then the keys sent
     * less the profiles the server skipped, Skipped the rest of the chosen rows.
     */
    void StartBulk(int keysSent, int recordsToModify, BulkProfileCall::Call call);
    void Cancel();
    /// From the start of a run until its end is shown: the worker may be done while its last counts are on their way.
    bool IsRunning() const { return m_running; }
    /// Cancels and waits for whatever runs.
    void Stop();

    QLabel *lbRecMod1 = nullptr;
    QLabel *lbRecSkip1 = nullptr;
    QLabel *lbTotal1 = nullptr;
    QProgressBar *pbGlobalMod1 = nullptr;
    QPushButton *btnDoProfModify1 = nullptr;

signals:
    void RunningChanged(bool running);
    /// A run ended (after its last message).
    void RunEnded();

private:
    void begin(RecordRun &run);
    void runFinished();
    void pollBulk();

    ProfileModuleFactory m_newProfileModule;
    TKSUserPermissions m_rights;
    std::unique_ptr<TdmProfileClient> m_profile;
    std::unique_ptr<RecordRun> m_run;
    std::unique_ptr<BulkProfileCall> m_bulk;
    QTimer *m_bulkPoll = nullptr;
    bool m_running = false;
    int m_bulkKeys = 0;
    int m_bulkRecords = 0;
};
