/*
 * Lets the user tick which of the res card's travelers are on the reservation, and turns the ticks
 * into added and deleted rows. FillList lists the travelers and records in m_original who is on
 * the reservation already, keyed by traveler number with the reservation row's number as value.
 * ItemToggled asks before a traveler with entered details is unticked. The data sets change only
 * in WriteFormToDataSet, which compares the ticks with m_original, so FillList has to run first.
 */
#include "features/rescards/ui/tfmpassengerlist.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"
#include "ui/messagepresenter.h"
#include "util/lookuplist.h"

#include <QListWidget>

namespace ResrvtnPassengersCols = RescardsTables::ResrvtnPassengersCols;

namespace {


} // namespace

TfmPassengerList::TfmPassengerList(TdmRescardClient *module, QWidget *parent)
    : TfmTravelerCheckList(module, QStringLiteral("fmPassengerList"), parent)
{
}

void TfmPassengerList::FillList()
{
    LookupList travelers;
    m_module->GetRescardPassengerList(travelers);
    for (const LookupList::Item &traveler : travelers)
        AddTraveler(traveler.text, traveler.object, false);
    DataSet &onReservation = m_module->cdsResvtnPass();
    for (onReservation.first(); onReservation.isActive() && !onReservation.eof(); onReservation.next()) {
        const qint64 traveler = onReservation.fieldByName(ResrvtnPassengersCols::RESCARDPASSENGER_LINKNO).asLargeInt();
        // If a traveler has more than one row, the first row's number is kept.
        if (!m_original.contains(traveler))
            m_original.insert(traveler,
                              onReservation.fieldByName(ResrvtnPassengersCols::RESRVTNPASSENGERNO).asLargeInt());
    }
    ReadDataSetToForm();
}

void TfmPassengerList::ReadDataSetToForm()
{
    for (int i = 0; i < chPassengers->count(); ++i) {
        QListWidgetItem *item = chPassengers->item(i);
        if (m_original.contains(TravelerOf(item)))
            item->setCheckState(Qt::Checked);
    }
}

// Tells whether unticking would lose entered data: a ticket number that is not just blanks, or an
// amount other than zero. A commission of 25 with blank tickets gives true. A row that is not
// found gives false. The cursor is put back, as locate moves it.
bool TfmPassengerList::rowHasDetails(qint64 reservationPassengerNo)
{
    DataSet &onReservation = m_module->cdsResvtnPass();
    const Bookmark mark = onReservation.bookmark();
    bool details = false;
    if (onReservation.locate(ResrvtnPassengersCols::RESRVTNPASSENGERNO, {reservationPassengerNo})) {
        for (const ColumnName ticket
             : {ResrvtnPassengersCols::STARTTICKETNUMBER, ResrvtnPassengersCols::ENDTICKETNUMBER})
            details = details || !onReservation.fieldByName(ticket).asString().trimmed().isEmpty();
        for (const ColumnName amount : {ResrvtnPassengersCols::BASE, ResrvtnPassengersCols::TAX,
                                        ResrvtnPassengersCols::COMMISSION, ResrvtnPassengersCols::CLIENTGSTAMT,
                                        ResrvtnPassengersCols::COMMGSTAMT})
            details = details || onReservation.fieldByName(amount).asAmount() != Currency();
    }
    if (onReservation.bookmarkValid(mark))
        onReservation.gotoBookmark(mark);
    return details;
}

// Asks only for a traveler who was on the reservation at the start and whose row holds details;
// other changes just mark the record as changed.
void TfmPassengerList::ItemToggled(QListWidgetItem *item)
{
    if (m_answering || !m_module)
        return;
    const qint64 traveler = TravelerOf(item);
    if (item->checkState() == Qt::Unchecked && m_original.contains(traveler)
        && rowHasDetails(m_original.value(traveler))) {
        const bool remove = MessagePresenter::instance().askYesNo(
            this, tr("Remove %1 and the tickets and amounts entered for this traveler?").arg(item->text()));
        if (!remove) {
            // Setting the tick back raises the toggle again; the flag makes that nested call
            // return at once.
            m_answering = true;
            item->setCheckState(Qt::Checked);
            m_answering = false;
            return;
        }
    }
    SetRecordChanged(true);
}

// Visits every provider of the reservation, because a traveler can be listed on several, and then
// returns to the provider that was current.
void TfmPassengerList::removeFromProviders(qint64 rescardPassengerNo)
{
    DataSet &providers = m_module->cdsResvtnProv();
    if (!providers.isActive())
        return;
    DataSet &onProvider = m_module->cdsProvPass();
    const Bookmark mark = providers.bookmark();
    for (providers.first(); !providers.eof(); providers.next()) {
        // Starts over for each provider, which counts on this data set following the current
        // provider row.
        onProvider.first();
        while (onProvider.isActive() && !onProvider.eof()) {
            if (onProvider.fieldByName(RescardsTables::ResProvPassengersCols::RESCARDPASSENGER_LINKNO).asLargeInt()
                == rescardPassengerNo)
                onProvider.deleteRow();
            else
                onProvider.next();
        }
    }
    if (providers.bookmarkValid(mark))
        providers.gotoBookmark(mark);
}

// Touches only travelers whose tick differs from the start. With A and B there at first and A and
// C ticked now, A's row stays as it is, B is deleted and C is appended.
void TfmPassengerList::WriteFormToDataSet()
{
    if (!m_module)
        return;
    DataSet &onReservation = m_module->cdsResvtnPass();
    for (int i = 0; i < chPassengers->count(); ++i) {
        const QListWidgetItem *item = chPassengers->item(i);
        const qint64 traveler = TravelerOf(item);
        const bool checked = item->checkState() == Qt::Checked;
        if (checked && !m_original.contains(traveler)) {
            onReservation.append();
            onReservation.fieldByName(ResrvtnPassengersCols::RESCARDPASSENGER_LINKNO).setAsLargeInt(traveler);
            onReservation.fieldByName(RescardsTables::RescardPassengersCols::PASSNAME).setAsString(item->text());
            // Tickets and main amounts start out null, while the four numbered tax amounts and
            // rates below start at zero.
            for (const ColumnName empty : {ResrvtnPassengersCols::STARTTICKETNUMBER,
                                           ResrvtnPassengersCols::ENDTICKETNUMBER, ResrvtnPassengersCols::BASE,
                                           ResrvtnPassengersCols::TAX, ResrvtnPassengersCols::COMMISSION})
                onReservation.fieldByName(empty).clear();
            for (int n = 1; n <= 4; ++n) {
                onReservation.fieldByName(QStringLiteral("TAX%1AMT").arg(n)).setAsAmount(Currency());
                onReservation.fieldByName(QStringLiteral("TAX%1RATE").arg(n)).setAsLargeInt(0);
            }
            onReservation.post();
        } else if (!checked && m_original.contains(traveler)) {
            // The traveler leaves the providers as well as the reservation, so no provider keeps
            // someone who is no longer on it.
            removeFromProviders(traveler);
            if (onReservation.locate(ResrvtnPassengersCols::RESRVTNPASSENGERNO, {m_original.value(traveler)}))
                onReservation.deleteRow();
        }
    }
    onReservation.first();
}
