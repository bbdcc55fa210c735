#pragma once

#include "features/rescards/ui/supplierbookingtargets.h"

#include <QString>
#include <QStringList>

#include <optional>

class QEvent;
class QObject;
struct SupplierConnectionHandOver;
class TfrResvtnGeneral;

/**
 * The General tab's supplier connection and inventory link.
 * A part of the General tab (TfrResvtnGeneral): it works on the tab's controls and record.
 */
class ResvtnGeneralSupplier
{
public:
    explicit ResvtnGeneralSupplier(TfrResvtnGeneral &frame)
        : m_frame(frame)
    {
    }
    ResvtnGeneralSupplier(const ResvtnGeneralSupplier &) = delete;
    ResvtnGeneralSupplier &operator=(const ResvtnGeneralSupplier &) = delete;

    /// "Supplier": the runtime message without the browser, the vendor message without a vendor.
    void btnTidewireClick();
    /// The options window, or the update window of a reservation booked through a provider.
    void DoTidewire(bool OverrideInvMsg);
    /// "Inventory": the window's pull.
    void btnInventoryClick();
    /// The linked inventory record, read-only.
    void lInvLinkClick();
    /// The reservation's currency code as the supplier connection takes it.
    QString GetBookingCurrencyCode() const;
    /// Everything a supplier-connection window is handed.
    SupplierConnectionHandOver FillTidewireWindow() const;
    /// Ship, sailing and cabin of the first cruise provider, else of the last provider.
    void FillCruiseDetails(SupplierConnectionHandOver &data) const;
    /// The link label from the reservation's inventory share or its travelers' ones.
    void ShowInventoryLink();
    /// InventoryLinkNo and InventoryDetailNo of inventory share `InstanceNo`.
    void LookUpInventoryLink(qint64 InstanceNo);
    /// Shows the link label reading `count` + " Qty Pulled From Inventory" (hidden for 0).
    void SetInventoryLinkCount(int count);
    /// The vendor's supplier-connection providers into TWForVendor.
    void LoadVendorProviders();
    /// The Inventory button and the link follow whether group inventory is available.
    void EnableInventoryControls();
    /// Update windows are offered for generic providers and for these provider names.
    static QStringList TidewireUpdateProviders();

    /// A click on the inventory link label, handled; false for any other event.
    bool linkLabelClicked(QObject *watched, QEvent *event);

private:
    friend class TfrResvtnGeneral;

    void ShowTidewireOptions();
    void RetrieveTidewireChanges();
    void ShowTidewireUpdate(const QString &ProviderName);
    /// The hand-over with the reservation window as the target a booking read back is saved into.
    SupplierConnectionHandOver handOverTo(std::optional<ReservationBookingTarget> &target) const;

    TfrResvtnGeneral &m_frame;
};
