#include "util/lookupstring.h"

namespace {

TranslationLookup &installedLookup()
{
    static TranslationLookup lookup;
    return lookup;
}

} // namespace

void SetTranslationLookup(TranslationLookup lookup)
{
    installedLookup() = std::move(lookup);
}

QString LookupString(const QString &key, const QString &defaultValue)
{
    const TranslationLookup &lookup = installedLookup();
    return lookup ? lookup(key, defaultValue) : defaultValue;
}
