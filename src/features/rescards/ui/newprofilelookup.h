#pragma once

#include <QString>

class TVLProfileEdit;

/**
 * Lets `edit` offer to add a profile of type `typeLetter` when nothing matches
 * the typed text, where the login may add such profiles: Yes opens the quick
 * entry with the typed name, and the profile its OK saves is picked. Without
 * the offer the edit says where such profiles are added.
 */
void OfferNewProfiles(TVLProfileEdit &edit, const QString &typeLetter);
