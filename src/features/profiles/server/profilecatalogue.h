#pragma once

/**
 * The profile tables as the column catalogue and the managers' SQL know them: their declarations, the roles
 * the profile queries join them under (the five address roles, the primary communications, the primary
 * traveler, the primary agent, the branch, the user-defined field categories), the aliases of each and the
 * primary communication tables the hidden column kinds follow, and which of those joins give at most one
 * row per profile.
 * Called by both the feature's server and client registrations; a second call changes nothing.
 */
void RegisterProfileCatalogueTables();
