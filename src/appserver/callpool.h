#pragma once

#include <QThreadPool>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

/// Which threads a call runs on: those of every call, those kept for the session's own calls, or those for logins.
enum class CallLane { Main, Quick, Login };

/**
 * The threads that run the application server's calls: a bounded number,
 * shared by every connection of both channels. A connection holds a thread
 * only while one of its calls runs; jobs beyond the threads wait their turn.
 * A job's failure ends that job only.
 */
class CallPool
{
public:
    explicit CallPool(int threads);
    /// Waits for every job.
    ~CallPool();
    CallPool(const CallPool &) = delete;
    CallPool &operator=(const CallPool &) = delete;

    void start(std::function<void()> job);
    /// Waits up to `ms` milliseconds (negative: without end) until no job runs or waits; true when none does.
    bool waitForDone(int ms);
    /// Whether a job waits for a thread: a call thread then goes back to the pool as soon as it can.
    bool jobsWaiting() const { return m_waiting.load(std::memory_order_relaxed) > 0; }

private:
    QThreadPool m_pool;
    std::atomic<int> m_waiting{0};
};

/// The jobs of one session, run one at a time and in order on a CallPool.
class SerialQueue : public std::enable_shared_from_this<SerialQueue>
{
public:
    explicit SerialQueue(CallPool &pool);

    void submit(std::function<void()> job);

private:
    void drain();

    CallPool &m_pool;
    std::mutex m_lock;
    std::deque<std::function<void()>> m_jobs;
    bool m_running = false;
};
