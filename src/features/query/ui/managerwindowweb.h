#pragma once

#include "features/query/ui/managertabs.h"

class QString;
class TfmManager;

/**
 * The web bar of the Query Manager window: Back, Forward, Stop, Refresh,
 * Home and Print on the browser page in front (nowhere to go back, forward
 * or home to is no error), the address line and Go, and opening an address
 * on the Internet tab.
 */
class ManagerWindowWeb final
{
public:
    explicit ManagerWindowWeb(TfmManager &window) : m_window(window) {}

    /// Connects the web bar's buttons and address line.
    void Connect();
    /// Brings the window forward on the Internet tab and opens `url` there.
    void GotoWebPage(const QString &url);

private:
    /// The browser page of the active tab; raises "Manager is not valid" on another tab.
    ManagerPage &activeBrowserPage() const;
    void webCommand(ManagerPage::BrowserCommand command, bool swallowBrowserErrors);

    TfmManager &m_window;
};
