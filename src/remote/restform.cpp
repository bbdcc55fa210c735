/*
 * Builds and reads the texts that both ends of the JSON-over-HTTP path exchange: call names,
 * answer envelopes and the login body. Each form has its writer and reader side by side, and the
 * member names are literals repeated in both, so a change to one must be made to the other.
 * `ParseRESTResult` raises only for an answer it cannot read; a failure code in a readable
 * envelope is handed back for the caller to judge.
 */
#include "remote/restform.h"

#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"

#include <QCoreApplication>

#include <limits>

namespace {

// The fixed context is part of the lookup key for translations, so renaming it would leave these
// messages untranslated.
QString tr(const char *text)
{
    return QCoreApplication::translate("RESTMethodCall", text);
}

const QString ServerModulePrefix = QStringLiteral("TdmServer");

} // namespace

QString RESTCallName(const QString &ModuleName, const QString &MethodName)
{
    QString callName = ModuleName;
    // "tdmserverBank" with "Load" gives "Bank.Load"; a module name without the prefix is kept
    // whole.
    if (callName.startsWith(ServerModulePrefix, Qt::CaseInsensitive))
        callName.remove(0, ServerModulePrefix.size());
    if (!MethodName.isEmpty())
        callName += u'.' + MethodName;
    return callName;
}

QStringList RESTServerModuleNames(const QString &callModuleName)
{
    // Dropping the prefix loses whether there was one, so "Bank" yields both "TdmServerBank" and
    // "Bank".
    return {ServerModulePrefix + callModuleName, callModuleName};
}

JsonObject RESTEnvelope(int code, const QString &text, JsonObject pairs)
{
    pairs.append(QStringLiteral("resultcode"), JsonValue(code));
    pairs.append(QStringLiteral("resulttext"), JsonValue(text));
    JsonObject envelope;
    // `pairs` is this function's own copy, so it can be moved from without touching the caller's
    // object.
    envelope.append(QStringLiteral("result"), JsonValue(std::move(pairs)));
    return envelope;
}

JsonObject ParseRESTResult(const QString &Answer, int &Status, QString &ErrorText)
{
    JsonValue parsed;
    QString reason;
    if (!parseJson(Answer, parsed, &reason))
        throw Exception(QStringLiteral("Error parsing JSON string: ") + reason);
    // An answer of any length is quoted by its start only.
    if (!parsed.isObject())
        throw Exception(QStringLiteral("Error parsing JSON string: ") + jsonExcerpt(Answer, 0));
    // Points into `parsed`, which lives only until this function returns; hence the copy answered
    // at the end.
    const JsonObject *result =
        TDatasetJSONConverter::CheckIsJsonObject(GetJSONPairValue(parsed.object(), QStringLiteral("result")),
                                                 QStringLiteral("ParseRESTResult"));
    // An envelope without a result says nothing about the call: it did not succeed.
    if (!result)
        throw ERemoteHTTPException(tr("The application server's answer holds no result."));

    const qint64 code = GetJSONPairValueAsInteger(*result, QStringLiteral("resultcode"), false);
    // Checked at 64 bits before the cast, so a code such as 3000000000 raises an error and leaves
    // `Status` as it was.
    if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max())
        throw ConversionError(tr("'%1' is not a valid integer value").arg(code));
    Status = int(code);
    ErrorText = GetJSONPairValueAsString(*result, QStringLiteral("resulttext"), true);
    return *result;
}

JsonObject RESTLoginRequest::toJson() const
{
    JsonObject body;
    body.append(NewJSONPairStr(QStringLiteral("username"), userName));
    body.append(NewJSONPairStr(QStringLiteral("password"), password));
    body.append(NewJSONPairStr(QStringLiteral("PCC"), aliasName));
    body.append(NewJSONPairInt(QStringLiteral("appType"), appType));
    body.append(NewJSONPairStr(QStringLiteral("appName"), appName));
    body.append(NewJSONPairStr(QStringLiteral("newPassword"), newPassword));
    // Leaving the member out loses nothing, since `fromJson` reads a missing one as empty.
    if (!accessKey.isEmpty())
        body.append(NewJSONPairStr(QStringLiteral("accessKey"), accessKey));
    return body;
}

RESTLoginRequest RESTLoginRequest::fromJson(const JsonObject &body)
{
    const auto text = [&body](const char *name) {
        return GetJSONPairValueAsString(body, QLatin1String(name), true);
    };
    RESTLoginRequest request;
    request.userName = text("username");
    request.password = text("password");
    request.aliasName = text("PCC");
    request.appType = int(GetJSONPairValueAsInteger(body, QStringLiteral("appType"), true));
    request.appName = text("appName");
    request.newPassword = text("newPassword");
    request.accessKey = text("accessKey");
    return request;
}
