/*
 * Carries one packet of rows between a server module and a main dataset by one of three routes:
 * JSON calls, a provider connection, or the in-process module. The query and save code tests them
 * in that order, so a web server wins over m_providerConnection, and the in-process module is the
 * last resort. GetParams fills the dataset's own parameter list, which RunQuery sends.
 * ApplyUpdates puts the form name on errors from ApplyProviderUpdates, which merges the change log
 * only after the server has accepted the delta. Connecting, disconnecting and preparing all clear
 * m_paramsFetched, so parameter values must be set after them.
 */
#include "client/tdmbaselocaldsprovider.h"

#include "platform/exception.h"

#include "client/remoteproviderconnection.h"
#include "remote/remoteprovider.h"
#include "client/restmethodcall.h"
#include "data/formattabargs.h"
#include "data/json/appliedrows.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "server/servedmodulemethods.h"

#include <QCoreApplication>
#include <QJsonDocument>

namespace {

// Only Exception carries a detail text; for other exceptions the empty string lets ApplyUpdates
// pass the result on without a test.
QString detailOf(const std::exception &error)
{
    const auto *exception = dynamic_cast<const Exception *>(&error);
    return exception ? exception->detail() : QString();
}

} // namespace

TDMBaseLocalDSProvider::TDMBaseLocalDSProvider(TDMAppServerClient *ParamDMAppServerClient)
    : TDMBaseLocalDatasnap(ParamDMAppServerClient)
{
    fMainCDS.setName(QStringLiteral("fMainCDS"));
}

// Defined here because the header only forward-declares RemoteProviderConnection, and the
// unique_ptr needs the complete type to delete it.
TDMBaseLocalDSProvider::~TDMBaseLocalDSProvider() = default;

TdmBaseDSProvider &TDMBaseLocalDSProvider::localProvider(const QString &operation) const
{
    return localAppServerAs<TdmBaseDSProvider>(operation, "TdmBaseDSProvider");
}

DataSet &TDMBaseLocalDSProvider::GetMainQueryDataset()
{
    // Both remote routes and the unconnected state end here, so callers need not know the route. A
    // reference kept across a connect may name the wrong dataset afterwards, because the
    // in-process route answers with the module's own.
    if (!LocalAppServer())
        return fMainCDS;
    return localProvider(QStringLiteral("GetMainQueryDataset")).MainCDS();
}

Params &TDMBaseLocalDSProvider::GetParams()
{
    DataSet &main = GetMainQueryDataset();
    if (!m_paramsFetched) {
        // The fetched list replaces the whole parameter list, values included. Later calls return
        // the same list untouched, which is how values set by a caller survive until RunQuery.
        main.params() = RunDSMethod(QStringLiteral("TDMBaseLocalDSProvider.PrepareQuery"), [this] {
            if (!RemoteWebAppServer().isEmpty()) {
                const JsonObject definitions =
                    CachedParamDefinitions(GetServerModuleName(), [this] { return FetchJSONParamDefinitions(); });
                Params params;
                TDatasetJSONConverter::JSONObjectToParams(definitions, params);
                return params;
            }
            if (m_providerConnection)
                return m_providerConnection->GetParams(QLatin1String(RemoteProvider::MainProvider));
            return localProvider(QStringLiteral("GetParams")).GetProviderParams();
        });
        // Set only after the assignment, so a fetch that throws is tried again by the next call.
        m_paramsFetched = true;
    }
    return main.params();
}

JsonObject TDMBaseLocalDSProvider::FetchJSONParamDefinitions()
{
    const QString label = QStringLiteral("TDMBaseLocalDSProvider.PrepareQuery");
    const JsonObject answer = CallRESTMethod(DMAppServerClient(), GetServerModuleName(), QStringLiteral("getParams"));
    // An answer without a usable "params" object becomes an exception, which keeps GetParams from
    // marking an empty list as fetched.
    const JsonObject *definitions = TDatasetJSONConverter::CheckIsJsonObject(answer.value(u"params"), label);
    if (!definitions)
        throw Exception(label + QStringLiteral(" Error: Json Object expected, params"));
    return *definitions;
}

void TDMBaseLocalDSProvider::ConnectLocal(TBaseDatabaseDataModule *DatabaseDM)
{
    m_paramsFetched = false;
    // RunQuery and ApplyProviderUpdates test this pointer before they turn to the in-process
    // module, so one left from an earlier remote connection would send the work to the old server.
    m_providerConnection.reset();
    TDMBaseLocalDatasnap::ConnectLocal(DatabaseDM);
}

void TDMBaseLocalDSProvider::ConnectRemote(AppServerConnection *SQLConnection, const QString &HTTPConnection)
{
    m_paramsFetched = false;
    m_providerConnection.reset();
    TDMBaseLocalDatasnap::ConnectRemote(SQLConnection, HTTPConnection);
    // Tested after the base step, which has to establish the connection first. When it is false
    // the pointer stays null and the other routes apply.
    if (RemoteAppServer())
        m_providerConnection = std::make_unique<RemoteProviderConnection>(SQLConnection, GetServerModuleName());
}

void TDMBaseLocalDSProvider::Disconnect()
{
    fMainCDS.close();
    m_paramsFetched = false;
    m_providerConnection.reset();
    TDMBaseLocalDatasnap::Disconnect();
}

void TDMBaseLocalDSProvider::PrepareQuery()
{
    // A changed parameter list on the server is seen at the next prepare.
    m_paramsFetched = false;
    TDMBaseLocalDatasnap::PrepareQuery();
}

void TDMBaseLocalDSProvider::RunQuery()
{
    TDMBaseLocalDatasnap::RunQuery();
    // The request is copied once: the provider reopens the dataset that owns
    // the list, and a repeat after a reconnect sends the same values.
    const Params request = GetParams();
    auto run = [this, &request] {
        if (!RemoteWebAppServer().isEmpty()) {
            // This route does not send the copy: it reads the live list, after adding two flags to
            // it.
            RunQueryOverJSON();
            return;
        }
        if (m_providerConnection) {
            m_providerConnection->GetRecords(QLatin1String(RemoteProvider::MainProvider), request, fMainCDS);
            return;
        }
        localProvider(QStringLiteral("RunQuery")).OpenMainCDS(request);
    };
    // With RaiseQueryException set, RunDSMethod takes no part and an exception leaves RunQuery
    // directly.
    if (RaiseQueryException) {
        run();
        return;
    }
    RunDSMethod(QStringLiteral("TDMBaseLocalDSProvider.RunQuery"), run);
}

void TDMBaseLocalDSProvider::RunQueryOverJSON()
{
    // The flags go into the main dataset's own list before GetParams is read for the request, and
    // stay there until the list is fetched again.
    SetBooleanParam(QStringLiteral("FullFieldNames"), false);
    SetBooleanParam(QStringLiteral("suppressNulls"), true);
    QueryOverJSON(GetParams(), fMainCDS);
}

void TDMBaseLocalDSProvider::QueryOverJSON(const Params &params, DataSet &target)
{
    JsonObject body;
    const Param *allowCancel = params.findParam(QStringLiteral("AllowCancel"));
    // The timeout is left out only when AllowCancel exists, has a value and is false. A missing or
    // null AllowCancel counts as true, so the body then starts with timeout 5.
    if (!allowCancel || allowCancel->isNull() || allowCancel->asBoolean())
        body.append(NewJSONPairInt(QStringLiteral("timeout"), 5));
    std::optional<JsonObject> values = TDatasetJSONConverter::ParamsToJSON(params, true, true, false);
    // The server gets a "params" member even when there is nothing to convert; it is then an empty
    // object.
    body.append(QStringLiteral("params"), JsonValue(values ? std::move(*values) : JsonObject()));
    const JsonObject answer =
        CallRESTMethod(DMAppServerClient(), GetServerModuleName(), QStringLiteral("runQuery"), std::move(body));
    TDatasetJSONConverter::JSONObjectToDataset(answer, target);
    // The rows as the server has them: nothing pending.
    target.mergeChangeLog();
    target.first();
}

void TDMBaseLocalDSProvider::takeAppliedStamps(DataSet &main, const QJsonObject &stamps)
{
    // The saved row: the one the window edited, still current after the save.
    if (stamps.isEmpty() || main.isEmpty())
        return;
    // Editing starts with the first stamp that can be written. If no stamp matches a column, the
    // row is neither edited nor posted; with one unknown column and two known ones there is one
    // edit, two assignments and one post.
    bool editing = false;
    for (auto stamp = stamps.constBegin(); stamp != stamps.constEnd(); ++stamp) {
        Field *field = main.findField(stamp.key());
        if (!field)
            continue;
        const QString text = stamp.value().toString();
        const bool time = field->dataType() == ftDateTime || field->dataType() == ftTimeStamp;
        const QDateTime value = time ? QDateTime::fromString(text, Qt::ISODateWithMs) : QDateTime();
        // A time that does not parse is skipped, so the column keeps its present value instead of
        // being blanked.
        if (time && !value.isValid())
            continue;
        if (!editing) {
            main.edit();
            editing = true;
        }
        if (time)
            field->setAsDateTime(value);
        else
            field->setAsString(text);
    }
    if (editing)
        main.post();
}

void TDMBaseLocalDSProvider::ApplyProviderUpdates()
{
    if (!RemoteWebAppServer().isEmpty()) {
        ApplyUpdatesOverJSON();
        return;
    }
    DataSet &main = GetMainQueryDataset();
    if (!main.isActive())
        return;
    // An open edit is posted first so that changeCount and the delta include it.
    if (main.state() == DataSetState::Edit || main.state() == DataSetState::Insert)
        main.post();
    // Nothing is sent, and fRecNo keeps the key of the previous save.
    if (main.changeCount() <= 0)
        return;
    if (m_providerConnection) {
        const RemoteProviderConnection::ApplyResult result =
            m_providerConnection->ApplyUpdates(QLatin1String(RemoteProvider::MainProvider), main);
        // Thrown before the stamps and the merge, so the changes stay pending and can be saved
        // again.
        if (result.errorCount > 0)
            throw Exception(GetExceptionMsg());
        fRecNo = result.ownerData;
        // The stamps and applied values are written before the merge. The other way round, the
        // server's own values would remain in the log as new changes and go out with the next
        // save.
        takeAppliedStamps(main, result.stamps);
        AppliedRows::take(main, result.applied);
        main.mergeChangeLog();
        return;
    }
    // localProvider vouches only for a TdmBaseDSProvider, while saving needs
    // TdmBaseDSUpdateProvider; a module without it ends in the exception below.
    auto *provider = dynamic_cast<TdmBaseDSUpdateProvider *>(&localProvider(QStringLiteral("ApplyUpdates")));
    if (!provider)
        throw Exception(LocalAppServer()->ClassName() + QStringLiteral(" is not TdmBaseDSUpdateProvider"));
    // The provider works on a separate delta. If it throws, main still holds its change log
    // because the merge is never reached.
    DataSet delta;
    delta.loadDelta(main);
    fRecNo = provider->ApplyUpdates(delta);
    takeAppliedStamps(main, provider->AppliedStamps());
    AppliedRows::take(main, provider->AppliedRowValues());
    main.mergeChangeLog();
}

void TDMBaseLocalDSProvider::ApplyUpdatesOverJSON()
{
    DataSet &main = GetMainQueryDataset();
    if (!main.isActive())
        return;
    if (main.state() == DataSetState::Edit || main.state() == DataSetState::Insert)
        main.post();
    std::optional<JsonMember> delta = TDatasetJSONConverter::DeltaDatasetToJSON(main);
    // No delta means no request, and fRecNo stays as it was.
    if (!delta)
        return;
    const JsonObject answer = CallRESTMethod(DMAppServerClient(), GetServerModuleName(),
                                             QStringLiteral("applyUpdates"), std::nullopt, {std::move(*delta)});
    // The server answers the new record's key; the saved changes are no longer pending.
    if (answer.value(u"recNo"))
        fRecNo = GetJSONPairValueAsInteger(answer, QStringLiteral("recNo"), true);
    // takeAppliedStamps works on a QJsonObject of strings, so each member is converted to text
    // first.
    if (const JsonValue *stamps = answer.value(u"stamps"); stamps && stamps->isObject()) {
        QJsonObject written;
        for (const JsonMember &stamp : stamps->object())
            written.insert(stamp.name, stamp.value.toString());
        takeAppliedStamps(main, written);
    }
    // The detour through text turns the project's JsonObject into the QJsonObject that
    // AppliedRows::take works with.
    if (const JsonValue *applied = answer.value(u"applied"); applied && applied->isObject())
        AppliedRows::take(main, QJsonDocument::fromJson(applied->toJson().toUtf8()).object());
    main.mergeChangeLog();
}

qint64 TDMBaseLocalDSProvider::ApplyUpdates(const QString &FormName)
{
    try {
        // Not repeated, because the server may have saved the changes before the connection
        // dropped, and a second send could apply them twice. On failure the tab separates the two
        // message arguments: form "Bank" and reason "Locked" give "Error Saving Bank: Locked".
        RunDSMethod(
            QStringLiteral("TDMBaseLocalDSProvider.ApplyUpdates"),
            [this] { ApplyProviderUpdates(); },
            Repeat::Never);
    } catch (const std::exception &error) {
        // The server's message already names the record and the reason.
        throw Exception(FormatTabArgs(QCoreApplication::translate("TDMBaseLocalDSProvider", "Error Saving %1: %2"),
                                      FormName + u'\t' + messageOf(error)),
                        detailOf(error));
    }
    return 0;
}

qint64 TDMBaseLocalDSProvider::GetNewRecNo()
{
    // A repeated request at most wastes one generator value.
    return RunDSMethod(QStringLiteral("TDMBaseLocalDSProvider.GetNewRecNo"),
                       [this] { return callOnce(ModuleMethods::GetNewRecNo); });
}

void TDMBaseLocalDSProvider::SetBooleanParam(const QString &name, bool value)
{
    Params &params = GetParams();
    Param *param = params.findParam(name);
    if (!param)
        param = &params.createParam(ftBoolean, name);
    param->setAsBoolean(value);
}
