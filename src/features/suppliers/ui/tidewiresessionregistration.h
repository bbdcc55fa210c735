#pragma once

/**
 * Installs what the supplier session windows take from the program at each
 * start: the providers and the logged-in user's logins, the change log of
 * card views, the workstation settings, the documents folder and the wait
 * limit, and the secure-site question asked before client data go to an
 * address that is not secure; and the launcher through which the res card
 * and reservation windows open the options and update wizards.
 */
void RegisterTidewireSessionWindows();
