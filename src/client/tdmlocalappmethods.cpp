/*
 * Answers session calls such as login, logout and server facts from an in-process
 * TVelorAppServerMethods module. The forwarding methods fetch that module through server() on each
 * call, some of them inside RunDSMethod. A successful Login hands the database module and the
 * session id to the shared TDMAppServerClient and records who logged in; Logout and Disconnect end
 * that state. InvokeRESTMethod maps method names onto these same methods and leaves the others to
 * the base class.
 */
#include "client/tdmlocalappmethods.h"

#include "client/tdmlocalglobalsettings.h"
#include "client/tdmlocaltraveltype.h"
#include "data/debuglog.h"
#include "data/formattabargs.h"
#include "data/json/jsonutils.h"
#include "platform/programinfo.h"
#include "server/tvelorappservermethods.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimeZone>

namespace {

// The context string is the key under which translations are looked up, so changing it would
// detach the existing ones.
QString tr(const char *text)
{
    return QCoreApplication::translate("TDMLocalAppMethods", text);
}

// Exception already holds its text as a QString. For other exceptions the bytes of what() are
// decoded with the local 8-bit encoding.
QString messageOf(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->message();
    return QString::fromLocal8Bit(error.what());
}

// The program as a login names it when the caller gives no name.
QString defaultAppName()
{
    // Only the last path part is used: a program at /opt/app/prog is reported as "prog", a blank
    // and its version.
    const QString program = GetModuleFileNameNoPrefix();
    return QFileInfo(program).fileName() + u' '
        + FormatFileVersion(program, QStringLiteral("%1.%2.%3.%4"), 2);
}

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

// The module is looked up on every call and never kept in a field, so no stale reference can
// outlive a reconnect.
TVelorAppServerMethods &TDMLocalAppMethods::server(const QString &operation) const
{
    return localAppServerAs<TVelorAppServerMethods>(operation, "the session methods module");
}

void TDMLocalAppMethods::Disconnect()
{
    TDMBaseLocalDatasnap::Disconnect();
    // Without this a Login after a reconnect would return 0 at once and never reach the new server
    // module.
    fLoggedIn = false;
}

// Returns 0 on success, else the server's result. The connection, the session id and the recorded
// names change only after the server has accepted the login, so a refused attempt leaves them as
// they were.
int TDMLocalAppMethods::Login(const QString &aAliasName, const QString &aDatabasePath, const QString &aDBUsername,
                              const QString &aDBPassword, const QString &aAppUsername, const QString &aAppPassword,
                              int aAppType, const QString &aAppName, int aLoginCount, int aDBType, qint64 AgencyNo,
                              const QString &aAdminUserName, const QString &aAdminPassword, QString &aSessionID,
                              QString &LoginErrorMsg, const QString &DomainName, bool RegisterCallbacks,
                              const QString &NewPassword, const QString &PseudoAppUserName, const QString &AccessKey)
{
    // Callbacks and access keys belong to the remote and JSON paths.
    Q_UNUSED(RegisterCallbacks);
    Q_UNUSED(AccessKey);
    const QString appName = aAppName.isEmpty() ? defaultAppName() : aAppName;
    // A repeated login counts as success but does nothing: aSessionID and LoginErrorMsg keep
    // whatever the caller had in them.
    if (fLoggedIn)
        return 0;

    TVelorAppServerMethods &methods = server(QStringLiteral("Login"));
    // The order differs from this method's own: here the administrator's name and password come
    // before the application user's. All are QString, so the compiler would not notice a swap.
    const int result = methods.Login(aAliasName, aDatabasePath, aDBUsername, aDBPassword, aAdminUserName,
                                     aAdminPassword, aAppUsername, aAppPassword, aAppType, appName, aLoginCount,
                                     aDBType, AgencyNo, aSessionID, LoginErrorMsg, DomainName, NewPassword,
                                     PseudoAppUserName);
    // Result 0 with a message is also a refusal. The caller then gets 0 back while fLoggedIn stays
    // false, so it has to look at LoginErrorMsg as well as the result.
    if (result != 0 || !LoginErrorMsg.isEmpty())
        return result;
    DMAppServerClient().SetLocalDatabaseConnection(methods.DatabaseDM());

    FDBUsername = aDBUsername;
    FAliasName = aAliasName;
    FDatabasePath = aDatabasePath;
    // The pseudo name counts only when an application user is given. User "ann" with pseudo name
    // "guest" is recorded as "guest"; an empty user with the same pseudo name is recorded under
    // the database user.
    if (aAppUsername.isEmpty())
        FAppUsername = aDBUsername;
    else if (!PseudoAppUserName.isEmpty())
        FAppUsername = PseudoAppUserName;
    else
        FAppUsername = aAppUsername;
    fSessionID = aSessionID;
    fAppType = aAppType;
    fLoggedIn = true;
    DMAppServerClient().SetSessionID(fSessionID);
    return 0;
}

void TDMLocalAppMethods::Logout()
{
    // Logging out twice, or without a login, does nothing.
    if (!fLoggedIn)
        return;
    try {
        server(QStringLiteral("Logout")).Logout(fSessionID);
    } catch (const std::exception &error) {
        // The failure is logged and passed on, but the session is dropped first. Otherwise
        // fLoggedIn would stay true and the next Login would return 0 without logging in.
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
    // Created on first use and kept, so later calls return the same object and the reference is
    // good as long as this module holds it.
    if (!fdmGlobalSettings)
        fdmGlobalSettings = CreateClientDM<TDMLocalGlobalSettings>(&DMAppServerClient());
    return *fdmGlobalSettings;
}

QString TDMLocalAppMethods::Version()
{
    return server(QStringLiteral("Version")).GetVersionStr();
}

QString TDMLocalAppMethods::GetAliasList()
{
    return server(QStringLiteral("GetAliasList")).GetAliasList();
}

QString TDMLocalAppMethods::GetAliasListJSON()
{
    return server(QStringLiteral("GetAliasListJSON")).GetAliasListJSON();
}

QString TDMLocalAppMethods::Status()
{
    return server(QStringLiteral("Status")).GetStatus();
}

QString TDMLocalAppMethods::DBXSessionID()
{
    return {};
}

int TDMLocalAppMethods::RecoverPassword(const QString &AliasName, const QString &Username,
                                        const QString &EmailAddress, const QString &AppName)
{
    // The server takes the application name before the e-mail address, the reverse of this
    // method's own order; both are strings, so a mix-up would compile.
    return server(QStringLiteral("RecoverPassword")).RecoverPassword(AliasName, Username, AppName, EmailAddress);
}

void TDMLocalAppMethods::LogMessage(const QString &TableName, const QString &LogAction, qint64 RecNo,
                                    const QString &Description, const QString &FieldName, const QString &OldValue)
{
    server(QStringLiteral("LogMessage")).LogMsg(TableName, LogAction, RecNo, Description, FieldName, OldValue);
}

QString TDMLocalAppMethods::AdHocQuery(const QString &SQLText, const QString &JSONParams)
{
    // The lambda captures by reference, which is sound because RunDSMethod hands back its result
    // before this method returns.
    return RunDSMethod(ClassName() + QStringLiteral(".AdHocQuery"), [&] {
        return server(QStringLiteral("AdHocQuery")).AdHocQueryJSON(SQLText, JSONParams);
    });
}

// The first call reads all travel types into a map and later calls look only there, so a type
// added on the server afterwards is reported as missing for as long as the map is kept.
QString TDMLocalAppMethods::GetTravelType(qint64 TravelTypeNo)
{
    if (!fTravelTypeList) {
        // Filled locally and moved into the field at the end, so a query that throws leaves no
        // half-filled list and the next call reads again.
        QMap<qint64, QString> list;
        std::unique_ptr<TDMLocalTravelType> travelTypes = CreateClientDM<TDMLocalTravelType>(&DMAppServerClient());
        travelTypes->PrepareQuery();
        travelTypes->RunQuery();
        DataSet &rows = travelTypes->MainCDS();
        // Looked up once before the loop; the same two fields then give the values of whichever
        // row the cursor is on.
        const Field &number = rows.fieldByName(QStringLiteral("TravelTypeNo"));
        const Field &name = rows.fieldByName(QStringLiteral("TravelType"));
        // Should a number occur twice, insert replaces the earlier name and the later row wins.
        for (rows.first(); !rows.eof(); rows.next())
            list.insert(number.asLargeInt(), name.asString());
        fTravelTypeList = std::move(list);
    }
    const auto found = fTravelTypeList->constFind(TravelTypeNo);
    // An unknown number is an error, not an empty name, so callers need not test the result.
    if (found == fTravelTypeList->constEnd())
        throw Exception(tr("Travel type %1 does not exist.").arg(TravelTypeNo));
    return *found;
}

QString TDMLocalAppMethods::GetWhoIsLoggedIn()
{
    return server(QStringLiteral("GetWhoIsLoggedIn")).GetWhoIsLoggedIn();
}

void TDMLocalAppMethods::UpdateSession(const QString &SessionMsg)
{
    // The message is dropped, so in-process this call has no effect.
    Q_UNUSED(SessionMsg);
}

qint64 TDMLocalAppMethods::KSAgentProfileNo()
{
    return server(QStringLiteral("KSAgentProfileNo")).GetKSAgentProfileNo();
}

int TDMLocalAppMethods::CountryVersionNo()
{
    return server(QStringLiteral("CountryVersionNo")).GetCountryVersionNo();
}

int TDMLocalAppMethods::TableVersion()
{
    return server(QStringLiteral("TableVersion")).TableVersion();
}

int TDMLocalAppMethods::TableMinorVersion()
{
    return server(QStringLiteral("TableMinorVersion")).TableMinorVersion();
}

qint64 TDMLocalAppMethods::UserProfileNo()
{
    return RunDSMethod(ClassName() + QStringLiteral(".UserProfileNo"),
                       [this] { return server(QStringLiteral("UserProfileNo")).GetUserProfileNo(); });
}

qint64 TDMLocalAppMethods::UserAuthorization()
{
    return RunDSMethod(ClassName() + QStringLiteral(".UserAuthorization"), [this] {
        // The cast fixes the lambda's return type to qint64, the type this method returns.
        return qint64(server(QStringLiteral("UserAuthorization")).GetUserAuthorization());
    });
}

QDate TDMLocalAppMethods::EOPDate()
{
    return RunDSMethod(ClassName() + QStringLiteral(".EOPDate"),
                       [this] { return server(QStringLiteral("EOPDate")).EOPDate(); });
}

bool TDMLocalAppMethods::EUAEnabled()
{
    return RunDSMethod(ClassName() + QStringLiteral(".EUAEnabled"),
                       [this] { return server(QStringLiteral("EUAEnabled")).EUAEnabled(); });
}

QString TDMLocalAppMethods::CipherKeyString()
{
    return server(QStringLiteral("CipherKeyString")).CipherKeyString();
}

QString TDMLocalAppMethods::DBPath()
{
    return server(QStringLiteral("DBPath")).GetDBPath();
}

int TDMLocalAppMethods::DBType()
{
    return server(QStringLiteral("DBType")).GetDBType();
}

QString TDMLocalAppMethods::DBClientVersionStr()
{
    return server(QStringLiteral("DBClientVersionStr")).GetDBClientVersionStr();
}

int TDMLocalAppMethods::DBODSVersion()
{
    return server(QStringLiteral("DBODSVersion")).GetDBODSVersion();
}

int TDMLocalAppMethods::DBServerVersion()
{
    return server(QStringLiteral("DBServerVersion")).GetDBServerVersion();
}

QString TDMLocalAppMethods::DBServerVersionStr()
{
    return server(QStringLiteral("DBServerVersionStr")).GetDBServerVersionStr();
}

int TDMLocalAppMethods::DBSweepInterval()
{
    return server(QStringLiteral("DBSweepInterval")).GetDBSweepInterval();
}

int TDMLocalAppMethods::DBWriteMode()
{
    return server(QStringLiteral("DBWriteMode")).GetDBWriteMode();
}

QString TDMLocalAppMethods::MinVersion()
{
    return server(QStringLiteral("MinVersion")).MinVersion();
}

QString TDMLocalAppMethods::PoolStatusJSON()
{
    return server(QStringLiteral("PoolStatusJSON")).GetPoolStatusJSON();
}

QString TDMLocalAppMethods::ServerStatusJSON()
{
    return server(QStringLiteral("ServerStatusJSON")).GetServerStatusJSON();
}

QString TDMLocalAppMethods::serverName()
{
    return server(QStringLiteral("GetServerName")).GetServerName();
}

// The server name is read as module, blank, machine. "Sales PC01" gives "PC01" here and "Sales"
// from AppServerModuleName.
QString TDMLocalAppMethods::MachineName()
{
    const QString name = serverName();
    const qsizetype blank = name.indexOf(u' ');
    // Only the first blank splits, so "Sales PC 01" gives "PC 01". Without a blank the whole text
    // is the machine name.
    return blank < 0 ? name : name.mid(blank + 1);
}

QString TDMLocalAppMethods::AppServerModuleName()
{
    const QString name = serverName();
    const qsizetype blank = name.indexOf(u' ');
    // The counterpart of MachineName: a name without a blank has no module part, so the answer is
    // empty and not the full text.
    return blank < 0 ? QString() : name.left(blank);
}

bool TDMLocalAppMethods::SyncCopyEnabled()
{
    return server(QStringLiteral("SyncCopyEnabled")).SyncCopyEnabled();
}

int TDMLocalAppMethods::KSWPrivateLabelNo()
{
    return server(QStringLiteral("KSWPrivateLabelNo")).KSWPrivateLabelNo();
}

QString TDMLocalAppMethods::KSWUpdateURL()
{
    return server(QStringLiteral("KSWUpdateURL")).KSWUpdateURL();
}

qintptr TDMLocalAppMethods::InterbaseDBHandle()
{
    return server(QStringLiteral("InterbaseDBHandle")).InterbaseDBHandle();
}

bool TDMLocalAppMethods::SyncAllowCC()
{
    return server(QStringLiteral("SyncAllowCC")).SyncAllowCC();
}

QString TDMLocalAppMethods::SyncGUID()
{
    return server(QStringLiteral("SyncGUID")).SyncGUID();
}

qint64 TDMLocalAppMethods::SyncGUIDNo()
{
    return server(QStringLiteral("SyncGUIDNo")).SyncGUIDNo();
}

std::optional<JsonObject> TDMLocalAppMethods::InvokeRESTMethod(const QString &MethodName, const JsonObject &RESTParams,
                                                               QString &ResultParamName, bool &Handled,
                                                               const QString &PathInfo)
{
    // Set up front because each branch below answers the request. The base class receives the same
    // reference in the last line and can still change it.
    Handled = true;
    if (IsMethod(MethodName, "KSAgentProfileNo"))
        return MakeResultInt64(KSAgentProfileNo());
    if (IsMethod(MethodName, "GETUSERAUTHORIZATION"))
        return MakeResultInt64(UserAuthorization());
    if (IsMethod(MethodName, "EOPDATE")) {
        const QDate date = EOPDate();
        JsonObject answer;
        // A valid date goes out as midnight UTC, so the local time zone cannot shift it to another
        // day. An invalid date is answered as an empty string under the same "result" name.
        answer.append(date.isValid() ? NewJSONPairDateTime(QStringLiteral("result"), true,
                                                           QDateTime(date, QTime(0, 0), QTimeZone::utc()))
                                     : NewJSONPairStr(QStringLiteral("result"), QString()));
        return answer;
    }
    if (IsMethod(MethodName, "GETTABLEVERSION"))
        return MakeResultInt64(TableVersion());
    if (IsMethod(MethodName, "GETAPPTYPE"))
        return MakeResultInt64(AppType());
    if (IsMethod(MethodName, "GETCOUNTRYVERSIONNO"))
        return MakeResultInt64(CountryVersionNo());
    if (IsMethod(MethodName, "ADHOCQUERY")) {
        const QString sql = GetJSONPairValueAsString(RESTParams, QStringLiteral("SQLText"), true);
        // The complete request, SQLText included, is passed on as the query's parameters. The text
        // that comes back is parsed, since this method has to return an object.
        return ParseJSONObject(AdHocQuery(sql, JSONToString(RESTParams)));
    }
    if (IsMethod(MethodName, "GETUSERPROFILENO"))
        return MakeResultInt64(UserProfileNo());
    if (IsMethod(MethodName, "EUAEnabled"))
        return MakeResultBool(EUAEnabled());
    if (IsMethod(MethodName, "getDBPath"))
        return MakeResultStr(DBPath());
    // Names not matched above go to the base class, so a new branch has to stand before this line.
    return TDMBaseLocalDatasnap::InvokeRESTMethod(MethodName, RESTParams, ResultParamName, Handled, PathInfo);
}
