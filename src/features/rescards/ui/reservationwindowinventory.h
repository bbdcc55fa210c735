#pragma once

#include <QtGlobal>

struct TPnrRescard;

class TfmReservation;

/**
 * The inventory of a reservation window: the inventory filter, the pick of
 * inventory space and the reservation read again after the pull, and the
 * reservation of a PNR import with the space it releases.
 */
class ReservationWindowInventory final
{
public:
    explicit ReservationWindowInventory(TfmReservation &window) : m_w(window) {}

    bool ApplyInventoryPick();
    /**
     * Lets the user filter and pick group inventory, writes it into the
     * reservation, allocates it and saves the res card at once, then reloads
     * the reservation; true when inventory was pulled. Refused while the res
     * card has unsaved changes or the reservation has no travelers.
     */
    bool DoInventory();
    /// The first reservation's vendor resolved to a vendor profile (written back into it).
    bool PNRVendorResolved(TPnrRescard &P);
    void PickInventory();
    void QueryAndPickInventory();
    /// The booking's vendor into the vendor edit, and the inventory link removed.
    bool ReleaseInventoryForPNR(TPnrRescard &P);
    /// After a pull: the reservation as the server saved it, on the editor.
    void ReloadAfterPull(qint64 reservationNo, qint64 share, int count);
    /**
     * Writes a booking read back from a supplier into the res card module:
     * `DiffAction` 0 imports nothing, 1 keeps the inventory link, 2 releases it,
     * 3 pulls another inventory record with the booking's presets first. The
     * editor stays open and changed.
     */
    void SavePNR(TPnrRescard &P, bool DefResPass, int DiffAction, bool FromResvn);
    bool ShowInventoryFilter();

private:
    TfmReservation &m_w;
};
