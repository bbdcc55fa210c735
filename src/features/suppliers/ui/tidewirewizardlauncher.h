#pragma once

#include "features/rescards/client/supplierconnectionlauncher.h"

class TfmBaseTidewire;
class TKSCache;

/**
 * The supplier connections as the res card's Reservations tab and the
 * reservation editor start them: the options wizard (from a res card with
 * every active provider, from a reservation with its vendor's), the update
 * wizard, and the vendor of a booking read back.
 */
class TidewireWizardLauncher final : public SupplierConnectionLauncher
{
public:
    bool RuntimeStarted() override;
    void GetVendorProviders(qint64 VendorNo, LookupList &Providers) override;
    ProviderSetting GetTidewireProviderSetting(qint64 ProviderNo) override;
    void ShowOptions(QWidget *owner, const LookupList &Providers, const QString &VendorText,
                     const SupplierConnectionHandOver &data) override;
    void ShowUpdate(QWidget *owner, const QString &VendorText, const QString &ProviderName, qint64 ProviderNo,
                    const SupplierConnectionHandOver &data) override;
    bool ResolvePNRVendor(QWidget *owner, TPnrReservation &R) override;

    /// The caller's facts into a wizard: session fields, the res card's rows and the booking flag.
    static void HandOver(TfmBaseTidewire &wizard, const SupplierConnectionHandOver &data);
};
