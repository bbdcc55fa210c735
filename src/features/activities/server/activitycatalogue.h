#pragma once

/**
 * The activity tables as the column catalogue and the managers' SQL know them: their declarations and the
 * aliases of each.
 * Called by both the feature's server and client registrations; a second call changes nothing.
 */
void RegisterActivityCatalogueTables();
