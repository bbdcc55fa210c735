#include "client/remoteproviderconnection.h"

#include "client/appserverconnection.h"
#include "data/dataset/dataset.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "remote/remoteprovider.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <utility>

namespace {

QString providerTr(const char *text)
{
    return QCoreApplication::translate("RemoteProviderConnection", text);
}

QString resultText(const QJsonArray &answer, const QString &call)
{
    if (answer.isEmpty() || !answer.at(0).isString())
        throw Exception(providerTr("%1 answered no text.").arg(call));
    return answer.at(0).toString();
}

} // namespace

RemoteProviderConnection::RemoteProviderConnection(AppServerConnection *connection, QString serverClassName)
    : m_connection(connection)
    , m_serverClassName(std::move(serverClassName))
{
    if (!m_connection)
        throw Exception(QStringLiteral("Connection cannot be nil.  Make sure the connection has been opened."));
}

Params RemoteProviderConnection::GetParams(const QString &providerName) const
{
    const QString call = m_serverClassName + u'.' + QLatin1String(RemoteProvider::GetParamsMethod);
    const QString text = resultText(m_connection->Call(call, {providerName}), call);
    Params params;
    TDatasetJSONConverter::JSONToParams(text, params);
    return params;
}

void RemoteProviderConnection::GetRecords(const QString &providerName, const Params &params, DataSet &target) const
{
    const QString call = m_serverClassName + u'.' + QLatin1String(RemoteProvider::GetRecordsMethod);
    const std::optional<JsonObject> request = TDatasetJSONConverter::ParamsToJSON(params, true, false, false);
    const QString packet =
        resultText(m_connection->Call(call, {providerName, request ? request->toJson() : QString()}), call);
    TDatasetJSONConverter::JSONToDataset(packet, target);
    // Loaded rows carry no pending changes, whatever the document held.
    target.mergeChangeLog();
    target.first();
}

RemoteProviderConnection::ApplyResult RemoteProviderConnection::ApplyUpdates(const QString &providerName,
                                                                            DataSet &source) const
{
    const std::optional<JsonMember> delta = TDatasetJSONConverter::DeltaDatasetToJSON(source);
    if (!delta)
        return {};
    const QString call = m_serverClassName + u'.' + QLatin1String(RemoteProvider::ApplyUpdatesMethod);
    const QJsonArray answer = m_connection->Call(call, {providerName, JSONToString(delta->value)});
    if (answer.isEmpty() || !answer.at(0).isDouble())
        throw Exception(providerTr("%1 answered no error count.").arg(call));
    ApplyResult result;
    result.errorCount = answer.at(0).toInt();
    result.ownerData = answer.size() > 1 ? answer.at(1).toInteger() : 0;
    result.stamps = answer.size() > 2 ? answer.at(2).toObject() : QJsonObject();
    result.applied = answer.size() > 3 ? answer.at(3).toObject() : QJsonObject();
    return result;
}
