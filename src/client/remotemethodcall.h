#pragma once

#include "client/appserverconnection.h"
#include "client/restmethodcall.h"
#include "data/json/jsonutils.h"
#include "remote/remotemethod.h"

#include <QJsonArray>
#include <QString>

#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

class TDMAppServerClient;

/**
 * The calling side of a declared method (RemoteMethod) on the two remote
 * paths: the arguments in their wire forms, the answer read back into the
 * result and the var parameters. Client modules reach these through
 * TDMBaseLocalDatasnap::call, which picks the path.
 */
namespace RemoteMethodCall {

/// A value the caller hands for a parameter of declared type `Declared`.
template <typename Declared, typename Given>
concept FitsParameter =
    (RemoteMethodDetail::isVar<Declared> && std::is_same_v<Given, RemoteMethodDetail::Value<Declared> &>)
    || (!RemoteMethodDetail::isVar<Declared>
        && requires(Given &&given) { RemoteMethodDetail::Value<Declared>{std::forward<Given>(given)}; });

/// True when every given argument fits its declared parameter: a var parameter takes a
/// variable of exactly its type, any other a value that converts without narrowing.
template <typename Declared, typename... Given>
inline constexpr bool fitsParameters = false;
template <typename... Declared, typename... Given>
    requires(sizeof...(Declared) == sizeof...(Given))
inline constexpr bool fitsParameters<std::tuple<Declared...>, Given...> = (FitsParameter<Declared, Given> && ...);

/// The answer of `command`, checked to hold `values` values; a procedure's answer may lead with an empty slot.
QJsonArray checkedAnswer(const QString &command, QJsonArray answer, bool hasResult, qsizetype varCount);
/// Raises that the answer's value for `what` is not what `expected` names.
[[noreturn]] void raiseUnreadable(const QString &command, const QString &what, const char *expected);

template <typename T>
T readAnswer(const QString &command, const QJsonValue &value, const QString &what)
{
    const char *expected = "";
    std::optional<T> read = RemoteWire<T>::fromChannel(value, expected);
    if (!read)
        raiseUnreadable(command, what, expected);
    return std::move(*read);
}

template <typename T>
T readMember(const JsonObject &answer, const char *name)
{
    const JsonValue *value = GetJSONPairValue(answer, QLatin1String(name));
    return RemoteWire<T>::fromJson(value ? *value : JsonValue());
}

/// Hands a var parameter's answer to the caller's variable; the other arguments keep their values.
template <typename Given, typename T>
void storeVar(Given &given, std::optional<T> &answer)
{
    if constexpr (std::is_same_v<std::remove_cv_t<Given>, T> && !std::is_const_v<Given>) {
        if (answer)
            given = std::move(*answer);
    }
}

template <typename Method, std::size_t... I, typename... Given>
typename Method::Result channelCall(const Method &method, AppServerConnection &connection, const QString &command,
                                    std::index_sequence<I...>, Given &...given)
{
    using Args = typename Method::Arguments;
    using R = typename Method::Result;
    using RemoteMethodDetail::isVar;
    using RemoteMethodDetail::Value;

    QJsonArray sent;
    (sent.append(RemoteWire<Value<std::tuple_element_t<I, Args>>>::toChannel(
         Value<std::tuple_element_t<I, Args>>(given))),
     ...);
    constexpr qsizetype varCount = (qsizetype(0) + ... + (isVar<std::tuple_element_t<I, Args>> ? 1 : 0));
    const QJsonArray answer = checkedAnswer(command, connection.Call(command, sent), !std::is_void_v<R>, varCount);

    // Every value is read before any is stored, so a malformed answer leaves the caller's variables alone.
    qsizetype slot = std::is_void_v<R> ? 0 : 1;
    std::tuple<std::optional<Value<std::tuple_element_t<I, Args>>>...> written;
    [[maybe_unused]] const auto readVar = [&]<std::size_t Index>(std::integral_constant<std::size_t, Index>) {
        using Declared = std::tuple_element_t<Index, Args>;
        if constexpr (isVar<Declared>) {
            std::get<Index>(written) = readAnswer<Value<Declared>>(command, answer.at(slot++),
                                                                   QLatin1String(method.args[Index].name()));
        }
    };
    (readVar(std::integral_constant<std::size_t, I>()), ...);
    if constexpr (std::is_void_v<R>) {
        ((isVar<std::tuple_element_t<I, Args>> ? void(storeVar(given, std::get<I>(written))) : void()), ...);
    } else {
        R result = readAnswer<R>(command, answer.at(0), QStringLiteral("the result"));
        ((isVar<std::tuple_element_t<I, Args>> ? void(storeVar(given, std::get<I>(written))) : void()), ...);
        return result;
    }
}

template <typename Method, std::size_t... I, typename... Given>
typename Method::Result jsonCall(const Method &method, TDMAppServerClient &manager, const QString &className,
                                 std::index_sequence<I...>, Given &...given)
{
    using Args = typename Method::Arguments;
    using R = typename Method::Result;
    using RemoteMethodDetail::isVar;
    using RemoteMethodDetail::Value;

    // Var parameters travel both ways, as on the channel.
    JsonObject body;
    (body.append(QLatin1String(method.args[I].name()),
                 RemoteWire<Value<std::tuple_element_t<I, Args>>>::toJson(Value<std::tuple_element_t<I, Args>>(given))),
     ...);
    const JsonObject answer =
        CallRESTMethod(manager, className, QLatin1String(method.requestName()), std::move(body));

    std::tuple<std::optional<Value<std::tuple_element_t<I, Args>>>...> written;
    [[maybe_unused]] const auto readVar = [&]<std::size_t Index>(std::integral_constant<std::size_t, Index>) {
        using Declared = std::tuple_element_t<Index, Args>;
        if constexpr (isVar<Declared>)
            std::get<Index>(written) = readMember<Value<Declared>>(answer, method.args[Index].name());
    };
    (readVar(std::integral_constant<std::size_t, I>()), ...);
    if constexpr (std::is_void_v<R>) {
        ((isVar<std::tuple_element_t<I, Args>> ? void(storeVar(given, std::get<I>(written))) : void()), ...);
    } else {
        R result = readMember<R>(answer, method.jsonResult);
        ((isVar<std::tuple_element_t<I, Args>> ? void(storeVar(given, std::get<I>(written))) : void()), ...);
        return result;
    }
}

/// Calls `method` of `className` on the remote-procedure channel.
template <typename Method, typename... Given>
typename Method::Result overChannel(const Method &method, AppServerConnection &connection, const QString &className,
                                    Given &...given)
{
    return channelCall(method, connection, className + u'.' + QLatin1String(method.name),
                       std::index_sequence_for<Given...>(), given...);
}

/// Calls `method` of `className` on the JSON path.
template <typename Method, typename... Given>
typename Method::Result overJson(const Method &method, TDMAppServerClient &manager, const QString &className,
                                 Given &...given)
{
    return jsonCall(method, manager, className, std::index_sequence_for<Given...>(), given...);
}

} // namespace RemoteMethodCall
