#pragma once

/**
 * Adds the look-up and fare code client modules to the class registry.
 * Its tables join the column catalogue of the managers.
 * Called once per process by the program's start-up, before the first window.
 */
void RegisterReferenceClient();
