#pragma once

/**
 * Adds the client module classes to the class registry, keyed by their
 * server module names. Runs once per process, at start-up; later calls do
 * nothing.
 */
void RegisterClientModules();
