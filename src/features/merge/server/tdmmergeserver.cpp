/*
 * Keeps what a merge covers and turns a descendant's statement into the prepared merge query. A
 * descendant collects values through Bind, shapes its lines with AddCondition and MergeManagerPart
 * and hands them to SetPrepared, which sets the text and then fills the parameters from those
 * values. OpenMergeQuery comes after that. Keys written by WriteCrossRefRows are found under
 * m_reportID, and the destructor has them deleted.
 */
#include "features/merge/server/tdmmergeserver.h"

#include "data/tbasedatabasedatamodule.h"
#include "features/query/sql/sqlfuncs.h"
#include "features/reports/server/crossrefrows.h"
#include "platform/exception.h"
#include "server/parameterbinder.h"

namespace {

const QString AgencyParam = QStringLiteral("AGENCY_LINKNO");
const QString ManagerAgencyParam = QStringLiteral("AGENCY");

QString upperTrimmed(const QString &line)
{
    return line.trimmed().toUpper();
}

// Only the start of a line is looked at, so GROUP BY and ORDER BY have to open a line to end the
// conditions.
bool endsConditions(const QString &maskedLine)
{
    const QString upper = upperTrimmed(maskedLine);
    return upper.startsWith(u"GROUP BY") || upper.startsWith(u"ORDER BY");
}

// The part with its WHERE conditions in brackets, so that conditions joined to them by AND hold for all.
QStringList bracketed(const QStringList &part)
{
    // AND binds tighter than OR, hence the brackets: the lines WHERE, A = 1 OR B = 2, ORDER BY X
    // become WHERE, (, A = 1 OR B = 2, ), ORDER BY X.
    QStringList result;
    bool open = false;
    for (const QString &line : part) {
        if (open && endsConditions(line)) {
            result.append(QStringLiteral(")"));
            open = false;
        }
        result.append(line);
        if (upperTrimmed(line) == u"WHERE") {
            result.append(QStringLiteral("("));
            open = true;
        }
    }
    // Conditions that run to the last line meet no closing clause in the loop.
    if (open)
        result.append(QStringLiteral(")"));
    return result;
}

} // namespace

// m_ownCrossRef is built with m_crossRefWrite, and members are initialised in the order the class
// declares them, so m_crossRefWrite has to stay declared first.
TdmMergeServer::TdmMergeServer()
    : m_crossRefWrite(CreateWriteQuery(QStringLiteral("CrossRefWrite")))
    , m_ownCrossRef(*this, m_crossRefWrite, [this](const QString &message) { SetExceptionMsg(message); })
{
}

TdmMergeServer::~TdmMergeServer()
{
    // An exception that left the destructor would end the program, so a failed delete is only
    // logged.
    try {
        deleteOwnCrossRef();
    } catch (const std::exception &error) {
        // Rows left behind are purged with a report ID taken a day later.
        LogDebug(QStringLiteral("TdmMergeServer: the merge's keys stay: ") + messageOf(error), 1);
    }
}

void TdmMergeServer::SetIsCurrentView(bool currentView)
{
    m_isCurrentView = currentView;
    if (currentView) {
        m_reportID.clear();
        m_useCrossRef = false;
    }
}

void TdmMergeServer::SetCurrentQuery(const DataSet *dataset, std::optional<QStringList> sql)
{
    m_currentQuery = dataset;
    // Lines given without a dataset are dropped. The dataset itself is kept as a bare pointer, so
    // the caller must keep it alive while it is the current query.
    m_currentSql = dataset ? std::move(sql) : std::nullopt;
    // Setting the flag to its own value is done for the side effect: in current view mode a new
    // result also drops ReportID and UseCrossRef.
    SetIsCurrentView(m_isCurrentView);
}

void TdmMergeServer::SetProfileNo(qint64 profileNo)
{
    m_profileNo = profileNo;
    if (profileNo >= 0)
        m_singleProfileOnly = true;
}

void TdmMergeServer::SetRescardNo(qint64 rescardNo)
{
    m_rescardNo = rescardNo;
    if (rescardNo >= 0)
        m_singleRescardOnly = true;
}

qint64 TdmMergeServer::PassengerNo() const
{
    if (m_passNoList.isEmpty())
        return -1;
    if (m_passNoList.size() > 1)
        throw Exception(QStringLiteral("TdmMergeServer.GetSinglePassNo: FPassNoList.Count>1"));
    return m_passNoList.constFirst();
}

void TdmMergeServer::SetPassengerNo(qint64 passengerNo)
{
    m_passNoList = {passengerNo};
}

TdmMergeServer::TravelerSource TdmMergeServer::TravelerOf(const QStringList &maskedSql)
{
    TravelerSource source;
    source.own = MergeSqlText::HasOwnTraveler(maskedSql);
    source.alias = MergeSqlText::TravelerAlias(maskedSql);
    return source;
}

QString TdmMergeServer::Bind(const QString &name, const QVariant &value)
{
    // A name bound twice keeps its last value. SetPrepared looks names up in upper case, so they
    // must be given in upper case here.
    m_bound.insert(name, value);
    return u':' + name;
}

QString TdmMergeServer::AgencyCondition()
{
    return QStringLiteral("P.AGENCY_LINKNO = :") + AgencyParam;
}

bool TdmMergeServer::HasWhereLine(const QStringList &sql)
{
    // Only a line holding nothing but WHERE counts; "WHERE A = 1" on one line does not.
    for (const QString &line : sql) {
        if (upperTrimmed(line) == u"WHERE")
            return true;
    }
    return false;
}

void TdmMergeServer::AddCondition(QStringList &sql, const QString &condition)
{
    // The condition goes to the very end of the lines, so it has to be added before any GROUP BY
    // or ORDER BY.
    if (HasWhereLine(sql)) {
        sql.append(QStringLiteral("AND ") + condition);
    } else {
        sql.append(QStringLiteral("WHERE"));
        sql.append(condition);
    }
}

void TdmMergeServer::MergeManagerPart(QStringList &sql, const QStringList &managerPart, bool withConditions)
{
    QStringList manager;
    // Everything from the first ORDER BY on is left out of the merge.
    for (const QString &line : managerPart) {
        if (upperTrimmed(line).startsWith(u"ORDER BY"))
            break;
        manager.append(line);
    }
    if (withConditions)
        SQLFuncs::MergeWhereClauses(sql, bracketed(manager));
    // The added brackets go into the conditions only; the manager's lines are passed here without
    // them.
    SQLFuncs::CombineSQLs(sql, manager, false);
}

void TdmMergeServer::SetPrepared(const QStringList &sql, const MergeSqlText::MaskedQuery &masked)
{
    ServerQuery &query = MainQuery();
    query.close();
    query.setSql(MergeSqlText::Restore(sql, masked).join(u'\n'));
    for (int i = 0; i < query.params().count(); ++i) {
        Param &param = query.params().at(i);
        const auto bound = m_bound.constFind(param.name().toUpper());
        if (bound == m_bound.constEnd())
            continue;
        // Only a qint64 goes in as a number. A plain int has another type ID and would be sent as
        // text.
        if (bound->typeId() == QMetaType::LongLong)
            param.setAsLargeInt(bound->toLongLong());
        else
            param.setAsString(bound->toString());
    }
    // This follows the loop so that the session's agency replaces any value bound under the same
    // name.
    if (query.findParam(AgencyParam))
        Binder().bindAgency(query.params());
    // A manager's query, merged in, binds the session's agency under its own name.
    if (Param *managerAgency = query.findParam(ManagerAgencyParam))
        managerAgency->setAsLargeInt(Binder().agencyNo());
}

QString TdmMergeServer::MonthColumn() const
{
    return MergeSqlText::MonthColumn(m_mergeDate.isValid() ? m_mergeDate : QDate::currentDate());
}

void TdmMergeServer::OpenMergeQuery()
{
    MainQuery().open(GetDatabaseDM());
}

QString TdmMergeServer::WriteCrossRefRows(const QList<MergeCrossRefRow> &rows)
{
    QList<OwnCrossRefRows::Row> own;
    own.reserve(rows.size());
    for (const MergeCrossRefRow &row : rows)
        own.append(OwnCrossRefRows::Row{row.profileNo, row.profileType, row.passengerNo});
    // Both members change only after Write has returned; if it throws, they keep their former
    // values.
    m_reportID = m_ownCrossRef.Write(QStringLiteral("WriteMergeKeys"), own);
    m_useCrossRef = true;
    return m_reportID;
}

void TdmMergeServer::deleteOwnCrossRef()
{
    if (m_ownCrossRef.Delete(QStringLiteral("DeleteMergeKeys"), m_reportID))
        m_useCrossRef = false;
}
