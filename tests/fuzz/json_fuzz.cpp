// The JSON forms other workstations and clients send: any JSON text, a
// dataset document, request parameters and the JSON path's envelope and login
// body. Beyond not crashing:
// - parsed JSON writes back to text that parses to the same JSON;
// - a dataset document that loads writes back to a document that loads to the
//   same rows, and one that is refused leaves the target dataset as it was;
// - parameters that load write back to parameters that load the same;
// - a login body reads back the same from what it writes.
#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonvalue.h"
#include "fuzzcheck.h"
#include "platform/exception.h"
#include "remote/restform.h"

#include <QStringList>

namespace {

// The dataset a document without metadata loads into: one of each kind of field, a nested level, two rows.
const char *const TargetDocument =
    R"({"dataset":{"name":"Target","tableName":"TARGET","metaData":{"T":{)"
    R"("ID":{"type":"largeInt"},"NAME":{"type":"string","size":20},"NOTE":{"type":"memo"},)"
    R"("COUNT":{"type":"integer"},"ACTIVE":{"type":"boolean"},"AMOUNT":{"type":"currency"},)"
    R"("RATE":{"type":"double"},"ON":{"type":"date"},"AT":{"type":"dateTime"},"PHOTO":{"type":"blob"},)"
    R"("Items":{"type":"dataset","metaData":{"SKU":{"type":"string","size":5},"QTY":{"type":"integer"}}}}},)"
    R"("data":{"T":[{"ID":9007199254740993,"NAME":"Ann","NOTE":"two\nlines","COUNT":-4,"ACTIVE":true,)"
    R"("AMOUNT":12.3456,"RATE":0.5,"ON":"2024-03-05","AT":"2024-03-05T14:30:00.000Z","PHOTO":"AAEC",)"
    R"("Items":[{"SKU":"A","QTY":1},{"SKU":"B"}]},{"ID":2,"NAME":"Bo"}]}}})";

QString document(DataSet &ds)
{
    return TDatasetJSONConverter::DatasetToJSON(ds).toJson();
}

void checkJsonText(const QByteArray &input)
{
    JsonValue parsed;
    if (!parseJsonUtf8(input, parsed))
        return;
    const QString written = parsed.toJson();
    JsonValue again;
    QString error;
    Fuzz::check(parseJson(written, again, &error), "written JSON parses", written + u'\n' + error);
    Fuzz::check(again.toJson() == written, "written JSON parses to the same JSON", written + u'\n' + again.toJson());
}

void checkDataset(const QString &text)
{
    DataSet target;
    TDatasetJSONConverter::JSONToDataset(QString::fromUtf8(TargetDocument), target);
    const QString before = document(target);
    try {
        TDatasetJSONConverter::JSONToDataset(text, target);
    } catch (const Exception &) {
        Fuzz::check(document(target) == before, "a refused document leaves the dataset as it was", text);
        return;
    }
    const QString written = document(target);
    DataSet again;
    try {
        TDatasetJSONConverter::JSONToDataset(written, again);
    } catch (const Exception &error) {
        Fuzz::check(false, "the document a loaded dataset writes loads", written + u'\n' + error.message());
    }
    Fuzz::check(document(again) == written, "the written document loads to the same rows",
                written + u'\n' + document(again));
}

QString paramsText(const Params &params)
{
    const std::optional<JsonObject> object = TDatasetJSONConverter::ParamsToJSON(params, false, false, false);
    return object ? object->toJson() : QString();
}

void checkParams(const QString &text)
{
    Params params;
    try {
        if (!TDatasetJSONConverter::JSONToParams(text, params))
            return;
    } catch (const Exception &) {
        return;
    }
    // A parameter read without a type has no typed form to write back.
    for (int i = 0; i < params.count(); ++i) {
        if (params.at(i).dataType() == ftUnknown)
            return;
    }
    const QString written = paramsText(params);
    Params again;
    try {
        TDatasetJSONConverter::JSONToParams(written, again);
    } catch (const Exception &error) {
        Fuzz::check(false, "the parameters a loaded list writes load", written + u'\n' + error.message());
    }
    Fuzz::check(paramsText(again) == written, "the written parameters load the same", written + u'\n' + paramsText(again));
}

void checkRestForms(const QString &text)
{
    int status = 0;
    QString errorText;
    try {
        ParseRESTResult(text, status, errorText);
    } catch (const Exception &) {
    }
    JsonValue body;
    if (!parseJson(text, body) || !body.isObject())
        return;
    RESTLoginRequest login;
    try {
        login = RESTLoginRequest::fromJson(body.object());
    } catch (const Exception &) {
        return; // a member of the wrong form: the server answers the login with the failure
    }
    const QString written = login.toJson().toJson();
    Fuzz::check(RESTLoginRequest::fromJson(login.toJson()).toJson().toJson() == written,
                "a login body reads back the same from what it writes", written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const QString text = QString::fromUtf8(input);
    checkJsonText(input);
    checkDataset(text);
    checkParams(text);
    checkRestForms(text);
    return 0;
}
