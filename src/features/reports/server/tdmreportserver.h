#pragma once

#include "features/reports/server/owncrossrefrows.h"
#include "server/tdmbasedsupdateprovider.h"

#include <QStringList>

#include <optional>

class DataSet;
class TColList;

/**
 * The base of the report query modules. A report covers the records chosen
 * in a manager window, and each Prepare operation of a descendant builds its
 * statement one clause item per line and calls AddRecordSelection to keep
 * only those records, in one of three ways (in this order):
 *
 * - cross reference (UseCrossRef): the keys written to PROFILECROSSREF under
 *   ReportID, bound as :REPORTID ("ReportID is not set" without one);
 * - current view (IsCurrentView): the manager query's own conditions, and its
 *   FROM and JOIN lines, merged into the statement (once per UNION part);
 * - key lists (KeyNoList): one SELECT per line of at most 1,499 keys, joined
 *   by UNION. A list whose statement would pass 48 KB is written to
 *   PROFILECROSSREF under a report ID of the module's own instead (the rows
 *   go with the module) and read as a cross reference.
 *
 * Every part of a restricted statement also binds the session's agency
 * (:AGENCY_LINKNO) on the report's main table. Keys are whole numbers; a
 * report ID and every text reach the database as bound values.
 */
class TdmReportServer : public TdmBaseDSUpdateProvider
{
public:
    /// The longest statement a key list makes before it goes through the cross reference.
    static constexpr qsizetype LongestKeyStatement = 48 * 1024;

    TdmReportServer();
    ~TdmReportServer() override;

    bool UseCrossRef() const { return m_useCrossRef; }
    void SetUseCrossRef(bool use) { m_useCrossRef = use; }
    const QString &ReportID() const { return m_reportID; }
    void SetReportID(const QString &id) { m_reportID = id; }
    bool ForceCurrentView() const { return m_forceCurrentView; }
    void SetForceCurrentView(bool force) { m_forceCurrentView = force; }
    TColList *CurrentColList() const { return m_colList; }
    void SetCurrentColList(TColList *list) { m_colList = list; }

    /**
     * The manager's current result and, when it is the result of an SQL query
     * of the manager, that query's lines. The current-view rule is evaluated
     * again for it.
     */
    void SetCurrentQuery(const DataSet *dataset, std::optional<QStringList> sql = std::nullopt);
    const DataSet *CurrentQuery() const { return m_currentQuery; }
    /// Whether the current result comes of a manager SQL query.
    bool CurrentQueryIsSql() const { return m_currentQuery && m_currentSql.has_value(); }
    /// The manager query's lines (empty when it has none).
    QStringList GetCurrentQuerySQL() const { return m_currentSql.value_or(QStringList()); }
    /// The manager query has a line that reads "UNION" or "UNION ALL".
    bool CurrentQueryHasUnions() const;

    bool IsCurrentView() const { return m_isCurrentView; }
    /**
     * True only with a current query that is an SQL query (or ForceCurrentView);
     * then it clears ReportID and UseCrossRef: the current view wins.
     */
    void SetIsCurrentView(bool currentView);

    /// The chosen keys, lines of numbers or comma lists; normalized by the first AddRecordSelection.
    QStringList &KeyNoList() { return m_keyNoList; }

    /**
     * Restricts `sql` (built up to its FROM, JOIN and WHERE lines) to the
     * chosen records as the class notes say; `trailing` follows the record
     * condition of every SELECT part; `addSort` adds the manager grid's sort
     * order (AddSortColumns) when the current query is an SQL query.
     */
    void AddRecordSelection(QStringList &sql, bool addSort, const QStringList &trailing = {});
    /// Adds ", items" to the statement's ORDER BY, or the line "ORDER BY items".
    static void AppendOrderBy(QStringList &sql, const QString &items);
    /**
     * Ends every SELECT part's select list with the grid's sort columns (its
     * three first sort positions) and orders by their positions in the first
     * part (" DESC" for a descending one), before any order the statement had.
     * `orderText` receives the ORDER BY text when it was added anew.
     */
    void AddSortColumns(QStringList &sql, QString &orderText);
    /// Whether the database takes "ROWS n" at the end of a SELECT.
    bool RowsAllowed();

    ServerQuery &MainQuery() { return m_mainQuery; }
    ServerQuery &DetailQuery1() { return m_detailQuery1; }
    ServerQuery &DetailQuery2() { return m_detailQuery2; }
    ServerQuery &MiscQuery() { return m_miscQuery; }

protected:
    /// The qualified key column of the report's main table ("P.PROFILENO").
    virtual QString GetKeyFieldName() const = 0;
    /// Appends the line that keeps the key column to the cross-reference rows of :REPORTID.
    virtual void AddCrossRefCondition(QStringList &sql) = 0;
    /// The condition on the main table's agency, bound as :AGENCY_LINKNO.
    virtual QString GetAgencyCondition() const = 0;

    /// Sets `query` to `sql` and binds the report ID and the session's agency where the text names them.
    void SetPrepared(ServerQuery &query, const QStringList &sql);
    /// "AND" or "WHERE" before `condition`, as the statement has a WHERE line or not.
    static void AddCondition(QStringList &sql, const QString &condition);
    /// Appends "ROWS n" when the database takes it and `maxCount` is above 0.
    void AddRowsLimit(QStringList &sql, int maxCount);

private:
    void addKeyCondition(QStringList &part, const QStringList &base, const QString &keys);
    void addCrossRefSelection(QStringList &sql, bool addSort, const QStringList &trailing);
    void addCurrentViewSelection(QStringList &sql, bool addSort, const QStringList &trailing);
    void addKeyListSelection(QStringList &sql, bool addSort, const QStringList &trailing);
    void mergeCurrentQuery(QStringList &sql, bool withConditions);
    void addSortWhenAsked(QStringList &sql, bool addSort);
    /// Writes the keys under a report ID of this module's own and makes the report read them.
    void switchToCrossRef(const QStringList &keyLines);
    void deleteOwnCrossRef();

    ServerQuery &m_mainQuery;
    ServerQuery &m_detailQuery1;
    ServerQuery &m_detailQuery2;
    ServerQuery &m_miscQuery;
    ServerQuery &m_crossRefWrite;
    bool m_useCrossRef = false;
    const DataSet *m_currentQuery = nullptr;
    std::optional<QStringList> m_currentSql;
    TColList *m_colList = nullptr;
    int m_rowsAllowed = -1;
    QString m_reportID;
    OwnCrossRefRows m_ownCrossRef;
    bool m_isCurrentView = false;
    QStringList m_keyNoList;
    bool m_forceCurrentView = false;
};
