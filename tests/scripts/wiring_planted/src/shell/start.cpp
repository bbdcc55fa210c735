/*
 * Builds a ShopWindow from the cache, then sets its hook and calls setters through base and member
 * pointers.
 */
#include "shop/counter.h"

void Start(Cache &cache)
{
    auto window = new ShopWindow(ShopSources::fromCache(cache));
    window->Hooks.mayClose = [] { return true; };
    ShopWindow *base = window;
    base->SetBasketVisible(true);
    auto setter = &ShopWindow::SetTillVisible;
    (window->*setter)(false);
    SetPriceLookup([](int price) { return price; });
}
