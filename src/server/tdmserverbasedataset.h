#pragma once

#include "data/dataset/dataset.h"
#include "data/velorparamdefs.h"
#include "server/tdmbasedatasnap.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

/**
 * The server module of one queryable table. The table is declared with field
 * definitions (CreateVelorFieldDefs) and the requests it accepts with
 * parameter definitions (AddParamDefs: call the base, which adds the standard
 * parameters, then add the module's own). A request sets parameter values;
 * PrepareQuery builds the SELECT (from GenerateColumnList/BuildSelectSQL and
 * the WHERE builders, which bind every value), the rows land in the result
 * dataset (MainCDSQuery), and GetData returns it, or GetDataJSON the same as
 * JSON text.
 *
 * A module of a small agency-wide list names a cached dataset
 * (SetCachedDatasetName): a request without any value that shapes the
 * result is served from the agency cache; any other request queries the
 * database. Saves through the update module invalidate that cache entry for
 * every session of the database.
 *
 * A derived module overrides CreateVelorFieldDefs (call the base first),
 * PrepareQuery (call the base first, which resets the filters, then return
 * the SELECT), and optionally AddParamDefs, AfterResetFilters and the
 * Before…/After… hooks.
 */
class TdmServerBaseDataset : public TdmBaseDataSnap
{
public:
    TdmServerBaseDataset();
    ~TdmServerBaseDataset() override;

    /// The class name without its first nine characters ("TdmServerBank" gives "Bank").
    QString DisplayName() const;
    const QString &CachedDatasetName() const { return fCachedDatasetName; }
    void SetCachedDatasetName(const QString &name) { fCachedDatasetName = name; }

    // --- requests ------------------------------------------------------------
    /// Builds the parameter definitions when empty; unless `noChildDefs` declares their parameters.
    void GenerateParams(bool noChildDefs = false);
    /// The parameter definitions, built on first use.
    TVelorParamDefs &GetParamDefs();
    /// The request parameters (with their values), built on first use.
    Params &GetParams();
    /// The parameters and their definitions as JSON text, without values.
    QString GetParamsJSON();
    /**
     * Runs the request and returns the result dataset. `params` (may be null
     * or the module's own list) gives the values by name; a value for a
     * parameter the module does not define fails the request.
     */
    DataSet &GetData(const Params *params = nullptr);
    /// The same with parameters and result as JSON text.
    QString GetDataJSON(const QString &jsonParams);
    /// The result dataset of the last request.
    DataSet &MainCDSQuery() { return fMainCDSQuery; }
    /// Rebuilds the result dataset empty with the structure of the field definitions.
    void CreateMainDataset() override;

    // --- building SQL -------------------------------------------------------------
    /**
     * The select list over the module's definitions (or `fieldDefs`, or the
     * nested table `childDatasetName`) with the request's include and exclude
     * lists plus `extraExcludeCols`, macros expanded. Lists that leave no
     * column raise Exception naming the include columns (or the exclude list).
     */
    QString GenerateColumnList(const QString &childDatasetName = {}, const TVelorFieldDefs *fieldDefs = nullptr,
                               bool useDistinctSQL = false, const QString &extraExcludeCols = {});
    /// As above with the caller's lists and nothing expanded.
    QString GenerateColumnListRaw(const QString &childDatasetName, const TVelorFieldDefs *fieldDefs,
                                  const QString &includeCols, const QString &excludeCols, bool useDistinctSQL = false);
    /// "Select [DISTINCT] columns from table alias Where …" from the module's WHERE list (or `whereList`).
    QString BuildSelectSQL(const QString &fromClause = {}, const QStringList *whereList = nullptr,
                           bool useDistinctSQL = false);
    void SetSelectDistinct(bool value) { fSelectDistinct = value; }
    bool SelectDistinct() const { return fSelectDistinct; }
    /// The last statement BuildSelectSQL made, when it had no DISTINCT: a plain SELECT that an ORDER BY may end.
    const QString &LastPlainSelect() const { return m_lastPlainSelect; }
    /// Whether that statement has a WHERE clause.
    bool LastPlainSelectHasWhere() const { return m_lastPlainSelectHasWhere; }
    /// Takes back what BuildSelectSQL left of a statement made before, as if it had just made it.
    void RestoreLastPlainSelect(const QString &sql, bool hasWhere)
    {
        m_lastPlainSelect = sql;
        m_lastPlainSelectHasWhere = hasWhere;
    }
    /// The SELECT of one record by "recNo" (or the WHERE list when it is NULL) and the agency.
    QString BuildRecordSQL();
    /// Loads one record (BuildRecordSQL) into the result dataset.
    void LoadRecordByKey();
    /// One record with every row of one nested table, split into nested rows.
    void BuildRecordJoinSQL(const QString &childName, const QString &keyColumn, bool useRecNo,
                            const QString &extraJoinCondition = {}, const QString &extraWhere = {},
                            const QString &linkColumn = {});
    /// Restricts `column` to the branches the user may see.
    void AddBranchRestriction(const QString &column);
    /// True when the nested parameter group `name` exists and one of its parameters has a value.
    bool ChildParamsHaveValues(const QString &name) const;
    /// Removes from the ascending `recNos` every key of the ascending `remove`; true when keys remain.
    static bool SubtractRecNos(QList<qint64> &recNos, const QList<qint64> &remove);

    // --- overridable operations (slot order) ----------------------------------
    /// Adds the standard request parameters; modules add theirs after calling it.
    virtual void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs);
    /// Clears the filter and WHERE list, reads the include and exclude lists, then AfterResetFilters.
    virtual void ResetFilters();
    /// Shows every row of the result dataset again: the first step of ResetFilters.
    void ClearResultFilter();
    /// Resets the filters; modules return their SELECT.
    virtual QString PrepareQuery();
    virtual void ExecuteMainQuery();
    /// Runs a flat query into the result dataset; rows `startRow`…`endRow` (1-based, 0 none), at most `topRows`.
    virtual void ProcessQueryDataset(const QString &sql, const QString &extraExcludeCols, bool allowCancel,
                                     bool nullsAsEmpty = false, int startRow = 0, int endRow = 0, int topRows = 0);
    /// Runs a flat parent-child query into the result dataset and its nested datasets.
    virtual void RunNestedQuery(const QString &sql, const QString &parentKeyFields, bool force, bool allowCancel,
                                const QString &excludeFields, const QStringList &detailLevels);
    virtual void AfterResetFilters();
    virtual QString RunQueryJSON(bool useDatasetPath);
    virtual bool BeforeGetData();
    /// Writes the "View" change-log row a "logView" request asks for.
    virtual void AfterGetData();
    virtual bool BeforeGetDataJSON();
    virtual void AfterGetDataJSON();
    virtual DataSet &InternalGetData(const Params *params, bool noCache);

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    QString GetParamAsString(const QString &name) override;
    qint32 GetParamAsInteger(const QString &name) override;
    qint64 GetParamAsLargeInt(const QString &name) override;
    QDateTime GetParamAsDate(const QString &name) override;
    bool GetParamAsBoolean(const QString &name) override;
    double GetParamAsFloat(const QString &name) override;
    bool ParamIsNull(const QString &name) override;
    qint64 DoGetNewRecNo() override;
    QString ExpandSQLMacros(const QString &sql) override;

protected:
    /// The parameter `name` of the request; raises when the module does not define it.
    Param &RequestParam(const QString &name);
    /**
     * Whether the request may be answered from (and stored in) the agency
     * cache entry of the whole list: only when no parameter that shapes the
     * result has a value, in `params` or the module's own list, nested
     * parameter groups included.
     */
    bool RequestMayUseCache(const Params *params);

private:
    [[noreturn]] void throwNoColumnSelected(const QString &levelName) const;
    void runQuery();
    /**
     * ProcessQueryDataset's run of `query` with its rows written straight into the result dataset, for a
     * statement whose copy map is known: false, with nothing run, when they must be read and copied.
     */
    bool readIntoResult(ServerQuery &query, const QString &excludeCols, const QString &extraExcludeCols,
                        const QString &include, int &rowsRead);
    void copyRequestValues(const Params *params);

    std::unique_ptr<TVelorParamDefs> fParamDefs;
    bool fSelectDistinct = false;
    QString m_lastPlainSelect;
    bool m_lastPlainSelectHasWhere = false;
    DataSet fMainCDSQuery;
    /// The result dataset's structure made from the field definitions, and what it was made from.
    std::shared_ptr<const FieldDefs> m_mainDefs; ///< shared by every result made of it, never copied per request
    const TVelorFieldDefs *m_mainDefsSource = nullptr;
    int m_mainDefsSourceCount = 0;
    bool m_mainDefsOracle = false;
    /// Where ProcessQueryDataset's last copy took each result column from, and what that was worked out for.
    std::vector<int> m_copyMap;
    /// The fields that map copies, made from it when it is first used again (cleared whenever it is empty).
    std::optional<std::vector<std::pair<int, int>>> m_copiedFields;
    struct CopyMapKey
    {
        int sourceFields = 0;
        int targetFields = 0;
        QString excluded;
        QString extraExcluded;
        QString included;
        QString sql;
        bool operator==(const CopyMapKey &) const = default;
    };
    CopyMapKey m_copyMapKey;
    /// The statement texts ExpandSQLMacros expanded without reading a parameter, for one database type.
    QHash<QString, QString> m_macroExpansions;
    int m_macroDBType = -1;
    /// The select lists GenerateColumnList made, by their column lists, and what they were made from.
    QHash<QString, QString> m_columnLists;
    const TVelorFieldDefs *m_columnListsSource = nullptr;
    std::vector<int> m_columnListsFlags;
    quint64 m_columnListsShape = ~quint64(0); ///< TVelorFieldDefs::ShapeChanges() when the flags were last compared
    int m_columnListsDBType = -1;
    QString fCachedDatasetName;
    bool m_paramDefsBuilt = false;
    bool m_paramsCreated = false;
};
