#pragma once

#include "data/velorfielddefs.h"
#include "server/blobcolumnwriter.h"
#include "server/loadedrowguard.h"
#include "server/masterdetailcopy.h"
#include "server/moduleconnection.h"
#include "server/modulelog.h"
#include "server/modulestatements.h"
#include "server/parameterbinder.h"
#include "server/queryprogress.h"
#include "server/serverquery.h"
#include "server/sqlmacros.h"
#include "server/wherebuilder.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class PreparedStatementShelf;
class DataSet;
class Field;
class Params;
class ParseStr;
class TBaseDatabaseDataModule;
struct TableDecl;

/**
 * Base of every server data module: the module that reads and writes the
 * database for a client module, in the client's process or inside the
 * application server.
 *
 * It owns no connection. A session (TBaseDatabaseDataModule) is attached with
 * SetDatabaseDM; every server method holds the session's pooled connection
 * for its length (GrabDatabaseConnection/ReleaseDatabaseConnection, or a
 * ConnectionHold), runs its statements (ServerQuery objects the module owns)
 * in the session's counted transactions, and gives the hold back in every
 * case. Statements are prepared on the held connection when they run and
 * given up with the last hold.
 *
 * The module holds its parts, each a class of its own: the connection hold
 * and transactions (Connection), its statements (Statements), the debug log
 * of its statements (Log), progress and cancel (Progress), the loaded-row
 * check of updates (LoadedRows), large-object writes (Blobs) and the copying
 * of result rows, master-detail included (ResultCopy). The members below
 * that only pass a call on to a part are kept so that modules call them by
 * the names they always had.
 *
 * What a derived module provides:
 * - CreateVelorFieldDefs: call the base, then declare the table's columns.
 * - the seven parameter accessors (GetParamAsString … ParamIsNull) over its
 *   own request parameters, and ExpandSQLMacros (the dataset module
 *   TdmServerBaseDataset does both);
 * - optionally AfterCreateHook, CreateMainDataset, DoGetNewRecNo,
 *   Initialize/Finalize and the binding hooks.
 *
 * Rules every module keeps: keys are 64-bit; values reach SQL only as bound
 * parameters (the WHERE builder binds what it adds, see Where());
 * identifiers come only from the module's field definitions or fixed texts
 * of its code; every statement on an agency-owned table binds AGENCY_LINKNO
 * (SetQueryParams and Binder() fill it from the session).
 *
 * A module instance serves one caller at a time. Only RunQueryCancel runs a
 * statement on a second thread, and only CancelRunningQuery may be called
 * from another thread.
 */
class TdmBaseDataSnap
{
public:
    using ConnectionHold = ModuleConnectionHold;
    using AddRecordHandler = MasterDetailCopy::AddRecordHandler;
    using RecordKey = MasterDetailCopy::RecordKey;
    using MasterDetailRequest = MasterDetailCopy::Request;
    using RowWindow = MasterDetailCopy::RowWindow;

    TdmBaseDataSnap();
    /// Releases one remaining hold; more than one is logged and kept.
    virtual ~TdmBaseDataSnap();
    TdmBaseDataSnap(const TdmBaseDataSnap &) = delete;
    TdmBaseDataSnap &operator=(const TdmBaseDataSnap &) = delete;

    /// The class name of the concrete module, as log lines name it ("TdmServerBank").
    virtual QString ClassName() const;
    /// The component name: the class name without its "T" unless set otherwise.
    QString Name() const;
    void SetName(const QString &name) { m_name = name; }

    // --- the parts -----------------------------------------------------------
    ModuleConnection &Connection() { return m_connection; }
    const ModuleConnection &Connection() const { return m_connection; }
    ModuleStatements &Statements() { return m_statements; }
    ModuleLog &Log() { return m_log; }
    const ModuleLog &Log() const { return m_log; }
    QueryProgress &Progress() { return m_progress; }
    LoadedRowGuard &LoadedRows() { return m_loadedRows; }
    BlobColumnWriter &Blobs() { return m_blobs; }
    MasterDetailCopy &ResultCopy() { return m_resultCopy; }

    // --- session and connection (ModuleConnection) -------------------------
    /// The attached session; raises "Database DataModule Not Assigned" when none is attached.
    TBaseDatabaseDataModule &GetDatabaseDM() const { return m_connection.Session(); }
    TBaseDatabaseDataModule *DatabaseDM() const { return m_connection.SessionOrNull(); }
    /// See ModuleConnection::Attach.
    virtual void SetDatabaseDM(TBaseDatabaseDataModule *value);
    bool AutoConnectDatabase() const { return m_connection.AutoConnect(); }
    void SetAutoConnectDatabase(bool value) { m_connection.SetAutoConnect(value); }
    bool DatabaseConnected() const { return m_connection.Connected(); }
    QString DatabasePath() const;
    int DatabaseConnectionCount() const { return m_connection.Count(); }
    void GrabDatabaseConnection(const QString &action) { m_connection.Grab(action); }
    void ReleaseDatabaseConnection(const QString &action) { m_connection.Release(action); }
    void StartTransaction(const QString &action) { m_connection.StartTransaction(action); }
    void CommitTransaction(const QString &action) { m_connection.CommitTransaction(action); }
    void RollbackTransaction(const QString &action) { m_connection.RollbackTransaction(action); }

    virtual void Initialize();
    virtual void Finalize();
    int RefCount() const { return fRefCount; }

    /// A new key from the table's generator.
    qint64 GetNewRecNo();
    /// The first error message of the last failed write, for remote callers.
    const QString &GetExceptionMsg() const { return fExceptionMsg; }
    int GetExceptionSQLCode() const { return fExceptionSQLCode; }

    // --- progress and cancel (QueryProgress) -----------------------------------
    const TLocalQueryStatusCallbackMethod &LocalQueryStatusCallback() const { return m_progress.LocalCallback(); }
    void SetLocalQueryStatusCallback(TLocalQueryStatusCallbackMethod callback)
    {
        m_progress.SetLocalCallback(std::move(callback));
    }
    TDSServerCallbackChannel *DSServer() const { return m_progress.DSServer(); }
    void SetDSServer(TDSServerCallbackChannel *server) { m_progress.SetDSServer(server); }
    bool ReportQueryStatus(const QString &msg, int progress) { return m_progress.Report(msg, progress); }
    void CheckQueryCancel(int progress = 0, bool force = false, const QString &msg = QStringLiteral("Processing Query"))
    {
        m_progress.CheckCancel(progress, force, msg);
    }
    void RunQueryCancel(ServerQuery &query, bool isExecute, const QString &cancelMsg = QStringLiteral("Cancel Query"),
                        const QString &statusMsg = QStringLiteral("Running Query"))
    {
        m_progress.RunCancellable(query, isExecute, cancelMsg, statusMsg);
    }
    void CancelRunningQuery() { m_progress.CancelRunning(); }

    // --- field definitions ---------------------------------------------------
    TVelorFieldDefs &VelorFieldDefs() { return *fVelorFieldDefs; }
    const TVelorFieldDefs &VelorFieldDefs() const { return *fVelorFieldDefs; }
    /// Declares the definitions (CreateVelorFieldDefs) when they are empty, or anew with `recreate`.
    void BuildVelorFieldDefs(bool recreate = false);
    /// The request's include and exclude lists (split at commas by the dataset module).
    const QStringList &IncludeCols() const { return m_includeCols; }
    const QStringList &ExcludeCols() const { return m_excludeCols; }
    /// The texts the two lists were last set from (SetIncludeExcludeCols).
    const QString &IncludeColsText() const { return m_includeText; }
    const QString &ExcludeColsText() const { return m_excludeText; }

    /// The module's main statement.
    ServerQuery &MainQuery() { return *m_mainQuery; }

    // --- logging (ModuleLog) -------------------------------------------------
    void LogDebug(const QString &msg, int priority) const { m_log.Debug(msg, priority); }
    static bool LogKeeps(int priority) { return ModuleLog::Keeps(priority); }
    void LogQueryStart(ServerQuery &query, const QString &caption = {}) { m_log.QueryStart(query, caption); }
    void LogQueryParams(ServerQuery &query, const QString &maskedNames = {}) { m_log.QueryParams(query, maskedNames); }
    void LogQueryTime(ServerQuery &query) { m_log.QueryTime(query); }

    // --- parameters ----------------------------------------------------------
    /// Copies values onto statement parameters, binding the session's agency.
    ParameterBinder Binder() const;
    /**
     * Copies into `query` the value of each of its parameters that `params`
     * holds (and the values Where() bound), then sets AGENCYNO and
     * AGENCY_LINKNO to the session's agency. With `requireAgency` and neither
     * present the text is logged at priority 1 ("AgencyNo parameter not
     * included in SQL"), raised on Oracle.
     */
    void SetQueryParams(ServerQuery &query, const Params *params, bool requireAgency);

    // --- WHERE clause -------------------------------------------------------
    /// The conditions and bound values of the statement being built; SetQueryParams binds the values.
    WhereBuilder &Where() { return m_where; }

    // --- data operations -------------------------------------------------------
    /// See DecipherDatasetField.
    void DecryptFieldsOfDataset(DataSet &dataset, const QString &encryptedFieldName, const QString &targetFieldName);
    /// See LoadedRowGuard::Require.
    void RequireRowAsLoaded(const DataSet &delta, const ServerQuery &update, const QString &tableName,
                            const QString &keyFields, bool byAgency = true)
    {
        m_loadedRows.Require(delta, update, tableName, keyFields, byAgency);
    }
    void RequireRowAsLoadedBy(const DataSet &delta, const ServerQuery &update, const QString &keyField)
    {
        m_loadedRows.RequireBy(delta, update, keyField);
    }
    /// Columns whose stored values loads never answer as stored (secrets withheld or deciphered, besides those
    /// declared enciphered): RequireRowAsLoaded cannot compare them.
    virtual QStringList WithheldColumns() const { return {}; }
    void UpdateBlobField(const DataSet &delta, const Field &field, bool addAgency, const QString &keyFields,
                         const QString &tableName)
    {
        m_blobs.Write(delta, field, addAgency, keyFields, tableName);
    }
    /// See AssignGeneratedKey.
    bool AssignNewKey(DataSet &delta, const QString &keyField, const QString &childKeyField, qint64 &newKey,
                      const QString &generatorName);
    /// AssignNewKey on the generated key of a declared table (its key column and generator).
    bool AssignNewKey(DataSet &delta, const TableDecl &table, const QString &childKeyField, qint64 &newKey);
    bool CheckAddRecord(DataSet &target, const DataSet &source, bool force, const QString &keyFields,
                        const ParseStr *excludeFields = nullptr, const QString &prefix = {},
                        bool nullsAsEmpty = false, std::vector<int> *fieldMap = nullptr,
                        const AddRecordHandler &addRecord = {})
    {
        return m_resultCopy.CheckAddRecord(target, source, force, keyFields, excludeFields, prefix, nullsAsEmpty,
                                           fieldMap, addRecord);
    }
    bool CheckAddRecord(DataSet &target, const DataSet &source, bool force, RecordKey &key,
                        const ParseStr *excludeFields = nullptr, const QString &prefix = {},
                        bool nullsAsEmpty = false, std::vector<int> *fieldMap = nullptr,
                        const AddRecordHandler &addRecord = {})
    {
        return m_resultCopy.CheckAddRecord(target, source, force, key, excludeFields, prefix, nullsAsEmpty, fieldMap,
                                           addRecord);
    }
    /// Splits one flat parent-child result into `target` and its nested datasets (MasterDetailCopy::Process).
    virtual void ProcessMasterDetailQuery(ServerQuery &query, DataSet &target, const MasterDetailRequest &request);
    void OpenRequestQuery(ServerQuery &query, bool allowCancel) { m_resultCopy.OpenRequestQuery(query, allowCancel); }

    // --- overridable operations (slot order) -----------------------------------
    virtual void AfterCreateHook();
    /// Called on empty definitions (see BuildVelorFieldDefs); modules call the base, then declare their columns.
    virtual void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs);
    virtual void CreateMainDataset();
    virtual QString GetParamAsString(const QString &name) = 0;
    virtual qint32 GetParamAsInteger(const QString &name) = 0;
    virtual qint64 GetParamAsLargeInt(const QString &name) = 0;
    virtual QDateTime GetParamAsDate(const QString &name) = 0;
    virtual bool GetParamAsBoolean(const QString &name) = 0;
    virtual double GetParamAsFloat(const QString &name) = 0;
    virtual bool ParamIsNull(const QString &name) = 0;
    virtual qint64 DoGetNewRecNo();
    virtual QString GetGeneratorName() const;
    /// The table the module declares; modules that build definitions lazily override it.
    virtual QString GetTableName() const;
    virtual QString GetTableAlias() const;
    virtual QString GetPrimaryKeyFields() const;
    virtual QString GetExcludeCols();
    virtual QString ExpandSQLMacros(const QString &sql) = 0;

protected:
    friend class ModuleConnection;

    /// The statements of the module get the session's connection (first hold).
    virtual void BindDatasetsToConnection();
    /// A later hold: the statements kept on the connection's shelf are only used while the schema is as they were
    /// prepared for, so the shelf looks at the database's schema generation again.
    void RecheckStatementShelf();
    /// The statements close and give up their prepared forms (last hold).
    virtual void UnbindDatasets();
    /// A statement owned by the module, unbound with the others.
    ServerQuery &CreateQuery(const QString &name, ServerQuery::TransactionKind kind)
    {
        return m_statements.Create(name, kind);
    }
    /// A statement owned by the module that writes (read-write transaction).
    ServerQuery &CreateWriteQuery(const QString &name)
    {
        return m_statements.Create(name, ServerQuery::TransactionKind::ReadWrite);
    }
    /// See ModuleStatements::ForText.
    ServerQuery &QueryForText(const QString &name, const QString &sql, ServerQuery::TransactionKind kind)
    {
        return m_statements.ForText(name, sql, kind);
    }
    /// See ModuleStatements::FindsRow.
    bool FindsRow(ServerQuery &query) { return m_statements.FindsRow(query); }
    /// See ModuleStatements::ExecuteWrite.
    qint64 ExecuteWrite(ServerQuery &query, const QString &maskedNames = {})
    {
        return m_statements.ExecuteWrite(query, maskedNames);
    }
    /// Keeps the first failure's message and code for GetExceptionMsg.
    void SetExceptionMsg(const QString &msg, int sqlCode = 0);
    void ClearExceptionMsg();
    void SetIncludeExcludeCols(const QString &includeCols, const QString &excludeCols);
    /// Starts the WHERE clause of a new statement over the request's parameters, in the session's dialect.
    void StartWhere(const Params &request);
    /// Start of the statement in progress.
    const QDateTime &StartTime() const { return m_log.StartTime(); }

private:
    QString m_name;
    int fRefCount = 0;
    QString fExceptionMsg;
    int fExceptionSQLCode = 0;
    std::unique_ptr<TVelorFieldDefs> fVelorFieldDefs;
    WhereBuilder m_where;
    QStringList m_includeCols;
    QStringList m_excludeCols;
    /// The texts the two lists were split from: a request sets the same lists several times.
    QString m_includeText;
    QString m_excludeText;
    // The parts, each given the module; declared in the order they may use each other.
    ModuleConnection m_connection;
    ModuleLog m_log;
    ModuleStatements m_statements;
    /// The statement shelf of the held connection while this module's hold of it is open there.
    std::weak_ptr<PreparedStatementShelf> m_openShelf;
    QueryProgress m_progress;
    LoadedRowGuard m_loadedRows;
    BlobColumnWriter m_blobs;
    MasterDetailCopy m_resultCopy;
    ServerQuery *m_mainQuery = nullptr;
};
