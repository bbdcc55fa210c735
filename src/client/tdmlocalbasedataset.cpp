#include "client/tdmlocalbasedataset.h"

#include "data/dataset/datasetcopy.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "server/tdmserverbasedataset.h"

#include <QCoreApplication>

TDMLocalBaseDataset::TDMLocalBaseDataset(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDatasnap(ParamDMAppServerClient)
{
}

TDMLocalBaseDataset::~TDMLocalBaseDataset() = default;

TdmServerBaseDataset &TDMLocalBaseDataset::localDataset(const QString &operation) const
{
    return localAppServerAs<TdmServerBaseDataset>(operation, "TdmServerBaseDataset");
}

Params &TDMLocalBaseDataset::GetParams()
{
    if (!m_paramsFetched) {
        fParams = RunDSMethod(ClassName() + QStringLiteral(".GetParams"),
                              [this] { return localDataset(QStringLiteral("GetParams")).GetParams(); });
        fParams.clearValues();
        m_paramsFetched = true;
    }
    return fParams;
}

void TDMLocalBaseDataset::AfterConnect()
{
    TDMBaseLocalDatasnap::AfterConnect();
    fMainCDS.close();
}

void TDMLocalBaseDataset::RunQuery()
{
    TDMBaseLocalDatasnap::RunQuery();
    InternalRunQuery(fMainCDS, GetParams());
}

void TDMLocalBaseDataset::InternalRunQuery(DataSet &target, const Params &params)
{
    auto run = [&] {
        TdmServerBaseDataset &server = localDataset(QStringLiteral("InternalRunQuery"));
        DataSet &result = server.GetData(&params);
        CopyToClientDataset(result, target);
        target.setLogChanges(true);
        // The rows now live in the client's dataset; the server keeps no copy.
        emptyDataSet(result);
        result.close();
    };
    if (RaiseQueryException) {
        run();
        return;
    }
    RunDSMethod(QStringLiteral("TDMLocalBaseQuery.InternalRunQuery"), run);
}

void TDMLocalBaseDataset::PrepareRefreshQuery()
{
    if (fRefreshCDS.isActive())
        fRefreshCDS.close();
    const Params &main = GetParams();
    fRefreshParams = main;
    fRefreshParams.clearValues();
    for (const char *name : {"includeCols", "excludeCols"}) {
        const Param *source = main.findParam(QLatin1String(name));
        Param *target = fRefreshParams.findParam(QLatin1String(name));
        if (source && target)
            target->setValue(source->value());
    }
    fRefreshQueryPrepared = true;
}

void TDMLocalBaseDataset::RunRefreshQuery()
{
    if (!fRefreshQueryPrepared)
        PrepareRefreshQuery();
    InternalRunQuery(fRefreshCDS, fRefreshParams);
    fRefreshQueryPrepared = false;
}

JsonObject TDMLocalBaseDataset::RunQueryJSON(const JsonValue *JSONParams, bool AllowCancel, bool NoMetadata,
                                             qint64 RecNo)
{
    const QString label = ClassName() + QStringLiteral(".RunQueryJSON");
    JsonObject request;
    if (JSONParams)
        request = *TDatasetJSONConverter::CheckIsJsonObject(JSONParams, label);
    else if (RecNo != 0)
        request.append(NewJSONPairInt(QStringLiteral("recNo"), RecNo));
    if (AllowCancel)
        request.append(NewJSONPairBool(QStringLiteral("allowCancel"), true));
    if (NoMetadata)
        request.append(NewJSONPairBool(QStringLiteral("noMetadata"), true));
    request.append(NewJSONPairBool(QStringLiteral("suppressNulls"), true));
    const QString requestText = request.toJson();
    return RunDSMethod(label, [this, &requestText] {
        return ParseJSONObject(localDataset(QStringLiteral("RunQueryJSON")).GetDataJSON(requestText));
    });
}

std::optional<JsonObject> TDMLocalBaseDataset::InvokeRESTMethod(const QString &MethodName,
                                                                const JsonObject &RESTParams,
                                                                QString &ResultParamName, bool &Handled,
                                                                const QString &PathInfo)
{
    if (!IsMethod(MethodName, "getParams"))
        return TDMBaseLocalDatasnap::InvokeRESTMethod(MethodName, RESTParams, ResultParamName, Handled, PathInfo);
    Handled = true;
    JsonObject definitions = RunDSMethod(ClassName() + QStringLiteral(".GetParamsJSON"), [this] {
        return ParseJSONObject(localDataset(QStringLiteral("GetParamsJSON")).GetParamsJSON());
    });
    JsonObject answer;
    answer.append(QStringLiteral("params"), JsonValue(std::move(definitions)));
    return answer;
}
