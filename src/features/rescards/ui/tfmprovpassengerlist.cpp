/*
 * Lists the reservation's travelers, ticks those who already have a row on the service provider,
 * and turns changed ticks into appended or deleted rows. Filling records each traveler's row
 * number in m_original, and writing compares the ticks with that map, so the list has to be filled
 * before it is written back. Rows whose tick did not change are left alone, which is how their
 * seat data survives.
 */
#include "features/rescards/ui/tfmprovpassengerlist.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "util/lookuplist.h"

#include <QListWidget>

namespace ResProvPassengersCols = RescardsTables::ResProvPassengersCols;

namespace {


} // namespace

TfmProvPassengerList::TfmProvPassengerList(TdmRescardClient *module, QWidget *parent)
    : TfmTravelerCheckList(module, QStringLiteral("fmProvPassengerList"), parent)
{
}

void TfmProvPassengerList::FillList()
{
    DataSet &onProvider = m_module->cdsProvPass();
    // Runs before any row is touched, so the save point marks the state before this dialog's
    // edits; -1 stands for an inactive dataset.
    if (m_overrideStartSavingPoint)
        m_startSavingPoint = onProvider.isActive() ? onProvider.savePoint() : -1;
    LookupList travelers;
    m_module->GetReservationPassengersListForSP(travelers);
    for (onProvider.first(); onProvider.isActive() && !onProvider.eof(); onProvider.next()) {
        // If a traveler has several rows, the first one's number is kept.
        const qint64 traveler = onProvider.fieldByName(ResProvPassengersCols::RESCARDPASSENGER_LINKNO).asLargeInt();
        if (!m_original.contains(traveler))
            m_original.insert(traveler, onProvider.fieldByName(RescardsTables::ResProvPassengersCols::PROVPASSENGERNO).asLargeInt());
    }
    for (const LookupList::Item &traveler : travelers)
        AddTraveler(traveler.text, traveler.object, m_original.contains(traveler.object));
}

void TfmProvPassengerList::WriteFormToDataSet()
{
    if (!m_module)
        return;
    DataSet &onProvider = m_module->cdsProvPass();
    for (int i = 0; i < chPassengers->count(); ++i) {
        const QListWidgetItem *item = chPassengers->item(i);
        const qint64 traveler = TravelerOf(item);
        const bool checked = item->checkState() == Qt::Checked;
        // A traveler in neither state, unticked and without a row, falls through both branches.
        if (checked && !m_original.contains(traveler)) {
            onProvider.append();
            onProvider.fieldByName(ResProvPassengersCols::RESCARDPASSENGER_LINKNO).setAsLargeInt(traveler);
            onProvider.fieldByName(QStringLiteral("PASSNAME")).setAsString(item->text());
            for (const ColumnName column : {ResProvPassengersCols::SEATNO, ResProvPassengersCols::SEATTYPE,
                                            ResProvPassengersCols::SEGMENTINFO, ResProvPassengersCols::FAREBASIS,
                                            ResProvPassengersCols::SEGMENTFARE})
                onProvider.fieldByName(column).clear();
            onProvider.post();
        } else if (!checked && m_original.contains(traveler)) {
            // Finds the row by its own number, as the cursor may stand anywhere; a row no longer
            // there is skipped.
            if (onProvider.locate(ResProvPassengersCols::PROVPASSENGERNO, {m_original.value(traveler)}))
                onProvider.deleteRow();
        }
    }
}
