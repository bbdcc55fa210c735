#pragma once

#include <QPointer>

#include <functional>
#include <memory>

class QWidget;
class TQueryDoneSignal;
class TdmManagerClient;
class TfrmProcessing;

/**
 * The wait of a query manager frame for the query its client module started
 * in the background: a nested event loop until the module says the query
 * ended, the processing window (Cancel only after 2 s), and the one cancel
 * of the database job, run off the user-interface thread.
 */
class QueryManagerWait final
{
public:
    using RunningChanged = std::function<void(bool running)>;

    /// `owner` is the frame the processing window opens over; `runningChanged` hears when a wait starts and ends.
    QueryManagerWait(QWidget &owner, RunningChanged runningChanged);
    ~QueryManagerWait();
    QueryManagerWait(const QueryManagerWait &) = delete;
    QueryManagerWait &operator=(const QueryManagerWait &) = delete;

    /// The client module's done handler: wakes the wait (from any thread).
    std::function<void()> DoneNotifier() const;
    /// Waits until `dm`'s query is done; "Counting..." when `counting`. Throws what the wait threw.
    void Run(TdmManagerClient &dm, bool counting);
    /// Ends the loop of a wait whose owner goes (its query was cancelled first).
    void Abandon();
    bool IsWaiting() const { return m_waiting; }
    /// The processing window of the running wait; nullptr when none runs.
    TfrmProcessing *ProcessingWindow() const { return m_processingWindow; }

private:
    QWidget &m_owner;
    RunningChanged m_runningChanged;
    std::shared_ptr<TQueryDoneSignal> m_doneSignal;
    bool m_waiting = false;
    bool m_cancelAsked = false;
    QPointer<TfrmProcessing> m_processingWindow;
    std::function<void()> m_endWait;
};
