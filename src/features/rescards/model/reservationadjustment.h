#pragma once

#include <QtGlobal>

/**
 * How the adjustment of a reservation or of one of its travelers
 * (ADJUSTMENTTYPE, ADJUSTMENTAMT in hundredths) counts toward its amounts.
 * A markup adds the amount and a discount deducts it; the type "none" (0),
 * an empty type and any other value count nothing, whatever amount the row
 * carries. The res card's totals, the invoice's booking lines, the invoice
 * and trip-proposal documents and the commission-track bookings all count an
 * adjustment by this rule.
 */
namespace ReservationAdjustment {

enum Type : qint64 { None = 0, Markup = 1, Discount = 2 };

/// True for the types that count: markup and discount.
bool Counts(qint64 type);

/// The amount as it counts: +`amount` for a markup, -`amount` for a discount, else 0.
qint64 Signed(qint64 type, qint64 amount);

/// A counted adjustment split into the part that goes to the base and its client tax part (hundredths).
struct Parts
{
    qint64 net = 0;
    qint64 gst = 0;
};

/**
 * Signed(`type`, `amount`) split: in the US edition or for a discount the
 * whole of it is net; otherwise the net is it without the client tax at
 * `clientGstRate` (hundredths of a percent), rounded up, and the tax the
 * rest. A type that does not count gives 0 and 0.
 */
Parts Split(qint64 type, qint64 amount, qint64 clientGstRate, bool usEdition);

} // namespace ReservationAdjustment
