#pragma once

#include "features/security/client/securityadminsources.h"
#include "ui/tfmksbase.h"

#include <QDate>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class TDMAppServerClient;
class TVlDateEdit;
class TdmVelorSettingsClient;

/**
 * "Login Security Settings": the agency's password strength level (setting
 * 52) and password expiry in days (setting 51, 0 = never), saved together.
 * Read-only with "Close" on a synchronised copy.
 */
class TfmLoginSecuritySettings : public TfmKSBase
{
    Q_OBJECT

public:
    TfmLoginSecuritySettings(TdmVelorSettingsClient &settings, bool syncCopy, QWidget *parent = nullptr);
    ~TfmLoginSecuritySettings() override;

    /// The rules of strength `level` as the memo shows them.
    static QString LevelRulesText(int level);
    /// Stores both settings and sends them; the form closes with OK.
    void btnOKClick();

    QComboBox *cbPasswordLevel() const { return m_level; }
    QPlainTextEdit *mPasswordLevel() const { return m_rules; }
    QCheckBox *chPasswordExpirationEnabled() const { return m_expires; }
    QSpinBox *edExpiresEveryXDays() const { return m_days; }
    QPushButton *btnOK() const { return m_ok; }
    QPushButton *btnCancel() const { return m_cancel; }

protected:
    void SetControlsEnabled(bool enabled) override;

private:
    void levelChanged();
    void expiryToggled();

    TdmVelorSettingsClient &m_settings;
    QComboBox *m_level = nullptr;
    QPlainTextEdit *m_rules = nullptr;
    QCheckBox *m_expires = nullptr;
    QLabel *m_everyLabel = nullptr;
    QSpinBox *m_days = nullptr;
    QLabel *m_daysLabel = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

/**
 * "Login Attempts Audit Report": the failed login attempts the server logged
 * ("LoginException" rows of "System"), in a period and for one login or any.
 */
class TLoginExceptionHistoryForm : public TfmBaseDlg
{
    Q_OBJECT

public:
    explicit TLoginExceptionHistoryForm(TDMAppServerClient *connection, QWidget *parent = nullptr);
    ~TLoginExceptionHistoryForm() override;

    /// Runs the query for the chosen period and login; an empty result says so.
    void btnQueryClick();
    /// The login name of the last query, or "All Login Names".
    QString CurrentQueryUID() const { return m_currentQueryUID; }

    TVlDateEdit *FromDate() const { return m_from; }
    TVlDateEdit *ToDate() const { return m_to; }
    QComboBox *ComboBoxUIDs() const { return m_logins; }
    QTableWidget *CDSListView1() const { return m_list; }

private:
    /// The change-log history the profiles feature installs; empty while none is (a query then lists nothing).
    SecurityAdminSources::HistoryQuery m_history;
    QString m_currentQueryUID;
    TVlDateEdit *m_from = nullptr;
    TVlDateEdit *m_to = nullptr;
    QComboBox *m_logins = nullptr;
    QTableWidget *m_list = nullptr;
};

/// "Who is logged in?": the users attached to the database, read again every 3 seconds while open.
class TfmWhoIsLoggedIn : public TfmKSBase
{
    Q_OBJECT

public:
    /// `attachedUsers` answers the users, one a line.
    explicit TfmWhoIsLoggedIn(std::function<QString()> attachedUsers, QWidget *parent = nullptr);
    ~TfmWhoIsLoggedIn() override;

    void RefreshList();
    QListWidget *boxUsers() const { return m_users; }
    QTimer *tmRefresh() const { return m_timer; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::function<QString()> m_attachedUsers;
    QListWidget *m_users = nullptr;
    QTimer *m_timer = nullptr;
};
