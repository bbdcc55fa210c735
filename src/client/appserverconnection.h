#pragma once

#include "platform/exception.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <functional>

/**
 * A socket failure of the remote channel. errorCode() is the POSIX errno of
 * the failure (ECONNREFUSED, ECONNRESET, ...), so callers can tell a lost
 * connection from other failures without parsing the message.
 */
class ESocketError : public Exception
{
public:
    ESocketError(int errorCode, QString message, QString detail = {});

    int errorCode() const noexcept { return m_errorCode; }

private:
    int m_errorCode;
};

/// Answers one call the server makes back on a callback channel.
using AppServerCallback = std::function<QJsonValue(const QJsonValue &argument)>;

/**
 * The remote-procedure channel to one application server, as the connection
 * manager drives it: opened with the manager's connection parameters, closed
 * at disconnect, and handed to the client modules' proxies. The TCP frame
 * transport implements it; tests put a fake in its place.
 *
 * Parameters are "NAME=value" lines; the manager sets HOSTNAME, PORT,
 * DSAUTHENTICATIONUSER and CONNECTTIMEOUT (milliseconds) before each Open.
 * Callback channels follow the host and port of the last Open.
 */
class AppServerConnection
{
public:
    virtual ~AppServerConnection() = default;

    /// Connects; throws Exception (ESocketError for socket failures) when it cannot.
    virtual void Open(const QStringList &params) = 0;
    /// Closes the channel; closing a closed channel does nothing.
    virtual void Close() = 0;

    /// Registers `callback` under `callbackName` on the query-status callback
    /// channel, identified to the server by `managerId`; throws on failure.
    virtual void RegisterCallback(const QString &managerId, const QString &callbackName,
                                  AppServerCallback callback) = 0;
    virtual void UnregisterCallback(const QString &callbackName) = 0;

    /**
     * Calls `moduleMethod` ("Module.Method") with positional arguments and
     * answers the server's result array: the method's result first, then its
     * var and out parameters in order. Throws ESocketError when the channel
     * fails and Exception with the server's message when the method raised.
     */
    virtual QJsonArray Call(const QString &moduleMethod, const QJsonArray &args)
    {
        Q_UNUSED(args);
        throw Exception(QStringLiteral("The remote channel cannot call %1.").arg(moduleMethod));
    }
};
