#pragma once

#include "appserver/jsonrequesttable.h"
#include "appserver/remotemethodtable.h"
#include "data/json/jsonutils.h"
#include "remote/remotemethod.h"

#include <QJsonArray>
#include <QString>

#include <tuple>
#include <type_traits>
#include <utility>

class RemoteSession;
class TdmBaseDataSnap;

/**
 * The application server's side of a declared method (RemoteMethod): its
 * entry of the method table, which reads the positional arguments into
 * their C++ types, checks the method's right, runs it on the session's
 * module and answers the result and the var parameters; and its request of
 * the JSON path, which reads the named members, calls that entry and names
 * the answer's values. A method not served remotely gets entries that
 * refuse it as not served.
 */
namespace RemoteMethodBinding {

/// The session's module of `className`: its session methods, or its instance of a hosted module.
TdmBaseDataSnap &sessionModule(RemoteSession &session, const QString &className);
/// Raises that the module of `className` is not a `kind`.
[[noreturn]] void raiseWrongKind(const QString &className, const char *kind);
/// Raises unless the session's login may call a method with `right`; `login` is the method's first argument.
void checkRight(RemoteRight right, const TdmBaseDataSnap &module, qint64 login);
/// The value a JSON request stands for when it leaves out a member whose absent form is `absent`.
JsonValue absentJsonValue(const char *absent);
/// Raises that the server's own answer of `method` on the target's module could not be read (a fault of ours).
[[noreturn]] void raiseBadAnswer(const JsonRequestTarget &target, const char *method);
/// The JSON path's request of a method not served remotely: it refuses the request `requestName` as not served.
JsonRequest notServedRequest(const char *requestName);

template <typename Module>
Module &moduleAs(RemoteSession &session, const QString &className, const char *kind)
{
    auto *typed = dynamic_cast<Module *>(&sessionModule(session, className));
    if (!typed)
        raiseWrongKind(className, kind);
    return *typed;
}

/// The number of leading arguments a call must send: those up to the last one without an absent form.
template <std::size_t N>
qsizetype requiredArguments(const std::array<RemoteArgName, N> &args)
{
    qsizetype required = qsizetype(N);
    while (required > 0 && args[size_t(required - 1)].absent())
        --required;
    return required;
}

/// The first argument when it is a key, else 0.
template <typename Values>
qint64 firstKey(const Values &values)
{
    if constexpr (std::tuple_size_v<Values> > 0) {
        if constexpr (std::is_same_v<std::tuple_element_t<0, Values>, qint64>)
            return std::get<0>(values);
    }
    static_cast<void>(values);
    return 0;
}

template <typename Method, std::size_t... I>
QJsonArray runOnSession(const Method &method, const QString &className, RemoteSession &session,
                        const RemoteArguments &sent, std::index_sequence<I...>)
{
    using Args = typename Method::Arguments;
    using R = typename Method::Result;
    using RemoteMethodDetail::isVar;
    using RemoteMethodDetail::Value;

    sent.expectCount(requiredArguments(method.args), qsizetype(Method::ArgumentCount));
    std::tuple<Value<std::tuple_element_t<I, Args>>...> values{
        sent.value<Value<std::tuple_element_t<I, Args>>>(I, method.args[I].absent())...};
    auto &module = moduleAs<typename Method::ModuleType>(session, className, method.owner());
    if (method.right != RemoteRight::None)
        checkRight(method.right, module, firstKey(values));

    QJsonArray answer;
    if constexpr (std::is_void_v<R>)
        Method::invoke(module, std::get<I>(values)...);
    else
        answer.append(RemoteWire<R>::toChannel(Method::invoke(module, std::get<I>(values)...)));
    [[maybe_unused]] const auto appendVar = [&]<std::size_t Index>(std::integral_constant<std::size_t, Index>) {
        using Declared = std::tuple_element_t<Index, Args>;
        if constexpr (isVar<Declared>)
            answer.append(RemoteWire<Value<Declared>>::toChannel(std::get<Index>(values)));
    };
    (appendVar(std::integral_constant<std::size_t, I>()), ...);
    return answer;
}

/**
 * A method table entry's call of one declared method on the module of one
 * class. Every entry holds this one type, so that only `call` is made per
 * method: a closure per method would make a std::function handler per method.
 */
struct MethodCall
{
    using Call = QJsonArray (*)(const void *method, const QString &className, RemoteSession &session,
                                const RemoteArguments &sent);

    Call call;
    const void *method;
    QString className;

    QJsonArray operator()(RemoteSession &session, const RemoteArguments &sent) const
    {
        return call(method, className, session, sent);
    }
};

template <typename Method>
QJsonArray callMethod(const void *method, const QString &className, RemoteSession &session,
                      const RemoteArguments &sent)
{
    return runOnSession(*static_cast<const Method *>(method), className, session, sent,
                        std::make_index_sequence<Method::ArgumentCount>());
}

/**
 * The method table's entry of the method `name` on the module of `className`,
 * which `call` runs; one that is not served remotely refuses every call.
 */
RemoteMethodEntry methodEntry(const QString &className, const char *name, bool servedRemotely, bool beforeLogin,
                              MethodCall::Call call, const void *method);

/// The method table's entry of `method` on the module of `className`.
template <typename Method>
RemoteMethodEntry tableEntry(const Method &method, const QString &className)
{
    return methodEntry(className, method.name, method.servedRemotely(), method.beforeLogin, &callMethod<Method>,
                       &method);
}

template <typename T>
QJsonValue jsonArgument(const JsonObject &arguments, const RemoteArgName &name)
{
    const JsonValue *value = GetJSONPairValue(arguments, QLatin1String(name.name()));
    if (value && !value->isUndefined())
        return RemoteWire<T>::toChannel(RemoteWire<T>::fromJson(*value));
    return RemoteWire<T>::toChannel(RemoteWire<T>::fromJson(name.absent() ? absentJsonValue(name.absent())
                                                                             : JsonValue()));
}

template <typename T>
JsonValue jsonAnswer(const JsonRequestTarget &target, const char *method, const QJsonValue &value)
{
    const char *expected = "";
    const std::optional<T> read = RemoteWire<T>::fromChannel(value, expected);
    if (!read)
        raiseBadAnswer(target, method);
    return RemoteWire<T>::toJson(*read);
}

template <typename Method, std::size_t... I>
std::optional<JsonObject> answerJson(const Method &method, const JsonRequestTarget &target,
                                     const JsonObject &arguments, std::index_sequence<I...>)
{
    using Args = typename Method::Arguments;
    using R = typename Method::Result;
    using RemoteMethodDetail::isVar;
    using RemoteMethodDetail::Value;

    const QJsonArray positional{jsonArgument<Value<std::tuple_element_t<I, Args>>>(arguments, method.args[I])...};
    const QJsonArray answer = target.call(method.name, positional);
    JsonObject named;
    qsizetype slot = 0;
    if constexpr (!std::is_void_v<R>)
        named.append(QLatin1String(method.jsonResult), jsonAnswer<R>(target, method.name, answer.at(slot++)));
    [[maybe_unused]] const auto appendVar = [&]<std::size_t Index>(std::integral_constant<std::size_t, Index>) {
        using Declared = std::tuple_element_t<Index, Args>;
        if constexpr (isVar<Declared>) {
            named.append(QLatin1String(method.args[Index].name()),
                         jsonAnswer<Value<Declared>>(target, method.name, answer.at(slot++)));
        }
    };
    (appendVar(std::integral_constant<std::size_t, I>()), ...);
    return named;
}

/// The JSON path's request of one declared method: one type for every method, as MethodCall.
struct MethodRequest
{
    using Answer = std::optional<JsonObject> (*)(const void *method, const JsonRequestTarget &target,
                                                 const JsonObject &arguments);

    Answer answer;
    const void *method;

    std::optional<JsonObject> operator()(const JsonRequestTarget &target, const JsonObject &arguments) const
    {
        return answer(method, target, arguments);
    }
};

template <typename Method>
std::optional<JsonObject> answerMethod(const void *method, const JsonRequestTarget &target,
                                       const JsonObject &arguments)
{
    return answerJson(*static_cast<const Method *>(method), target, arguments,
                      std::make_index_sequence<Method::ArgumentCount>());
}

/// The JSON path's request of `method`, answered through the method table's entry.
template <typename Method>
JsonRequest jsonRequest(const Method &method)
{
    if (!method.servedRemotely())
        return notServedRequest(method.requestName());
    return MethodRequest{&answerMethod<Method>, &method};
}

/// The class a method of `set` runs on: its own, or `sharedClass` for a shared set.
template <typename Method>
QString classOf(const Method &method, const QString &sharedClass)
{
    return method.className ? QString::fromLatin1(method.className) : sharedClass;
}

/// Adds every method of `set` to the method table, on `sharedClass` when the set is shared.
template <typename Set>
void bindSet(RemoteMethodTable &table, const Set &set, const QString &sharedClass)
{
    set.forEach([&](const auto &method) { table.add(tableEntry(method, classOf(method, sharedClass))); });
}

/// Adds the JSON path's request of every method of `set`, on `sharedClass` when the set is shared.
template <typename Set>
void addSetRequests(JsonRequestTable &table, const Set &set, const QString &sharedClass)
{
    set.forEach([&](const auto &method) {
        table.add(classOf(method, sharedClass), method.requestName(), jsonRequest(method));
    });
}

} // namespace RemoteMethodBinding
