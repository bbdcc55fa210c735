#include "appserver/remotemethodbinding.h"

#include "appserver/remotesession.h"
#include "platform/exception.h"
#include "remote/remotemethodcatalogue.h"

namespace RemoteMethodBinding {

namespace {

/**
 * A method table entry's call of one declared method on the module of one
 * class. Every entry holds this one type, so that a served method costs no
 * std::function handler of its own.
 */
struct MethodCall
{
    const ServedMethod *method;
    QString className;

    QJsonArray operator()(RemoteSession &session, const RemoteArguments &sent) const
    {
        const ServedMethod::ModuleOf moduleOf = [&]() -> TdmBaseDataSnap & {
            return sessionModule(session, className);
        };
        return method->run(method->declaration, className, moduleOf, sent);
    }
};

/// The JSON path's request of one declared method: one type for every method, as MethodCall.
struct MethodRequest
{
    const ServedMethod *method;

    std::optional<JsonObject> operator()(const JsonRequestTarget &target, const JsonObject &arguments) const
    {
        const QJsonArray positional = method->positional(method->declaration, arguments);
        const QJsonArray answer = target.call(method->name, positional);
        return method->named(method->declaration, target.className() + u'.' + QLatin1String(method->name), answer);
    }
};

} // namespace

TdmBaseDataSnap &sessionModule(RemoteSession &session, const QString &className)
{
    if (className.compare(RemoteMethodTable::sessionMethodsClass(), Qt::CaseInsensitive) == 0)
        return session.methods();
    return session.module(className);
}

void raiseWrongKind(const QString &className, const char *kind)
{
    ServedMethods::raiseWrongKind(className, kind);
}

RemoteMethodEntry tableEntry(const ServedMethod &method, const QString &className)
{
    const QString command = className + u'.' + QLatin1String(method.name);
    if (!method.servedRemotely) {
        return {command, false, [command](RemoteSession &, const RemoteArguments &) -> QJsonArray {
                    RemoteMethodCatalogue::raiseNotServed(command);
                }};
    }
    return {command, method.beforeLogin, MethodCall{&method, className}};
}

JsonRequest jsonRequest(const ServedMethod &method)
{
    if (!method.servedRemotely) {
        const char *requestName = method.requestName;
        return [requestName](const JsonRequestTarget &target, const JsonObject &) -> std::optional<JsonObject> {
            RemoteMethodCatalogue::raiseNotServed(target.className() + u'.' + QLatin1String(requestName));
        };
    }
    return MethodRequest{&method};
}

} // namespace RemoteMethodBinding
