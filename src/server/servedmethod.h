#pragma once

#include "data/json/jsonutils.h"
#include "remote/remotearguments.h"
#include "remote/remotemethod.h"

#include <QJsonArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

class TdmBaseDataSnap;

/**
 * One declared method (RemoteMethod) as the application server serves it,
 * in a form that names no module type: what the declaration says, and the
 * three steps made from it (reading a call's positional arguments and
 * running it on a module, turning a JSON request's members into those
 * arguments, and naming the values of an answer). Made by
 * ServedMethods::of; the declaration it points at lives as long as the program.
 */
struct ServedMethod
{
    /// The session's module a call runs on, looked up only once the arguments were read.
    using ModuleOf = std::function<TdmBaseDataSnap &()>;
    using Run = QJsonArray (*)(const void *declaration, const QString &className, const ModuleOf &moduleOf,
                               const RemoteArguments &sent);
    using Positional = QJsonArray (*)(const void *declaration, const JsonObject &arguments);
    using Named = JsonObject (*)(const void *declaration, const QString &command, const QJsonArray &answer);

    /// The server class the declaration names; null for a method of a shared set.
    const char *className = nullptr;
    const char *name = nullptr;
    /// The class that owns the method in the catalogue: its server class, or its shared set's base.
    const char *owner = nullptr;
    /// The request's name on the JSON path.
    const char *requestName = nullptr;
    bool servedRemotely = true;
    bool beforeLogin = false;
    bool writes = false;
    RemoteRight right = RemoteRight::None;

    const void *declaration = nullptr;
    Run run = nullptr;
    Positional positional = nullptr;
    Named named = nullptr;

    /// The class a call runs on: its own, or `sharedClass` for a method of a shared set.
    QString classOn(const QString &sharedClass) const
    {
        return className ? QString::fromLatin1(className) : sharedClass;
    }
};

namespace ServedMethods {

/// Raises that the module of `className` is not a `kind`.
[[noreturn]] void raiseWrongKind(const QString &className, const char *kind);
/// Raises unless the session's login may call a method with `right`; `login` is the method's first argument.
void checkRight(RemoteRight right, const TdmBaseDataSnap &module, qint64 login);
/// The value a JSON request stands for when it leaves out a member whose absent form is `absent`.
JsonValue absentJsonValue(const char *absent);
/// Raises that the server's own answer of `command` could not be read (a fault of ours).
[[noreturn]] void raiseBadAnswer(const QString &command);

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
QJsonArray runOn(const Method &method, const QString &className, const ServedMethod::ModuleOf &moduleOf,
                 const RemoteArguments &sent, std::index_sequence<I...>)
{
    using Args = typename Method::Arguments;
    using R = typename Method::Result;
    using RemoteMethodDetail::isVar;
    using RemoteMethodDetail::Value;

    sent.expectCount(requiredArguments(method.args), qsizetype(Method::ArgumentCount));
    std::tuple<Value<std::tuple_element_t<I, Args>>...> values{
        sent.value<Value<std::tuple_element_t<I, Args>>>(I, method.args[I].absent())...};
    auto *module = dynamic_cast<typename Method::ModuleType *>(&moduleOf());
    if (!module)
        raiseWrongKind(className, method.owner());
    if (method.right != RemoteRight::None)
        checkRight(method.right, *module, firstKey(values));

    QJsonArray answer;
    if constexpr (std::is_void_v<R>)
        Method::invoke(*module, std::get<I>(values)...);
    else
        answer.append(RemoteWire<R>::toChannel(Method::invoke(*module, std::get<I>(values)...)));
    [[maybe_unused]] const auto appendVar = [&]<std::size_t Index>(std::integral_constant<std::size_t, Index>) {
        using Declared = std::tuple_element_t<Index, Args>;
        if constexpr (isVar<Declared>)
            answer.append(RemoteWire<Value<Declared>>::toChannel(std::get<Index>(values)));
    };
    (appendVar(std::integral_constant<std::size_t, I>()), ...);
    return answer;
}

template <typename Method>
QJsonArray run(const void *declaration, const QString &className, const ServedMethod::ModuleOf &moduleOf,
               const RemoteArguments &sent)
{
    return runOn(*static_cast<const Method *>(declaration), className, moduleOf, sent,
                 std::make_index_sequence<Method::ArgumentCount>());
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

template <typename Method, std::size_t... I>
QJsonArray positionalOf(const Method &method, const JsonObject &arguments, std::index_sequence<I...>)
{
    using Args = typename Method::Arguments;
    using RemoteMethodDetail::Value;
    return QJsonArray{jsonArgument<Value<std::tuple_element_t<I, Args>>>(arguments, method.args[I])...};
}

template <typename Method>
QJsonArray positional(const void *declaration, const JsonObject &arguments)
{
    return positionalOf(*static_cast<const Method *>(declaration), arguments,
                        std::make_index_sequence<Method::ArgumentCount>());
}

template <typename T>
JsonValue jsonAnswer(const QString &command, const QJsonValue &value)
{
    const char *expected = "";
    const std::optional<T> read = RemoteWire<T>::fromChannel(value, expected);
    if (!read)
        raiseBadAnswer(command);
    return RemoteWire<T>::toJson(*read);
}

template <typename Method, std::size_t... I>
JsonObject namedOf(const Method &method, const QString &command, const QJsonArray &answer, std::index_sequence<I...>)
{
    using Args = typename Method::Arguments;
    using R = typename Method::Result;
    using RemoteMethodDetail::isVar;
    using RemoteMethodDetail::Value;

    JsonObject named;
    qsizetype slot = 0;
    if constexpr (!std::is_void_v<R>)
        named.append(QLatin1String(method.jsonResult), jsonAnswer<R>(command, answer.at(slot++)));
    [[maybe_unused]] const auto appendVar = [&]<std::size_t Index>(std::integral_constant<std::size_t, Index>) {
        using Declared = std::tuple_element_t<Index, Args>;
        if constexpr (isVar<Declared>) {
            named.append(QLatin1String(method.args[Index].name()),
                         jsonAnswer<Value<Declared>>(command, answer.at(slot++)));
        }
    };
    (appendVar(std::integral_constant<std::size_t, I>()), ...);
    return named;
}

template <typename Method>
JsonObject named(const void *declaration, const QString &command, const QJsonArray &answer)
{
    return namedOf(*static_cast<const Method *>(declaration), command, answer,
                   std::make_index_sequence<Method::ArgumentCount>());
}

/// The served form of the declared `method`.
template <typename Method>
ServedMethod of(const Method &method)
{
    return ServedMethod{method.className, method.name,    method.owner(),  method.requestName(),
                        method.servedRemotely(), method.beforeLogin, method.writes, method.right,
                        &method,          &run<Method>,   &positional<Method>, &named<Method>};
}

/// The served forms of every method of `set`, in order.
template <typename... Methods>
std::vector<ServedMethod> listOf(const RemoteMethodSet<Methods...> &set)
{
    std::vector<ServedMethod> methods;
    methods.reserve(set.size());
    set.forEach([&methods](const auto &method) { methods.push_back(of(method)); });
    return methods;
}

} // namespace ServedMethods
