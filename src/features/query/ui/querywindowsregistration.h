#pragma once

/**
 * Registers the managers' filter helpers with the main window: the date parser and the rich-text memo reader.
 * Called once per process by the program's start-up, before the main window is built.
 */
void RegisterQueryWindows();
