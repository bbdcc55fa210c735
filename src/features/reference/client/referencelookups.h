#pragma once

/**
 * Installs what the query windows read of the reference feature: its pick
 * lists, the more-field categories and the default mailing label, read from
 * the application cache and the database.
 */
void InstallReferenceLookups();
