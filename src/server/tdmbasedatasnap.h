#pragma once

#include "data/velorfielddefs.h"
#include "platform/exception.h"
#include "server/parameterbinder.h"
#include "server/serverquery.h"
#include "server/sqlmacros.h"
#include "server/wherebuilder.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class DataSet;
class Field;
class Param;
class Params;
class ParseStr;
class TBaseDatabaseDataModule;
struct TableDecl;

/// A statement run on a worker thread failed.
class EQueryExecuteException : public Exception
{
public:
    using Exception::Exception;
};

/// The caller cancelled while a worker thread ran a statement.
class ECancelThreadException : public Exception
{
public:
    using Exception::Exception;
};

/// The caller cancelled between rows.
class ECancelQueryException : public Exception
{
public:
    using Exception::Exception;
};

/// The in-process progress callback: a message, a progress number, and the caller's cancel answer.
using TLocalQueryStatusCallbackMethod = std::function<void(const QString &msg, int progress, bool &cancel)>;

/**
 * The application server's channel back to the calling client. A module
 * running inside the application server gets one (DSServer); in process
 * there is none.
 */
class TDSServerCallbackChannel
{
public:
    virtual ~TDSServerCallbackChannel() = default;
    /// Sends `jsonText` on the client's callback `channelName`; answers the client's Boolean reply.
    virtual bool Send(const QString &channelName, const QString &jsonText) = 0;
};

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
    /// Holds the module's connection for a scope; a hold still open at the end of the scope is given back.
    class ConnectionHold
    {
    public:
        ConnectionHold(TdmBaseDataSnap &module, const QString &action);
        ~ConnectionHold();
        ConnectionHold(const ConnectionHold &) = delete;
        ConnectionHold &operator=(const ConnectionHold &) = delete;
        /// Gives the hold back now, letting a failure through.
        void release();

    private:
        TdmBaseDataSnap &m_module;
        QString m_action;
        bool m_held = false;
    };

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

    // --- session and connection -------------------------------------------
    /// The attached session; raises "Database DataModule Not Assigned" when none is attached.
    TBaseDatabaseDataModule &GetDatabaseDM() const;
    TBaseDatabaseDataModule *DatabaseDM() const { return fDataModule; }
    /**
     * Attaches a session and, with AutoConnectDatabase, grabs a hold
     * ("<Name>:SetDataModule"); nullptr releases that hold and keeps the
     * session attached.
     */
    virtual void SetDatabaseDM(TBaseDatabaseDataModule *value);
    bool AutoConnectDatabase() const { return fAutoConnectDatabase; }
    void SetAutoConnectDatabase(bool value) { fAutoConnectDatabase = value; }
    bool DatabaseConnected() const;
    QString DatabasePath() const;
    int DatabaseConnectionCount() const { return fDatabaseConnectionCount; }

    /// The first hold takes the session's connection and binds the statements; later ones only count.
    void GrabDatabaseConnection(const QString &action);
    /// The last hold unbinds the statements and gives the session's hold back; none raises.
    void ReleaseDatabaseConnection(const QString &action);
    /// A hold and a nested read-write transaction of the session; a failed start gives the hold back.
    void StartTransaction(const QString &action);
    /// Commits one level and gives the hold back (also when the commit fails).
    void CommitTransaction(const QString &action);
    void RollbackTransaction(const QString &action);

    virtual void Initialize();
    virtual void Finalize();
    int RefCount() const { return fRefCount; }

    /// A new key from the table's generator.
    qint64 GetNewRecNo();
    /// The first error message of the last failed write, for remote callers.
    const QString &GetExceptionMsg() const { return fExceptionMsg; }
    int GetExceptionSQLCode() const { return fExceptionSQLCode; }

    // --- progress and cancel -------------------------------------------------
    const TLocalQueryStatusCallbackMethod &LocalQueryStatusCallback() const { return fLocalQueryStatusCallbackMethod; }
    void SetLocalQueryStatusCallback(TLocalQueryStatusCallbackMethod callback);
    TDSServerCallbackChannel *DSServer() const { return fDSServer; }
    void SetDSServer(TDSServerCallbackChannel *server) { fDSServer = server; }
    /// Reports progress to the caller; answers true when the caller asks to cancel.
    bool ReportQueryStatus(const QString &msg, int progress);
    /**
     * Reports progress at most every 6 seconds (always with `force`); a
     * progress of 0 becomes minus the seconds since the statement started.
     * Raises ECancelQueryException "Query Processing Cancelled" when the
     * caller cancels.
     */
    void CheckQueryCancel(int progress = 0, bool force = false, const QString &msg = QStringLiteral("Processing Query"));
    /**
     * Runs (`isExecute`) or opens `query` on a worker thread while this
     * thread reports `statusMsg` about every second and watches for a cancel
     * (the caller's answer to a report, or CancelRunningQuery). A cancel
     * aborts the statement on the server and raises ECancelThreadException
     * "Query Processing Cancelled"; so does a statement the session's
     * CancelQuery stopped. Another failure of the statement raises
     * EQueryExecuteException.
     */
    void RunQueryCancel(ServerQuery &query, bool isExecute, const QString &cancelMsg = QStringLiteral("Cancel Query"),
                        const QString &statusMsg = QStringLiteral("Running Query"));
    /// Asks the statement RunQueryCancel runs to stop; may be called from any thread.
    void CancelRunningQuery();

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

    /// Fixed statements of the module.
    ServerQuery &MainQuery() { return *m_mainQuery; }
    ServerQuery &UpdateBlobQuery() { return *m_updateBlobQuery; }

    // --- logging -------------------------------------------------------------
    /// Through the session (tagged with it) when one is attached, else straight to the debug log.
    void LogDebug(const QString &msg, int priority) const;
    /// Whether the debug log keeps lines of `priority`: a line it drops need not be built.
    static bool LogKeeps(int priority);
    void LogQueryStart(ServerQuery &query, const QString &caption = {});
    /// One line with every parameter value; the names in `maskedNames` (comma list) show as <XXXX>.
    void LogQueryParams(ServerQuery &query, const QString &maskedNames = {});
    void LogQueryTime(ServerQuery &query);
    /// Logs "<owner><step> processing completed, <records> records processed." as information.
    void LogRecordsProcessed(const QString &owner, QLatin1StringView step, qint64 records) const;
    /// Logs "<ClassName()><step> [Overall Time] <seconds>", marked [Slow] and kept as a slow line over 15 s.
    void LogOverallTime(QLatin1StringView step, double seconds) const;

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
    /// Deciphers `encryptedFieldName` into `targetFieldName` on every row (text or blob target).
    void DecryptFieldsOfDataset(DataSet &dataset, const QString &encryptedFieldName, const QString &targetFieldName);
    /**
     * Takes the row that `update` is about to write for the current delta row, provided it is still
     * stored as loaded (LoadedRowCheck); otherwise raises DatabaseLockConflictError "Record not found
     * or changed by another user". Run in the apply's transaction just before the update.
     */
    void RequireRowAsLoaded(const DataSet &delta, const ServerQuery &update, const QString &tableName,
                            const QString &keyFields, bool byAgency = true);
    /// As RequireRowAsLoaded, for an update that finds its one row (key `keyField`) by its own WHERE.
    void RequireRowAsLoadedBy(const DataSet &delta, const ServerQuery &update, const QString &keyField);
    /// Columns whose stored values loads never answer as stored (secrets withheld or deciphered, besides those
    /// declared enciphered): RequireRowAsLoaded cannot compare them.
    virtual QStringList WithheldColumns() const { return {}; }
    /// Writes one changed large-object column of the current delta row by its keys (NULL when set to NULL).
    void UpdateBlobField(const DataSet &delta, const Field &field, bool addAgency, const QString &keyFields,
                         const QString &tableName);
    /**
     * An inserted row with a key of 0 or less gets a generator value, which
     * every inserted nested row with `childKeyField` of 0 or less takes at
     * every depth. A stored row gives its own key. False for a deleted row.
     */
    bool AssignNewKey(DataSet &delta, const QString &keyField, const QString &childKeyField, qint64 &newKey,
                      const QString &generatorName);
    /// AssignNewKey on the generated key of a declared table (its key column and generator).
    bool AssignNewKey(DataSet &delta, const TableDecl &table, const QString &childKeyField, qint64 &newKey);
    /// Appends a copy of the source row to `target` (the caller's way, else CopyDatasetRecord).
    using AddRecordHandler = std::function<bool(const DataSet &source, DataSet &target)>;
    /**
     * Makes sure `target` holds a record for the key of the source row (a
     * comma or semicolon list of fields, searched on target's index); true
     * when found or appended.
     */
    bool CheckAddRecord(DataSet &target, const DataSet &source, bool force, const QString &keyFields,
                        const ParseStr *excludeFields = nullptr, const QString &prefix = {},
                        bool nullsAsEmpty = false, std::vector<int> *fieldMap = nullptr,
                        const AddRecordHandler &addRecord = {});
    /**
     * The key of CheckAddRecord split once for many rows: the names of a
     * comma or semicolon list, and the source's fields for them, found on
     * the first row. One key serves the rows of one opened source.
     */
    class RecordKey
    {
    public:
        explicit RecordKey(const QString &keyFields);
        bool isEmpty() const { return m_names.isEmpty(); }
        const QStringList &names() const { return m_names; }
        /// The names as an index or locate list ("A;B").
        const QString &indexFields() const { return m_indexFields; }

    private:
        friend class TdmBaseDataSnap;
        QStringList m_names;
        QString m_indexFields;
        const DataSet *m_source = nullptr;
        std::vector<const Field *> m_sourceFields;
        QVariantList m_values;
    };
    /// CheckAddRecord with the key split already; `key` keeps the source's fields between rows.
    bool CheckAddRecord(DataSet &target, const DataSet &source, bool force, RecordKey &key,
                        const ParseStr *excludeFields = nullptr, const QString &prefix = {},
                        bool nullsAsEmpty = false, std::vector<int> *fieldMap = nullptr,
                        const AddRecordHandler &addRecord = {});

    /// The detail levels of ProcessMasterDetailQuery: "NestedFieldName,Key1,Key2…" each.
    struct MasterDetailRequest
    {
        QString sql;                 ///< replaces the query's text when not empty
        QString parentKeyFields;
        QStringList detailLevels;
        QString excludeFields;
        bool allowCancel = false;
        bool force = false;
        int startRow = 0;            ///< 1-based; 0 none
        int endRow = 0;
        int topRows = 0;
        const Params *params = nullptr;
        bool requireAgency = true;
        /// Per level (0 the parent), fields left out of that level's copies besides `excludeFields`.
        QStringList levelExcludeFields;
    };
    /// Splits one flat parent-child result into `target` and its nested datasets.
    virtual void ProcessMasterDetailQuery(ServerQuery &query, DataSet &target, const MasterDetailRequest &request);

    /// Opens `query`: on a worker thread the caller may cancel when `allowCancel`, else directly; logs its time.
    void OpenRequestQuery(ServerQuery &query, bool allowCancel);

    /// The rows of a result a request wants, numbered from 1; 0 is no limit.
    struct RowWindow
    {
        int startRow = 0;
        int endRow = 0;
        int topRows = 0;
    };
    /**
     * Calls `copyRow` (with the row's number) for each row of `rows` inside
     * `window`, with `target`'s controls off. `copyRow` returns the progress
     * to report when `allowCancel` asks for a cancel check after each row.
     * Returns the number of rows read.
     */
    int CopyResultRows(DataSet &rows, DataSet &target, const RowWindow &window, bool allowCancel,
                       const std::function<int(int rowNo)> &copyRow);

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
    /// The statements of the module get the session's connection (first hold).
    virtual void BindDatasetsToConnection();
    /// The statements close and give up their prepared forms (last hold).
    virtual void UnbindDatasets();
    /// A statement owned by the module, unbound with the others.
    ServerQuery &CreateQuery(const QString &name, ServerQuery::TransactionKind kind);
    /// A statement owned by the module that writes (read-write transaction).
    ServerQuery &CreateWriteQuery(const QString &name)
    {
        return CreateQuery(name, ServerQuery::TransactionKind::ReadWrite);
    }
    /// Runs the SELECT `query` bound to the session's agency and logged, in the held connection;
    /// answers whether it gave a row. The rows are dropped, also after a failure.
    bool FindsRow(ServerQuery &query);
    /// Runs a write statement bound to the session's agency and logged with the values of
    /// `maskedNames` hidden; answers the rows it changed.
    qint64 ExecuteWrite(ServerQuery &query, const QString &maskedNames = {})
    {
        Binder().bindAgency(query.params());
        LogQueryStart(query);
        LogQueryParams(query, maskedNames);
        query.execute(GetDatabaseDM());
        return query.rowsAffected();
    }
    /// Keeps the first failure's message and code for GetExceptionMsg.
    void SetExceptionMsg(const QString &msg, int sqlCode = 0);
    void ClearExceptionMsg();
    void SetIncludeExcludeCols(const QString &includeCols, const QString &excludeCols);
    /// Starts the WHERE clause of a new statement over the request's parameters, in the session's dialect.
    void StartWhere(const Params &request);
    /// Start of the statement in progress.
    const QDateTime &StartTime() const { return fStartTime; }
    void SetStartTime(const QDateTime &time) { fStartTime = time; }

private:
    /// The update's assigned columns that a check can compare (RequireRowAsLoaded).
    QStringList comparedColumns(const ServerQuery &update) const;
    /// Runs the check `sql` for the delta row; a row it does not take that `existsSql` finds is refused.
    void requireTaken(const DataSet &delta, const QString &sql, const QString &existsSql);

    struct QueryRun;
    /// What a statement's log lines need when they are built only for a slow statement.
    struct DeferredQueryLog
    {
        ServerQuery *query = nullptr;
        QString caption;
        QString maskedNames;
        bool withParams = false;
    };

    QString queryStartText(ServerQuery &query, const QString &caption) const;
    QString queryParamsText(ServerQuery &query, const QString &maskedNames) const;
    /// "[Execution Time] <seconds>, [EOF] <True|False>, SQL Hash = <hash>", marked [Slow] for a slow statement.
    static QString executionTimeLine(ServerQuery &query, double seconds, bool slow);

    void waitForQueryThread(QueryRun &run, ServerQuery &query, const QString &statusMsg, const QString &cancelMsg);
    void cancelQueryThread(QueryRun &run, ServerQuery &query, const QString &cancelMsg);

    TBaseDatabaseDataModule *fDataModule = nullptr;
    TDSServerCallbackChannel *fDSServer = nullptr;
    int fRefCount = 0;
    QString fExceptionMsg;
    int fExceptionSQLCode = 0;
    TLocalQueryStatusCallbackMethod fLocalQueryStatusCallbackMethod;
    int fDatabaseConnectionCount = 0;
    bool fAutoConnectDatabase = true;
    QDateTime fLastCancelCheck;
    std::unique_ptr<TVelorFieldDefs> fVelorFieldDefs;
    QString fLogQueryMsg;
    std::optional<DeferredQueryLog> m_deferredQueryLog;
    WhereBuilder m_where;
    QDateTime fStartTime;
    QStringList m_includeCols;
    QStringList m_excludeCols;
    /// The checks RequireRowAsLoaded ran, by their text.
    std::map<QString, ServerQuery *> m_loadedRowChecks;
    /// The texts the two lists were split from: a request sets the same lists several times.
    QString m_includeText;
    QString m_excludeText;
    QString m_name;
    std::vector<std::unique_ptr<ServerQuery>> m_queries;
    ServerQuery *m_mainQuery = nullptr;
    ServerQuery *m_updateBlobQuery = nullptr;
    // Guard the state a worker thread of RunQueryCancel shares with this one and with CancelRunningQuery.
    std::mutex m_runMutex;
    std::condition_variable m_runCondition;
    bool m_cancelRequested = false;
};
