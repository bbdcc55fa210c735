#pragma once

#include <QString>

class DataSet;
class PnrImportPickers;
class TPnrPassengerList;
struct TPnrPassenger;
struct TPnrReservation;
template<typename T>
class PnrOwnedList;

namespace PNRImportFuncs {

/**
 * Ties the imported travelers of every reservation to the travelers of the
 * res card (`resPass`): each reservation's travelers come from its passenger
 * amounts (every PNR passenger when it has none); the agent picks the res
 * card traveler of each (a match left to be remembered is reused for the
 * later reservations without asking), or adds the imported one, who is then
 * offered to the later reservations. The amounts are relinked to the chosen
 * travelers (an amount no traveler links to is dropped) and `passengers`
 * becomes the travelers chosen. False when the agent cancelled; every
 * reservation's traveler list is then empty.
 */
bool MatchImportedTravelers(PnrOwnedList<TPnrReservation> &reservations, TPnrPassengerList &passengers,
                            DataSet &resPass, PnrImportPickers *pickers = nullptr);

/// The chosen res card traveler's number and names copied into the imported traveler, its Name rebuilt.
void TakeTravelerMatch(const TPnrPassenger &candidate, TPnrPassenger &traveler);
/// "LASTNAME/FIRSTNAME" followed by " MIDDLE" when there is a middle name.
QString TravelerName(const TPnrPassenger &traveler);

} // namespace PNRImportFuncs
