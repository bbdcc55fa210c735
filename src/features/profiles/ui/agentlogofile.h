#pragma once

#include <QString>

class TDMAppServerClient;

/**
 * Writes the first logo attachment (ATTACHTYPE 2) of agent profile
 * `agentProfileNo` into `folder` and answers the file's name; empty when the
 * profile has no logo that can be written.
 */
QString WriteAgentLogoFile(TDMAppServerClient *connection, qint64 agentProfileNo, const QString &folder);

/// Makes TLoginSecurity::RefreshAgentLogo() read logos through `connection` into `folder`.
void InstallAgentLogoFileWriter(TDMAppServerClient *connection, const QString &folder);

/**
 * Makes the program's logins read their agent logo: through the application
 * cache's connection into a private temporary folder of the program. A logo
 * that cannot be read leaves the login without one.
 */
void RegisterAgentLogoFiles();
/// Forgets the program's logo reader again.
void UnregisterAgentLogoFiles();
