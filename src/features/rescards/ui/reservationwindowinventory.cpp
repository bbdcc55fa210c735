// The reservation editor's group-inventory pull and the booking a supplier connection writes back.
#include "features/rescards/ui/reservationwindowinventory.h"

#include "features/rescards/ui/tfmreservation.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/rescards/model/rescardscolumns.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/client/inventorypull.h"
#include "features/rescards/client/rescardbookingservice.h"
#include "features/rescards/client/rescardclientservices.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/client/inventorypullservices.h"
#include "features/rescards/client/supplierconnectionlauncher.h"
#include "features/rescards/ui/tfrreservationsp.h"
#include "features/rescards/ui/tfrresvtngeneral.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/veloredits.h"

#include <QLabel>
#include <QLineEdit>

namespace RescardReservationCols = RescardsTables::RescardReservationCols;

namespace {

// A null column reads as 0, so callers cannot tell a missing key or link from a stored 0.
qint64 numberOf(DataSet &ds, QStringView column)
{
    const Field &field = ds.fieldByName(column);
    return field.isNull() ? 0 : field.asLargeInt();
}

// A null column becomes an invalid QDateTime, which is how SavePNR passes on a due date that is
// not set.
QDateTime dateTimeOf(DataSet &ds, QStringView column)
{
    const Field &field = ds.fieldByName(column);
    return field.isNull() ? QDateTime() : field.asDateTime();
}

// Throws instead of returning null, so callers can use the reference at once. During a pull,
// DoInventory catches the exception and shows its text.
RescardClientServices &servicesOf(TdmRescardClient &module)
{
    if (!module.Services())
        throw Exception(QObject::tr("The res card has no new-res-card defaults."));
    return *module.Services();
}

} // namespace

// Works in two stages that share the window's fields: QueryAndPickInventory leaves the chosen
// numbers in ResInventoryNo and ResInvDetailNo, then ApplyInventoryPick writes them. SavePNR also
// calls this, with the override presets set beforehand.
bool ReservationWindowInventory::DoInventory()
{
    // Without registered pull services or a res card module the pull ends quietly, with no
    // message.
    if (!InventoryPullServices::Instance() || !m_w.dmRes)
        return false;
    MessagePresenter &messages = MessagePresenter::instance();
    // A successful pull loads the whole res card again in ReloadAfterPull, so pending edits have
    // to be applied before it starts.
    if (m_w.dmRes->RescardRecordChanged) {
        messages.showError(&m_w, m_w.tr("Apply changes to Res Card before pulling from Inventory."));
        return false;
    }
    if (!m_w.dmRes->cdsResvtnPass().isActive() || m_w.dmRes->cdsResvtnPass().isEmpty()) {
        messages.showError(&m_w, m_w.tr("Please enter Reservation travelers."));
        return false;
    }
    // The counts are handed over by reference and start from 0, so nothing from an earlier pull
    // stays in them.
    m_w.AdultCnt = 0;
    m_w.ChildCnt = 0;
    m_w.dmRes->GetPassAdultChildCount(m_w.AdultCnt, m_w.ChildCnt);
    m_w.FirstQuery = true;
    m_w.InvAndLaunchTW = false;
    bool pulled = false;
    // An Exception from either stage is shown and leaves pulled false, and the flags below are
    // still reset.
    try {
        QueryAndPickInventory();
        pulled = ApplyInventoryPick();
    } catch (const Exception &error) {
        messages.showError(&m_w, error.message());
    }
    m_w.FirstQuery = false;
    m_w.OverrideInvUnlinkMsg = false;
    // The launch waits until the inventory is written and reloaded. A pick that asked for it but
    // was then refused or declined launches nothing.
    if (pulled && m_w.InvAndLaunchTW)
        m_w.frResGeneral()->DoTidewire(true);
    return pulled;
}

// Both numbers start at -1, which ApplyInventoryPick reads as nothing picked. A cancelled filter,
// a declined new query and a pick that was not accepted therefore end the same way. PickInventory
// calls back into this method on a requery, which resets the numbers again.
void ReservationWindowInventory::QueryAndPickInventory()
{
    m_w.ResInventoryNo = -1;
    m_w.ResInvDetailNo = -1;
    bool askedAgain = false;
    do {
        if (!ShowInventoryFilter())
            return;
        askedAgain = false;
        if (InventoryPullServices::Instance()->QueryHasRows())
            PickInventory();
        else
            askedAgain = MessagePresenter::instance().askYesNo(
                &m_w, m_w.tr("No Inventory Records meet your search Criteria. Do you want a new query?"));
    } while (askedAgain);
}

// Only the first query of a pull gets presets; later ones pass a default FilterPresets. A false
// result means the filter was not accepted and ends the query loop.
bool ReservationWindowInventory::ShowInventoryFilter()
{
    InventoryPullServices::FilterPresets presets;
    TfrResvtnGeneral *general = m_w.frResGeneral();
    if (!m_w.FirstQuery)
        return InventoryPullServices::Instance()->ShowPullInvFilter(&m_w, presets);

    presets.TravelCat = general->GetReservationTravelCategoryNo();
    // Normally the vendor, group and rate code are read from the editor. With OverrideInvUnlinkMsg
    // set, the values that SavePNR took from the booking are used as they stand.
    if (!m_w.OverrideInvUnlinkMsg) {
        m_w.OverrideInvVendor = general->vlVendor->Value();
        m_w.OverrideInvGroupID = general->edGroupID->text();
        m_w.OverrideInvRateCode = general->edRateCode->text();
        presets.OverrideDefFilter = -1;
    } else {
        presets.OverrideDefFilter = 0;
    }
    presets.VendorNo = m_w.OverrideInvVendor;
    presets.GroupID = m_w.OverrideInvGroupID;
    presets.RateCode = m_w.OverrideInvRateCode;
    presets.GroupName = m_w.ResGroup;
    if (!InventoryPullServices::Instance()->ShowPullInvFilter(&m_w, presets))
        return false;
    // Cleared only once the filter was accepted, so a further query in this pull opens without the
    // presets.
    m_w.FirstQuery = false;
    return true;
}

void ReservationWindowInventory::PickInventory()
{
    InventoryPullServices *services = InventoryPullServices::Instance();
    // The module is created on the first pick and kept in the window for later ones.
    // ApplyInventoryPick dereferences it, so it relies on a pick having come first.
    if (!m_w.m_dmInventory)
        m_w.m_dmInventory = services->CreateInventoryModule();
    const InventoryPullServices::Pick pick =
        services->PickInventory(&m_w, *m_w.m_dmInventory, m_w.dmRes->cdsResvtnPass().recordCount(), m_w.AdultCnt);
    if (!pick.Accepted)
        return;
    // The nested query makes its own pick and leaves the result in the window. Returning here
    // keeps this older pick from overwriting it.
    if (pick.Requery) {
        QueryAndPickInventory();
        return;
    }
    m_w.ResInventoryNo = pick.InventoryNo;
    m_w.ResInvDetailNo = pick.InvDetailNo;
    m_w.InvAndLaunchTW = pick.InvAndLaunchTW;
}

bool ReservationWindowInventory::ApplyInventoryPick()
{
    // -1 means that nothing was picked, which needs no message. 0 is different: a pick was
    // accepted but has no detail record, so the user is told.
    if (m_w.ResInvDetailNo == -1)
        return false;
    MessagePresenter &messages = MessagePresenter::instance();
    if (m_w.ResInvDetailNo == 0) {
        messages.showError(&m_w, m_w.tr("Inventory has no Detail records."));
        return false;
    }
    DataSet &reservations = m_w.dmRes->cdsResvtn();
    // The key is read before the write and the reload, because ReloadAfterPull needs it to find
    // this reservation again.
    const qint64 reservationNo = numberOf(reservations, RescardReservationCols::RESERVATIONNO);
    if (reservations.state() == DataSetState::Browse)
        reservations.edit();

    RescardClientServices &services = servicesOf(*m_w.dmRes);
    TfrResvtnGeneral *general = m_w.frResGeneral();
    InventoryPullWriter writer(*m_w.dmRes, *m_w.m_dmInventory, services.dmNewRescardDefault());
    writer.ConfirmReplaceLink = [this] {
        return MessagePresenter::instance().askYesNo(
            &m_w, m_w.tr("This Reservation already pulled from Inventory.") + u' ' + m_w.tr("Do you want to continue?"));
    };
    InventoryPullWriter::Request request;
    request.InventoryNo = m_w.ResInventoryNo;
    request.InvDetailNo = m_w.ResInvDetailNo;
    request.AdultCnt = m_w.AdultCnt;
    request.ChildCnt = m_w.ChildCnt;
    // The link label's own visibility tells whether a link exists. isVisibleTo ignores hidden
    // parents above the frame, so the answer does not depend on which tab is in front.
    request.AlreadyLinked = general->lInvLink->isVisibleTo(general);
    request.OverrideUnlink = m_w.OverrideInvUnlinkMsg;
    request.SyncGuidNo = m_w.m_context.appMethods ? m_w.m_context.appMethods->SyncGUIDNo() : 0;
    request.LoginName = services.LoginName();

    // Only Pulled goes on to the reload. Declined returns without a message, while NotAvailable
    // tells the user why nothing was taken.
    switch (writer.Write(request)) {
    case InventoryPullWriter::Outcome::NotAvailable:
        messages.showError(&m_w, m_w.tr("There is no more available Inventory."));
        return false;
    case InventoryPullWriter::Outcome::Declined:
        return false;
    case InventoryPullWriter::Outcome::Pulled: break;
    }
    ReloadAfterPull(reservationNo, writer.PulledShares().value(0), writer.PulledCount());
    return true;
}

// Puts the editor back on the reservation after the res card is loaded anew. The row is looked up
// by its key first and by the pulled share second.
void ReservationWindowInventory::ReloadAfterPull(qint64 reservationNo, qint64 share, int count)
{
    const qint64 rescardNo = m_w.RescardNo();
    m_w.dmRes->DoDummyRescardUpdate(rescardNo);
    m_w.dmRes->LoadResCard(rescardNo);
    DataSet &reservations = m_w.dmRes->cdsResvtn();
    bool found = false;
    // The cursor moves on only after a miss, so it rests on the matching row when the loop ends.
    for (reservations.first(); !reservations.eof() && !found;) {
        found = numberOf(reservations, RescardReservationCols::RESERVATIONNO) == reservationNo;
        if (!found)
            reservations.next();
    }
    if (!found) {
        // A reservation new to the server has its key from the server now: it holds the share just taken.
        for (reservations.first(); !reservations.eof() && !found;) {
            // The share can be on the reservation row or on a traveler row. With share 57, a
            // reservation whose own link is null (read as 0) still matches when one of its
            // travelers carries 57.
            found = numberOf(reservations, RescardReservationCols::INVENTORYINSTANCE_LINKNO) == share;
            DataSet &travelers = m_w.dmRes->cdsResvtnPass();
            for (travelers.first(); !found && !travelers.eof(); travelers.next())
                found = numberOf(travelers, RescardsTables::ResrvtnPassengersCols::INVENTORYINSTANCE_LINKNO) == share;
            if (!found)
                reservations.next();
        }
    }
    // Taken before edit(), so the save point marks the reservation as it was reloaded, with the
    // pull included.
    m_w.StartSavingPoint = reservations.savePoint();
    reservations.edit();
    m_w.DoAssignControlValues();
    m_w.frReservationSP()->LoadFrameFromData();
    TfrResvtnGeneral *general = m_w.frResGeneral();
    general->SetInventoryLinkCount(count);
    general->InventoryLinkNo = m_w.ResInventoryNo;
    general->InventoryDetailNo = m_w.ResInvDetailNo;
    // The changed flags are cleared after the controls and link fields are filled, so filling them
    // does not leave the editor marked as changed.
    m_w.SetRecordChanged(false);
    m_w.frReservationSP()->SetRecordChanged(false);
    m_w.SetIsNewRecord(false);
    m_w.dmRes->IsFromInventory = true;
}

// False when no launcher is registered, when the booking has no reservations, or when the launcher
// does not resolve the vendor. A true result also assures callers that at(0) exists.
bool ReservationWindowInventory::PNRVendorResolved(TPnrRescard &P)
{
    SupplierConnectionLauncher *launcher = SupplierConnectionLauncher::Instance();
    return launcher && !P.Reservations.isEmpty() && launcher->ResolvePNRVendor(&m_w, P.Reservations.at(0));
}

// Resolves the vendor before touching anything, so a failure leaves both the vendor edit and the
// inventory link as they were.
bool ReservationWindowInventory::ReleaseInventoryForPNR(TPnrRescard &P)
{
    if (!PNRVendorResolved(P))
        return false;
    const TPnrReservation &first = P.Reservations.at(0);
    m_w.frResGeneral()->vlVendor->SetProfileNameAndNo(first.VendorName, first.VendorNo);
    m_w.dmRes->UnlinkInventory();
    return true;
}

void ReservationWindowInventory::SavePNR(TPnrRescard &P, bool DefResPass, int DiffAction, bool FromResvn)
{
    TfrResvtnGeneral *general = m_w.frResGeneral();
    DataSet &reservations = m_w.dmRes->cdsResvtn();
    const QDate dateReserved = general->deDateReserved->Date();
    QString cut;
    // A cancellation updates only the status, vendor and reserved date through the module.
    // DiffAction is not looked at, and no booking is written.
    if (m_w.VAXCancelled) {
        if (reservations.state() == DataSetState::Browse)
            reservations.edit();
        m_w.dmRes->UpdateVAXStatus(m_w.RescardNo(), numberOf(reservations, RescardReservationCols::RESERVATIONNO),
                               general->vlVendor->Value(),
                               general->vlVendor->text(),
                               dateReserved.isValid() ? QDateTime(dateReserved, QTime(0, 0)) : QDateTime());
        cut = m_w.dmRes->TakePnrCutNotice();
    } else {
        if (DiffAction == 0)
            return;
        if (DiffAction == 2) {
            // Without a resolved vendor the import stops before anything is written.
            if (!ReleaseInventoryForPNR(P))
                return;
        } else if (DiffAction == 3) {
            if (!PNRVendorResolved(P))
                return;
            const TPnrReservation &first = P.Reservations.at(0);
            m_w.OverrideInvUnlinkMsg = true;
            m_w.OverrideInvVendor = first.VendorNo;
            m_w.OverrideInvGroupID = first.GroupID;
            m_w.OverrideInvRateCode = first.RateCode;
            // When no inventory is pulled, for instance because the filter was cancelled, the
            // import still goes on. It then does what action 2 does: it takes the booking's vendor
            // and removes the link.
            if (!DoInventory()) {
                general->vlVendor->SetProfileNameAndNo(first.VendorName, first.VendorNo);
                m_w.dmRes->UnlinkInventory();
            }
        }

        RescardBookingService::Options options;
        options.EveryTravelerOnEachReservation = DefResPass;
        options.TravelersMatched = m_w.dmRes->IsPNRImport;
        options.SupplierBooking = m_w.TWBooking;
        options.Header = false;
        options.Reminders = false;
        options.IntoCurrentReservation = FromResvn;
        options.AlwaysLookForRewritten = true;
        // The vendor is read from the editor when the callback runs, so a vendor set by action 2
        // or 3 is the one written. The reserved date is the value read at the start of SavePNR.
        options.BeforeWrite = [general, dateReserved](TPnrReservation &R) {
            R.VendorNo = general->vlVendor->Value();
            R.VendorName = general->vlVendor->text();
            R.ResDate = dateReserved;
            // Without an amount of its own the commission follows the editor's percentage.
            if (R.TotalCommission == 0 && R.ItemizeAmounts.isEmpty())
                R.SetCommissionAmountAndRate(0, int(general->edCommPercent->Value()));
        };
        cut = RescardBookingService(*m_w.dmRes).Write(P, options).CutNotice;
    }
    if (!cut.isEmpty())
        MessagePresenter::instance().showInformation(&m_w, cut);

    // The update or write above may have left the dataset in Browse, and the editor has to stay
    // open for further changes.
    if (reservations.state() == DataSetState::Browse)
        reservations.edit();
    m_w.DoAssignControlValues();
    // Has to run before SetIsNewRecord(false) below, because the reminders are told whether the
    // reservation is new.
    if (m_w.m_context.newRescardDefaults && m_w.m_context.newRescardDefaults->AutoReminderTWPNR)
        m_w.dmRes->CreateRescardReminders(m_w.RescardNo(), false, m_w.IsNewRescard, m_w.IsNewRecord(), servicesOf(*m_w.dmRes).LoginName(),
                                      dateTimeOf(reservations, RescardReservationCols::DEPOSITDUEDATE),
                                      dateTimeOf(reservations, RescardReservationCols::FINALPYMNTDUEDATE));
    m_w.frReservationSP()->LoadFrameFromData();
    m_w.frReservationSP()->SetRecordChanged(false);
    // Keeps the new-record state before the next line clears it; swapped, it would always store
    // the cleared value.
    m_w.FIsNewTWRecord = m_w.IsNewRecord();
    m_w.SetIsNewRecord(false);
    m_w.SetRecordChanged(true);
}
