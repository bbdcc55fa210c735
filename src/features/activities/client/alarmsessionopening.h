#pragma once

#include <functional>
#include <future>
#include <memory>

class TBaseDatabaseDataModule;

/**
 * The alarms' second session of the logged-in user, opened on a thread of its
 * own. A new session of a tag whose connection is held waits a while in the
 * pool before it gets one of its own; the main window need not wait with it.
 */
class AlarmSessionOpening
{
public:
    /**
     * Takes what the session needs from `source` here, on the thread that owns
     * `source`, and opens it on another thread; `opened` runs on that thread when
     * the opening has ended, well or not. A `source` not logged in raises here.
     */
    AlarmSessionOpening(const TBaseDatabaseDataModule &source, std::function<void()> opened);
    /// Waits for the opening; a session opened and never taken is logged out.
    ~AlarmSessionOpening();
    AlarmSessionOpening(const AlarmSessionOpening &) = delete;
    AlarmSessionOpening &operator=(const AlarmSessionOpening &) = delete;

    /**
     * The opened session, waiting while it opens; once. A failed opening raises
     * "Unable to create secondary connection for alarms: " and the reason.
     */
    std::unique_ptr<TBaseDatabaseDataModule> Take();

private:
    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    std::future<void> m_opening;
};
