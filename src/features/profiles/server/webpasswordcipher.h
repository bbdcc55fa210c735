#pragma once

#include <QString>

class TBaseDatabaseDataModule;

/// The profile's Web password at rest: "{ENC}" and the password enciphered with the agency's key, as hex.
namespace WebPasswordCipher {

/// The stored form of `plain`; an empty or already enciphered text unchanged.
QString Encipher(const QString &plain, const TBaseDatabaseDataModule &session);
/// The password of a stored text; a text stored before enciphering unchanged.
QString Decipher(const QString &stored, const TBaseDatabaseDataModule &session);

} // namespace WebPasswordCipher
