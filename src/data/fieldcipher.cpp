/*
 * Moves text and streams through the cipher in memory buffers on their way to and from dataset
 * fields and statement parameters. Empty text is stored as null and null is read back as empty
 * text, so the two directions agree. The key is held by reference and must outlive the object.
 */
#include "data/fieldcipher.h"

#include "data/cardnumbers.h"
#include "data/dataset/field.h"
#include "data/firebird/fbstatement.h"

#include <QBuffer>

FieldCipher::FieldCipher(const CipherKey &agencyKey)
    : m_key(agencyKey)
{
}

QByteArray FieldCipher::encipher(const QString &strValue) const
{
    QBuffer cipher;
    cipher.open(QIODevice::ReadWrite);
    EncryptStringToStream(strValue, m_key, cipher);
    return cipher.data();
}

void FieldCipher::EncryptField(const QString &strValue, Field &field) const
{
    if (strValue.isEmpty())
        field.clear();
    else
        field.setValue(encipher(strValue));
}

void FieldCipher::EncryptParam(const QString &strValue, FbStatement &statement, const QString &paramName) const
{
    statement.bindValue(paramName, strValue.isEmpty() ? QVariant() : QVariant(encipher(strValue)));
}

void FieldCipher::EncryptParamFromStream(QIODevice &sourceStream, FbStatement &statement,
                                         const QString &paramName) const
{
    QBuffer cipher;
    cipher.open(QIODevice::ReadWrite);
    EncryptStreamToStream(sourceStream, m_key, cipher);
    statement.bindValue(paramName, cipher.data());
}

QString FieldCipher::DecryptField(const Field &field) const
{
    if (field.isNull())
        return {};
    return DecryptBlobField(field.value(), m_key);
}

void FieldCipher::DecryptFieldToStream(const Field &field, QIODevice &targetStream) const
{
    if (field.isNull())
        return;
    // setData() must come before open(), as a QBuffer ignores it once open. Opening then puts the
    // read position at byte 0.
    QBuffer cipher;
    cipher.setData(field.value().toByteArray());
    cipher.open(QIODevice::ReadOnly);
    DecryptStreamFromStart(cipher, targetStream, m_key);
}

QString FieldCipher::MaskNo(const QString &numberStr, bool isCC) const
{
    // Without a card type list, masking goes on with a default-built CardTypePrefixes.
    return MaskAccountNumber(numberStr, isCC, CardTypeList().value_or(CardTypePrefixes()));
}
