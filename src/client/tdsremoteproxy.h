#pragma once

#include "data/currency.h"
#include "remote/remotemethodcatalogue.h"

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <array>
#include <cstddef>
#include <memory>
#include <type_traits>

class AppServerConnection;
class DataSet;
class Params;

/**
 * One argument of a remote call as the proxy sees it: the C++ kind of the
 * caller's value and where it lives. Built by TDSRemoteProxy::Invoke; a
 * non-const variable can take a var parameter's answer.
 */
struct RemoteArgument
{
    enum class Kind : quint8 {
        Null, ///< nullptr: no object, no parameter list, no dataset
        String,
        SmallInt,
        Integer,
        Int64,
        Boolean,
        Double,
        DateTime,
        Currency,
        Variant,
        Json,
        Params,
        DataSet,
        OwnedParams, ///< a result: std::unique_ptr<Params>
        OwnedDataSet, ///< a result: std::unique_ptr<DataSet>
    };

    Kind kind = Kind::Null;
    /// The caller's value (for Params and DataSet: the object itself, may be null).
    const void *value = nullptr;
    /// Where the server's value goes; null when the argument is not a variable.
    void *target = nullptr;

    template <typename T>
    static constexpr Kind kindOf();

    template <typename T>
    static RemoteArgument of(T &&argument);
    template <typename R>
    static RemoteArgument resultOf(R &result);
};

/**
 * Base of the proxy classes: calls the methods of one server module on the
 * application server through the manager's remote channel. A call is sent as
 * "<server module>.<method>" with the arguments by position in declared
 * order; the answer holds the result first, then the var parameters in
 * order, which replace the caller's variables.
 *
 * Each call is checked against the class's entry in the remote method
 * catalogue before anything is sent: a method the class does not have, the
 * wrong number of arguments, an argument whose type does not match its
 * parameter, an integer that does not fit its parameter's width, a var
 * parameter given something other than a variable of its type, or a result
 * type that does not match the method's, raises Exception.
 *
 * Arguments stay the caller's, and every object handed back (a parameter
 * list, a dataset, an object's JSON value) belongs to the caller. Failures of
 * the channel and exceptions raised by the server method reach the caller
 * unchanged; the proxy neither logs nor repeats a call.
 */
class TDSRemoteProxy
{
public:
    /**
     * A proxy of catalogue class `proxyName` on `connection` (borrowed).
     * Raises "Connection cannot be nil.  Make sure the connection has been
     * opened." without a connection.
     */
    TDSRemoteProxy(const QString &proxyName, AppServerConnection *connection);
    virtual ~TDSRemoteProxy();
    TDSRemoteProxy(const TDSRemoteProxy &) = delete;
    TDSRemoteProxy &operator=(const TDSRemoteProxy &) = delete;

    const RemoteClass &remoteClass() const { return *m_remoteClass; }
    AppServerConnection *connection() const { return m_connection; }
    /// The method named `methodName` (letter case ignored); nullptr when the class has none.
    const RemoteMethodInfo *FindMethod(QStringView methodName) const;

    /**
     * Calls `methodName` (letter case ignored) with `arguments` in declared
     * order and answers the result as an `R`; `R` void discards a result.
     *
     * C++ forms of the declared types: QString (string, WideString), qint16
     * (SmallInt), int (Integer), qint64 (Int64), bool, double, QDateTime
     * (invalid for none), Currency, QVariant (OleVariant), QJsonValue (other classes;
     * null for no object), Params* and DataSet* or nullptr as arguments,
     * std::unique_ptr<Params> and std::unique_ptr<DataSet> as results. A
     * narrower or wider integer is taken for an Integer, SmallInt or Int64
     * argument when its value fits; a var parameter takes a non-const
     * variable of exactly its type.
     */
    template <typename R = void, typename... Args>
    R Invoke(const QString &methodName, Args &&...arguments)
    {
        std::array<RemoteArgument, sizeof...(Args)> refs{RemoteArgument::of(std::forward<Args>(arguments))...};
        if constexpr (std::is_void_v<R>) {
            invoke(methodName, refs.data(), refs.size(), nullptr);
        } else {
            R result{};
            RemoteArgument target = RemoteArgument::resultOf(result);
            invoke(methodName, refs.data(), refs.size(), &target);
            return result;
        }
    }

private:
    void invoke(const QString &methodName, RemoteArgument *arguments, std::size_t count, RemoteArgument *result);

    const RemoteClass *m_remoteClass = nullptr;
    AppServerConnection *m_connection = nullptr;
};

template <typename T>
constexpr RemoteArgument::Kind RemoteArgument::kindOf()
{
    if constexpr (std::is_same_v<T, std::nullptr_t>)
        return Kind::Null;
    else if constexpr (std::is_same_v<T, QString>)
        return Kind::String;
    else if constexpr (std::is_same_v<T, qint16>)
        return Kind::SmallInt;
    else if constexpr (std::is_same_v<T, int>)
        return Kind::Integer;
    else if constexpr (std::is_same_v<T, qint64>)
        return Kind::Int64;
    else if constexpr (std::is_same_v<T, bool>)
        return Kind::Boolean;
    else if constexpr (std::is_same_v<T, double>)
        return Kind::Double;
    else if constexpr (std::is_same_v<T, QDateTime>)
        return Kind::DateTime;
    else if constexpr (std::is_same_v<T, Currency>)
        return Kind::Currency;
    else if constexpr (std::is_same_v<T, QVariant>)
        return Kind::Variant;
    else if constexpr (std::is_same_v<T, QJsonValue>)
        return Kind::Json;
    else if constexpr (std::is_same_v<T, Params *> || std::is_same_v<T, const Params *>)
        return Kind::Params;
    else if constexpr (std::is_same_v<T, DataSet *>)
        return Kind::DataSet;
    else if constexpr (std::is_same_v<T, std::unique_ptr<Params>>)
        return Kind::OwnedParams;
    else if constexpr (std::is_same_v<T, std::unique_ptr<DataSet>>)
        return Kind::OwnedDataSet;
    else
        static_assert(sizeof(T) == 0, "no remote form for this C++ type (texts are QString)");
}

template <typename T>
RemoteArgument RemoteArgument::of(T &&argument)
{
    using D = std::remove_cvref_t<T>;
    constexpr Kind kind = kindOf<D>();
    static_assert(kind != Kind::OwnedParams && kind != Kind::OwnedDataSet, "owned objects are results only");
    if constexpr (kind == Kind::Null) {
        return {Kind::Null, nullptr, nullptr};
    } else if constexpr (kind == Kind::Params || kind == Kind::DataSet) {
        return {argument ? kind : Kind::Null, argument, nullptr};
    } else {
        constexpr bool variable = std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>;
        void *target = nullptr;
        if constexpr (variable)
            target = &argument;
        return {kind, &argument, target};
    }
}

template <typename R>
RemoteArgument RemoteArgument::resultOf(R &result)
{
    constexpr Kind kind = kindOf<R>();
    static_assert(kind != Kind::Null && kind != Kind::Params && kind != Kind::DataSet,
                  "results are values or owned objects");
    return {kind, nullptr, &result};
}

/**
 * Declares a proxy class that answers every method of its catalogue entry
 * through Invoke.
 */
#define KV_DECLARE_REMOTE_PROXY(ClassName)                                                                    \
    class ClassName final : public TDSRemoteProxy                                                             \
    {                                                                                                         \
    public:                                                                                                   \
        explicit ClassName(AppServerConnection *connection)                                                   \
            : TDSRemoteProxy(ProxyClassName(), connection)                                                    \
        {                                                                                                     \
        }                                                                                                     \
        static QString ProxyClassName() { return QStringLiteral(#ClassName); }                                \
    };

KV_DECLARE_REMOTE_PROXY(TdmServerActivityQueryClient)
KV_DECLARE_REMOTE_PROXY(TdmServerAttachmentDataClient)
KV_DECLARE_REMOTE_PROXY(TdmServerBankClient)
KV_DECLARE_REMOTE_PROXY(TdmServerBookingQueryClient)
KV_DECLARE_REMOTE_PROXY(TdmServerCityCodeClient)
KV_DECLARE_REMOTE_PROXY(TdmServerCurrencyConvClient)
KV_DECLARE_REMOTE_PROXY(TdmServerFareCodeClient)
KV_DECLARE_REMOTE_PROXY(TdmServerGlobalSettingsClient)
KV_DECLARE_REMOTE_PROXY(TdmServerHeaderFooterClient)
KV_DECLARE_REMOTE_PROXY(TdmServerHistoryClient)
KV_DECLARE_REMOTE_PROXY(TdmServerInvoiceClient)
KV_DECLARE_REMOTE_PROXY(TdmServerInvoiceQueryClient)
KV_DECLARE_REMOTE_PROXY(TdmServerJEClient)
KV_DECLARE_REMOTE_PROXY(TdmServerLookupItemClient)
KV_DECLARE_REMOTE_PROXY(TdmServerPaymentClient)
KV_DECLARE_REMOTE_PROXY(TdmServerPaymentQueryClient)
KV_DECLARE_REMOTE_PROXY(TdmServerProfileClient)
KV_DECLARE_REMOTE_PROXY(TdmServerRegionTaxRateClient)
KV_DECLARE_REMOTE_PROXY(TdmServerTravelTypeClient)
KV_DECLARE_REMOTE_PROXY(TdmServerUserProfileClient)
KV_DECLARE_REMOTE_PROXY(TdmServerKSInvoicePrintClient)
KV_DECLARE_REMOTE_PROXY(TdmSelectInvoiceServerClient)
KV_DECLARE_REMOTE_PROXY(TdmServerAirlineProfileClient)
KV_DECLARE_REMOTE_PROXY(TdmServerNewProfileClient)
KV_DECLARE_REMOTE_PROXY(TdmServerTeskarPNRClient)
KV_DECLARE_REMOTE_PROXY(TdmServerAnonymizeProfileClient)
KV_DECLARE_REMOTE_PROXY(TdmServerBranchClient)
KV_DECLARE_REMOTE_PROXY(TdmServerVQZInvoicePrintClient)
KV_DECLARE_REMOTE_PROXY(TdmServerRescardClient)
KV_DECLARE_REMOTE_PROXY(TdmServerActivityClient)
KV_DECLARE_REMOTE_PROXY(TdmGroupAccountServerClient)
KV_DECLARE_REMOTE_PROXY(TdmVelorSettingsServerClient)
KV_DECLARE_REMOTE_PROXY(TdmViewsServerClient)

#undef KV_DECLARE_REMOTE_PROXY

/**
 * The proxy of the session methods, with typed members for the session's own
 * steps, which the application server binds beside the session they change;
 * the declared session methods are called through their declarations
 * (AppServerMethods, TDMBaseLocalDatasnap::call).
 */
class TVelorAppServerMethodsClient final : public TDSRemoteProxy
{
public:
    explicit TVelorAppServerMethodsClient(AppServerConnection *connection);
    static QString ProxyClassName() { return QStringLiteral("TVelorAppServerMethodsClient"); }

    /// The login code (0 = success); SessionId and LoginErrorMsg take the server's values.
    int Login(const QString &AliasName, const QString &DatabasePath, const QString &DBUsername,
              const QString &DBPassword, const QString &AdminUserName, const QString &AdminPassword,
              const QString &AppUsername, const QString &AppPassword, int AppType, const QString &AppName,
              int LoginCount, int DBType, int AgencyNo, QString &SessionId, QString &LoginErrorMsg,
              const QString &DomainName, const QString &NewPassword, const QString &PseudoAppUserName);
    int RecoverPassword(const QString &AliasName, const QString &Username, const QString &EmailAddress,
                        const QString &AppName);
    void Logout(const QString &SessionID);
};
