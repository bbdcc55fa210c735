#pragma once

/**
 * Registers the security windows with the main window: the menu's rights, card
 * data and login windows (groups, card key, card purges, users, one's own
 * login, password policy, login audit, who is logged in).
 * Called once per process by the program's start-up, before the main window is built.
 */
void RegisterSecurityWindows();
