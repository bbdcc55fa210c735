#pragma once

#include "features/security/server/tvelorappservermethods.h"
#include "remote/remotemethod.h"

/**
 * The served session methods: the server's version, aliases and status, the
 * properties of the logged-in session and its database, audit rows. The
 * session's own steps (login, logout, password recovery) are bound by the
 * application server itself, beside the session they change. Free SQL and
 * the agency key stay in process.
 */
namespace AppServerMethods {

inline constexpr const char *Class = "TVelorAppServerMethods";
using M = TVelorAppServerMethods;

inline constexpr RemoteMethod<M, QString(), &M::GetStatus> GetStatus{.className = Class, .name = "GetStatus"};
inline constexpr RemoteMethod<M, QString(), &M::GetVersionStr> GetVersionStr{
    .className = Class, .name = "GetVersionStr", .beforeLogin = true};
inline constexpr RemoteMethod<M, QString(), &M::GetServerName> GetServerName{.className = Class,
                                                                             .name = "GetServerName"};
inline constexpr RemoteMethod<M, QString(), &M::GetDBXSessionID> GetDBXSessionID{.className = Class,
                                                                                 .name = "GetDBXSessionID"};
inline constexpr RemoteMethod<M, QString(), &M::GetSessionClientIP> GetSessionClientIP{.className = Class,
                                                                                       .name = "GetSessionClientIP"};
inline constexpr RemoteMethod<M, QString(), &M::GetWhoIsLoggedIn> GetWhoIsLoggedIn{.className = Class,
                                                                                   .name = "GetWhoIsLoggedIn"};
inline constexpr RemoteMethod<M, QString(), &M::GetAliasList> GetAliasList{
    .className = Class, .name = "GetAliasList", .beforeLogin = true};
inline constexpr RemoteMethod<M, QString(), &M::GetAliasListJSON> GetAliasListJSON{
    .className = Class, .name = "GetAliasListJSON", .beforeLogin = true};
// Asked between a login refused because its password must change and the login that changes it.
inline constexpr RemoteMethod<M, int(), &M::ExpiredPasswordStrength> ExpiredPasswordStrength{
    .className = Class, .name = "ExpiredPasswordStrength", .beforeLogin = true};
inline constexpr RemoteMethod<
    M, void(const QString &, const QString &, qint64, const QString &, const QString &, const QString &), &M::LogMsg>
    LogMsg{.className = Class,
           .name = "LogMsg",
           .args = {"TableName", "LogAction", "RecNo", "Description", "FieldName", "OldValue"},
           .repeat = RemoteRepeat::Never,
           .writes = true};
// Free SQL stays with the in-process path.
inline constexpr RemoteMethod<M, QString(const QString &, const QString &), &M::AdHocQueryJSON> AdHocQueryJSON{
    .className = Class,
    .name = "AdHocQueryJSON",
    .args = {"SQLText", "JSONParams"},
    .jsonName = "AdHocQuery",
    .served = RemoteServed::InProcessOnly};
inline constexpr RemoteMethod<M, bool(), &M::SyncCopyEnabled> SyncCopyEnabled{.className = Class,
                                                                              .name = "SyncCopyEnabled"};
inline constexpr RemoteMethod<M, QString(), &M::SyncGUID> SyncGUID{.className = Class, .name = "SyncGUID"};
inline constexpr RemoteMethod<M, qint64(), &M::SyncGUIDNo> SyncGUIDNo{.className = Class, .name = "SyncGUIDNo"};
inline constexpr RemoteMethod<M, bool(), &M::SyncAllowCC> SyncAllowCC{.className = Class, .name = "SyncAllowCC"};
inline constexpr RemoteMethod<M, QString(), &M::MinVersion> MinVersion{.className = Class, .name = "MinVersion"};
inline constexpr RemoteMethod<M, QDate(), &M::EOPDate> EOPDate{.className = Class, .name = "EOPDate"};
inline constexpr RemoteMethod<M, int(), &M::TableVersion> TableVersion{
    .className = Class, .name = "TableVersion", .jsonName = "GetTableVersion"};
inline constexpr RemoteMethod<M, int(), &M::TableMinorVersion> TableMinorVersion{.className = Class,
                                                                                 .name = "TableMinorVersion"};
// The application server does not hand out the agency's key.
inline constexpr RemoteMethod<M, QString(), &M::CipherKeyString> CipherKeyString{
    .className = Class, .name = "CipherKeyString", .served = RemoteServed::InProcessOnly};
// The key is shown after its password, in process only like the key itself.
inline constexpr RemoteMethod<M, bool(), &M::HasCardKeyPassword> HasCardKeyPassword{
    .className = Class, .name = "HasCardKeyPassword", .served = RemoteServed::InProcessOnly};
inline constexpr RemoteMethod<M, void(const QString &), &M::SetCardKeyPassword> SetCardKeyPassword{
    .className = Class, .name = "SetCardKeyPassword", .args = {"Password"}, .served = RemoteServed::InProcessOnly,
    .repeat = RemoteRepeat::Never,
    .writes = true};
inline constexpr RemoteMethod<M, QString(const QString &), &M::ShowCardKey> ShowCardKey{
    .className = Class, .name = "ShowCardKey", .args = {"Password"}, .served = RemoteServed::InProcessOnly,
    .repeat = RemoteRepeat::Never};
inline constexpr RemoteMethod<M, bool(), &M::EUAEnabled> EUAEnabled{.className = Class, .name = "EUAEnabled"};
inline constexpr RemoteMethod<M, int(), &M::KSWPrivateLabelNo> KSWPrivateLabelNo{.className = Class,
                                                                                 .name = "KSWPrivateLabelNo"};
inline constexpr RemoteMethod<M, int(), &M::KSOUpgradeVersionNo> KSOUpgradeVersionNo{
    .className = Class, .name = "KSOUpgradeVersionNo"};
inline constexpr RemoteMethod<M, QDateTime(), &M::KSOUpgradeVersionDate> KSOUpgradeVersionDate{
    .className = Class, .name = "KSOUpgradeVersionDate"};
inline constexpr RemoteMethod<M, int(), &M::GetDBServerVersion> GetDBServerVersion{.className = Class,
                                                                                   .name = "GetDBServerVersion"};
inline constexpr RemoteMethod<M, QString(), &M::GetDBServerVersionStr> GetDBServerVersionStr{
    .className = Class, .name = "GetDBServerVersionStr"};
inline constexpr RemoteMethod<M, QString(), &M::GetDBClientVersionStr> GetDBClientVersionStr{
    .className = Class, .name = "GetDBClientVersionStr"};
inline constexpr RemoteMethod<M, int(), &M::GetDBODSVersion> GetDBODSVersion{.className = Class,
                                                                             .name = "GetDBODSVersion"};
inline constexpr RemoteMethod<M, int(), &M::GetDBSweepInterval> GetDBSweepInterval{.className = Class,
                                                                                   .name = "GetDBSweepInterval"};
inline constexpr RemoteMethod<M, int(), &M::GetDBWriteMode> GetDBWriteMode{.className = Class,
                                                                           .name = "GetDBWriteMode"};
inline constexpr RemoteMethod<M, QString(), &M::GetDBPath> GetDBPath{.className = Class, .name = "GetDBPath"};
inline constexpr RemoteMethod<M, int(), &M::GetDBType> GetDBType{.className = Class, .name = "GetDBType"};
inline constexpr RemoteMethod<M, int(), &M::GetCountryVersionNo> GetCountryVersionNo{.className = Class,
                                                                                     .name = "GetCountryVersionNo"};
inline constexpr RemoteMethod<M, qint64(), &M::GetUserProfileNo> GetUserProfileNo{.className = Class,
                                                                                  .name = "GetUserProfileNo"};
inline constexpr RemoteMethod<M, int(), &M::GetUserAuthorization> GetUserAuthorization{.className = Class,
                                                                                       .name = "GetUserAuthorization"};
inline constexpr RemoteMethod<M, qint64(), &M::GetKSAgentProfileNo> GetKSAgentProfileNo{
    .className = Class, .name = "GetKSAgentProfileNo", .jsonName = "KSAgentProfileNo"};
inline constexpr RemoteMethod<M, QString(), &M::KSWUpdateURL> KSWUpdateURL{.className = Class, .name = "KSWUpdateURL"};
inline constexpr RemoteMethod<M, QString(), &M::GetPoolStatusJSON> GetPoolStatusJSON{.className = Class,
                                                                                     .name = "GetPoolStatusJSON"};
inline constexpr RemoteMethod<M, QString(), &M::GetServerStatusJSON> GetServerStatusJSON{.className = Class,
                                                                                         .name = "GetServerStatusJSON"};
inline constexpr RemoteMethod<M, int(), &M::GetAppType> GetAppType{.className = Class, .name = "GetAppType"};
inline constexpr RemoteMethod<M, void(const QString &, const QString &), &M::UpdateSession> UpdateSession{
    .className = Class, .name = "UpdateSession", .args = {"SessionID", "SessionMsg"}};

inline constexpr RemoteMethodSet All{GetStatus,
                                     GetVersionStr,
                                     GetServerName,
                                     GetDBXSessionID,
                                     GetSessionClientIP,
                                     GetWhoIsLoggedIn,
                                     GetAliasList,
                                     GetAliasListJSON,
                                     ExpiredPasswordStrength,
                                     LogMsg,
                                     AdHocQueryJSON,
                                     SyncCopyEnabled,
                                     SyncGUID,
                                     SyncGUIDNo,
                                     SyncAllowCC,
                                     MinVersion,
                                     EOPDate,
                                     TableVersion,
                                     TableMinorVersion,
                                     CipherKeyString,
                                     HasCardKeyPassword,
                                     SetCardKeyPassword,
                                     ShowCardKey,
                                     EUAEnabled,
                                     KSWPrivateLabelNo,
                                     KSOUpgradeVersionNo,
                                     KSOUpgradeVersionDate,
                                     GetDBServerVersion,
                                     GetDBServerVersionStr,
                                     GetDBClientVersionStr,
                                     GetDBODSVersion,
                                     GetDBSweepInterval,
                                     GetDBWriteMode,
                                     GetDBPath,
                                     GetDBType,
                                     GetCountryVersionNo,
                                     GetUserProfileNo,
                                     GetUserAuthorization,
                                     GetKSAgentProfileNo,
                                     KSWUpdateURL,
                                     GetPoolStatusJSON,
                                     GetServerStatusJSON,
                                     GetAppType,
                                     UpdateSession};
inline const RemoteMethodDeclarations Declared{All};

// The session's own steps, which the application server answers itself.
inline const RemoteSignatureDeclarations Signatures{
    {.owner = Class,
     .name = "Login",
     .params = "AliasName: string; DatabasePath: string; DBUsername: string; DBPassword: string; "
               "AdminUserName: string; AdminPassword: string; AppUsername: string; AppPassword: string; "
               "AppType: Integer; AppName: string; LoginCount: Integer; DBType: Integer; AgencyNo: Integer; "
               "var SessionId: string; var LoginErrorMsg: string; DomainName: string; NewPassword: string; "
               "PseudoAppUserName: string",
     .result = "Integer"},
    {.owner = Class,
     .name = "RecoverPassword",
     .params = "AliasName: string; Username: string; EmailAddress: string; AppName: string",
     .result = "Integer"},
    {.owner = Class, .name = "Logout", .params = "SessionID: string"},
};

} // namespace AppServerMethods
