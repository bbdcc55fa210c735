#include "shell/dashbulletinrefresh.h"

#include "data/debuglog.h"
#include "platform/exception.h"
#include "ui/mainmanagerwindow.h"

#include <QTimer>

void DashBulletinRefresh::Request()
{
    m_allowed = true;
    // A refresh left waiting while the window was hidden goes with the next request.
    if (m_queued)
        return;
    m_queued = true;
    QTimer::singleShot(0, m_context, [this] {
        m_queued = false;
        refreshWhenIdle();
    });
}

void DashBulletinRefresh::refreshWhenIdle()
{
    MainManagerWindow *manager = m_manager();
    if (!m_allowed || m_refreshing || !manager)
        return;
    m_allowed = false;
    m_refreshing = true;
    try {
        manager->RefreshDashBulletin();
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("Main window: the dashboard bulletin: ") + messageOf(error));
    }
    m_refreshing = false;
}
