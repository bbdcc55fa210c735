#pragma once

/// Which inventory filter tabs a travel category offers besides Inventory and Details.
struct InvCategoryTabs
{
    bool address = false;
    bool flightInfo = false;
    bool itinerary = false;
};

/// The filter windows of both levels lay their tabs out by these answers.
namespace InvCategoryLayout {

/// The categories the filter windows lay out; any other number lays out as none (0).
int LaidOutCategory(int category);
InvCategoryTabs TabsOf(int category);

} // namespace InvCategoryLayout
