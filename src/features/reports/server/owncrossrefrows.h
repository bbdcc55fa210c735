#pragma once

#include <QList>
#include <QString>

#include <functional>

class ServerQuery;
class TdmBaseDataSnap;

/**
 * The cross-reference rows a server module writes for the records of its own
 * run: Write() removes the module's earlier rows, takes a new report ID
 * (purging what others left behind) and inserts the rows, all in one
 * transaction of the module's session; Delete() removes them again, as the
 * module must at the latest when it goes. A failure rolls its transaction
 * back, is told to the module's failure handler and is raised again.
 */
class OwnCrossRefRows
{
public:
    struct Row
    {
        qint64 key = 0;
        /// The profile's type code; empty where the report does not keep it.
        QString typeCode;
        /// The traveler, -1 for none.
        qint64 passenger = -1;
    };

    using FailureHandler = std::function<void(const QString &message)>;

    OwnCrossRefRows(TdmBaseDataSnap &module, ServerQuery &write, FailureHandler onFailure)
        : m_module(module)
        , m_write(write)
        , m_onFailure(std::move(onFailure))
    {
    }

    /// Answers the new report ID; `action` names the transaction.
    QString Write(const QString &action, const QList<Row> &rows);
    /**
     * Does nothing when no rows are kept or the module has no session. Answers
     * whether `reportInUse` named the rows deleted, and then empties it.
     */
    bool Delete(const QString &action, QString &reportInUse);
    /// The report ID of the rows kept; empty when there are none.
    const QString &ReportID() const { return m_reportID; }

private:
    void inTransaction(const QString &action, const std::function<void()> &work);
    void deleteKept();

    TdmBaseDataSnap &m_module;
    ServerQuery &m_write;
    FailureHandler m_onFailure;
    QString m_reportID;
};
