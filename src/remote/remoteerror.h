#pragma once

#include "platform/exception.h"

#include <QJsonObject>

#include <exception>

/// A remote call refused because the caller may not make it (no login, a foreign session).
class ERemoteSessionException : public Exception
{
public:
    using Exception::Exception;
};

/**
 * The error form of the remote-procedure channel: a failed call is answered
 * by an "error" frame carrying the failure's message and, for the failures a
 * client tells apart, the name of their class. The server makes the frame,
 * the client raises the class again from it.
 */
namespace RemoteError {

/// The error frame answering call `id` with `error`.
QJsonObject frameOf(qint64 id, const std::exception &error);

/// Raises what `errorFrame` stands for: its class when it names one of ours, else Exception, with its message.
[[noreturn]] void raise(const QJsonObject &errorFrame);

} // namespace RemoteError
