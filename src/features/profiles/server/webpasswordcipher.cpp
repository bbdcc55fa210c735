#include "features/profiles/server/webpasswordcipher.h"

#include "data/rijndaelcipher.h"
#include "data/tbasedatabasedatamodule.h"

namespace {
const QString WebPasswordMark = QStringLiteral("{ENC}");
}

QString WebPasswordCipher::Encipher(const QString &plain, const TBaseDatabaseDataModule &session)
{
    if (plain.isEmpty() || plain.startsWith(WebPasswordMark))
        return plain;
    return WebPasswordMark + EncryptStringToHex(plain, session.CipherKey128());
}

QString WebPasswordCipher::Decipher(const QString &stored, const TBaseDatabaseDataModule &session)
{
    if (!stored.startsWith(WebPasswordMark))
        return stored;
    return DecryptHexToString(stored.mid(WebPasswordMark.size()), session.CipherKey128());
}
