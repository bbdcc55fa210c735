#pragma once

#include <QByteArray>
#include <QString>

/**
 * Checks a detached Ed25519 signature: `signature` holds the 64 signature
 * bytes over the whole content of `fileName`, `publicKeyPem` the signer's
 * public key as PEM text ("-----BEGIN PUBLIC KEY-----"). False for a wrong or
 * damaged signature, a key that is no Ed25519 key, or a file that cannot be
 * read; nothing raises.
 */
bool VerifyDetachedSignature(const QString &fileName, const QByteArray &signature, const QByteArray &publicKeyPem);
