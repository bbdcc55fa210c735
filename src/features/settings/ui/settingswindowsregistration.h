#pragma once

#include <functional>

class TKSCache;

/**
 * Registers the settings windows with the main window: the user-defined pick
 * lists editor "User Defined Fields" ("UserDefinedFields1"), opened with no
 * list chosen, the list windows "Host Codes" ("HostCodes1"), "Travel Types"
 * ("TravelTypes1") and "Group List" ("GroupList1"), and the workstation
 * settings "Environment" ("Environment1"), which stores the session's
 * settings when closed with OK; the partner publications list "Lumerra
 * Customize Publications" ("LumerraCustomizePublications1"), captioned
 * after the session's edition (`editionNo`, the stored edition number); the agency's "Service Fee" and the
 * edition's "Home Page URL" (RegisterServiceFeeWindows); the agency switch dialogs
 * (RegisterAgencySwitchWindows); and for each login the Branch Settings
 * windows (BranchSettingsOpener) over the login's sources. Called once per process by the program's
 * start-up, before the main window is built. `syncCopy` tells whether the
 * session's database is a synchronised copy, where the lists and the settings
 * can be looked at only. Also registers the profile switches (profileswitchwindows.h).
 */
void RegisterSettingsWindows(std::function<bool(TKSCache &cache)> syncCopy, std::function<int()> editionNo);
