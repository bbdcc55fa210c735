/*
 * Keeps one process-wide pointer for the res card window opener and one for the invoice look-up;
 * both start as null, and nothing here owns or deletes what they point to.
 */
#include "features/rescards/ui/rescardinfoforreservation.h"

namespace {
RescardWindowOpener *s_rescardWindowOpener = nullptr;
VaviRezezInvoiceLookup *s_vaviRezezInvoiceLookup = nullptr;
} // namespace

RescardWindowOpener *RescardWindowOpener::Instance()
{
    return s_rescardWindowOpener;
}

RescardWindowOpener *RescardWindowOpener::SetInstance(RescardWindowOpener *opener)
{
    // The replaced pointer goes back to the caller, who can restore it later.
    RescardWindowOpener *previous = s_rescardWindowOpener;
    s_rescardWindowOpener = opener;
    return previous;
}

VaviRezezInvoiceLookup *VaviRezezInvoiceLookup::Instance()
{
    return s_vaviRezezInvoiceLookup;
}

VaviRezezInvoiceLookup *VaviRezezInvoiceLookup::SetInstance(VaviRezezInvoiceLookup *lookup)
{
    VaviRezezInvoiceLookup *previous = s_vaviRezezInvoiceLookup;
    s_vaviRezezInvoiceLookup = lookup;
    return previous;
}
