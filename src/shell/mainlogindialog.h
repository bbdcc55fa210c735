#pragma once

#include "util/countrycodetype.h"

#include <QString>

#include <functional>

class MainDatabaseLogin;
class QWidget;
class TIBParams;
class TfmLogin;

/**
 * The login dialog of the main window: its application servers and their
 * aliases, the command line's unattended login the first time, and the
 * tries until one logs in (the user, the database and the workstation
 * loaded) or the user gives up.
 */
class MainLoginDialog
{
public:
    /// What the login uses of the main window.
    struct Host
    {
        QWidget *window = nullptr;
        MainDatabaseLogin &databaseLogin;
        std::function<bool()> connectionOpen;
        std::function<void()> logOut;
        /// Shows the splash from the dialog's OK to the main window; empty: none.
        std::function<void()> showLoading;
        /// Takes the splash away while a message of the login is up; empty: none.
        std::function<void()> hideLoading;
        std::function<void(const QString &text)> progress;
        /// 1 logged in, 0 refused, -1 the application server could not be reached.
        std::function<int(TIBParams &params)> connectAndLoadUser;
        std::function<void(const QString &loginName)> applyUserWorkstation;
        /// The database's country, whose language the program then speaks.
        std::function<TCountryCodeType()> countryCode;
    };

    explicit MainLoginDialog(Host host)
        : m_host(std::move(host))
    {
    }

    /// Shows the dialog until a login succeeds (true) or the user cancels it (false; a halt request quits).
    bool Run();
    /// The dialog while it shows; else null.
    TfmLogin *Dialog() const { return m_dialog; }
    void SetOnDialogReady(std::function<void(TfmLogin &)> handler) { m_onDialogReady = std::move(handler); }
    /// Runs `wait` once, when the first login has its parameters and is about to connect.
    void SetDatabaseWait(std::function<void()> wait) { m_databaseWait = std::move(wait); }

private:
    /// An error of the login, above the splash.
    void showError(const QString &text) const;

    Host m_host;
    TfmLogin *m_dialog = nullptr;
    std::function<void(TfmLogin &)> m_onDialogReady;
    std::function<void()> m_databaseWait;
    bool m_initialLoginHasOccurred = false;
};
