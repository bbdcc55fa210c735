#pragma once

/// Installs what the security windows read of the profiles (SecurityAdminSources): the card-data purge, the
/// change-log history, the agent profile look-up and the providers of supplier connections.
void InstallSecurityAdminSources();
