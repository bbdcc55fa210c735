#pragma once

/**
 * Adds the accounting client modules that other features make by class name (the travel-history booking
 * query) to the class registry, and the structures its modules build for rows of declared tables to the
 * mirrored structures. Called once per process by the program's start-up, before the first window.
 */
void RegisterAccountingClient();
