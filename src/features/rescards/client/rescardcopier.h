#pragma once

#include <QString>

class TdmRescardClient;

/**
 * Fills the res card its module holds from other records: another res card,
 * a reservation, a group inventory. Copied rows get new temporary keys and
 * the next sort numbers; keys, links, sort numbers, travelers, traveler
 * links, inventory links, the supplier mark and the deposit's method and
 * number are never copied.
 */
class RescardCopier final
{
public:
    explicit RescardCopier(TdmRescardClient &card);
    Q_DISABLE_COPY_MOVE(RescardCopier)

    /**
     * Copies res card `SourceResCardNo` (its row, destinations and reservations
     * with their itemized amounts, providers, segments and user-defined values;
     * not its travelers, attachments, locator, creation date, client feedback
     * or own user-defined values) into the res card the module holds, then
     * writes the arguments into the row; a negative `BranchNo` keeps the
     * copied branch. `RescardNo` is not read.
     */
    void CopyFromRescardNo(qint64 SourceResCardNo, qint64 RescardNo, qint64 ProfileNo, int Status, qint64 BranchNo,
                           const QString &BillTo, const QString &ShipTo, const QString &ResCycle);
    /**
     * Appends a copy of reservation `CopyFromNo` of `OriginRescard` (may be this
     * module) and answers its temporary key; -1 when the origin has no such
     * reservation. From another res card whose foreign-currency tracking
     * differs from `ResTrackForeignCurr`, a multi-currency reservation with
     * itemized amounts (source tracks) or with fare details (this one tracks)
     * raises and nothing is copied.
     */
    qint64 CopyReservation(TdmRescardClient &OriginRescard, qint64 CopyFromNo, bool ResTrackForeignCurr);
    /// Refills cdsTProvPass with the current provider's travelers.
    void CopyProvPassChanges();
    /// Refills cdsTProvItin with the current provider's segments.
    void CopyProvItinChanges();
    /// Empties the group-inventory links of the current reservation and its travelers; the shares stay taken.
    void UnlinkInventory();
    /// Moves to reservation `ReservationNo` and answers whether a traveler on it is linked to group inventory.
    bool IsPassengerLinkInventory(qint64 ReservationNo);
    /**
     * Fills the current reservation (in insert or edit state, its travelers
     * given) from the positioned group-inventory detail: its columns, due
     * dates with cached reminders, shares (one per traveler for air, rail and
     * miscellaneous, else one for the reservation; -1 when none is left),
     * itemized amounts, prices for `AdultCnt` adults and `ChildCnt` children,
     * one provider with its segments and travelers. `InvCount` is the number of
     * units taken; shares are taken only of database `SyncGuidNo` (below 1: any).
     */
    void WriteInventoryToResDataSet(int AdultCnt, int ChildCnt, int InvCount, class GroupInventorySource &dmInventory,
                                    class TdmNewRescardDefaultClient &dmNewRescardDefaults, qint64 SyncGuidNo);

private:
    TdmRescardClient &m_card;

};
