/*
 * Maps a travel category to the filter tabs it offers; a number it does not know gets none of
 * them.
 */
#include "features/inventory/ui/invcategorylayout.h"

#include "features/inventory/ui/tfrl2invfilter.h"

namespace InvCategoryLayout {

int LaidOutCategory(int category)
{
    switch (category) {
    case InvCategory::Air:
    case InvCategory::Hotel:
    case InvCategory::Cruise:
    case InvCategory::Tour:
    case InvCategory::Rail:
    case InvCategory::Miscellaneous: return category;
    default: return InvCategory::None;
    }
}

InvCategoryTabs TabsOf(int category)
{
    // The values follow the field order address, flightInfo, itinerary, so Air's {false, true,
    // true} means no address tab; reordering the struct would change the answers.
    switch (category) {
    case InvCategory::Air:
    case InvCategory::Rail: return {false, true, true};
    case InvCategory::Hotel:
    case InvCategory::Miscellaneous: return {true, false, false};
    case InvCategory::Cruise:
    case InvCategory::Tour: return {false, false, true};
    default: return {};
    }
}

} // namespace InvCategoryLayout
