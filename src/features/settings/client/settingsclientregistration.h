#pragma once

/**
 * Adds the agency and global settings client modules to the class registry.
 * Called once per process by the program's start-up, before the first window.
 */
void RegisterSettingsClient();
