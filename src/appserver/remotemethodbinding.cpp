#include "appserver/remotemethodbinding.h"

#include "appserver/remotesession.h"
#include "data/tbasedatabasedatamodule.h"
#include "platform/exception.h"

#include <QCoreApplication>

#include <stdexcept>
#include <string>

namespace RemoteMethodBinding {

TdmBaseDataSnap &sessionModule(RemoteSession &session, const QString &className)
{
    if (className.compare(RemoteMethodTable::sessionMethodsClass(), Qt::CaseInsensitive) == 0)
        return session.methods();
    return session.module(className);
}

void raiseWrongKind(const QString &className, const char *kind)
{
    throw Exception(className + QStringLiteral(" is not ") + QLatin1String(kind));
}

void checkRight(RemoteRight right, const TdmBaseDataSnap &module, qint64 login)
{
    switch (right) {
    case RemoteRight::None:
        return;
    case RemoteRight::OwnLoginOrAdministrator: {
        const TBaseDatabaseDataModule *session = module.DatabaseDM();
        const int level = session ? session->UserAuthorization() : -1;
        if (!session || (login != session->UserProfileNo() && level != 0 && level != 2))
            throw Exception(QStringLiteral("Insufficient permission to check another user's password"));
        return;
    }
    }
}

JsonValue absentJsonValue(const char *absent)
{
    JsonValue value;
    if (!parseJson(QString::fromLatin1(absent), value))
        throw std::logic_error(std::string("not a JSON value: ") + absent);
    return value;
}

void raiseBadAnswer(const JsonRequestTarget &target, const char *method)
{
    throw Exception(QCoreApplication::translate("RemoteMethodBinding", "The answer of %1 cannot be read.")
                        .arg(target.className() + u'.' + QLatin1String(method)));
}

RemoteMethodEntry methodEntry(const QString &className, const char *name, bool servedRemotely, bool beforeLogin,
                              MethodCall::Call call, const void *method)
{
    const QString command = className + u'.' + QLatin1String(name);
    if (!servedRemotely) {
        return {command, false, [command](RemoteSession &, const RemoteArguments &) -> QJsonArray {
                    RemoteMethodCatalogue::raiseNotServed(command);
                }};
    }
    return {command, beforeLogin, MethodCall{call, method, className}};
}

JsonRequest notServedRequest(const char *requestName)
{
    return [requestName](const JsonRequestTarget &target, const JsonObject &) -> std::optional<JsonObject> {
        RemoteMethodCatalogue::raiseNotServed(target.className() + u'.' + QLatin1String(requestName));
    };
}

} // namespace RemoteMethodBinding
