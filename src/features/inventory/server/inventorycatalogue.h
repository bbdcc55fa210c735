#pragma once

/**
 * The inventory tables as the column catalogue and the managers' SQL know them: their declarations and the
 * aliases of each, with that of the travel categories an inventory query joins.
 * Called by both the feature's server and client registrations; a second call changes nothing.
 */
void RegisterInventoryCatalogueTables();
