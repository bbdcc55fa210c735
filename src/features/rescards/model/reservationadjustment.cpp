/*
 * Turns an adjustment's type and amount into the signed sum that counts, then splits that sum into
 * net and client tax; Split builds on Signed, so both share one sign rule.
 */
#include "features/rescards/model/reservationadjustment.h"

namespace ReservationAdjustment {

bool Counts(qint64 type)
{
    return type == Markup || type == Discount;
}

qint64 Signed(qint64 type, qint64 amount)
{
    switch (type) {
    case Markup: return amount;
    case Discount: return -amount;
    default: return 0;
    }
}

Parts Split(qint64 type, qint64 amount, qint64 clientGstRate, bool usEdition)
{
    const qint64 a = Signed(type, amount);
    if (usEdition || type == Discount)
        return {a, 0};
    // The ceiling of a * 10000 / (10000 + rate), in whole hundredths.
    const __int128 numerator = __int128(a) * 10000;
    const __int128 denominator = 10000 + clientGstRate;
    __int128 quotient = numerator / denominator;
    // Integer division truncates toward zero, so only a positive inexact quotient is raised: 1000
    // at rate 1000 gives 909, raised to 910, leaving 90 as tax.
    if (numerator % denominator != 0 && ((numerator > 0) == (denominator > 0)))
        ++quotient;
    const qint64 net = qint64(quotient);
    return {net, a - net};
}

} // namespace ReservationAdjustment
