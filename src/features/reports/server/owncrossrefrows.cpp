/*
 * Keeps one report's rows at a time for a module: a successful Write replaces the earlier set, and
 * Delete ends it. Both run their statements through inTransaction on the shared m_write query, and
 * m_reportID records whose rows are in the table.
 */
#include "features/reports/server/owncrossrefrows.h"

#include "features/reports/server/crossrefrows.h"
#include "platform/exception.h"
#include "server/serverquery.h"
#include "server/tdmbasedatasnap.h"

QString OwnCrossRefRows::Write(const QString &action, const QList<Row> &rows)
{
    QString reportID;
    inTransaction(action, [&] {
        deleteKept();
        m_write.setSql(CrossRefRows::PurgeSql());
        m_write.execute(m_module.GetDatabaseDM());
        reportID = CrossRefRows::NewReportID(m_module.GetDatabaseDM());
        // The delete and the purge used the same query before this. The insert text is set once,
        // and each row only rebinds its parameters.
        m_write.setSql(CrossRefRows::InsertSql());
        for (const Row &row : rows) {
            CrossRefRows::BindRow(m_write, reportID, row.key, row.typeCode, row.passenger);
            m_write.execute(m_module.GetDatabaseDM());
        }
    });
    // Set only after the commit. If an insert fails, the rollback brings the earlier rows back and
    // m_reportID still names them.
    m_reportID = reportID;
    return reportID;
}

bool OwnCrossRefRows::Delete(const QString &action, QString &reportInUse)
{
    if (m_reportID.isEmpty() || !m_module.DatabaseDM())
        return false;
    inTransaction(action, [this] { deleteKept(); });
    // Compared before m_reportID is cleared, and after the deletion, so a failed deletion leaves
    // both IDs as they were.
    const bool inUse = reportInUse == m_reportID;
    if (inUse)
        reportInUse.clear();
    m_reportID.clear();
    return inUse;
}

void OwnCrossRefRows::deleteKept()
{
    if (m_reportID.isEmpty())
        return;
    m_write.setSql(CrossRefRows::DeleteSql());
    m_write.paramByName(QStringLiteral("LOGINNAME")).setAsString(m_reportID);
    m_write.execute(m_module.GetDatabaseDM());
}

void OwnCrossRefRows::inTransaction(const QString &action, const std::function<void()> &work)
{
    m_module.StartTransaction(action);
    try {
        work();
    } catch (const std::exception &error) {
        m_module.RollbackTransaction(action);
        if (m_onFailure)
            m_onFailure(messageOf(error));
        throw;
    }
    m_module.CommitTransaction(action);
}
