#pragma once

#include "data/json/jsonvalue.h"
#include "remote/restform.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class TDMAppServerClient;

/**
 * The calling side of the JSON-over-HTTP path (its forms: remote/restform.h):
 * every call is one request to the server address, "<path>/<module>.<method>",
 * and the answer an envelope whose result code 7 (a request still running on
 * the server) is polled once a second until it ends.
 *
 * The client data-module base forwards its CallRESTMethod family here with
 * its manager and its server module name.
 */

/**
 * The text as the call log may show it: the values of "password",
 * "newPassword" and "accessKey" pairs (any letter case) become "<XXXX>"
 * inside their quotes, and every card number (12 to 19 digits, blanks or
 * "-" allowed between groups, passing the card check) becomes its short
 * mask ("41-XXXX-1111").
 */
QString MaskRESTLogText(const QString &text);

/// With no pairs answers `Body` unchanged (possibly none); otherwise adds
/// the pairs in order to `Body`, or to a new object when there is none.
std::optional<JsonObject> AddJSONPairs(std::optional<JsonObject> Body, std::vector<JsonMember> Pairs);

/**
 * Posts one method call of the module `ModuleName` and answers the result
 * object. While the server answers 7, polls "checkRequestStatus" once a
 * second (the manager's clock waits); when the manager's CancelQuery is set,
 * sends one "cancelRequest" instead and, once the request ended, raises
 * "Query Cancelled". Code 6 raises ERemoteHTTPSessionInvalidException with
 * the server's text, other failure codes ERemoteHTTPException "Error <code>:
 * <text>". Transport failures propagate as the manager's GetWebResponse
 * raises them.
 */
JsonObject CallRESTMethod(TDMAppServerClient &Manager, const QString &ModuleName, const QString &MethodName,
                          std::optional<JsonObject> Body = std::nullopt, std::vector<JsonMember> Pairs = {});

/// As CallRESTMethod, with a body made of `Pairs` only.
JsonObject CallRESTMethodObj(TDMAppServerClient &Manager, const QString &ModuleName, const QString &MethodName,
                             std::vector<JsonMember> Pairs = {});
/// The text of the answer's pair `ValueName`; a missing pair raises the JSON reader's "Pair Not Found".
QString CallRESTMethodStr(TDMAppServerClient &Manager, const QString &ModuleName, const QString &MethodName,
                          const QString &ValueName, std::optional<JsonObject> Body = std::nullopt,
                          std::vector<JsonMember> Pairs = {});
/// The 64-bit value of the answer's pair `ValueName`.
qint64 CallRESTMethodInt64(TDMAppServerClient &Manager, const QString &ModuleName, const QString &MethodName,
                           const QString &ValueName, std::optional<JsonObject> Body = std::nullopt,
                           std::vector<JsonMember> Pairs = {});
/// The Boolean of the answer's pair "result".
bool CallRESTMethodBool(TDMAppServerClient &Manager, const QString &ModuleName, const QString &MethodName,
                        std::optional<JsonObject> Body = std::nullopt, std::vector<JsonMember> Pairs = {});
/// The answer's pair "result" read as an ISO 8601 date-time in UTC; invalid for an empty text.
QDateTime CallRESTMethodDate(TDMAppServerClient &Manager, const QString &ModuleName, const QString &MethodName,
                             std::optional<JsonObject> Body = std::nullopt, std::vector<JsonMember> Pairs = {});
/// Runs the call for its effect; the answer is dropped.
void CallRESTMethodProc(TDMAppServerClient &Manager, const QString &ModuleName, const QString &MethodName,
                        std::optional<JsonObject> Body = std::nullopt, std::vector<JsonMember> Pairs = {});

/**
 * The access key a JSON login sends when its caller gives none: for
 * application types 1 and 2000 the machine setting "AccessKeyAppType1" or
 * "AccessKeyAppType2000" under "Software\VELOR\KSPLUS", else that type's
 * default key; empty for any other type.
 */
QString BuiltInAccessKey(int AppType);

/**
 * The body of the "login" session call: "username", "password", "PCC",
 * "appType", "appName", "newPassword" and "accessKey" (`AccessKey`, or
 * BuiltInAccessKey(AppType) when empty; left out when both are empty).
 */
JsonObject LoginRequestBody(const QString &UserName, const QString &Password, const QString &AliasName, int AppType,
                            const QString &AppName, const QString &NewPassword, const QString &AccessKey);
