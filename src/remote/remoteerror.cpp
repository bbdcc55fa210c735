#include "remote/remoteerror.h"

#include "remote/remoteframe.h"

namespace RemoteError {

namespace {

const QString SessionClass = QStringLiteral("ERemoteSessionException");

} // namespace

QJsonObject frameOf(qint64 id, const std::exception &error)
{
    const auto *own = dynamic_cast<const Exception *>(&error);
    const QString message = own ? own->message() : QString::fromUtf8(error.what());
    const QString errorClass = dynamic_cast<const ERemoteSessionException *>(&error) ? SessionClass : QString();
    return RemoteFrame::error(id, message, errorClass);
}

void raise(const QJsonObject &errorFrame)
{
    const QString message = errorFrame.value(QStringLiteral("message")).toString();
    if (errorFrame.value(QStringLiteral("class")).toString() == SessionClass)
        throw ERemoteSessionException(message);
    throw Exception(message);
}

} // namespace RemoteError
