// The filters of saved views as they come back from the database or another
// workstation: the level-3 stream (bytes) and the CONTROL rows (here sent as
// a JSON rows document, the way a served view travels), read into the profile
// manager's filter, which has the most tabs. An input starting with "{" is
// CONTROL rows, any other a stream. Beyond not crashing:
// - a filter that loads writes a stream that loads to the same filter, and
//   CONTROL rows that read to a filter writing the same rows;
// - an input that is refused leaves the filter as it was.
#include "features/activities/model/activityfiltertab.h"
#include "features/rescards/model/rescardfiltertab.h"
#include "data/dataset/dataset.h"
#include "data/json/datasetjsonconverter.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "fuzzcheck.h"
#include "platform/exception.h"

namespace {

void createControls(DataSet &ds)
{
    FieldDefs defs;
    defs.add(QStringLiteral("CONTROLNAME"), ftString, 40);
    defs.add(QStringLiteral("DIALOG_LINKNO"), ftLargeint);
    defs.add(QStringLiteral("TEXTVALUE"), ftString, 1024);
    defs.add(QStringLiteral("NUMERICVALUE"), ftFloat);
    defs.add(QStringLiteral("CONTROLID"), ftInteger);
    defs.add(QStringLiteral("BLOBVALUE"), ftBlob);
    ds.setFieldDefs(defs);
    ds.createDataSet();
}

// What the filter holds before each input: a few criteria of its main tab.
QByteArray heldStream()
{
    TProfManagerQueryL3Buffer held;
    TProfGenInfoTabBuffer2 &main = held.tabGenInfo();
    main.mainFilterType = 1;
    main.profileTypes[TProfGenInfoTabBuffer2::Corporate] = true;
    main.profNoFrom = QStringLiteral("100");
    main.lastName.text = QStringLiteral("O'Hara");
    main.city.list.entries.append({QStringLiteral("Oslo"), 7});
    main.fromMonth = 2;
    return held.SaveToStream();
}

void load(TProfManagerQueryL3Buffer &buffer, const QByteArray &input)
{
    if (input.startsWith('{')) {
        DataSet controls;
        createControls(controls);
        TDatasetJSONConverter::JSONToDataset(QString::fromUtf8(input), controls);
        buffer.ReadControlsFromDataset(controls);
    } else {
        buffer.LoadFromStream(input);
    }
}

/// The filter's CONTROL rows as the JSON rows document they travel in.
QString controlRows(const TProfManagerQueryL3Buffer &buffer)
{
    DataSet controls;
    createControls(controls);
    buffer.WriteControlsToDataset(controls, 42);
    return TDatasetJSONConverter::DatasetToJSON(controls).toJson();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The profile filter holds the activity and res card tabs as the program's does.
    static const QByteArray held = (LendActivityFilterTab(), LendResCardFilterTab(), heldStream());
    const QByteArray input = Fuzz::bytes(data, size);
    TProfManagerQueryL3Buffer buffer;
    buffer.LoadFromStream(held);
    try {
        load(buffer, input);
    } catch (const Exception &) {
        Fuzz::check(buffer.SaveToStream() == held, "a refused input leaves the filter as it was",
                    QString::fromLatin1(input.toHex()));
        return 0;
    }
    const QByteArray stream = buffer.SaveToStream();
    TProfManagerQueryL3Buffer fromStream;
    try {
        fromStream.LoadFromStream(stream);
    } catch (const Exception &error) {
        Fuzz::check(false, "the stream a loaded filter writes loads", error.message());
    }
    Fuzz::check(fromStream.SaveToStream() == stream, "the written stream loads to the same filter",
                Fuzz::difference(QString::fromLatin1(stream.toHex()), QString::fromLatin1(fromStream.SaveToStream().toHex())));

    // The CONTROL rows keep only what takes part in the filter (a text without its operator is left
    // out), so the rows, not the stream, must come back the same.
    const QString rows = controlRows(buffer);
    TProfManagerQueryL3Buffer fromRows;
    try {
        DataSet controls;
        createControls(controls);
        buffer.WriteControlsToDataset(controls, 42);
        fromRows.ReadControlsFromDataset(controls);
    } catch (const Exception &error) {
        Fuzz::check(false, "the CONTROL rows a loaded filter writes read", error.message());
    }
    Fuzz::check(controlRows(fromRows) == rows, "the written CONTROL rows read to a filter writing the same rows",
                Fuzz::difference(rows, controlRows(fromRows)));
    return 0;
}
