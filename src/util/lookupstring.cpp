/*
 * Forwards each text or key request to a function kept in a function-local static, and gives back
 * the caller's own default or text while that function is empty.
 */
#include "util/lookupstring.h"

namespace {

// Constructed on the first call, so a caller running during static initialisation finds an empty
// function, not an unconstructed one.
TranslationLookup &installedLookup()
{
    static TranslationLookup lookup;
    return lookup;
}

KeySubstitution &installedSubstitution()
{
    static KeySubstitution substitution;
    return substitution;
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

void SetKeySubstitution(KeySubstitution substitution)
{
    installedSubstitution() = std::move(substitution);
}

QString SubstituteKeys(const QString &text)
{
    const KeySubstitution &substitution = installedSubstitution();
    return substitution ? substitution(text) : text;
}
