/*
 * Lands a booking in the res card module's datasets and, through Save, stores it. Write works in a
 * fixed order: header and UDIDs if asked for, then travelers, then a check of the reservations
 * against the card, and last the reservations with their reminders. Write does not call
 * ApplyUpdates itself; Save opens or creates the card before it and applies the updates and cached
 * reminders after it.
 */
#include "features/rescards/client/rescardbookingservice.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/rescards/client/rescardclientservices.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/rescardscolumns.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace RescardCols = RescardsTables::RescardCols;
namespace RescardReservationCols = RescardsTables::RescardReservationCols;

namespace {

// A null date becomes an invalid QDateTime, so the reminder call can tell "no date" from a real
// one.
QDateTime reservationDate(const DataSet &rows, QStringView column)
{
    const Field &field = rows.fieldByName(column);
    return field.isNull() ? QDateTime() : field.asDateTime();
}

// The first category linked to the number wins; null means no category takes this UDID.
const TRescardMoreFieldCat *categoryOfUdid(const TRescardMoreFieldsCats *categories, int udidNo)
{
    if (!categories)
        return nullptr;
    for (int i = 0; i < categories->Count(); ++i)
        if (categories->GetItems(i)->UDIDLink() == udidNo)
            return categories->GetItems(i);
    return nullptr;
}

/// Puts the module's pnr-import switch on for one landing and off again, also when the landing throws.
class MatchedTravelersScope
{
public:
    MatchedTravelersScope(TdmRescardClient &card, bool matched) : m_card(card) { m_card.IsPNRImport = matched; }
    // Sets the switch to false, not to its earlier value, so an inner scope would end an outer
    // one's setting early.
    ~MatchedTravelersScope() { m_card.IsPNRImport = false; }
    Q_DISABLE_COPY_MOVE(MatchedTravelersScope)

private:
    TdmRescardClient &m_card;
};

} // namespace

// The booking's remarks are added behind the existing ones with no separator, so landing the same
// booking twice repeats them. A locator already on the card is kept.
void RescardBookingService::writeHeader(const TPnrRescard &booking)
{
    DataSet &row = m_card.GetMainQueryDataset();
    if (row.state() == DataSetState::Browse)
        row.edit();
    Field &remarks = row.fieldByName(RescardCols::AGENTREMARKS);
    remarks.setAsString(remarks.asString() + booking.AgentRemarks);
    // The locator as the res card's edit takes it: upper case, cut to the field.
    Field &locator = row.fieldByName(RescardCols::TRIPLOCATOR);
    if (locator.asString().isEmpty()) {
        // With a field size of 6, "abcdefgh" becomes "ABCDEF"; a size of 0 means no cut.
        QString text = booking.RecordLocator.toUpper();
        if (locator.size() > 0 && text.size() > locator.size())
            text.truncate(locator.size());
        locator.setAsString(text);
    }
    row.post();
}

// UDIDs without a matching category are skipped. Each value is posted before the next one is
// written.
void RescardBookingService::writeUdids(const TPnrRescard &booking, const TRescardMoreFieldsCats *categories)
{
    DataSet &values = m_card.cdsMoreField();
    for (const TPnrUdid &udid : booking.UDIDs) {
        if (const TRescardMoreFieldCat *category = categoryOfUdid(categories, udid.UdidNo)) {
            m_card.WritePNRUdid(category->CategoryNo(), udid);
            values.post();
        }
    }
}

RescardBookingService::Landed RescardBookingService::Write(TPnrRescard &booking, const Options &options)
{
    // Checked before anything else, so that a missing service raises while the datasets are still
    // untouched.
    RescardClientServices *services = m_card.Services();
    if (!services)
        throw Exception(QCoreApplication::translate("RescardBookingService",
                                                    "The res card has no new-res-card defaults."));
    const MatchedTravelersScope matching(m_card, options.TravelersMatched);
    if (options.Header) {
        writeHeader(booking);
        writeUdids(booking, options.MoreFieldCats);
    }

    // Travelers come before reservations because WritePNRReservation is handed this same list,
    // with the numbers assigned here.
    m_card.AssignPassengerNumber(booking.Passengers);
    // A traveler no res card traveler stands for (-1 from the importer's look-up, 0 when never looked up) is added.
    for (TPnrPassenger &passenger : booking.Passengers)
        if (passenger.PassNo == -1 || passenger.PassNo == 0)
            m_card.WritePNRPassengers(passenger);

    DataSet &reservations = m_card.cdsResvtn();
    // Decided once, before this booking adds any row: an empty card with the option off gives
    // false, a card that already has reservations gives true.
    const bool overwrite = options.AlwaysLookForRewritten || (reservations.isActive() && !reservations.isEmpty());
    // A loop of its own, so that every reservation is checked before the first one is written and
    // none is compared with a row this booking has just added.
    for (TPnrReservation &R : booking.Reservations)
        m_card.CheckPNRReservationExist(R, overwrite);
    TdmNewRescardDefaultClient &defaults = services->dmNewRescardDefault();
    // Both the caller's option and the agency default must be on.
    const bool reminders = options.Reminders && defaults.NewRescardDefaults().AutoReminderTWPNR;
    Landed landed;
    landed.RescardNo = m_card.GetRescardNo();
    for (TPnrReservation &R : booking.Reservations) {
        if (options.BeforeWrite)
            options.BeforeWrite(R);
        const bool appended = m_card.WritePNRReservation(R, booking.Passengers, 0,
                                                         options.EveryTravelerOnEachReservation,
                                                         options.IntoCurrentReservation, options.SupplierBooking,
                                                         defaults);
        // Only appended reservations count; one written over an existing row does not.
        if (appended)
            ++landed.AddedReservations;
        // The two due dates are read from the current reservation row, so this call has to follow
        // the write directly, before anything moves the dataset.
        if (reminders)
            m_card.CreateRescardReminders(landed.RescardNo, false, options.NewRescard, appended, options.LoginName,
                                          reservationDate(reservations, RescardReservationCols::DEPOSITDUEDATE),
                                          reservationDate(reservations, RescardReservationCols::FINALPYMNTDUEDATE));
    }

    // The res card row counts as changed, also when only its reservations are.
    if (!options.IntoCurrentReservation) {
        DataSet &row = m_card.GetMainQueryDataset();
        if (row.state() == DataSetState::Browse)
            row.edit();
        // Writes back the number read before the loop, just to mark the row as changed, and leaves
        // the row in edit.
        row.fieldByName(RescardCols::RESCARDNO).setAsLargeInt(landed.RescardNo);
    }
    landed.CutNotice = m_card.TakePnrCutNotice();
    return landed;
}

// A negative `RescardNo` asks for a new card. `options` is a copy because NewRescard is set here,
// whatever the caller put in it.
RescardBookingService::Landed RescardBookingService::Save(TPnrRescard &booking, qint64 RescardNo, Options options)
{
    options.NewRescard = RescardNo < 0;
    if (options.NewRescard)
        m_card.NewResCard();
    else if (m_card.LoadResCard(RescardNo) != RescardNo || m_card.GetMainQueryDataset().isEmpty())
        throw Exception(QCoreApplication::translate("RescardBookingService", "Res card %1 no longer exists.")
                            .arg(RescardNo));
    // If this throws, ApplyUpdates is not reached and Save stores nothing.
    Landed landed = Write(booking, options);
    m_card.ApplyUpdates(QCoreApplication::translate("RescardBookingService", "Res Card"));
    // The cached reminders follow the card's own save, so they are not applied for a card that
    // failed to save.
    if (!m_card.CachedReminderList().isEmpty())
        m_card.ApplyCachedReminders(options.LoginName);
    return landed;
}
