#pragma once

#include <functional>

class TKSCache;

/**
 * Registers the agency switch dialogs for the main menu: "Automatic Query
 * Settings" (AutomaticQuerySettings1), "Global Reminder Alarm Settings"
 * (ReminderAlarmSettings1) and "Res Card Auto Update Settings"
 * (AutoUpdateSettings1). The last, left with OK and the update ticked, runs
 * the check for res cards whose trip has ended (DepartedRescardCheck).
 * `syncCopy` answers whether the session's database is a synchronised copy,
 * where the settings are only shown. Called once per process by
 * RegisterSettingsWindows.
 */
void RegisterAgencySwitchWindows(std::function<bool(TKSCache &cache)> syncCopy);
