#pragma once

/**
 * Registers the managers' helpers with the main window: the filters' date parser, the rich-text memo reader,
 * Merge to File and the Current Query Results of each manager.
 * Called once per process by the program's start-up, before the main window is built.
 */
void RegisterQueryWindows();
