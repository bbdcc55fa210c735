/*
 * Schedules an update check from the first show that the program itself causes, and runs it once
 * control is back in the event loop, passing on the cache, a menu item and a callback that closes
 * the application.
 */
#include "shell/tfmmain.h"

#include "data/debuglog.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "shell/startup.h"
#include "shell/startupswitches.h"
#include "shell/tfmautoupdates.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>

void TfmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (ConnectionOpen())
        CheckAttachmentsChanged();
    // Spontaneous shows come from the window system, such as a restore, and do not use up the
    // check.
    if (m_updateCheckScheduled || event->spontaneous())
        return;
    m_updateCheckScheduled = true;
    // After the window has painted, as the first thing the user sees it do.
    QTimer::singleShot(0, this, [this] {
        if (LoggedIn() && !SkipUpdateCheck())
            UpdateCheck(ForceUpdateCheck());
    });
}

int TfmMain::UpdateCheck(bool Force)
{
    if (!m_cache)
        return 0;
    return m_updates.Run(Force, *m_cache, this, MenuItem(QStringLiteral("HelpEnableBetaUpdates")), [this] { CloseApp(); });
}
