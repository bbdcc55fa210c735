/*
 * Runs a read-only style query on one of three server paths and leaves the rows in a client
 * dataset. GetParams fetches the parameter list once and clears its values; the caller fills them
 * in, and RunQuery passes list and main dataset to InternalRunQuery. The refresh query goes
 * through the same method with its own dataset and parameters, so it does not disturb the main
 * rows.
 */
#include "client/tdmlocalbasedataset.h"

#include "client/restmethodcall.h"
#include "data/dataset/datasetcopy.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "server/servedmodulemethods.h"

namespace {

const QString InternalRunQueryLabel = QStringLiteral("TDMLocalBaseQuery.InternalRunQuery");

/// The parameter `name` (any letter case), created with `type` when the list lacks it.
Param &ensureParam(Params &params, const QString &name, FieldType type)
{
    // A parameter that exists keeps its type; `type` matters only for a new one.
    if (Param *found = params.findParam(name))
        return *found;
    return params.createParam(type, name);
}

} // namespace

TDMLocalBaseDataset::TDMLocalBaseDataset(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDatasnap(ParamDMAppServerClient)
{
}

TDMLocalBaseDataset::~TDMLocalBaseDataset() = default;

TdmServerBaseDataset &TDMLocalBaseDataset::localDataset(const QString &operation) const
{
    return localAppServerAs<TdmServerBaseDataset>(operation, "TdmServerBaseDataset");
}

JsonObject TDMLocalBaseDataset::callREST(const QString &MethodName, std::vector<JsonMember> Pairs,
                                         std::optional<JsonObject> Body)
{
    return CallRESTMethod(DMAppServerClient(), GetServerModuleName(), MethodName, std::move(Body), std::move(Pairs));
}

std::optional<JsonObject> TDMLocalBaseDataset::paramValuesJSON(const Params &params)
{
    return TDatasetJSONConverter::ParamsToJSON(params, true, true, false);
}

// Serves the JSON and remote paths only, since GetParams asks the in-process module directly.
JsonObject TDMLocalBaseDataset::remoteParamDefinitions()
{
    const QString label = ClassName() + QStringLiteral(".GetParams");
    return CachedParamDefinitions(GetServerModuleName(), [this, &label]() -> JsonObject {
        if (serverPath() == ServerPath::Json) {
            const JsonObject answer = callREST(QStringLiteral("getParams"));
            const JsonValue *params = answer.value(u"params");
            const JsonObject *definitions = TDatasetJSONConverter::CheckIsJsonObject(params, label);
            if (!definitions)
                throw Exception(label + QStringLiteral(" Error: Json Object expected, the answer has no \"params\""));
            return *definitions;
        }
        return ParseJSONObject(callOnce(DatasetModuleMethods::GetParamsJSON));
    });
}

Params &TDMLocalBaseDataset::GetParams()
{
    if (!m_paramsFetched) {
        const QString label = ClassName() + QStringLiteral(".GetParams");
        if (serverPath() == ServerPath::InProcess) {
            fParams = RunDSMethod(label, [this] { return localDataset(QStringLiteral("GetParams")).GetParams(); });
        } else {
            const JsonObject definitions = RunDSMethod(label, [this] { return remoteParamDefinitions(); });
            fParams = std::move(*TDatasetJSONConverter::JSONObjectToParams(definitions));
        }
        // Only the definitions are wanted. Values that arrive with them are dropped, so a query
        // starts with no filter the caller did not set.
        fParams.clearValues();
        // Reached only when the fetch succeeded; after an exception the next call fetches again.
        m_paramsFetched = true;
    }
    return fParams;
}

void TDMLocalBaseDataset::AfterConnect()
{
    TDMBaseLocalDatasnap::AfterConnect();
    // Rows read over an earlier connection must not pass for data of the new one.
    fMainCDS.close();
}

void TDMLocalBaseDataset::RunQuery()
{
    TDMBaseLocalDatasnap::RunQuery();
    InternalRunQuery(fMainCDS, GetParams());
}

void TDMLocalBaseDataset::InternalRunQuery(DataSet &target, const Params &params)
{
    // Kept as one lambda so that the direct call and the RunDSMethod call below do exactly the
    // same work.
    auto run = [&] {
        switch (serverPath()) {
        case ServerPath::InProcess: {
            TdmServerBaseDataset &server = localDataset(QStringLiteral("InternalRunQuery"));
            DataSet &result = server.GetData(&params);
            // The client's dataset takes the server module's rows over; the server keeps none.
            moveToClientDataset(result, target);
            break;
        }
        case ServerPath::Json: {
            // The request carries its own copy: short field names, no null values.
            Params request = params;
            ensureParam(request, QStringLiteral("fullFieldNames"), ftBoolean).setAsBoolean(false);
            ensureParam(request, QStringLiteral("suppressNulls"), ftBoolean).setAsBoolean(true);
            JsonObject body;
            const Param *allowCancel = request.findParam(QStringLiteral("AllowCancel"));
            // AllowCancel set to false leaves the timeout out; when it is missing or true, timeout
            // 5 is sent.
            if (!allowCancel || allowCancel->asBoolean())
                body.append(NewJSONPairInt(QStringLiteral("timeout"), 5));
            std::optional<JsonObject> values = paramValuesJSON(request);
            body.append(QStringLiteral("params"), values ? JsonValue(std::move(*values)) : JsonValue(JsonObject()));
            const JsonObject answer = callREST(QStringLiteral("runQuery"), {}, std::move(body));
            TDatasetJSONConverter::JSONObjectToDataset(answer, target);
            break;
        }
        case ServerPath::Remote: {
            const std::optional<JsonObject> values = paramValuesJSON(params);
            // When there are no values to send, the server method gets a null string in place of
            // JSON.
            const QString answer =
                callOnce(DatasetModuleMethods::GetDataJSON, values ? values->toJson() : QString());
            TDatasetJSONConverter::JSONToDataset(answer, target);
            break;
        }
        }
        // Turned on after the load on all three paths, so edits made from here on are recorded as
        // changes.
        target.setLogChanges(true);
    };
    // With RaiseQueryException set, an exception goes straight to the caller and RunDSMethod is
    // not involved.
    if (RaiseQueryException) {
        run();
        return;
    }
    RunDSMethod(InternalRunQueryLabel, run);
}

// Call this first, then set the refresh parameters, then call RunRefreshQuery; values set earlier
// are cleared here.
void TDMLocalBaseDataset::PrepareRefreshQuery()
{
    if (fRefreshCDS.isActive())
        fRefreshCDS.close();
    const Params &main = GetParams();
    fRefreshParams = main;
    // The copy keeps the names and types but not the main query's filters. With includeCols "A,B"
    // and BankNo 7 in the main list, the refresh starts with includeCols "A,B" and an empty
    // BankNo, so it reads the same columns for whatever row is asked next.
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
    // Without a preparation the query runs with the column lists as its only values.
    if (!fRefreshQueryPrepared)
        PrepareRefreshQuery();
    InternalRunQuery(fRefreshCDS, fRefreshParams);
    // Cleared after success only. The next refresh then prepares anew, while a query that threw
    // can be run again with the same parameters.
    fRefreshQueryPrepared = false;
}
