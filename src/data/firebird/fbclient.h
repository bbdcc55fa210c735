#pragma once

#include <QString>

namespace Firebird {
class IMaster;
class IProvider;
class IUtil;
} // namespace Firebird

/**
 * The process-wide entry to the Firebird client library.
 *
 * The first call prepares the environment of the embedded engine before the
 * library reads its configuration: unless FIREBIRD_LOCK is already set, the
 * engine keeps its lock files in a folder of the current user's own (see
 * lockFolder()), so that root and a normal user never share one they cannot
 * both write; unless FIREBIRD is set, the engine reads its configuration
 * from the program's own Firebird root, whose UDR engine loads the card
 * functions from the program's folder (cardFunctionsFolder()) before the
 * package's plugins/udr. The embedded engine opens a database file exclusively, so a
 * second process opening the same file is refused whatever its lock folder.
 */
namespace FbClient {

Firebird::IMaster *master();
Firebird::IUtil *util();
/// The dispatcher: routes a local path to the embedded engine, `host:path` to a server.
Firebird::IProvider *provider();

/// The client library's version as major * 256 + minor (3.0 gives 768).
unsigned clientVersion();
/// The client library's version text, e.g. "LI-V3.0.11.33637 Firebird 3.0".
QString clientVersionText();

/// The folder the embedded engine keeps its lock files in.
QString lockFolder();

/// The program's folder of the card-number UDR module (libkvcardudr.so), which its own root loads first.
QString cardFunctionsFolder();

} // namespace FbClient
