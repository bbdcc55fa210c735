/*
 * Turns a report's base statement into the one that runs, by narrowing it to the chosen records,
 * adding the chosen sort and binding its parameters. AddRecordSelection takes one of three paths:
 * cross-reference rows, the manager's current query, or a list of key numbers. A key statement
 * that grows too long is replaced by cross-reference rows written here, and the destructor tries
 * to delete them. SetCurrentQuery and SetIsCurrentView set the state that picks the path, so they
 * come before it. SetPrepared comes last, because it binds the report ID that such a switch may
 * just have created.
 */
#include "features/reports/server/tdmreportserver.h"

#include "data/tbasedatabasedatamodule.h"
#include "features/query/sql/sqlfuncs.h"
#include "features/query/sql/tableprefix.h"
#include "features/query/sql/tcollist.h"
#include "features/reports/server/crossrefrows.h"
#include "features/reports/server/reportkeylist.h"
#include "platform/exception.h"
#include "server/parameterbinder.h"
#include "util/stringfuncs.h"

namespace {

const QString ReportIDParam = QStringLiteral("REPORTID");
const QString AgencyParam = QStringLiteral("AGENCY_LINKNO");
// The parameters a merged manager query brings along: its agency and the card key of a card-number condition.
const QString ManagerAgencyParam = QStringLiteral("AGENCY");
const QString ManagerCardKeyParam = QStringLiteral("CARDKEY");

// Counts only lines that begin with WHERE in capitals, so a WHERE further inside a line, as in a
// subselect, does not make the next condition start with AND.
bool hasWhereLine(const QStringList &sql)
{
    for (const QString &line : sql) {
        if (line.startsWith(QLatin1String("WHERE")))
            return true;
    }
    return false;
}

// A line that is the keyword alone or the keyword and more, ignoring case and outer blanks.
bool opensWith(const QString &line, QLatin1String keyword)
{
    const QString upper = line.trimmed().toUpper();
    return upper == keyword || upper.startsWith(keyword + QLatin1Char(' '));
}

qsizetype textLength(const QStringList &sql)
{
    // The extra one per line stands for the line break that SetPrepared joins with: "SELECT" and
    // "A" count 9, one more than the joined text.
    qsizetype length = 0;
    for (const QString &line : sql)
        length += line.size() + 1;
    return length;
}

// The manager query with the conditions of each part in brackets, so that the report's own conditions
// joined to them by AND hold for all of them.
QStringList bracketedConditions(const QStringList &sql)
{
    QStringList result;
    bool open = false;
    for (const QString &line : sql) {
        const QString upper = line.trimmed().toUpper();
        // These lines end a part's conditions, so the bracket closes before them. WHERE, A = 1, OR
        // B = 2, ORDER BY becomes WHERE, (, A = 1, OR B = 2, ), ORDER BY; without the brackets, a
        // following AND would bind to B = 2 alone.
        const bool ends = upper == u"UNION" || upper == u"UNION ALL" || upper.startsWith(u"GROUP BY")
            || upper.startsWith(u"ORDER BY");
        if (open && ends) {
            result.append(QStringLiteral(")"));
            open = false;
        }
        result.append(line);
        if (upper == u"WHERE") {
            result.append(QStringLiteral("("));
            open = true;
        }
    }
    if (open)
        result.append(QStringLiteral(")"));
    return result;
}

struct SortColumn
{
    QString expression;
    bool descending = false;
};

} // namespace

TdmReportServer::TdmReportServer()
    : m_mainQuery(CreateQuery(QStringLiteral("MainQuery"), ServerQuery::TransactionKind::ReadOnly))
    , m_detailQuery1(CreateQuery(QStringLiteral("DetailQuery1"), ServerQuery::TransactionKind::ReadOnly))
    , m_detailQuery2(CreateQuery(QStringLiteral("DetailQuery2"), ServerQuery::TransactionKind::ReadOnly))
    , m_miscQuery(CreateQuery(QStringLiteral("MiscQuery"), ServerQuery::TransactionKind::ReadOnly))
    , m_crossRefWrite(CreateWriteQuery(QStringLiteral("CrossRefWrite")))
    , m_ownCrossRef(*this, m_crossRefWrite, [this](const QString &message) { SetExceptionMsg(message); })
{
}

TdmReportServer::~TdmReportServer()
{
    // An exception leaving a destructor would end the program, so a failed delete is only logged.
    try {
        deleteOwnCrossRef();
    } catch (const std::exception &error) {
        // Rows left behind are purged with a report ID taken a day later.
        LogDebug(QStringLiteral("TdmReportServer: the report's keys stay: ") + messageOf(error), 1);
    }
}

void TdmReportServer::SetCurrentQuery(const DataSet *dataset, std::optional<QStringList> sql)
{
    m_currentQuery = dataset;
    m_currentSql = dataset ? std::move(sql) : std::nullopt;
    // The flag is worked out again because it depends on the query just stored. A view that was
    // off stays off; one that was on is lost when the new query does not support it.
    SetIsCurrentView(m_isCurrentView);
}

bool TdmReportServer::CurrentQueryHasUnions() const
{
    return CurrentQueryIsSql() && SQLFuncs::HasUnion(*m_currentSql);
}

void TdmReportServer::SetIsCurrentView(bool currentView)
{
    m_isCurrentView = currentView && m_currentQuery && (m_currentSql.has_value() || m_forceCurrentView);
    // The current view and the cross reference exclude each other. AddRecordSelection looks at
    // m_useCrossRef first, so a flag left on would win over the view.
    if (m_isCurrentView) {
        m_reportID.clear();
        m_useCrossRef = false;
    }
}

void TdmReportServer::AddCondition(QStringList &sql, const QString &condition)
{
    if (hasWhereLine(sql)) {
        sql.append(QStringLiteral("AND ") + condition);
    } else {
        sql.append(QStringLiteral("WHERE"));
        sql.append(condition);
    }
}

// Picks the path for the chosen records and leaves sql ready for SetPrepared. `trailing` holds
// lines that must follow the conditions.
void TdmReportServer::AddRecordSelection(QStringList &sql, bool addSort, const QStringList &trailing)
{
    if (!m_useCrossRef && !(m_isCurrentView && CurrentQueryIsSql())) {
        m_keyNoList = ReportKeyList::Split(m_keyNoList);
        // The key list is tried on a copy, so that sql is still the bare base statement if the
        // text proves too long and the cross reference has to be used instead.
        QStringList trial = sql;
        addKeyListSelection(trial, addSort, trailing);
        if (textLength(trial) <= LongestKeyStatement) {
            sql = trial;
            return;
        }
        // This also turns m_useCrossRef on, so the test below takes the cross-reference path, and
        // later statements go there without a trial.
        switchToCrossRef(m_keyNoList);
    }
    if (m_useCrossRef)
        addCrossRefSelection(sql, addSort, trailing);
    else
        addCurrentViewSelection(sql, addSort, trailing);
}

void TdmReportServer::addCrossRefSelection(QStringList &sql, bool addSort, const QStringList &trailing)
{
    sql.append(hasWhereLine(sql) ? QStringLiteral("AND") : QStringLiteral("WHERE"));
    if (m_reportID.isEmpty())
        throw Exception(QStringLiteral("ReportID is not set"));
    AddCrossRefCondition(sql);
    sql.append(QStringLiteral("AND ") + GetAgencyCondition());
    sql.append(trailing);
    addSortWhenAsked(sql, addSort);
}

void TdmReportServer::addCurrentViewSelection(QStringList &sql, bool addSort, const QStringList &trailing)
{
    const QStringList manager = bracketedConditions(*m_currentSql);
    // The two cases differ in order: with a UNION the agency condition and trailing lines are
    // complete before the merge; otherwise the manager's conditions are merged first, so that the
    // trailing lines come after them.
    if (StringFuncs::ContainsWholeWord(QStringLiteral("UNION"), manager.join(u'\n').toUpper())) {
        AddCondition(sql, GetAgencyCondition());
        sql.append(trailing);
        SQLFuncs::MergeSQLWithUnions(sql, manager, true);
    } else {
        if (!hasWhereLine(sql)) {
            sql.append(QStringLiteral("WHERE"));
            sql.append(GetAgencyCondition());
        } else {
            sql.append(QStringLiteral("AND ") + GetAgencyCondition());
        }
        SQLFuncs::MergeWhereClauses(sql, manager);
        sql.append(trailing);
        SQLFuncs::CombineSQLs(sql, manager, false);
    }
    addSortWhenAsked(sql, addSort);
}

void TdmReportServer::addKeyListSelection(QStringList &sql, bool addSort, const QStringList &trailing)
{
    // Kept because sql grows with each pass, and every further UNION part has to start from the
    // untouched statement. Lines "1,2" and "7" give the base with IN (1,2), UNION, then the base
    // with = 7, each with its own agency condition and trailing lines.
    const QStringList base = sql;
    // The client always hands over a line; "0" chooses no record.
    const QStringList lines = m_keyNoList.isEmpty() ? QStringList{QStringLiteral("0")} : m_keyNoList;
    for (qsizetype at = 0; at < lines.size(); ++at) {
        if (at > 0) {
            sql.append(QStringLiteral("UNION"));
            sql.append(base);
        }
        addKeyCondition(sql, base, lines.at(at));
        sql.append(trailing);
    }
    // The keys already choose the records, so a manager query without UNION is combined without
    // merging its WHERE clause.
    if (CurrentQueryIsSql() && !m_currentSql->join(QString()).trimmed().isEmpty())
        mergeCurrentQuery(sql, false);
    addSortWhenAsked(sql, addSort);
}

void TdmReportServer::mergeCurrentQuery(QStringList &sql, bool withConditions)
{
    if (StringFuncs::ContainsWholeWord(QStringLiteral("UNION"), m_currentSql->join(u'\n').toUpper())) {
        SQLFuncs::MergeSQLWithUnions(sql, *m_currentSql, true);
        return;
    }
    if (withConditions)
        SQLFuncs::MergeWhereClauses(sql, *m_currentSql);
    SQLFuncs::CombineSQLs(sql, *m_currentSql, false);
}

void TdmReportServer::addKeyCondition(QStringList &part, const QStringList &base, const QString &keys)
{
    QString prefix;
    // Looks at the base, not at the part: from the second UNION part on, the part already holds
    // the first one's WHERE, and testing it would yield AND where a new WHERE is needed.
    if (hasWhereLine(base))
        prefix = QStringLiteral("AND");
    else
        part.append(QStringLiteral("WHERE"));
    // With the key field P.PROFILENO, "5,8" gives "P.PROFILENO IN (5,8)" and "5" gives
    // "P.PROFILENO = 5".
    const QString condition = keys.contains(u',') ? GetKeyFieldName() + QStringLiteral(" IN (") + keys + u')'
                                                  : GetKeyFieldName() + QStringLiteral(" = ") + keys;
    part.append((prefix + u' ' + condition).trimmed());
    part.append(QStringLiteral("AND ") + GetAgencyCondition());
}

void TdmReportServer::addSortWhenAsked(QStringList &sql, bool addSort)
{
    if (!addSort || !CurrentQueryIsSql())
        return;
    QString orderText;
    AddSortColumns(sql, orderText);
}

// Adds up to three sort columns to each select list and orders by their positions, since a UNION
// or SELECT DISTINCT can be sorted only by what it selects. Without a column list or any sort
// column the statement stays as it is.
void TdmReportServer::AddSortColumns(QStringList &sql, QString &orderText)
{
    orderText.clear();
    if (!m_colList)
        return;
    QList<SortColumn> columns;
    for (int position = 0; position < 3; ++position) {
        const TColItem *item = m_colList->GetSortByColItem(position);
        if (!item)
            continue;
        QString expression = TablePrefixOf(item->TableName) + u'.' + item->FieldName;
        if (item->CaseSensitive)
            expression = QStringLiteral("UPPER(") + expression + u')';
        columns.append({expression, !m_colList->GetSortColItemAsc(position)});
    }
    if (columns.isEmpty())
        return;
    QStringList expressions;
    for (qsizetype k = 0; k < columns.size(); ++k)
        expressions.append(columns.at(k).expression + (k + 1 < columns.size() ? QStringLiteral(",") : QString()));

    // Every SELECT part, each UNION part too, ends its select list with them.
    for (qsizetype at = sql.size() - 1; at >= 1; --at) {
        if (!opensWith(sql.at(at), QLatin1String("FROM")))
            continue;
        // The former last column needs a comma now that more follow. The loop runs from the end so
        // that insertions do not move the lines still to be visited, and stops at 1 because it
        // writes to the line before.
        sql[at - 1] += u',';
        for (qsizetype k = expressions.size() - 1; k >= 0; --k)
            sql.insert(at, expressions.at(k));
    }

    // The first part has one select item a line after "SELECT": a line's index is its column's position.
    qsizetype firstFrom = sql.size();
    for (qsizetype at = 0; at < sql.size(); ++at) {
        if (opensWith(sql.at(at), QLatin1String("FROM"))) {
            firstFrom = at;
            break;
        }
    }
    QStringList positions;
    for (qsizetype k = 0; k < expressions.size(); ++k) {
        const bool last = k + 1 == expressions.size();
        // The inserted copy ends the list with a comma like any other item but the last.
        const QString item = last ? expressions.at(k) + u',' : expressions.at(k);
        // The first match counts, so a column the report already selects is used ahead of its
        // inserted copy. With SELECT DISTINCT, "P.PROFILENO,", "P.NAME,", "P.NAME", FROM, a sort
        // by P.NAME finds index 2 and gives "2", or "2 DESC" when descending.
        qsizetype index = -1;
        for (qsizetype at = 0; at < firstFrom; ++at) {
            if (sql.at(at) == item || sql.at(at) == expressions.at(k)) {
                index = at;
                break;
            }
        }
        QString text = QString::number(index);
        if (columns.at(k).descending)
            text += QStringLiteral(" DESC");
        if (!last)
            text += u',';
        positions.append(text);
    }

    for (qsizetype at = sql.size() - 1; at >= 1; --at) {
        if (opensWith(sql.at(at), QLatin1String("ORDER BY"))) {
            // The chosen sort goes ahead of the items already there, which then only order rows
            // that are equal in it. orderText stays empty in this case.
            positions.last() += u',';
            for (qsizetype k = positions.size() - 1; k >= 0; --k)
                sql.insert(at + 1, positions.at(k));
            return;
        }
    }
    sql.append(QStringLiteral("ORDER BY"));
    sql.append(positions);
    orderText = QStringLiteral("ORDER BY ") + positions.join(QString());
}

// Adds the items as the last sort keys. They go at the very end of the text, so call this before
// AddRowsLimit, whose ROWS clause must follow ORDER BY.
void TdmReportServer::AppendOrderBy(QStringList &sql, const QString &items)
{
    for (qsizetype at = sql.size() - 1; at >= 1; --at) {
        if (opensWith(sql.at(at), QLatin1String("ORDER BY"))) {
            sql.append(QStringLiteral(",") + items);
            return;
        }
    }
    sql.append(QStringLiteral("ORDER BY ") + items);
}

bool TdmReportServer::RowsAllowed()
{
    // Every Firebird server the program opens (3 and later) takes "ROWS n".
    if (m_rowsAllowed < 0)
        m_rowsAllowed = 1;
    return m_rowsAllowed == 1;
}

void TdmReportServer::AddRowsLimit(QStringList &sql, int maxCount)
{
    // A count of zero or less sets no limit.
    if (RowsAllowed() && maxCount > 0)
        sql.append(QStringLiteral("ROWS ") + QString::number(maxCount));
}

void TdmReportServer::SetPrepared(ServerQuery &query, const QStringList &sql)
{
    query.close();
    query.setSql(sql.join(u'\n'));
    // Parameters are looked up by name because the text decides which exist: a key-list statement
    // has no :REPORTID, and the manager's parameters appear only when its query was merged in.
    if (Param *reportID = query.findParam(ReportIDParam))
        reportID->setAsString(m_reportID);
    if (query.findParam(AgencyParam))
        Binder().bindAgency(query.params());
    if (Param *managerAgency = query.findParam(ManagerAgencyParam))
        managerAgency->setValue(GetDatabaseDM().AgencyNo());
    if (Param *cardKey = query.findParam(ManagerCardKeyParam))
        cardKey->setValue(GetDatabaseDM().CipherKeyString().toLatin1());
}

// Stores the keys as rows of one report with no profile type and -1 as the last value. The flag is
// set after the write, so a failed write leaves the key-list path in force.
void TdmReportServer::switchToCrossRef(const QStringList &keyLines)
{
    QList<OwnCrossRefRows::Row> rows;
    for (qint64 key : ReportKeyList::Numbers(keyLines))
        rows.append(OwnCrossRefRows::Row{key, QString(), -1});
    m_reportID = m_ownCrossRef.Write(QStringLiteral("WriteReportKeys"), rows);
    m_useCrossRef = true;
}

void TdmReportServer::deleteOwnCrossRef()
{
    // The cross-reference path is given up only when Delete answers true.
    if (m_ownCrossRef.Delete(QStringLiteral("DeleteReportKeys"), m_reportID))
        m_useCrossRef = false;
}
