#pragma once

/**
 * Adds the look-up and fare code client modules to the class registry.
 * Called once per process by the program's start-up, before the first window.
 */
void RegisterReferenceClient();
