#pragma once

#include "shell/tfmmain.h"

/**
 * The login of the main window: the first login and the login loop, the
 * connection and the user it loads, the workstation settings and warnings
 * after a login, the profile opener and the manager window it installs, and
 * logging out.
 */
class MainWindowLogin final
{
public:
    explicit MainWindowLogin(TfmMain &window) : m_w(window) {}

    void ApplyUserWorkstation(const QString &loginName);
    bool CommandEnabled(const QString &name) const;
    int ConnectAndLoadUser(TIBParams &params);
    void DoAfterLogin();
    void LogOut();
    const std::vector<MenuNode> &MenuTree() const;
    void OpenWebPage(const QString &url);
    void PostBringProfileToFront(qint64 profileNo);
    /// Runs the login loop once at start-up.
    void RunInitialLogin();
    /// The login loop: the dialog until a login succeeds or the user gives up.
    void RunLoginLoop();
    void ShowAlarmCount(int count);
    /// Says on the splash, when it shows, what the login does now.
    void ShowLoginProgress(const QString &text);
    /// The after-login warnings of this login.
    AfterLoginWarnings afterLoginWarnings();
    /// Closes the manager window before the session it works on goes.
    void closeManagerWindow();
    /// Lets the features install their window openers for the logged-in user.
    void installProfileOpener();
    /// The open manager window; null while none is.
    MainManagerWindow *managerWindow() const;
    /// The "Query Manager" window of the logged-in user, made once after login.
    void openManagerWindow();
    /// Frees what the features installed for the login, last installed first.
    void releaseLoginParts();

private:
    TfmMain &m_w;
};
