#include "client/tdmlocalbasequery.h"

#include "client/tdsremoteproxy.h"
#include "server/tdmserverbasequery.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {

const QString GetRecNoListLabel = QStringLiteral("TDMLocalBaseDataset.GetRecNoListJSON");

} // namespace

TDMLocalBaseQuery::TDMLocalBaseQuery(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseDataset(ParamDMAppServerClient)
{
}

TdmServerBaseQuery &TDMLocalBaseQuery::localQuery(const QString &operation) const
{
    return localAppServerAs<TdmServerBaseQuery>(operation, "TdmServerBaseQuery");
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
    const QString params = JSONParams ? QString::fromUtf8(QJsonDocument(*JSONParams).toJson(QJsonDocument::Compact))
                                      : QString();
    // No JSON-path branch: there the module is not connected for it.
    const QString answer = RunDSMethod(GetRecNoListLabel, [&]() -> QString {
        if (serverPath() == ServerPath::Remote) {
            return remoteAppServer(QStringLiteral("GetRecNoListJSON"))
                .Invoke<QString>(QStringLiteral("GetRecNoListJSON"), params, ColName);
        }
        return localQuery(QStringLiteral("GetRecNoListJSON")).GetRecNoListJSON(params, ColName);
    });
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw Exception(GetRecNoListLabel + QStringLiteral(": the server's answer is not a JSON object"));
    return document.object();
}
