#pragma once

#include "data/rijndaelcipher.h"
#include "data/tdatabaseinfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class DatabaseQuery;
class FbAttachment;
class FbTransaction;
class PreparedStatementShelf;

/// One value handed to RunPreparedQuery; an invalid QVariant is NULL.
struct TQueryParam
{
    QString name;
    QVariant value;
};
using TQueryParams = QList<TQueryParam>;

/**
 * One physical connection to the agency database with the statements every
 * connection needs: the read query, the test query, the change-log insert and
 * the agency connection values. Pools hold these; a session connects one for
 * its agency and login, works on it and gives it back.
 *
 * Transactions are counted: StartDBTransaction(true) inside an active
 * transaction only raises the count, and the one real transaction ends with
 * the outermost CommitDBTransaction/RollbackDBTransaction. A rollback at any
 * level turns every later commit of that transaction into a rollback. Each
 * outermost transaction carries the agency number and login name of its user
 * (SetAgencyConnectionValues), from which the database fills the change log's
 * user column.
 *
 * The class is abstract: TIBDatabaseDataModule and TOraDatabaseDataModule fill
 * in what differs per server. One thread at a time uses a connection.
 */
class TDMBaseDatabaseConnection
{
public:
    TDMBaseDatabaseConnection();
    /// Rolls back a transaction still open; a count above 0 here is logged at priority 9.
    virtual ~TDMBaseDatabaseConnection();
    TDMBaseDatabaseConnection(const TDMBaseDatabaseConnection &) = delete;
    TDMBaseDatabaseConnection &operator=(const TDMBaseDatabaseConnection &) = delete;

    /// Stores the agency and application login of this use, then connects when not connected.
    void Connect(qint64 agencyNo, const QString &appUserName);
    void Disconnect();
    /// Whether the connection is open; one marked invalid (lost) is re-established first.
    bool Connected();
    /// Proves the connection with a one-row query, reconnecting up to `maxRetries` times.
    void TestConnection(int maxRetries);

    /// Replaces the read query's text; its parameters are made anew from the text.
    DatabaseQuery &PrepareQuery(const QString &sql);
    /// Opens the read query on its first row; `params` may be null.
    DatabaseQuery &RunPreparedQuery(bool byAgencyNo, bool debugLog, const TQueryParams *params = nullptr);
    DatabaseQuery &RunQuery(const QString &sql, bool byAgencyNo, const TQueryParams *params = nullptr,
                            bool debugLog = false);

    /// Writes one change-log row in a (nested) transaction of its own; `recNo` -1 writes NULL.
    void LogMsg(const QString &tableName, const QString &logAction, qint64 recNo, const QString &description,
                const QString &fieldName, const QString &oldValue, const QString &newValue,
                const QString &userID = {});

    virtual void StartDBTransaction(bool allowNested);
    void CommitDBTransaction();
    void RollbackDBTransaction();

    /// The "Database" connection parameter while connected, else empty.
    QString GetDatabasePath();
    int DBType();
    QString DBUserName() const { return fDatabaseInfo.fUsername; }
    QString DBPassword() const { return fDatabaseInfo.fPassword; }
    void SetDBPassword(const QString &password) { fDatabaseInfo.fPassword = password; }
    const TDatabaseInfo &DatabaseInfo() const { return fDatabaseInfo; }
    /// Copies the location and logins of `value` (not its alias name or numbers).
    void SetDatabaseInfo(const TDatabaseInfo &value);
    qint64 AgencyNo() const { return fAgencyNo; }
    const QString &AppUsername() const { return fAppUserName; }
    const QString &SessionID() const { return fSessionID; }
    void SetSessionID(const QString &sessionID) { fSessionID = sessionID; }
    int NestedTransactionCount() const { return fNestedTransactionCount; }
    bool ConnectionInvalid() const { return fConnectionInvalid; }

    /// Writes to the debug log, prefixed with the holding session when there is one.
    void LogMessage(const QString &msg, int priority);

    /// Connection parameters by name, ignoring case; a value is read up to 1024 characters.
    void SetConnectionParam(const QString &name, const QString &value);
    QString ConnectionParam(const QString &name) const;

    /// Marks the connection for re-establishing before its next use.
    void FDConnectionLosted();
    /**
     * Opens the connection anew on a fresh attachment, after it was lost:
     * the transaction and the statements of the broken attachment are given
     * up (the database has already rolled that transaction back). The mark
     * stays when the database cannot be reached.
     */
    void Reattach();
    /// Whether the attachment is open and the database still answers it (a round trip to a server).
    bool AttachmentAnswers();
    /// How many transactions the connection has started (outermost ones, nested starts only count up).
    quint64 TransactionsStarted() const { return m_transactionsStarted; }

    /// The attachment while connected (Firebird only), else nullptr.
    virtual FbAttachment *DBConnection() { return nullptr; }
    /// Where server statements prepared on this connection wait for their next owner; emptied when it closes.
    const std::shared_ptr<PreparedStatementShelf> &StatementShelf() const { return m_statementShelf; }
    /**
     * Begins a hold of the statement shelf (a server module took the
     * connection); a true answer is ended with the shelf's close(). False,
     * with the shelf keeping nothing, when the database cannot tell its
     * schema generation (no attachment, no such sequence).
     */
    bool BeginStatementShelfHold();
    /// A later hold inside one begun: the schema generation is read again before the next statement is taken.
    void RecheckStatementShelf();
    /**
     * A statement of `sql` kept on the shelf for this attachment, closed and
     * ready to bind, or nullptr. Before the first take of a hold it reads
     * the database's schema generation (SCHEMA_GENERATION, counted up by
     * every DDL statement), and the shelf forgets what it kept at another
     * one; a database that cannot answer leaves the shelf keeping nothing.
     */
    std::unique_ptr<DatabaseQuery> TakeKeptStatement(const QString &sql);

    // The operations each server fills in, in the order of the original module.
    virtual void DoConnect();
    virtual void DoDisconnect();
    virtual QString GetGenericTableName() = 0;
    virtual QString GetSyncGuid() = 0;
    virtual qint64 GetSyncGuidNo() = 0;
    virtual void SetAgencyConnectionValues();
    virtual void ClearAgencyConnectionValues();
    virtual int GetDBServerVersion() { return 0; }
    virtual QString GetDBServerVersionStr() { return {}; }
    virtual int GetDBClientVersion() { return 0; }
    virtual QString GetDBClientVersionStr() { return {}; }
    virtual int GetDBODSVersion() { return 0; }
    virtual QString GetDBUsersLoggedIn() { return {}; }
    virtual void CheckServerFunctionLibrary() {}
    virtual bool GetEUAEnabled() { return false; }
    virtual void *GetInterbaseDBHandle() = 0;
    virtual QString GetDatabaseName() = 0;
    virtual bool GetDBWriteMode() { return false; }
    virtual int GetDBSweepInterval() { return 0; }
    virtual bool GetTransactionActive();
    virtual void StartTransaction();
    virtual void CommitTransaction();
    virtual void RollbackTransaction();
    virtual FbTransaction *GetReadOnlyTransaction() { return nullptr; }
    virtual FbTransaction *GetReadWriteTransaction() { return nullptr; }
    virtual void SetDBInfo(const QString &aliasName, const QString &databasePath, const QString &dbUsername,
                           const QString &dbPassword, const QString &adminUsername,
                           const QString &adminPassword) = 0;
    /// The agency's 16-byte field-encryption key into `key`.
    virtual void GetEncryptionCipherKey(const QString &agencyGUID, CipherKey &key) = 0;
    virtual QString GetGeneratorSQL(const QString &generatorName, int count) = 0;
    virtual QString GetCurrentServerTimeSQL() = 0;
    /// Stops the statement running on this connection, from another thread; false when nothing ran.
    virtual bool CancelQuery() { return false; }
    virtual void AddModifyDBUser(const QString &username, const QString &password);
    virtual void DeleteDBUser(const QString &username);
    virtual QString GetPPSQL(const QString &tableAlias, const QString &profileNoColName, const QString &commType);
    virtual void GrantOrRevoke(bool isGrant, const QString &lName, bool grantAll);

protected:
    /// The class name that starts this module's log lines.
    virtual QString className() const = 0;
    /// Opens the driver's connection from the connection parameters.
    virtual void openConnection() = 0;
    /// Closes the driver's connection, ending statements and transactions first.
    virtual void closeConnection() = 0;
    virtual bool connectionOpen() const = 0;

    /// Connects unless connected; the invalid mark stays when connecting fails.
    void connectWhenNeeded();
    /// The LOGINNAME of the agency connection values; raises when it would be blank.
    QString agencyConnectionLoginName() const;
    /// The transaction writes run in, and the one reads run in.
    FbTransaction &writeTransaction();
    FbTransaction &readTransaction();
    /// Ends the module's own statements (before their transactions and attachment end).
    void releaseStatements();

    TDatabaseInfo fDatabaseInfo;
    int fNestedTransactionCount = 0;
    bool fRollbackInProgress = false;
    qint64 fAgencyNo = 0;
    bool fConnectionInvalid = false;
    QString fAppUserName;
    QString fSessionID;
    bool fTransactionActive = false;

private:
    void runTestQuery();

    QStringList m_connectionParams;
    quint64 m_transactionsStarted = 0;
    // The connection's own transaction, for servers without separate read and write transactions.
    std::unique_ptr<FbTransaction> m_connectionTransaction;
    std::unique_ptr<DatabaseQuery> m_readOnlyQuery;
    /// The schema generation the shelf kept statements for when m_readOnlyQuery was prepared.
    std::optional<qint64> m_readOnlyQueryGeneration;
    std::unique_ptr<DatabaseQuery> m_insertLogMsg;
    std::shared_ptr<PreparedStatementShelf> m_statementShelf;
    std::unique_ptr<DatabaseQuery> m_schemaGenerationQuery;
    /// The schema generation, read with the kept statement; raises what the database answers.
    qint64 readSchemaGeneration(FbAttachment &attachment);
    /// The attach whose database could not answer the schema generation: it is not asked again.
    quint64 m_generationUnreadableSerial = 0;
};

/**
 * Whether `name` may be placed into SQL text as an identifier: letters, digits,
 * "_" and "$", beginning with a letter. Every identifier built into SQL here
 * passes this rule first.
 */
bool IsPlainSqlIdentifier(const QString &name);
bool IsPlainSqlIdentifier(QStringView name);
