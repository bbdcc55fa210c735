/*
 * Opens and closes database sessions for application-server clients and in-process callers,
 * reports on the server and the session, and runs administrators' ad-hoc queries. Login picks a
 * database from a registry alias, the process-wide default or the caller's own values, and hands
 * the request to SessionLogin; later calls read that session through GetDatabaseDM(). Two
 * mutex-guarded statics hold the default database and the list of live sessions. A thread-local
 * name ties the running thread to one listed session, and a non-empty name is what marks a caller
 * as remote. Calls that show server status, ad-hoc data or the card key check for an administrator
 * first.
 */
#include "features/security/server/tvelorappservermethods.h"

#include "platform/exception.h"

#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "data/debuglog.h"
#include "data/formattabargs.h"
#include "data/itempool.h"
#include "data/passwordhash.h"
#include "data/sessionidentity.h"
#include "data/json/datasetjsonconverter.h"
#include "data/rijndaelcipher.h"
#include "data/taliasregistry.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseinfo.h"
#include "data/userpermissions.h"
#include "platform/programinfo.h"
#include "platform/registry.h"
#include "features/security/server/adhocstatement.h"
#include "features/security/server/sessionlogin.h"
#include "features/security/server/tdmserveruserprofile.h"
#include "server/readrights.h"
#include "server/serverquery.h"
#include "server/sessionrights.h"
#include "server/userpasswords.h"
#include "server/writerights.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonValue>

#include <exception>
#include <mutex>

#include <unistd.h>

namespace {

// The fixed context lets free functions translate texts too. A text the catalogue lacks under this
// context comes back as written.
QString tr(const char *text)
{
    return QCoreApplication::translate("TVelorAppServerMethods", text);
}

// ---------------------------------------------------------------------------
// Process-wide state

std::mutex &defaultDatabaseLock()
{
    // A function-local static is built on first use, by one thread only, so it does not depend on
    // the order in which the program's other statics are initialized.
    static std::mutex lock;
    return lock;
}

// Hold defaultDatabaseLock() for as long as the returned reference is used; the slot itself does
// no locking.
AppServerDefaultDatabase &defaultDatabaseSlot()
{
    static AppServerDefaultDatabase settings;
    return settings;
}

std::mutex &sessionsLock()
{
    static std::mutex lock;
    return lock;
}

// Hold sessionsLock() for as long as the returned reference is used. Names are unique in the list,
// because AppServerSessions::Add replaces an entry of the same name instead of adding a second.
QList<AppServerSessionInfo> &sessionsSlot()
{
    static QList<AppServerSessionInfo> sessions;
    return sessions;
}

// Empty on a thread that no ThreadBinding has named, which is how remoteClient() recognizes an
// in-process caller.
thread_local QString currentSessionName;

// ---------------------------------------------------------------------------
// Aliases of the application server (per-machine settings)

// The kinds of change-log row a client writes itself: that its user was shown a stored card or
// account number of one of these records, and that a res card's details were posted to a supplier.
// Every other kind is the server's own record.
const QString ClientViewAction = QStringLiteral("View Encrypted Field");
const char *const ClientViewTables[] = {"PROFILE", "PASSENGER", "BOOKING", "PAYMENT"};
const QString ClientPostAction = QStringLiteral("Post");
const QString ClientPostTable = QStringLiteral("RESCARD");
// The insurance prompt's edit log: written by a client that may change the agency's settings, on no record.
const QString ClientSettingsAction = QStringLiteral("Update");
const QString ClientSettingsTable = QStringLiteral("INSPROMPT");

/// The table's name as the server writes it when a client may write that row; empty when it may not.
QString clientChangeLogTable(const QString &tableName, const QString &logAction)
{
    if (logAction.compare(ClientPostAction, Qt::CaseInsensitive) == 0)
        return tableName.compare(ClientPostTable, Qt::CaseInsensitive) == 0 ? ClientPostTable : QString();
    if (logAction.compare(ClientSettingsAction, Qt::CaseInsensitive) == 0)
        return tableName.compare(ClientSettingsTable, Qt::CaseInsensitive) == 0 ? ClientSettingsTable : QString();
    // The constant's own spelling is returned, because requireReadableRecord compares table names
    // case-sensitively. For example, "payment" with "view encrypted field" gives "PAYMENT", while
    // "RESCARD" with that action gives an empty name, since a res card is accepted only with the
    // post action.
    if (logAction.compare(ClientViewAction, Qt::CaseInsensitive) != 0)
        return {};
    for (const char *table : ClientViewTables) {
        if (tableName.compare(QLatin1String(table), Qt::CaseInsensitive) == 0)
            return QLatin1String(table);
    }
    return {};
}

const QString AppServerKey = QStringLiteral("\\Software\\velor\\appserver");
const QString AppServerKeyWow = QStringLiteral("\\Software\\Wow6432Node\\velor\\appserver");
// The pass phrase of the enciphered alias values, unless the installation names another.
const QString DefaultAliasKeyText = QStringLiteral("KestrovaneAlias");

// What an alias name resolves to. An empty path means that nothing has been found yet;
// resolveServerAlias relies on this to decide whether to look further.
struct ServerAlias
{
    QString path;
    QString username;
    QString password;
};

// A missing value and an empty one both read as empty text. Code that must tell them apart calls
// Registry::readString itself, as plainOrEnciphered does.
QString machineText(const QString &key, const QString &name)
{
    return Registry::readString(HKEY_LOCAL_MACHINE, key, name).value_or(QString());
}

// The first of the key and its 32-bit twin that exists; empty when neither does.
QString existingAppServerKey(const QString &subKey)
{
    // The native key is tried first and so wins when both exist. With the subkey "aliases\X" the
    // first candidate is "\Software\velor\appserver\aliases\X"; with no subkey it is the base key
    // itself.
    for (const QString &base : {AppServerKey, AppServerKeyWow}) {
        const QString key = subKey.isEmpty() ? base : base + u'\\' + subKey;
        if (Registry::keyExists(HKEY_LOCAL_MACHINE, key))
            return key;
    }
    return {};
}

// An empty AliasKeyText counts as none and leaves the default in use. Values enciphered under one
// phrase do not decipher under another, so the phrase and the stored "Encrypt" values have to
// change together.
QString aliasKeyText()
{
    const std::optional<QString> text =
        Registry::readString(HKEY_LOCAL_MACHINE, AppServerKey, QStringLiteral("AliasKeyText"));
    return text && !text->isEmpty() ? *text : DefaultAliasKeyText;
}

// A value stored plain under `name` or enciphered under `name` + "Encrypt".
QString plainOrEnciphered(const QString &key, const QString &name)
{
    // The enciphered value wins whenever it exists; the plain one is read only when it is absent.
    // For "Password" the names tried are "PasswordEncrypt" and then "Password".
    if (const std::optional<QString> enciphered =
            Registry::readString(HKEY_LOCAL_MACHINE, key, name + QStringLiteral("Encrypt")))
        return DecryptHexWithHexKey(*enciphered, TextToHexKey(aliasKeyText()));
    return machineText(key, name);
}

// Reads one alias from `key`, which may be the alias's own subkey or the server's base key. It
// either returns a non-empty path or throws, so a caller need not test the path after it returns.
ServerAlias readAliasValues(const QString &key, const QString &aliasName)
{
    ServerAlias alias;
    alias.path = machineText(key, QStringLiteral("DBPath"));
    alias.username = plainOrEnciphered(key, QStringLiteral("Username"));
    alias.password = plainOrEnciphered(key, QStringLiteral("Password"));
    if (machineText(key, QStringLiteral("DBType")).toUpper() == QLatin1String("ORACLE"))
        throw EVelorDatabaseLoginException(QStringLiteral("Oracle database aliases not supported"));
    // Only the path is borrowed from the workstation's alias; the user name and password stay
    // those read from the server's key above.
    if (alias.path.isEmpty()) {
        // The workstation's own alias of that name: the user's first, then the machine's.
        TAliasRegistry registry(adtIB);
        for (const bool global : {false, true}) {
            registry.SetGlobalAliases(global);
            if (registry.AliasExists(aliasName)) {
                alias.path = registry.GetAliasPath(aliasName);
                break;
            }
        }
        if (alias.path.isEmpty())
            throw EVelorDatabaseLoginException(QStringLiteral("Alias Not Found: ") + aliasName);
    }
    return alias;
}

// Looks first for a subkey of that name under "aliases", then at the server's base key, which
// counts only when its "Alias" value names the same alias in whatever case. Since readAliasValues
// throws when it finds no path, an empty path here means that no matching key was found, and that
// ends in the alias-not-found exception with its own login result.
ServerAlias resolveServerAlias(const QString &aliasName)
{
    ServerAlias alias;
    if (const QString key = existingAppServerKey(QStringLiteral("aliases\\") + aliasName); !key.isEmpty())
        alias = readAliasValues(key, aliasName);
    if (alias.path.isEmpty()) {
        const QString key = existingAppServerKey({});
        if (!key.isEmpty() && machineText(key, QStringLiteral("Alias")).compare(aliasName, Qt::CaseInsensitive) == 0)
            alias = readAliasValues(key, aliasName);
    }
    if (alias.path.isEmpty())
        throw EVelorDatabaseAliasNotFoundException(QStringLiteral("Alias ") + aliasName + QStringLiteral(" Not Found"));
    return alias;
}

// Accepts the flag in whichever registry type it was stored; a missing value means the list is
// shown.
bool aliasListHidden(const QString &key)
{
    const std::optional<RegistryValue> hide =
        Registry::readValue(HKEY_LOCAL_MACHINE, key, QStringLiteral("HideAliasList"));
    if (!hide)
        return false;
    if (hide->type == RegDataType::DWord)
        return hide->dword != 0;
    // Hidden when at least one byte is not zero: 00 00 has two zero bytes out of two and shows the
    // list, 00 01 has one out of two and hides it. Empty data shows it.
    if (hide->type == RegDataType::Binary)
        return hide->binary.count('\0') != hide->binary.size();
    // Blank text and "0" show the list; other text hides it, so "1" and "no" both do.
    const QString text = hide->text.trimmed();
    return !text.isEmpty() && text != u'0';
}

// ---------------------------------------------------------------------------
// Login

void requireCredentials(const QString &appUsername, const QString &appPassword)
{
    // Login calls this where the database login comes from the server's own configuration, before
    // that configuration is read, so a request without an application user or password ends there.
    if (appUsername.isEmpty() || appPassword.isEmpty())
        throw EVelorDatabaseLoginException(QStringLiteral("UserName and Password Must Be Specified"));
}

// The result code of a login failure, most specific class first.
int loginResultOf(const Exception &error)
{
    if (dynamic_cast<const EVelorDatabaseLoginInvalidLoginException *>(&error))
        return TVelorAppServerMethods::LoginInvalid;
    if (dynamic_cast<const EVelorDatabaseLoginUserDisabledException *>(&error))
        return TVelorAppServerMethods::LoginUserDisabled;
    if (dynamic_cast<const EVelorDatabaseLoginPasswordExpiredException *>(&error))
        return TVelorAppServerMethods::LoginPasswordExpired;
    if (dynamic_cast<const EVelorDatabaseLoginUserAccountLockedException *>(&error))
        return TVelorAppServerMethods::LoginAccountLocked;
    if (dynamic_cast<const EVelorDatabasePasswordChangeException *>(&error))
        return TVelorAppServerMethods::LoginPasswordChangeRefused;
    if (dynamic_cast<const EVelorDatabaseAliasNotFoundException *>(&error))
        return TVelorAppServerMethods::LoginAliasNotFound;
    // Whatever matched no class above lands here. It is also the one result whose message Login
    // writes to the debug log.
    return TVelorAppServerMethods::LoginOtherFailure;
}

/// The login comes from a client of the application server (a session bound to the calling thread).
bool remoteClient()
{
    return !AppServerSessions::CurrentName().isEmpty();
}

// ---------------------------------------------------------------------------
// Ad-hoc reads

/// Whole text of the statement as the query runs it: without the semicolons that may end it.
QString withoutTrailingSemicolons(QString sql)
{
    // Trimming after each cut can uncover another semicolon, hence the loop: "select 1 ; ;"
    // becomes "select 1 ;" and then "select 1". Each further pass works on a shorter text, so it
    // ends, and a text of semicolons alone ends up empty.
    for (;;) {
        const QString trimmed = sql.trimmed();
        if (!trimmed.endsWith(u';'))
            return trimmed;
        sql = trimmed.chopped(1);
    }
}

// The second field of statm is the resident set in pages, so it is multiplied by the page size:
// 2500 pages of 4096 bytes give 10240000. The result is 0 when the file cannot be opened or has
// fewer than two fields.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * qint64(::sysconf(_SC_PAGESIZE)) : 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Live sessions

void AppServerSessions::Add(const QString &name, const QString &remoteIP)
{
    const std::lock_guard lock(sessionsLock());
    QList<AppServerSessionInfo> &sessions = sessionsSlot();
    // A name that is already listed starts afresh: its user and database path are cleared, so a
    // reused name does not show the login of the session before it.
    for (AppServerSessionInfo &session : sessions) {
        if (session.Name == name) {
            session = {name, {}, remoteIP, {}};
            return;
        }
    }
    sessions.append({name, {}, remoteIP, {}});
}

// Removing a name that is not listed does nothing.
void AppServerSessions::Remove(const QString &name)
{
    const std::lock_guard lock(sessionsLock());
    sessionsSlot().removeIf([&](const AppServerSessionInfo &session) { return session.Name == name; });
}

// Fills in what Add left empty, once a login has succeeded. A name that is no longer listed is
// ignored and is not added again.
void AppServerSessions::SetLogin(const QString &name, const QString &userName, const QString &dbPath)
{
    const std::lock_guard lock(sessionsLock());
    for (AppServerSessionInfo &session : sessionsSlot()) {
        if (session.Name == name) {
            session.UserName = userName;
            session.DBPath = dbPath;
        }
    }
}

// Returns a copy, so the result stays valid after the lock is released, even if another thread
// removes the session meanwhile. It does not follow later changes such as SetLogin.
std::optional<AppServerSessionInfo> AppServerSessions::Find(const QString &name)
{
    const std::lock_guard lock(sessionsLock());
    for (const AppServerSessionInfo &session : sessionsSlot()) {
        if (session.Name == name)
            return session;
    }
    return std::nullopt;
}

// The copy lets callers build their status text without holding the lock.
QList<AppServerSessionInfo> AppServerSessions::List()
{
    const std::lock_guard lock(sessionsLock());
    return sessionsSlot();
}

QString AppServerSessions::CurrentName()
{
    return currentSessionName;
}

// Names the running thread for the binding's lifetime and puts the former name back at the end, so
// bindings can nest. Destroy it on the thread that made it and in reverse order of creation; the
// name is thread-local, so elsewhere another thread's name would be overwritten.
AppServerSessions::ThreadBinding::ThreadBinding(const QString &name)
    : m_previous(currentSessionName)
{
    currentSessionName = name;
}

AppServerSessions::ThreadBinding::~ThreadBinding()
{
    currentSessionName = m_previous;
}

// ---------------------------------------------------------------------------
// Life

TVelorAppServerMethods::TVelorAppServerMethods()
{
    // No database is known at this point; Login is what chooses the path and the credentials.
    SetAutoConnectDatabase(false);
}

TVelorAppServerMethods::~TVelorAppServerMethods()
{
    // An exception leaving a destructor ends the program, so a failure while letting go of a
    // logged-in session is only logged.
    if (DatabaseDM() && DatabaseDM()->LoggedIn()) {
        try {
            SetDatabaseDM(nullptr);
        } catch (const std::exception &error) {
            LogDebug(QStringLiteral("TVelorAppServerMethods.Destroy Error: ") + messageOf(error), 2);
        }
    }
}

// The settings are replaced whole under the lock and DefaultDatabase() returns a copy, so a reader
// never sees half of an old set and half of a new one.
void TVelorAppServerMethods::SetDefaultDatabase(const AppServerDefaultDatabase &settings)
{
    const std::lock_guard lock(defaultDatabaseLock());
    defaultDatabaseSlot() = settings;
}

AppServerDefaultDatabase TVelorAppServerMethods::DefaultDatabase()
{
    const std::lock_guard lock(defaultDatabaseLock());
    return defaultDatabaseSlot();
}

// `what` is an already translated verb phrase that completes the sentence, as in "run an ad-hoc
// query". Levels 0 and 2 are the administrators. Since 0 is one of them, the level alone does not
// suffice, and the session must also be logged in.
void TVelorAppServerMethods::requireAdministrator(const QString &what) const
{
    const TBaseDatabaseDataModule &session = GetDatabaseDM();
    const int level = session.UserAuthorization();
    if (!session.LoggedIn() || (level != 0 && level != 2))
        throw EViewPermissionException(tr("Only an administrator may %1.").arg(what));
}

// ---------------------------------------------------------------------------
// Login, logout, recovery

int TVelorAppServerMethods::Login(const QString &AliasName, const QString &DatabasePath, const QString &DBUsername,
                                  const QString &DBPassword, const QString &AdminUserName,
                                  const QString &AdminPassword, const QString &AppUsername,
                                  const QString &AppPassword, int AppType, const QString &AppName, int LoginCount,
                                  int DBType, qint64 AgencyNo, QString &SessionId, QString &LoginErrorMsg,
                                  const QString &DomainName, const QString &NewPassword,
                                  const QString &PseudoAppUserName)
{
    // A failure thrown as Exception does not leave this method: it becomes a result code, with its
    // text in LoginErrorMsg. The branches below differ in where the database path and its
    // credentials come from; the application user, password and program name are the caller's in
    // each of them.
    LoginErrorMsg.clear();
    try {
        TBaseDatabaseDataModule &session = GetDatabaseDM();
        TLoginRequest request;
        request.DBType = DBType;
        request.AliasName = AliasName;
        request.AgencyNo = AgencyNo;
        // An alias is looked up only when the database type or the agency is 0. Alias "MAIN" with
        // type 1 and agency 5 is not looked up: without a path, or from a remote client, such a
        // call goes to the server's default database.
        const bool aliasLookedUp = !AliasName.isEmpty() && (DBType == 0 || AgencyNo == 0);
        if (aliasLookedUp && (DatabasePath.isEmpty() || remoteClient())) {
            // For a remote client this branch is taken even when a path came with the alias, and
            // that path is not used: path, user and password come from the registry.
            requireCredentials(AppUsername, AppPassword);
            const ServerAlias alias = resolveServerAlias(AliasName);
            request.DatabasePath = alias.path;
            request.DBUsername = alias.username;
            request.DBPassword = alias.password;
            // The caller's agency and database type are dropped here, so the request carries no
            // agency number of its own.
            request.AgencyNo = 0;
            request.DBType = 0;
        } else if (DatabasePath.isEmpty() || remoteClient()) {
            requireCredentials(AppUsername, AppPassword);
            const AppServerDefaultDatabase defaults = DefaultDatabase();
            // A remote client never chooses a database: it gets the server's own, and naming another is refused
            // before anything is opened or connected.
            if (!DatabasePath.isEmpty() && DatabasePath != defaults.DatabasePath)
                throw EVelorDatabaseLoginException(
                    tr("A client of the application server cannot name a database: the server uses its own."));
            if (defaults.DatabasePath.isEmpty())
                throw EVelorDatabaseLoginException(tr("The application server has no default database."));
            // A remote client's alias names nothing here: the server's own name for its database stands.
            if (remoteClient())
                request.AliasName.clear();
            request.DatabaseName = defaults.AliasName;
            request.DBType = 0;
            request.DatabasePath = defaults.DatabasePath;
            request.DBUsername = defaults.DBUsername;
            request.DBPassword = defaults.DBPassword;
            request.AdminUserName = defaults.AdminUserName;
            request.AdminPassword = defaults.AdminPassword;
            // The default database brings its own agency, and the AgencyNo the caller passed is
            // replaced.
            request.AgencyNo = defaults.AgencyNo;
        } else {
            if (aliasLookedUp) {
                // In process, an alias given with the path opens the path; the alias only names the database
                // in what the user reads. The session keeps its path as its name, as without an alias.
                request.DatabaseName = AliasName;
                request.AliasName.clear();
            }
            request.DatabasePath = DatabasePath;
            request.DBUsername = DBUsername;
            request.DBPassword = DBPassword;
            request.AdminUserName = AdminUserName;
            request.AdminPassword = AdminPassword;
        }
        request.AppUsername = AppUsername;
        request.AppPassword = AppPassword;
        // The rights and the checks that depend on the program follow the server's configuration.
        request.AppType = remoteClient() ? DefaultDatabase().AppType : AppType;
        request.AppName = AppName;
        request.LoginCount = LoginCount;
        request.DomainName = DomainName;
        request.NewPassword = NewPassword;
        request.PseudoAppUsername = PseudoAppUserName;

        // SessionId is assigned only after the login returns. When it throws, the caller's
        // variable keeps the value it had, so the result code has to be looked at first.
        SessionLogin(session).Login(request);
        SessionId = session.SessionID();
        // The tab-separated values fill %1 to %4 in order, so a new placeholder needs its value at
        // the same position. Passwords are not part of the line.
        session.LogMessage(FormatTabArgs(QStringLiteral("TVelorAppServerMethods.Login: AliasName=%1, Username=%2, "
                                                        "DatabasePath=%3, AgencyNo=%4"),
                                         AliasName + u'\t' + AppUsername + u'\t' + request.DatabasePath + u'\t'
                                             + QString::number(request.AgencyNo)),
                           0);
        // Only a thread bound to a session has an entry to fill. The name and path are taken from
        // the session after the login, not from the request.
        if (const QString name = AppServerSessions::CurrentName(); !name.isEmpty())
            AppServerSessions::SetLogin(name, session.Username(), session.DatabasePath());
        return LoginOK;
    } catch (const Exception &error) {
        LoginErrorMsg = error.message();
        const int result = loginResultOf(error);
        // The refusals with a code of their own go back to the caller without a line in the debug
        // log; only an unclassified failure is logged.
        if (result == LoginOtherFailure)
            LogDebug(QStringLiteral("TVelorAppServerMethods.Login Error: ") + error.message(), 2);
        return result;
    }
}

// Gives -1 unless the session's password has expired; otherwise the session's password strength
// setting, so a caller can tell from one number whether a new password is due and which strength
// applies.
int TVelorAppServerMethods::ExpiredPasswordStrength()
{
    const TBaseDatabaseDataModule &session = GetDatabaseDM();
    return session.PasswordExpired() ? session.PasswordStrength() : -1;
}

// The database can be named only by an alias, which is resolved as in Login but without asking for
// an application password. Result 1 stands for an empty alias and for whatever exception occurs,
// an unknown alias included; other results come from SessionLogin.
int TVelorAppServerMethods::RecoverPassword(const QString &AliasName, const QString &Username,
                                            const QString &AppName, const QString &EmailAddress)
{
    Q_UNUSED(AppName);
    if (AliasName.isEmpty())
        return 1;
    try {
        TBaseDatabaseDataModule &session = GetDatabaseDM();
        const ServerAlias alias = resolveServerAlias(AliasName);
        TRecoverPasswordRequest request;
        request.DBType = 0;
        request.AliasName = AliasName;
        request.DatabasePath = alias.path;
        request.DBUsername = alias.username;
        request.DBPassword = alias.password;
        request.AppUsername = Username;
        request.EmailAddress = EmailAddress;
        return SessionLogin(session).RecoverPassword(request);
    } catch (const std::exception &error) {
        // The caller learns only that it failed; why is for the server's log.
        LogDebug(QStringLiteral("TVelorAppServerMethods.RecoverPassword Error: ") + messageOf(error), 1);
        return 1;
    }
}

// SessionID is only written to the log. The session that ends is the one this object holds, and it
// has to be logged out before it is let go, because GetDatabaseDM() is the way to reach it.
void TVelorAppServerMethods::Logout(const QString &SessionID)
{
    LogDebug(QStringLiteral("TVelorAppServerMethods.Logout: SessionID=") + SessionID, 0);
    GetDatabaseDM().Logout();
    SetDatabaseDM(nullptr);
}

void TVelorAppServerMethods::LogMsg(const QString &TableName, const QString &LogAction, qint64 RecNo,
                                    const QString &Description, const QString &FieldName, const QString &OldValue)
{
    // From here on the name in the constants' spelling is used. The caller's own table and action
    // texts decide whether the entry is allowed but are not what gets written.
    const QString table = clientChangeLogTable(TableName, LogAction);
    if (table.isEmpty())
        throw EInsertUpdatePermissionException(tr("This kind of change-log entry is written by the server only."));
    const bool settingsEntry = table == ClientSettingsTable;
    // A settings entry belongs to no record, so the right to change settings is checked in place
    // of a record, and -1 is logged as its number whatever RecNo the caller sent.
    if (settingsEntry)
        WriteRights::requireSettings(GetDatabaseDM());
    else
        requireReadableRecord(table, RecNo);
    // The table alone tells the action, because the three kinds share no table: INSPROMPT gives
    // "Update", RESCARD gives "Post" and the rest give "View Encrypted Field". A table accepted
    // for two actions would break this.
    const QString &action = settingsEntry             ? ClientSettingsAction
                            : table == ClientPostTable ? ClientPostAction
                                                       : ClientViewAction;
    // The row carries the session's own login and agency: the connection writes them, never the caller.
    GetDatabaseDM().LogMsg(table, action, settingsEntry ? -1 : RecNo, Description, FieldName, OldValue, {}, {});
}

// Returns quietly when the session may read the record and throws otherwise. A record of another
// agency gives the same "Record Not Found." as a missing one. `table` must be in the spelling
// clientChangeLogTable returns, as the comparisons are case-sensitive.
void TVelorAppServerMethods::requireReadableRecord(const QString &table, qint64 recNo)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const QString notFound = QStringLiteral("Record Not Found.");
    if (table == u"PROFILE") {
        if (!ReadRights::requireStoredProfile(session, recNo))
            throw Exception(notFound);
        return;
    }
    // The first column of every row of `sql`, bound to the record and the session's agency.
    const auto firstColumn = [&](const QString &sql) {
        // The values are copied into a list before the query is closed and the connection given
        // back, so the callers below work without holding a connection. Each statement passed in
        // must contain both :RECNO and :AGENCYNO.
        ConnectionHold hold(*this, QStringLiteral("LogMsg"));
        ServerQuery query(QStringLiteral("ViewedRecord"));
        query.setSql(sql);
        query.paramByName(QStringLiteral("RECNO")).setValue(recNo);
        query.paramByName(QStringLiteral("AGENCYNO")).setValue(session.AgencyNo());
        query.open(session);
        QList<QVariant> values;
        DataSet &rows = query.result();
        for (rows.first(); !rows.eof(); rows.next())
            values << rows.field(0).value();
        query.close();
        hold.release();
        return values;
    };
    if (table == u"PASSENGER") {
        // The left join separates two cases: a traveler linked to no profile yields one row with a
        // null, while a missing traveler yields no row at all. A traveler linked to profiles 12
        // and 15 yields two rows.
        const QList<QVariant> profiles = firstColumn(QStringLiteral(
            "select PP.PROFILE_LINKNO from PASSENGER T left join PROFILEPASSENGER PP on "
            "PP.PASSENGER_LINKNO=T.PASSENGERNO and PP.AGENCY_LINKNO=T.AGENCY_LINKNO where T.PASSENGERNO=:RECNO and "
            "T.AGENCY_LINKNO=:AGENCYNO"));
        if (profiles.isEmpty())
            throw Exception(notFound);
        // A traveler is read as part of one of its profiles; one of none as travelers are at all.
        ReadRights::requireProfiles(session);
        std::exception_ptr refusal;
        // One readable profile is enough. If 12 is refused and 15 is not, the method returns at
        // 15; if both are refused, the refusal of 12 is the one thrown. The list is not empty
        // here, and each pass either returns or has a refusal on record, so the rethrow below has
        // an exception to throw.
        for (const QVariant &profile : profiles) {
            if (profile.isNull())
                return;
            try {
                ReadRights::requireStoredProfile(session, profile.toLongLong());
                return;
            } catch (...) {
                if (!refusal)
                    refusal = std::current_exception();
            }
        }
        std::rethrow_exception(refusal);
    }
    if (table == ClientPostTable) {
        // The right to res cards is checked before the lookup, so a user without it gets the same
        // refusal whether or not the card exists.
        ReadRights::requireResCards(session);
        if (firstColumn(QStringLiteral("select 1 from RESCARD where RESCARDNO=:RECNO and AGENCY_LINKNO=:AGENCYNO"))
                .isEmpty())
            throw Exception(notFound);
        return;
    }
    // Whatever was not handled above and is not BOOKING is treated as PAYMENT. A table added to
    // ClientViewTables therefore needs a branch of its own here, or its numbers would be looked up
    // among the payments.
    const bool booking = table == u"BOOKING";
    const QString exists = booking
        ? QStringLiteral("select 1 from BOOKING where BOOKINGNO=:RECNO and AGENCY_LINKNO=:AGENCYNO")
        : QStringLiteral("select 1 from PAYMENT where PAYMENTNO=:RECNO and AGENCY_LINKNO=:AGENCYNO");
    if (firstColumn(exists).isEmpty())
        throw Exception(notFound);
    if (booking)
        ReadRights::requireInvoices(session);
    else
        ReadRights::requirePayments(session);
}

QString TVelorAppServerMethods::AdHocQueryJSON(const QString &SQLText, const QString &JSONParams)
{
    // The checks run from the cheapest on, and the administrator, Oracle and statement refusals
    // all come before a connection is held.
    requireAdministrator(tr("run an ad-hoc query"));
    if (GetDatabaseDM().DBType() == TDatabaseInfo::DBTypeOracle)
        throw Exception(QStringLiteral("Ad-Hoc Query Not Supported On Oracle"));
    if (const QString refusal = AdHocStatement::refusal(SQLText); !refusal.isEmpty())
        throw EViewPermissionException(refusal);

    ConnectionHold hold(*this, QStringLiteral("AdHocQueryJSON"));
    ServerQuery &query = MainQuery();
    // The database itself refuses a write the text check missed (a procedure that writes, say).
    query.setTransactionKind(ServerQuery::TransactionKind::ReadOnly);
    QString text;
    try {
        // Every table is read through the session's agency, whatever the statement asks.
        const QString scoped =
            AdHocStatement::scoped(SQLText, AdHocStatement::readCatalogue(GetDatabaseDM()));
        // The semicolons are cut after the scoping, so the text that runs is the scoped statement
        // and not the caller's own.
        query.setSql(withoutTrailingSemicolons(scoped));
        std::unique_ptr<Params> params;
        if (!JSONParams.isEmpty())
            params = TDatasetJSONConverter::JSONToParams(JSONParams);
        // The session's agency fills :AGENCY_LINKNO / :AGENCYNO also when no other value is given.
        SetQueryParams(query, params.get(), false);
        // Set after the caller's values have been applied, so a value sent in JSONParams for this
        // parameter is overwritten by the session's agency.
        if (Param *agency = query.findParam(AdHocStatement::AgencyParam))
            agency->setValue(GetDatabaseDM().AgencyNo());
        LogQueryStart(query, QStringLiteral("Ad-Hoc Query"));
        if (params)
            LogQueryParams(query);
        RunQueryCancel(query, false, QStringLiteral("Cancel Query"), QStringLiteral("Running Query"));
        LogQueryTime(query);
        // Turning the rows into text can take long too, so the converter reports its progress to
        // CheckQueryCancel, and a cancel can still arrive after the statement has run.
        text = TDatasetJSONConverter::DatasetToJSON(
                   query.result(), {}, true, false, {}, {}, nullptr, 0,
                   [this](int progress, bool force, const QString &msg) { CheckQueryCancel(progress, force, msg); })
                   .toJson();
    } catch (...) {
        // Errors from scoping, parameters, the run or the conversion all come through here. The
        // query is closed before the error goes on to the caller.
        query.close();
        throw;
    }
    // The query is closed before its connection is released; `text` is already complete and needs
    // neither.
    query.close();
    hold.release();
    return text;
}

// Accepts the call and ignores both values; no session state changes.
void TVelorAppServerMethods::UpdateSession(const QString &SessionID, const QString &SessionMsg)
{
    Q_UNUSED(SessionID);
    Q_UNUSED(SessionMsg);
}

// ---------------------------------------------------------------------------
// The application server

QString TVelorAppServerMethods::GetVersionStr()
{
    // Read once per process, so an executable replaced on disk while the server runs is still
    // reported with the version first read.
    static const QString version =
        FormatFileVersion(GetModuleFileNameNoPrefix(), QStringLiteral("%1.%2.%3.%4"), 2);
    return version;
}

QString TVelorAppServerMethods::GetServerName()
{
    return QFileInfo(GetModuleFileNameNoPrefix()).fileName() + u' ' + GetComputerNameText();
}

QString TVelorAppServerMethods::GetDBXSessionID()
{
    // Empty for an in-process caller, whose thread is bound to no session.
    return AppServerSessions::CurrentName();
}

QString TVelorAppServerMethods::GetSessionClientIP()
{
    const std::optional<AppServerSessionInfo> session = AppServerSessions::Find(AppServerSessions::CurrentName());
    // The address is the one given to AppServerSessions::Add; it is empty when the calling
    // thread's session is not listed.
    return session ? session->RemoteIP : QString();
}

QString TVelorAppServerMethods::GetAliasList()
{
    const QString key = existingAppServerKey(QStringLiteral("aliases"));
    // A hidden list and a missing key give the same empty answer. HideAliasList is read from the
    // "aliases" key itself, beside the subkeys that are listed.
    if (key.isEmpty() || aliasListHidden(key))
        return {};
    QString list;
    for (const QString &name : Registry::subKeyNames(HKEY_LOCAL_MACHINE, key))
        list += name + QStringLiteral("\r\n");
    return list;
}

QString TVelorAppServerMethods::GetAliasListJSON()
{
    return QStringLiteral("{\"aliases\":[]}");
}

QString TVelorAppServerMethods::GetStatus()
{
    requireAdministrator(tr("read the server status"));
    QString status;
    // One line per session, with name, user and database path parted by blanks. A session that has
    // not logged in yet is listed too, with the last two empty.
    for (const AppServerSessionInfo &session : AppServerSessions::List())
        status += session.Name + u' ' + session.UserName + u' ' + session.DBPath + QStringLiteral("\r\n");
    return status;
}

QString TVelorAppServerMethods::GetServerStatusJSON()
{
    requireAdministrator(tr("read the server status"));
    ItemPoolSupport::OrderedJsonObject status;
    status.add(QStringLiteral("Version"), GetVersionStr());
    status.add(QStringLiteral("Server"), GetComputerNameText());
    status.add(QStringLiteral("StartTime"), QString());
    status.add(QStringLiteral("MemoryUsage"), QJsonValue(residentBytes()));
    status.add(QStringLiteral("StandardLog"), DebugLog().StandardLogListJSON());
    status.add(QStringLiteral("CriticalLog"), DebugLog().CriticalLogListJSON());
    // PoolStatusJSON already returns JSON, so it goes in raw; added as a plain value it would
    // become one quoted string.
    status.addRaw(QStringLiteral("Pools"), TBaseDatabaseDataModule::PoolStatusJSON());
    QStringList sessions;
    for (const AppServerSessionInfo &session : AppServerSessions::List()) {
        ItemPoolSupport::OrderedJsonObject entry;
        entry.add(QStringLiteral("Name"), session.Name);
        entry.add(QStringLiteral("Username"), session.UserName);
        entry.add(QStringLiteral("DBPath"), session.DBPath);
        sessions << entry.text();
    }
    // Each entry is finished JSON text, so the array is put together by hand. Without sessions the
    // result is "[]".
    status.addRaw(QStringLiteral("Sessions"), u'[' + sessions.join(u',') + u']');
    return status.text();
}

QString TVelorAppServerMethods::GetPoolStatusJSON()
{
    // Every pooled connection's last user and action and the database paths: the server's status.
    requireAdministrator(tr("read the server status"));
    return TBaseDatabaseDataModule::PoolStatusJSON();
}

// ---------------------------------------------------------------------------
// The session and its database

QString TVelorAppServerMethods::GetWhoIsLoggedIn()
{
    // The getters built like this hand WithConnection a label for the action and the connection's
    // member function to run, and return what that function returns.
    return GetDatabaseDM().Connection().WithConnection(QStringLiteral("GetDBUsersLoggedIn"),
                                                       &TDMBaseDatabaseConnection::GetDBUsersLoggedIn);
}

int TVelorAppServerMethods::GetDBType()
{
    return GetDatabaseDM().DBType();
}

QString TVelorAppServerMethods::GetDBPath()
{
    return GetDatabaseDM().DatabasePath();
}

int TVelorAppServerMethods::GetDBServerVersion()
{
    return GetDatabaseDM().Connection().WithConnection(QStringLiteral("GetDBServerVersion"),
                                                       &TDMBaseDatabaseConnection::GetDBServerVersion);
}

QString TVelorAppServerMethods::GetDBServerVersionStr()
{
    return GetDatabaseDM().Connection().WithConnection(QStringLiteral("GetDBServerVersionStr"),
                                                       &TDMBaseDatabaseConnection::GetDBServerVersionStr);
}

QString TVelorAppServerMethods::GetDBClientVersionStr()
{
    return GetDatabaseDM().Connection().WithConnection(QStringLiteral("GetDBClientVersionStr"),
                                                       &TDMBaseDatabaseConnection::GetDBClientVersionStr);
}

int TVelorAppServerMethods::GetDBODSVersion()
{
    return GetDatabaseDM().Connection().WithConnection(QStringLiteral("GetDBODSVersion"),
                                                       &TDMBaseDatabaseConnection::GetDBODSVersion);
}

int TVelorAppServerMethods::GetDBSweepInterval()
{
    return GetDatabaseDM().Connection().WithConnection(QStringLiteral("GetDBSweepInterval"),
                                                       &TDMBaseDatabaseConnection::GetDBSweepInterval);
}

int TVelorAppServerMethods::GetDBWriteMode()
{
    // The connection answers true or false; callers get 1 or 0.
    return GetDatabaseDM().Connection().WithConnection(QStringLiteral("GetDBWriteMode"),
                                                       &TDMBaseDatabaseConnection::GetDBWriteMode)
        ? 1
        : 0;
}

qintptr TVelorAppServerMethods::InterbaseDBHandle()
{
    // The handle is a pointer passed as a number, so it means something only inside this process.
    return reinterpret_cast<qintptr>(
        GetDatabaseDM().Connection().WithConnection(QStringLiteral("GetInterbaseDBHandle"),
                                                    &TDMBaseDatabaseConnection::GetInterbaseDBHandle));
}

int TVelorAppServerMethods::TableVersion()
{
    return GetDatabaseDM().TableVersion();
}

int TVelorAppServerMethods::TableMinorVersion()
{
    return GetDatabaseDM().TableMinorVersion();
}

QString TVelorAppServerMethods::MinVersion()
{
    return GetDatabaseDM().MinVersion();
}

QDate TVelorAppServerMethods::EOPDate()
{
    DataSet &rows = GetDatabaseDM().RunQuery(
        QStringLiteral("Select EOPDate From VELOR_Global where Agency_LinkNo=:AgencyNo"), true);
    // An agency without a row gives a null date, as does a row whose EOPDate is null, so callers
    // should test isValid() before using it.
    return rows.isEmpty() ? QDate() : rows.field(0).value().toDate();
}

bool TVelorAppServerMethods::EUAEnabled()
{
    return GetDatabaseDM().EUAEnabled();
}

bool TVelorAppServerMethods::SyncCopyEnabled()
{
    return GetDatabaseDM().SyncCopyEnabled();
}

bool TVelorAppServerMethods::SyncAllowCC()
{
    return GetDatabaseDM().SyncAllowCC();
}

QString TVelorAppServerMethods::SyncGUID()
{
    return GetDatabaseDM().SyncGUID();
}

qint64 TVelorAppServerMethods::SyncGUIDNo()
{
    return GetDatabaseDM().SyncGUIDNo();
}

QString TVelorAppServerMethods::CipherKeyString()
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // Without a login the answer is empty text and not an exception; a logged-in user who is no
    // administrator is refused.
    if (!session.LoggedIn())
        return {};
    requireAdministrator(tr("see the card encryption key"));
    return session.CipherKeyString();
}

namespace {

// The agency setting that holds the key-display password's salted hash.
constexpr int SettingCardKeyPassword = 2080;
const char CardKeyPasswordName[] = "CCKEYDISPLAYPSWD";

} // namespace

// Tells only whether a password is stored, never the stored text. Its administrator check also
// applies when SetCardKeyPassword calls it.
bool TVelorAppServerMethods::HasCardKeyPassword()
{
    requireAdministrator(tr("see the card encryption key"));
    return !GetDatabaseDM().Settings().GetGlobalSetting(SettingCardKeyPassword).isEmpty();
}

void TVelorAppServerMethods::SetCardKeyPassword(const QString &Password)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    // This is narrower than requireAdministrator: an agency administrator may ask whether the
    // password exists and may enter it, but only the database administrator sets it.
    if (!session.LoggedIn() || !SessionRights::IsDatabaseAdministrator(session))
        throw EInsertUpdatePermissionException(tr("Only SYSDBA may set the encryption password."));
    // The password can be set once through this method; a stored one is not replaced.
    if (HasCardKeyPassword())
        throw Exception(tr("The encryption password is already set."));
    if (Password.isEmpty())
        throw Exception(tr("Enter the encryption password."));
    // The hash is enciphered under the session's 128-bit cipher key before it is stored, and
    // ShowCardKey checks against it with that same key. If the key changed while the setting
    // stayed, the right password would be refused.
    session.Settings().SetGlobalSetting(SettingCardKeyPassword, QLatin1String(CardKeyPasswordName), 0,
                                        HashAndEncryptPassword(Password, session.CipherKey128()));
    session.LogSystemEvent(QStringLiteral("Card Key Pswd Set"),
                           QStringLiteral("Encryption password set by ") + session.AppUserName(), -1);
}

QString TVelorAppServerMethods::ShowCardKey(const QString &Password)
{
    requireAdministrator(tr("see the card encryption key"));
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const QString stored = session.Settings().GetGlobalSetting(SettingCardKeyPassword);
    // A password that was never set and a wrong one are treated alike, with the same log entry and
    // the same message, so the answer does not tell which it was. The refusal is logged before the
    // throw, since nothing after the throw would run.
    if (stored.isEmpty() || !CheckPasswordAgainstEncryptedHash(Password, stored, session.CipherKey128())) {
        session.LogSystemEvent(QStringLiteral("Card Key Refused"),
                               QStringLiteral("Wrong encryption password from ") + session.AppUserName(), -1);
        throw EViewPermissionException(tr("Invalid Encryption Key Password"));
    }
    // The event is logged before the key is returned, so if the logging throws, the key is not
    // handed out.
    session.LogSystemEvent(QStringLiteral("Card Key Shown"),
                           QStringLiteral("Card encryption key shown to ") + session.AppUserName(), -1);
    return session.CipherKeyString();
}

int TVelorAppServerMethods::KSWPrivateLabelNo()
{
    return GetDatabaseDM().KSWPrivateLabelNo();
}

int TVelorAppServerMethods::KSOUpgradeVersionNo()
{
    return GetDatabaseDM().KSOUpgradeVersionNo();
}

QDateTime TVelorAppServerMethods::KSOUpgradeVersionDate()
{
    return GetDatabaseDM().KSOUpgradeVersionDate();
}

QString TVelorAppServerMethods::KSWUpdateURL()
{
    return GetDatabaseDM().KSWUpdateURL();
}

int TVelorAppServerMethods::GetCountryVersionNo()
{
    return GetDatabaseDM().CountryVersionNo();
}

qint64 TVelorAppServerMethods::GetUserProfileNo()
{
    return GetDatabaseDM().UserProfileNo();
}

int TVelorAppServerMethods::GetUserAuthorization()
{
    return GetDatabaseDM().UserAuthorization();
}

qint64 TVelorAppServerMethods::GetKSAgentProfileNo()
{
    return GetDatabaseDM().KSAgentProfileNo();
}

int TVelorAppServerMethods::GetAppType()
{
    return GetDatabaseDM().AppType();
}

// ---------------------------------------------------------------------------
// No request parameters

QString TVelorAppServerMethods::GetParamAsString(const QString &name)
{
    // This class takes no request parameters, so the getters down to ParamIsNull ignore the name
    // and return an empty or zero value of their type.
    Q_UNUSED(name);
    return {};
}

qint32 TVelorAppServerMethods::GetParamAsInteger(const QString &name)
{
    Q_UNUSED(name);
    return 0;
}

qint64 TVelorAppServerMethods::GetParamAsLargeInt(const QString &name)
{
    Q_UNUSED(name);
    return 0;
}

QDateTime TVelorAppServerMethods::GetParamAsDate(const QString &name)
{
    Q_UNUSED(name);
    return {};
}

bool TVelorAppServerMethods::GetParamAsBoolean(const QString &name)
{
    Q_UNUSED(name);
    return false;
}

double TVelorAppServerMethods::GetParamAsFloat(const QString &name)
{
    Q_UNUSED(name);
    return 0;
}

bool TVelorAppServerMethods::ParamIsNull(const QString &name)
{
    Q_UNUSED(name);
    // Always true, so a caller can tell the zeros and empty texts above from values that were
    // really sent.
    return true;
}

QString TVelorAppServerMethods::ExpandSQLMacros(const QString &sql)
{
    // The leading :: selects the global function, which also takes the database type. Without it
    // the lookup would begin in the class and find this method's own name.
    return ::ExpandSQLMacros(sql, GetDatabaseDM().DBType());
}
