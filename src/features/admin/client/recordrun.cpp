/*
 * Works through a plan's records one at a time, on a worker thread or the caller's own, and adds
 * up the outcomes. Start() and Run() both join an earlier worker before reset() clears the shared
 * counts and flags, then go through runSteps(), which reports by signals.
 */
#include "features/admin/client/recordrun.h"

#include "platform/exception.h"

RecordRun::~RecordRun()
{
    // Destroying a joinable std::thread terminates the program, so the worker is joined here;
    // cancelling first limits the wait to the record in hand.
    Cancel();
    Wait();
}

void RecordRun::Start(RecordPlan plan, Step step)
{
    Wait();
    reset();
    m_worker = std::thread([this, plan = std::move(plan), step = std::move(step)] { runSteps(plan, step); });
}

void RecordRun::Wait()
{
    if (m_worker.joinable())
        m_worker.join();
}

void RecordRun::Run(const RecordPlan &plan, const Step &step)
{
    Wait();
    reset();
    runSteps(plan, step);
}

void RecordRun::reset()
{
    m_running = true;
    m_cancel = false;
    m_modified = 0;
    m_skipped = 0;
    m_firstError.clear();
}

void RecordRun::runSteps(const RecordPlan &plan, const Step &step)
{
    for (const RecordStep &record : plan.Steps()) {
        if (m_cancel)
            break;
        // One entry can stand for several skipped records: skipped = 3 emits Progress(0, 3)
        // without calling the step.
        if (record.skipped > 0)
            add(0, record.skipped);
        else
            runOne(record, step);
    }
    const bool cancelled = m_cancel;
    m_running = false;
    emit Finished(cancelled);
}

void RecordRun::runOne(const RecordStep &record, const Step &step)
{
    try {
        const bool modified = step(record);
        add(modified ? 1 : 0, modified ? 0 : 1);
    } catch (const std::exception &error) {
        // Refused by the server, or saved by someone else since the load: the record is left as it is.
        if (m_firstError.isEmpty())
            m_firstError = messageOf(error);
        add(0, 1);
    }
}

void RecordRun::add(int modified, int skipped)
{
    m_modified += modified;
    m_skipped += skipped;
    emit Progress(modified, skipped);
}
