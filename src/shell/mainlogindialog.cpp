// The login dialog of the main window, shown until a login succeeds or the user gives up.

#include "shell/mainlogindialog.h"

#include "data/dbparams.h"
#include "features/security/ui/tfmbasepromptdrive.h"
#include "platform/exception.h"
#include "shell/loginnotice.h"
#include "shell/maindatabaselogin.h"
#include "shell/tfmlogin.h"
#include "shell/translationlanguage.h"
#include "ui/messagepresenter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <utility>

namespace {

QString loopText(const char *text)
{
    return QCoreApplication::translate("TfmMain", text);
}

} // namespace

void MainLoginDialog::showError(const QString &text) const
{
    ShowAboveLogin(m_host.hideLoading, [&] { MessagePresenter::instance().showError(m_host.window, text); });
}

// Returns true only after a successful login. One dialog object serves all the tries, and m_dialog
// points to it only while this function runs, so it must be cleared before the dialog goes out of
// scope.
bool MainLoginDialog::Run()
{
    TfmLogin dialog;
    m_dialog = &dialog;
    // Cancelling the drive prompt answers false and leaves the password list untouched.
    dialog.SetRecoveryReader([&dialog](QStringList &passwords) {
        TfmLoadPasswordRecoveryDisk drive(&dialog);
        if (drive.exec() != QDialog::Accepted)
            return false;
        passwords = drive.GetPasswordList();
        return true;
    });
    dialog.SetAppServerFetcher([this](const QString &serverName) {
        // The alias list comes over the one connection of the program, so an open session ends first.
        if (m_host.connectionOpen())
            m_host.logOut();
        QStringList scratchList;
        QString password;
        QString aliases;
        QString dbPath;
        // Only the aliases are requested. Without the database path no login is made, so the blank
        // alias, user name and password go unused.
        m_host.databaseLogin.CollectAppServerInfo(false, true, false, serverName, QString(), QString(), password, scratchList, aliases,
                             dbPath);
        // "A\r\nB\r\n" gives the two entries A and B; blank lines are dropped.
        QString lines = aliases;
        lines.remove(u'\r');
        return lines.split(u'\n', Qt::SkipEmptyParts);
    });

    QStringList servers = TfmLogin::LoadAppServerListFromReg();
    if (servers.isEmpty() && !dialog.AppServerName().isEmpty())
        servers << dialog.AppServerName();
    dialog.SetAppServerList(servers);
    // An empty list means the dialog has no server name either, yet the drop-down is still
    // updated. A list whose first entry is blank clears the server name and skips the update.
    if (servers.isEmpty() || !servers.first().isEmpty()) {
        if (!servers.isEmpty() && dialog.AppServerName().isEmpty())
            dialog.SetAppServerName(servers.first());
        try {
            dialog.UpdateDropDown();
        } catch (const Exception &error) {
            // A failed update does not end the login: the user gets an empty alias box and the
            // advanced settings, where the server can be corrected.
            dialog.cbAlias()->clear();
            dialog.SetShowAdvancedSettingsFirst(true);
            showError(error.message());
        }
    } else {
        dialog.SetAppServerName(QString());
    }

    // Made once for all tries; the form's values are loaded into it again after each accepted
    // dialog.
    std::unique_ptr<TIBParams> params = dialog.MakeDBParams();
    params->SetAppServerList(servers.join(u'\n'));

    bool success = false;
    bool halted = false;
    while (!success && !halted) {
        dialog.ClearPasswordList();
        bool unattended = false;
        // The command line counts only until the first attempt. If reading it fails, unattended
        // stays false and the dialog is shown.
        if (!m_initialLoginHasOccurred) {
            try {
                dialog.LoadFromCmdLine();
                unattended = dialog.AutoLoginValid();
            } catch (const Exception &error) {
                showError(error.message());
            }
        }
        if (!unattended) {
            if (m_onDialogReady)
                m_onDialogReady(dialog);
            if (dialog.exec() != QDialog::Accepted) {
                halted = dialog.HaltRequested();
                break;
            }
        }
        dialog.LoadDMParamsFromForm(*params);
        // Set before the attempt, not after its success: a refused unattended login then brings up
        // the dialog instead of repeating the same command line forever.
        m_initialLoginHasOccurred = true;
        // From the login's OK to the main window the splash shows, with what the login waits for.
        if (m_host.showLoading)
            m_host.showLoading();
        if (m_databaseWait) {
            // The exchange empties the member before the wait runs, so it happens at most once,
            // even when it throws.
            const std::function<void()> wait = std::exchange(m_databaseWait, {});
            try {
                wait();
            } catch (...) {
                // This exception leaves the function instead of starting another try, and the
                // dialog is destroyed with it, so the pointer is cleared first.
                m_dialog = nullptr;
                throw;
            }
        }

        // Paired with the restore at the end of the pass. The handlers below fall through to it,
        // so a return or break inside the try would leave the wait cursor on.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_host.progress(loopText("Logging in..."));
        m_host.databaseLogin.StartLogin();
        try {
            if (m_host.connectionOpen())
                m_host.logOut();
            int result = 0;
            if (!dialog.UsePasswordList()) {
                result = m_host.connectAndLoadUser(*params);
            } else if (m_host.databaseLogin.LoginFromRecoveryFile(*params, dialog.PasswordList())) {
                // The recovery step has put the newly chosen password into params, and the regular
                // login now uses it.
                result = m_host.connectAndLoadUser(*params);
            } else {
                throw Exception(loopText("This password recovery disk did not contain the correct password"));
            }
            // 1 is a completed login. -1 with a server name opens the advanced settings on the
            // next try; other results just show the dialog again.
            if (result == 1) {
                m_host.progress(loopText("Opening the main window..."));
                m_host.applyUserWorkstation(dialog.LoginName());
                // A login given on the command line does not enter the saved history.
                if (!dialog.CmdLineOptionsUsed())
                    dialog.SaveHistoryToReg();
                TranslationLanguage::ApplyLanguage(m_host.countryCode());
                success = true;
            } else if (result == -1 && !dialog.AppServerName().isEmpty()) {
                dialog.SetShowAdvancedSettingsFirst(true);
            }
        } catch (const PasswordChangeCancelled &) {
            // back to the login dialog
        } catch (const Exception &error) {
            showError(error.message());
        } catch (const std::exception &error) {
            showError(QString::fromUtf8(error.what()));
        }
        QGuiApplication::restoreOverrideCursor();
    }
    m_dialog = nullptr;
    // Quits only when the main window is already visible; otherwise the caller has just the false
    // result to act on.
    if (halted && m_host.window->isVisible())
        QCoreApplication::quit();
    return success;
}
