#pragma once

#include <functional>

class MainManagerWindow;
class QObject;

/**
 * The dashboard bulletin of the manager window, refreshed once the main
 * window is idle after a request: requests that come while one waits go
 * with it, and none runs while another refreshes.
 */
class DashBulletinRefresh
{
public:
    /// `manager` answers the manager window to refresh, null while none is shown.
    DashBulletinRefresh(QObject *context, std::function<MainManagerWindow *()> manager)
        : m_context(context)
        , m_manager(std::move(manager))
    {
    }

    void Request();
    /// A request still waiting is dropped (the session goes).
    void Cancel() { m_allowed = false; }

private:
    void refreshWhenIdle();

    QObject *m_context;
    std::function<MainManagerWindow *()> m_manager;
    bool m_allowed = false;
    bool m_refreshing = false;
    bool m_queued = false;
};
