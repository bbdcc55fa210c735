#pragma once

#include "client/tdmlocalbaseupdatedataset.h"

/**
 * The agency's logins as forms and the login step use them: one USERPROFILE
 * row per login in the main dataset, with its security items, the agents it
 * may act for, its supplier-site logins and its PNR-import settings bound as
 * nested datasets after every query; and the password services of the
 * server module (strength, history, reset, generated passwords), which hold
 * the password rules.
 *
 * The login-name lists of GetUserList are kept for the whole process, one
 * per value of its flag: the list for True is read again after a reconnect
 * and after every save of a login; the list for False, once read, is kept.
 */
class TDMLocalUserProfile : public TDMLocalBaseUpdateDataset
{
public:
    explicit TDMLocalUserProfile(TDMAppServerClient *ParamDMAppServerClient);
    ~TDMLocalUserProfile() override;

    QString ClassName() const override { return QStringLiteral("TDMLocalUserProfile"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerUserProfile"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    // The nested datasets of the main dataset's current login.
    DataSet &UserSecurityItemCDS() { return m_userItems; }
    DataSet &cdsUserItems() { return m_userItems; }
    DataSet &cdsUserAgents() { return m_userAgents; }
    DataSet &cdsTidewire() { return m_tidewire; }
    DataSet &cdsPNRImport() { return m_pnrImport; }

    /**
     * Loads the login `RecNo` (`LogView`: the server logs that it was viewed)
     * and answers RecNo; -1 opens no login, inserts a new row left in insert
     * state and answers the next temporary key.
     */
    qint64 LoadUserProfile(bool LogView, qint64 RecNo);
    /// A new login row carrying a temporary key in UserProfileNo; answers the key.
    qint64 NewUserProfile();
    /// Saves a new login (authorization "User") with `Password`; answers the server's apply result.
    qint64 CreateUser(const QString &UserName, const QString &Password);

    /// Raises when `Password` does not meet `Strength` (0 low, 1 medium, 2 high).
    void CheckPasswordStrength(const QString &LoginName, const QString &Password, int Strength);
    /// Raises when login `UserProfileNo` used `NewPassword` before.
    void ValidatePassword(const QString &NewPassword, qint64 UserProfileNo);
    /// Sets the password of `UserName` and marks it expired.
    void ResetPassword(const QString &NewPassword, const QString &UserName);
    QString GeneratePassword();
    /// The login names as the server lists them for `IncludeDisabled`, one per line, sorted; cached (see above).
    QString GetUserList(bool IncludeDisabled);
    void Grant(const QString &LName, bool GrantAll);
    void Revoke(const QString &LName, bool RevokeAll);
    /// The File Handoff choices of the session's own login `LoginName` (the server refuses any other).
    QString GetHandoffSetting(const QString &LoginName);
    void SaveHandoffSetting(const QString &LoginName, const QString &Setting);

    /// The base query, then the nested datasets are bound.
    void RunQuery() override;
    /// The base save, then the list for True is read again on its next request.
    qint64 ApplyUpdates(const QString &FormName = {}) override;
    void AfterConnect() override;
    void Disconnect() override;

private:
    void bindNested();
    void unbindNested();

    DataSet m_userItems;
    DataSet m_userAgents;
    DataSet m_tidewire;
    DataSet m_pnrImport;
};
