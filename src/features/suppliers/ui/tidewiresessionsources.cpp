/*
 * Keeps one replaceable provider function in a static built on first use and runs it anew at each
 * Current(), so no sources record is cached here.
 */
#include "features/suppliers/ui/tidewiresessionsources.h"

namespace {

std::function<TidewireSessionSources()> &installedProvider()
{
    static std::function<TidewireSessionSources()> provider;
    return provider;
}

} // namespace

TidewireSessionSources TidewireSessionSources::Current()
{
    return installedProvider() ? installedProvider()() : TidewireSessionSources();
}

void TidewireSessionSources::SetProvider(std::function<TidewireSessionSources()> provider)
{
    installedProvider() = std::move(provider);
}
