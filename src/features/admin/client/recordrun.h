#pragma once

#include "features/admin/client/globalmodifyrecords.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

/**
 * A run over the records of a plan, one record at a time: each step changes
 * and saves one record on its own and answers whether it was modified. A step
 * that answers false, or raises, counts as skipped and the run goes on; the
 * first reason raised is kept for the end.
 *
 * Start() runs on a worker thread of the run's own; Progress and Finished are
 * emitted from that thread (connect them queued to a window). Cancel() ends
 * the run after the record in hand. Run() does the same on the calling thread.
 */
class RecordRun : public QObject
{
    Q_OBJECT

public:
    /// Changes and saves the record of one step; answers whether it was modified.
    using Step = std::function<bool(const RecordStep &step)>;

    RecordRun() = default;
    /// Cancels a started run and waits for it.
    ~RecordRun() override;

    void Start(RecordPlan plan, Step step);
    void Run(const RecordPlan &plan, const Step &step);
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
    void runSteps(const RecordPlan &plan, const Step &step);
    void runOne(const RecordStep &record, const Step &step);
    void add(int modified, int skipped);

    std::thread m_worker;
    std::atomic<bool> m_cancel = false;
    std::atomic<bool> m_running = false;
    std::atomic<int> m_modified = 0;
    std::atomic<int> m_skipped = 0;
    QString m_firstError;
};
