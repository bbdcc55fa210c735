#pragma once

#include "data/tbasedatabasedatamodule.h"
#include "server/tdmserverbaseupdatedataset.h"
#include "server/userpasswords.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The agency's logins (USERPROFILE) with their security items, the items of
 * their security group, the agents they act for and their logins to
 * reservation systems and supplier sites; and the password rules: strength,
 * history, resets keeping four previous hashes, generated passwords (the
 * rules shared with the login, UserPasswords).
 *
 * Requests take "loginName", "userProfileNo" and "noPermissions" beside the
 * standard parameters. Users other than administrators (authorization 0 or
 * 2, read from the session's own row of its agency in the write's
 * transaction) see only their own row, change only its password, addresses
 * and personal settings and their own reservation-system and supplier-site
 * logins, never any other column ("No permission to change logins."), and
 * never add or remove users. The database administrator login and the
 * agency's administrators (their stored row at an administrator level) add,
 * change and disable the agency's logins with their security items, agents,
 * group, authorization and enabled flag, never SYSDBA's own rights
 * (SecurityChanges); an agency administrator never changes the database
 * administrator's login, names a login SYSDBA or ADMIN, or gives
 * authorization 2.
 * Login names follow LoginNameRules and are unique in the agency whatever
 * their case; SYSDBA is never deleted. Passwords a user keeps for outside
 * sites (SMTP, supplier sites, the partner home page) are enciphered at rest
 * and never read back: a load says only whether one is kept ("...Set"), and a
 * row saved without a new one keeps the stored value.
 */
class TdmServerUserProfile : public TdmServerBaseUpdateDataset
{
public:

    TdmServerUserProfile();

    /// The logins of the agency, each followed by CR; SYNCUSER never; `includeDisabled` True lists only enabled ones.
    QString GetUserList(bool includeDisabled);
    /// Raises EVelorDatabasePasswordChangeException with the first rule `password` breaks.
    void CheckPasswordStrength(const QString &loginName, const QString &password, int strength);
    /// Raises "Password Has Been Used Before" when the password is the user's current or a previous one.
    void ValidatePassword(const QString &password, qint64 userProfileNo);
    /// 15 distinct characters without look-alikes or offensive fragments.
    static QString GeneratePassword();
    /// Sets the own password, or (administrators only) that of `userName`.
    void ResetPassword(const QString &newPassword, const QString &userName, bool forceExpire, bool ibUpdate);
    /// Database rights for `lName`, a login of the session's agency; administrators only.
    void Grant(const QString &lName, bool grantAll);
    void Revoke(const QString &lName, bool revokeAll);
    /**
     * The File Handoff choices (HANDOFFSETTING) of `loginName`, which must be
     * the session's own login: "Login Does Not Exist" when the agency has no
     * such login, "User name not found!" when the session's own row is gone.
     */
    QString GetHandoffSetting(const QString &loginName);
    /// Replaces the session's own HANDOFFSETTING with `setting`; nothing else of the row changes.
    void SaveHandoffSetting(const QString &loginName, const QString &setting);
    /// The back-office rights from a loaded user row (with its security items), as the login reads them.
    void GetVQZPermissions(DataSet &userProfileDataset, TVQZUserPermissions &vqzUserPermissions);
    /// This program's rights from a loaded user row (with its security items and agents), as the login reads them.
    void GetKSPermissions(DataSet &userProfileDataset, TKSUserPermissions &userPermissions);

    void InternalResetPassword(const QString &loginName, const QString &password, qint64 userProfileNo,
                               bool forceExpire, bool updateDBUser);

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override;
    void ExecuteMainQuery() override;
    void AfterGetData() override;

protected:
    QStringList WithheldColumns() const override;
    /// A login deleted by its key is judged by the rules of its delete in an apply.
    QString DoDeleteRecord(qint64 recNo) override;

private:
    void checkMayChangeDatabaseRights() const;
    /// The stored name of `loginName`: "Login Does Not Exist" unless the agency has it; any login but the session's own is refused.
    QString requireOwnLogin(const QString &loginName);
    /// "Record Not Found." unless `loginName` is a login of the session's agency (the database administrator aside).
    void requireLoginOfAgency(const QString &loginName);
    bool isAdministrator() const;
    void checkRightsItemWrite(DataSet &delta);
    void checkSecurityColumns(DataSet &delta);
    void refuseSysdbaDelete(DataSet &delta);
    /// What an agency administrator may not do to a login: change the database administrator's, or make one.
    void checkAgencyAdministratorWrite(DataSet &delta, UpdateKind updateKind);
    /// Refuses a session other than the database administrator's setting that login's password.
    void refuseDatabaseAdministratorPassword(const QString &userName);
    void checkLoginName(DataSet &delta);
    void keepStoredSecret(DataSet &delta, const QString &name);
    /// Empties `fieldName` on every row and says in `setFlagName` ("Y"/"N") whether it held a value.
    static void withholdSecret(DataSet &rows, const QString &fieldName, const QString &setFlagName);
    void checkUserWriteRights(DataSet &delta, UpdateKind updateKind);
    void userRowBeforeUpdate(DataSet &delta);
    void tidewireRowBeforeUpdate(DataSet &delta);
    void pnrRowBeforeUpdate(DataSet &delta);
    void afterUserRowApplied(DataSet &delta, UpdateKind updateKind);
    void refreshCachedUserSettings(const QString &loginName);
    void decipherAtRest(DataSet &rows, const QString &fieldName);
    void runNestedStatement(const QString &columns, const QString &from, const QStringList &where,
                            const QString &detailLevel);

    ServerQuery &m_readQuery;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerUserProfileRemoteClass{{
    .serverModule = "TdmServerUserProfile",
    .clientModule = "TDMLocalUserProfile",
    .clientBase = "TDMLocalBaseUpdateDataset",
    .sharedSet = "TdmServerBaseUpdateDataset"}};
