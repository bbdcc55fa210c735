#pragma once

#include <QString>

struct TPnrProvider;

/**
 * The Teskar codes as the res card shows them: segment status words and the
 * explanation of each status, passenger types, meal service, seat, cabin,
 * hotel room and car type words, and the name titles. One set for every
 * Teskar reader (terminal records, GetReservation and web-services
 * documents). Codes are compared case-sensitively.
 */
namespace TeskarCodes {

/// "Confirmed", "Cancelled", "Waitlist" or, for every other code, "Quoted".
QString StatusText(const QString &code);
/// What a status code means for the agent; empty for a code without one.
QString StatusDescription(const QString &code);
/// The meal of a one-letter meal code; empty for any other code.
QString MealText(const QString &code);
/// The seat characteristics of the code's first two letters ("NW" gives "Non-smoking. Window.").
QString SeatText(const QString &code);

/// The web-services passenger types: "ADT" and "NEG" are "Adult", "CNN" "Child", every other one "Infant".
QString PassengerTypeCaption(const QString &code);
/// The cabin of a booking class by its first letter ("First Class", "Business Class", "Economy"); else empty.
QString CabinClass(const QString &bookingCode);
/**
 * A hotel room code: its first letter sets Category (A Deluxe ... N
 * Non-Smoking), its second the beds ("1" One, "2" Two), its third the bed
 * kind appended to Description ("A1K" gives Deluxe, "One king bed").
 */
void SetRoomType(const QString &code, TPnrProvider &provider);
/**
 * A car type code ("ECAR"): its second letter sets Category, Description
 * becomes size, transmission and air conditioning, each ending with ".".
 * Nothing for an empty code.
 */
void SetCarType(const QString &code, TPnrProvider &provider);
/// The text without the first of the name titles (" MR", " MRS" ...) that ends it ("JOHN MRS" gives "JOHN").
QString StripNameTitle(const QString &text);

} // namespace TeskarCodes
