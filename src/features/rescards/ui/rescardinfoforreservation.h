#pragma once

#include "util/registeredservice.h"
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class TdmRescardClient;

/**
 * What the res card window hands to the reservation editor when it gives up
 * its place: the shared client module (not owned), the res card's own values
 * the editor shows or needs, and the presets of a new reservation.
 */
struct TRescardInfoForReservation
{
    QStringList RescardPassengersList;
    qint64 RescardNo = 0;
    qint64 ProfileNo = 0;
    qint64 BranchNo = 0;
    QString ProfileType;
    QString RescardGroup;
    QString RescardRegion;
    QString BillToAddress;
    QString ShipToAddress;
    TdmRescardClient *RescardDM = nullptr;
    bool IsNewRescard = false;
    bool RescardRecordChanged = false;
    QDateTime RescardStartDate;
    QDateTime RescardEndDate;
    /// The profile window the res card belongs to, or null.
    QPointer<QWidget> fmProfile;
    bool TrackForeignCurrency = false;
    /// Presets of a new reservation: vendor profile, travel category, base in cents.
    qint64 DefaultVendor = 0;
    int DefaultTravelCategory = 0;
    qint64 DefaultBaseAmount = 0;
    /// The reservation to open (existing reservations only).
    qint64 ReservationNo = 0;
    bool LaunchTidewire = false;
};

/**
 * Reopens the res card window when a reservation editor closes. The res card
 * window registers itself; without one the editor simply closes.
 */
class RescardWindowOpener : public RegisteredService<RescardWindowOpener>
{
public:
    virtual ~RescardWindowOpener() = default;
    /// Opens the res card window on the same module, restoring its changed state from the module.
    virtual void OpenRescardWindow(qint64 rescardNo, TdmRescardClient *module, QWidget *profileWindow,
                                   bool isNewRescard) = 0;

};

/**
 * The back-office commission-tracking booking of a reservation, as the
 * invoice look-up answers it. Without a registered look-up no booking update
 * is ever queued.
 */
class VaviRezezInvoiceLookup : public RegisteredService<VaviRezezInvoiceLookup>
{
public:
    struct Booking
    {
        qint64 InvoiceNo = 0;
        qint64 BookingNo = 0;
        bool HasMultipleBook = false;
        /// The booking is vendor-paid (closed).
        bool HasVendorPay = false;
    };

    virtual ~VaviRezezInvoiceLookup() = default;
    /// `totalAfterAdjust` is the reservation's CALCTOTALAFTERADJUST in cents.
    virtual Booking GetVaviRezezInvoice(qint64 reservationNo, qint64 totalAfterAdjust) = 0;

};
