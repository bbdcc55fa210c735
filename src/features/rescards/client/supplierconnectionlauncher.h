#pragma once

#include "util/registeredservice.h"
#include "util/lookuplist.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class DataSet;
class QWidget;
class SupplierBookingTarget;
class TdmRescardClient;
struct TPnrReservation;

/// What the res card and the reservation editor hand to a supplier-connection window.
struct SupplierConnectionHandOver
{
    qint64 FVendorNo = 0;
    qint64 FProfileNo = 0;
    QString ProfileType;
    DataSet *qRescardPassenger = nullptr;
    QStringList ResvtnPassList;
    QString ShipToAddr;
    QString BillToAddr;
    /// The window the booking read back is saved into (not owned; it outlives the session window).
    SupplierBookingTarget *Target = nullptr;
    QString ConfirmationNo;
    qint64 RescardNo = 0;
    QString Group;
    QString Region;
    QDateTime ResStartDate;
    QDateTime ResEndDate;
    qint64 BranchNo = 0;
    QString PromoID;
    QString FGroupID;
    QString FRateCode;
    QString FCurrCode;
    bool FResLinkedToInv = false;
    QString FSPName;
    QDateTime FSailDate;
    int FSailLength = 0;
    QString FCategory;
    QString FDeck;
    QString FCabin;
    /// The res card module the window writes a booking back through.
    TdmRescardClient *ResData = nullptr;
};

/**
 * The supplier connections as the reservation editor starts them: the
 * embedded browser's state, a vendor's providers, a provider's settings, the
 * options and update windows and the vendor resolution of a booking read
 * back. The supplier-connection feature registers one; without it the
 * browser runtime counts as not started.
 */
class SupplierConnectionLauncher : public RegisteredService<SupplierConnectionLauncher>
{
public:
    struct ProviderSetting
    {
        bool Found = false;
        QString Name;
        bool Generic = false;
    };

    virtual ~SupplierConnectionLauncher() = default;

    /// Whether the embedded browser runtime started with the program.
    virtual bool RuntimeStarted() = 0;
    /// The providers vendor `VendorNo` is linked to: names with provider numbers as objects.
    virtual void GetVendorProviders(qint64 VendorNo, LookupList &Providers) = 0;
    virtual ProviderSetting GetTidewireProviderSetting(qint64 ProviderNo) = 0;
    /// The options window (modal), multi-page mode off.
    virtual void ShowOptions(QWidget *owner, const LookupList &Providers, const QString &VendorText,
                             const SupplierConnectionHandOver &data) = 0;
    /// The update window (modal) for a reservation booked through provider `ProviderNo`.
    virtual void ShowUpdate(QWidget *owner, const QString &VendorText, const QString &ProviderName, qint64 ProviderNo,
                            const SupplierConnectionHandOver &data) = 0;
    /// Finds the vendor profile of a booking read back, asking the user where needed; writes it into `R`.
    virtual bool ResolvePNRVendor(QWidget *owner, TPnrReservation &R) = 0;

};
