#include "client/tdsremoteproxy.h"

#include "client/appserverconnection.h"
#include "remote/remoteframe.h"
#include "remote/remotewire.h"
#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "data/json/datasetjsonconverter.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <cmath>
#include <limits>
#include <variant>
#include <vector>

namespace {

using Kind = RemoteArgument::Kind;

QString tr(const char *text)
{
    return QCoreApplication::translate("TDSRemoteProxy", text);
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Null:
        return QStringLiteral("nil");
    case Kind::String:
        return QStringLiteral("string");
    case Kind::SmallInt:
        return QStringLiteral("SmallInt");
    case Kind::Integer:
        return QStringLiteral("Integer");
    case Kind::Int64:
        return QStringLiteral("Int64");
    case Kind::Boolean:
        return QStringLiteral("Boolean");
    case Kind::Double:
        return QStringLiteral("Double");
    case Kind::DateTime:
        return QStringLiteral("TDateTime");
    case Kind::Currency:
        return QStringLiteral("Currency");
    case Kind::Variant:
        return QStringLiteral("OleVariant");
    case Kind::Json:
        return QStringLiteral("JSON value");
    case Kind::Params:
    case Kind::OwnedParams:
        return QStringLiteral("TParams");
    case Kind::DataSet:
    case Kind::OwnedDataSet:
        return QStringLiteral("TDataSet");
    }
    return {};
}

bool isIntegerKind(Kind kind)
{
    return kind == Kind::SmallInt || kind == Kind::Integer || kind == Kind::Int64;
}

qint64 integerValue(const RemoteArgument &argument)
{
    switch (argument.kind) {
    case Kind::SmallInt:
        return *static_cast<const qint16 *>(argument.value);
    case Kind::Integer:
        return *static_cast<const int *>(argument.value);
    default:
        return *static_cast<const qint64 *>(argument.value);
    }
}

// The C++ kind a var parameter's variable (or a result) has to be for a declared type.
Kind exactKind(RemoteType type)
{
    switch (type) {
    case RemoteType::String:
    case RemoteType::WideString:
        return Kind::String;
    case RemoteType::SmallInt:
        return Kind::SmallInt;
    case RemoteType::Integer:
        return Kind::Integer;
    case RemoteType::Int64:
        return Kind::Int64;
    case RemoteType::Boolean:
        return Kind::Boolean;
    case RemoteType::Double:
        return Kind::Double;
    case RemoteType::DateTime:
        return Kind::DateTime;
    case RemoteType::Currency:
        return Kind::Currency;
    case RemoteType::Variant:
        return Kind::Variant;
    case RemoteType::Params:
        return Kind::OwnedParams;
    case RemoteType::DataSet:
        return Kind::OwnedDataSet;
    case RemoteType::Object:
        return Kind::Json;
    }
    return Kind::Null;
}

bool fitsWidth(qint64 value, RemoteType type)
{
    switch (type) {
    case RemoteType::SmallInt:
        return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
    case RemoteType::Integer:
        return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
    default:
        return true;
    }
}

// The declared types that go out as a number, text, or object, and which C++ kinds they take.
bool acceptsArgument(RemoteType type, Kind kind)
{
    switch (type) {
    case RemoteType::SmallInt:
    case RemoteType::Integer:
    case RemoteType::Int64:
        return isIntegerKind(kind);
    case RemoteType::Params:
        return kind == Kind::Params || kind == Kind::Null;
    case RemoteType::DataSet:
        return kind == Kind::DataSet || kind == Kind::Null;
    case RemoteType::Object:
        return kind == Kind::Json || kind == Kind::Null;
    default:
        return kind == exactKind(type);
    }
}

QJsonValue encodeArgument(const RemoteArgument &argument)
{
    switch (argument.kind) {
    case Kind::Null:
        return QJsonValue(QJsonValue::Null);
    case Kind::String:
        return *static_cast<const QString *>(argument.value);
    case Kind::SmallInt:
    case Kind::Integer:
    case Kind::Int64:
        return integerValue(argument);
    case Kind::Boolean:
        return *static_cast<const bool *>(argument.value);
    case Kind::Double:
        return *static_cast<const double *>(argument.value);
    case Kind::DateTime:
        return RemoteFrame::fromDateTime(*static_cast<const QDateTime *>(argument.value));
    case Kind::Currency:
        return RemoteWire<Currency>::toChannel(*static_cast<const Currency *>(argument.value));
    case Kind::Variant:
        return QJsonValue::fromVariant(*static_cast<const QVariant *>(argument.value));
    case Kind::Json:
        return *static_cast<const QJsonValue *>(argument.value);
    case Kind::Params: {
        const auto &params = *static_cast<const Params *>(argument.value);
        const auto json = TDatasetJSONConverter::ParamsToJSON(params, false, false, false);
        return json ? json->toJson() : JsonObject().toJson();
    }
    case Kind::DataSet: {
        auto &dataSet = *const_cast<DataSet *>(static_cast<const DataSet *>(argument.value));
        return TDatasetJSONConverter::DatasetToJSON(dataSet).toJson();
    }
    case Kind::OwnedParams:
    case Kind::OwnedDataSet:
        break;
    }
    return {};
}

// An answer value in the C++ form of its target, made before any variable is touched.
using Decoded = std::variant<QString, qint16, int, qint64, bool, double, QDateTime, Currency, QVariant, QJsonValue,
                             std::unique_ptr<Params>, std::unique_ptr<DataSet>>;

std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const QVariant held = value.toVariant();
    if (held.typeId() == QMetaType::LongLong)
        return held.toLongLong();
    const double number = value.toDouble();
    if (std::trunc(number) != number || std::fabs(number) >= 9.2e18)
        return std::nullopt;
    return qint64(number);
}

// Answers nothing when `value` is not of the declared `type`; a text that should be a
// date, parameter list or dataset and is not raises the codec's error.
std::optional<Decoded> decode(const QJsonValue &value, RemoteType type, Kind target)
{
    switch (type) {
    case RemoteType::String:
    case RemoteType::WideString:
        if (value.isString())
            return Decoded(value.toString());
        return std::nullopt;
    case RemoteType::SmallInt:
    case RemoteType::Integer:
    case RemoteType::Int64: {
        const auto number = wholeNumber(value);
        if (!number || !fitsWidth(*number, type))
            return std::nullopt;
        if (target == Kind::SmallInt)
            return Decoded(qint16(*number));
        if (target == Kind::Integer)
            return Decoded(int(*number));
        return Decoded(*number);
    }
    case RemoteType::Boolean:
        if (value.isBool())
            return Decoded(value.toBool());
        return std::nullopt;
    case RemoteType::Double:
        if (value.isDouble())
            return Decoded(value.toDouble());
        return std::nullopt;
    case RemoteType::DateTime:
        if (value.isNull() || value.isString())
            return Decoded(RemoteFrame::toDateTime(value));
        return std::nullopt;
    case RemoteType::Currency: {
        const char *expected = "";
        if (const std::optional<Currency> amount = RemoteWire<Currency>::fromChannel(value, expected))
            return Decoded(*amount);
        return std::nullopt;
    }
    case RemoteType::Variant:
        return Decoded(value.toVariant());
    case RemoteType::Object:
        if (value.isObject() || value.isArray() || value.isNull())
            return Decoded(value);
        return std::nullopt;
    case RemoteType::Params:
        if (value.isNull())
            return Decoded(std::unique_ptr<Params>());
        if (value.isString()) {
            auto params = TDatasetJSONConverter::JSONToParams(value.toString());
            return Decoded(params ? std::move(params) : std::make_unique<Params>());
        }
        return std::nullopt;
    case RemoteType::DataSet:
        if (value.isNull())
            return Decoded(std::unique_ptr<DataSet>());
        if (value.isString()) {
            auto dataSet = std::make_unique<DataSet>();
            TDatasetJSONConverter::JSONToDataset(value.toString(), *dataSet);
            return Decoded(std::move(dataSet));
        }
        return std::nullopt;
    }
    return std::nullopt;
}

template <typename T>
void store(Decoded &decoded, void *target)
{
    *static_cast<T *>(target) = std::move(std::get<T>(decoded));
}

void assign(Decoded &decoded, Kind kind, void *target)
{
    switch (kind) {
    case Kind::String:
        return store<QString>(decoded, target);
    case Kind::SmallInt:
        return store<qint16>(decoded, target);
    case Kind::Integer:
        return store<int>(decoded, target);
    case Kind::Int64:
        return store<qint64>(decoded, target);
    case Kind::Boolean:
        return store<bool>(decoded, target);
    case Kind::Double:
        return store<double>(decoded, target);
    case Kind::DateTime:
        return store<QDateTime>(decoded, target);
    case Kind::Currency:
        return store<Currency>(decoded, target);
    case Kind::Variant:
        return store<QVariant>(decoded, target);
    case Kind::Json:
        return store<QJsonValue>(decoded, target);
    case Kind::OwnedParams:
        return store<std::unique_ptr<Params>>(decoded, target);
    case Kind::OwnedDataSet:
        return store<std::unique_ptr<DataSet>>(decoded, target);
    case Kind::Null:
    case Kind::Params:
    case Kind::DataSet:
        break;
    }
}

// One answer slot: the declared type it holds and the variable it goes to.
struct AnswerSlot
{
    QString label;
    RemoteType type;
    Kind kind;
    void *target;
};

} // namespace

TDSRemoteProxy::TDSRemoteProxy(const QString &proxyName, AppServerConnection *connection)
    : m_remoteClass(RemoteMethodCatalogue::findClass(proxyName))
    , m_connection(connection)
{
    if (!m_connection)
        throw Exception(tr("Connection cannot be nil.  Make sure the connection has been opened."));
    if (!m_remoteClass)
        throw Exception(tr("%1 is not a class of the remote method catalogue.").arg(proxyName));
}

TDSRemoteProxy::~TDSRemoteProxy() = default;

const RemoteMethodInfo *TDSRemoteProxy::FindMethod(QStringView methodName) const
{
    return RemoteMethodCatalogue::findMethod(*m_remoteClass, methodName);
}

void TDSRemoteProxy::invoke(const QString &methodName, RemoteArgument *arguments, std::size_t count,
                            RemoteArgument *result)
{
    const RemoteMethodInfo *method = FindMethod(methodName);
    if (!method)
        throw Exception(tr("%1 has no remote method %2.").arg(m_remoteClass->proxyName, methodName));
    const QString command = m_remoteClass->serverModule + u'.' + method->name;

    if (count != method->params.size()) {
        throw Exception(tr("%1 takes %2 arguments, not %3.")
                            .arg(command)
                            .arg(method->params.size())
                            .arg(count));
    }

    QJsonArray sent;
    std::vector<AnswerSlot> answerSlots;
    if (result) {
        const bool fits = method->result
                          && (result->kind == exactKind(*method->result)
                              || (result->kind == Kind::Int64 && isIntegerKind(exactKind(*method->result))));
        if (!fits) {
            throw Exception(tr("%1 answers %2, not %3.")
                                .arg(command,
                                     method->result ? method->resultTypeName : tr("nothing"),
                                     kindName(result->kind)));
        }
        answerSlots.push_back({tr("the result"), *method->result, result->kind, result->target});
    }

    for (std::size_t i = 0; i < count; ++i) {
        const RemoteParam &param = method->params[i];
        const RemoteArgument &argument = arguments[i];
        const QString label = tr("Argument %1 (%2) of %3").arg(i + 1).arg(param.name, command);
        if (!acceptsArgument(param.type, argument.kind)) {
            throw Exception(
                tr("%1 must be %2, not %3.").arg(label, param.typeName, kindName(argument.kind)));
        }
        if (isIntegerKind(argument.kind) && !fitsWidth(integerValue(argument), param.type)) {
            throw Exception(tr("%1: %2 does not fit %3.")
                                .arg(label)
                                .arg(integerValue(argument))
                                .arg(param.typeName));
        }
        if (param.isVar) {
            if (!argument.target || argument.kind != exactKind(param.type)) {
                throw Exception(tr("%1 is a var parameter and needs a variable of type %2.")
                                    .arg(label, param.typeName));
            }
            answerSlots.push_back({param.name, param.type, argument.kind, argument.target});
        }
        sent.append(encodeArgument(argument));
    }

    QJsonArray answer = m_connection->Call(command, sent);

    // A procedure's answer may still carry an empty result slot before its var parameters.
    const qsizetype varCount = method->varCount();
    if (!method->result && answer.size() == varCount + 1 && answer.first().isNull())
        answer.removeFirst();
    const qsizetype expected = varCount + (method->result ? 1 : 0);
    if (answer.size() != expected) {
        throw Exception(tr("The answer of %1 holds %2 values instead of %3.")
                            .arg(command)
                            .arg(answer.size())
                            .arg(expected));
    }

    // Read every value before storing any, so a malformed answer leaves the caller's variables alone.
    std::vector<Decoded> decoded;
    decoded.reserve(answerSlots.size());
    qsizetype nextVar = method->result ? 1 : 0;
    for (std::size_t i = 0; i < answerSlots.size(); ++i) {
        const AnswerSlot &slot = answerSlots[i];
        const QJsonValue value = (result && i == 0) ? answer.at(0) : answer.at(nextVar++);
        std::optional<Decoded> read;
        try {
            read = decode(value, slot.type, slot.kind);
        } catch (const Exception &error) {
            throw Exception(tr("The answer of %1 for %2 cannot be read: %3")
                                .arg(command, slot.label, error.message()));
        }
        if (!read) {
            throw Exception(tr("The answer of %1 holds no %2 for %3.")
                                .arg(command, RemoteMethodCatalogue::typeName(slot.type), slot.label));
        }
        decoded.push_back(std::move(*read));
    }
    for (std::size_t i = 0; i < answerSlots.size(); ++i)
        assign(decoded[i], answerSlots[i].kind, answerSlots[i].target);
}

// ---- the session methods ----------------------------------------------------------------

TVelorAppServerMethodsClient::TVelorAppServerMethodsClient(AppServerConnection *connection)
    : TDSRemoteProxy(ProxyClassName(), connection)
{
}

int TVelorAppServerMethodsClient::Login(const QString &AliasName, const QString &DatabasePath,
                                        const QString &DBUsername, const QString &DBPassword,
                                        const QString &AdminUserName, const QString &AdminPassword,
                                        const QString &AppUsername, const QString &AppPassword, int AppType,
                                        const QString &AppName, int LoginCount, int DBType, int AgencyNo,
                                        QString &SessionId, QString &LoginErrorMsg, const QString &DomainName,
                                        const QString &NewPassword, const QString &PseudoAppUserName)
{
    return Invoke<int>(QStringLiteral("Login"), AliasName, DatabasePath, DBUsername, DBPassword, AdminUserName,
                       AdminPassword, AppUsername, AppPassword, AppType, AppName, LoginCount, DBType, AgencyNo,
                       SessionId, LoginErrorMsg, DomainName, NewPassword, PseudoAppUserName);
}

int TVelorAppServerMethodsClient::RecoverPassword(const QString &AliasName, const QString &Username,
                                                  const QString &EmailAddress, const QString &AppName)
{
    return Invoke<int>(QStringLiteral("RecoverPassword"), AliasName, Username, EmailAddress, AppName);
}

void TVelorAppServerMethodsClient::Logout(const QString &SessionID)
{
    Invoke(QStringLiteral("Logout"), SessionID);
}
