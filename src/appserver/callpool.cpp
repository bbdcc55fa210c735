/*
 * Runs jobs on a bounded thread pool and logs what they throw. A SerialQueue occupies the pool as
 * one drain job, which takes the queued jobs in turn. Its lock guards the queue, not the running
 * job.
 */
#include "appserver/callpool.h"

#include "data/debuglog.h"
#include "platform/exception.h"

CallPool::CallPool(int threads)
{
    m_pool.setMaxThreadCount(qMax(1, threads));
}

CallPool::~CallPool()
{
    m_pool.waitForDone();
}

void CallPool::start(std::function<void()> job)
{
    // Counted before the pool can run the job, or the decrement could come first and leave the
    // count at -1.
    m_waiting.fetch_add(1, std::memory_order_relaxed);
    m_pool.start([this, job = std::move(job)] {
        m_waiting.fetch_sub(1, std::memory_order_relaxed);
        try {
            job();
        } catch (const std::exception &error) {
            DebugLog().AddPriority(QStringLiteral("CallPool: ") + messageOf(error), 2);
        } catch (...) {
            DebugLog().AddPriority(QStringLiteral("CallPool: a job failed"), 2);
        }
    });
}

bool CallPool::waitForDone(int ms)
{
    return m_pool.waitForDone(ms);
}

SerialQueue::SerialQueue(CallPool &pool)
    : m_pool(pool)
{
}

void SerialQueue::submit(std::function<void()> job)
{
    {
        const std::lock_guard lock(m_lock);
        m_jobs.push_back(std::move(job));
        if (m_running)
            return;
        m_running = true;
    }
    // The captured pointer keeps the queue alive while it drains; a shared_ptr must already own
    // it.
    m_pool.start([self = shared_from_this()] { self->drain(); });
}

void SerialQueue::drain()
{
    for (;;) {
        std::function<void()> job;
        {
            const std::lock_guard lock(m_lock);
            // Tested and cleared under one lock, so a concurrent submit is either seen here or
            // starts a new drain.
            if (m_jobs.empty()) {
                m_running = false;
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        try {
            job();
        } catch (const std::exception &error) {
            DebugLog().AddPriority(QStringLiteral("SerialQueue: ") + messageOf(error), 2);
        } catch (...) {
            DebugLog().AddPriority(QStringLiteral("SerialQueue: a job failed"), 2);
        }
    }
}
