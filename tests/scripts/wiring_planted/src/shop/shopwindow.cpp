/*
 * Builds the sources a ShopWindow is constructed from; the three setters here ignore their
 * arguments.
 */
#include "shop/shopwindow.h"

#include "shop/counter.h"

// sources.onlyInTests = nullptr; a comment supplies nothing
ShopSources ShopSources::fromCache(Cache &cache)
{
    ShopSources sources{.branches = {}};
    sources.regions << QStringLiteral("North");
    // The cache is captured by reference, so it must outlive every copy of the sources that
    // carries this callback.
    sources.openBasket = [&cache](int) {};
    sources.counters[0] = 1;
    sources.inner.depth = 2;
    const char *text = "sources.deferredAndMissing = true";
    (void)text;
    sources.deferredButSupplied = true;
    CounterSources counter;
    counter.cities = QStringList();
    FillGroups(counter.groups, cache);
    return sources;
}

void ShopWindow::SetColourLookup(std::function<QString(int)>) {}

void ShopWindow::SetBasketVisible(bool) {}

void ShopWindow::SetGroupCategories(const QStringList &) {}
