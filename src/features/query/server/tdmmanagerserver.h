#pragma once

#include "features/query/server/managerquery.h"
#include "features/query/model/managertypes.h"
#include "features/query/server/managersqlbuffer.h"
#include "server/tdmbasedsprovider.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class FbAttachment;
struct FieldDef;
class TColList;

/**
 * The server module behind a query manager screen. It takes the manager's
 * filters as level-3 streams (one for level 1, one for level 2, a list for
 * level 3), builds one statement per level with the manager's query buffer
 * (several level-3 filters as one UNION, each part limited to the session's
 * agency), opens it with the rows fetched on a worker thread that another
 * thread may cancel, counts the rows and keeps the top-X copies.
 *
 * A manager derives from it and answers the abstract operations (its buffer,
 * column list, main table and key, and the final text of its statement).
 *
 * One query runs at a time. Everything runs on the calling thread, except the
 * fetch; IsQueryDone and CancelQuery may be called from any thread while a
 * query runs.
 */
class TdmManagerServer : public TdmBaseDSProvider
{
public:
    /// Called right after a query was started in the background; it waits for the end (IsQueryDone).
    using TRunningQueryEvent = std::function<void()>;

    inline static const QString UnableToCount = QStringLiteral("Unable to count current query");
    /// Counting walks the rows when no more than this many remain from the current one.
    static constexpr int CountByIterationLimit = 2500;

    TdmManagerServer();
    ~TdmManagerServer() override;

    // --- published operations ----------------------------------------------
    void RunLevel1Query();
    void RunLevel2Query();
    void RunLevel3Query();
    /// Builds and opens the level-1 or level-2 dataset (qLevel1, qLevel2 or cdsLevel2).
    void BuildAndRunDataset(DataSet &dataset, TColList *columns);
    void UpdateCurrentL2DatasetFromFilter();
    void UpdateCurrentL3DatasetFromFilter();
    /// The streams of the query to build; each is read once here, so a broken one raises now.
    void LoadStreams(const QList<QByteArray> &streams);
    /// "1. <summary>", "2. …" for each loaded stream; with no list, only the streams are read.
    void GenComments(QStringList *lines);
    /// The SQL text of a query's dataset; empty for any other.
    QString GetSQL(const DataSet &dataset) const;
    /// Counts the rows of `dataset` into its tag.
    void ProcessCount(DataSet &dataset, TTabLevel tabLevel);
    /// Aborts the running query and waits for it to end; nothing when none runs.
    void CancelQuery();
    void ReinitializeColumnList() { DoReinitializeColumnList(); }
    void CleanUpTempFiles();
    void CleanUpL3TempFiles() { m_filesLevel3.clear(); }

    // --- state ---------------------------------------------------------------
    TColList &ColumnList();
    const QString &Level1Filter() const { return m_level1Filter; }
    void SetLevel1Filter(const QString &text) { m_level1Filter = text; }
    QByteArray &FilesLevel1() { return m_filesLevel1; }
    QByteArray &FilesLevel2() { return m_filesLevel2; }
    QList<QByteArray> &FilesLevel3() { return m_filesLevel3; }
    QStringList &MergeToQuery() { return m_mergeToQuery; }
    DataSet &CurrentL2Dataset() { return *m_currentL2; }
    DataSet &CurrentL3Dataset() { return *m_currentL3; }
    ManagerSqlBuffer &QueryBuffer();
    DataSet *ReadyToRunDataSet() const { return m_readyToRun; }
    void SetReadyToRunDataSet(DataSet *dataset) { m_readyToRun = dataset; }
    const TRunningQueryEvent &OnQueryAfterOpen() const { return m_onQueryAfterOpen; }
    void SetOnQueryAfterOpen(TRunningQueryEvent handler) { m_onQueryAfterOpen = std::move(handler); }
    /**
     * Called once per background query when it has ended (read, failed or
     * cancelled), on the thread that fetched it: a waiter wakes on it instead
     * of asking IsQueryDone again and again. Set it while no query runs.
     */
    void SetOnQueryDone(TRunningQueryEvent handler) { m_onQueryDone = std::move(handler); }
    /// True when no query runs.
    bool IsQueryDone() const { return m_runningQuery.load() == nullptr; }
    /// True forgets the running query.
    void SetIsQueryDone(bool done);
    bool IsLevel1() const { return m_isLevel1; }
    void SetIsLevel1(bool value) { m_isLevel1 = value; }
    bool IsTopXInUse() const { return m_isTopXInUse; }
    void SetIsTopXInUse(bool value) { m_isTopXInUse = value; }

    ManagerQuery &qLevel1() { return m_qLevel1; }
    ManagerQuery &qLevel2() { return m_qLevel2; }
    ManagerQuery &qLevel3() { return m_qLevel3; }
    DataSet &cdsLevel2() { return m_cdsLevel2; }
    DataSet &cdsLevel3() { return m_cdsLevel3; }
    ManagerQuery &FetchCountQuery() { return m_fetchCountQuery; }
    ManagerQuery &CountQuery() { return m_countQuery; }
    /// The statements of the query being built, as loaded.
    const QList<QByteArray> &DialogStreams() const { return m_dialogStreams; }

    /// Builds a level's statement from the loaded streams into `sql` (see the class notes).
    virtual void BuildSQLFromStreams(TKSPlusSQLGenerator &g, QStringList &sql, TColList *columns);
    /// The count statement of one filter stream, limited to the session's agency.
    void BuildLevelCountSQL(QStringList &sql, const QByteArray &stream);
    /// The final statement of level 1, 2 or 3 from its loaded streams, as running the level would open it.
    void BuildLevelStatement(TTabLevel level, QStringList &sql);

protected:
    // --- what a manager answers ------------------------------------------------
    /// Sets IsTopXInUse from the buffer and answers it.
    virtual bool UsesClientDataSet(TManagerQueryBuffer &buffer);
    virtual bool PassColumnsToGenerator() const { return false; }
    virtual TOriginalManagerType GetOriginalManagerType() const = 0;
    virtual TManagerOverride GetManagerOverride() const = 0;
    /// A column of a top-X copy may change its type here.
    /// The result columns of `columns`' fetched amounts kept in hundredths: the grid shows them as amounts.
    static QStringList CentsColumns(const TColList &columns);
    virtual void AdjustCopyFieldDef(FieldDef &def) { Q_UNUSED(def); }
    /// A table whose columns repeat the main rows (one row per traveler, say).
    virtual bool IsDetailTable(const QString &tableName) const
    {
        Q_UNUSED(tableName);
        return false;
    }
    virtual std::unique_ptr<TColList> CreateColumnList() = 0;
    virtual std::unique_ptr<ManagerSqlBuffer> CreateQueryBuffer() = 0;
    virtual void PrepareColumnList(TColList *columns) { Q_UNUSED(columns); }
    /// Completes the generator chain with the result columns and writes the dataset's final SQL.
    virtual void BuildDatasetSQL(TKSPlusSQLGenerator &g, TColList *columns, QStringList &sql) = 0;
    virtual QString GetMainTableName() const = 0;
    virtual QString GetKeyFieldName() const = 0;
    virtual bool CanUseCountQuery(DataSet &dataset)
    {
        Q_UNUSED(dataset);
        return true;
    }
    /// True for a level-3 query of several filters, or a query holding a "UNION" line.
    virtual bool NeedsKeyRowCount(DataSet &dataset);
    virtual bool UseUnionAll(TManagerQueryBuffer &buffer, QStringList &lines)
    {
        Q_UNUSED(buffer);
        Q_UNUSED(lines);
        return true;
    }
    virtual void CreateQueryForks(std::vector<std::unique_ptr<TQueryFork>> &list) { list.clear(); }
    virtual void PrepareGenerator(TManagerQueryBuffer &buffer, TKSPlusSQLGenerator &g)
    {
        g.HasExclude = buffer.HasAnyExcludes();
    }
    virtual void DoReinitializeColumnList() {}

    /// The main table's alias ("P"): every part is limited through <alias>.AGENCY_LINKNO.
    QString MainAlias();
    /// Opens a query; with OnQueryAfterOpen the rows are fetched on a worker thread meanwhile.
    void OpenManagedQuery(ManagerQuery &query);

private:
    void BuildAndRunL3Dataset(DataSet &dataset, TColList *columns);
    void BuildLevelSQL(TKSPlusSQLGenerator &g, QStringList &sql, const QByteArray &stream, TColList *columns);
    void AddDialogStream(const QByteArray &stream);
    void OpenDataset(DataSet &dataset, TKSPlusSQLGenerator &g, TColList *columns);
    void PrepareDatasetSQL(ManagerQuery &query, TKSPlusSQLGenerator &g, TColList *columns);
    void OpenManagedQuery(ManagerQuery &query, const ManagerFetch::Options &options);
    /// Has `stream` run the statement of `sql` kept prepared on the session's connection, and keep it there after.
    void KeepStreamStatement(ManagerStream &stream, TBaseDatabaseDataModule &session, FbAttachment &attachment,
                             const QString &sql);
    /// Runs `read` while OnQueryAfterOpen waits (else `readHere` reads); false when it was cancelled.
    bool RunRead(ManagerRead &read, ManagerQuery &query, FbAttachment &attachment,
                 const std::function<void()> &readHere);
    void OpenIntoClientDataSet(ManagerQuery &query, DataSet &cds);
    void RebuildSortIndex(DataSet &cds, TColList &columns);
    void PrepareRun(TKSPlusSQLGenerator &g);
    bool DetailColumnIncluded();
    void CountByIteration(DataSet &dataset, bool plain);
    void CountByKeyRows(DataSet &dataset);
    void CountWithCountQuery(DataSet &dataset, TTabLevel tabLevel);
    ManagerQuery *QueryOf(const DataSet &dataset);
    const std::vector<const TQueryFork *> &QueryForks();

    ManagerQuery m_qLevel1{QStringLiteral("qLevel1")};
    ManagerQuery m_qLevel2{QStringLiteral("qLevel2")};
    ManagerQuery m_qLevel3{QStringLiteral("qLevel3")};
    DataSet m_cdsLevel2;
    DataSet m_cdsLevel3;
    ManagerQuery m_fetchCountQuery{QStringLiteral("FetchCountQuery")};
    ManagerQuery m_countQuery{QStringLiteral("CountQuery")};

    std::unique_ptr<TColList> m_columnList;
    QString m_level1Filter;
    QByteArray m_filesLevel1;
    QByteArray m_filesLevel2;
    QList<QByteArray> m_filesLevel3;
    QStringList m_mergeToQuery;
    DataSet *m_currentL2 = nullptr;
    DataSet *m_currentL3 = nullptr;
    QList<QByteArray> m_dialogStreams;
    std::unique_ptr<ManagerSqlBuffer> m_queryBuffer;
    std::vector<std::unique_ptr<TQueryFork>> m_queryForks;
    std::vector<const TQueryFork *> m_forkOrder;
    bool m_forksCreated = false;
    DataSet *m_readyToRun = nullptr;
    TRunningQueryEvent m_onQueryAfterOpen;
    TRunningQueryEvent m_onQueryDone;
    bool m_isLevel1 = false;
    bool m_isTopXInUse = false;
    // The text of the last statement read as a stream: the one this module may have kept prepared.
    QString m_keptStreamSql;

    // The running query, read by the thread that waits for it; the fetch and
    // its attachment, under the mutex, for a cancel from that thread.
    std::atomic<ManagerQuery *> m_runningQuery{nullptr};
    std::mutex m_runMutex;
    ManagerRead *m_runningFetch = nullptr;
    FbAttachment *m_runningAttachment = nullptr;
    bool m_cancelled = false;
};

namespace ManagerResults {

/**
 * True when `dataset` is open and empty, or when at most `rows` rows remain
 * from its current row to the end (the current row included). The dataset
 * keeps its position.
 */
bool DataSetHasAtMost(DataSet &dataset, int rows);

/// Adds `dataset` to `list` (unless it is there or its controls are disabled),
/// then, in turn, the open nested datasets of its dataset fields.
void DataSetWithNested(std::vector<DataSet *> &list, DataSet &dataset);

} // namespace ManagerResults
