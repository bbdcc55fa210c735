#pragma once

#include "data/firebird/evelordatabaseexception.h"

#include <QString>

class TBaseDatabaseDataModule;

/** A new password breaks the password rules. */
class EVelorDatabasePasswordChangeException : public EVelorDatabaseException
{
public:
    using EVelorDatabaseException::EVelorDatabaseException;
};

/**
 * The passwords of the agency's application logins (USERPROFILE): the
 * strength rules, the history a new password must not repeat (the current
 * hash, four previous ones and four older MD5 forms), generated passwords,
 * and resets that keep four previous hashes. The login and the user-profile
 * module share them; each works on a session of the agency.
 */
class UserPasswords
{
public:
    explicit UserPasswords(TBaseDatabaseDataModule &session);

    /**
     * The password rules alone: the first one broken raises. `blacklistedPrefix`
     * is the database server's factory administrator password; only its first
     * eight characters count.
     */
    static void CheckStrengthRules(const QString &loginName, const QString &password, int strength,
                                   const QString &blacklistedPrefix);
    /// The rules with the factory administrator password as the refused prefix.
    static void CheckStrength(const QString &loginName, const QString &password, int strength);
    /// The factory administrator password of the database server, refused as a password prefix.
    static QString FactoryAdminPassword();
    static void SetFactoryAdminPassword(const QString &password);
    /// 15 distinct characters without look-alikes or offensive fragments.
    static QString Generate();

    /// Raises "Password Has Been Used Before" when the password is the user's current or a previous one.
    void CheckNotUsedBefore(const QString &password, qint64 userProfileNo);
    /**
     * Stores `password` as the user's (keeping the previous hashes), checked
     * by the agency's rules where they apply; with `forceExpire` it must be
     * changed at the next login. With `updateDBUser` the database login
     * changes too (first and alone, outside a longer transaction).
     */
    void Reset(const QString &loginName, const QString &password, qint64 userProfileNo, bool forceExpire,
               bool updateDBUser);
    /// Sets the session user's own password, or (administrators only) that of `userName`.
    void ResetPassword(const QString &newPassword, const QString &userName, bool forceExpire, bool ibUpdate);

private:
    bool rulesApply() const;
    void storeHash(const QString &password, qint64 userProfileNo, bool forceExpire);
    qint64 userProfileNoOf(const QString &loginName);

    TBaseDatabaseDataModule &m_session;
};
