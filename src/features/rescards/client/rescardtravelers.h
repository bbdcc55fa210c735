#pragma once

#include "data/dataset/dataset.h"

#include <QString>

class LookupList;
class TdmRescardClient;

/**
 * The res card's travelers as the res card, reservation and provider screens
 * pick them, and keeping the reservation and provider rows in step when a res
 * card traveler goes. Works on the module's cursors only.
 */
class RescardTravelers final
{
public:
    explicit RescardTravelers(TdmRescardClient &card);
    Q_DISABLE_COPY_MOVE(RescardTravelers)

    /**
     * A res card traveler's name as the lists show it: the linked profile
     * traveler's LASTNAME/FIRSTNAME MIDDLEINIT, or the res card's own name
     * columns when the traveler is not linked or UseRescardPassengerName is
     * set; trimmed. `row` stands on a traveler of cdsResPass.
     */
    QString RescardPassengerDisplayName(const DataSet &row) const;
    /// Every res card traveler with its RESCARDPASSENGERNO; `L` is left alone while the travelers are closed.
    void GetRescardPassengerList(LookupList &L);
    /// The res card travelers on the current reservation, each with its first reservation traveler row's number.
    void GetReservationPassengersList(LookupList &L);
    /// The travelers of the current provider, each with the provider traveler row's number.
    void GetProviderPassengersList(LookupList &L);
    /// The res card travelers on the current reservation, once each, with their RESCARDPASSENGERNO.
    void GetReservationPassengersListForSP(LookupList &L);
    /// Adds the "Adult" and "Child" travelers (all for -1, else the one numbered `PassNo`) to the counters.
    void GetPassengerTypeCount(qint64 PassNo, int &AdultCnt, int &ChildCnt);
    /// Adds the adults and children travelling on the current reservation to the counters.
    void GetPassAdultChildCount(int &AdultCnt, int &ChildCnt);
    /// Puts every res card traveler on the current reservation (again, if already there), without pricing.
    void DefaultReservationPassengers();
    /// Whether the traveler has a ticket or an amount on any reservation; the reservations stop where it is found.
    bool HasPassengerDetails(qint64 PassNo);
    /// Takes the traveler off every reservation and provider (before the res card traveler itself is deleted).
    void DeleteRescardPassChildRecs(qint64 PassNo);

private:
    class NameFields;

    TdmRescardClient &m_card;

};
