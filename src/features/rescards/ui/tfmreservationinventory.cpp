// The reservation editor's group-inventory pull and the booking a supplier connection writes back.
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

// Null reads as 0, so callers cannot tell a missing number from a stored zero.
qint64 numberOf(DataSet &ds, QStringView column)
{
    const Field &field = ds.fieldByName(column);
    return field.isNull() ? 0 : field.asLargeInt();
}

QDateTime dateTimeOf(DataSet &ds, QStringView column)
{
    const Field &field = ds.fieldByName(column);
    return field.isNull() ? QDateTime() : field.asDateTime();
}

// Throws instead of returning null. DoInventory catches the exception and shows its message;
// SavePNR lets it pass to its own caller.
RescardClientServices &servicesOf(TdmRescardClient &module)
{
    if (!module.Services())
        throw Exception(QObject::tr("The res card has no new-res-card defaults."));
    return *module.Services();
}

} // namespace

// Runs in two stages that share the window's public pull fields: QueryAndPickInventory leaves its
// choice in ResInventoryNo and ResInvDetailNo, and ApplyInventoryPick writes it and reloads. An
// Exception from either stage is shown and counts as nothing pulled.
bool TfmReservation::DoInventory()
{
    if (!InventoryPullServices::Instance() || !dmRes)
        return false;
    MessagePresenter &messages = MessagePresenter::instance();
    if (dmRes->RescardRecordChanged) {
        messages.showError(this, tr("Apply changes to Res Card before pulling from Inventory."));
        return false;
    }
    if (!dmRes->cdsResvtnPass().isActive() || dmRes->cdsResvtnPass().isEmpty()) {
        messages.showError(this, tr("Please enter Reservation travelers."));
        return false;
    }
    AdultCnt = 0;
    ChildCnt = 0;
    dmRes->GetPassAdultChildCount(AdultCnt, ChildCnt);
    FirstQuery = true;
    InvAndLaunchTW = false;
    bool pulled = false;
    try {
        QueryAndPickInventory();
        pulled = ApplyInventoryPick();
    } catch (const Exception &error) {
        messages.showError(this, error.message());
    }
    // Reset after a caught exception too. An override left on would make the next manual pull use
    // the old booking's presets and replace a link without asking.
    FirstQuery = false;
    OverrideInvUnlinkMsg = false;
    if (pulled && InvAndLaunchTW)
        frResGeneral()->DoTidewire(true);
    return pulled;
}

void TfmReservation::QueryAndPickInventory()
{
    // -1 marks "nothing picked". Cancelling the filter or declining a new query leaves it in
    // place, and ApplyInventoryPick then returns false without a message.
    ResInventoryNo = -1;
    ResInvDetailNo = -1;
    bool askedAgain = false;
    do {
        if (!ShowInventoryFilter())
            return;
        askedAgain = false;
        if (InventoryPullServices::Instance()->QueryHasRows())
            PickInventory();
        else
            askedAgain = MessagePresenter::instance().askYesNo(
                this, tr("No Inventory Records meet your search Criteria. Do you want a new query?"));
    } while (askedAgain);
}

bool TfmReservation::ShowInventoryFilter()
{
    InventoryPullServices::FilterPresets presets;
    TfrResvtnGeneral *general = frResGeneral();
    // Only the first query is prefilled from the reservation; repeats pass default presets.
    // FirstQuery is cleared once the filter has been accepted.
    if (!FirstQuery)
        return InventoryPullServices::Instance()->ShowPullInvFilter(this, presets);

    presets.TravelCat = general->GetReservationTravelCategoryNo();
    // A manual pull takes vendor, group and rate code from the General tab. For an imported
    // booking, SavePNR has already stored these values and they must not be overwritten here.
    if (!OverrideInvUnlinkMsg) {
        OverrideInvVendor = general->vlVendor->Value();
        OverrideInvGroupID = general->edGroupID->text();
        OverrideInvRateCode = general->edRateCode->text();
        presets.OverrideDefFilter = -1;
    } else {
        presets.OverrideDefFilter = 0;
    }
    presets.VendorNo = OverrideInvVendor;
    presets.GroupID = OverrideInvGroupID;
    presets.RateCode = OverrideInvRateCode;
    presets.GroupName = ResGroup;
    if (!InventoryPullServices::Instance()->ShowPullInvFilter(this, presets))
        return false;
    FirstQuery = false;
    return true;
}

void TfmReservation::PickInventory()
{
    InventoryPullServices *services = InventoryPullServices::Instance();
    // Made on the first pick and reused by later ones. ApplyInventoryPick dereferences it, which
    // holds because a detail number other than -1 is stored only after this point.
    if (!m_dmInventory)
        m_dmInventory = services->CreateInventoryModule();
    const InventoryPullServices::Pick pick =
        services->PickInventory(this, *m_dmInventory, dmRes->cdsResvtnPass().recordCount(), AdultCnt);
    if (!pick.Accepted)
        return;
    // The nested query resets both numbers and stores its own pick, so returning here keeps the
    // outer pick from overwriting that result.
    if (pick.Requery) {
        QueryAndPickInventory();
        return;
    }
    ResInventoryNo = pick.InventoryNo;
    ResInvDetailNo = pick.InvDetailNo;
    InvAndLaunchTW = pick.InvAndLaunchTW;
}

bool TfmReservation::ApplyInventoryPick()
{
    if (ResInvDetailNo == -1)
        return false;
    MessagePresenter &messages = MessagePresenter::instance();
    // Zero differs from -1: a record was picked, but it has no detail to allocate, so the user is
    // told.
    if (ResInvDetailNo == 0) {
        messages.showError(this, tr("Inventory has no Detail records."));
        return false;
    }
    DataSet &reservations = dmRes->cdsResvtn();
    // Read before the write, because the reload afterwards needs this key to find the same
    // reservation again.
    const qint64 reservationNo = numberOf(reservations, RescardReservationCols::RESERVATIONNO);
    if (reservations.state() == DataSetState::Browse)
        reservations.edit();

    RescardClientServices &services = servicesOf(*dmRes);
    TfrResvtnGeneral *general = frResGeneral();
    InventoryPullWriter writer(*dmRes, *m_dmInventory, services.dmNewRescardDefault());
    writer.ConfirmReplaceLink = [this] {
        return MessagePresenter::instance().askYesNo(
            this, tr("This Reservation already pulled from Inventory.") + u' ' + tr("Do you want to continue?"));
    };
    InventoryPullWriter::Request request;
    request.InventoryNo = ResInventoryNo;
    request.InvDetailNo = ResInvDetailNo;
    request.AdultCnt = AdultCnt;
    request.ChildCnt = ChildCnt;
    // The link label doubles as the "already linked" flag. isVisibleTo ignores whether the tab
    // itself is on screen, so the answer holds while another tab is in front.
    request.AlreadyLinked = general->lInvLink->isVisibleTo(general);
    request.OverrideUnlink = OverrideInvUnlinkMsg;
    request.SyncGuidNo = m_context.appMethods ? m_context.appMethods->SyncGUIDNo() : 0;
    request.LoginName = services.LoginName();

    switch (writer.Write(request)) {
    case InventoryPullWriter::Outcome::NotAvailable:
        messages.showError(this, tr("There is no more available Inventory."));
        return false;
    case InventoryPullWriter::Outcome::Declined:
        return false;
    case InventoryPullWriter::Outcome::Pulled: break;
    }
    ReloadAfterPull(reservationNo, writer.PulledShares().value(0), writer.PulledCount());
    return true;
}

// Loads the res card again, moves back to the reservation and starts the editor afresh on it, as
// if it had just been opened unchanged.
void TfmReservation::ReloadAfterPull(qint64 reservationNo, qint64 share, int count)
{
    const qint64 rescardNo = RescardNo();
    dmRes->DoDummyRescardUpdate(rescardNo);
    dmRes->LoadResCard(rescardNo);
    DataSet &reservations = dmRes->cdsResvtn();
    bool found = false;
    // The cursor advances only while there is no match, so it stops on the wanted row, which the
    // following steps edit.
    for (reservations.first(); !reservations.eof() && !found;) {
        found = numberOf(reservations, RescardReservationCols::RESERVATIONNO) == reservationNo;
        if (!found)
            reservations.next();
    }
    if (!found) {
        // A reservation new to the server has its key from the server now: it holds the share just taken.
        for (reservations.first(); !reservations.eof() && !found;) {
            // The share may be held by the reservation row or by one of its travelers, so both are
            // compared.
            found = numberOf(reservations, RescardReservationCols::INVENTORYINSTANCE_LINKNO) == share;
            DataSet &travelers = dmRes->cdsResvtnPass();
            for (travelers.first(); !found && !travelers.eof(); travelers.next())
                found = numberOf(travelers, RescardsTables::ResrvtnPassengersCols::INVENTORYINSTANCE_LINKNO) == share;
            if (!found)
                reservations.next();
        }
    }
    // The save point is renewed because the pull is already stored: answering No at closing must
    // return to this reloaded state, not to the one before the pull.
    StartSavingPoint = reservations.savePoint();
    reservations.edit();
    DoAssignControlValues();
    frReservationSP()->LoadFrameFromData();
    TfrResvtnGeneral *general = frResGeneral();
    general->SetInventoryLinkCount(count);
    general->InventoryLinkNo = ResInventoryNo;
    general->InventoryDetailNo = ResInvDetailNo;
    // Cleared after the controls are filled, so that loading does not count as a user's change.
    SetRecordChanged(false);
    frReservationSP()->SetRecordChanged(false);
    SetIsNewRecord(false);
    dmRes->IsFromInventory = true;
}

// True guarantees at least one reservation, which lets callers use at(0) without a check of their
// own.
bool TfmReservation::PNRVendorResolved(TPnrRescard &P)
{
    SupplierConnectionLauncher *launcher = SupplierConnectionLauncher::Instance();
    return launcher && !P.Reservations.isEmpty() && launcher->ResolvePNRVendor(this, P.Reservations.at(0));
}

// The vendor is resolved first, so a failure leaves both the vendor edit and the inventory link as
// they were.
bool TfmReservation::ReleaseInventoryForPNR(TPnrRescard &P)
{
    if (!PNRVendorResolved(P))
        return false;
    const TPnrReservation &first = P.Reservations.at(0);
    frResGeneral()->vlVendor->SetProfileNameAndNo(first.VendorName, first.VendorNo);
    dmRes->UnlinkInventory();
    return true;
}

// A cancelled VAX booking only updates the status and ignores DiffAction. Otherwise DiffAction
// settles the inventory link first, then the booking service writes the booking. Both paths end by
// reloading the controls and leaving the row in edit state.
void TfmReservation::SavePNR(TPnrRescard &P, bool DefResPass, int DiffAction, bool FromResvn)
{
    TfrResvtnGeneral *general = frResGeneral();
    DataSet &reservations = dmRes->cdsResvtn();
    // Taken before a possible inventory pull reloads the controls, so the booking keeps the date
    // shown when the import began.
    const QDate dateReserved = general->deDateReserved->Date();
    QString cut;
    if (VAXCancelled) {
        if (reservations.state() == DataSetState::Browse)
            reservations.edit();
        dmRes->UpdateVAXStatus(RescardNo(), numberOf(reservations, RescardReservationCols::RESERVATIONNO),
                               general->vlVendor->Value(),
                               general->vlVendor->text(),
                               dateReserved.isValid() ? QDateTime(dateReserved, QTime(0, 0)) : QDateTime());
        cut = dmRes->TakePnrCutNotice();
    } else {
        if (DiffAction == 0)
            return;
        if (DiffAction == 2) {
            if (!ReleaseInventoryForPNR(P))
                return;
        } else if (DiffAction == 3) {
            if (!PNRVendorResolved(P))
                return;
            const TPnrReservation &first = P.Reservations.at(0);
            OverrideInvUnlinkMsg = true;
            OverrideInvVendor = first.VendorNo;
            OverrideInvGroupID = first.GroupID;
            OverrideInvRateCode = first.RateCode;
            // A cancelled or failed pull does not stop the import: it falls back to the booking's
            // vendor without an inventory link, as action 2 does.
            if (!DoInventory()) {
                general->vlVendor->SetProfileNameAndNo(first.VendorName, first.VendorNo);
                dmRes->UnlinkInventory();
            }
        }

        RescardBookingService::Options options;
        options.EveryTravelerOnEachReservation = DefResPass;
        options.TravelersMatched = dmRes->IsPNRImport;
        options.SupplierBooking = TWBooking;
        options.Header = false;
        options.Reminders = false;
        options.IntoCurrentReservation = FromResvn;
        options.AlwaysLookForRewritten = true;
        // Vendor and date come from the editor, not the booking. With edCommPercent at 1000, a
        // booking without commission or itemized amounts gets amount 0 and rate 1000, while one
        // with a commission of 2500 keeps it.
        options.BeforeWrite = [general, dateReserved](TPnrReservation &R) {
            R.VendorNo = general->vlVendor->Value();
            R.VendorName = general->vlVendor->text();
            R.ResDate = dateReserved;
            // Without an amount of its own the commission follows the editor's percentage.
            if (R.TotalCommission == 0 && R.ItemizeAmounts.isEmpty())
                R.SetCommissionAmountAndRate(0, int(general->edCommPercent->Value()));
        };
        cut = RescardBookingService(*dmRes).Write(P, options).CutNotice;
    }
    if (!cut.isEmpty())
        MessagePresenter::instance().showInformation(this, cut);

    if (reservations.state() == DataSetState::Browse)
        reservations.edit();
    DoAssignControlValues();
    // Must run before SetIsNewRecord(false) below, since the call passes on whether the
    // reservation is new.
    if (m_context.newRescardDefaults && m_context.newRescardDefaults->AutoReminderTWPNR)
        dmRes->CreateRescardReminders(RescardNo(), false, IsNewRescard, IsNewRecord(), servicesOf(*dmRes).LoginName(),
                                      dateTimeOf(reservations, RescardReservationCols::DEPOSITDUEDATE),
                                      dateTimeOf(reservations, RescardReservationCols::FINALPYMNTDUEDATE));
    frReservationSP()->LoadFrameFromData();
    frReservationSP()->SetRecordChanged(false);
    // Remembers the new state before the next line clears it.
    FIsNewTWRecord = IsNewRecord();
    SetIsNewRecord(false);
    // Unlike after an inventory pull, the window stays marked as changed, because the imported row
    // still has to be saved.
    SetRecordChanged(true);
}
