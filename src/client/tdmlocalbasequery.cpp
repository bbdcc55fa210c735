/*
 * Adds a row count and a distinct-value request to the dataset base; the request travels as JSON
 * text and its answer is parsed back into an object.
 */
#include "client/tdmlocalbasequery.h"

#include "server/servedmodulemethods.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {

const QString GetRecNoListLabel = QStringLiteral("TDMLocalBaseDataset.GetRecNoListJSON");

} // namespace

TDMLocalBaseQuery::TDMLocalBaseQuery(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseDataset(ParamDMAppServerClient)
{
}

qint32 TDMLocalBaseQuery::GetCount()
{
    DataSet &main = MainCDS();
    if (!main.isActive())
        return 0;
    return main.recordCount();
}

QJsonObject TDMLocalBaseQuery::GetRecNoListJSON(const std::optional<QJsonObject> &JSONParams,
                                                const QString &ColName)
{
    PrepareQuery();
    // An empty object is sent as "{}", while absent parameters are sent as a null string.
    const QString params = JSONParams ? QString::fromUtf8(QJsonDocument(*JSONParams).toJson(QJsonDocument::Compact))
                                      : QString();
    const QString answer = RunDSMethod(
        GetRecNoListLabel, [&] { return callOnce(QueryModuleMethods::GetRecNoListJSON, params, ColName); });
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8(), &error);
    // Valid JSON is not enough: an array at the top level is refused too, so callers always
    // receive an object.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw Exception(GetRecNoListLabel + QStringLiteral(": the server's answer is not a JSON object"));
    return document.object();
}
