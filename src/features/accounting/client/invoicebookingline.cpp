/*
 * Converts the commission to cents, applies the rate there and converts back.
 */
#include "features/accounting/client/invoicebookingline.h"

#include "util/amountrounding.h"

Currency AgentAmountOfRate(Currency commission, qint64 rate)
{
    return Currency::fromCents(AmountRounding::RateOfNearest(commission.toCents(), rate));
}
