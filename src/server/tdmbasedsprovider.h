#pragma once

#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "server/tdmbasedatasnap.h"

#include <QDateTime>
#include <QList>
#include <QString>

class FieldDefs;

/**
 * The server module that answers a client module's record requests through
 * its provider: the client asks for the request parameters, then for the
 * records, and receives one packet, a dataset with the module's result shape
 * and the rows the module's own statements read (nested detail rows
 * included).
 *
 * The shape is declared once: by field definitions (CreateVelorFieldDefs) or,
 * for a module without them, by CreateFieldDefs. It becomes the empty
 * MainCDSQuery, whose params() are the request parameters. A module that
 * declares no shape serves the rows of MainQuery itself; its request
 * parameters are then "logView" (and "RecNo" in the update family) only.
 *
 * A record request runs, in order: MainDataSetProviderBeforeGetRecords,
 * MainDataSetProviderGetData (connection held; GetData fills the packet and a
 * "View" change-log row is written when asked for), and
 * MainDataSetProviderAfterGetRecords. Between requests the module holds no
 * connection and keeps no rows.
 *
 * What a derived module provides: the shape (CreateVelorFieldDefs or
 * CreateFieldDefs), GetData (call the base first, then fill the packet with
 * ProcessMasterQuery, LoadDetailRows, LoadNestedDetail or ProcessSubQuery),
 * and its statements' text in AfterCreateHook.
 *
 * Construction runs no virtual operation; the module creates its result shape
 * (CreateMainDataset, then AfterCreateHook) on first use, or when EnsureCreated
 * is called.
 */
class TdmBaseDSProvider : public TdmBaseDataSnap
{
public:
    TdmBaseDSProvider();
    ~TdmBaseDSProvider() override;

    /// Creates the result shape and runs AfterCreateHook, once.
    void EnsureCreated();
    void SetDatabaseDM(TBaseDatabaseDataModule *value) override;

    // --- the provider, as a client module reaches it ---------------------------
    /// The request parameters the module declares, without values.
    Params GetProviderParams();
    /**
     * One record request: `params` (when not empty) give the request's values
     * by name, then `packet` receives the result shape and the rows, as loaded
     * data with its change log on, standing on its first row. A failure
     * reaches the caller; the connection hold is given back in every case.
     */
    void GetRecords(const Params &params, DataSet &packet);

    /// The result shape; its params() are the request parameters of a shaped module.
    DataSet &MainCDSQuery() { return m_mainCDSQuery; }
    /// The module's own client of its own provider (see OpenMainCDS).
    DataSet &MainCDS() { return m_mainCDS; }
    /// Runs a record request into MainCDS.
    void OpenMainCDS(const Params &params);
    /// True when the module declares no shape and serves MainQuery's rows.
    bool SourceIsQuery() const { return m_sourceIsQuery; }
    /// The request parameters: MainCDSQuery's, or those of the MainQuery source.
    Params &SourceParams();

    /// "Create_DBGuidNo,Create_RecNo1,Create_RecNo2,Create_RecNo3,SyncModDateTime".
    static QString GetSyncColumns();

    // --- overrides of the base ---------------------------------------------------
    void CreateMainDataset() override;
    QString GetParamAsString(const QString &name) override;
    qint32 GetParamAsInteger(const QString &name) override;
    qint64 GetParamAsLargeInt(const QString &name) override;
    QDateTime GetParamAsDate(const QString &name) override;
    bool GetParamAsBoolean(const QString &name) override;
    double GetParamAsFloat(const QString &name) override;
    bool ParamIsNull(const QString &name) override;
    void ProcessMasterDetailQuery(ServerQuery &query, DataSet &target, const MasterDetailRequest &request) override;
    QString ExpandSQLMacros(const QString &sql) override;

protected:
    // --- overridable operations (slot order) --------------------------------------
    /// The shape of a module without field definitions; empty here.
    virtual void CreateFieldDefs(FieldDefs &fieldDefs);
    /// Declares "includeCols", "excludeCols", "forceRefresh", "logView", "suppressNulls".
    virtual void CreateParams(Params &params);
    /// The parameters of the MainQuery source: "logView".
    virtual void CreateQueryParams(Params &params);
    /// Logs the MainQuery source's statement; notes the start time and clears the WHERE list.
    virtual void BeforeGetRecordsHook();
    /// Logs the MainQuery source's execution time.
    virtual void AfterOpenHook();
    virtual void DoBeforeGetRecords();
    /// Closes the source and the statements of the request.
    virtual void DoAfterGetRecords();
    /// Fills the packet; the base logs the request parameters.
    virtual void GetData(DataSet &dataSet, DataSet *sourceDataSet);

    // --- provider events ------------------------------------------------------------
    void MainDataSetProviderBeforeGetParams();
    void MainDataSetProviderBeforeGetRecords();
    /// The read path: holds the connection, runs GetData, writes the "View" row when asked.
    void MainDataSetProviderGetData(DataSet &dataSet);
    void MainDataSetProviderAfterGetRecords();

    // --- helpers for concrete modules -------------------------------------------------
    /// True when the request parameters hold `name` (ignoring case).
    bool HasParam(const QString &name);
    /// Fills `query`'s parameters from `params`, or else from the request, then the agency.
    void CopyQueryParams(ServerQuery &query, bool requireAgency, const Params *params = nullptr);

    struct SelectRequest
    {
        QString tableName;
        QString keyField;     ///< compared with :paramName when both are given
        QString paramName;
        QString excludeCols;  ///< comma list of fields of the shape left out
        QString alias;
        QString join;         ///< "LEFT ..." as written, anything else after " join "
        QString extraCols;
        QString extraWhere;
        QString orderBy;
        bool byAgency = false;
    };
    /// A SELECT over one table with the columns of `shape`.
    QString BuildSelectSQL(const SelectRequest &request, const FieldDefs &shape);
    /**
     * The column list of `shape`, or of its nested structure `childName`
     * (searched depth first), nested fields and `skipTypes` left out. A
     * child's columns carry the alias made of the first five characters of
     * `childName`, "_" and the field name.
     */
    QString GenerateChildFieldList(const FieldDefs &shape, const QString &excludeCols, const QString &childName = {},
                                   const QList<FieldType> &skipTypes = {}, const QString &prefix = {});
    /**
     * Runs `sql` (or the query's text) and appends its rows to `target`, rows
     * `startRow` to `endRow` and at most `topRows` (0: no limit), fields by
     * name, `excludeFields` left out; rows whose copied values are all NULL
     * are skipped. `target` ends on its first row.
     */
    void ProcessMasterQuery(ServerQuery &query, DataSet &target, const QString &sql, const QString &excludeFields,
                            bool allowCancel, const Params *paramSource = nullptr, int startRow = 0, int endRow = 0,
                            int topRows = 0, bool requireAgency = true);

    /**
     * Runs `query` bound to the session's agency and appends every row it
     * answers to `target`, a row of NULLs too, fields by name (only those in
     * the comma list `fields` when given); the query is closed also on
     * failure. `target` ends on its first row.
     */
    void CopyEveryRow(ServerQuery &query, DataSet &target, const QString &fields = {});

    struct SubQueryRequest
    {
        QString sql;                ///< replaces the query's text when not empty
        bool allowCancel = false;
        QString parentKeyField;
        DataSet *parentDataset = nullptr;
        bool useFindOrAdd = false;
        QString findOrAddFields;
        QString excludeFields;
        QString linkField;          ///< the query column whose value finds the target row
        QString nestedFieldName;    ///< the nested field of the target row the rows go into
        /// Rows whose target row is not there are passed over instead of failing the request.
        bool skipMissingTarget = false;
    };
    /// Runs a detail statement and distributes its rows into the nested rows of `target`'s rows.
    void ProcessSubQuery(ServerQuery &query, DataSet &target, const SubQueryRequest &request);
    /**
     * Appends the rows of `tableName` (columns of `target`) to `target`. Runs
     * only when `paramSource` is given, `paramName` is empty or that request
     * parameter is not NULL.
     */
    void LoadDetailRows(const QString &tableName, const QString &keyField, bool requireAgency,
                        const Params *paramSource, const QString &extraExclude, const QString &extraCols,
                        const QString &extraWhere, const QString &excludeCols, DataSet &target,
                        const QString &paramName);
    /**
     * Reads the rows of `tableName` (agency condition on) into the nested
     * field `nestedFieldName` of `target`'s rows, matched by `linkField`;
     * rows whose parent is not in `target` are passed over. Runs only when
     * `paramName` is empty or that request parameter is not NULL.
     */
    void LoadNestedDetail(const QString &tableName, const QString &nestedFieldName, const QString &linkField,
                          const QString &extraExclude, const QString &extraCols, const QString &extraWhere,
                          const QString &excludeCols, DataSet &target, const QString &paramName = {},
                          const QString &keyField = {});
    /// One log line with the request parameters.
    void LogProviderParams();

    ServerQuery &DetailQuery() { return *m_detailQuery; }
    const QDateTime &GetRecordsStartTime() const { return fGetRecordsStartTime; }

private:
    const Param &sourceParam(const QString &name);
    void fillPacketFromMainQuery(DataSet &packet);

    DataSet m_mainCDSQuery;
    DataSet m_mainCDS;
    Params m_queryParams;
    ServerQuery *m_detailQuery = nullptr;
    QDateTime fGetRecordsStartTime;
    bool m_created = false;
    bool m_sourceIsQuery = true;
};
