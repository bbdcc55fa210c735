#pragma once

#include <QDate>

class TKSCache;

/// How this workstation learns of due reminders.
enum class TAlarmType {
    atUnknown,
    atGlobalDisabled,
    atGlobalIBEvents,
    atGlobalPolling,
    atLocalIBEvents,
    atLocalPolling,
    atLocalDisabled,
    atOverrideWithPolling
};

/**
 * Makes the application cache's settings items the settings way: the lookup
 * items, agency settings module, travel types, groups, agency settings object
 * (linked to those), workstation settings, settings facade and the invoice
 * settings module; and the reference items whose loads read the agency
 * settings (the branch list, the profile mandatory rules, the partner
 * segmentation codes and the report headers and footers). Installs the
 * look-up item lists and group names the query windows read.
 */
void RegisterSettingsCacheEntries();

/// The reminder mechanism of this workstation: one of atGlobalDisabled, atGlobalPolling, atLocalPolling,
/// atLocalDisabled and atOverrideWithPolling (database events are never used).
TAlarmType GetAlarmType(TKSCache &cache);

/**
 * Fills the PNR builder's values of the process (PNRBuilderVars) from the
 * logged-in user and the agency settings: the login name, the card-masking
 * flag, the agency's (not the user's) default area and country codes, the
 * key block (empty on a workstation), the database's edition and the
 * number of profile more-field categories.
 */
void CachePNRVars(TKSCache &cache);

/// The agency's end-of-period date of the session (the agency settings' GlobalJEDate); null when none.
QDate AppServer_EOPDate(TKSCache &cache);
