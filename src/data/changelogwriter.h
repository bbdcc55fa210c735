#pragma once

#include <QString>

class SessionConnection;
class SessionIdentity;

/**
 * Writes the session's change-log rows (CHANGELOG) on its connection, with
 * its agency and user.
 */
class ChangeLogWriter
{
public:
    ChangeLogWriter(SessionConnection &connection, const SessionIdentity &identity);

    /// One change-log row (recNo -1 writes NULL); `userID` empty writes the session's user.
    void LogMsg(const QString &tableName, const QString &logAction, qint64 recNo, const QString &description,
                const QString &fieldName, const QString &oldValue, const QString &newValue,
                const QString &userID = {});
    /// A change-log row of table "System"; serialised across sessions on InterBase/Firebird.
    void LogSystemEvent(const QString &logAction, const QString &description, qint64 recNo,
                        const QString &userID = {});

private:
    SessionConnection &m_connection;
    const SessionIdentity &m_identity;
};
