#pragma once

/**
 * The res card tables as the column catalogue and the managers' SQL know them: their declarations and the
 * aliases of each, with those of the travel categories, travel types, bookings and invoices a res card query joins.
 * Called by both the feature's server and client registrations; a second call changes nothing.
 */
void RegisterRescardCatalogueTables();
