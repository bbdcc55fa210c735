#pragma once

#include "remote/remotemethodcatalogue.h"
#include "remote/remotewire.h"

#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

/// What a session needs, besides its login, to call a served method remotely.
enum class RemoteRight : quint8 {
    None,
    /// The first argument names a login (its key): only that login itself or an administrator may call.
    OwnLoginOrAdministrator,
};

/// Where a declared method is answered.
enum class RemoteServed : quint8 {
    /// In process, on the remote-procedure channel and on the JSON path.
    Everywhere,
    /// In process only: both remote paths refuse it as not served.
    InProcessOnly,
};

/// Whether a call whose connection was lost may be sent again after the reconnect.
enum class RemoteRepeat : quint8 {
    /// Reads, and writes that give the same rows when repeated.
    Safe,
    /// A write that must not happen twice.
    Never,
};

/// The wire name of one argument, and what stands for it when a caller leaves it out.
class RemoteArgName
{
public:
    constexpr RemoteArgName(const char *name, const char *absent = nullptr)
        : m_name(name)
        , m_absent(absent)
    {
    }

    constexpr const char *name() const { return m_name; }
    /// JSON text of the value a call without the argument stands for; null when it must be sent.
    constexpr const char *absent() const { return m_absent; }

private:
    const char *m_name;
    const char *m_absent;
};

namespace RemoteMethodDetail {

/// What the declared target is: a member function (of the module or a base), or a function.
template <typename F>
struct Target;

template <typename C, typename R, typename... A>
struct Target<R (C::*)(A...)>
{
    using Class = C;
    using Result = R;
    using Params = std::tuple<A...>;
    static constexpr bool member = true;
};
template <typename C, typename R, typename... A>
struct Target<R (C::*)(A...) const> : Target<R (C::*)(A...)>
{
};
template <typename C, typename R, typename... A>
struct Target<R (C::*)(A...) noexcept> : Target<R (C::*)(A...)>
{
};
template <typename C, typename R, typename... A>
struct Target<R (C::*)(A...) const noexcept> : Target<R (C::*)(A...)>
{
};
template <typename R, typename... A>
struct Target<R (*)(A...)>
{
    using Class = void;
    using Result = R;
    using Params = std::tuple<A...>;
    static constexpr bool member = false;
};
template <typename R, typename... A>
struct Target<R (*)(A...) noexcept> : Target<R (*)(A...)>
{
};

/// A var parameter: a non-const reference, sent and replaced by the server's value.
template <typename T>
inline constexpr bool isVar = std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>;

template <typename T>
using Value = std::remove_cvref_t<T>;

/// What the catalogue keeps of one declared argument's type, known when the program is compiled.
struct ParamShape
{
    RemoteType type;
    bool isVar;
};

/**
 * A declared method's row of the method catalogue, made from what its
 * declaration knows at compile time: one function for every declaration, so
 * that a header declaring methods costs its includers no code per method.
 */
RemoteMethodInfo describe(const char *name, const char *owner, bool servedRemotely, const RemoteArgName *args,
                          const ParamShape *params, std::size_t count, std::optional<RemoteType> result);

} // namespace RemoteMethodDetail

/**
 * One method a workstation may call on the application server, declared
 * once: `Module` is the server module class it runs on, `Signature` its C++
 * types (a non-const reference is a var parameter, written back by the
 * server), and `Target` what it calls there: a member function of `Module`
 * (or of a base) with exactly those parameter types, a function taking
 * `Module &` and then those parameters, or a static function taking them.
 *
 * Written with designated initializers, in this order:
 *
 *     inline constexpr RemoteMethod<TdmServerBank, qint64(qint64), &TdmServerBank::GetNewCheckNo> GetNewCheckNo{
 *         .className = "TdmServerBank", .name = "GetNewCheckNo", .args = {"BankNo"}};
 *
 * The declaration makes the client module's call (TDMBaseLocalDatasnap::call),
 * the application server's binding on the channel and its answer on the JSON
 * path, and the method's row of the method catalogue (RemoteMethodDeclarations).
 */
template <typename Module, typename Signature, auto TargetFunction>
struct RemoteMethod;

template <typename Module, typename R, typename... Args, auto TargetFunction>
struct RemoteMethod<Module, R(Args...), TargetFunction>
{
    using ModuleType = Module;
    using Result = R;
    using Arguments = std::tuple<Args...>;
    static constexpr std::size_t ArgumentCount = sizeof...(Args);

    /// The server class the wire names ("TdmServerBank"); null for a method of a shared set.
    const char *className = nullptr;
    /// The method's name on the channel ("<class>.<name>").
    const char *name = nullptr;
    /// Each argument's wire name, in order: its position's name on the channel, its member on the JSON path.
    std::array<RemoteArgName, sizeof...(Args)> args = {};
    /// For a shared set: the server base that declares it ("TdmServerBaseUpdateDataset").
    const char *declaredBy = nullptr;
    /// The request's name on the JSON path; null for `name`.
    const char *jsonName = nullptr;
    /// The member of the JSON answer that holds the result.
    const char *jsonResult = "result";
    RemoteRight right = RemoteRight::None;
    RemoteServed served = RemoteServed::Everywhere;
    RemoteRepeat repeat = RemoteRepeat::Safe;
    /// Answered before the session logged in (the server's version and aliases).
    bool beforeLogin = false;
    /**
     * Changes what the database holds (records, counters, change-log rows): the
     * module refuses a login without the right of the record kind it changes,
     * as that kind's own saves do.
     */
    bool writes = false;

    /// Runs the method on `module` as it runs in process.
    static R invoke(Module &module, Args... arguments)
    {
        if constexpr (Traits::member) {
            return (module.*TargetFunction)(std::forward<Args>(arguments)...);
        } else if constexpr (std::tuple_size_v<typename Traits::Params> == sizeof...(Args) + 1) {
            return TargetFunction(module, std::forward<Args>(arguments)...);
        } else {
            static_cast<void>(module);
            return TargetFunction(std::forward<Args>(arguments)...);
        }
    }

    /// The name of the JSON path's request.
    const char *requestName() const { return jsonName ? jsonName : name; }
    bool servedRemotely() const { return served == RemoteServed::Everywhere; }
    /// The class that owns the method in the catalogue: its server class, or its shared set's base.
    const char *owner() const { return className ? className : declaredBy; }

    /// The method's row of the method catalogue.
    RemoteMethodInfo info() const
    {
        using RemoteMethodDetail::Value;
        static constexpr std::array<RemoteMethodDetail::ParamShape, sizeof...(Args)> params{
            RemoteMethodDetail::ParamShape{RemoteWire<Value<Args>>::type, RemoteMethodDetail::isVar<Args>}...};
        std::optional<RemoteType> result;
        if constexpr (!std::is_void_v<R>)
            result = RemoteWire<R>::type;
        return RemoteMethodDetail::describe(name, owner(), servedRemotely(), args.data(), params.data(), params.size(),
                                            result);
    }

private:
    using Traits = RemoteMethodDetail::Target<decltype(TargetFunction)>;

    static constexpr bool targetTakesDeclaredTypes()
    {
        using Params = typename Traits::Params;
        if constexpr (Traits::member)
            return std::is_base_of_v<typename Traits::Class, Module> && std::is_same_v<Params, std::tuple<Args...>>;
        else
            return std::is_same_v<Params, std::tuple<Module &, Args...>> || std::is_same_v<Params, std::tuple<Args...>>;
    }

    static_assert(targetTakesDeclaredTypes(),
                  "the target takes exactly the declared argument types (no narrowing, no other order)");
    static_assert(std::is_same_v<RemoteMethodDetail::Value<typename Traits::Result>, R>,
                  "the target answers exactly the declared result type");
    static_assert(!std::is_reference_v<R>, "a result is a value");
};

/**
 * The served methods of one module or shared set, in order; what the
 * application server binds and what a test walks through.
 */
template <typename... Methods>
class RemoteMethodSet
{
public:
    constexpr explicit RemoteMethodSet(const Methods &...methods)
        : m_methods(methods...)
    {
    }

    static constexpr std::size_t size() { return sizeof...(Methods); }

    template <typename Visit>
    void forEach(Visit &&visit) const
    {
        std::apply([&visit](const Methods &...method) { (visit(method), ...); }, m_methods);
    }

private:
    std::tuple<const Methods &...> m_methods;
};

/**
 * Puts a set's methods into the method catalogue while the program starts:
 * a header that declares a set defines one beside it, as an inline variable.
 */
class RemoteMethodDeclarations
{
public:
    template <typename... Methods>
    explicit RemoteMethodDeclarations(const RemoteMethodSet<Methods...> &set)
    {
        set.forEach([](const auto &method) { RemoteMethodCatalogue::declare(method.info()); });
    }
};
