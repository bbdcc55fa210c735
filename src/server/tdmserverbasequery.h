#pragma once

#include <optional>

#include "server/pagemarks.h"
#include "server/recnolists.h"
#include "server/sortcolumnlookup.h"
#include "server/tdmserverbasedataset.h"

#include <QList>
#include <QString>
#include <QVariantList>

/**
 * Base of the query modules: a module that searches one main table through
 * request parameters and returns the rows found.
 *
 * Adds paging ("StartingRow", "RowCount", "TopRows") and sorting ("SortBy"),
 * both done by the database (a page is that slice of the sorted result; a
 * plain statement ends in the ORDER BY, so that an index in that order gives
 * the first page without sorting every row found, and the page after one
 * already read continues from its last sort key instead of skipping the rows
 * before it),
 * "distinct", validation of the requested column lists (and of the sort
 * columns: identifiers come only from the module's field definitions), a
 * direct JSON path that writes the query's rows as a JSON dataset without the
 * result dataset, and record-number lists: GetRecNoList runs the module's
 * query for one key column, which lets one query module restrict another.
 *
 * A derived module builds its SELECT in PrepareQuery (call the base first)
 * from its field definitions and parameters. To apply a record-number list it
 * keeps the list and a cursor as fields, adds the current chunk with
 * AddInRecNoWhere in PrepareQuery and runs the base ExecuteMainQuery until
 * the cursor reaches the end of the list; the rows of all chunks accumulate.
 */
class TdmServerBaseQuery : public TdmServerBaseDataset
{
public:
    /// Most numbers in one "in (...)" or "not in (...)" list.
    static constexpr int MaxInListCount = RecNoLists::MaxInListCount;

    /// The last row number to return: 0 for no limit.
    int EndRow();
    /// The request parameter "QueryID" of a module that declares one.
    QString QueryID();

    /**
     * The distinct non-null values of `colName` among the rows the module's
     * query finds, ascending. Parameter values come from `queryParams` when
     * given, else from `jsonParams` when not empty, else all are reset.
     */
    void GetRecNoList(const TVelorParamDefs *queryParams, const QString &jsonParams, RecNoArray &result,
                      const QString &colName);
    /// GetRecNoList with JSON parameters; the JSON text {"values":[...]}.
    QString GetRecNoListJSON(const QString &jsonParams, const QString &colName);

    /// See RecNoLists::Intersect.
    static void IntersectRecNoLists(const RecNoArray &a, const RecNoArray &b, RecNoArray &result)
    {
        RecNoLists::Intersect(a, b, result);
    }

    // --- overridable operations ---------------------------------------------------
    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override;
    /// One run of the main query into the result dataset: PrepareQuery's statement, sorted and windowed.
    void ExecuteMainQuery() override;
    /// Checks the include (or else exclude) list and the sort columns against the field definitions.
    void AfterResetFilters() override;
    QString RunQueryJSON(bool useDatasetPath) override;
    bool BeforeGetData() override;
    /// The base's step, then the result sorted by "SortBy".
    void AfterGetData() override;
    bool BeforeGetDataJSON() override;

protected:
    /// Whether the request selects a column whose name begins with `prefix`.
    bool IsColumnRequested(const QString &prefix);
    /// "Upper(column)=Upper(:paramName)" (the column bare when `columnIsUpper`) when the parameter has a value.
    bool AddUpperEqualsWhere(const QString &column, const QString &paramName, bool columnIsUpper);
    /// See RecNoLists::AddIn.
    bool AddInRecNoWhere(const RecNoArray &list, const QString &column, int &index)
    {
        return RecNoLists::AddIn(Where(), list, column, index);
    }
    /// See RecNoLists::AddNotIn.
    bool AddNotInRecNoWhere(const RecNoArray &list, const QString &column)
    {
        return RecNoLists::AddNotIn(Where(), list, column);
    }
    /**
     * Restricts `list` by the nested parameter group `paramName` through
     * `subQuery` (its keys of `colName`); true when `list` is not empty
     * afterwards or the group has no value.
     */
    bool ApplySubQuery(TdmServerBaseQuery &subQuery, const QString &paramName, RecNoArray &list,
                       const QString &colName);
    /// Widens the include list by `extra` (all visible columns first when there is none).
    void AddIncludeColumns(const QString &extra);
    /**
     * Empty, or a line break and "Order By " with the sort columns as quoted
     * identifiers of the statement's output columns, followed by the selected
     * key columns not already named, so that equal sort values still have one
     * order and every page is a fixed slice of the sorted result. Empty too
     * when a sort column cannot be ordered in SQL (a calculated column, a
     * large object, or one the request does not select): the window is then
     * taken in the database's order and its rows sorted after the query.
     */
    QString GetOrderByClause();
    /// The request's row window of the statement being built: first row and last row (0: no limit).
    struct RowWindow
    {
        int first = 1;
        int last = 0;
        bool isEmpty() const { return first <= 1 && last <= 0; }
    };
    RowWindow StatementWindow() const { return m_window; }
    /**
     * Called by a PrepareQuery that kept only the rows of StatementWindow()
     * itself (a ROWS clause inside its statement, in the order of
     * SortExpressions()); the base then only orders the rows it returns.
     */
    void SetWindowInStatement() { m_windowInStatement = true; }
    /**
     * The SQL expressions of the sort columns and of the selected key columns
     * after them, in the order GetOrderByClause() sorts by; empty when that
     * sort cannot reach SQL.
     */
    QStringList SortExpressions();
    /**
     * The stored upper-case twin of a text column that sorts without regard
     * to case, as the column's search compares it (the module keeps the twin
     * equal to Upper() of the column); empty for a column sorted as stored.
     * The rows are then ordered by the twin, then the column as written.
     */
    virtual QString CaseFreeSortColumn(const TVelorFieldDef &def) const;
    /**
     * The rows of StatementWindow() for a statement ordered by
     * SortExpressions() whose text without the window is `statementKey`.
     * When a page of the same statement and values ended before the window,
     * `condition` becomes the condition that starts right after that page's
     * last row (its values bound with the WHERE list's) and the window
     * counts from there; otherwise `condition` is empty and the window is
     * StatementWindow(). The last row this run reads marks its end in turn.
     */
    RowWindow SeekWindow(const QString &statementKey, QString &condition);
    /// " ROWS m TO n" for the window of rows `startRow`…min(`endRow`, `topRows`) (0: no limit); empty for all rows.
    static QString RowsClause(int startRow, int endRow, int topRows);
    /// " ROWS m TO n" for `window`; empty for all rows.
    static QString RowsClause(const RowWindow &window);
    /**
     * Appends to `key` whatever PrepareQuery reads besides the request's
     * parameters, the window, the session's dialect and the field
     * definitions as declared; false when its statement may not be reused by
     * a later request of the same key. The default reuses none: a module
     * opts in once its key names everything its statement depends on.
     */
    virtual bool AppendStatementInputs(QString &key);

private:
    /// The sort columns as the field definitions name them; raises for any other name.
    QStringList sortColumns();
    /// The sort columns, then the selected key columns not among them; empty when a sort column has no SQL form.
    QList<const TVelorFieldDef *> sqlSortFields();
    bool isSelected(const TVelorFieldDef &def) const;
    /// PrepareQuery's statement for `window`, ordered by the sort columns and windowed.
    QString windowedStatement(const RowWindow &window);
    QString buildWindowedStatement(const RowWindow &window);
    /// The key of everything the statement for `window` is made from; false when it is not to be kept.
    bool builtStatementKey(const RowWindow &window, QString &key);
    struct SortTerm
    {
        QString expression; ///< the SQL expression ordered by
        QString field;      ///< the output column whose value the expression orders
        bool upper = false; ///< the expression is Upper() of that value
    };
    /// A statement windowedStatement made, what making it left behind, and the key of what it was made from.
    struct BuiltStatement
    {
        QString key;
        QString sql;
        WhereBuilder where;
        QString includeText;
        QString excludeText;
        QString lastPlainSelect;
        bool lastPlainSelectHasWhere = false;
        bool selectDistinct = false;
        bool windowInStatement = false;
        QString markStatement;
        int markFirstRow = 0;
        QList<SortTerm> markTerms;
    };
    std::optional<BuiltStatement> m_builtStatement;
    /// `sql` as a derived table ordered and windowed as the request asks; `sql` itself when it asks neither.
    static QString orderedWindow(const QString &sql, const QString &orderBy, const QString &rows);
    QString processQueryJSON(bool fullFieldNames);
    bool distinctRequested();
    int intParam(const QString &name);

    QList<SortTerm> sortTerms();
    /// The sort columns of the request; raises for a name that is not one of the module's columns.
    const SortColumnLookup::Found &sortDefinitions();
    SortColumnLookup m_sortColumns;
    /// Keeps where the page just read ended, for a page after it.
    void markPageEnd(int rowsBefore);
    /// The statement's key with the values the request runs it with: a page of other values is another list.
    QString listKey(const QString &statementKey);

    RowWindow m_window;
    bool m_windowInStatement = false;
    /// The statement and first row of the run in progress whose end is to be marked.
    QString m_markStatement;
    int m_markFirstRow = 0;
    /// The sort terms of that statement, whose values the mark keeps.
    QList<SortTerm> m_markTerms;
    /// Where the pages read ended; a kept statement of a window after the first row was made under the
    /// version of the marks it names.
    PageMarks m_pageMarks;
    /// While windowedStatement builds a statement: the list key SeekWindow made last, and what it was made of.
    struct SeekKey
    {
        QString statement;
        int boundValues = 0;
        QString key;
    };
    std::optional<SeekKey> m_seekKey;
};
