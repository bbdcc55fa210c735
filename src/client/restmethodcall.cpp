#include "client/restmethodcall.h"

#include "client/tdmappserverclient.h"
#include "data/cardnumbers.h"
#include "data/json/jsonutils.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("RESTMethodCall", text);
}

constexpr int PollIntervalMs = 1000;
constexpr int MinCardDigits = 12;
constexpr int MaxCardDigits = 19;

const QString SettingsKey = QStringLiteral("Software\\VELOR\\KSPLUS");

// Keys of the installation the server accepts from this program and from the
// back-office product that shares the database; an installation replaces
// them in the machine settings.
const QString DefaultAccessKeyAppType1 = QStringLiteral("5D3A91-0C7B44-E29F610");
const QString DefaultAccessKeyAppType2000 = QStringLiteral("A48C02-7F16DB-3B95E07");

QString maskSecretPairs(const QString &text)
{
    static const QRegularExpression secretPair(
        QStringLiteral(R"re(("(?:password|newPassword|accessKey)"\s*:\s*")(?:[^"\\]|\\.)*")re"),
        QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    masked.replace(secretPair, QStringLiteral("\\1<XXXX>\""));
    return masked;
}

// Digit groups separated by single blanks or dashes; within each, the longest
// span of whole groups that is a card number is masked.
QString maskCardNumbers(const QString &text)
{
    static const QRegularExpression digitRun(QStringLiteral(R"(\d+(?:[ -]\d+)*)"));
    static const QRegularExpression group(QStringLiteral(R"(\d+)"));

    QString result;
    qsizetype copied = 0;
    for (auto runs = digitRun.globalMatch(text); runs.hasNext();) {
        const QRegularExpressionMatch run = runs.next();
        if (run.capturedLength() < MinCardDigits)
            continue;
        struct Group
        {
            qsizetype start;
            qsizetype end;
        };
        QList<Group> groups;
        for (auto it = group.globalMatch(text.mid(run.capturedStart(), run.capturedLength())); it.hasNext();) {
            const QRegularExpressionMatch g = it.next();
            groups.append({run.capturedStart() + g.capturedStart(), run.capturedStart() + g.capturedEnd()});
        }
        for (qsizetype first = 0; first < groups.size();) {
            qsizetype matchedLast = -1;
            for (qsizetype last = groups.size() - 1; last >= first && matchedLast < 0; --last) {
                QString digits;
                for (qsizetype i = first; i <= last; ++i)
                    digits += QStringView(text).mid(groups[i].start, groups[i].end - groups[i].start);
                if (digits.size() >= MinCardDigits && digits.size() <= MaxCardDigits
                    && IsValidCardNumber(digits, false))
                    matchedLast = last;
            }
            if (matchedLast < 0) {
                ++first;
                continue;
            }
            const qsizetype start = groups[first].start;
            const qsizetype end = groups[matchedLast].end;
            result += QStringView(text).mid(copied, start - copied);
            result += MaskCardNumberShort(text.mid(start, end - start));
            copied = end;
            first = matchedLast + 1;
        }
    }
    if (copied == 0)
        return text;
    result += QStringView(text).mid(copied);
    return result;
}

} // namespace

QString MaskRESTLogText(const QString &text)
{
    return maskCardNumbers(maskSecretPairs(text));
}

std::optional<JsonObject> AddJSONPairs(std::optional<JsonObject> Body, std::vector<JsonMember> Pairs)
{
    if (Pairs.empty())
        return Body;
    if (!Body)
        Body.emplace();
    for (JsonMember &pair : Pairs)
        Body->append(std::move(pair));
    return Body;
}

JsonObject CallRESTMethod(TDMAppServerClient &Manager, const QString &ModuleName, const QString &MethodName,
                          std::optional<JsonObject> Body, std::vector<JsonMember> Pairs)
{
    const QString contentType = QString::fromLatin1(RESTJSONContentType);
    int status = 0;
    QString errorText;
    const QString answer =
        Manager.GetWebResponse(ModuleName, MethodName, AddJSONPairs(std::move(Body), std::move(Pairs)), status,
                               contentType);
    JsonObject result = ParseRESTResult(answer, status, errorText);

    if (status == RESTResultCode::StillRunning) {
        const QString requestID =
            GetJSONPairValueAsString(result, QLatin1String(RESTSessionCall::RequestIDPair), false);
        bool cancelSent = false;
        while (status == RESTResultCode::StillRunning) {
            QString endpoint;
            if (Manager.CancelQuery() && !cancelSent) {
                endpoint = QLatin1String(RESTSessionCall::CancelRequest);
                cancelSent = true;
            } else {
                Manager.Clock().wait(PollIntervalMs);
                endpoint = QLatin1String(RESTSessionCall::CheckRequestStatus);
            }
            JsonObject pollBody;
            pollBody.append(NewJSONPairStr(QLatin1String(RESTSessionCall::RequestIDPair), requestID));
            const QString reply = Manager.GetWebResponse(endpoint, QString(), std::move(pollBody), status, contentType);
            result = ParseRESTResult(reply, status, errorText);
        }
        if (cancelSent)
            throw Exception(tr("Query Cancelled"));
    }

    switch (status) {
    case RESTResultCode::Success:
    case RESTResultCode::Ok:
        return result;
    case RESTResultCode::SessionInvalid:
        throw ERemoteHTTPSessionInvalidException(errorText);
    default:
        throw ERemoteHTTPException(tr("Error %1: %2").arg(status).arg(errorText));
    }
}

JsonObject CallRESTMethodObj(TDMAppServerClient &Manager, const QString &ModuleName, const QString &MethodName,
                             std::vector<JsonMember> Pairs)
{
    return CallRESTMethod(Manager, ModuleName, MethodName, std::nullopt, std::move(Pairs));
}

QString CallRESTMethodStr(TDMAppServerClient &Manager, const QString &ModuleName, const QString &MethodName,
                          const QString &ValueName, std::optional<JsonObject> Body, std::vector<JsonMember> Pairs)
{
    const JsonObject answer = CallRESTMethod(Manager, ModuleName, MethodName, std::move(Body), std::move(Pairs));
    return GetJSONPairValueAsString(answer, ValueName, false);
}

qint64 CallRESTMethodInt64(TDMAppServerClient &Manager, const QString &ModuleName, const QString &MethodName,
                           const QString &ValueName, std::optional<JsonObject> Body, std::vector<JsonMember> Pairs)
{
    const JsonObject answer = CallRESTMethod(Manager, ModuleName, MethodName, std::move(Body), std::move(Pairs));
    return GetJSONPairValueAsInteger(answer, ValueName, false);
}

bool CallRESTMethodBool(TDMAppServerClient &Manager, const QString &ModuleName, const QString &MethodName,
                        std::optional<JsonObject> Body, std::vector<JsonMember> Pairs)
{
    const JsonObject answer = CallRESTMethod(Manager, ModuleName, MethodName, std::move(Body), std::move(Pairs));
    return GetJSONPairValueAsBoolean(answer, QStringLiteral("result"), false);
}

QDateTime CallRESTMethodDate(TDMAppServerClient &Manager, const QString &ModuleName, const QString &MethodName,
                             std::optional<JsonObject> Body, std::vector<JsonMember> Pairs)
{
    const JsonObject answer = CallRESTMethod(Manager, ModuleName, MethodName, std::move(Body), std::move(Pairs));
    return GetJSONPairValueAsDateTime(answer, QStringLiteral("result"), false);
}

void CallRESTMethodProc(TDMAppServerClient &Manager, const QString &ModuleName, const QString &MethodName,
                        std::optional<JsonObject> Body, std::vector<JsonMember> Pairs)
{
    CallRESTMethod(Manager, ModuleName, MethodName, std::move(Body), std::move(Pairs));
}

QString BuiltInAccessKey(int AppType)
{
    QString defaultKey;
    if (AppType == 1)
        defaultKey = DefaultAccessKeyAppType1;
    else if (AppType == 2000)
        defaultKey = DefaultAccessKeyAppType2000;
    else
        return {};
    const std::optional<QString> configured =
        Registry::readString(HKEY_LOCAL_MACHINE, SettingsKey, QStringLiteral("AccessKeyAppType%1").arg(AppType));
    return configured && !configured->isEmpty() ? *configured : defaultKey;
}

JsonObject LoginRequestBody(const QString &UserName, const QString &Password, const QString &AliasName, int AppType,
                            const QString &AppName, const QString &NewPassword, const QString &AccessKey)
{
    RESTLoginRequest request;
    request.userName = UserName;
    request.password = Password;
    request.aliasName = AliasName;
    request.appType = AppType;
    request.appName = AppName;
    request.newPassword = NewPassword;
    request.accessKey = AccessKey.isEmpty() ? BuiltInAccessKey(AppType) : AccessKey;
    return request.toJson();
}
