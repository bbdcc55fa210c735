/*
 * Renders a SELECT statement from its clause objects into m_sql, one list entry per line. Evaluate
 * empties that list and appends the clauses in SQL order, so they must be filled before the call.
 * A row window with a root key replaces the FROM and WHERE part: a derived table over the root
 * finds the page's keys, and the joins follow it. The manager generator adds its sum column and
 * optimizes the joins first, then hands over to the base rendering.
 */
#include "features/query/sql/sqlgenerator.h"

#include "features/query/sql/joinoptimizer.h"

TCustomSQLGenerator::TCustomSQLGenerator() = default;
TCustomSQLGenerator::~TCustomSQLGenerator() = default;

// The row window, WindowRootKey, SQLLocked and the lines already rendered keep their values.
void TCustomSQLGenerator::ClearClauses()
{
    WillHaveGroupByHavingClause = false;
    UseSelectDistinct = false;
    AutoGenGroupByFromSelect = false;
    for (TCustomSQLClause *clause : std::initializer_list<TCustomSQLClause *>{
             &m_select, &m_from, &m_where, &m_groupBy, &m_having, &m_orderBy, &m_plan})
        clause->Clear();
}

void TCustomSQLGenerator::ResetClauses()
{
    AutoGenGroupByFromSelect = false;
    for (TCustomSQLClause *clause : std::initializer_list<TCustomSQLClause *>{
             &m_select, &m_from, &m_where, &m_groupBy, &m_having, &m_orderBy, &m_plan})
        clause->Reset();
}

void TCustomSQLGenerator::GenGroupBy()
{
    m_groupBy.GenGroupByFromSelect(m_select);
}

void TCustomSQLGenerator::appendClause(const TCustomSQLClause &clause)
{
    // One entry per line of the rendering; a final line break adds nothing.
    QString text = clause.EvaluatedStr();
    // "A\r\nB\r\n" splits into A, B and an empty piece, which is dropped; an empty text adds no
    // line at all.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    QStringList pieces = text.split(u'\r');
    if (!pieces.isEmpty() && pieces.last().isEmpty())
        pieces.removeLast();
    m_sql.append(pieces);
}

void TCustomSQLGenerator::keepOrderIndex(qsizetype whereStart)
{
    // A page read in index order: a range on the column that leads the ORDER BY is written plain, since
    // "+0" would keep the engine from walking that column's index.
    if (RowsFrom <= 0 || m_orderBy.Count() == 0)
        return;
    QString leading = m_orderBy.Item(0).trimmed();
    for (const QString &direction : {QStringLiteral(" ASC"), QStringLiteral(" DESC")}) {
        if (leading.endsWith(direction, Qt::CaseInsensitive))
            leading.chop(direction.size());
    }
    // With ORDER BY "C.NAME DESC" the line "C.NAME+0 >= 5" becomes "C.NAME >= 5"; the cut stops
    // one character short to keep the blank.
    const QString hidden = leading + QStringLiteral("+0 ");
    for (qsizetype i = whereStart; i < m_sql.size(); ++i) {
        if (m_sql.at(i).startsWith(hidden, Qt::CaseInsensitive))
            m_sql[i] = leading + m_sql.at(i).mid(hidden.size() - 1);
    }
}

// Groups and HAVING are worked out over the joined rows, so a page cut from the root alone would
// not fit them.
bool TCustomSQLGenerator::windowsRootFirst() const
{
    return RowsFrom > 0 && RowsTo >= RowsFrom && !WindowRootKey.isEmpty() && m_from.Count() > 1
        && m_orderBy.Count() > 0 && m_groupBy.Count() == 0 && m_having.Count() == 0 && !AutoGenGroupByFromSelect;
}

void TCustomSQLGenerator::appendRootWindow()
{
    const QString root = m_from.Item(0);
    // The first FROM item must read "table alias": "ORDERS O" with the key "O.ID" gives the window
    // alias OW and the join "JOIN ORDERS O ON O.ID=OW.ID".
    const QString alias = root.section(u' ', 1, 1, QString::SectionSkipEmpty);
    const QString keyColumn = WindowRootKey.section(u'.', 1);
    const QString window = alias + u'W';
    m_sql.append(QStringLiteral("FROM"));
    m_sql.append(QStringLiteral("(SELECT ") + WindowRootKey);
    m_sql.append(QStringLiteral("FROM ") + root);
    if (m_where.Evaluate()) {
        const qsizetype whereStart = m_sql.size();
        appendClause(m_where);
        keepOrderIndex(whereStart);
    }
    m_sql.append(QStringLiteral("ORDER BY ") + m_orderBy.Items().join(u','));
    m_sql.append(QStringLiteral("ROWS %1 TO %2) %3").arg(RowsFrom).arg(RowsTo).arg(window));
    // The root is joined again under its own alias, so the select list and the other joins can go
    // on naming it.
    m_sql.append(QStringLiteral("JOIN ") + root + QStringLiteral(" ON ") + WindowRootKey + u'=' + window + u'.'
                 + keyColumn);
    for (int i = 1; i < m_from.Count(); ++i)
        m_sql.append(m_from.Item(i));
}

void TCustomSQLGenerator::Evaluate()
{
    if (SQLLocked)
        return;
    m_sql.clear();
    if (UseSelectDistinct)
        m_select.SetDistinct(true);
    m_select.Evaluate();
    appendClause(m_select);
    if (windowsRootFirst()) {
        appendRootWindow();
    } else {
        m_from.Evaluate();
        appendClause(m_from);
        if (m_where.Evaluate()) {
            const qsizetype whereStart = m_sql.size();
            appendClause(m_where);
            keepOrderIndex(whereStart);
        }
    }
    if (m_having.Count() > 0 || AutoGenGroupByFromSelect)
        GenGroupBy();
    if (m_groupBy.Evaluate())
        appendClause(m_groupBy);
    if (m_having.Evaluate())
        appendClause(m_having);
    // The order is written here even after a root window, because joining the derived table does
    // not guarantee its row order.
    if (m_orderBy.Evaluate()) {
        appendClause(m_orderBy);
        // A root window has already cut the page. For rows 51 to 100 it yields 50 keys, and a
        // second "ROWS 51 TO 100" would find nothing among them.
        if (RowsFrom > 0 && RowsTo >= RowsFrom && !windowsRootFirst())
            m_sql.append(QStringLiteral("ROWS %1 TO %2").arg(RowsFrom).arg(RowsTo));
    }
    if (m_plan.Evaluate())
        appendClause(m_plan);
}

TKSPlusSQLGenerator::TKSPlusSQLGenerator()
{
    m_from.setChangeHandler([this]() { m_doneOptimizeJoins = false; });
}

TKSPlusSQLGenerator::~TKSPlusSQLGenerator() = default;

void TKSPlusSQLGenerator::ClearClauses()
{
    TCustomSQLGenerator::ClearClauses();
    m_doneOptimizeJoins = false;
    HasExclude = false;
}

void TKSPlusSQLGenerator::topClientStep()
{
    static const QString sum = QStringLiteral("SUM(B.TOTALFARE)");
    int index = m_select.IndexOfStartsWith(0, sum);
    if (index < 0)
        index = m_select.AddItem(sum, false, 0);
    if (!IsUnion()) {
        m_orderBy.Clear();
        // SQL counts select columns from 1, so a sum at index 2 is ordered by "3 DESC".
        m_orderBy.AddItem(QString::number(index + 1) + QStringLiteral(" DESC"), false, 0);
    }
    AutoGenGroupByFromSelect = true;
}

void TKSPlusSQLGenerator::Evaluate()
{
    if (TopXClientSales > 0)
        topClientStep();
    if (!m_doneOptimizeJoins) {
        JoinOptimizer::OptimizeJoins(*this);
        ++m_optimizerRuns;
        // Set only after the optimizer has run: its own changes to the FROM list can call the
        // change handler, which clears this flag.
        m_doneOptimizeJoins = true;
    }
    TCustomSQLGenerator::Evaluate();
}
