// The change logs (deltas) clients send with their updates, rebuilt on the
// server side over the table's structure, with and without the table's
// definitions. Beyond not crashing:
// - a delta that is taken writes back to a delta that rebuilds the same;
// - a delta that is refused leaves the dataset as it was, rows and pending changes.
#include "data/dataset/dataset.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "data/velorfielddefs.h"
#include "fuzzcheck.h"
#include "platform/exception.h"

namespace {

// The PLACES table as a server module declares it, with nested visits.
struct PlacesTable
{
    TVelorFieldDefs defs;
    FieldDefs structure;

    PlacesTable()
    {
        defs.SetTableName("PLACES");
        defs.SetFlags(TVelorDatasetFlagsSet(tdfInsert) | tdfUpdate | tdfDelete);
        defs.AddGeneratorField("PLACENO", "GEN_PLACE");
        defs.AddString("NAME", 10);
        defs.AddString("CITY", 20);
        defs.Add("NOTES", ftMemo);
        defs.Add("PHOTO", ftBlob);
        defs.Add("RATING", ftInteger, tffDefault);
        defs.Add("PRICE", ftCurrency);
        defs.Add("VISITED", ftDateTime);
        defs.Add("OPEN", ftBoolean);
        TVelorFieldDefs &visits = defs.AddChild("VisitsQuery");
        visits.SetTableName("VISITS");
        visits.AddString("ON", 10);
        visits.Add("GUESTS", ftInteger);
        TVelorFieldDefs::PopulateFieldDefs(defs, structure, false);
    }
};

const PlacesTable &table()
{
    static const PlacesTable places;
    return places;
}

// The delta the dataset holds before each input: one update, one insert, one delete, a nested change.
const char *const HeldDelta =
    R"({"PLACES":[{"update":{"PLACENO":{"oldValue":1},"NAME":{"oldValue":"Ann"},)"
    R"("CITY":{"oldValue":"Oslo","newValue":"Bergen"},"NOTES":{"oldValue":null},"PHOTO":{"oldValue":null},)"
    R"("RATING":{"oldValue":null},"PRICE":{"oldValue":null},"VISITED":{"oldValue":null},"OPEN":{"oldValue":null}}},)"
    R"({"none":{"PLACENO":2,"NAME":"Bob","VisitsQuery":[{"insert":{"ON":"June","GUESTS":2}}]}},)"
    R"({"insert":{"PLACENO":-1,"NAME":"Dee","CITY":"Paris","PRICE":12.5}},)"
    R"({"delete":{"PLACENO":3,"NAME":"Cy"}}]})";

QString deltaText(DataSet &dataSet)
{
    const std::optional<JsonMember> delta = TDatasetJSONConverter::DeltaDatasetToJSON(dataSet, QStringLiteral("PLACES"));
    return delta ? JSONToString(delta->value) : QString();
}

/// The rows the dataset shows and its pending changes.
QString state(DataSet &dataSet)
{
    return TDatasetJSONConverter::DatasetToJSON(dataSet).toJson() + u'\n' + deltaText(dataSet);
}

void open(DataSet &dataSet)
{
    dataSet.setFieldDefs(table().structure);
    dataSet.createDataSet();
}

void check(const JsonObject &sent, const TVelorFieldDefs *defs, const QString &input)
{
    DataSet target;
    open(target);
    const JsonObject held = ParseJSONObject(QString::fromUtf8(HeldDelta));
    TDatasetJSONConverter::JSONObjectToDeltaDataset(&held, target, defs);
    const QString before = state(target);
    try {
        TDatasetJSONConverter::JSONObjectToDeltaDataset(&sent, target, defs);
    } catch (const Exception &) {
        Fuzz::check(state(target) == before, "a refused delta leaves the dataset as it was", input);
        return;
    }
    const QString written = deltaText(target);
    if (written.isEmpty())
        return;
    DataSet again;
    open(again);
    try {
        const JsonObject resent = ParseJSONObject(written);
        TDatasetJSONConverter::JSONObjectToDeltaDataset(&resent, again);
    } catch (const Exception &error) {
        Fuzz::check(false, "the delta a rebuilt delta writes is taken", written + u'\n' + error.message());
    }
    Fuzz::check(deltaText(again) == written, "the written delta rebuilds the same", written + u'\n' + deltaText(again));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = Fuzz::text(data, size);
    JsonObject sent;
    try {
        sent = ParseJSONObjectUtf8(QByteArrayView(data, static_cast<qsizetype>(size)));
    } catch (const Exception &) {
        return 0;
    }
    check(sent, nullptr, input);
    check(sent, &table().defs, input);
    return 0;
}
