/*
 * Changes one res card: loads it by key, writes the values and sends them with a single
 * ApplyUpdates. DESTINATION is split off from the other values because it is kept in rows of a
 * separate dataset.
 */
#include "features/admin/client/rescardsetvalue.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"

namespace DestinationCols = RescardsTables::RescardDestinationCols;

namespace {

void replaceDestinations(DataSet &destinations, const std::optional<QString> &destination)
{
    // Goes back to the first row before each deletion, so the loop doesn't depend on where the
    // cursor lands afterwards.
    while (destinations.isActive() && !destinations.isEmpty()) {
        destinations.first();
        destinations.deleteRow();
    }
    if (!destination)
        return;
    destinations.append();
    destinations.fieldByName(DestinationCols::DESTINATION).setAsString(*destination);
    destinations.post();
}

} // namespace

bool ResCardSetValue::WriteResCardField(TdmRescardClient &rescard, qint64 key, const RecordValues &values)
{
    rescard.LoadResCard(key);
    DataSet &main = rescard.GetMainQueryDataset();
    if (!main.isActive() || main.isEmpty())
        return false;
    RecordValues own;
    for (const RecordValue &value : values) {
        if (value.field.compare(QString(DestinationCols::DESTINATION), Qt::CaseInsensitive) == 0)
            replaceDestinations(rescard.cdsDest(), value.text);
        else
            own << value;
    }
    // With only a DESTINATION value the main row is never put in edit.
    if (!own.isEmpty()) {
        main.edit();
        RecordValueWriter::Write(main, own);
        main.post();
    }
    rescard.ApplyUpdates(QStringLiteral("Res Card"));
    return true;
}
