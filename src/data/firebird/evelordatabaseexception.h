#pragma once

#include "platform/exception.h"

#include <QList>

/**
 * Base of every database failure. message() is the database's own text (the
 * lines of its status, without leading dashes); the SQL code and the Firebird
 * error codes are kept apart for callers that react to a particular error,
 * and detail() shows them for the log. A failure raised by this program
 * itself (a bad parameter value, a missing parameter) has no codes.
 */
class EVelorDatabaseException : public Exception
{
public:
    explicit EVelorDatabaseException(const QString &message, int sqlCode = 0,
                                     QList<qint64> gdsCodes = {});

    int sqlCode() const { return m_sqlCode; }
    /// Every error code of the status, outermost first.
    const QList<qint64> &gdsCodes() const { return m_gdsCodes; }
    /// The outermost error code, 0 when there is none.
    qint64 gdsCode() const { return m_gdsCodes.isEmpty() ? 0 : m_gdsCodes.first(); }
    bool hasGdsCode(qint64 code) const { return m_gdsCodes.contains(code); }

private:
    int m_sqlCode;
    QList<qint64> m_gdsCodes;
};

/** A database cannot be opened or used: failed attach or create, wrong database. */
class EVelorDatabaseConnectException : public EVelorDatabaseException
{
public:
    using EVelorDatabaseException::EVelorDatabaseException;
};

/** The server refused the login; retrying with the same login is pointless. */
class EVelorDatabaseConnectInvalidUserNamePasswordException : public EVelorDatabaseConnectException
{
public:
    using EVelorDatabaseConnectException::EVelorDatabaseConnectException;
};

/** The attachment broke while in use (network failure, shutdown); it must be opened again. */
class DatabaseConnectionLostError : public EVelorDatabaseConnectException
{
public:
    using EVelorDatabaseConnectException::EVelorDatabaseConnectException;
};

/** A primary or unique key would be duplicated. */
class DatabaseUniqueKeyError : public EVelorDatabaseException
{
public:
    using EVelorDatabaseException::EVelorDatabaseException;
};

/** Another transaction holds the row (update conflict, deadlock, lock time-out). */
class DatabaseLockConflictError : public EVelorDatabaseException
{
public:
    using EVelorDatabaseException::EVelorDatabaseException;
};

/** The running operation was cancelled from another thread. */
class DatabaseCancelledError : public EVelorDatabaseException
{
public:
    using EVelorDatabaseException::EVelorDatabaseException;
};
