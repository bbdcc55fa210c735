/*
 * Keeps one program-wide maker in a function-local static, created on first use, which SetMaker
 * swaps and Make calls to build the settings.
 */
#include "features/reference/client/agencycurrencysettings.h"

#include <utility>

AgencyCurrencySettings::Maker &AgencyCurrencySettings::installed()
{
    static Maker maker;
    return maker;
}

AgencyCurrencySettings::Maker AgencyCurrencySettings::SetMaker(Maker maker)
{
    return std::exchange(installed(), std::move(maker));
}

std::unique_ptr<AgencyCurrencySettings> AgencyCurrencySettings::Make(TKSCache &cache)
{
    const Maker &maker = installed();
    return maker ? maker(cache) : nullptr;
}
