#pragma once

#include <QString>

/**
 * The Teskar codes as the res card shows them: segment status words and the
 * explanation of each status, meal service and seat characteristics. One
 * set for every Teskar reader (terminal records and web-services answers).
 * Codes are compared whole and case-sensitively.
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

} // namespace TeskarCodes
