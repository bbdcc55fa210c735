#pragma once

#include "features/security/server/tdmgroupaccountserver.h"
#include "features/security/server/tdmserveruserprofile.h"
#include "remote/remotemethod.h"

/// The served methods of the login module: the password services and the database rights.
namespace UserProfileMethods {

inline constexpr const char *Class = "TdmServerUserProfile";
using M = TdmServerUserProfile;

/// The wire's order: the login first, then the password.
inline void validatePasswordOfLogin(M &module, qint64 userProfileNo, const QString &newPassword)
{
    module.ValidatePassword(newPassword, userProfileNo);
}

inline constexpr RemoteMethod<M, QString(), &M::GeneratePassword> GeneratePassword{
    .className = Class, .name = "GeneratePassword", .jsonResult = "Value"};
inline constexpr RemoteMethod<M, void(const QString &, const QString &, int), &M::CheckPasswordStrength>
    CheckPasswordStrength{
        .className = Class, .name = "CheckPasswordStrength", .args = {"LoginName", "Password", "Strength"}};
// The answer tells whether a text was the login's password: only for the login itself or an administrator.
inline constexpr RemoteMethod<M, void(qint64, const QString &), &validatePasswordOfLogin> ValidatePassword{
    .className = Class,
    .name = "ValidatePassword",
    .args = {"UserProfileNo", "NewPassword"},
    .right = RemoteRight::OwnLoginOrAdministrator};
inline constexpr RemoteMethod<M, void(const QString &, bool), &M::Grant> Grant{
    .className = Class, .name = "Grant", .args = {"LName", "GrantAll"}, .repeat = RemoteRepeat::Never, .writes = true};
inline constexpr RemoteMethod<M, void(const QString &, bool), &M::Revoke> Revoke{
    .className = Class,
    .name = "Revoke",
    .args = {"LName", "RevokeAll"},
    .repeat = RemoteRepeat::Never,
    .writes = true};
// Not sent twice: a second reset would push the password history once more. A request that
// leaves the flags out expires the new password, as a reset from the desktop does.
inline constexpr RemoteMethod<M, void(const QString &, const QString &, bool, bool), &M::ResetPassword>
    ResetPassword{.className = Class,
                  .name = "ResetPassword",
                  .args = {"NewPassword", "UserName", RemoteArgName{"ForceExpire", "true"},
                           RemoteArgName{"IBUpdate", "false"}},
                  .repeat = RemoteRepeat::Never,
                  .writes = true};
inline constexpr RemoteMethod<M, QString(bool), &M::GetUserList> GetUserList{
    .className = Class, .name = "GetUserList", .args = {"IncludeDisabled"}, .jsonResult = "Value"};
// Only the session's own login: the server refuses any other name.
inline constexpr RemoteMethod<M, QString(const QString &), &M::GetHandoffSetting> GetHandoffSetting{
    .className = Class, .name = "GetHandoffSetting", .args = {"LoginName"}, .jsonResult = "Value"};
inline constexpr RemoteMethod<M, void(const QString &, const QString &), &M::SaveHandoffSetting> SaveHandoffSetting{
    .className = Class, .name = "SaveHandoffSetting", .args = {"LoginName", "Setting"}, .writes = true};

inline constexpr RemoteMethodSet All{GeneratePassword, CheckPasswordStrength, ValidatePassword,  Grant,
                                     Revoke,           ResetPassword,         GetUserList,       GetHandoffSetting,
                                     SaveHandoffSetting};
inline const RemoteMethodDeclarations Declared{All};

// The permission objects have no form on the channel; the session's rights are the server's.
inline const RemoteSignatureDeclarations Signatures{
    {.owner = Class,
     .name = "GetVQZPermissions",
     .params = "UserProfileDataset: TDataSet; var VQZUserPermissions: TVQZUserPermissions"},
    {.owner = Class,
     .name = "GetKSPermissions",
     .params = "UserProfileDataset: TDataSet; var UserPermissions: TKSUserPermissions"},
};

} // namespace UserProfileMethods

/// The served method of the security groups module.
namespace GroupAccountMethods {

inline constexpr RemoteMethod<TdmGroupAccountServer, int(qint64), &TdmGroupAccountServer::GetGroupSecNoCount>
    GetGroupSecNoCount{.className = "TdmGroupAccountServer", .name = "GetGroupSecNoCount", .args = {"GroupSecNo"}};

inline constexpr RemoteMethodSet All{GetGroupSecNoCount};
inline const RemoteMethodDeclarations Declared{All};

} // namespace GroupAccountMethods
