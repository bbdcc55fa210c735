#pragma once

#include "data/tdmbasedatabaseconnection.h"

/**
 * The connection to an Oracle database: its alias path, connect descriptor
 * and SQL forms. No Oracle client is available on this platform, so opening
 * the connection always fails with a message that says so.
 */
class TOraDatabaseDataModule : public TDMBaseDatabaseConnection
{
public:
    TOraDatabaseDataModule();
    ~TOraDatabaseDataModule() override;

    /**
     * Fills `info` from an alias path "host[/port]:service". An empty path
     * raises "Database Path Not Specified".
     */
    static void SetItemInfo(TDatabaseInfo &info, const QString &aliasName, const QString &databasePath,
                            const QString &dbUsername, const QString &dbPassword, const QString &adminUsername,
                            const QString &adminPassword);

    void DoConnect() override;
    QString GetGenericTableName() override { return QStringLiteral("DUAL"); }
    QString GetSyncGuid() override;
    qint64 GetSyncGuidNo() override;
    void SetAgencyConnectionValues() override;
    bool GetEUAEnabled() override { return true; }
    void *GetInterbaseDBHandle() override { return nullptr; }
    /// The connect descriptor of the server and service.
    QString GetDatabaseName() override;
    void SetDBInfo(const QString &aliasName, const QString &databasePath, const QString &dbUsername,
                   const QString &dbPassword, const QString &adminUsername, const QString &adminPassword) override;
    /// Deciphers the agency's stored key text with the database's key-encryption key; empty text leaves `key`.
    void GetEncryptionCipherKey(const QString &agencyKeyText, CipherKey &key) override;
    QString GetGeneratorSQL(const QString &generatorName, int count) override;
    QString GetCurrentServerTimeSQL() override { return QStringLiteral("SYSTIMESTAMP"); }
    QString GetPPSQL(const QString &tableAlias, const QString &profileNoColName, const QString &commType) override;

    /// The active key-encryption key read at connect, 32 hexadecimal digits.
    const QString &KEK() const { return fKEK; }

protected:
    QString className() const override { return QStringLiteral("TOraDatabaseDataModule"); }
    void openConnection() override;
    void closeConnection() override {}
    bool connectionOpen() const override { return false; }

private:
    QString fKEK;
};
