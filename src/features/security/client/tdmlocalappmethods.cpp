/*
 * Carries the client's session operations: logging in and out, then asking the server about the
 * session, its database and its settings. Login, Logout and RecoverPassword pick their path here,
 * testing for the JSON path first, then for m_remoteMethods, and falling back to the in-process
 * server module; most other operations hand a declared session method to call or callOnce. A
 * connect method comes first, Login then fills the identity fields and sets fLoggedIn, and Logout
 * or Disconnect clears that flag. The global-settings module and the travel type list are made on
 * first use and kept as long as the object lives.
 */
#include "features/security/client/tdmlocalappmethods.h"

#include "features/settings/model/settingscolumns.h"
#include "platform/exception.h"

#include "client/restmethodcall.h"
#include "features/settings/client/tdmlocalglobalsettings.h"
#include "features/settings/client/tdmlocaltraveltype.h"
#include "client/tdsremoteproxy.h"
#include "data/debuglog.h"
#include "data/formattabargs.h"
#include "data/json/jsonutils.h"
#include "platform/programinfo.h"
#include "features/security/server/appservermethods.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimeZone>

namespace TravelTypeCols = SettingsTables::TravelTypeCols;

namespace {

// Looks texts up under the fixed context TDMLocalAppMethods, so translations must be filed under
// that name. Placeholders such as %1 are filled after the lookup.
QString tr(const char *text)
{
    return QCoreApplication::translate("TDMLocalAppMethods", text);
}

// The program as a login names it when the caller gives no name.
QString defaultAppName()
{
    const QString program = GetModuleFileNameNoPrefix();
    // Only the file name of the path is kept, then a blank and the version: a program in
    // C:/apps/demo.exe gives "demo.exe" followed by its version.
    return QFileInfo(program).fileName() + u' '
        + FormatFileVersion(program, QStringLiteral("%1.%2.%3.%4"), 2);
}

// A refusal carries its message; one that says 0 must not read as success.
int refusalCode(int result)
{
    // A code of 3 stays 3, while 0 with a message becomes LoginOtherFailure. Callers come here
    // only after they have seen a refusal, so a real success never passes through.
    return result != 0 ? result : int(TVelorAppServerMethods::LoginOtherFailure);
}

const QString JsonContentType = QString::fromLatin1(RESTJSONContentType);

} // namespace

TDMLocalAppMethods::TDMLocalAppMethods(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDatasnap(ParamDMAppServerClient)
{
}

// Defaulted here and not in the header, where the classes held by unique_ptr are only forward
// declared: deleting them needs their full definitions.
TDMLocalAppMethods::~TDMLocalAppMethods() = default;

// The type made here must stay the one that server() asks for.
std::unique_ptr<TdmBaseDataSnap> TDMLocalAppMethods::CreateLocalAppServer() const
{
    return std::make_unique<TVelorAppServerMethods>();
}

// Meant for the in-process path only; Login, Logout, byPath and InterbaseDBHandle come here after
// ruling out the other two.
TVelorAppServerMethods &TDMLocalAppMethods::server(const QString &operation) const
{
    return localAppServerAs<TVelorAppServerMethods>(operation, "the session methods module");
}

// Exactly one of the three callables runs. The return type is deduced from all three branches, so
// they must yield the same type; a branch that only throws still has to declare it, as the one in
// RecoverPassword does with -> int. The operation name is used in process only.
template <typename Json, typename Remote, typename Local>
auto TDMLocalAppMethods::byPath(const QString &operation, Json &&json, Remote &&remoteCall, Local &&localCall)
{
    if (onJsonPath())
        return json();
    if (m_remoteMethods)
        return remoteCall(*m_remoteMethods);
    return localCall(server(operation));
}

void TDMLocalAppMethods::ConnectLocal(TBaseDatabaseDataModule *DatabaseDM)
{
    // The presence of the proxy is what selects the application server path, so one left from an
    // earlier remote connection would keep Login and Logout away from the local module.
    m_remoteMethods.reset();
    TDMBaseLocalDatasnap::ConnectLocal(DatabaseDM);
}

void TDMLocalAppMethods::ConnectRemote(AppServerConnection *SQLConnection, const QString &HTTPConnection)
{
    // The base connects first because RemoteAppServer() is asked right after it. Without an
    // application server the proxy is reset, so none survives from an earlier connection.
    TDMBaseLocalDatasnap::ConnectRemote(SQLConnection, HTTPConnection);
    if (RemoteAppServer())
        m_remoteMethods = std::make_unique<TVelorAppServerMethodsClient>(SQLConnection);
    else
        m_remoteMethods.reset();
}

void TDMLocalAppMethods::Disconnect()
{
    // The proxy was built on the connection that the base is about to give up, so it goes first.
    m_remoteMethods.reset();
    TDMBaseLocalDatasnap::Disconnect();
    // Nothing is sent to the server for this, and a later Logout returns at once because the flag
    // is false. Call Logout before Disconnect when the server has to end the session.
    fLoggedIn = false;
}

// Posts the login as one request and reads the outcome from the answer's envelope. Any refusal
// comes back as a nonzero code, so Login needs to test the code alone; aSessionID is written on
// success only.
int TDMLocalAppMethods::loginJson(const QString &aAliasName, const QString &aAppUsername, const QString &aAppPassword,
                                  int aAppType, const QString &appName, const QString &NewPassword,
                                  const QString &AccessKey, QString &aSessionID, QString &LoginErrorMsg)
{
    int status = 0;
    const QString answer = DMAppServerClient().GetWebResponse(
        QStringLiteral("login"), QString(),
        LoginRequestBody(aAppUsername, aAppPassword, aAliasName, aAppType, appName, NewPassword, AccessKey), status,
        JsonContentType);
    int result = 0;
    const JsonObject envelope = ParseRESTResult(answer, result, LoginErrorMsg);
    // Both signs of a refusal count: a code of 0 with a message in LoginErrorMsg is still turned
    // down.
    if (result != 0 || !LoginErrorMsg.isEmpty())
        return refusalCode(result);
    aSessionID = GetJSONPairValueAsString(envelope, QStringLiteral("SessionID"), false);
    return 0;
}

// All three paths meet in the same closing block, which is reached only after an accepted login.
// Each refusal returns before it, so a failed attempt leaves the stored names, the session id and
// fLoggedIn as they were.
int TDMLocalAppMethods::Login(const QString &aAliasName, const QString &aDatabasePath, const QString &aDBUsername,
                              const QString &aDBPassword, const QString &aAppUsername, const QString &aAppPassword,
                              int aAppType, const QString &aAppName, int aLoginCount, int aDBType, qint64 AgencyNo,
                              const QString &aAdminUserName, const QString &aAdminPassword, QString &aSessionID,
                              QString &LoginErrorMsg, const QString &DomainName, bool RegisterCallbacks,
                              const QString &NewPassword, const QString &PseudoAppUserName, const QString &AccessKey)
{
    const QString appName = aAppName.isEmpty() ? defaultAppName() : aAppName;
    // This early answer does not touch aSessionID or LoginErrorMsg, which keep what the caller put
    // in them; SessionID() has the id of the running session.
    if (fLoggedIn)
        return 0;

    if (onJsonPath()) {
        const int result = loginJson(aAliasName, aAppUsername, aAppPassword, aAppType, appName, NewPassword,
                                     AccessKey, aSessionID, LoginErrorMsg);
        if (result != 0)
            return result;
    } else if (m_remoteMethods) {
        // The server picks the database and logs in to it itself: no path or database login goes over the wire.
        const int result = m_remoteMethods->Invoke<int>(
            QStringLiteral("Login"), aAliasName, QString(), QString(), QString(), QString(), QString(),
            aAppUsername, aAppPassword, aAppType, appName, aLoginCount, aDBType, AgencyNo, aSessionID, LoginErrorMsg,
            DomainName, NewPassword, PseudoAppUserName);
        if (result != 0 || !LoginErrorMsg.isEmpty())
            return refusalCode(result);
        // Has to follow the accepted login, because the callback is registered under the session
        // name that the server is asked for here.
        if (RegisterCallbacks)
            DMAppServerClient().RegisterCallback(callOnce(AppServerMethods::GetDBXSessionID));
    } else {
        TVelorAppServerMethods &methods = server(QStringLiteral("Login"));
        // The administrator's name and password come before the application user here, unlike in
        // this method's own parameter list.
        const int result = methods.Login(aAliasName, aDatabasePath, aDBUsername, aDBPassword, aAdminUserName,
                                         aAdminPassword, aAppUsername, aAppPassword, aAppType, appName, aLoginCount,
                                         aDBType, AgencyNo, aSessionID, LoginErrorMsg, DomainName, NewPassword,
                                         PseudoAppUserName);
        if (result != 0 || !LoginErrorMsg.isEmpty())
            return refusalCode(result);
        // Passes on the database module that this login has just opened, which is why it waits
        // until the refusal test is behind it.
        DMAppServerClient().SetLocalDatabaseConnection(methods.DatabaseDM());
    }

    FDBUsername = aDBUsername;
    FAliasName = aAliasName;
    FDatabasePath = aDatabasePath;
    // The order of the tests decides: with no application user the database user is taken, even if
    // a pseudo user was given. With application user ANN and pseudo user BOB the result is BOB;
    // with ANN alone it is ANN.
    if (aAppUsername.isEmpty())
        FAppUsername = aDBUsername;
    else if (!PseudoAppUserName.isEmpty())
        FAppUsername = PseudoAppUserName;
    else
        FAppUsername = aAppUsername;
    fSessionID = aSessionID;
    fAppType = aAppType;
    fLoggedIn = true;
    // The manager learns the session id only now, after every path has had its chance to refuse.
    DMAppServerClient().SetSessionID(fSessionID);
    return 0;
}

// Ends the session on the server and then forgets it locally. The user, alias and path fields keep
// their last values, so ask LoggedIn() before relying on them.
void TDMLocalAppMethods::Logout()
{
    if (!fLoggedIn)
        return;
    try {
        if (onJsonPath()) {
            CallRESTMethodProc(DMAppServerClient(), QStringLiteral("logout"), QString());
        } else if (m_remoteMethods) {
            m_remoteMethods->Logout(fSessionID);
            DMAppServerClient().UnregisterCallback();
        } else {
            server(QStringLiteral("Logout")).Logout(fSessionID);
        }
    } catch (const std::exception &error) {
        // The error is logged, the local state is cleared and the exception goes on to the caller.
        // Clearing before the rethrow keeps a second Logout from calling the server again for the
        // same session.
        DebugLog().AddPriority(QStringLiteral("TDMLocalAppMethods.Logout Error: ") + messageOf(error), 0);
        fSessionID.clear();
        fLoggedIn = false;
        throw;
    }
    fSessionID.clear();
    fLoggedIn = false;
}

TDMLocalGlobalSettings &TDMLocalAppMethods::dmGlobalSettings()
{
    // The object is never replaced once made, so the returned reference stays valid until this
    // module is destroyed.
    if (!fdmGlobalSettings)
        fdmGlobalSettings = CreateClientDM<TDMLocalGlobalSettings>(&DMAppServerClient());
    return *fdmGlobalSettings;
}

// The version and the aliases are asked before a login: the JSON path has session calls for them.
QString TDMLocalAppMethods::Version()
{
    if (onJsonPath()) {
        int status = 0;
        return DMAppServerClient().GetWebResponse(QLatin1String(RESTSessionCall::Version), QString(), std::nullopt,
                                                  status, JsonContentType);
    }
    return call(AppServerMethods::GetVersionStr);
}

QString TDMLocalAppMethods::GetAliasList()
{
    // Makes the same session call as GetAliasListJSON on the JSON path; only the content type
    // differs, text/html here and JSON there.
    if (onJsonPath()) {
        int status = 0;
        return DMAppServerClient().GetWebResponse(QLatin1String(RESTSessionCall::AliasList), QString(), std::nullopt,
                                                  status, QStringLiteral("text/html"));
    }
    return call(AppServerMethods::GetAliasList);
}

QString TDMLocalAppMethods::GetAliasListJSON()
{
    if (onJsonPath()) {
        int status = 0;
        return DMAppServerClient().GetWebResponse(QLatin1String(RESTSessionCall::AliasList), QString(), std::nullopt,
                                                  status, JsonContentType);
    }
    return call(AppServerMethods::GetAliasListJSON);
}

QString TDMLocalAppMethods::Status()
{
    return call(AppServerMethods::GetStatus);
}

// Not the same as SessionID(), which returns the id stored by Login without asking the server.
QString TDMLocalAppMethods::DBXSessionID()
{
    return call(AppServerMethods::GetDBXSessionID);
}

int TDMLocalAppMethods::RecoverPassword(const QString &AliasName, const QString &Username,
                                        const QString &EmailAddress, const QString &AppName)
{
    // Every argument is captured by reference, which holds because byPath runs the chosen callable
    // before it returns.
    return byPath(
        QStringLiteral("RecoverPassword"),
        []() -> int { throw Exception(QStringLiteral("RecoverPassword not implemented yet")); },
        [&](TVelorAppServerMethodsClient &proxy) {
            return proxy.RecoverPassword(AliasName, Username, EmailAddress, AppName);
        },
        [&](TVelorAppServerMethods &methods) {
            return methods.RecoverPassword(AliasName, Username, AppName, EmailAddress);
        });
}

std::optional<int> TDMLocalAppMethods::ExpiredPasswordStrength()
{
    // The JSON path ends the session of a refused login: nothing is left to ask.
    if (onJsonPath())
        return std::nullopt;
    const int level = call(AppServerMethods::ExpiredPasswordStrength);
    // A negative level means there is none to report: -1 becomes nullopt, while 0 stays a real
    // level. Test the optional for a value, not the number for zero.
    return level < 0 ? std::nullopt : std::optional<int>(level);
}

void TDMLocalAppMethods::LogMessage(const QString &TableName, const QString &LogAction, qint64 RecNo,
                                    const QString &Description, const QString &FieldName, const QString &OldValue)
{
    call(AppServerMethods::LogMsg, TableName, LogAction, RecNo, Description, FieldName, OldValue);
}

QString TDMLocalAppMethods::AdHocQuery(const QString &SQLText, const QString &JSONParams)
{
    return RunDSMethod(ClassName() + QStringLiteral(".AdHocQuery"),
                       [&] { return callOnce(AppServerMethods::AdHocQueryJSON, SQLText, JSONParams); });
}

QString TDMLocalAppMethods::GetTravelType(qint64 TravelTypeNo)
{
    // The optional tells "not read yet" from "read and empty", so an agency without travel types
    // is not queried again on each call. The list outlives Disconnect and a new login.
    if (!fTravelTypeList) {
        QMap<qint64, QString> list;
        std::unique_ptr<TDMLocalTravelType> travelTypes = CreateClientDM<TDMLocalTravelType>(&DMAppServerClient());
        travelTypes->PrepareQuery();
        travelTypes->RunQuery();
        DataSet &rows = travelTypes->MainCDS();
        // The two fields are fetched once and read the current row, so they follow rows.next()
        // through the loop.
        const Field &number = rows.fieldByName(TravelTypeCols::TravelTypeNo);
        const Field &name = rows.fieldByName(TravelTypeCols::TravelType);
        for (rows.first(); !rows.eof(); rows.next())
            list.insert(number.asLargeInt(), name.asString());
        // Stored only after the loop has finished: if the query raises, the member stays unset and
        // the next call reads again. When a number occurs twice, the later row's name wins.
        fTravelTypeList = std::move(list);
    }
    const auto found = fTravelTypeList->constFind(TravelTypeNo);
    if (found == fTravelTypeList->constEnd())
        throw Exception(tr("Travel type %1 does not exist.").arg(TravelTypeNo));
    return *found;
}

QString TDMLocalAppMethods::GetWhoIsLoggedIn()
{
    return call(AppServerMethods::GetWhoIsLoggedIn);
}

void TDMLocalAppMethods::UpdateSession(const QString &SessionMsg)
{
    // Sends the id stored by Login, which is empty before the first login and after a Logout.
    call(AppServerMethods::UpdateSession, fSessionID, SessionMsg);
}

// The getters from here on store nothing in this class; a caller that needs a value repeatedly may
// want to hold on to it.
qint64 TDMLocalAppMethods::KSAgentProfileNo()
{
    return call(AppServerMethods::GetKSAgentProfileNo);
}

int TDMLocalAppMethods::CountryVersionNo()
{
    return call(AppServerMethods::GetCountryVersionNo);
}

int TDMLocalAppMethods::TableVersion()
{
    return call(AppServerMethods::TableVersion);
}

int TDMLocalAppMethods::TableMinorVersion()
{
    return call(AppServerMethods::TableMinorVersion);
}

qint64 TDMLocalAppMethods::UserProfileNo()
{
    return RunDSMethod(ClassName() + QStringLiteral(".UserProfileNo"),
                       [this] { return callOnce(AppServerMethods::GetUserProfileNo); });
}

qint64 TDMLocalAppMethods::UserAuthorization()
{
    // The conversion sits inside the lambda so that the value passed through RunDSMethod is
    // already a qint64.
    return RunDSMethod(ClassName() + QStringLiteral(".UserAuthorization"),
                       [this] { return qint64(callOnce(AppServerMethods::GetUserAuthorization)); });
}

QDate TDMLocalAppMethods::EOPDate()
{
    return RunDSMethod(ClassName() + QStringLiteral(".EOPDate"),
                       [this] { return callOnce(AppServerMethods::EOPDate); });
}

bool TDMLocalAppMethods::EUAEnabled()
{
    return RunDSMethod(ClassName() + QStringLiteral(".EUAEnabled"),
                       [this] { return callOnce(AppServerMethods::EUAEnabled); });
}

QString TDMLocalAppMethods::CipherKeyString()
{
    return call(AppServerMethods::CipherKeyString);
}

bool TDMLocalAppMethods::HasCardKeyPassword()
{
    return call(AppServerMethods::HasCardKeyPassword);
}

void TDMLocalAppMethods::SetCardKeyPassword(const QString &password)
{
    call(AppServerMethods::SetCardKeyPassword, password);
}

QString TDMLocalAppMethods::ShowCardKey(const QString &password)
{
    return call(AppServerMethods::ShowCardKey, password);
}

// Asks the server for the path, whereas DatabasePath() repeats what the caller gave to Login. The
// two can differ through the application server, where the given path is not sent.
QString TDMLocalAppMethods::DBPath()
{
    return call(AppServerMethods::GetDBPath);
}

int TDMLocalAppMethods::DBType()
{
    return call(AppServerMethods::GetDBType);
}

QString TDMLocalAppMethods::DBClientVersionStr()
{
    return call(AppServerMethods::GetDBClientVersionStr);
}

int TDMLocalAppMethods::DBODSVersion()
{
    return call(AppServerMethods::GetDBODSVersion);
}

int TDMLocalAppMethods::DBServerVersion()
{
    return call(AppServerMethods::GetDBServerVersion);
}

QString TDMLocalAppMethods::DBServerVersionStr()
{
    return call(AppServerMethods::GetDBServerVersionStr);
}

int TDMLocalAppMethods::DBSweepInterval()
{
    return call(AppServerMethods::GetDBSweepInterval);
}

int TDMLocalAppMethods::DBWriteMode()
{
    return call(AppServerMethods::GetDBWriteMode);
}

QString TDMLocalAppMethods::MinVersion()
{
    return call(AppServerMethods::MinVersion);
}

QString TDMLocalAppMethods::PoolStatusJSON()
{
    return call(AppServerMethods::GetPoolStatusJSON);
}

QString TDMLocalAppMethods::ServerStatusJSON()
{
    return call(AppServerMethods::GetServerStatusJSON);
}

QString TDMLocalAppMethods::MachineName()
{
    const QString name = call(AppServerMethods::GetServerName);
    // The first blank splits the server's name: "srv.exe PC1" has it at position 7, so this method
    // returns "PC1" from position 8 on and AppServerModuleName returns the seven characters before
    // it, "srv.exe". A bare "PC1" is returned whole here and gives an empty module name there.
    const qsizetype blank = name.indexOf(u' ');
    return blank < 0 ? name : name.mid(blank + 1);
}

QString TDMLocalAppMethods::AppServerModuleName()
{
    const QString name = call(AppServerMethods::GetServerName);
    const qsizetype blank = name.indexOf(u' ');
    return blank < 0 ? QString() : name.left(blank);
}

bool TDMLocalAppMethods::SyncCopyEnabled()
{
    return call(AppServerMethods::SyncCopyEnabled);
}

int TDMLocalAppMethods::KSWPrivateLabelNo()
{
    return call(AppServerMethods::KSWPrivateLabelNo);
}

int TDMLocalAppMethods::KSOUpgradeVersionNo()
{
    return call(AppServerMethods::KSOUpgradeVersionNo);
}

QDateTime TDMLocalAppMethods::KSOUpgradeVersionDate()
{
    return call(AppServerMethods::KSOUpgradeVersionDate);
}

QString TDMLocalAppMethods::KSWUpdateURL()
{
    return call(AppServerMethods::KSWUpdateURL);
}

qintptr TDMLocalAppMethods::InterbaseDBHandle()
{
    // A handle of this process's own database connection; no other process has one for it.
    if (serverPath() != ServerPath::InProcess)
        RemoteMethodCatalogue::raiseNotServed(ServerModuleName() + QStringLiteral(".InterbaseDBHandle"));
    // Goes straight to the server module instead of through call, since in process is the only
    // path left at this point.
    return server(QStringLiteral("InterbaseDBHandle")).InterbaseDBHandle();
}

bool TDMLocalAppMethods::SyncAllowCC()
{
    return call(AppServerMethods::SyncAllowCC);
}

QString TDMLocalAppMethods::SyncGUID()
{
    return call(AppServerMethods::SyncGUID);
}

qint64 TDMLocalAppMethods::SyncGUIDNo()
{
    return call(AppServerMethods::SyncGUIDNo);
}
