#include "remote/remoteerror.h"

#include "remote/remoteframe.h"

#include "data/firebird/evelordatabaseexception.h"

namespace RemoteError {

namespace {

const QString SessionClass = QStringLiteral("ERemoteSessionException");
// A caller tells a row held by another user from other failures by class.
const QString LockConflictClass = QStringLiteral("DatabaseLockConflictError");
// A write refused because the database connection broke under it: the caller saves again.
const QString ConnectionLostClass = QStringLiteral("DatabaseConnectionLostError");

} // namespace

QJsonObject frameOf(qint64 id, const std::exception &error)
{
    const auto *own = dynamic_cast<const Exception *>(&error);
    const QString message = own ? own->message() : QString::fromUtf8(error.what());
    QString errorClass;
    if (dynamic_cast<const ERemoteSessionException *>(&error))
        errorClass = SessionClass;
    else if (dynamic_cast<const DatabaseLockConflictError *>(&error))
        errorClass = LockConflictClass;
    else if (dynamic_cast<const DatabaseConnectionLostError *>(&error))
        errorClass = ConnectionLostClass;
    return RemoteFrame::error(id, message, errorClass);
}

void raise(const QJsonObject &errorFrame)
{
    const QString message = errorFrame.value(QStringLiteral("message")).toString();
    const QString errorClass = errorFrame.value(QStringLiteral("class")).toString();
    if (errorClass == SessionClass)
        throw ERemoteSessionException(message);
    if (errorClass == LockConflictClass)
        throw DatabaseLockConflictError(message);
    if (errorClass == ConnectionLostClass)
        throw DatabaseConnectionLostError(message);
    throw Exception(message);
}

} // namespace RemoteError
