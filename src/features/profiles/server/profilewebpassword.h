#pragma once

#include "data/rijndaelcipher.h"

#include <QString>

/**
 * The web password of a profile: stored only enciphered with the agency key,
 * and never sent to a workstation; a load carries `SetMarker` when one is
 * stored and nothing otherwise.
 */
namespace ProfileWebPassword {

/// What a loaded profile holds in place of a stored password.
inline const QString SetMarker = QStringLiteral("********");

/// "{ENC}" and the base-64 cipher text; throws when that does not fit the column.
QString encipher(const QString &plain, const CipherKey &key);
/// The clear text of a stored value; a value stored before enciphering comes back as it is.
QString decipher(const QString &stored, const CipherKey &key);

} // namespace ProfileWebPassword
