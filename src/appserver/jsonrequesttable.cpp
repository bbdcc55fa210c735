/*
 * Builds and looks up a table of request handlers that answer JSON calls by forwarding them to a
 * session's hosted server module. The constructor first registers the declared methods, then adds
 * per hosted class the query, load and save requests that suit its kind. A caller resolves a
 * module name with hostedClass, gets the handler from find and runs it with a JsonRequestTarget
 * and the call's named arguments. Handlers hold no state of their own: they turn the arguments
 * into positional ones, go through JsonRequestTarget::call and reshape the answer into an ordered
 * JsonObject. Failures leave a handler as exceptions.
 */
#include "appserver/jsonrequesttable.h"

#include "appserver/remotemethodbinding.h"
#include "appserver/remotemethodtable.h"
#include "appserver/remotesession.h"
#include "appserver/servedmethods.h"
#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "remote/remoteframe.h"
#include "remote/remotemethodcatalogue.h"
#include "remote/remoteprovider.h"
#include "remote/restform.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTimeZone>

namespace JsonRequests {

qint64 number(const JsonObject &arguments, const char *name)
{
    return GetJSONPairValueAsInteger(arguments, QLatin1String(name), true);
}

bool flag(const JsonObject &arguments, const char *name)
{
    return GetJSONPairValueAsBoolean(arguments, QLatin1String(name), true);
}

JsonObject result(JsonValue value)
{
    // Handlers with a single value to return share this envelope, so integer 5 goes out as
    // {"result": 5}.
    JsonObject answer;
    answer.append(QStringLiteral("result"), std::move(value));
    return answer;
}

JsonObject pairs(std::vector<JsonMember> members)
{
    JsonObject object;
    for (JsonMember &member : members)
        object.append(std::move(member));
    return object;
}

} // namespace JsonRequests

using namespace JsonRequests;

// --- the target -------------------------------------------------------------------

JsonRequestTarget::JsonRequestTarget(RemoteSession &session, QString className)
    : m_session(session)
    , m_className(std::move(className))
{
}

QString JsonRequestTarget::messageName() const
{
    // A class the catalogue does not list gives null here and is then reported under its own name.
    const RemoteClass *remoteClass = RemoteMethodCatalogue::findServerModule(m_className);
    return remoteClass ? remoteClass->clientModule : m_className;
}

QJsonArray JsonRequestTarget::call(const char *method, const QJsonArray &args) const
{
    // The method table is addressed by one dotted string, so class "TdmServerBank" and method
    // "GetDataJSON" become "TdmServerBank.GetDataJSON".
    return m_session.call(m_className + u'.' + QLatin1String(method), args);
}

QString JsonRequestTarget::text(const char *method, const QJsonArray &args) const
{
    // Only the leading result is read and any var parameters after it are dropped. QJsonArray::at
    // gives an undefined value past the end, so an empty answer or a non-string result reads as an
    // empty string.
    return call(method, args).at(0).toString();
}

qint64 JsonRequestTarget::integer(const char *method, const QJsonArray &args) const
{
    // As in text, a missing or non-numeric result is not reported; it reads as 0.
    return call(method, args).at(0).toInteger();
}

namespace {

using Target = const JsonRequestTarget &;
using Arguments = const JsonObject &;

QString tr(const char *context, const char *text)
{
    // The context is passed at run time because these are free functions without a class context.
    // Without a matching translation, Qt returns the source text.
    return QCoreApplication::translate(context, text);
}

/// The record a "load" request names: "recNo", or "defaultParam" when that is 0 or missing.
qint64 requestedLoadKey(Arguments arguments)
{
    // Zero counts as "no key", so {"recNo": 0, "defaultParam": 12} loads 12 and {"recNo": 7,
    // "defaultParam": 12} loads 7. When both are 0 the callers treat the load as one without a
    // key.
    const qint64 key = number(arguments, "recNo");
    return key != 0 ? key : number(arguments, "defaultParam");
}

/// The query options of a "runQuery" request.
struct QueryRequest
{
    /// The "params" object; null when the request sends none.
    const JsonObject *params = nullptr;
    bool allowCancel = false;
    bool noMetadata = false;
};

// The returned params pointer borrows from `arguments`, so the result must not outlive the request
// it was read from.
QueryRequest queryRequest(Target target, Arguments arguments)
{
    QueryRequest request;
    const JsonValue *params = arguments.value(u"params");
    // The flag is read from inside "params", not from the top level of the arguments. It is read
    // before the object check below, so a missing or non-object value has to be ruled out here
    // before object() is called.
    request.noMetadata = params && params->isObject() && flag(params->object(), "noMetadata");
    // A client that lets the server answer "still running" may also cancel.
    request.allowCancel = number(arguments, "timeout") > 0;
    // The module's message name goes along as the context of the check, so a refusal names the
    // client-side method.
    request.params =
        TDatasetJSONConverter::CheckIsJsonObject(params, target.messageName() + QStringLiteral(".RunQueryJSON"));
    return request;
}

// --- dataset modules: a query answered as dataset JSON by GetDataJSON ------------------

JsonObject datasetJson(Target target, JsonObject request, bool allowCancel, bool noMetadata)
{
    // The request was taken by value, so these options are added to a copy and the client's own
    // arguments stay as they were. A false option is left out rather than sent as false.
    if (allowCancel)
        request.append(NewJSONPairBool(QStringLiteral("allowCancel"), true));
    if (noMetadata)
        request.append(NewJSONPairBool(QStringLiteral("noMetadata"), true));
    request.append(NewJSONPairBool(QStringLiteral("suppressNulls"), true));
    // GetDataJSON takes the whole request as one positional string and answers with JSON text,
    // which is parsed back so that it nests in the reply as an object.
    return ParseJSONObject(target.text("GetDataJSON", {request.toJson()}));
}

/// Which requests a class answers besides those of every module.
enum class RequestKind { SessionMethods, Dataset, UpdateDataset, Provider, ReadOnlyProvider, Editor };

/**
 * The requests of a class are those of its client counterpart's kind (the
 * catalogue's client base): a profile, served by an update provider, edits
 * records as its client module does. A class without a client counterpart
 * goes by its server kind.
 */
RequestKind requestKindOf(const HostedModule &module)
{
    // The order of the tests matters: session methods and read-only providers are settled by
    // server kind before the catalogue is asked, so a client base that edits cannot give them load
    // or save requests.
    if (module.kind == RemoteModuleKind::SessionMethods)
        return RequestKind::SessionMethods;
    // A module that saves nothing answers no save, whatever its client counterpart.
    if (module.kind == RemoteModuleKind::ReadOnlyProvider)
        return RequestKind::ReadOnlyProvider;
    // The client base outranks the server kind: a module hosted as Provider whose client base is
    // TDMBaseLocalDSEditProvider becomes Editor and so also gets "load".
    if (const RemoteClass *remoteClass = RemoteMethodCatalogue::findServerModule(module.className)) {
        if (remoteClass->clientBase == u"TDMBaseLocalDSEditProvider")
            return RequestKind::Editor;
        if (remoteClass->clientBase == u"TDMBaseLocalDSProvider")
            return RequestKind::Provider;
        if (remoteClass->clientBase == u"TDMLocalBaseUpdateDataset")
            return RequestKind::UpdateDataset;
        // A listed class with some other client base ends here and gets the dataset requests; the
        // switch on its server kind below is not reached.
        return RequestKind::Dataset;
    }
    switch (module.kind) {
    case RemoteModuleKind::EditProvider:
        return RequestKind::Editor;
    case RemoteModuleKind::Provider:
        return RequestKind::Provider;
    case RemoteModuleKind::UpdateDataset:
        return RequestKind::UpdateDataset;
    // Kinds without a case of their own get the smallest dataset set, which is "runQuery" and
    // "getParams".
    default:
        return RequestKind::Dataset;
    }
}

void addDatasetRequests(JsonRequestTable &table, const QString &className, RequestKind kind)
{
    // This helper captures by reference and lives only for the registration. The handlers passed
    // to it are kept in the table, so they must capture nothing from here; what they need arrives
    // as target and arguments.
    const auto add = [&](const char *name, JsonRequest request) { table.add(className, name, std::move(request)); };
    add("runQuery", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        const QueryRequest request = queryRequest(target, arguments);
        return datasetJson(target, request.params ? *request.params : JsonObject(), request.allowCancel,
                           request.noMetadata);
    });
    add("getParams", [](Target target, Arguments) -> std::optional<JsonObject> {
        JsonObject answer;
        answer.append(QStringLiteral("params"), JsonValue(ParseJSONObject(target.text("GetParamsJSON"))));
        return answer;
    });
    // Loading by key and applying a delta are registered only for update datasets; a plain dataset
    // stops here.
    if (kind != RequestKind::UpdateDataset)
        return;

    const JsonRequest load = [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        const qint64 key = requestedLoadKey(arguments);
        JsonObject request;
        // Without a key the member is left out altogether instead of being sent as 0.
        if (key != 0)
            request.append(NewJSONPairInt(QStringLiteral("recNo"), key));
        // A load reads "noMetadata" from the top level of its arguments, whereas "runQuery" reads
        // it inside "params". It is not offered as cancellable.
        return datasetJson(target, std::move(request), false, flag(arguments, "noMetadata"));
    };
    // The empty name gives the key "<class>.", so a call that names no request runs the same load.
    add("", load);
    add("load", load);
    add("applyUpdates", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        const JsonObject *delta = TDatasetJSONConverter::CheckIsJsonObject(
            arguments.value(u"deltaDataset"), QStringLiteral("TDMLocalBaseUpdateDataset.ApplyUpdatesJSON"));
        JsonObject request;
        // A missing delta is still passed on as an explicit null and the module decides what to
        // answer. The provider version of "applyUpdates" skips the call instead.
        request.append(QStringLiteral("deltaDataset"), delta ? JsonValue(*delta) : JsonValue::null());
        return result(JsonValue(target.integer("ApplyUpdatesJSON", {request.toJson()})));
    });
}

// --- provider modules: records read through the provider calls ---------------------------

Params providerParams(Target target)
{
    // Starts from the parameters the provider declares, so that values merged in later meet
    // entries that already have a type.
    Params params;
    TDatasetJSONConverter::JSONToParams(
        target.text(RemoteProvider::GetParamsMethod, {QLatin1String(RemoteProvider::MainProvider)}), params);
    return params;
}

void setBooleanParam(Params &params, const QString &name, bool value)
{
    Param *param = params.findParam(name);
    // Creating a missing parameter as ftBoolean gives it a type, which it needs to pass the filter
    // on ftUnknown in providerRecordsJson.
    if (!param)
        param = &params.createParam(ftBoolean, name);
    param->setAsBoolean(value);
}

/**
 * The provider's records for `params` as dataset JSON, named after the
 * business object ("TdmServerBranch" answers "Branch"), without the agency
 * column; full field names unless the request's "FullFieldNames" is false.
 */
JsonObject providerRecordsJson(Target target, const Params &params, bool includeNull, bool noMetadata,
                               bool requireRow)
{
    const Param *fullNames = params.findParam(QStringLiteral("FullFieldNames"));
    // Only a parameter that is present, not null and false switches to short names; absent or null
    // counts as true.
    const bool fullFieldNames = !fullNames || fullNames->isNull() || fullNames->asBoolean();
    // Names the request brings beside the declared ones have no type to send; the provider would drop them anyway.
    Params typed;
    for (int i = 0; i < params.count(); ++i) {
        const Param &param = params.at(i);
        if (param.dataType() != ftUnknown)
            typed.createParam(param.dataType(), param.name()).setValue(param.value());
    }
    const std::optional<JsonObject> request = TDatasetJSONConverter::ParamsToJSON(typed, true, false, false);
    // When the parameters yield no JSON object, an empty string fills the second position so that
    // the argument count stays the same.
    const QString packet = target.text(RemoteProvider::GetRecordsMethod, {QLatin1String(RemoteProvider::MainProvider),
                                                                          request ? request->toJson() : QString()});
    DataSet rows;
    TDatasetJSONConverter::JSONToDataset(packet, rows);
    rows.mergeChangeLog();
    rows.first();
    // Only a caller that asked for a particular record sets requireRow; for a query, no rows is a
    // valid answer. The active check comes first, so an unopened dataset is reported as not found
    // as well.
    if (requireRow && (!rows.isActive() || rows.isEmpty()))
        throw Exception(tr("TDMBaseLocalDSEditProvider", "Record Not Found."));
    // "TdmServer" is nine characters long, so mid(9) leaves the business object's name. The class
    // name must therefore be the hosted one with that prefix.
    return TDatasetJSONConverter::DatasetToJSON(rows, target.className().mid(9), fullFieldNames, includeNull, {},
                                                QStringLiteral("Agency_LinkNo"), nullptr, 0, {}, noMetadata);
}

void addProviderRequests(JsonRequestTable &table, const QString &className, RequestKind kind)
{
    const auto add = [&](const char *name, JsonRequest request) { table.add(className, name, std::move(request)); };
    add("runQuery", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        const QueryRequest request = queryRequest(target, arguments);
        // The order is declared parameters, then the client's values, then the flags set here.
        // Because the flags come last, a client sending "NoCCData": false still has it set to
        // true.
        Params params = providerParams(target);
        if (request.params)
            TDatasetJSONConverter::JSONObjectToParams(*request.params, params);
        // Card numbers never leave the module as JSON.
        setBooleanParam(params, QStringLiteral("NoCCData"), true);
        setBooleanParam(params, QStringLiteral("AllowCancel"), request.allowCancel);
        return providerRecordsJson(target, params, false, request.noMetadata, false);
    });
    add("getParams", [](Target target, Arguments) -> std::optional<JsonObject> {
        JsonObject answer;
        answer.append(QStringLiteral("params"),
                      JsonValue(ParseJSONObject(target.text(RemoteProvider::GetParamsMethod,
                                                            {QLatin1String(RemoteProvider::MainProvider)}))));
        return answer;
    });
    if (kind == RequestKind::ReadOnlyProvider) {
        // Registering the refusal makes find return a handler, so the caller gets the "not served"
        // error under this class's name. It also replaces a declared method of the same request
        // name.
        add("applyUpdates", [](Target target, Arguments) -> std::optional<JsonObject> {
            RemoteMethodCatalogue::raiseNotServed(target.className() + QStringLiteral(".applyUpdates"));
        });
        return;
    }
    add("applyUpdates", [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        const JsonObject *delta = TDatasetJSONConverter::CheckIsJsonObject(
            arguments.value(u"deltaDataset"), target.messageName() + QStringLiteral(".ApplyUpdatesJSON"));
        // A delta of nothing saves nothing and reports no new record.
        qint64 recNo = 0;
        QJsonObject stamps;
        QJsonObject applied;
        if (delta) {
            // The answer is positional: a count that signals failure when above 0, the record
            // number, the stamps, and the values stored differently. Absent trailing elements read
            // as empty objects and add nothing to the reply.
            const QJsonArray answer = target.call(RemoteProvider::ApplyUpdatesMethod,
                                                  {QLatin1String(RemoteProvider::MainProvider), delta->toJson()});
            if (answer.at(0).toInt() > 0)
                throw Exception(target.text("GetExceptionMsg"));
            // Read only after the failure check. The failure text above comes from a second call
            // to the same target, since the first answer carries just the count.
            recNo = answer.at(1).toInteger();
            stamps = answer.at(2).toObject();
            applied = answer.at(3).toObject();
        }
        // This local hides the helper function result() for the rest of the handler. "recNo" is
        // sent even when it is 0, while "stamps" and "applied" appear only when they hold
        // something.
        JsonObject result = pairs({NewJSONPairInt(QStringLiteral("recNo"), recNo)});
        if (!stamps.isEmpty()) {
            // The stamps the save wrote, for the caller's copy of the row.
            JsonObject written;
            for (auto stamp = stamps.constBegin(); stamp != stamps.constEnd(); ++stamp)
                written.append(NewJSONPairStr(stamp.key(), stamp.value().toString()));
            result.append(QStringLiteral("stamps"), JsonValue(std::move(written)));
        }
        // The values arrive as a QJsonObject but the envelope is built of JsonObject, so they are
        // converted by writing them out as text and parsing that again.
        if (!applied.isEmpty()) {
            // The keys and values the save stored otherwise than sent.
            result.append(QStringLiteral("applied"),
                          JsonValue(ParseJSONObject(QString::fromUtf8(QJsonDocument(applied).toJson(QJsonDocument::Compact)))));
        }
        return result;
    });
    // A provider that is not an editor keeps query, parameters and save, but gets no load by key.
    if (kind != RequestKind::Editor)
        return;

    const JsonRequest load = [](Target target, Arguments arguments) -> std::optional<JsonObject> {
        const qint64 key = requestedLoadKey(arguments);
        Params params = providerParams(target);
        setBooleanParam(params, QStringLiteral("NoCCData"), true);
        params.paramByName(QStringLiteral("RecNo")).setAsLargeInt(key);
        // Nulls are included, unlike in "runQuery", so the caller sees the empty fields of the
        // record too. With key 12 a missing row raises "Record Not Found."; with key 0 an empty
        // result is returned as it is.
        return providerRecordsJson(target, params, true, false, key != 0);
    };
    add("", load);
    add("load", load);
}

// --- the session methods ------------------------------------------------------------------

void addSessionMethodRequests(JsonRequestTable &table, const QString &className)
{
    const auto add = [&](const char *name, JsonRequest request) { table.add(className, name, std::move(request)); };
    // The session methods hold no query and no parameters.
    add("runQuery", [](Target, Arguments) -> std::optional<JsonObject> {
        throw Exception(QStringLiteral("Abstract Error"));
    });
    // Answers an empty object rather than failing, so a client that asks for parameters first
    // still gets a well-formed reply.
    add("getParams", [](Target, Arguments) -> std::optional<JsonObject> {
        JsonObject answer;
        answer.append(QStringLiteral("params"), JsonValue(JsonObject()));
        return answer;
    });
}

} // namespace

// --- the table ----------------------------------------------------------------------------

const JsonRequestTable &JsonRequestTable::instance()
{
    // Built on first use; C++ makes this initialisation thread-safe. The table is const
    // afterwards, so lookups need no lock. Nothing run by the constructor may call instance(), as
    // that would re-enter the initialisation.
    static const JsonRequestTable table;
    return table;
}

QString JsonRequestTable::hostedClass(const QString &callModuleName)
{
    const QList<HostedModule> hosted = RemoteMethodTable::hostedModules();
    // Candidates are tried in the order given, so an earlier one wins even when a later one is
    // hosted too. The hosted spelling is returned, not the caller's, because it is used to build
    // method names and the dataset name.
    for (const QString &candidate : RESTServerModuleNames(callModuleName)) {
        for (const HostedModule &module : hosted) {
            if (module.className.compare(candidate, Qt::CaseInsensitive) == 0)
                return module.className;
        }
    }
    return {};
}

const JsonRequest *JsonRequestTable::find(const QString &className, const QString &requestName) const
{
    const auto found = m_requests.constFind((className + u'.' + requestName).toLower());
    // The pointer refers into the hash itself. It stays valid because requests are added only
    // while the table is built; a later insert could move the entries.
    return found == m_requests.cend() ? nullptr : &*found;
}

void JsonRequestTable::add(const QString &className, const char *requestName, JsonRequest request)
{
    // Lower-casing here and in find is what makes names compare without case. QHash::insert
    // replaces an existing entry, so the last registration of a name wins.
    m_requests.insert((className + u'.' + QLatin1String(requestName)).toLower(), std::move(request));
}

JsonRequestTable::JsonRequestTable()
{
    // Every declared method by its request name; the requests below adapt whole datasets and records.
    forEachServedMethod([this](const ServedMethod &method, const QString &className) {
        add(className, method.requestName, RemoteMethodBinding::jsonRequest(method));
    });
    // Runs after the declared methods on purpose: where a declared method shares a name such as
    // "applyUpdates", the request for the module's kind replaces it. Swapping the two steps would
    // reverse that.
    for (const HostedModule &module : RemoteMethodTable::hostedModules()) {
        switch (const RequestKind kind = requestKindOf(module)) {
        case RequestKind::SessionMethods:
            addSessionMethodRequests(*this, module.className);
            break;
        case RequestKind::Dataset:
        case RequestKind::UpdateDataset:
            addDatasetRequests(*this, module.className, kind);
            break;
        case RequestKind::Provider:
        case RequestKind::ReadOnlyProvider:
        case RequestKind::Editor:
            addProviderRequests(*this, module.className, kind);
            break;
        }
    }
}
