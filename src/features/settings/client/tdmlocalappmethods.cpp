/*
 * Runs the session and server-information calls over one of three routes: a JSON web service, a
 * remote proxy held in m_remoteMethods, or a local TVelorAppServerMethods module. Connecting and
 * disconnecting decide whether the proxy exists, and byPath then picks the route for the methods
 * that give it one callable per route. Login must succeed before the session fields mean anything:
 * it fills them and sets fLoggedIn, which Logout and Disconnect clear. Where a route has no call
 * for a value, the method answers with a fixed empty, zero or boolean value, or throws.
 */
#include "features/settings/client/tdmlocalappmethods.h"

#include "platform/exception.h"

#include "client/restmethodcall.h"
#include "features/settings/client/tdmlocalglobalsettings.h"
#include "features/settings/client/tdmlocaltraveltype.h"
#include "client/tdsremoteproxy.h"
#include "data/debuglog.h"
#include "data/formattabargs.h"
#include "data/json/jsonutils.h"
#include "platform/programinfo.h"
#include "features/security/server/tvelorappservermethods.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimeZone>

namespace {

// The context string is part of the key Qt looks translations up by, so changing it would lose the
// existing translations of these texts.
QString tr(const char *text)
{
    return QCoreApplication::translate("TDMLocalAppMethods", text);
}

// The program as a login names it when the caller gives no name.
QString defaultAppName()
{
    const QString program = GetModuleFileNameNoPrefix();
    // QFileInfo keeps just the last part of the path: a program at /opt/app/client gives "client",
    // then a blank and the version text.
    return QFileInfo(program).fileName() + u' '
        + FormatFileVersion(program, QStringLiteral("%1.%2.%3.%4"), 2);
}

// A refusal carries its message; one that says 0 must not read as success.
int refusalCode(int result)
{
    // For example, 0 becomes LoginOtherFailure while 3 stays 3, so a specific code from the server
    // still reaches the caller.
    return result != 0 ? result : int(TVelorAppServerMethods::LoginOtherFailure);
}

const QString JsonContentType = QString::fromLatin1(RESTJSONContentType);

} // namespace

TDMLocalAppMethods::TDMLocalAppMethods(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDatasnap(ParamDMAppServerClient)
{
}

TDMLocalAppMethods::~TDMLocalAppMethods() = default;

std::unique_ptr<TdmBaseDataSnap> TDMLocalAppMethods::CreateLocalAppServer() const
{
    return std::make_unique<TVelorAppServerMethods>();
}

// Gives the local module as its concrete type, so that methods missing from the base class can be
// called. CreateLocalAppServer creates this same type; the two must change together.
TVelorAppServerMethods &TDMLocalAppMethods::server(const QString &operation) const
{
    return localAppServerAs<TVelorAppServerMethods>(operation, "the session methods module");
}

// Runs exactly one of the three callables and returns its result. The return type is deduced from
// three return statements, so all callables must give the very same type; that is why some lambdas
// cast to qint64 or int, or spell out their return type. A callable that returns nothing works
// too, provided all three return nothing.
template <typename Json, typename Remote, typename Local>
auto TDMLocalAppMethods::byPath(const QString &operation, Json &&json, Remote &&remoteCall, Local &&localCall)
{
    // The JSON route is tested first, so it wins even if a proxy exists.
    if (onJsonPath())
        return json();
    if (m_remoteMethods)
        return remoteCall(*m_remoteMethods);
    // The local module is asked for on this last route alone; a client connected to a server never
    // needs one.
    return localCall(server(operation));
}

void TDMLocalAppMethods::ConnectLocal(TBaseDatabaseDataModule *DatabaseDM)
{
    // byPath prefers a proxy to the local module, so one left from an earlier remote connection
    // would keep taking the calls.
    m_remoteMethods.reset();
    TDMBaseLocalDatasnap::ConnectLocal(DatabaseDM);
}

void TDMLocalAppMethods::ConnectRemote(AppServerConnection *SQLConnection, const QString &HTTPConnection)
{
    // The base class connects first, because RemoteAppServer() is read right after it to decide
    // whether this connection needs a proxy.
    TDMBaseLocalDatasnap::ConnectRemote(SQLConnection, HTTPConnection);
    // Both branches replace the old proxy: it is either rebuilt on the new connection or dropped,
    // so no call can go out over the previous one.
    if (RemoteAppServer())
        m_remoteMethods = std::make_unique<TVelorAppServerMethodsClient>(SQLConnection);
    else
        m_remoteMethods.reset();
}

void TDMLocalAppMethods::Disconnect()
{
    // The proxy was built on the connection that the base class is about to close, so it goes
    // first.
    m_remoteMethods.reset();
    TDMBaseLocalDatasnap::Disconnect();
    // With the flag still set, the next Login would return 0 at once without contacting the newly
    // connected server.
    fLoggedIn = false;
}

// Logs in through the web service: the credentials travel as a request body, and ParseRESTResult
// takes the result code and message out of the answer. aSessionID is written on success alone, so
// after a refusal the caller's variable is unchanged.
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
    // Either sign counts as a refusal. An answer with code 0 and a message returns
    // LoginOtherFailure, so Login can test this method's result against 0 and nothing else.
    if (result != 0 || !LoginErrorMsg.isEmpty())
        return refusalCode(result);
    aSessionID = GetJSONPairValueAsString(envelope, QStringLiteral("SessionID"), false);
    return 0;
}

// Returns 0 on success, otherwise a refusal code, with any text in LoginErrorMsg. Each route
// returns early when refused, so the session fields are written once, at the end, for an accepted
// login.
int TDMLocalAppMethods::Login(const QString &aAliasName, const QString &aDatabasePath, const QString &aDBUsername,
                              const QString &aDBPassword, const QString &aAppUsername, const QString &aAppPassword,
                              int aAppType, const QString &aAppName, int aLoginCount, int aDBType, qint64 AgencyNo,
                              const QString &aAdminUserName, const QString &aAdminPassword, QString &aSessionID,
                              QString &LoginErrorMsg, const QString &DomainName, bool RegisterCallbacks,
                              const QString &NewPassword, const QString &PseudoAppUserName, const QString &AccessKey)
{
    const QString appName = aAppName.isEmpty() ? defaultAppName() : aAppName;
    // A second login is answered with 0 without comparing user or alias and without writing
    // aSessionID or LoginErrorMsg. To change user, call Logout first.
    if (fLoggedIn)
        return 0;

    if (onJsonPath()) {
        // AccessKey is used on this route alone. The database path, both database logins, the
        // domain name and the pseudo user name are not sent.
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
        // A message with code 0 is a refusal here as well; without the second test a refused user
        // would be recorded as logged in.
        if (result != 0 || !LoginErrorMsg.isEmpty())
            return refusalCode(result);
        // Registration waits for an accepted login and uses the proxy's own session ID, not the
        // aSessionID that Login hands back. The other two routes ignore RegisterCallbacks.
        if (RegisterCallbacks)
            DMAppServerClient().RegisterCallback(m_remoteMethods->GetDBXSessionID());
    } else {
        TVelorAppServerMethods &methods = server(QStringLiteral("Login"));
        // The administrator's login comes before the application user's here, the reverse of this
        // method's own parameter order. All four are strings, so the compiler would not notice a
        // swap.
        const int result = methods.Login(aAliasName, aDatabasePath, aDBUsername, aDBPassword, aAdminUserName,
                                         aAdminPassword, aAppUsername, aAppPassword, aAppType, appName, aLoginCount,
                                         aDBType, AgencyNo, aSessionID, LoginErrorMsg, DomainName, NewPassword,
                                         PseudoAppUserName);
        if (result != 0 || !LoginErrorMsg.isEmpty())
            return refusalCode(result);
        // Handed over after the refusal check, so a refused login leaves the client's local
        // database connection as it was.
        DMAppServerClient().SetLocalDatabaseConnection(methods.DatabaseDM());
    }

    // Reached when one of the routes has accepted the login; a refusal therefore leaves these
    // fields with their earlier values.
    FDBUsername = aDBUsername;
    FAliasName = aAliasName;
    FDatabasePath = aDatabasePath;
    // The name kept is the one the session runs under. With database user "dba" and no application
    // user it is "dba", even if a pseudo name was given; application user "ann" with pseudo name
    // "bob" gives "bob", and "ann" alone gives "ann".
    if (aAppUsername.isEmpty())
        FAppUsername = aDBUsername;
    else if (!PseudoAppUserName.isEmpty())
        FAppUsername = PseudoAppUserName;
    else
        FAppUsername = aAppUsername;
    // The route taken above has filled aSessionID by now. The same value goes to the shared client
    // object below, so that both hold one session ID.
    fSessionID = aSessionID;
    fAppType = aAppType;
    fLoggedIn = true;
    DMAppServerClient().SetSessionID(fSessionID);
    return 0;
}

// Ends the session on the route in use and forgets it here. Without a login it does nothing, so
// calling it twice sends one request.
void TDMLocalAppMethods::Logout()
{
    if (!fLoggedIn)
        return;
    try {
        if (onJsonPath()) {
            CallRESTMethodProc(DMAppServerClient(), QStringLiteral("logout"), QString());
        } else if (m_remoteMethods) {
            m_remoteMethods->Logout(fSessionID);
            // Undoes the RegisterCallback that Login may have made; Login registers on this route
            // alone, so the others have nothing to undo.
            DMAppServerClient().UnregisterCallback();
        } else {
            server(QStringLiteral("Logout")).Logout(fSessionID);
        }
    } catch (const std::exception &error) {
        DebugLog().AddPriority(QStringLiteral("TDMLocalAppMethods.Logout Error: ") + messageOf(error), 0);
        // The session is forgotten even though the call failed. Otherwise fLoggedIn would stay
        // true, and the next Login would return 0 without logging in.
        fSessionID.clear();
        fLoggedIn = false;
        // A bare throw passes on the original exception with its own type, so callers can still
        // catch it by that type.
        throw;
    }
    fSessionID.clear();
    fLoggedIn = false;
}

// Created on first use and then kept, so callers share one set of loaded settings. This object
// owns it; the reference must not outlive it. Creating it loads no rows: TDMLocalGlobalSettings
// does that at the first lookup.
TDMLocalGlobalSettings &TDMLocalAppMethods::dmGlobalSettings()
{
    if (!fdmGlobalSettings)
        fdmGlobalSettings = CreateClientDM<TDMLocalGlobalSettings>(&DMAppServerClient());
    return *fdmGlobalSettings;
}

QString TDMLocalAppMethods::Version()
{
    // The JSON route returns the response text just as it arrives, unparsed, while the other two
    // return the version string itself. The request has no body, hence std::nullopt.
    return byPath(
        QStringLiteral("Version"),
        [this] {
            int status = 0;
            return DMAppServerClient().GetWebResponse(QStringLiteral("version"), QString(), std::nullopt, status,
                                                      JsonContentType);
        },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.GetVersionStr(); },
        [](TVelorAppServerMethods &methods) { return methods.GetVersionStr(); });
}

QString TDMLocalAppMethods::GetAliasList()
{
    // Asks for the same "aliasList" resource as GetAliasListJSON; on the JSON route the content
    // type is all that tells the two requests apart.
    return byPath(
        QStringLiteral("GetAliasList"),
        [this] {
            int status = 0;
            return DMAppServerClient().GetWebResponse(QStringLiteral("aliasList"), QString(), std::nullopt, status,
                                                      QStringLiteral("text/html"));
        },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.GetAliasList(); },
        [](TVelorAppServerMethods &methods) { return methods.GetAliasList(); });
}

QString TDMLocalAppMethods::GetAliasListJSON()
{
    // The content type selects the JSON form here. The other two routes have a separate method for
    // it instead.
    return byPath(
        QStringLiteral("GetAliasListJSON"),
        [this] {
            int status = 0;
            return DMAppServerClient().GetWebResponse(QStringLiteral("aliasList"), QString(), std::nullopt, status,
                                                      JsonContentType);
        },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.GetAliasListJSON(); },
        [](TVelorAppServerMethods &methods) { return methods.GetAliasListJSON(); });
}

QString TDMLocalAppMethods::Status()
{
    return byPath(
        QStringLiteral("Status"), [] { return QString(); },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.GetStatus(); },
        [](TVelorAppServerMethods &methods) { return methods.GetStatus(); });
}

// The proxy's own session ID, the one Login registers callbacks with. It is not fSessionID, and it
// is empty on the other two routes, where there is no proxy.
QString TDMLocalAppMethods::DBXSessionID()
{
    return byPath(
        QStringLiteral("DBXSessionID"), [] { return QString(); },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.GetDBXSessionID(); },
        [](TVelorAppServerMethods &) { return QString(); });
}

int TDMLocalAppMethods::RecoverPassword(const QString &AliasName, const QString &Username,
                                        const QString &EmailAddress, const QString &AppName)
{
    // The JSON lambda must state "-> int": a body that just throws would be deduced as void, and
    // byPath would not compile against the int of the other two.
    return byPath(
        QStringLiteral("RecoverPassword"),
        []() -> int { throw Exception(QStringLiteral("RecoverPassword not implemented yet")); },
        [&](TVelorAppServerMethodsClient &proxy) {
            return proxy.RecoverPassword(AliasName, Username, EmailAddress, AppName);
        },
        [&](TVelorAppServerMethods &methods) {
            // The module takes the application name before the e-mail address, the proxy the other
            // way round. All are strings, so a mix-up would compile.
            return methods.RecoverPassword(AliasName, Username, AppName, EmailAddress);
        });
}

void TDMLocalAppMethods::LogMessage(const QString &TableName, const QString &LogAction, qint64 RecNo,
                                    const QString &Description, const QString &FieldName, const QString &OldValue)
{
    // On the JSON route the entry is dropped without an error, so a caller cannot count on it
    // being logged. None of the lambdas returns a value, which makes byPath itself return void
    // here.
    byPath(
        QStringLiteral("LogMessage"), [] {},
        [&](TVelorAppServerMethodsClient &proxy) {
            proxy.Invoke(QStringLiteral("LogMsg"), TableName, LogAction, RecNo, Description, FieldName, OldValue);
        },
        [&](TVelorAppServerMethods &methods) {
            methods.LogMsg(TableName, LogAction, RecNo, Description, FieldName, OldValue);
        });
}

QString TDMLocalAppMethods::AdHocQuery(const QString &SQLText, const QString &JSONParams)
{
    return RunDSMethod(ClassName() + QStringLiteral(".AdHocQuery"), [&] {
        return byPath(
            QStringLiteral("AdHocQuery"),
            [&] {
                // The answering side reads the statement and its parameters from one object.
                JsonObject body = JSONParams.trimmed().isEmpty() ? JsonObject() : ParseJSONObject(JSONParams);
                // For example, parameters {"City":"Rome"} and the statement "select 1" become
                // {"City":"Rome","SQLText":"select 1"}. Blank parameters start from an empty
                // object, because blank text is not valid JSON to parse.
                body.append(NewJSONPairStr(QStringLiteral("SQLText"), SQLText));
                return JSONToString(CallRESTMethod(DMAppServerClient(), GetServerModuleName(),
                                                   QStringLiteral("AdHocQuery"), std::move(body)));
            },
            [&](TVelorAppServerMethodsClient &proxy) { return proxy.AdHocQueryJSON(SQLText, JSONParams); },
            [&](TVelorAppServerMethods &methods) { return methods.AdHocQueryJSON(SQLText, JSONParams); });
    });
}

// Looks the name up in a map that is read whole on the first call; later calls run no query, so a
// travel type added afterwards is not seen while the map is kept.
QString TDMLocalAppMethods::GetTravelType(qint64 TravelTypeNo)
{
    if (!fTravelTypeList) {
        // Filled as a local and stored after the loop: if the query or a row throws,
        // fTravelTypeList stays unset and the next call tries again.
        QMap<qint64, QString> list;
        std::unique_ptr<TDMLocalTravelType> travelTypes = CreateClientDM<TDMLocalTravelType>(&DMAppServerClient());
        travelTypes->PrepareQuery();
        travelTypes->RunQuery();
        DataSet &rows = travelTypes->MainCDS();
        // The fields are looked up once, before the loop. They read whichever row is current, so
        // moving through the rows changes what they return.
        const Field &number = rows.fieldByName(QStringLiteral("TravelTypeNo"));
        const Field &name = rows.fieldByName(QStringLiteral("TravelType"));
        // Should a number occur twice, the later row replaces the earlier one, as QMap keeps one
        // value per key.
        for (rows.first(); !rows.eof(); rows.next())
            list.insert(number.asLargeInt(), name.asString());
        // An empty table is stored too. It counts as loaded, so later calls go straight to the
        // exception below rather than querying again.
        fTravelTypeList = std::move(list);
    }
    const auto found = fTravelTypeList->constFind(TravelTypeNo);
    // An unknown number is an error, not an empty name, so callers must pass a number that exists
    // or be ready to catch.
    if (found == fTravelTypeList->constEnd())
        throw Exception(tr("Travel type %1 does not exist.").arg(TravelTypeNo));
    return *found;
}

// Just the local module can answer this; an empty text on a server route does not mean that nobody
// is logged in.
QString TDMLocalAppMethods::GetWhoIsLoggedIn()
{
    return byPath(
        QStringLiteral("GetWhoIsLoggedIn"), [] { return QString(); },
        [](TVelorAppServerMethodsClient &) { return QString(); },
        [](TVelorAppServerMethods &methods) { return methods.GetWhoIsLoggedIn(); });
}

void TDMLocalAppMethods::UpdateSession(const QString &SessionMsg)
{
    Q_UNUSED(SessionMsg);
}

qint64 TDMLocalAppMethods::KSAgentProfileNo()
{
    return byPath(
        QStringLiteral("KSAgentProfileNo"),
        [this] {
            // The method name sent is the server's and need not match the C++ one: this call has
            // no "Get", while CountryVersionNo sends "GetCountryVersionNo". Renaming a method here
            // must leave these strings alone.
            return CallRESTMethodInt64(DMAppServerClient(), GetServerModuleName(), QStringLiteral("KSAgentProfileNo"),
                                       QStringLiteral("result"));
        },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.GetKSAgentProfileNo(); },
        [](TVelorAppServerMethods &methods) { return methods.GetKSAgentProfileNo(); });
}

int TDMLocalAppMethods::CountryVersionNo()
{
    return byPath(
        QStringLiteral("CountryVersionNo"),
        [this] {
            // The helper returns 64 bits; the cast to int gives this lambda the type of the other
            // two, as byPath requires.
            return int(CallRESTMethodInt64(DMAppServerClient(), GetServerModuleName(),
                                           QStringLiteral("GetCountryVersionNo"), QStringLiteral("result")));
        },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.GetCountryVersionNo(); },
        [](TVelorAppServerMethods &methods) { return methods.GetCountryVersionNo(); });
}

int TDMLocalAppMethods::TableVersion()
{
    return byPath(
        QStringLiteral("TableVersion"),
        [this] {
            return int(CallRESTMethodInt64(DMAppServerClient(), GetServerModuleName(),
                                           QStringLiteral("GetTableVersion"), QStringLiteral("result")));
        },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.TableVersion(); },
        [](TVelorAppServerMethods &methods) { return methods.TableVersion(); });
}

int TDMLocalAppMethods::TableMinorVersion()
{
    // On the JSON route 0 is a fixed answer, although TableVersion does ask the server there.
    return byPath(
        QStringLiteral("TableMinorVersion"), [] { return 0; },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.TableMinorVersion(); },
        [](TVelorAppServerMethods &methods) { return methods.TableMinorVersion(); });
}

qint64 TDMLocalAppMethods::UserProfileNo()
{
    return RunDSMethod(ClassName() + QStringLiteral(".UserProfileNo"), [this] {
        return byPath(
            QStringLiteral("UserProfileNo"),
            [this] {
                return CallRESTMethodInt64(DMAppServerClient(), GetServerModuleName(),
                                           QStringLiteral("GetUserProfileNo"), QStringLiteral("result"));
            },
            [](TVelorAppServerMethodsClient &proxy) { return proxy.GetUserProfileNo(); },
            [](TVelorAppServerMethods &methods) { return methods.GetUserProfileNo(); });
    });
}

qint64 TDMLocalAppMethods::UserAuthorization()
{
    // The proxy's and the module's values are widened to qint64 to match what the JSON helper
    // returns.
    return RunDSMethod(ClassName() + QStringLiteral(".UserAuthorization"), [this] {
        return byPath(
            QStringLiteral("UserAuthorization"),
            [this] {
                return CallRESTMethodInt64(DMAppServerClient(), GetServerModuleName(),
                                           QStringLiteral("GetUserAuthorization"), QStringLiteral("result"));
            },
            [](TVelorAppServerMethodsClient &proxy) { return qint64(proxy.GetUserAuthorization()); },
            [](TVelorAppServerMethods &methods) { return qint64(methods.GetUserAuthorization()); });
    });
}

QDate TDMLocalAppMethods::EOPDate()
{
    return RunDSMethod(ClassName() + QStringLiteral(".EOPDate"), [this] {
        return byPath(
            QStringLiteral("EOPDate"),
            [this] {
                // The date is cut off after converting to UTC, so the client's time zone cannot
                // shift it. Midnight UTC on the 30th is 19:00 on the 29th for a client five hours
                // behind; without toUTC() that client could get the 29th.
                return CallRESTMethodDate(DMAppServerClient(), GetServerModuleName(), QStringLiteral("EOPDate"))
                    .toUTC()
                    .date();
            },
            [](TVelorAppServerMethodsClient &proxy) { return proxy.EOPDate().date(); },
            [](TVelorAppServerMethods &methods) { return methods.EOPDate(); });
    });
}

bool TDMLocalAppMethods::EUAEnabled()
{
    return RunDSMethod(ClassName() + QStringLiteral(".EUAEnabled"), [this] {
        return byPath(
            QStringLiteral("EUAEnabled"),
            [this] {
                return CallRESTMethodBool(DMAppServerClient(), GetServerModuleName(), QStringLiteral("EUAEnabled"));
            },
            [](TVelorAppServerMethodsClient &proxy) { return proxy.EUAEnabled(); },
            [](TVelorAppServerMethods &methods) { return methods.EUAEnabled(); });
    });
}

QString TDMLocalAppMethods::CipherKeyString()
{
    // The application server does not hand out the agency's key.
    return byPath(
        QStringLiteral("CipherKeyString"), [] { return QString(); },
        [](TVelorAppServerMethodsClient &) { return QString(); },
        [](TVelorAppServerMethods &methods) { return methods.CipherKeyString(); });
}

QString TDMLocalAppMethods::DBPath()
{
    return byPath(
        QStringLiteral("DBPath"), [] { return QString(); },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.GetDBPath(); },
        [](TVelorAppServerMethods &methods) { return methods.GetDBPath(); });
}

int TDMLocalAppMethods::DBType()
{
    // The JSON route answers 0 without asking. The other numeric database properties below do the
    // same, so there 0 cannot be told from a real value.
    return byPath(
        QStringLiteral("DBType"), [] { return 0; },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.GetDBType(); },
        [](TVelorAppServerMethods &methods) { return methods.GetDBType(); });
}

QString TDMLocalAppMethods::DBClientVersionStr()
{
    return byPath(
        QStringLiteral("DBClientVersionStr"), [] { return QString(); },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.GetDBClientVersionStr(); },
        [](TVelorAppServerMethods &methods) { return methods.GetDBClientVersionStr(); });
}

int TDMLocalAppMethods::DBODSVersion()
{
    return byPath(
        QStringLiteral("DBODSVersion"), [] { return 0; },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.GetDBODSVersion(); },
        [](TVelorAppServerMethods &methods) { return methods.GetDBODSVersion(); });
}

int TDMLocalAppMethods::DBServerVersion()
{
    return byPath(
        QStringLiteral("DBServerVersion"), [] { return 0; },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.GetDBServerVersion(); },
        [](TVelorAppServerMethods &methods) { return methods.GetDBServerVersion(); });
}

QString TDMLocalAppMethods::DBServerVersionStr()
{
    return byPath(
        QStringLiteral("DBServerVersionStr"), [] { return QString(); },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.GetDBServerVersionStr(); },
        [](TVelorAppServerMethods &methods) { return methods.GetDBServerVersionStr(); });
}

int TDMLocalAppMethods::DBSweepInterval()
{
    return byPath(
        QStringLiteral("DBSweepInterval"), [] { return 0; },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.GetDBSweepInterval(); },
        [](TVelorAppServerMethods &methods) { return methods.GetDBSweepInterval(); });
}

int TDMLocalAppMethods::DBWriteMode()
{
    return byPath(
        QStringLiteral("DBWriteMode"), [] { return 0; },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.GetDBWriteMode(); },
        [](TVelorAppServerMethods &methods) { return methods.GetDBWriteMode(); });
}

QString TDMLocalAppMethods::MinVersion()
{
    return byPath(
        QStringLiteral("MinVersion"), [] { return QString(); },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.MinVersion(); },
        [](TVelorAppServerMethods &methods) { return methods.MinVersion(); });
}

QString TDMLocalAppMethods::PoolStatusJSON()
{
    return byPath(
        QStringLiteral("PoolStatusJSON"), [] { return QString(); },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.GetPoolStatusJSON(); },
        [](TVelorAppServerMethods &methods) { return methods.GetPoolStatusJSON(); });
}

QString TDMLocalAppMethods::ServerStatusJSON()
{
    return byPath(
        QStringLiteral("ServerStatusJSON"), [] { return QString(); },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.GetServerStatusJSON(); },
        [](TVelorAppServerMethods &methods) { return methods.GetServerStatusJSON(); });
}

// The server's name as one text, which MachineName and AppServerModuleName split at the first
// blank. It is empty on the JSON route, so both handle that route before calling it.
QString TDMLocalAppMethods::serverName()
{
    return byPath(
        QStringLiteral("GetServerName"), [] { return QString(); },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.GetServerName(); },
        [](TVelorAppServerMethods &methods) { return methods.GetServerName(); });
}

QString TDMLocalAppMethods::MachineName()
{
    if (onJsonPath())
        return RemoteWebAppServer();
    const QString name = serverName();
    const qsizetype blank = name.indexOf(u' ');
    // "AppSrv HOST1" has its blank at 6, so mid(7) gives "HOST1". A name without a blank is taken
    // whole as the machine.
    return blank < 0 ? name : name.mid(blank + 1);
}

QString TDMLocalAppMethods::AppServerModuleName()
{
    if (onJsonPath())
        return {};
    const QString name = serverName();
    const qsizetype blank = name.indexOf(u' ');
    // From "AppSrv HOST1" the first 6 characters give "AppSrv". Without a blank the result is
    // empty, because MachineName already claims the whole text.
    return blank < 0 ? QString() : name.left(blank);
}

bool TDMLocalAppMethods::SyncCopyEnabled()
{
    // The JSON server has no call for it; a client on that path never copies for synchronisation.
    return byPath(
        QStringLiteral("SyncCopyEnabled"), [] { return false; },
        [](TVelorAppServerMethodsClient &proxy) { return proxy.SyncCopyEnabled(); },
        [](TVelorAppServerMethods &methods) { return methods.SyncCopyEnabled(); });
}

int TDMLocalAppMethods::KSWPrivateLabelNo()
{
    // Neither server route asks for this number; both give 0, and just the local module reads it.
    return byPath(
        QStringLiteral("KSWPrivateLabelNo"), [] { return 0; }, [](TVelorAppServerMethodsClient &) { return 0; },
        [](TVelorAppServerMethods &methods) { return methods.KSWPrivateLabelNo(); });
}

QString TDMLocalAppMethods::KSWUpdateURL()
{
    return byPath(
        QStringLiteral("KSWUpdateURL"), [] { return QString(); },
        [](TVelorAppServerMethodsClient &) { return QString(); },
        [](TVelorAppServerMethods &methods) { return methods.KSWUpdateURL(); });
}

// A database handle is of use just in the process that opened it, so both server routes give 0 and
// callers must test for that before using it.
qintptr TDMLocalAppMethods::InterbaseDBHandle()
{
    return byPath(
        QStringLiteral("InterbaseDBHandle"), [] { return qintptr(0); },
        [](TVelorAppServerMethodsClient &) { return qintptr(0); },
        [](TVelorAppServerMethods &methods) { return methods.InterbaseDBHandle(); });
}

bool TDMLocalAppMethods::SyncAllowCC()
{
    // Both server routes answer true here, unlike SyncCopyEnabled, which answers false on the JSON
    // route and asks the proxy on the other.
    return byPath(
        QStringLiteral("SyncAllowCC"), [] { return true; }, [](TVelorAppServerMethodsClient &) { return true; },
        [](TVelorAppServerMethods &methods) { return methods.SyncAllowCC(); });
}

QString TDMLocalAppMethods::SyncGUID()
{
    return byPath(
        QStringLiteral("SyncGUID"), [] { return QString(); },
        [](TVelorAppServerMethodsClient &) { return QString(); },
        [](TVelorAppServerMethods &methods) { return methods.SyncGUID(); });
}

qint64 TDMLocalAppMethods::SyncGUIDNo()
{
    // The zeros are written as qint64(0) since a plain 0 would be an int, and byPath needs one
    // type from all three lambdas.
    return byPath(
        QStringLiteral("SyncGUIDNo"), [] { return qint64(0); },
        [](TVelorAppServerMethodsClient &) { return qint64(0); },
        [](TVelorAppServerMethods &methods) { return qint64(methods.SyncGUIDNo()); });
}
