#pragma once

#include "data/json/jsonvalue.h"
#include "platform/exception.h"

#include <QString>
#include <QStringList>

/**
 * The forms of the JSON-over-HTTP path, shared by the calling client and the
 * application server that answers it. Every call is one request to
 * "<path>/<module>.<method>" whose body is a JSON object of named arguments;
 * after the login the session id travels as the Basic credential. The answer
 * is an envelope {"result": {…, "resultcode": …, "resulttext": …}}: result
 * codes 0 and 200 are success, 6 an invalid session, 7 a request still
 * running on the server (its "requestID" then followed with
 * "checkRequestStatus" or "cancelRequest"), anything else a failure.
 */

/// A call on the JSON path that the server answered with a failure code.
class ERemoteHTTPException : public Exception
{
public:
    using Exception::Exception;
};

/// The server no longer knows the session; the connection manager counts it
/// as a lost connection, so the call is repeated once after a reconnect.
class ERemoteHTTPSessionInvalidException : public ERemoteHTTPException
{
public:
    using ERemoteHTTPException::ERemoteHTTPException;
};

namespace RESTResultCode {
inline constexpr int Success = 0;
inline constexpr int CallFailed = 1;
inline constexpr int SessionInvalid = 6;
inline constexpr int StillRunning = 7;
inline constexpr int Ok = 200;
inline constexpr int NoSuchMethod = 404;
} // namespace RESTResultCode

inline constexpr char RESTJSONContentType[] = "application/json";

/// The calls of the JSON path that name no module, and the pairs that follow a session or a request.
namespace RESTSessionCall {
inline constexpr char Login[] = "login";
inline constexpr char Logout[] = "logout";
inline constexpr char Version[] = "version";
inline constexpr char AliasList[] = "aliasList";
inline constexpr char CheckRequestStatus[] = "checkRequestStatus";
inline constexpr char CancelRequest[] = "cancelRequest";
/// The login's answer: the session id the client sends from then on.
inline constexpr char SessionIDPair[] = "SessionID";
/// A running request's id, in the "still running" answer and in the requests that follow it.
inline constexpr char RequestIDPair[] = "requestID";
} // namespace RESTSessionCall

/// The call name of a module and method: a "TdmServer" prefix (any letter
/// case) is dropped from the module name, and ".<method>" follows when the
/// method is not empty.
QString RESTCallName(const QString &ModuleName, const QString &MethodName);

/// The server modules a call's module name may stand for, in the order to try: "TdmServer" + the name, then the name.
QStringList RESTServerModuleNames(const QString &callModuleName);

/// The envelope {"result": {…`pairs`, "resultcode": `code`, "resulttext": `text`}}.
JsonObject RESTEnvelope(int code, const QString &text, JsonObject pairs = {});

/**
 * Reads an envelope: answers a copy of its "result" object, sets `Status` to
 * its "resultcode" (a number or a text holding one) and `ErrorText` to its
 * "resulttext" (empty when absent). Text that is not a JSON object raises
 * "Error parsing JSON string: " + why and where (a malformed text) or a short
 * excerpt of its start (JSON of another kind); a "result" that is not an
 * object raises the JSON reader's "Json Object expected" error; an envelope
 * without "result" raises ERemoteHTTPException.
 */
JsonObject ParseRESTResult(const QString &Answer, int &Status, QString &ErrorText);

/// The body of the "login" session call.
struct RESTLoginRequest
{
    QString userName;
    QString password;
    /// The alias of the database ("PCC"); empty for the server's default database.
    QString aliasName;
    int appType = 0;
    QString appName;
    QString newPassword;
    QString accessKey;

    /// "username", "password", "PCC", "appType", "appName", "newPassword", then "accessKey" unless it is empty.
    JsonObject toJson() const;
    /// Reads a body; a missing member reads as empty or 0.
    static RESTLoginRequest fromJson(const JsonObject &body);
};
