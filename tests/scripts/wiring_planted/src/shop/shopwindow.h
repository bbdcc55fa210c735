/*
 * Declares the data handed to a shop window and the hooks set on it afterwards.
 * ShopSources::fromCache gathers the sources, the ShopWindow constructor takes them by value, and
 * callers then assign Hooks directly.
 */
#pragma once
#include <functional>
#include <QStringList>

class Cache;
class Basket;

/// What the shop window is handed.
struct ShopSources
{
    QStringList branches;
    QStringList regions;
    /// Handed over by a test only: the fault to find.
    const int *onlyInTests = nullptr;
    /// Assigned, but to the same-named member of another struct.
    QStringList cities;
    std::function<void(int)> openBasket = {};
    int counters[4] = {};
    bool deferredAndMissing = false, deferredButSupplied = false;
    struct Inner
    {
        int depth = 0;
    } inner;

    static ShopSources fromCache(Cache &cache);
    ShopSources() = default;
    bool operator==(const ShopSources &other) const = default;
};

struct CounterSources
{
    QStringList cities;
    QStringList groups;
};

struct ShopWindowHooks
{
    // Empty until assigned, and calling an empty std::function throws std::bad_function_call, so
    // test it before the call.
    std::function<bool()> mayClose;
    std::function<void(Basket &)> printBasket;
};

struct ShopSettings
{
    QStringList groups;
    int currency = 0;
    static ShopSettings FromCache(Cache &cache);
};

class ShopWindow
{
public:
    explicit ShopWindow(ShopSources sources);
    void SetColourLookup(std::function<QString(int)> lookup);
    void SetGroupCategories(const QStringList &categories);
    virtual void SetBasketVisible(bool visible);
    // Not virtual, so unlike SetBasketVisible a derived class cannot override it.
    void SetTillVisible(bool visible) { m_till = visible; }
    ShopWindowHooks Hooks;

private:
    bool m_till = false;
};

void SetPriceLookup(std::function<int(int)> lookup);
