#pragma once

/**
 * Adds the activity client modules to the class registry and the activity look-up list to the application cache.
 * Its tables, their aliases and their column groups join the column catalogue of the managers, and it installs the activities a res card's payment
 * reminders are kept as (RescardReminderActivities).
 * Called once per process by the program's start-up, before the first window.
 */
void RegisterActivitiesClient();
