#pragma once

#include "data/json/jsonvalue.h"

#include <QHash>
#include <QJsonArray>
#include <QString>

#include <functional>
#include <optional>

class RemoteSession;

/**
 * The session's server module of one hosted class as a JSON request reaches
 * it: every call goes through the method table ("<class>.<method>" with
 * positional arguments), so the table's login rule, argument checks and
 * refusals hold on the JSON path as on the remote-procedure channel.
 */
class JsonRequestTarget
{
public:
    JsonRequestTarget(RemoteSession &session, QString className);

    const QString &className() const { return m_className; }
    /// The name the JSON path's failures give the module: its client module's class, else its own.
    QString messageName() const;

    /// Calls `method` with `args`; answers its result first, then its var parameters.
    QJsonArray call(const char *method, const QJsonArray &args = {}) const;
    QString text(const char *method, const QJsonArray &args = {}) const;
    qint64 integer(const char *method, const QJsonArray &args = {}) const;

private:
    RemoteSession &m_session;
    QString m_className;
};

/// One named request: the call's named arguments in, the envelope's pairs out (none: only the result code).
using JsonRequest = std::function<std::optional<JsonObject>(const JsonRequestTarget &, const JsonObject &arguments)>;

/**
 * The named requests the JSON-over-HTTP path answers for each class of the
 * method table, "<module>.<request>" (names compare ignoring case): every
 * declared method the class serves, by its request name with its arguments
 * as named members (forEachServedMethod, RemoteMethodBinding), and the requests
 * of its kind that carry whole datasets (a query as dataset JSON, its
 * parameters, a record by key, applying a delta). Each request answers
 * through the entries of the method table; a request not listed here is not
 * served.
 */
class JsonRequestTable
{
public:
    static const JsonRequestTable &instance();

    /// The hosted class a call's module name stands for ("Bank", "TdmServerBank"); empty when none.
    static QString hostedClass(const QString &callModuleName);
    /// The request `requestName` of hosted class `className`; null when the path does not serve it.
    const JsonRequest *find(const QString &className, const QString &requestName) const;

    /// Adds one request; called only while the table is built.
    void add(const QString &className, const char *requestName, JsonRequest request);

private:
    JsonRequestTable();

    QHash<QString, JsonRequest> m_requests; // by lower-cased "<class>.<request>"
};

/// Helpers of the request functions.
namespace JsonRequests {

qint64 number(const JsonObject &arguments, const char *name);
bool flag(const JsonObject &arguments, const char *name);
/// {"result": value}
JsonObject result(JsonValue value);
/// An object of `pairs` in order.
JsonObject pairs(std::vector<JsonMember> members);

} // namespace JsonRequests
