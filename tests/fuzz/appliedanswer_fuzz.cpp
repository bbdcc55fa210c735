// The part of the server's answer to a save over the JSON path that the
// client takes into the rows it saved: the values the server wrote and the
// keys it gave new rows ({"rows": [...], "keys": {...}}), taken into a
// dataset with a nested level and a new row still pending. Beyond not
// crashing:
// - the rows and their cursor stay where they were: as many rows, the same
//   current one, no row left in editing;
// - an answer that cannot be taken leaves every row as it was;
// - a temporary key the answer gives a stored key for holds the stored key.
#include "data/dataset/dataset.h"
#include "data/json/appliedrows.h"
#include "data/json/datasetjsonconverter.h"
#include "fuzzcheck.h"
#include "platform/exception.h"

#include <QJsonDocument>

namespace {

const char *const Saved =
    R"({"dataset":{"name":"Saved","tableName":"SAVED","metaData":{"T":{)"
    R"("ID":{"type":"largeInt"},"NAME":{"type":"string","size":20},"COUNT":{"type":"integer"},)"
    R"("ACTIVE":{"type":"boolean"},"AMOUNT":{"type":"currency"},"ON":{"type":"date"},)"
    R"("AT":{"type":"dateTime"},"NOTE":{"type":"memo"},)"
    R"("Items":{"type":"dataset","metaData":{"ITEMNO":{"type":"largeInt"},"SKU":{"type":"string","size":5}}}}},)"
    R"("data":{"T":[{"ID":1,"NAME":"Ann","COUNT":4,"ACTIVE":true,"AMOUNT":12.5,"ON":"2024-03-05",)"
    R"("Items":[{"ITEMNO":10,"SKU":"A"}]},{"ID":2,"NAME":"Bo"}]}}})";

QString rowsText(DataSet &rows)
{
    return TDatasetJSONConverter::DatasetToJSON(rows).toJson();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(Fuzz::bytes(data, size));
    if (!document.isObject())
        return 0;
    const QJsonObject answer = document.object();

    DataSet main;
    TDatasetJSONConverter::JSONToDataset(QString::fromUtf8(Saved), main);
    main.append();
    main.fieldByName(QStringLiteral("ID")).setAsLargeInt(-1);
    main.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("New"));
    main.post();
    main.first();
    const QString before = rowsText(main);
    const int count = main.recordCount();
    const int current = main.recNo();
    const QString input = QString::fromUtf8(document.toJson(QJsonDocument::Compact));

    try {
        AppliedRows::take(main, answer);
    } catch (const Exception &) {
        Fuzz::check(main.state() == DataSetState::Browse, "a refused answer leaves no row in editing", input);
        Fuzz::check(rowsText(main) == before, "a refused answer leaves every row as it was", input);
        return 0;
    }
    Fuzz::check(main.state() == DataSetState::Browse, "no row is left in editing", input);
    Fuzz::check(main.recordCount() == count && main.recNo() == current, "the rows and their cursor stay", input);

    const QJsonValue given = answer.value(QStringLiteral("keys")).toObject().value(QStringLiteral("ID"))
                                 .toObject().value(QStringLiteral("-1"));
    const QJsonArray rows = answer.value(QStringLiteral("rows")).toArray();
    if (given.isString() && rows.isEmpty()) {
        bool found = false;
        for (main.first(); !main.eof(); main.next())
            found = found || main.fieldByName(QStringLiteral("ID")).asLargeInt() == given.toString().toLongLong();
        Fuzz::check(found || given.toString().toLongLong() == -1, "the new row holds the key the answer gives it",
                    input);
    }
    return 0;
}
