/*
 * Edits one login over several tab pages. SetIsNewUser or SetUserProfNo loads the profile row into
 * a TLoginSecurity object, and loadControls copies that object into the controls. Save checks the
 * input, storeControls copies the controls back into the object, and the object is written to the
 * dataset and its child tables before the updates are applied. When the session's own login is
 * edited, the object is the session's live one, and several rules depend on that. Signals fired
 * while loading are kept from counting as edits through the loading state that markChanged reads.
 */
#include "features/security/ui/tfmusersettings.h"
#include "features/security/model/securitycolumns.h"
#include "features/security/ui/usersettingsgridpages.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/security/client/tdmgroupaccountclient.h"
#include "features/security/client/tdmlocaluserprofile.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/query/client/tdmviewsclient.h"
#include "features/security/model/loginnamerules.h"
#include "features/security/client/securityadminsources.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/tdmemailsignatureclient.h"
#include "features/security/ui/loginsecuritywindows.h"
#include "features/security/ui/profiletablist.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "features/security/ui/tfmbasepromptdrive.h"
#include "features/security/ui/tfmpnrimportusersettings.h"
#include "features/security/ui/tfmtidewireuser.h"
#include "features/security/ui/tfmusersecuritylevel.h"
#include "platform/exception.h"
#include "platform/keystate.h"
#include "ui/cdslistview.h"
#include "ui/kspenviron.h"
#include "ui/messagepresenter.h"
#include "ui/tgridcolreg.h"
#include "util/lookuplist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {

using Kind = TLoginSecurity::ProfileKind;

// Position i here belongs to m_defTabs[i] and to caption i in buildOtherPages, so the three must
// keep the same order: Individual is captioned Leisure, Commercial is captioned Corporate.
constexpr Kind DefTabKinds[] = {Kind::Individual, Kind::Commercial, Kind::Vendor,
                                Kind::ServiceProvider, Kind::Other, Kind::Agent};
constexpr int QuickViewTab = 19;
// The bit of tab 19 in a tab set: 1 << 19 = 0x80000. It must change together with QuickViewTab.
constexpr quint32 QuickViewBit = 0x80000;
const QString Sysdba = QStringLiteral("SYSDBA");
// Fills the masked edit shown until a password is entered. Saving reads m_password alone, so this
// text is not stored.
const QString DummyPassword = QStringLiteral("**********");

// Stored codes of the e-mail client list, in its order.
const QStringList EmailClientCodes{QStringLiteral("M"), QStringLiteral("MAPI"), QStringLiteral("S")};

void selectByData(QComboBox *combo, qint64 value)
{
    // A value that is not in the list gives index -1, which leaves the combo without a selection.
    combo->setCurrentIndex(combo->findData(value));
}

qint64 selectedData(const QComboBox *combo, qint64 none)
{
    // Returns `none` when nothing is selected. A stored folder that no longer exists therefore
    // loads as no selection and is saved as -1 by the callers that pass -1.
    return combo->currentIndex() < 0 ? none : combo->currentData().toLongLong();
}

QString qvText(const char *text)
{
    // Looks the text up in the LoginNameRules translation context, not in that of this window.
    return QCoreApplication::translate("LoginNameRules", text);
}

QList<QPair<QString, qint64>> pairsOf(const LookupList &list)
{
    QList<QPair<QString, qint64>> pairs;
    pairs.reserve(list.count());
    for (qsizetype i = 0; i < list.count(); ++i)
        pairs.append({list.text(i), list.object(i)});
    return pairs;
}

} // namespace


UserSettingsSources UserSettingsSources::FromCache(TKSCache &cache)
{
    UserSettingsSources sources;
    // The connection, the session login and the loginNames closure all refer into the cache, so
    // the cache must outlive the sources and any window using them.
    TDMAppServerClient *connection = &cache.DMAppServerClient();
    sources.connection = connection;
    sources.myLogin = &cache.MyLogin();
    sources.security = SecurityFormSources::FromCache(cache);
    sources.euaEnabled = cache.DMLocalAppMethods().EUAEnabled();
    // Anything but 0-2 is Low, as the password policy window reads it.
    const int strength = cache.dmVelorSettings().GetPswdStrLevel();
    sources.passwordStrength = strength >= 0 && strength <= 2 ? strength : 0;
    sources.passwordRulesText = TfmLoginSecuritySettings::LevelRulesText(sources.passwordStrength);
    const SecurityAdminSources &profiles = SecurityAdminSources::instance();
    // The hook may be unset. The agent edit then gets no lookup, and loadControls shows the bare
    // profile number instead of a name.
    if (profiles.agentLookup)
        sources.agentLookup = profiles.agentLookup(cache);
    sources.signatures = pairsOf(cache.dmEmailSignature().SignatureList());
    // Read afresh: a login added meanwhile on another workstation counts too.
    sources.loginNames = [&cache] {
        TdmSelectUserProfileClient &users = cache.dmSelectUserProfile();
        users.GetMainQueryDataset().close();
        QStringList names;
        users.GetLoginNames(&names, false, true, false);
        return names;
    };
    // The grid names every stored row through the providers.
    if (profiles.supplierProviders)
        sources.supplierProviders = profiles.supplierProviders(cache);
    return sources;
}

TfmUserSettings::TfmUserSettings(const std::vector<MenuNode> &mainMenu, UserSettingsSources sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_mainMenu(mainMenu)
    , m_sources(std::move(sources))
    , m_runDialog([](QDialog &dialog) { return dialog.exec() == QDialog::Accepted; })
    , m_dmUserAccount(CreateClientDM<TDMLocalUserProfile>(m_sources.connection))
    , m_groups(CreateClientDM<TdmGroupAccountClient>(m_sources.connection))
{
    // A caller may bring its own way to archive the password; otherwise the recovery disk dialog
    // is used. Save relies on this function being set.
    if (!m_sources.archivePassword)
        m_sources.archivePassword = [](QWidget *parent, const QString &password) {
            TfmCreatePasswordRecoveryDisk dialog(parent);
            return dialog.ShowArchivePassword(password);
        };
    setObjectName(QStringLiteral("fmUserSettings"));
    setWindowTitle(tr("User Settings"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pcUserSettings"));
    buildUserPage();
    buildOtherPages();
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
    // The window closes only when Save returns true; a refused or failed save leaves it open with
    // the input intact.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The combo received its items before its signal was connected, so the visibility that depends
    // on the e-mail client has to be set once by hand.
    emailClientChanged();
    m_pages->setCurrentWidget(m_userPage);
    // removeTab takes the page out of the tabs without deleting it, so m_pnrPage stays valid for
    // the Fill and layout calls made later.
    if (m_sources.security.countryCode == TCountryCodeType::Ver_VIVARU)
        m_pages->removeTab(m_pages->indexOf(m_pnrPage));
    showPasswordEdits(false);
}

TfmUserSettings::~TfmUserSettings() = default;

void TfmUserSettings::buildUserPage()
{
    m_userPage = new QWidget;
    m_loginName = new QLineEdit;
    m_loginName->setObjectName(QStringLiteral("edLoginName"));
    m_loginName->setMaxLength(20);
    // The filter turns a typed blank into an underscore, see eventFilter.
    m_loginName->installEventFilter(this);
    connect(m_loginName, &QLineEdit::textEdited, this, &TfmUserSettings::loginNameEdited);
    m_dummyPassword = new QLineEdit(DummyPassword);
    m_dummyPassword->setEchoMode(QLineEdit::Password);
    m_dummyPassword->installEventFilter(this);
    m_password = new QLineEdit;
    m_verifyPassword = new QLineEdit;
    m_dummyPassword->setObjectName(QStringLiteral("edDummyPassword"));
    m_password->setObjectName(QStringLiteral("edPassword"));
    m_verifyPassword->setObjectName(QStringLiteral("edVerifyPassword"));
    for (QLineEdit *edit : {m_dummyPassword, m_password, m_verifyPassword}) {
        edit->setMaxLength(32);
        edit->setEchoMode(QLineEdit::Password);
    }
    // Only the two real edits get the typing handler. Text in the filler edit must not count as a
    // new password.
    for (QLineEdit *edit : {m_password, m_verifyPassword}) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, &TfmUserSettings::passwordTyped);
    }
    m_capsLocked = new QLabel(tr("CAPS LOCKED"));
    m_capsLocked->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    m_capsLocked->hide();
    m_passwordRules = new QLabel(QString(m_sources.passwordRulesText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_passwordRules->setObjectName(QStringLiteral("lbPasswordRules"));
    // Its lines are the rules, each whole: the page grows to show them.
    m_passwordRules->hide();
    m_agentProfile = new TVLProfileEdit;
    m_agentProfile->setObjectName(QStringLiteral("edAgentProfile"));
    m_agentProfile->SetProfileTypes(int(ProfileTypeValue::prAgent));
    m_agentProfile->SetAllowNew(false);
    m_agentProfile->SetMatchSingle(true);
    m_agentProfile->setMaxLength(150);
    // Without a lookup typed names cannot be resolved; loadControls and chosenAgent test for this
    // as well.
    if (m_sources.agentLookup)
        m_agentProfile->SetDataset(m_sources.agentLookup);
    m_securityLevel = new QComboBox;
    m_securityLevel->setObjectName(QStringLiteral("cbSecurityLevel"));
    m_advanced = new QPushButton(tr("Advanced"));
    connect(m_advanced, &QPushButton::clicked, this, &TfmUserSettings::btnAdvancedClick);
    m_title = new QLineEdit;
    m_title->setMaxLength(30);
    m_userName = new QLineEdit;
    m_userName->setObjectName(QStringLiteral("edUserName"));
    m_userName->setMaxLength(150);
    m_auth = new QComboBox;
    m_auth->setObjectName(QStringLiteral("cbAuth"));
    // The positions run opposite to the stored numbers: User is index 0 and stored as 1, Manager
    // is index 1 and stored as 0.
    m_auth->addItems({tr("User"), tr("Manager")});
    m_profileEmail = new QLineEdit;
    m_profileEmail->setObjectName(QStringLiteral("edUserProfileEmail"));
    m_expToEmailCal = new QComboBox;
    m_expToEmailCal->setObjectName(QStringLiteral("cbExpToEmailCal"));
    // The index itself is stored, 0 to 3, so the order must stay; calendarRuleCheck also counts on
    // Never being 0.
    m_expToEmailCal->addItems({tr("Never"), tr("All Reminders "), tr("Only Reminders set for a Time"),
                               tr("Only Reminders set with an Alarm")});
    // activated and textEdited fire for the user's own actions only, so loading a login cannot
    // bring up the message of the rule.
    connect(m_expToEmailCal, &QComboBox::activated, this, &TfmUserSettings::calendarRuleCheck);
    connect(m_profileEmail, &QLineEdit::textEdited, this, &TfmUserSettings::calendarRuleCheck);
    m_disableAccount = new QCheckBox(tr("Disable Account"));
    m_disableAccount->setObjectName(QStringLiteral("chDisableAccount"));
    m_archivePassword = new QCheckBox(tr("Create Password Recovery File"));
    // Ticked in advance but hidden. passwordTyped shows it for SYSDBA, and Save heeds it only
    // while it is visible.
    m_archivePassword->setChecked(true);
    m_archivePassword->hide();

    auto *form = new QFormLayout(m_userPage);
    form->addRow(tr("Login Name"), m_loginName);
    m_passwordLabel = new QLabel(tr("Password"));
    auto *passwordRow = new QHBoxLayout;
    passwordRow->addWidget(m_dummyPassword);
    passwordRow->addWidget(m_password);
    passwordRow->addWidget(m_capsLocked);
    form->addRow(m_passwordLabel, passwordRow);
    // Kept as a member, like the authorization label, because the label must be hidden along with
    // its edit.
    m_verifyLabel = new QLabel(tr("Verify Password"));
    form->addRow(m_verifyLabel, m_verifyPassword);
    form->addRow(QString(), m_passwordRules);
    form->addRow(tr("Agent Profile"), m_agentProfile);
    auto *levelRow = new QHBoxLayout;
    levelRow->addWidget(m_securityLevel, 1);
    levelRow->addWidget(m_advanced);
    form->addRow(tr("Security Level"), levelRow);
    form->addRow(tr("Title"), m_title);
    form->addRow(tr("User Name"), m_userName);
    m_authLabel = new QLabel(tr("Authorization"));
    form->addRow(m_authLabel, m_auth);
    form->addRow(tr("E-mail Address"), m_profileEmail);
    form->addRow(tr("Automatically Update E-mail Calendar for Uncompleted Reminders"), m_expToEmailCal);
    form->addRow(m_disableAccount);
    form->addRow(m_archivePassword);
    m_pages->addTab(m_userPage, tr("User Settings"));
}

void TfmUserSettings::buildOtherPages()
{
    auto *folders = new QWidget;
    auto *folderForm = new QFormLayout(folders);
    // The order is fixed: fillFolderLists, loadControls and storeControls address the four folder
    // lists by these positions.
    const char *folderCaptions[] = {QT_TR_NOOP("Profile"), QT_TR_NOOP("Activity"), QT_TR_NOOP("Res Card"),
                                    QT_TR_NOOP("Inventory")};
    for (int i = 0; i < FolderCount; ++i) {
        m_folders[std::size_t(i)] = new QComboBox;
        folderForm->addRow(tr(folderCaptions[i]), m_folders[std::size_t(i)]);
    }
    m_pages->addTab(folders, tr("Query Folder Defaults"));

    m_profileDefaultsPage = new QWidget;
    auto *tabForm = new QFormLayout(m_profileDefaultsPage);
    const char *tabCaptions[] = {QT_TR_NOOP("Leisure"), QT_TR_NOOP("Corporate"), QT_TR_NOOP("Vendor"),
                                 QT_TR_NOOP("Service Provider"), QT_TR_NOOP("Other"), QT_TR_NOOP("Agent")};
    for (int i = 0; i < 6; ++i) {
        m_defTabs[std::size_t(i)] = new QComboBox;
        tabForm->addRow(tr(tabCaptions[i]), m_defTabs[std::size_t(i)]);
    }
    // Quick View is checked for these two kinds only. The signal reacts to the user's choice, not
    // to loading.
    for (Kind kind : {Kind::Individual, Kind::Commercial}) {
        QComboBox *list = DefTabList(kind);
        connect(list, &QComboBox::activated, this, [this, kind] { quickViewRefused(kind); });
    }
    m_pages->addTab(m_profileDefaultsPage, tr("Profile Defaults"));

    auto *communication = new QWidget;
    auto *commForm = new QFormLayout(communication);
    const char *commCaptions[] = {QT_TR_NOOP("Country Code"), QT_TR_NOOP("Area Code"),
                                  QT_TR_NOOP("Phone Description"), QT_TR_NOOP("FAX Description"),
                                  QT_TR_NOOP("E-mail Description"), QT_TR_NOOP("Web Site Description"),
                                  QT_TR_NOOP("Social Media Description")};
    for (int i = 0; i < CommunicationCount; ++i) {
        m_communication[std::size_t(i)] = new QLineEdit;
        // Positions 0 and 1 are the country and area code, limited to 5 characters. loadControls
        // and storeControls use the same seven positions.
        if (i < 2)
            m_communication[std::size_t(i)]->setMaxLength(5);
        commForm->addRow(tr(commCaptions[i]), m_communication[std::size_t(i)]);
    }
    m_pages->addTab(communication, tr("Communication Defaults"));

    // Dialogs opened from the grid pages go through m_runDialog as it is at the time of the call,
    // so a runner set later applies to them too. Their edits are reported through markChanged.
    const TfrUserSettingsGridPage::Context context{[this](QDialog &dialog) { return m_runDialog(dialog); },
                                                   [this] { markChanged(); }};
    // This page and the next work on datasets of m_dmUserAccount, the same object whose
    // ApplyUpdates Save calls.
    m_tidewirePage = new TfrUserTidewireLogins(m_dmUserAccount->cdsTidewire(), m_sources.supplierProviders, context);
    m_pages->addTab(m_tidewirePage, tr("Tide Wire"));
    m_pnrPage = new TfrUserPnrImportSettings(m_dmUserAccount->cdsPNRImport(), context);
    m_pages->addTab(m_pnrPage, tr("PNR Import"));

    auto *email = new QWidget;
    m_emailClient = new QComboBox;
    m_emailClient->setObjectName(QStringLiteral("cbEmailClient"));
    // The order matches EmailClientCodes: index 0 is M, 1 is MAPI and 2 is S. emailClientChanged
    // tests for 1 and 2.
    m_emailClient->addItems({tr("Outlook/MAPI Client"), tr("MAPI Only Client"), tr("SMTP Client")});
    connect(m_emailClient, &QComboBox::currentIndexChanged, this, &TfmUserSettings::emailClientChanged);
    m_signature = new QComboBox;
    // The blank entry carries number 0, the value storeControls also uses when nothing is
    // selected.
    m_signature->addItem(QString(), qint64(0));
    for (const auto &[name, number] : m_sources.signatures)
        m_signature->addItem(name, number);
    m_textMode = new QComboBox;
    m_textMode->addItems({tr("Formatted Text"), tr("Document Template"), tr("Raw HTML"), tr("Plain Text Only")});
    m_smtpGroup = new QGroupBox(tr("User Login SMTP Settings"));
    m_userEmail = new QLineEdit;
    m_userEmail->setObjectName(QStringLiteral("edUserEmail"));
    m_smtpServer = new QLineEdit;
    m_smtpServer->setObjectName(QStringLiteral("edSMTPServer"));
    m_smtpPort = new QLineEdit(QStringLiteral("25"));
    m_smtpPort->setObjectName(QStringLiteral("edSMTPPort"));
    m_smtpAuthType = new QComboBox;
    m_smtpAuthType->setObjectName(QStringLiteral("cbSMTPAuthType"));
    // Stored as a letter: index 0 as D, index 1 as N.
    m_smtpAuthType->addItems({tr("Default"), tr("None")});
    m_smtpAccount = new QLineEdit;
    m_smtpAccount->setObjectName(QStringLiteral("edSMTPAccount"));
    m_smtpPassword = new QLineEdit;
    m_smtpPassword->setObjectName(QStringLiteral("edSMTPPassword"));
    m_smtpPassword->setEchoMode(QLineEdit::Password);
    m_secConn = new QComboBox;
    m_secConn->setObjectName(QStringLiteral("cbSecConn"));
    m_secConn->addItems({tr("None"), tr("TLS, if available"), tr("TLS"), tr("SSL")});
    // Connected to activated, so loading a login does not run the port rule and a stored port is
    // left as it is.
    connect(m_secConn, &QComboBox::activated, this, &TfmUserSettings::secConnChanged);
    auto *smtpForm = new QFormLayout(m_smtpGroup);
    smtpForm->addRow(tr("From E-mail Address"), m_userEmail);
    smtpForm->addRow(QString(), new QLabel(tr("e.g. agent@youragency.com")));
    smtpForm->addRow(tr("Outgoing Mail Server (SMTP)"), m_smtpServer);
    smtpForm->addRow(tr("Port"), m_smtpPort);
    smtpForm->addRow(tr("Secure Connection"), m_secConn);
    smtpForm->addRow(tr("Authentication Type"), m_smtpAuthType);
    smtpForm->addRow(tr("E-mail Account Login"), m_smtpAccount);
    smtpForm->addRow(tr("Password"), m_smtpPassword);
    auto *emailForm = new QFormLayout(email);
    emailForm->addRow(tr("Default E-mail Client"), m_emailClient);
    emailForm->addRow(tr("Default Signature"), m_signature);
    m_textModeLabel = new QLabel(tr("Default Mode"));
    emailForm->addRow(m_textModeLabel, m_textMode);
    emailForm->addRow(m_smtpGroup);
    m_pages->addTab(email, tr("E-mail Settings"));

    auto *manager = new QWidget;
    m_defManager = new QComboBox;
    // The number is stored, not the position, so the display order is free: Dashboard comes first
    // although its number is 6.
    const std::pair<const char *, int> managers[] = {{QT_TR_NOOP("Dashboard"), 6}, {QT_TR_NOOP("Home"), 0},
                                                     {QT_TR_NOOP("Profiles"), 1}, {QT_TR_NOOP("Activities"), 2},
                                                     {QT_TR_NOOP("Res Cards"), 3}, {QT_TR_NOOP("Inventory"), 4},
                                                     {QT_TR_NOOP("Internet"), 5}};
    for (const auto &[caption, number] : managers)
        m_defManager->addItem(tr(caption), number);
    m_privLabUserName = new QLineEdit;
    m_privLabUserName->setMaxLength(80);
    m_privLabPassword = new QLineEdit;
    m_privLabPassword->setMaxLength(80);
    m_privLabPassword->setEchoMode(QLineEdit::Password);
    auto *home = new QGroupBox(tr("Home Login Settings"));
    auto *homeForm = new QFormLayout(home);
    homeForm->addRow(tr("User Name"), m_privLabUserName);
    homeForm->addRow(tr("Password"), m_privLabPassword);
    auto *managerForm = new QFormLayout(manager);
    managerForm->addRow(tr("Login Default Manager"), m_defManager);
    managerForm->addRow(home);
    m_pages->addTab(manager, tr("Manager Defaults"));
}

QComboBox *TfmUserSettings::DefTabList(Kind kind) const
{
    // Finds the list by its kind's position in DefTabKinds. A kind that is not in the table gives
    // null; the callers here pass Individual and Commercial, which are.
    for (std::size_t i = 0; i < std::size(DefTabKinds); ++i)
        if (DefTabKinds[i] == kind)
            return m_defTabs[i];
    return nullptr;
}

// ---------------------------------------------------------------------------
// Opening

bool TfmUserSettings::sessionKeepsLogins() const
{
    // Without a session login the answer is no. The result decides whether authorization, agent
    // and rights may be changed and saved.
    return m_sources.myLogin && m_sources.myLogin->AdministersLogins();
}

bool TfmUserSettings::editingAdministrator() const
{
    // Asks about the login being edited, not about the session's user.
    return m_loginSecurity && m_loginSecurity->IsAdministratorLogin();
}

bool TfmUserSettings::editingSysdba() const
{
    // Goes by the name, whatever its case. Only the password archive depends on this; the limits
    // on rights follow editingAdministrator.
    return m_loginSecurity && m_loginSecurity->LoginName().compare(Sysdba, Qt::CaseInsensitive) == 0;
}

bool TfmUserSettings::editingOwnLogin() const
{
    // Compares the objects, not the names: SetUserProfNo points m_loginSecurity at the session's
    // object when the own login is opened.
    return m_loginSecurity && m_sources.myLogin && m_loginSecurity == m_sources.myLogin;
}

void TfmUserSettings::showPasswordEdits(bool real)
{
    // The flag moves with the edits. A new login starts with it set, so Save insists on a
    // password; an existing one starts without it, and Save leaves the password alone.
    m_passwordChanged = real;
    m_dummyPassword->setVisible(!real);
    m_password->setVisible(real);
    m_verifyPassword->setVisible(real);
    m_verifyLabel->setVisible(real);
    showPasswordRules(real);
    if (!real) {
        // clear does not emit textEdited, so passwordTyped does not run and the flag stays false.
        m_password->clear();
        m_verifyPassword->clear();
    }
}

void TfmUserSettings::showPasswordRules(bool shown)
{
    // Without the database's own users no strength test is made, so there are no rules to state.
    m_passwordRules->setVisible(shown && m_sources.euaEnabled && !m_sources.passwordRulesText.isEmpty());
}

void TfmUserSettings::SetIsNewUser(bool isNew)
{
    m_isNewUser = isNew;
    // The name can be typed for a new login only, and storeControls likewise sets it only then.
    m_loginName->setReadOnly(!isNew);
    QPalette palette = m_loginName->palette();
    palette.setColor(QPalette::Base, isNew ? UnchangedColor() : ReadOnlyColor());
    m_loginName->setPalette(palette);
    showPasswordEdits(isNew);
    // A new login is loaded right away. For an existing one only the edits are prepared, and
    // SetUserProfNo has to follow.
    if (isNew)
        openNewLogin();
}

void TfmUserSettings::openNewLogin()
{
    m_ownedLogin = std::make_unique<TLoginSecurity>();
    m_loginSecurity = m_ownedLogin.get();
    m_loginSecurity->SetConnection(m_sources.connection);
    m_dmUserAccount->LoadUserProfile(false, -1);
    // The row is posted before the controls are loaded, because loadControls resets the form and
    // stops when the dataset is empty.
    m_dmUserAccount->MainCDS().post();
    // The new login starts from a copy of the session's login. SetNewUser comes after the copy, so
    // what it sets is not overwritten.
    m_loginSecurity->AssignFromLoginSecurity(m_sources.myLogin);
    m_loginSecurity->SetNewUser();
    loadControls();
}

void TfmUserSettings::SetUserProfNo(qint64 userProfileNo)
{
    m_dmUserAccount->LoadUserProfile(true, userProfileNo);
    DataSet &row = m_dmUserAccount->MainCDS();
    // Leaves m_loginSecurity untouched when the profile is gone; the caller has to handle the
    // exception.
    if (row.isEmpty())
        throw Exception(tr("User name not found!"));
    const QString login = row.fieldByName(SecurityTables::UserProfileCols::loginName).asString();
    // For the own login the session's object is edited directly and any owned one is dropped, so
    // saved changes reach the running session. Other logins get an object of their own, prepared
    // from the session's login and then loaded from the row.
    if (m_sources.myLogin && login.compare(m_sources.myLogin->LoginName(), Qt::CaseInsensitive) == 0) {
        m_ownedLogin.reset();
        m_loginSecurity = m_sources.myLogin;
    } else {
        m_ownedLogin = std::make_unique<TLoginSecurity>();
        m_loginSecurity = m_ownedLogin.get();
        m_loginSecurity->SetConnection(m_sources.connection);
        m_loginSecurity->AssignFromLoginSecurity(m_sources.myLogin);
    }
    m_loginSecurity->LoadFromDataset(row, &m_dmUserAccount->cdsUserItems(), &m_dmUserAccount->cdsUserAgents());
    // The row only tells whether a secret is stored. The flags choose the "(kept)" hint in
    // loadControls.
    m_smtpPasswordSet = row.fieldByName(QStringLiteral("SMTPACCOUNTPASSWORDSET")).asString() == u'Y';
    m_privLabPasswordSet = row.fieldByName(QStringLiteral("PRIVLABWEBPASSWORDSET")).asString() == u'Y';
    loadControls();
    if (m_isMyLogin) {
        // Without the database's own users the password is kept elsewhere and is not changed here.
        m_dummyPassword->setEnabled(m_sources.euaEnabled);
        // With this edit disabled too, eventFilter does not swap the filler for it, so no password
        // can be typed.
        m_password->setEnabled(m_sources.euaEnabled);
        if (!m_sources.euaEnabled) {
            QPalette palette = m_dummyPassword->palette();
            palette.setColor(QPalette::Base, ReadOnlyColor());
            m_dummyPassword->setPalette(palette);
        }
    }
}

qint64 TfmUserSettings::UserProfNo() const
{
    return m_dmUserAccount->MainCDS().fieldByName(SecurityTables::UserProfileCols::userProfileNo).asLargeInt();
}

void TfmUserSettings::PrepareMyLogin()
{
    SetIsNewUser(false);
    // Must be set before SetUserProfNo, which reads it to decide on the password edits. A session
    // login must exist here.
    m_isMyLogin = true;
    SetUserProfNo(m_sources.myLogin->UserProfileNo());
}

void TfmUserSettings::ClearForm()
{
    TfmKSBase::ClearForm();
    // Index 0 is Custom, the entry loadControls adds ahead of the groups.
    m_securityLevel->setCurrentIndex(0);
    m_agentProfile->SetProfileNo(0);
}

void TfmUserSettings::fillFolderLists(const QString &loginName)
{
    // Manager and view type of the profile, activity, res card and inventory folders.
    constexpr std::pair<int, int> FolderKinds[FolderCount] = {{0, 100}, {1, 200}, {2, 300}, {6, 500}};
    const std::unique_ptr<TdmViewsClient> views = CreateClientDM<TdmViewsClient>(m_sources.connection);
    for (int i = 0; i < FolderCount; ++i) {
        const auto [manager, type] = FolderKinds[i];
        QComboBox *folders = m_folders[std::size_t(i)];
        // Runs on every load, so old entries go first. Shared folders precede personal ones, and
        // each carries its number as data for selectByData to find.
        folders->clear();
        LookupList shared;
        views->GetGlobalSavedFolderNames(manager, type, shared);
        for (qsizetype f = 0; f < shared.count(); ++f)
            folders->addItem(tr("Global") + QStringLiteral(": ") + shared.text(f), shared.object(f));
        // A login not named yet owns no views (an empty name would list the shared ones again).
        if (loginName.isEmpty())
            continue;
        LookupList personal;
        views->GetPersonalSavedFolderNames(manager, type, loginName, personal);
        for (qsizetype f = 0; f < personal.count(); ++f)
            folders->addItem(tr("Personal") + QStringLiteral(": ") + personal.text(f), personal.object(f));
    }
}

void TfmUserSettings::loadControls()
{
    // Held until the method returns, so that signals from filling the controls are not taken for
    // edits by markChanged.
    LoadingScope loading(*this);
    TLoginSecurity &login = *m_loginSecurity;
    m_securityLevel->clear();
    // Entry 0 with number 0 stands for rights of the login's own, without a group. Code here and
    // in btnAdvancedClick relies on it being first.
    m_securityLevel->addItem(tr("Custom"), qint64(0));
    m_groups->LoadGroupAccounts();
    DataSet &groups = m_groups->GetMainQueryDataset();
    for (groups.first(); !groups.eof(); groups.next())
        m_securityLevel->addItem(groups.fieldByName(SecurityTables::GroupSecurityCols::NAME).asString(),
                                 groups.fieldByName(SecurityTables::GroupSecurityCols::GROUPSECURITYNO).asLargeInt());
    for (std::size_t i = 0; i < std::size(DefTabKinds); ++i) {
        LookupList tabs;
        // Only the tabs this login may see are offered. A stored default outside that set finds no
        // entry below and leaves the list unselected.
        FillProfileTabList(tabs, login.ProfTabs(DefTabKinds[i]), TLoginSecurity::MyPrivateLabelNo());
        m_defTabs[i]->clear();
        for (qsizetype t = 0; t < tabs.count(); ++t)
            m_defTabs[i]->addItem(tabs.text(t), tabs.object(t));
    }
    fillFolderLists(login.LoginName());
    // The lists above are filled either way; without a row there are no values to show.
    if (m_dmUserAccount->MainCDS().isEmpty()) {
        ResetForm();
        return;
    }

    m_loginName->setText(login.LoginName());
    m_userName->setText(login.UserName());
    m_title->setText(login.Title());
    const bool sysdbaRow = editingAdministrator();
    // Stored 0 is Manager, index 1; every other number shows as User, index 0.
    m_auth->setCurrentIndex(login.AuthorizationNo() == 0 ? 1 : 0);
    m_auth->setEnabled(sessionKeepsLogins());
    m_authLabel->setVisible(!sysdbaRow);
    m_auth->setVisible(!sysdbaRow);
    selectByData(m_securityLevel, sysdbaRow ? 0 : login.GroupSecurity_LinkNo());
    // The stored group may be missing from the list. If number 12 is not found the combo has index
    // -1, and Custom is shown instead.
    if (m_securityLevel->currentIndex() < 0)
        m_securityLevel->setCurrentIndex(0);
    // Neither an administrator login nor the own login can have its level or enabled state
    // changed. storeControls looks at whether the level combo is enabled and then leaves both
    // values alone.
    const bool rightsEditable = !sysdbaRow && !editingOwnLogin();
    m_securityLevel->setEnabled(rightsEditable);
    m_disableAccount->setEnabled(rightsEditable);
    m_disableAccount->setChecked(rightsEditable && !login.LoginEnabled());
    m_agentProfile->setEnabled(sessionKeepsLogins());
    const qint64 agent = login.DefAgentProfile_LinkNo();
    // With no lookup the number cannot be turned into a name, so the number itself is shown as
    // text and the link is kept.
    if (agent > 0 && !m_sources.agentLookup) {
        m_agentProfile->SetProfileNameAndNo(QString::number(agent), agent);
    } else {
        try {
            m_agentProfile->SetProfileNo(agent);
        } catch (const Exception &) {
            // The stored agent profile is gone: the login has no default agent until one is chosen.
            m_agentProfile->SetProfileNo(0);
        }
    }
    m_profileEmail->setText(login.UserProfileEmail());
    const int calendar = login.ExportToEmailCalendar();
    // A number outside 0 to 3 shows as Never.
    m_expToEmailCal->setCurrentIndex(calendar >= 0 && calendar <= 3 ? calendar : 0);

    const int folders[] = {login.DefProfQuery(), login.DefActQuery(), login.DefResCardQuery(), login.DefInvenQuery()};
    for (int i = 0; i < FolderCount; ++i)
        selectByData(m_folders[std::size_t(i)], folders[i]);
    // Must come after the lists were filled above, since the selection searches their data.
    for (std::size_t i = 0; i < std::size(DefTabKinds); ++i)
        selectByData(m_defTabs[i], login.DefProfTab(DefTabKinds[i]));
    const QString communication[] = {login.CountryCode(),  login.AreaCode(),   login.DefPhoneDesc(),
                                     login.DefFaxDesc(),   login.DefEmailDesc(), login.DefWebDesc(),
                                     login.DefSocialMediaDesc()};
    for (int i = 0; i < CommunicationCount; ++i)
        m_communication[std::size_t(i)]->setText(communication[i]);

    const int client = int(EmailClientCodes.indexOf(login.DefEmailClient()));
    // An unknown code gives -1 from indexOf and shows the first client.
    m_emailClient->setCurrentIndex(client < 0 ? 0 : client);
    selectByData(m_signature, login.DefEmailSignature());
    // A mode outside 0 to 3 shows no selection and is stored as 0 on saving.
    m_textMode->setCurrentIndex(login.DefSMTPMode() >= 0 && login.DefSMTPMode() <= 3 ? login.DefSMTPMode() : -1);
    m_userEmail->setText(login.AgentEmail());
    m_smtpServer->setText(login.SMTPHostAddr());
    m_smtpPort->setText(login.SMTPPort().isEmpty() ? QStringLiteral("25") : login.SMTPPort());
    const QString loginType = login.SMTPLoginType();
    // D and S both show as Default, anything else as None. Saving writes D or N, so a stored S
    // becomes D.
    m_smtpAuthType->setCurrentIndex(loginType == u'D' || loginType == u'S' ? 0 : 1);
    m_smtpAccount->setText(login.SMTPLoginName());
    // Secrets are not loaded: the edit starts empty and says whether one is kept.
    m_smtpPassword->clear();
    m_smtpPassword->setPlaceholderText(m_smtpPasswordSet ? tr("(kept)") : QString());
    const int secConn = login.SMTPSecConnection();
    m_secConn->setCurrentIndex(secConn >= 0 && secConn <= 3 ? secConn : 0);
    selectByData(m_defManager, login.DefManagerTab());
    m_privLabUserName->setText(login.PrivLabWebUserName());
    m_privLabPassword->clear();
    m_privLabPassword->setPlaceholderText(m_privLabPasswordSet ? tr("(kept)") : QString());
    // Called directly because setCurrentIndex emits nothing when the index stays the same, and the
    // visible fields must match this login in any case.
    emailClientChanged();
    m_tidewirePage->Fill();
    m_pnrPage->Fill();
    // Last step, so the record starts out unchanged whatever the filling did.
    SetRecordChanged(false);
}

// ---------------------------------------------------------------------------
// Editing rules

void TfmUserSettings::markChanged()
{
    // The one gate for edits from all pages: while a record is loading nothing counts as a change.
    if (LoadingRecord() == 0)
        SetRecordChanged(true);
}

bool TfmUserSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_loginName && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The blank is replaced and the key event swallowed, so typing ANN LEE gives ANN_LEE. A
        // read-only name is left to the normal handling.
        if (key->text() == QStringLiteral(" ") && !m_loginName->isReadOnly()) {
            m_loginName->insert(QStringLiteral("_"));
            loginNameEdited(m_loginName->text());
            return true;
        }
    }
    if (watched == m_dummyPassword && event->type() == QEvent::FocusIn && m_dummyPassword->isEnabled()
        && m_password->isEnabled()) {
        // Entering the filler edit swaps in the real one and hands it the focus. m_passwordChanged
        // stays false, so merely passing through changes nothing; the first typed character sets
        // it.
        m_dummyPassword->hide();
        m_password->show();
        showPasswordRules(true);
        m_password->setFocus();
    }
    if (watched == m_password || watched == m_verifyPassword) {
        auto *edit = static_cast<QLineEdit *>(watched);
        // Key releases are watched too, so the label follows when Caps Lock is pressed while the
        // edit has the focus.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::KeyRelease)
            updateCaps(edit);
        else if (event->type() == QEvent::FocusOut) {
            m_capsLocked->hide();
            // An edit left empty without typing goes back to the filler. Once something was typed
            // it stays, even if emptied again, and Save then reports the blank password.
            if (watched == m_password && m_password->text().isEmpty() && !m_passwordChanged) {
                m_password->hide();
                m_dummyPassword->show();
                showPasswordRules(false);
            }
        }
    }
    // The password branches only observe; the edit still gets its event.
    return TfmKSBase::eventFilter(watched, event);
}

void TfmUserSettings::updateCaps(QLineEdit *)
{
    m_capsLocked->setVisible(KeyState::CapsLockOn());
}

void TfmUserSettings::loginNameEdited(const QString &text)
{
    const QString upper = text.toUpper();
    if (upper != text) {
        // setText moves the cursor to the end, so it is put back. Typing b between A and C gives
        // AbC with the cursor at 2, then ABC with the cursor still at 2. setText does not emit
        // textEdited, so the slot is not entered again.
        const int cursor = m_loginName->cursorPosition();
        m_loginName->setText(upper);
        m_loginName->setCursorPosition(cursor);
    }
    markChanged();
}

void TfmUserSettings::passwordTyped()
{
    if (LoadingRecord() > 0)
        return;
    m_passwordChanged = true;
    // For an existing login the second edit appears only now, because only a typed password needs
    // to be verified.
    m_verifyPassword->show();
    m_verifyLabel->show();
    m_archivePassword->setVisible(editingSysdba() && !m_password->isReadOnly());
    markChanged();
}

void TfmUserSettings::emailClientChanged()
{
    const int client = m_emailClient->currentIndex();
    // Only the SMTP client, index 2, needs the server fields; the MAPI Only client, index 1, has
    // no text mode to choose.
    m_smtpGroup->setVisible(client == 2);
    m_textModeLabel->setVisible(client != 1);
    m_textMode->setVisible(client != 1);
    markChanged();
}

void TfmUserSettings::calendarRuleCheck()
{
    markChanged();
    // Any reminder option but Never needs an address. The rule runs from both sides: when an
    // option is picked and when the address is edited, so clearing the address also resets the
    // option.
    if (m_expToEmailCal->currentIndex() <= 0 || !m_profileEmail->text().trimmed().isEmpty())
        return;
    MessagePresenter::instance().showInformation(
        this, tr("User must have an E-mail address in order to use Update E-mail Calendar option.  Update E-mail "
                 "Calendar option will be set to Never."));
    // A change made in code does not emit activated, so the check does not run a second time.
    m_expToEmailCal->setCurrentIndex(0);
}

void TfmUserSettings::secConnChanged()
{
    const QString port = m_smtpPort->text().trimmed();
    // Only an empty or standard port is replaced: None turns 465 into 25, and a secure choice
    // turns 25 into 465. A port such as 587 is kept either way.
    if (m_secConn->currentIndex() == 0) {
        if (port.isEmpty() || port == QStringLiteral("465"))
            m_smtpPort->setText(QStringLiteral("25"));
    } else if (port.isEmpty() || port == QStringLiteral("25")) {
        m_smtpPort->setText(QStringLiteral("465"));
    }
    markChanged();
}

bool TfmUserSettings::quickViewRefused(Kind kind)
{
    QComboBox *list = DefTabList(kind);
    // Fine unless tab 19 is selected while its bit is missing from the login's tab set. Then the
    // choice is taken back, the page is shown and true tells the caller that a message has
    // appeared.
    if (selectedData(list, -1) != QuickViewTab || (m_loginSecurity->ProfTabs(kind).bits() & QuickViewBit))
        return false;
    list->setCurrentIndex(-1);
    m_pages->setCurrentWidget(m_profileDefaultsPage);
    list->setFocus();
    MessagePresenter::instance().showInformation(
        this, tr("Quick View is not allowed for this login because it has been removed as an available option for "
                 "this login.")
                  + u'\n'
                  + tr("Go to User Settings/Security Level/Advanced/Profile Tabs and make sure Quick View is added "
                       "for the appropriate profile type."));
    return true;
}

void TfmUserSettings::btnAdvancedClick()
{
    SecurityFormSources sources = m_sources.security;
    TfmUserSecurityLevel dialog(m_mainMenu, sources, this);
    dialog.setWindowTitle(dialog.windowTitle() + QStringLiteral(" (") + m_loginName->text() + u')');
    const qint64 group = selectedData(m_securityLevel, 0);
    TLoginSecurity groupRights;
    TLoginSecurity *shown = m_loginSecurity;
    // With a group chosen, the dialog shows a temporary object holding the group's flags together
    // with the login's name and agents. The login itself is not touched unless something is
    // accepted.
    if (group > 0) {
        groupRights.SetConnection(m_sources.connection);
        groupRights.AssignFromLoginSecurity(m_sources.myLogin);
        groupRights.SetAgentsAllowed(m_loginSecurity->AgentsAllowed());
        groupRights.SetLoginName(m_loginSecurity->LoginName());
        m_groups->LoadGroupAccount(group);
        groupRights.LoadFlagsFromGroupTable(group, m_groups->cdsGroupItems());
        shown = &groupRights;
    }
    dialog.InitializeSecurityForm(*shown);
    dialog.LoadFromSecurity(*shown);
    // An administrator login's rights can be looked at, but nothing from the dialog is taken over.
    if (!m_runDialog(dialog) || editingAdministrator())
        return;
    // Changed group rights no longer match the group, so they are stored with the login and the
    // level goes to Custom. With group 5 shown and one box changed, the combo ends at index 0 with
    // number 0. With Custom already chosen, OK saves in any case.
    if (dialog.ChangedSettings() || group <= 0) {
        dialog.SaveToSecurity(*m_loginSecurity);
        m_securityLevel->setCurrentIndex(0);
        markChanged();
    }
    // The agents belong to the login and not to the group, so a change to them alone keeps the
    // chosen group.
    if (dialog.AgentRightsChanged()) {
        dialog.SaveAgentRightsToSecurity(*m_loginSecurity);
        markChanged();
    }
    // The new rights may have removed Quick View. The second kind is checked only if the first
    // passed, so at most one message appears.
    quickViewRefused(Kind::Individual) || quickViewRefused(Kind::Commercial);
}

// ---------------------------------------------------------------------------
// Supplier logins and PNR import settings

TCDSListView *TfmUserSettings::gTidewire() const
{
    return m_tidewirePage->Grid();
}

QPushButton *TfmUserSettings::btnTidewireAdd() const
{
    return m_tidewirePage->AddButton();
}

TCDSListView *TfmUserSettings::gPnrImport() const
{
    return m_pnrPage->Grid();
}

void TfmUserSettings::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // The stored layout is read on the first show only; a later show keeps the widths as they are.
    if (m_gridLayoutsLoaded)
        return;
    const TKSEnvironment *environment = KSPEnviron();
    const bool user = environment && !environment->LoginName().isEmpty();
    m_tidewirePage->LoadLayout(user ? environment->GetUSERTWGRIDREGKEY() : QString());
    m_pnrPage->LoadLayout(user ? environment->GetUSERPNRGRIDREGKEY() : QString());
    m_gridLayoutsLoaded = true;
}

void TfmUserSettings::hideEvent(QHideEvent *event)
{
    const TKSEnvironment *environment = KSPEnviron();
    // Saving needs a layout that was loaded, or default widths would replace the stored ones, and
    // a login name for the key.
    if (m_gridLayoutsLoaded && environment && !environment->LoginName().isEmpty()) {
        m_tidewirePage->SaveLayout(environment->GetUSERTWGRIDREGKEY());
        m_pnrPage->SaveLayout(environment->GetUSERPNRGRIDREGKEY());
    }
    TfmKSBase::hideEvent(event);
}

// ---------------------------------------------------------------------------
// Saving

void TfmUserSettings::refuse(const QString &text, QWidget *focus, bool error)
{
    if (error)
        MessagePresenter::instance().showError(this, text);
    else
        MessagePresenter::instance().showInformation(this, text);
    // The fields refused by Save are all on this page, and a field on a hidden page could not take
    // the focus.
    m_pages->setCurrentWidget(m_userPage);
    if (focus && focus->isEnabled())
        focus->setFocus();
    // Leaves Save's checks at once. The message has been shown by now, so the catch there just
    // returns false.
    throw Exception(text);
}

qint64 TfmUserSettings::chosenAgent()
{
    // Three results: 0 for an empty edit, -1 for text without a usable agent, otherwise the
    // profile number. Save refuses -1 but accepts 0 unless the login's restrictions need an agent.
    if (m_agentProfile->text().trimmed().isEmpty())
        return 0;
    if (m_agentProfile->IsInvalid() && m_sources.agentLookup) {
        // The text may have been typed without being looked up yet, so it is resolved now and
        // judged again below.
        try {
            m_agentProfile->ResolveText();
        } catch (const Exception &) {
            return -1;
        }
    }
    return m_agentProfile->IsInvalid() || m_agentProfile->Value() <= 0 ? -1 : m_agentProfile->Value();
}

bool TfmUserSettings::Save()
{
    // Works in two stages: this block only checks and ends with false on the first refusal; the
    // login object and dataset are written only after it has passed.
    try {
        const QString name = m_loginName->text();
        if (LoginNameRules::IsReserved(name))
            refuse(name + qvText(LoginNameRules::ReservedSuffix), m_loginName, true);
        if (!LoginNameRules::IsWellFormed(name))
            refuse(tr("Invalid Login name. Please re-enter Login name."), m_loginName, false);
        // The name of an existing login cannot change, so only a new one is compared, without
        // regard to case: SMITH is refused if Smith exists.
        if (m_isNewUser && m_sources.loginNames) {
            for (const QString &existing : m_sources.loginNames())
                if (existing.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                    refuse(tr("Login Name already exists"), m_loginName, false);
        }
        const qint64 agent = chosenAgent();
        if (agent < 0) {
            // Several agents match: the drop-down list is open for the choice.
            if (m_agentProfile->List() && m_agentProfile->List()->isVisible())
                return false;
            refuse(tr("No Matching Agent Profiles Found."), m_agentProfile, false);
        }
        const TLoginSecurity &login = *m_loginSecurity;
        // A login limited to its own records is tied to them through its agent, so leaving the
        // agent empty is refused here.
        if ((login.ViewOwnActivitiesOnly() == 2 || login.ViewOwnProfilesOnly() || login.ViewOwnResCardsOnly())
            && agent <= 0)
            refuse(tr("Primary Agent must be assigned because this login is only allowed to view their own "
                      "Profiles, Activities, and/or Res Cards."),
                   m_agentProfile, false);
        // True from the start for a new login, otherwise only after typing, so an untouched
        // password is not tested.
        if (m_passwordChanged) {
            if (m_password->text().trimmed().isEmpty())
                refuse(tr("%1 cannot be blank.").arg(m_passwordLabel->text()), m_password, false);
            if (m_password->text() != m_verifyPassword->text())
                refuse(tr("Password mismatched. Please re-type password."), m_password, false);
            if (m_sources.euaEnabled) {
                try {
                    // Failure is reported by an exception. The name is passed trimmed and in
                    // capitals, and refuse then throws out of this handler into the outer catch.
                    m_dmUserAccount->CheckPasswordStrength(name.trimmed().toUpper(), m_password->text(),
                                                           m_sources.passwordStrength);
                } catch (const std::exception &) {
                    refuse(tr("Your new password failed the Password Strength Test") + QStringLiteral("\n\n")
                               + m_sources.passwordRulesText,
                           m_password, true);
                }
            }
        }
    } catch (const Exception &) {
        return false;
    }

    const QString newPassword = m_password->text();
    const bool passwordChanged = m_passwordChanged;
    try {
        // Values go from the controls to the login object and from there to the row, so this must
        // run before SaveToDataset.
        storeControls();
        DataSet &row = m_dmUserAccount->MainCDS();
        row.edit();
        m_loginSecurity->SaveToDataset(row);
        // Untyped secrets stay as stored; SaveToDataset hands over only what was typed.
        if (passwordChanged)
            row.fieldByName(SecurityTables::UserProfileCols::loginPassword).setAsString(newPassword);
        row.post();
        const qint64 userProfileNo = row.fieldByName(SecurityTables::UserProfileCols::userProfileNo).asLargeInt();
        // The child tables need the profile number from the row. They are written only when the
        // session may administer logins and the edited one is not an administrator.
        if (!editingAdministrator() && sessionKeepsLogins()) {
            m_loginSecurity->SaveToUserAgentsTable(userProfileNo, m_dmUserAccount->cdsUserAgents());
            m_loginSecurity->SaveFlagsToUserTable(userProfileNo, m_dmUserAccount->cdsUserItems());
        }
        const Field &agentField = row.fieldByName(SecurityTables::UserProfileCols::KSPDefAgentProfile_LinkNo);
        // Read from the row before the updates go out; a missing agent becomes -1, as in
        // storeControls.
        const qint64 agent = agentField.isNull() ? -1 : agentField.asLargeInt();
        // Blocks input while the updates are sent. The inner handler enables the window again and
        // rethrows, so the outer one can show the error and focus the password in a usable window.
        setEnabled(false);
        try {
            m_dmUserAccount->ApplyUpdates(objectName());
        } catch (...) {
            setEnabled(true);
            throw;
        }
        setEnabled(true);
        m_loginSecurity->SetPasswordChanged(false);
        // The running session takes over the agent from the saved row, and its logo is refreshed
        // to match.
        if (editingOwnLogin()) {
            m_sources.myLogin->SetDefAgentProfile_LinkNo(agent);
            m_sources.myLogin->RefreshAgentLogo();
        }
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
        if (m_password->isVisible())
            m_password->setFocus();
        return false;
    }
    // Comes after the save, so only a password that was really stored is archived. If archiving
    // fails the box is unticked and the window stays open although the login is saved; the next OK
    // skips this step and closes.
    if (editingSysdba() && passwordChanged && m_archivePassword->isVisible() && m_archivePassword->isChecked()) {
        if (!m_sources.archivePassword(this, newPassword)) {
            m_archivePassword->setChecked(false);
            return false;
        }
    }
    return true;
}

void TfmUserSettings::storeControls()
{
    TLoginSecurity &login = *m_loginSecurity;
    // The checks in Save have passed by now. The name is trimmed here, as it was for the duplicate
    // test.
    if (m_isNewUser)
        login.SetLoginName(m_loginName->text().trimmed());
    if (m_passwordChanged)
        login.SetPassword(m_password->text());
    login.SetUserName(m_userName->text());
    login.SetTitle(m_title->text());
    const qint64 agent = chosenAgent();
    // Sessions that may not administer logins leave the stored agent as it is. An empty edit is
    // stored as -1, not 0.
    if (sessionKeepsLogins())
        login.SetDefAgentProfile_LinkNo(agent > 0 ? agent : -1);
    // An administrator login gets the fixed number 2. Otherwise Manager, index 1, is stored as 0
    // and User as 1, the reverse of the step in loadControls.
    if (editingAdministrator())
        login.SetAuthorizationNo(2);
    else if (sessionKeepsLogins())
        login.SetAuthorizationNo(m_auth->currentIndex() == 1 ? 0 : 1);
    // The combo is disabled for administrator logins and for the own login, so their group and
    // enabled state stay as loaded.
    if (m_securityLevel->isEnabled()) {
        login.SetGroupSecurity_LinkNo(selectedData(m_securityLevel, 0));
        login.SetLoginEnabled(!m_disableAccount->isChecked());
    }
    login.SetUserProfileEmail(m_profileEmail->text());
    login.SetExportToEmailCalendar(m_expToEmailCal->currentIndex() < 0 ? 0 : m_expToEmailCal->currentIndex());
    // A list without a selection is stored as -1, which selects nothing when loaded again.
    login.SetDefProfQuery(int(selectedData(m_folders[0], -1)));
    login.SetDefActQuery(int(selectedData(m_folders[1], -1)));
    login.SetDefResCardQuery(int(selectedData(m_folders[2], -1)));
    login.SetDefInvenQuery(int(selectedData(m_folders[3], -1)));
    for (std::size_t i = 0; i < std::size(DefTabKinds); ++i)
        login.SetDefProfTab(DefTabKinds[i], int(selectedData(m_defTabs[i], -1)));
    login.SetCountryCode(m_communication[0]->text());
    login.SetAreaCode(m_communication[1]->text());
    login.SetDefPhoneDesc(m_communication[2]->text());
    login.SetDefFaxDesc(m_communication[3]->text());
    login.SetDefEmailDesc(m_communication[4]->text());
    login.SetDefWebDesc(m_communication[5]->text());
    login.SetDefSocialMediaDesc(m_communication[6]->text());
    // With no selection the index is -1, and value falls back to the first code, M.
    login.SetDefEmailClient(EmailClientCodes.value(m_emailClient->currentIndex(), EmailClientCodes.front()));
    login.SetDefEmailSignature(int(selectedData(m_signature, 0)));
    login.SetDefSMTPMode(m_textMode->currentIndex() < 0 ? 0 : m_textMode->currentIndex());
    login.SetAgentEmail(m_userEmail->text());
    login.SetSMTPHostAddr(m_smtpServer->text());
    login.SetSMTPPort(m_smtpPort->text());
    login.SetSMTPLoginType(m_smtpAuthType->currentIndex() == 0 ? QStringLiteral("D") : QStringLiteral("N"));
    login.SetSMTPLoginName(m_smtpAccount->text());
    // loadControls emptied this edit, so empty text means nothing was typed; the home password
    // below works the same way.
    login.SetSMTPLoginPassword(m_smtpPassword->text());
    login.SetSMTPSecConnection(m_secConn->currentIndex() < 0 ? 0 : m_secConn->currentIndex());
    // Without a selection number 0 is stored, which is Home and not the first entry in the list.
    login.SetDefManagerTab(int(selectedData(m_defManager, 0)));
    login.SetPrivLabWebUserName(m_privLabUserName->text());
    login.SetPrivLabWebPassword(m_privLabPassword->text());
}
