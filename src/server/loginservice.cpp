#include "server/loginservice.h"

#include "platform/exception.h"

#include "data/agencysettingscache.h"
#include "data/dataset/dataset.h"
#include "data/firebird/fbpreparedahead.h"
#include "data/formattabargs.h"
#include "data/itempool.h"
#include "data/passwordhash.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tibdatabasedatamodule.h"
#include "data/toradatabasedatamodule.h"
#include "data/userpermissions.h"
#include "server/agencysettingsloader.h"
#include "server/loginfailureledger.h"
#include "server/loginuserstore.h"
#include "server/recoverymail.h"
#include "server/userpasswords.h"
#include "server/userrights.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <exception>
#include <map>
#include <mutex>

namespace {
const char InvalidLoginText[] = "Invalid Username/Password";
// What the login history keeps for a name no login has: the typed text may be a password typed in the wrong field.
const char UnknownLoginText[] = "(unknown login)";
// Generated passwords drawn at most until the agency's rules accept one.
const int RecoveryPasswordAttempts = 100;

QString invalidLogin()
{
    return QString::fromLatin1(InvalidLoginText);
}

QString hhmmss(qint64 seconds)
{
    seconds = qMax<qint64>(0, seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

/// What the user reads at the lock: the logged text and when the lock ends, in local time.
QString lockedUntilText(const QString &lockedText, const QDateTime &now)
{
    const QDateTime until = now.addSecs(qint64(LoginService::LockMinutes) * 60);
    return lockedText + QStringLiteral(" until ") + ItemPoolSupport::DateTimeText(until.toLocalTime());
}

/// A session id the server makes: 128 random bits from the system's cryptographic source, in the GUID form.
QString newSessionID()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QByteArray bytes;
    for (const quint32 word : words)
        bytes += QByteArray::number(word, 16).rightJustified(8, '0');
    const QString hex = QString::fromLatin1(bytes).toUpper();
    return u'{' + hex.left(8) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4) + u'-' + hex.mid(16, 4) + u'-'
        + hex.mid(20) + u'}';
}

std::atomic<quint64> standInChecks{0};

/// A stored form no password matches in practice, one per agency key, made once.
QString standInHash(const CipherKey &key)
{
    static std::mutex lock;
    static std::map<QByteArray, QString> hashes;
    const QByteArray keyBytes(reinterpret_cast<const char *>(key.data()), qsizetype(key.size()));
    const std::lock_guard guard(lock);
    QString &hash = hashes[keyBytes];
    if (hash.isEmpty()) {
        quint32 words[4];
        QRandomGenerator::system()->fillRange(words);
        QString text;
        for (const quint32 word : words)
            text += QString::number(word, 36);
        hash = HashAndEncryptPassword(text, key);
    }
    return hash;
}

void refuseWhenOpen(const TBaseDatabaseDataModule &session)
{
    if (session.Connected() || session.LoggedIn())
        throw EVelorDatabaseLoginException(QStringLiteral("TBaseDatabaseDataModule.Login: Database Already Connected"));
}

// Gives the connection back after a failed login; the login failure is the one to report.
void releaseQuietly(TBaseDatabaseDataModule &session)
{
    try {
        session.ReleaseDatabaseConnection(true);
    } catch (const std::exception &) {
        // Logged by the release.
    }
}

} // namespace

LoginService::LoginService(TBaseDatabaseDataModule &session, std::shared_ptr<GlobalSettingsStore> settings,
                           std::shared_ptr<GroupMembersSource> groups)
    : m_session(session)
    , m_settings(std::move(settings))
    , m_groups(std::move(groups))
{
}

void LoginService::logLoginException(const QString &description, qint64 recNo, const QString &user,
                                      const QString &detail, bool debugLine)
{
    m_session.LogMsg(QStringLiteral("System"), QStringLiteral("LoginException"), recNo, description, {}, {}, {},
                     user.isEmpty() ? m_session.AppUserName() : user);
    if (debugLine)
        m_session.LogMessage(QStringLiteral("Login Error: ") + description + QStringLiteral(": ") + detail, 1);
}

// Grabs the connection of a session being opened; a failure leaves it without id.
void LoginService::openSession(const QString &action)
{
    try {
        m_session.GrabDatabaseConnection(action);
    } catch (...) {
        m_session.SetSessionID({});
        throw;
    }
}

void LoginService::abandonSession()
{
    m_session.SetSessionID({});
    releaseQuietly(m_session);
}

// ---------------------------------------------------------------------------
// Login

void LoginService::Login(const TLoginRequest &request)
{
    refuseWhenOpen(m_session);
    m_databaseName = request.DatabaseName;
    TDatabaseInfo info;
    if (request.DBType == TDatabaseInfo::DBTypeInterbase)
        TIBDatabaseDataModule::SetItemInfo(info, request.AliasName, request.DatabasePath, request.DBUsername,
                                           request.DBPassword, request.AdminUserName, request.AdminPassword);
    else if (request.DBType == TDatabaseInfo::DBTypeOracle)
        TOraDatabaseDataModule::SetItemInfo(info, request.AliasName, request.DatabasePath, request.DBUsername,
                                            request.DBPassword, request.AdminUserName, request.AdminPassword);
    else
        throw EVelorDatabaseLoginException(QStringLiteral("Invalid DB Type"));
    SessionIdentity &identity = m_session.Identity();
    identity.SetDatabaseInfo(info);
    identity.SetSessionID(newSessionID());
    identity.SetLoggedIn(false);
    identity.SetPasswordExpired(false);
    bool runUserCheck = true;
    bool failedAdminLogin = false;
    setIdentity(request, runUserCheck, failedAdminLogin);

    openSession(QStringLiteral("Login"));
    try {
        loginSteps(request, runUserCheck, failedAdminLogin);
    } catch (...) {
        abandonSession();
        throw;
    }
    identity.SetLoggedIn(true);
    performMinorUpdates();
}

// Who the session runs as; decided before the connection, which carries the application login name.
void LoginService::setIdentity(const TLoginRequest &request, bool &runUserCheck, bool &failedAdminLogin)
{
    SessionIdentity &identity = m_session.Identity();
    TSessionIdentity who;
    who.AppName = request.AppName;
    who.AppType = request.AppType;
    who.LoginCount = request.LoginCount;
    who.AgencyNo = request.AgencyNo;
    who.AppUserName = request.AppUsername;
    who.DomainName = request.DomainName;
    who.Username = identity.Username();
    identity.Set(who);
    identity.SetUserAuthorization(-1);
    identity.SetKSAgentProfileNo(-1);
    identity.SetUserProfileNo(-1);
    if (request.AppUsername.isEmpty()) {
        identity.SetUsername(request.DBUsername);
        // The pseudo login of the calling service must come in the administrator form like any other.
        failedAdminLogin = !request.PseudoAppUsername.isEmpty() && request.AppType == LoginProgram::PseudoLogin;
    } else if (!request.PseudoAppUsername.isEmpty()) {
        failedAdminLogin = request.AppUsername.compare(request.DBUsername, Qt::CaseInsensitive) != 0
            || request.AppPassword != request.DBPassword;
        if (!failedAdminLogin) {
            identity.SetUsername(request.DBUsername);
            identity.SetAppUserName(request.PseudoAppUsername);
            identity.SetUserAuthorization(2);
            runUserCheck = false;
        }
    } else {
        identity.SetUsername(request.AppUsername);
    }
}

void LoginService::loginSteps(const TLoginRequest &request, bool runUserCheck, bool failedAdminLogin)
{
    if (administratorForm(request))
        checkAdministratorLogin(request, failedAdminLogin);
    if (m_settings)
        m_session.Settings().SetStore(m_settings);
    AgencySettingsLoader(m_session).Load([&](const CipherKey &key) {
        if (runUserCheck)
            beginPasswordCheck(request, key);
    });
    if (runUserCheck)
        userCheck(request);
    AgencySettingsLoader(m_session).CheckLastUpdate();
    const QString &user = m_session.Username();
    m_session.LogSystemEvent(QStringLiteral("Login"), m_session.Identity().AuditText(), m_session.UserProfileNo(), user);
    if (!request.PseudoAppUsername.isEmpty())
        m_session.LogSystemEvent(QStringLiteral("Login"),
                                 FormatTabArgs(QStringLiteral("Administrative Login Succeeded as %1 on behalf of %2"),
                                               user + u'\t' + request.PseudoAppUsername),
                                 m_session.UserProfileNo(), request.PseudoAppUsername);
}

bool LoginService::administratorForm(const TLoginRequest &request)
{
    return !request.PseudoAppUsername.isEmpty()
        && (!request.AppUsername.isEmpty() || request.AppType == LoginProgram::PseudoLogin);
}

// The administrator form proves the database password without a user row: its failures count in memory.
void LoginService::checkAdministratorLogin(const TLoginRequest &request, bool failed)
{
    const QString name = (request.AppUsername.isEmpty() ? request.DBUsername : request.AppUsername).toUpper();
    const QString key = ledgerKey(name);
    // Only the database login's own name is kept as typed; any other text may be a password.
    const bool knownName = request.AppUsername.isEmpty()
        || request.AppUsername.compare(request.DBUsername, Qt::CaseInsensitive) == 0;
    const QString logged = knownName ? QString() : QString::fromLatin1(UnknownLoginText);
    const QString detail = m_session.AliasName() + u'/' + (knownName ? name : logged);
    const QDateTime now = m_session.CurrentUTCTime();
    LoginFailureLedger &ledger = LoginFailureLedger::instance();
    checkLock(ledger.lockedDate(key), now, name, -1, detail, logged);
    if (!failed) {
        ledger.clear(key);
        return;
    }
    m_session.LogMessage(QStringLiteral("Failed Admin Login: ") + (knownName ? request.AppUsername : logged)
                             + QStringLiteral(" as ") + request.PseudoAppUsername,
                         0);
    if (ledger.registerFailure(key, FailedLoginsToLock, now, LockMinutes) < FailedLoginsToLock) {
        logLoginException(invalidLogin(), -1, logged, {}, false);
        throw EVelorDatabaseLoginInvalidLoginException(invalidLogin());
    }
    const QString message = lockedNowText(name);
    logLoginException(knownName ? message : lockedNowText(logged), -1, logged, {}, false);
    throw EVelorDatabaseLoginUserAccountLockedException(lockedUntilText(message, now));
}

QString LoginService::ledgerKey(const QString &name) const
{
    return m_session.DatabasePath() + u'|' + QString::number(m_session.AgencyNo()) + u'|' + name.toUpper();
}

QString LoginService::databaseName() const
{
    if (!m_databaseName.isEmpty())
        return m_databaseName;
    const TDatabaseInfo &info = m_session.Identity().DatabaseInfo();
    if (!info.fAliasName.isEmpty())
        return info.fAliasName;
    return QFileInfo(info.fFilename).completeBaseName();
}

QString LoginService::lockedNowText(const QString &name) const
{
    return FormatTabArgs(QStringLiteral("User %1 has been locked"), databaseName() + u'/' + name);
}

// The database administrator's login brings the schema's small corrections up to date.
void LoginService::performMinorUpdates()
{
    const int appType = m_session.AppType();
    if (m_session.DBType() != TDatabaseInfo::DBTypeInterbase || (appType != LoginProgram::BackOffice && appType != LoginProgram::ThisProgram)
        || !IsSysdbaLogin(m_session.Username()))
        return;
    try {
        if (auto *connection = dynamic_cast<TIBDatabaseDataModule *>(m_session.DatabaseConnection()))
            connection->PerformMinorUpdates();
    } catch (...) {
        try {
            m_session.Logout();
        } catch (const std::exception &) {
            // Logged by the logout.
        }
        throw;
    }
}

// ---------------------------------------------------------------------------
// The user's checks

void LoginService::userCheck(const TLoginRequest &request)
{
    const QString tag = LoginUserStore::CacheTag(m_session);
    DataSet rows;
    readUserRows(rows, tag);
    const QString detail = m_session.AliasName() + u'/' + m_session.Username();
    bool programAccess = false;
    bool ksoAccess = false;
    try {
        checkUser(request, rows, detail, programAccess, ksoAccess);
    } catch (...) {
        m_session.LogMessage(QStringLiteral("TBaseDatabaseDataModule.Login error, forcing cache refresh: ") + tag, 0);
        LoginUserStore::ForgetCachedRows(m_session, m_session.Username());
        throw;
    }
    checkProgramAccess(programAccess, ksoAccess, detail);
}

void LoginService::readUserRows(DataSet &rows, const QString &tag)
{
    try {
        if (UserSettingsPool().GetUserSettingsCachedData(rows, tag, LoginUserStore::CacheName)) {
            m_session.LogMessage(QStringLiteral("TBaseDatabaseDataModule.Login using cached permissions: ") + tag, 0);
            return;
        }
        m_session.LogMessage(QStringLiteral("TBaseDatabaseDataModule.Login UserProfile cache miss, reading permissions "
                                            "from DB: ")
                                 + tag,
                             0);
        const quint64 generation = UserSettingsPool().CacheGeneration();
        LoginUserStore(m_session).ReadUserRows(m_session.Username(), rows);
        UserSettingsPool().UpdateUserSettingsCachedData(rows, tag, LoginUserStore::CacheName, false, generation);
    } catch (const std::exception &error) {
        m_session.LogMessage(QStringLiteral("TBaseDatabaseDataModule.Login Error: ") + messageOf(error), 2);
        throw;
    }
}

void LoginService::checkUser(const TLoginRequest &request, DataSet &rows, const QString &detail, bool &programAccess,
                             bool &ksoAccess)
{
    SessionIdentity &identity = m_session.Identity();
    rows.first();
    // The lock, the count and the hash come from the database, never from a cache: another
    // workstation may have locked the user or changed the password a moment ago.
    const UserLoginState state =
        rows.isEmpty() ? UserLoginState() : LoginUserStore(m_session).ReadLoginState(m_session.Username());
    if (!state.found)
        refuseUnknownUser(request, detail);
    identity.SetUserProfileNo(state.userProfileNo);
    const QDateTime now = m_session.CurrentUTCTime();
    checkLock(state.lockedDate, now, m_session.Username(), m_session.UserProfileNo(), detail);
    const Field &authorization = rows.fieldByName(QStringLiteral("authorization"));
    identity.SetUserAuthorization(authorization.isNull() ? -1 : authorization.asInteger());
    const Field &agent = rows.fieldByName(QStringLiteral("KSPDefAgentProfile_LinkNo"));
    identity.SetKSAgentProfileNo(agent.isNull() ? -1 : agent.asLargeInt());
    // 'X' enables the login, as the user list, the rights and the login editor read the flag.
    programAccess = IsSysdbaLogin(m_session.Username()) || rows.fieldByName(QStringLiteral("KSPEnabled")).asString() == u'X';
    ksoAccess = rows.fieldByName(QStringLiteral("KSOEnabled")).asString() == u'Y';

    // The rights are read while the password hash works; they become the session's once the password
    // is proved, and a failure to read them counts only then.
    TVQZUserPermissions vqzRights = identity.VQZUserPermissions();
    TKSUserPermissions ksRights = identity.KSUserPermissions();
    std::exception_ptr rightsError;
    try {
        rows.first();
        UserRights::ReadVQZPermissions(m_session, rows, vqzRights, *m_groups);
        rows.first();
        UserRights::ReadKSPermissions(m_session, rows, ksRights);
    } catch (...) {
        rightsError = std::current_exception();
    }
    checkPassword(request, state, now, detail);
    if (rightsError)
        std::rethrow_exception(rightsError);
    identity.VQZUserPermissions() = vqzRights;
    identity.KSUserPermissions() = ksRights;
}

// A name no user has is answered after the same work and with the same texts as a user's wrong password.
void LoginService::refuseUnknownUser(const TLoginRequest &request, const QString &detail)
{
    Q_UNUSED(detail);
    const QString name = m_session.Username();
    // The caller reads the name it typed; the history and the debug log never keep it.
    const QString logged = QString::fromLatin1(UnknownLoginText);
    const QString loggedDetail = m_session.AliasName() + u'/' + logged;
    const QString key = ledgerKey(name);
    const QDateTime now = m_session.CurrentUTCTime();
    LoginFailureLedger &ledger = LoginFailureLedger::instance();
    checkLock(ledger.lockedDate(key), now, name, -1, loggedDetail, logged);
    checkAgainstStandIn(m_session.AppUserName().isEmpty() ? request.DBPassword : request.AppPassword);
    LoginUserStore(m_session).RegisterFailedLogin(-1, FailedLoginsToLock, now);
    if (ledger.registerFailure(key, FailedLoginsToLock, now, LockMinutes) < FailedLoginsToLock) {
        logLoginException(invalidLogin(), -1, logged, loggedDetail);
        throw EVelorDatabaseLoginInvalidLoginException(invalidLogin());
    }
    logLoginException(lockedNowText(logged), -1, logged, loggedDetail);
    throw EVelorDatabaseLoginUserAccountLockedException(lockedUntilText(lockedNowText(name), now));
}

// The hash takes longer than the login's other reads, so it works beside them. It begins the check
// the user check will ask for; should the stored form have changed by then, that one checks again.
void LoginService::beginPasswordCheck(const TLoginRequest &request, const CipherKey &key)
{
    const bool applicationLogin = !m_session.AppUserName().isEmpty();
    // A database login's password was proved by the database; a new one is stored, not checked.
    if (!applicationLogin && !request.NewPassword.isEmpty())
        return;
    const QString &password = applicationLogin ? request.AppPassword : request.DBPassword;
    const UserLoginState state = LoginUserStore(m_session).ReadLoginState(m_session.Username());
    if (state.found && !state.currentPasswordHash.isEmpty() && !(applicationLogin && password.isEmpty()))
        m_passwordCheck.begin(password, state.currentPasswordHash, key);
    else if (!state.found || applicationLogin)
        m_passwordCheck.begin(password, standInHash(key), key);
}

// Preparing reads no rows: nothing of the agency is read before the password is known to be right.
void LoginService::prepareAheadWhileHashing()
{
    FbAttachment *attachment = m_session.DBConnection();
    FbTransaction *transaction = m_session.ReadOnlyTransaction();
    if (attachment && transaction)
        FbPreparedAhead::PrepareExpected(*attachment, *transaction);
}

/// Checks `password` against the stand-in form: the work of a real check, for a login that has nothing to check.
void LoginService::checkAgainstStandIn(const QString &password)
{
    standInChecks.fetch_add(1);
    const CipherKey &key = m_session.CipherKey128();
    m_passwordCheck.check(password, standInHash(key), key);
}

void LoginService::checkLock(const QDateTime &lockedDate, const QDateTime &now, const QString &name, qint64 recNo,
                             const QString &detail, const QString &loggedName)
{
    if (!lockedDate.isValid() || qAbs(lockedDate.secsTo(now) / 60) >= LockMinutes)
        return;
    const QDateTime until = lockedDate.addSecs(qint64(LockMinutes) * 60);
    const auto text = [&](const QString &who) {
        return FormatTabArgs(QStringLiteral("User %1 is locked until %2 (%3)"),
                             databaseName() + u'/' + who + u'\t' + ItemPoolSupport::DateTimeText(until.toLocalTime())
                                 + u'\t' + hhmmss(now.secsTo(until)));
    };
    const QString logged = loggedName.isEmpty() ? name : loggedName;
    logLoginException(text(logged), recNo, logged, detail);
    throw EVelorDatabaseLoginUserAccountLockedException(text(name));
}

void LoginService::checkPassword(const TLoginRequest &request, const UserLoginState &state, const QDateTime &now,
                                 const QString &detail)
{
    if (!m_session.AppUserName().isEmpty()) {
        checkApplicationPassword(request, state, now, detail);
        if (request.NewPassword.isEmpty())
            checkPasswordExpiry(state.pswdLastMod);
    } else if (request.NewPassword.isEmpty()) {
        checkPasswordExpiry(state.pswdLastMod);
        // The database checked the password of its own login; the stored hash follows it.
        prepareAheadWhileHashing();
        if (!m_passwordCheck.check(request.DBPassword, state.currentPasswordHash, m_session.CipherKey128()))
            UserPasswords(m_session).ResetPassword(request.DBPassword, request.DBUsername, false, false);
    }
    if (request.NewPassword.isEmpty())
        return;
    UserPasswords(m_session).ResetPassword(request.NewPassword, m_session.Username(), false, true);
    if (m_session.AppUserName().isEmpty())
        m_session.Identity().SetDatabasePassword(request.NewPassword);
}

void LoginService::checkApplicationPassword(const TLoginRequest &request, const UserLoginState &state,
                                            const QDateTime &now, const QString &detail)
{
    const qint64 userProfileNo = m_session.UserProfileNo();
    LoginUserStore store(m_session);
    bool passwordMatches = false;
    if (request.AppPassword.isEmpty() || state.currentPasswordHash.isEmpty()) {
        checkAgainstStandIn(request.AppPassword);
    } else {
        prepareAheadWhileHashing();
        passwordMatches =
            m_passwordCheck.check(request.AppPassword, state.currentPasswordHash, m_session.CipherKey128());
    }
    if (passwordMatches) {
        // A right password ends the run of failures, and lifts a lock that has run out. Without either
        // there is nothing to write: the user's row stays free for the same user's logins elsewhere.
        if (state.failedLoginCount != 0 || state.lockedDate.isValid())
            store.ClearFailedLogins(userProfileNo, state.lockedDate.isValid());
        return;
    }
    const int failures = store.RegisterFailedLogin(userProfileNo, FailedLoginsToLock, now);
    if (failures < FailedLoginsToLock) {
        logLoginException(invalidLogin(), userProfileNo, m_session.Username(), detail);
        throw EVelorDatabaseLoginInvalidLoginException(invalidLogin());
    }
    const QString message = lockedNowText(m_session.AppUserName());
    logLoginException(message, userProfileNo, m_session.Username(), detail);
    throw EVelorDatabaseLoginUserAccountLockedException(lockedUntilText(message, now));
}

void LoginService::checkProgramAccess(bool programAccess, bool ksoAccess, const QString &detail)
{
    const int appType = m_session.AppType();
    const int dbType = m_session.DBType();
    QString refusal;
    // Every program but the back-office one is this program's kind of session: a login disabled
    // here is refused whatever program the login names.
    if (appType == LoginProgram::BackOffice) {
        if (!m_session.VQZUserPermissions().VQZEnabled())
            refusal = QStringLiteral("VQZ Disabled for this user");
    } else if (dbType == TDatabaseInfo::DBTypeOracle && !ksoAccess) {
        refusal = QStringLiteral("KSO Disabled for this user");
    } else if (dbType == TDatabaseInfo::DBTypeInterbase && !programAccess) {
        refusal = QStringLiteral("KSW Disabled for this user");
    }
    if (refusal.isEmpty())
        return;
    logLoginException(refusal, m_session.UserProfileNo(), m_session.Username(), detail);
    throw EVelorDatabaseLoginUserDisabledException(refusal);
}

void LoginService::checkPasswordExpiry(const QDateTime &pswdLastMod)
{
    if (!(m_session.EUAEnabled() || !m_session.AppUserName().isEmpty()))
        return;
    // A password never changed (an initial or a reset one) must be replaced, whether or not passwords age.
    if (pswdLastMod.isValid()) {
        const int expireDays = m_session.PasswordExpireXDays();
        if (expireDays <= 0)
            return;
        const QDate today = m_session.CurrentUTCTime().toLocalTime().date();
        if (today <= pswdLastMod.date().addDays(expireDays))
            return;
    }
    m_session.Identity().SetPasswordExpired(true);
    const QString message = QStringLiteral("Password is expired");
    logLoginException(message, m_session.UserProfileNo(), m_session.Username(),
                      m_session.AliasName() + u'/' + m_session.Username());
    throw EVelorDatabaseLoginPasswordExpiredException(message);
}

quint64 LoginService::StandInPasswordChecks()
{
    return standInChecks.load();
}

// ---------------------------------------------------------------------------
// Second session

void LoginService::LoginAsSecondSessionOf(TBaseDatabaseDataModule &session, const TBaseDatabaseDataModule &source)
{
    PrepareSecondSessionOf(session, source);
    OpenPreparedSecondSession(session);
}

void LoginService::PrepareSecondSessionOf(TBaseDatabaseDataModule &session, const TBaseDatabaseDataModule &source)
{
    refuseWhenOpen(session);
    if (!source.LoggedIn())
        throw EVelorDatabaseLoginException(QStringLiteral("TBaseDatabaseDataModule.Login: Session Not Logged In"));
    SessionIdentity &identity = session.Identity();
    identity.CopyUserFrom(source.Identity());
    identity.SetSessionID(newSessionID());
    identity.SetLoggedIn(false);
    identity.SetPasswordExpired(false);
    session.Settings().SetStore(source.Settings().Store());
    session.SetClock(source.Clock());
}

void LoginService::OpenPreparedSecondSession(TBaseDatabaseDataModule &session)
{
    SessionIdentity &identity = session.Identity();
    LoginService login(session, nullptr, nullptr);
    login.openSession(QStringLiteral("Login"));
    try {
        AgencySettingsLoader(session).Load();
        session.LogSystemEvent(QStringLiteral("Login"), identity.AuditText(), session.UserProfileNo(),
                               session.Username());
    } catch (...) {
        login.abandonSession();
        throw;
    }
    identity.SetLoggedIn(true);
}

// ---------------------------------------------------------------------------
// Password recovery

int LoginService::RecoverPassword(const TRecoverPasswordRequest &request)
{
    refuseWhenOpen(m_session);
    TDatabaseInfo info;
    if (request.DBType == TDatabaseInfo::DBTypeOracle) {
        TOraDatabaseDataModule::SetItemInfo(info, request.AliasName, request.DatabasePath, request.DBUsername,
                                            request.DBPassword, request.AdminUsername, request.AdminPassword);
    } else {
        if (request.AppUsername.compare(request.DBUsername, Qt::CaseInsensitive) == 0) {
            m_session.LogMessage(QStringLiteral("TBaseDatabaseDataModule.RecoverPassword: ")
                                     + QStringLiteral("Unable to Recover SYSDBA password for Interbase database"),
                                 1);
            return 2;
        }
        TIBDatabaseDataModule::SetItemInfo(info, request.AliasName, request.DatabasePath, request.DBUsername,
                                           request.DBPassword, request.AdminUsername, request.AdminPassword);
    }
    SessionIdentity &identity = m_session.Identity();
    identity.SetDatabaseInfo(info);
    identity.SetAgencyNo(request.AgencyNo);
    // The recovery runs as the database login acting as an administrator.
    identity.SetAppUserName(request.DBUsername);
    identity.SetUsername(request.DBUsername);
    identity.SetUserAuthorization(2);
    identity.SetUserProfileNo(-1);
    if (m_settings)
        m_session.Settings().SetStore(m_settings);

    const QString password = recoverUserPassword(request);
    try {
        RecoveryMail::Send(request.EmailAddress, request.AppUsername, password);
    } catch (const std::exception &error) {
        m_session.LogMessage(QStringLiteral("TBaseDatabaseDataModule.RecoverPassword: Error Sending Email, ")
                                 + messageOf(error),
                             2);
    }
    m_session.LogMessage(QStringLiteral("TBaseDatabaseDataModule.RecoverPassword: Password for user ")
                             + m_session.AliasName() + u'/' + request.AppUsername
                             + QStringLiteral(" was reset. Email sent to ") + request.EmailAddress,
                         1);
    return 0;
}

// Resets the user's password to a generated one, expired at once; answers it.
QString LoginService::recoverUserPassword(const TRecoverPasswordRequest &request)
{
    m_session.GrabDatabaseConnection(QStringLiteral("RecoverPassword"));
    QString password;
    try {
        AgencySettingsLoader(m_session).Load();
        const qint64 userProfileNo =
            LoginUserStore(m_session).FindUserByEmail(request.AppUsername.toUpper(), request.EmailAddress);
        if (userProfileNo < 0)
            throw EVelorDatabaseLoginInvalidLoginException(invalidLogin());
        password = generateAcceptedPassword(request.AppUsername.toUpper(), userProfileNo);
        UserPasswords(m_session).ResetPassword(password, request.AppUsername, true, true);
        logLoginException(QStringLiteral("Recover Password"), userProfileNo, request.AppUsername, {}, false);
    } catch (...) {
        try {
            closeRecoveryConnection();
        } catch (const std::exception &) {
            // Logged by the release; the recovery failure is the one to report.
        }
        throw;
    }
    try {
        closeRecoveryConnection();
    } catch (const std::exception &) {
        // The password is reset; a failed release is logged and does not change the result.
    }
    return password;
}

QString LoginService::generateAcceptedPassword(const QString &appUser, qint64 userProfileNo)
{
    const bool rulesApply = m_session.EUAEnabled() || !m_session.AppUserName().isEmpty();
    for (int attempt = 1;; ++attempt) {
        const QString password = UserPasswords::Generate();
        if (!rulesApply)
            return password;
        try {
            UserPasswords::CheckStrength(appUser, password, m_session.PasswordStrength());
            UserPasswords(m_session).CheckNotUsedBefore(password, userProfileNo);
            return password;
        } catch (const EVelorDatabasePasswordChangeException &) {
            if (attempt >= RecoveryPasswordAttempts)
                throw;
        }
    }
}

void LoginService::closeRecoveryConnection()
{
    m_session.Connection().HeldConnection().Disconnect();
    m_session.ReleaseDatabaseConnection(true);
}
