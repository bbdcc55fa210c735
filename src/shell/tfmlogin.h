#pragma once

#include "data/textalias.h"
#include "platform/exception.h"
#include "shell/tfmbaselogin.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TAliasList;
class TDBParams;
class TIBParams;
class THyperLabel;

/// How the login reaches the database.
enum TDBConnectionType { ctLocal, ctRemote };

/// An application server could not be reached; the login loop treats it apart from other failures.
class EUnableToConnectToAppServer : public Exception
{
public:
    using Exception::Exception;
};

/**
 * The modal login dialog: where to connect (a database alias of this
 * workstation, or an application server and one of its aliases), the login
 * name and password, and whether to remember them. It reads the login
 * switches of the command line and keeps the user's login history. It never
 * connects itself: the login loop reads its answers.
 *
 * How the login loop uses it:
 *
 *     TfmLogin dialog;
 *     dialog.SetAppServerFetcher(...);              // the loop's server look-up
 *     dialog.SetAppServerList(TfmLogin::LoadAppServerListFromReg());
 *     ... SetAppServerName(first line) / UpdateDropDown() as the history says
 *     std::unique_ptr<TIBParams> params = dialog.MakeDBParams();
 *     for (;;) {
 *         dialog.ClearPasswordList();
 *         bool unattended = false;
 *         if (firstAttemptOfProcess) {
 *             dialog.LoadFromCmdLine();             // may throw Exception
 *             unattended = dialog.AutoLoginValid();
 *         }
 *         if (!unattended && dialog.exec() != QDialog::Accepted)
 *             break;                                // HaltRequested(): end the program
 *         dialog.LoadDMParamsFromForm(*params);
 *         ... connect and log in ...
 *         if (success && !dialog.CmdLineOptionsUsed())
 *             dialog.SaveHistoryToReg();
 *     }
 *
 * The remembered password lives in the desktop keyring (never in the
 * settings store); without a keyring nothing is remembered.
 */
class TfmLogin : public TfmBaseLogin
{
    Q_OBJECT

public:
    /// Port of an alias that names none.
    static constexpr int DefaultPort = 8090;
    /// The key of the login history in the per-user settings store.
    static const QString HistoryKey;

    /// Asks an application server for its alias list; throws (typically
    /// EUnableToConnectToAppServer) when the server cannot be reached.
    using AppServerFetcher = std::function<QStringList(const QString &serverName)>;

    explicit TfmLogin(QWidget *parent = nullptr);
    ~TfmLogin() override;

    // Answers read by the login loop.
    QString LoginName() const;
    /// The password box; with UsePasswordList() the first recovered password.
    QString Password() const;
    /// A listed local alias's own name (the box shows display names); else the box text.
    QString AliasName() const;
    QString AliasPath() const;
    bool AliasIsGlobal() const;
    int AliasPort() const;
    bool AliasIBEventsEnabled() const;
    /// -ALLOWNOCCLOGIN was given: a database copy without card numbers may be used.
    static bool AllowNoCCLogin();
    TDBConnectionType ConnectionType() const;

    /// Empty for a direct database connection; a change updates the path box.
    QString AppServerName() const { return m_appServerName; }
    void SetAppServerName(const QString &name);
    /// The servers used before, most recent first; an empty first line means
    /// a direct connection was chosen last.
    QStringList AppServerList() const { return m_appServerList; }
    void SetAppServerList(const QStringList &list) { m_appServerList = list; }

    /// Passwords read from a recovery drive, newest first.
    QStringList PasswordList() const { return m_passwordList; }
    void ClearPasswordList() { m_passwordList.clear(); }
    /// The dialog was left through "Forgot my password": try PasswordList().
    bool UsePasswordList() const { return m_usePasswordList; }
    /// Login name, password or database path came from the command line.
    bool CmdLineOptionsUsed() const { return m_cmdLineOptionsUsed; }
    /// The next showing opens the connection-type choice first.
    bool ShowAdvancedSettingsFirst() const { return m_showAdvancedSettingsFirst; }
    void SetShowAdvancedSettingsFirst(bool first) { m_showAdvancedSettingsFirst = first; }
    /**
     * The user cancelled the connection-type choice that had to come first:
     * the dialog was rejected and the program is to end at once.
     */
    bool HaltRequested() const { return m_haltRequested; }

    /// The login loop's server look-up, used by UpdateDropDown() and ShowAdvancedSettings().
    void SetAppServerFetcher(AppServerFetcher fetcher) { m_fetcher = std::move(fetcher); }
    /**
     * Reads the passwords of a recovery drive, newest first; false when the
     * user gave up. Without a reader "Forgot my password" is shown disabled.
     */
    using RecoveryReader = std::function<bool(QStringList &passwords)>;
    void SetRecoveryReader(RecoveryReader reader);

    /// Reads the login switches of the process's command line.
    void LoadFromCmdLine();
    /// Reads the login switches of `commandLine`; throws Exception for
    /// contradictory switches, changing nothing.
    void LoadFromCmdLine(const QString &commandLine);
    /// An unattended login was asked for and the login name is not refused.
    bool AutoLoginValid();
    /// New parameters filled from the dialog.
    std::unique_ptr<TIBParams> MakeDBParams();
    /// Fills `params` when they are Firebird parameters.
    void LoadDMParamsFromForm(TDBParams &params);

    void SaveHistoryToReg();
    void LoadHistoryFromReg();
    /// Refills the alias box (this workstation's aliases, or the server's).
    void UpdateDropDown();
    void UpdatePath();
    /// True when the login name is refused; the reasons are appended to `messages`.
    bool CheckLoginName(QStringList &messages);
    /// The connection-type dialog; true when a choice was accepted.
    bool ShowAdvancedSettings();
    /// The alias list of `serverName` through the login loop's look-up.
    QStringList FetchAppServerAliases(const QString &serverName);

    THyperLabel *lbForgotMyPassword() const { return m_lbForgotMyPassword; }
    THyperLabel *lbShowAdvancedSettings() const { return m_lbShowAdvancedSettings; }

    /// Forgets the alias list last fetched from an application server (log-out, program end).
    static void ClearAppServerAliases();
    /// Forgets the remembered password (after a password change).
    static void ClearRememberedPassword();
    /// The server list of the login history (LastAppServerName).
    static QStringList LoadAppServerListFromReg();
    static void SaveAppServerListToReg(const QStringList &list);
    /// Puts `serverName` first: found further down, it moves up; not found,
    /// the list's blank lines are dropped and it is inserted first.
    static void MoveAppServerFirst(QStringList &list, const QString &serverName);

public slots:
    void btnOkClick();
    void btnCancelClick();
    /// Every way of leaving without OK (Cancel, Escape, closing the window).
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void showAdvancedSettingsFirst();
    /// The remembered password from the keyring, or the remember box disabled without a keyring.
    void readRememberedPassword();
    void edLoginNameChange(const QString &text);
    void cbAliasChange();
    void cbAliasDropDown();
    void lbForgotMyPasswordClick();
    void lbShowAdvancedSettingsClick();
    bool LoadPasswordsFromRecoveryDrive();
    /// The listed alias the box text names, or nullptr.
    const TExtAlias *chosenAlias() const;
    void selectAlias(const TExtAlias &alias);

    std::unique_ptr<TAliasList> m_aliasList;
    QList<std::pair<QString, TExtAlias>> m_displayNames;
    THyperLabel *m_lbForgotMyPassword;
    THyperLabel *m_lbShowAdvancedSettings;
    RecoveryReader m_recoveryReader;
    AppServerFetcher m_fetcher;

    QString m_appServerName;
    QStringList m_appServerList;
    QStringList m_passwordList;
    bool m_usePasswordList = false;
    bool m_showAdvancedSettingsFirst = false;
    bool m_haltRequested = false;
    bool m_autoLogin = false;
    bool m_overrideUI = false;
    bool m_keyringRead = false;
    QString m_cmdPath;
    bool m_cmdIBEvents = true;
    int m_cmdPort = DefaultPort;
    bool m_cmdLineOptionsUsed = false;
    // The password box holds what -PASSWORD gave: it never goes into the history.
    QString m_cmdPassword;
    bool m_cmdPasswordGiven = false;
};
