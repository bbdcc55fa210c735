/*
 * Overrides one source by hand, then builds a window and gives it an empty colour lookup.
 */
#include "shop/shopwindow.h"

void Test(Cache &cache)
{
    ShopSources sources = ShopSources::fromCache(cache);
    int one = 1;
    sources.onlyInTests = &one;
    ShopWindow window(sources);
    window.SetColourLookup({});
    window.Hooks.printBasket = [](Basket &) {};
    ShopSettings settings = ShopSettings::FromCache(cache);
}
