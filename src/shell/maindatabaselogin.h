#pragma once

#include "platform/exception.h"

#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QWidget;
class TIBParams;
class TdmClientDMFactory;
class TfmNewLoginPassword;

/// The user gave up the new-password step: the login dialog is shown again, without a message.
class PasswordChangeCancelled : public Exception
{
public:
    PasswordChangeCancelled()
        : Exception(QString())
    {
    }
};

/**
 * How a login reaches its database: the application server asked for the
 * database's path or its aliases, the database opened (checked as the
 * program's own first) and the login's session started, with a new
 * password when the old one expired or a recovery disk's opened it.
 */
class MainDatabaseLogin
{
public:
    /// What the login uses of the main window.
    struct Host
    {
        QWidget *window = nullptr;
        TdmClientDMFactory &factory;
        /// Ends the session and closes the connection.
        std::function<void()> disconnectSession;
        /// Shows a step of the login on the splash; empty: none.
        std::function<void(const QString &text)> progress;
        /// The status pane that names the database.
        QLabel *databasePane = nullptr;
    };

    explicit MainDatabaseLogin(Host host)
        : m_host(std::move(host))
    {
    }

    /// The oldest application server this program works with.
    static const QString MinAppServerVersion;
    /**
     * Raises "Wrong App Server Version (<version>): Must Be 4.05.00.030 Or
     * Higher" for an older server. Versions compare part by part as numbers,
     * so "10.00.00.000" is newer than "4.05.00.030"; a missing part counts as 0.
     */
    static void CheckAppServerVersion(const QString &version);

    void SetOnNewPasswordDialogReady(std::function<void(TfmNewLoginPassword &)> handler)
    {
        m_onNewPasswordDialogReady = std::move(handler);
    }
    /// A new try of the login dialog: its database is not known from an application server yet.
    void StartLogin() { m_databaseFromAppServer = false; }
    /// The login opened its database on a Firebird server itself (not through an application server).
    bool DatabaseOnServer() const { return m_databaseOnServer; }

    /// Connects to the database of `params` (asking the application server its path first) and logs in.
    void ConnectDatabase(TIBParams &params);
    /// Logs in to the connected database; an expired password is changed first. Raises the server's refusal.
    bool LoginMain(TIBParams &dbparams);
    /// See TfmMain::CollectAppServerInfo.
    void CollectAppServerInfo(bool GetAppServerList, bool GetAppServerAliases, bool GetDBPath,
                              const QString &AppServerName, const QString &Alias, const QString &UserName,
                              QString &Password, QStringList &AppServerList, QString &AppServerAliases,
                              QString &DBPath);
    /// Tries the recovery disk's passwords; the one that opens the database is changed for a new one.
    bool LoginFromRecoveryFile(TIBParams &params, const QStringList &passwords);

private:
    void ChangeExpiredPassword(const QString &oldPassword, TIBParams &params);
    void ShowLoginProgress(const QString &text);
    /// One login of the session methods; the server's text of a refusal goes to m_lastLoginError.
    int loginSession(TIBParams &params, const QString &password, const QString &newPassword);

    Host m_host;
    std::function<void(TfmNewLoginPassword &)> m_onNewPasswordDialogReady;
    QString m_lastLoginError;
    /// The database's path came from the application server, which checked the database itself.
    bool m_databaseFromAppServer = false;
    bool m_databaseOnServer = false;
};
