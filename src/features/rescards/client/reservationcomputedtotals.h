#pragma once

class DataSet;

/**
 * A reservation's computed totals (the CALCTOTAL columns): its base, tax,
 * commission and client GST times the count it is charged by (its duration,
 * units or travelers by CHARGEDAS 1, 2 and 3, else once), the fare their sum
 * with tax and GST, the markup (ADJUSTMENTTYPE 1) or discount (2) and the
 * fare after it. The database works them out the same way when a reservation
 * reaches it without them.
 */
namespace ReservationComputedTotals {

/**
 * Fills them on the reservation row being written (in insert or edit state),
 * so that a reservation shows its totals before the res card is saved. A new
 * row always gets them; a loaded one only when its amounts or count changed
 * and its totals were not written themselves.
 */
void Fill(DataSet &reservation);

} // namespace ReservationComputedTotals
