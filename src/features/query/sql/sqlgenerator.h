#pragma once

#include "features/query/model/managertypes.h"
#include "features/query/sql/sqlclause.h"

#include <QStringList>

#include <memory>

class TColList;

/// One SELECT statement built clause by clause and rendered into lines.
class TCustomSQLGenerator
{
public:
    TCustomSQLGenerator();
    virtual ~TCustomSQLGenerator();
    TCustomSQLGenerator(const TCustomSQLGenerator &) = delete;
    TCustomSQLGenerator &operator=(const TCustomSQLGenerator &) = delete;

    virtual void ClearClauses();
    virtual void ResetClauses();
    void ReGenGroupByFromSelect() { GenGroupBy(); }
    virtual void GenGroupBy();
    virtual void Evaluate();

    /// The rendered statement as one text, lines joined by line breaks.
    QString SQLText() const { return m_sql.join(u'\n'); }

    TSelectClause &Select() { return m_select; }
    TFromClause &From() { return m_from; }
    TWhereClause &Where() { return m_where; }
    TGroupByClause &GroupBy() { return m_groupBy; }
    THavingClause &Having() { return m_having; }
    TOrderByClause &OrderBy() { return m_orderBy; }
    TPlanClause &Plan() { return m_plan; }
    const QStringList &SQL() const { return m_sql; }

    bool AutoGenGroupByFromSelect = false;
    bool WillHaveGroupByHavingClause = false;
    bool SQLLocked = false;
    bool UseSelectDistinct = false;

    /// When above 0, "ROWS first TO last" follows ORDER BY: a page of the
    /// result read through the ORDER BY's index, and a range on the column
    /// leading the ORDER BY is written without "+0". Off unless a caller asks.
    qint64 RowsFrom = 0;
    qint64 RowsTo = 0;
    /// With a row window: the root's key column, alias and field. The page's keys are
    /// then found from the root table alone, in the order's index, and the
    /// joins are read for those rows only. For callers whose WHERE and ORDER BY
    /// name only the root and whose joins neither repeat nor drop a root row.
    QString WindowRootKey;

protected:
    void appendClause(const TCustomSQLClause &clause);
    void keepOrderIndex(qsizetype whereStart);
    bool windowsRootFirst() const;
    void appendRootWindow();

    QStringList m_sql;
    TSelectClause m_select;
    TFromClause m_from;
    TWhereClause m_where;
    TGroupByClause m_groupBy;
    THavingClause m_having;
    TOrderByClause m_orderBy;
    TPlanClause m_plan;
};

enum TManagerOverride { moNone, moProfile, moActivity, moResCard, moInventory, moResvBookingExists, moResvBookingNone };

/// The manager queries' generator: the manager context, the top-client step
/// and the join optimizer, run once per change of the FROM list.
class TKSPlusSQLGenerator : public TCustomSQLGenerator
{
public:
    TKSPlusSQLGenerator();
    ~TKSPlusSQLGenerator() override;

    void ClearClauses() override;
    void Evaluate() override;

    bool IsUnion() const { return UnionSelect != nullptr; }
    /// How many times the join optimizer rearranged the FROM list.
    int OptimizerRuns() const { return m_optimizerRuns; }

    TColList *ColListPreview = nullptr;
    TOriginalManagerType OriginalManagerType = omtNone;
    TManagerOverride ManagerOverride = moNone;
    int TopXClientSales = 0;
    bool HasExclude = false;
    bool HasTravelHistoryExclude = false;
    bool HasPassengerExclude = false;
    bool HasCCExclude = false;
    bool HasResCardExclude = false;
    bool HasActivityExclude = false;
    bool HasCommExclude = false;
    bool HasMarketingExclude = false;
    std::unique_ptr<TKSPlusSQLGenerator> UnionSelect;

private:
    void topClientStep();

    bool m_doneOptimizeJoins = false;
    int m_optimizerRuns = 0;
};
