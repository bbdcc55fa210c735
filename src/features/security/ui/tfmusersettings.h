#pragma once

#include "features/security/ui/tfmsecuritylevel.h"

#include <QList>
#include <QPair>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TCDSListView;
class TGridColReg;
class TDMAppServerClient;
class TDMLocalUserProfile;
class TVLProfileEdit;
class TDMBaseLocalDatasnap;
class TdmGroupAccountClient;
class TfmPnrImportUserSettings;
class TfmTidewireUser;
class TfmUserSecurityLevel;

/// What the login editor reads besides the edited login.
struct UserSettingsSources
{
    TDMAppServerClient *connection = nullptr;
    /// The logged-in user: edits of the own login are copied back into it.
    TLoginSecurity *myLogin = nullptr;
    SecurityFormSources security;
    /// The database keeps its own user passwords (the password edits of My Login depend on it).
    bool euaEnabled = true;
    /// The agency's strength level (0 low, 1 medium, 2 high) and its rules as text.
    int passwordStrength = 0;
    QString passwordRulesText;
    /// The profile look-up the default agent edit searches (agent profiles only). Unset: a stored agent shows
    /// its number and typed text matches nothing.
    TDMBaseLocalDatasnap *agentLookup = nullptr;
    /// The e-mail signatures: name and number.
    QList<QPair<QString, qint64>> signatures;
    /// Every login name of the agency, enabled or not.
    std::function<QStringList()> loginNames;
    /// Supplier providers (name, number): every one names the stored rows, the active ones are offered for a
    /// new supplier login. Unset: stored rows show their number and Add stays disabled.
    std::function<QList<QPair<QString, qint64>>(bool activeOnly)> supplierProviders;
    /// Writes the recovery file of a new SYSDBA password; true on success. Unset: the recovery disk dialog.
    std::function<bool(QWidget *parent, const QString &password)> archivePassword;

    /// The sources as the application cache of this session has them.
    static UserSettingsSources FromCache(TKSCache &cache);
};

class TfrUserPnrImportSettings;
class TfrUserTidewireLogins;

/**
 * "User Settings": the editor of one login (its row with its rights, agents,
 * supplier logins and PNR import settings) in one apply. Used by the user
 * list for new and existing logins and by My Login for one's own.
 */
class TfmUserSettings : public TfmKSBase
{
    Q_OBJECT

public:
    /// Shows a sub-dialog modally; true on OK. Tests put in their own.
    using DialogRunner = std::function<bool(QDialog &dialog)>;

    TfmUserSettings(const std::vector<MenuNode> &mainMenu, UserSettingsSources sources, QWidget *parent = nullptr);
    ~TfmUserSettings() override;

    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    bool IsNewUser() const { return m_isNewUser; }
    /// True prepares a new login; false shows the password placeholder. Set before SetUserProfNo.
    void SetIsNewUser(bool isNew);
    qint64 UserProfNo() const;
    /// Opens login `userProfileNo`; raises "User name not found!" when there is none.
    void SetUserProfNo(qint64 userProfileNo);
    /// Opens the logged-in user's own login in my-login mode (no modal loop: the caller shows it).
    void PrepareMyLogin();
    /// The nine checks in order, then the store; true when the form may close with OK.
    bool Save();
    /// The security level dialog on the login's rights.
    void btnAdvancedClick();

    TDMLocalUserProfile &dmUserAccount() { return *m_dmUserAccount; }
    TLoginSecurity &LoginSecurity() { return *m_loginSecurity; }

    QTabWidget *pcUserSettings() const { return m_pages; }
    QLineEdit *edLoginName() const { return m_loginName; }
    QLineEdit *edDummyPassword() const { return m_dummyPassword; }
    QLineEdit *edPassword() const { return m_password; }
    QLineEdit *edVerifyPassword() const { return m_verifyPassword; }
    QLabel *lbCapsLocked() const { return m_capsLocked; }
    /// What a new password must meet: shown while one is being typed, where the agency's rules apply.
    QLabel *lbPasswordRules() const { return m_passwordRules; }
    TVLProfileEdit *edAgentProfile() const { return m_agentProfile; }
    QComboBox *cbSecurityLevel() const { return m_securityLevel; }
    QPushButton *btnAdvanced() const { return m_advanced; }
    QLineEdit *edTitle() const { return m_title; }
    QLineEdit *edUserName() const { return m_userName; }
    QLabel *lbAuth() const { return m_authLabel; }
    QComboBox *cbAuth() const { return m_auth; }
    QLineEdit *edUserProfileEmail() const { return m_profileEmail; }
    QComboBox *cbExpToEmailCal() const { return m_expToEmailCal; }
    QCheckBox *chDisableAccount() const { return m_disableAccount; }
    QCheckBox *chArchivePassword() const { return m_archivePassword; }
    QComboBox *FolderList(int index) const { return m_folders[std::size_t(index)]; }
    QComboBox *DefTabList(TLoginSecurity::ProfileKind kind) const;
    QLineEdit *CommunicationEdit(int index) const { return m_communication[std::size_t(index)]; }
    TCDSListView *gTidewire() const;
    QPushButton *btnTidewireAdd() const;
    TCDSListView *gPnrImport() const;
    QComboBox *cbEmailClient() const { return m_emailClient; }
    QComboBox *cbSignature() const { return m_signature; }
    QComboBox *cbTextMode() const { return m_textMode; }
    QGroupBox *gbSMTP() const { return m_smtpGroup; }
    QLineEdit *edUserEmail() const { return m_userEmail; }
    QLineEdit *edSMTPServer() const { return m_smtpServer; }
    QLineEdit *edSMTPPort() const { return m_smtpPort; }
    QComboBox *cbSMTPAuthType() const { return m_smtpAuthType; }
    QLineEdit *edSMTPAccount() const { return m_smtpAccount; }
    QLineEdit *edSMTPPassword() const { return m_smtpPassword; }
    QComboBox *cbSecConn() const { return m_secConn; }
    QComboBox *cbDefManager() const { return m_defManager; }
    QLineEdit *edPrivLabUserName() const { return m_privLabUserName; }
    QLineEdit *edPrivLabPassword() const { return m_privLabPassword; }

    TfrUserTidewireLogins &TidewirePage() const { return *m_tidewirePage; }
    TfrUserPnrImportSettings &PnrImportPage() const { return *m_pnrPage; }

    static constexpr int FolderCount = 4;
    static constexpr int CommunicationCount = 7;

protected:
    void ClearForm() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildUserPage();
    void buildOtherPages();
    void openNewLogin();
    /// The four saved-folder lists: the shared views of each manager, then those of `loginName`.
    void fillFolderLists(const QString &loginName);
    void loadControls();
    void storeControls();
    void applyEditRules();
    void showPasswordEdits(bool real);
    void showPasswordRules(bool shown);
    void passwordTyped();
    void updateCaps(QLineEdit *edit);
    void loginNameEdited(const QString &text);
    void emailClientChanged();
    void calendarRuleCheck();
    void secConnChanged();
    bool quickViewRefused(TLoginSecurity::ProfileKind kind);
    [[noreturn]] void refuse(const QString &text, QWidget *focus, bool error);
    /// The chosen default agent: 0 for none, -1 when typed text is not (yet) an agent.
    qint64 chosenAgent();
    /// The edited login is SYSDBA by name: its password may go to a recovery file.
    bool editingSysdba() const;
    /// The edited login is an administrator login (SYSDBA or authorization 2): it has every right.
    bool editingAdministrator() const;
    bool editingOwnLogin() const;
    /// The session's login keeps the agency's logins (TLoginSecurity::AdministersLogins).
    bool sessionKeepsLogins() const;
    void markChanged();

    const std::vector<MenuNode> &m_mainMenu;
    UserSettingsSources m_sources;
    DialogRunner m_runDialog;
    std::unique_ptr<TDMLocalUserProfile> m_dmUserAccount;
    std::unique_ptr<TdmGroupAccountClient> m_groups;
    std::unique_ptr<TLoginSecurity> m_ownedLogin;
    TLoginSecurity *m_loginSecurity = nullptr;
    bool m_isNewUser = false;
    bool m_isMyLogin = false;
    bool m_passwordChanged = false;
    bool m_smtpPasswordSet = false;
    bool m_privLabPasswordSet = false;

    QTabWidget *m_pages = nullptr;
    QWidget *m_userPage = nullptr;
    QWidget *m_profileDefaultsPage = nullptr;
    TfrUserTidewireLogins *m_tidewirePage = nullptr;
    TfrUserPnrImportSettings *m_pnrPage = nullptr;
    QLineEdit *m_loginName = nullptr;
    QLineEdit *m_dummyPassword = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_verifyPassword = nullptr;
    QLabel *m_passwordLabel = nullptr;
    QLabel *m_verifyLabel = nullptr;
    QLabel *m_capsLocked = nullptr;
    QLabel *m_passwordRules = nullptr;
    TVLProfileEdit *m_agentProfile = nullptr;
    QComboBox *m_securityLevel = nullptr;
    QPushButton *m_advanced = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_userName = nullptr;
    QLabel *m_authLabel = nullptr;
    QComboBox *m_auth = nullptr;
    QLineEdit *m_profileEmail = nullptr;
    QComboBox *m_expToEmailCal = nullptr;
    QCheckBox *m_disableAccount = nullptr;
    QCheckBox *m_archivePassword = nullptr;
    std::array<QComboBox *, FolderCount> m_folders{};
    std::array<QComboBox *, 6> m_defTabs{};
    std::array<QLineEdit *, CommunicationCount> m_communication{};
    bool m_gridLayoutsLoaded = false;
    QComboBox *m_emailClient = nullptr;
    QComboBox *m_signature = nullptr;
    QLabel *m_textModeLabel = nullptr;
    QComboBox *m_textMode = nullptr;
    QGroupBox *m_smtpGroup = nullptr;
    QLineEdit *m_userEmail = nullptr;
    QLineEdit *m_smtpServer = nullptr;
    QLineEdit *m_smtpPort = nullptr;
    QComboBox *m_smtpAuthType = nullptr;
    QLineEdit *m_smtpAccount = nullptr;
    QLineEdit *m_smtpPassword = nullptr;
    QComboBox *m_secConn = nullptr;
    QComboBox *m_defManager = nullptr;
    QLineEdit *m_privLabUserName = nullptr;
    QLineEdit *m_privLabPassword = nullptr;
};
