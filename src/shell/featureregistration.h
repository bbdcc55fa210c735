#pragma once

/**
 * Lets every feature register its client side: its client modules in the
 * class registry and its entries in the application cache. Runs once per
 * process, at start-up; later calls do nothing.
 */
void RegisterFeatureClients();

/**
 * Lets every feature register its windows with the main window (what it
 * installs when the main window is built and after each login). Runs once per
 * process; later calls do nothing.
 */
void RegisterFeatureWindows();
