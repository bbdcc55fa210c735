#pragma once

#include "data/tdmbasedatabaseconnection.h"

#include <memory>

class DatabaseQuery;
class FbAttachment;
class FbTransaction;

/**
 * The connection to an InterBase/Firebird database. A local path opens the
 * file with the embedded engine (the database then keeps its own logins); a
 * path with a host reaches a Firebird server. Reads run in a read-only
 * transaction that stays open, writes in the counted read-write transaction.
 * The agency connection values go to the transaction's own row of
 * TMP_AGENCYCONNECTION.
 */
class TIBDatabaseDataModule : public TDMBaseDatabaseConnection
{
public:
    /// The login error code of the server: the user name and password are not defined.
    static constexpr qint64 LoginRefusedCode = 335544472;

    TIBDatabaseDataModule();
    ~TIBDatabaseDataModule() override;

    /**
     * Fills `info` from an alias path: "file", "host:file", "host/port:file"
     * or "\\host\file". An empty path raises "Database Path Not Specified".
     */
    static void SetItemInfo(TDatabaseInfo &info, const QString &aliasName, const QString &databasePath,
                            const QString &dbUsername, const QString &dbPassword, const QString &adminUsername,
                            const QString &adminPassword);
    /// The role every connection of a session takes.
    static QString SessionRole();
    /// Splits a path into its host (empty when local) and file path, as SetItemInfo does.
    static void GetTCP_ServerName(const QString &databasePath, QString &hostName, QString &filePath);

    /// Corrects the card-network numbers of two card-number prefix ranges.
    void PerformMinorUpdates();

    FbAttachment *DBConnection() override;

    void DoConnect() override;
    QString GetGenericTableName() override { return QStringLiteral("RDB$DATABASE"); }
    QString GetSyncGuid() override;
    qint64 GetSyncGuidNo() override;
    void SetAgencyConnectionValues() override;
    void ClearAgencyConnectionValues() override;
    int GetDBServerVersion() override;
    QString GetDBServerVersionStr() override;
    int GetDBClientVersion() override;
    QString GetDBClientVersionStr() override;
    int GetDBODSVersion() override;
    QString GetDBUsersLoggedIn() override;
    void CheckServerFunctionLibrary() override;
    bool GetEUAEnabled() override;
    void *GetInterbaseDBHandle() override;
    QString GetDatabaseName() override;
    bool GetDBWriteMode() override;
    int GetDBSweepInterval() override;
    bool GetTransactionActive() override;
    void StartTransaction() override;
    void CommitTransaction() override;
    void RollbackTransaction() override;
    FbTransaction *GetReadOnlyTransaction() override { return fReadOnlyTransaction.get(); }
    FbTransaction *GetReadWriteTransaction() override { return fReadWriteTransaction.get(); }
    void SetDBInfo(const QString &aliasName, const QString &databasePath, const QString &dbUsername,
                   const QString &dbPassword, const QString &adminUsername, const QString &adminPassword) override;
    void StartDBTransaction(bool allowNested) override;
    void GetEncryptionCipherKey(const QString &agencyGUID, CipherKey &key) override;
    /// The agency key that follows from the agency's key GUID ("{…}" form), as GetEncryptionCipherKey gives it.
    static CipherKey AgencyCipherKeyOf(const QString &agencyGUID);
    QString GetGeneratorSQL(const QString &generatorName, int count) override;
    QString GetCurrentServerTimeSQL() override { return QStringLiteral("'NOW'"); }
    bool CancelQuery() override;
    void AddModifyDBUser(const QString &username, const QString &password) override;
    void DeleteDBUser(const QString &username) override;
    void GrantOrRevoke(bool isGrant, const QString &lName, bool grantAll) override;

    /// Whether the read-write transaction keeps no undo log (servers from version 8).
    bool NoSavepoint() const { return m_noSavepoint; }

protected:
    QString className() const override { return QStringLiteral("TIBDatabaseDataModule"); }
    void openConnection() override;
    void closeConnection() override;
    bool connectionOpen() const override;

private:
    enum class UserChange { Add, Modify, Delete };

    QVariant selectValue(const QString &sql);
    void changeUser(UserChange change, const QString &username, const QString &password);
    /// Whether the database's server (or the embedded engine) has a login of this name.
    bool dbUserExists(const QString &username);
    void executeWrite(const QString &sql, qint64 *rowsAffected = nullptr);

    std::unique_ptr<FbAttachment> m_attachment;
    std::unique_ptr<FbTransaction> fReadOnlyTransaction;
    std::unique_ptr<FbTransaction> fReadWriteTransaction;
    std::unique_ptr<DatabaseQuery> m_setAgencyConnectionValuesQuery;
    int fDBServerVersionNo = 0;
    bool m_serverVersionKnown = false;
    bool m_noSavepoint = false;
};
