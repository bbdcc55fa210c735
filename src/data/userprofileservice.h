#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

class DataSet;
class GlobalSettingsStore;
class TBaseDatabaseDataModule;
class TKSUserPermissions;
class TVQZUserPermissions;

/// What a login checks of a user, read from the database at each login (never from a cache).
struct UserLoginState
{
    bool found = false;
    qint64 userProfileNo = -1;
    /// When the user was locked out (UTC); null when never.
    QDateTime lockedDate;
    /// The last password change; null forces a change.
    QDateTime pswdLastMod;
    QString currentPasswordHash;
};

/**
 * The user profile rules the session's login, logout and password recovery
 * use: reading the user's rows, the failed-login count and lock, the
 * password rules and the permission objects. The server library provides
 * the implementation (over its user profile module) and registers it with
 * TBaseDatabaseDataModule::SetUserProfileService at start-up.
 */
class UserProfileService
{
public:
    virtual ~UserProfileService() = default;

    /// Where the session reads and writes its agency settings once logged in; nullptr keeps its own.
    virtual std::shared_ptr<GlobalSettingsStore> SettingsStore() = 0;
    /// The rows of the login `loginName` (with the security rows unless `noPermissions`) into `rows`.
    virtual void ReadUserProfile(TBaseDatabaseDataModule &session, const QString &loginName, bool noPermissions,
                                 DataSet &rows) = 0;
    virtual UserLoginState ReadLoginState(TBaseDatabaseDataModule &session, const QString &loginName) = 0;
    /**
     * Counts one failed password check of the user in one atomic statement.
     * The failure that reaches `lockAt` locks the user at `nowUtc` and starts
     * the count again. Answers the count this failure reached.
     */
    virtual int RegisterFailedLogin(TBaseDatabaseDataModule &session, qint64 userProfileNo, int lockAt,
                                    const QDateTime &nowUtc) = 0;
    /// Starts the count of failed checks again and, with `clearLock`, lifts the lock.
    virtual void ClearFailedLogins(TBaseDatabaseDataModule &session, qint64 userProfileNo, bool clearLock) = 0;

    virtual void ResetPassword(TBaseDatabaseDataModule &session, const QString &newPassword, const QString &userName,
                               bool forceExpire, bool ibUpdate) = 0;
    virtual QString GeneratePassword() = 0;
    virtual void CheckPasswordStrength(const QString &loginName, const QString &password, int strength) = 0;
    virtual void ValidatePassword(TBaseDatabaseDataModule &session, const QString &password,
                                  qint64 userProfileNo) = 0;
    virtual void GetVQZPermissions(TBaseDatabaseDataModule &session, DataSet &userProfile,
                                   TVQZUserPermissions &permissions) = 0;
    virtual void GetKSPermissions(TBaseDatabaseDataModule &session, DataSet &userProfile,
                                  TKSUserPermissions &permissions) = 0;
};
