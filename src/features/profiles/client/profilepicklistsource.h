#pragma once

/**
 * Installs what the query windows read of the profiles: their pick lists, the
 * agency's profile colours and a profile's credit, read from the application
 * cache and the database.
 */
void InstallProfilePickLists();
