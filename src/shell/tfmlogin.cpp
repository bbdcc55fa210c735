#include "shell/tfmlogin.h"

#include "data/debuglog.h"
#include "data/taliaslist.h"
#include "platform/keyring.h"
#include "platform/registry.h"
#include "shell/loginswitches.h"
#include "shell/tcmdparamsdashdelim.h"
#include "shell/tfmadvancedconnection.h"
#include "ui/comboboxfuncs.h"
#include "data/dbparams.h"
#include "ui/hyperlabel.h"
#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <optional>

const QString TfmLogin::HistoryKey = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\Login Database History");

namespace {

const QString LastAlias = QStringLiteral("LastAlias");
const QString LastUserName = QStringLiteral("LastUserName");
const QString LastRemPassword = QStringLiteral("LastRemPassword");
const QString LastPassword = QStringLiteral("LastPassword");
const QString LastAppServerName = QStringLiteral("LastAppServerName");
// The remembered password lives in the keyring under this name, never in the settings store.
const QString RememberedPasswordSecret = QStringLiteral("Login Database History/LastPassword");

// The alias list last fetched from an application server, shared by every login dialog of the process.
QStringList &serverAliases()
{
    static QStringList aliases;
    return aliases;
}

bool &allowNoCCLogin()
{
    static bool allowed = false;
    return allowed;
}

QStringList withoutBlankEnds(QStringList list)
{
    while (!list.isEmpty() && list.first().trimmed().isEmpty())
        list.removeFirst();
    while (!list.isEmpty() && list.last().trimmed().isEmpty())
        list.removeLast();
    return list;
}

} // namespace

TfmLogin::TfmLogin(QWidget *parent)
    : TfmBaseLogin(parent)
    , m_aliasList(std::make_unique<TAliasList>(true, adtIB))
    , m_lbForgotMyPassword(new THyperLabel(this))
    , m_lbShowAdvancedSettings(new THyperLabel(this))
{
    setObjectName(QStringLiteral("fmLogin"));
    setWindowTitle(tr("Kestrovane Login"));
    m_lbForgotMyPassword->setObjectName(QStringLiteral("lbForgotMyPassword"));
    m_lbForgotMyPassword->setText(tr("Forgot my password"));
    m_lbForgotMyPassword->setVisible(false);
    m_lbForgotMyPassword->setEnabled(false);
    m_lbShowAdvancedSettings->setObjectName(QStringLiteral("lbShowAdvancedSettings"));
    m_lbShowAdvancedSettings->setText(tr("Show Advanced Settings"));
    addFooterWidget(m_lbForgotMyPassword);
    addFooterWidget(m_lbShowAdvancedSettings);

    connect(btnOk(), &QPushButton::clicked, this, &TfmLogin::btnOkClick);
    connect(edLoginName(), &QLineEdit::textChanged, this, &TfmLogin::edLoginNameChange);
    connect(cbAlias(), &QComboBox::currentTextChanged, this, &TfmLogin::cbAliasChange);
    connect(m_lbForgotMyPassword, &THyperLabel::clicked, this, &TfmLogin::lbForgotMyPasswordClick);
    connect(m_lbShowAdvancedSettings, &THyperLabel::clicked, this, &TfmLogin::lbShowAdvancedSettingsClick);

    setAliasDropDownHandler([this] { cbAliasDropDown(); });

    UpdateDropDown();
    LoadHistoryFromReg();
}

TfmLogin::~TfmLogin() = default;

QString TfmLogin::LoginName() const
{
    return edLoginName()->text();
}

QString TfmLogin::Password() const
{
    if (m_usePasswordList)
        return m_passwordList.value(0);
    return edPassword()->text();
}

const TExtAlias *TfmLogin::chosenAlias() const
{
    if (ConnectionType() == ctRemote)
        return nullptr;
    const QString text = cbAlias()->currentText();
    for (const auto &[displayName, alias] : m_displayNames) {
        if (displayName == text)
            return &alias;
    }
    return nullptr;
}

QString TfmLogin::AliasName() const
{
    if (const TExtAlias *alias = chosenAlias())
        return alias->AliasName;
    return cbAlias()->currentText();
}

QString TfmLogin::AliasPath() const
{
    if (m_overrideUI)
        return m_cmdPath;
    const TExtAlias *alias = chosenAlias();
    return alias ? alias->Path : QString();
}

bool TfmLogin::AliasIsGlobal() const
{
    const TExtAlias *alias = chosenAlias();
    return alias && alias->AliasLocType == altGlobal;
}

int TfmLogin::AliasPort() const
{
    if (m_overrideUI)
        return m_cmdPort;
    const TExtAlias *alias = chosenAlias();
    return alias ? alias->Port : DefaultPort;
}

bool TfmLogin::AliasIBEventsEnabled() const
{
    if (m_overrideUI)
        return m_cmdIBEvents;
    const TExtAlias *alias = chosenAlias();
    return alias ? alias->IBEventsEnabled : true;
}

bool TfmLogin::AllowNoCCLogin()
{
    return allowNoCCLogin();
}

TDBConnectionType TfmLogin::ConnectionType() const
{
    return m_appServerName.isEmpty() ? ctLocal : ctRemote;
}

void TfmLogin::SetAppServerName(const QString &name)
{
    if (name == m_appServerName)
        return;
    m_appServerName = name;
    UpdatePath();
}

void TfmLogin::SetRecoveryReader(RecoveryReader reader)
{
    m_recoveryReader = std::move(reader);
    m_lbForgotMyPassword->setEnabled(bool(m_recoveryReader));
}

void TfmLogin::LoadFromCmdLine()
{
    LoadFromCmdLine(ProcessCommandLine());
}

void TfmLogin::LoadFromCmdLine(const QString &commandLine)
{
    const LoginSwitches switches(commandLine);
    if (const QString conflict = switches.conflict(); !conflict.isEmpty())
        throw Exception(conflict);

    m_cmdIBEvents = !switches.noIBEvents;
    m_cmdPort = switches.port.value_or(DefaultPort);
    m_cmdPath.clear();
    if (switches.userName) {
        edLoginName()->setText(switches.userName->toUpper());
        m_cmdLineOptionsUsed = true;
    }
    if (switches.password) {
        edPassword()->setText(*switches.password);
        m_cmdPassword = *switches.password;
        m_cmdPasswordGiven = true;
        m_cmdLineOptionsUsed = true;
    }

    if (switches.database) {
        // A path of its own: no alias stands for it.
        m_cmdPath = *switches.database;
        m_cmdLineOptionsUsed = true;
        const QSignalBlocker blocker(cbAlias());
        cbAlias()->setCurrentIndex(-1);
        if (cbAlias()->isEditable())
            cbAlias()->setEditText(QString());
        edPath()->setText(m_cmdPath);
        edPath()->setToolTip(m_cmdPath);
    } else {
        int index = -1;
        if (switches.aliasGlobal) {
            index = m_aliasList->IndexOfAliasNameGlobal(*switches.aliasGlobal, altGlobal);
        } else if (switches.aliasLocal) {
            index = m_aliasList->IndexOfAliasNameGlobal(*switches.aliasLocal, altLocal);
        } else if (switches.alias) {
            index = m_aliasList->IndexOfAliasNameGlobal(*switches.alias, altGlobal);
            if (index < 0)
                index = m_aliasList->IndexOfAliasNameGlobal(*switches.alias, altLocal);
        }
        if (index >= 0) {
            const TExtAlias alias = m_aliasList->Alias(index);
            selectAlias(alias);
            m_cmdPath = alias.Path;
            edPath()->setText(m_cmdPath);
            edPath()->setToolTip(m_cmdPath);
            if (!switches.noIBEvents && !switches.aliasIBEvents)
                m_cmdIBEvents = alias.IBEventsEnabled;
            if (!switches.port)
                m_cmdPort = alias.Port;
        }
    }
    if (switches.allowNoCC)
        allowNoCCLogin() = true;
    m_overrideUI = true;
    // An unattended login without a password on the command line logs in with the remembered one.
    if (switches.autoLogin && Password().isEmpty() && !m_keyringRead) {
        m_keyringRead = true;
        readRememberedPassword();
    }
    m_autoLogin = switches.autoLogin && !LoginName().isEmpty() && !Password().isEmpty() && !AliasPath().isEmpty();
}

bool TfmLogin::AutoLoginValid()
{
    QStringList messages;
    return m_autoLogin && !CheckLoginName(messages);
}

std::unique_ptr<TIBParams> TfmLogin::MakeDBParams()
{
    auto params = std::make_unique<TIBParams>();
    LoadDMParamsFromForm(*params);
    return params;
}

void TfmLogin::LoadDMParamsFromForm(TDBParams &params)
{
    auto *ibParams = dynamic_cast<TIBParams *>(&params);
    if (!ibParams)
        return;
    const bool remote = ConnectionType() == ctRemote;
    ibParams->SetAlias(AliasName());
    ibParams->SetDBPath(remote ? QString() : AliasPath());
    ibParams->SetUserName(LoginName());
    ibParams->SetPassword(Password());
    ibParams->SetNoCCAllowed(AllowNoCCLogin());
    ibParams->SetDBEventsEnabled(AliasIBEventsEnabled());
    ibParams->SetAppServerName(m_appServerName);
    ibParams->SetUseAppServer(remote);
}

void TfmLogin::SaveHistoryToReg()
{
    const bool remember = cbRemPassword()->isChecked();
    Registry::writeString(HKEY_CURRENT_USER, HistoryKey, LastAlias, cbAlias()->currentText());
    Registry::writeString(HKEY_CURRENT_USER, HistoryKey, LastUserName, LoginName());
    Registry::writeString(HKEY_CURRENT_USER, HistoryKey, LastRemPassword, remember ? QStringLiteral("X") : QString());
    // The settings store never holds a password; the keyring does, when there is one.
    Registry::deleteValue(HKEY_CURRENT_USER, HistoryKey, LastPassword);
    const QString password = edPassword()->text();
    const bool fromCommandLine = m_cmdPasswordGiven && password == m_cmdPassword;
    if (remember && !fromCommandLine && !password.isEmpty())
        Keyring::backend().writeSecret(RememberedPasswordSecret, password);
    else
        Keyring::backend().deleteSecret(RememberedPasswordSecret);
}

void TfmLogin::LoadHistoryFromReg()
{
    QString alias;
    QString userName;
    bool remember = false;
    try {
        alias = Registry::readString(HKEY_CURRENT_USER, HistoryKey, LastAlias).value_or(QString());
        userName = Registry::readString(HKEY_CURRENT_USER, HistoryKey, LastUserName).value_or(QString());
        remember = !Registry::readString(HKEY_CURRENT_USER, HistoryKey, LastRemPassword).value_or(QString()).isEmpty();
    } catch (const RegistryError &error) {
        // A damaged history must not keep the user from logging in: start without it.
        DebugLog().AddPriority(QStringLiteral("Login history not read: ") + error.message(), 2);
    }
    {
        const QSignalBlocker blocker(cbAlias());
        ComboBoxFuncs::SelectComboItemByText(cbAlias(), alias, true);
        // With no alias remembered yet (the first start), the only one there is is meant.
        if (cbAlias()->currentIndex() < 0 && alias.isEmpty() && cbAlias()->count() == 1)
            cbAlias()->setCurrentIndex(0);
    }
    edLoginName()->setText(userName);
    cbRemPassword()->setChecked(remember);
    edPassword()->clear();
    m_keyringRead = false;
    UpdatePath();
}

// Asked once the dialog is on screen: an unattended login never waits for the keyring, and a
// keyring that must be unlocked first asks above the dialog.
void TfmLogin::readRememberedPassword()
{
    if (!Keyring::backend().available()) {
        cbRemPassword()->setChecked(false);
        cbRemPassword()->setEnabled(false);
        cbRemPassword()->setToolTip(
            tr("No keyring service is available on this workstation, so the password cannot be remembered."));
        return;
    }
    // What was typed or given on the command line meanwhile stays.
    if (cbRemPassword()->isChecked() && edPassword()->text().isEmpty())
        edPassword()->setText(Keyring::backend().readSecret(RememberedPasswordSecret).value_or(QString()));
}

void TfmLogin::UpdateDropDown()
{
    QComboBox *box = cbAlias();
    const QString remembered = box->currentText();
    QStringList items;
    if (ConnectionType() == ctRemote) {
        if (serverAliases().isEmpty())
            serverAliases() = FetchAppServerAliases(m_appServerName);
        items = serverAliases();
        items.sort(Qt::CaseInsensitive);
        m_displayNames.clear();
    } else {
        m_displayNames.clear();
        for (const TAliasDisplayName &entry : m_aliasList->GetAliasDisplayNames()) {
            m_displayNames.append({entry.DisplayName, entry.Alias});
            items << entry.DisplayName;
        }
    }
    const QSignalBlocker blocker(box);
    box->clear();
    box->setEditable(ConnectionType() == ctRemote);
    box->addItems(items);
    const int index = items.indexOf(remembered);
    if (index >= 0) {
        box->setCurrentIndex(index);
    } else if (ConnectionType() == ctRemote) {
        box->setCurrentIndex(-1);
        box->setEditText(remembered);
    } else {
        box->setCurrentIndex(-1);
    }
}

void TfmLogin::UpdatePath()
{
    if (ConnectionType() == ctRemote) {
        edPath()->setText(QLatin1Char('<') + m_appServerName + QLatin1Char('>'));
        edPath()->setToolTip(QString());
    } else {
        m_overrideUI = false;
        const QString path = AliasPath();
        edPath()->setText(path);
        edPath()->setToolTip(path);
    }
    lbAliasPath()->setVisible(ConnectionType() == ctLocal);
}

bool TfmLogin::CheckLoginName(QStringList &messages)
{
    const QString name = LoginName().trimmed().toUpper();
    if (name == u"SYNCUSER") {
        messages << tr("Login as SYNCUSER is not allowed.");
        return true;
    }
    if (name == u"DATAPUMP") {
        messages << tr("Login as DATAPUMP is not allowed.");
        return true;
    }
    return false;
}

bool TfmLogin::ShowAdvancedSettings()
{
    QString choice = m_appServerName;
    const QStringList servers = withoutBlankEnds(m_appServerList);
    for (;;) {
        if (!TfmAdvancedConnectionDlg::ShowAdvancedConnectionDialog(servers, choice, this))
            return false;
        try {
            const QStringList fetched = choice.isEmpty() ? QStringList() : FetchAppServerAliases(choice);
            SetAppServerName(choice);
            serverAliases() = fetched;
            UpdateDropDown();
            UpdatePath();
            break;
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, QString::fromLocal8Bit(error.what()));
        }
    }
    MoveAppServerFirst(m_appServerList, choice);
    // A server goes into the history only once it answered a login; a direct connection at once.
    if (choice.isEmpty())
        SaveAppServerListToReg(m_appServerList);
    return true;
}

QStringList TfmLogin::FetchAppServerAliases(const QString &serverName)
{
    if (!m_fetcher)
        throw EUnableToConnectToAppServer(tr("Unable to Connect to Server ") + serverName);
    return m_fetcher(serverName);
}

void TfmLogin::ClearAppServerAliases()
{
    serverAliases().clear();
}

void TfmLogin::ClearRememberedPassword()
{
    Registry::writeString(HKEY_CURRENT_USER, HistoryKey, LastRemPassword, QString());
    Registry::deleteValue(HKEY_CURRENT_USER, HistoryKey, LastPassword);
    Keyring::backend().deleteSecret(RememberedPasswordSecret);
}

QStringList TfmLogin::LoadAppServerListFromReg()
{
    const std::optional<QString> text = Registry::readString(HKEY_CURRENT_USER, HistoryKey, LastAppServerName);
    if (!text)
        return {};
    QString lines = *text;
    lines.remove(QLatin1Char('\r'));
    return lines.split(QLatin1Char('\n'));
}

void TfmLogin::SaveAppServerListToReg(const QStringList &list)
{
    Registry::writeString(HKEY_CURRENT_USER, HistoryKey, LastAppServerName, list.join(QLatin1Char('\n')));
}

void TfmLogin::MoveAppServerFirst(QStringList &list, const QString &serverName)
{
    const int index = list.indexOf(serverName);
    if (index > 0)
        list.removeAt(index);
    if (list.contains(serverName))
        return;
    list.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
    list.prepend(serverName);
}

void TfmLogin::btnOkClick()
{
    m_usePasswordList = false;
    QStringList messages;
    if (CheckLoginName(messages)) {
        MessagePresenter::instance().showError(this, messages.first());
        return;
    }
    accept();
}

void TfmLogin::btnCancelClick()
{
    reject();
}

void TfmLogin::reject()
{
    m_usePasswordList = false;
    TfmBaseLogin::reject();
}

void TfmLogin::showEvent(QShowEvent *event)
{
    TfmBaseLogin::showEvent(event);
    FormShow();
}

void TfmLogin::FormShow()
{
    m_usePasswordList = false;
    m_haltRequested = false;
    if (m_overrideUI) {
        // What the dialog shows wins over the command line from here on.
        m_overrideUI = false;
        UpdatePath();
    }
    if (!m_keyringRead) {
        m_keyringRead = true;
        QTimer::singleShot(0, this, &TfmLogin::readRememberedPassword);
    }
    if (m_showAdvancedSettingsFirst) {
        // After the dialog is on screen, so that the choice opens above it.
        QTimer::singleShot(0, this, &TfmLogin::showAdvancedSettingsFirst);
    }
}

void TfmLogin::showAdvancedSettingsFirst()
{
    if (!isVisible() || !m_showAdvancedSettingsFirst)
        return;
    const bool accepted = ShowAdvancedSettings();
    m_showAdvancedSettingsFirst = false;
    if (!accepted) {
        m_haltRequested = true;
        reject();
    }
}

void TfmLogin::edLoginNameChange(const QString &text)
{
    m_lbForgotMyPassword->setVisible(text == u"SYSDBA");
}

void TfmLogin::cbAliasChange()
{
    UpdatePath();
}

void TfmLogin::cbAliasDropDown()
{
    try {
        UpdateDropDown();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}

void TfmLogin::lbForgotMyPasswordClick()
{
    if (!LoadPasswordsFromRecoveryDrive())
        return;
    m_usePasswordList = true;
    accept();
}

void TfmLogin::lbShowAdvancedSettingsClick()
{
    ShowAdvancedSettings();
}

bool TfmLogin::LoadPasswordsFromRecoveryDrive()
{
    QStringList passwords;
    if (m_recoveryReader && m_recoveryReader(passwords)) {
        m_passwordList = passwords;
        return true;
    }
    m_passwordList.clear();
    return false;
}

void TfmLogin::selectAlias(const TExtAlias &alias)
{
    for (int i = 0; i < m_displayNames.size(); ++i) {
        const TExtAlias &listed = m_displayNames.at(i).second;
        if (listed.AliasName == alias.AliasName && listed.AliasLocType == alias.AliasLocType) {
            const QSignalBlocker blocker(cbAlias());
            cbAlias()->setCurrentIndex(cbAlias()->findText(m_displayNames.at(i).first));
            return;
        }
    }
}
