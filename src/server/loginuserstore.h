#pragma once

#include <QDateTime>
#include <QString>

class DataSet;
class TBaseDatabaseDataModule;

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
    /// Wrong passwords given since the last right one.
    int failedLoginCount = 0;
};

/**
 * The login's statements on the user tables of the session's agency: the
 * user's lock, password change date and hash, the count of failed password
 * checks, the address a recovery mails to, and the user's row with the
 * security items the rights are read from (USERPROFILE, USERSECURITYITEM,
 * GROUPSECURITYITEM, USERSECURITYAGENTS).
 */
class LoginUserStore
{
public:
    /// The name the login's rows of a user are cached under in the user settings cache.
    static const QString CacheName;

    explicit LoginUserStore(TBaseDatabaseDataModule &session);

    UserLoginState ReadLoginState(const QString &loginName);
    /**
     * Counts one failed password check of the user in one atomic statement.
     * The failure that reaches `lockAt` locks the user at `nowUtc` and starts
     * the count again. Answers the count this failure reached.
     */
    int RegisterFailedLogin(qint64 userProfileNo, int lockAt, const QDateTime &nowUtc);
    /// Starts the count of failed checks again and, with `clearLock`, lifts the lock.
    void ClearFailedLogins(qint64 userProfileNo, bool clearLock);
    /// The key of the login `loginName` whose address is `email` (ignoring case); -1 when none.
    qint64 FindUserByEmail(const QString &loginName, const QString &email);

    /**
     * The row of the login `loginName` into `rows` (loginName, userProfileNo,
     * authorization, KSPEnabled, KSOEnabled, KSPDefAgentProfile_LinkNo,
     * KSPGroupSecurity_LinkNo) with its security items of the session's
     * program as nested rows (userSecurityItem; for this program also
     * groupSecurityItem and userSecurityAgents); empty when there is none.
     */
    void ReadUserRows(const QString &loginName, DataSet &rows);

    /**
     * Whether the session's login is an administrator (authorization 0 or 2)
     * by its row of the session's agency as the session's write transaction
     * reads it; the database owner's login and the administrator form, which
     * have no row, by what their login established.
     */
    static bool IsAdministratorNow(TBaseDatabaseDataModule &session);
    /// The name the rows of the session's login are cached under: its database, login, agency and program.
    static QString CacheTag(const TBaseDatabaseDataModule &session);
    /// Makes every session read the cached rows of `loginName` again (its row has changed).
    static void ForgetCachedRows(TBaseDatabaseDataModule &session, const QString &loginName);

private:
    void readItems(DataSet &users, const QString &nestedName, const QString &sql);

    TBaseDatabaseDataModule &m_session;
};
