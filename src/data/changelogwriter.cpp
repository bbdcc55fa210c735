/*
 * Passes change-log rows to the database connection that SessionConnection lends for the length of
 * one callback. LogSystemEvent fills in the table name "System" and goes on through LogMsg; when
 * the session's database type is InterBase it first takes one lock shared by the whole process.
 */
#include "data/changelogwriter.h"

#include "data/sessionconnection.h"
#include "data/sessionidentity.h"

#include <mutex>

namespace {

// Session events of all sessions write their change-log rows one at a time on InterBase/Firebird.
std::mutex &systemEventLock()
{
    // A function-local static is built once, on first use, even when several threads arrive here
    // together.
    static std::mutex lock;
    return lock;
}

} // namespace

ChangeLogWriter::ChangeLogWriter(SessionConnection &connection, const SessionIdentity &identity)
    : m_connection(connection)
    , m_identity(identity)
{
}

void ChangeLogWriter::LogMsg(const QString &tableName, const QString &logAction, qint64 recNo,
                             const QString &description, const QString &fieldName, const QString &oldValue,
                             const QString &newValue, const QString &userID)
{
    m_connection.WithConnection(QStringLiteral("LogMsg"), [&](TDMBaseDatabaseConnection &connection) {
        connection.LogMsg(tableName, logAction, recNo, description, fieldName, oldValue, newValue, userID);
    });
}

void ChangeLogWriter::LogSystemEvent(const QString &logAction, const QString &description, qint64 recNo,
                                     const QString &userID)
{
    const QString table = QStringLiteral("System");
    if (m_identity.DBType() != TDatabaseInfo::DBTypeInterbase) {
        LogMsg(table, logAction, recNo, description, {}, {}, {}, userID);
        return;
    }
    // Held until LogMsg has returned, so one event's write ends before the next session's begins.
    const std::lock_guard lock(systemEventLock());
    LogMsg(table, logAction, recNo, description, {}, {}, {}, userID);
}
