#pragma once

#include "data/rijndaelcipher.h"

#include <QString>

class Field;
class FbStatement;
class QIODevice;

/**
 * Enciphers and deciphers field values with the agency key, and masks card
 * and account numbers for display. The key is the one of the session's
 * agency settings record, read at each call.
 */
class FieldCipher
{
public:
    explicit FieldCipher(const CipherKey &agencyKey);

    /// Empty text clears the field; otherwise it holds the enciphered bytes.
    void EncryptField(const QString &strValue, Field &field) const;
    /// The same into a blob parameter of `statement`.
    void EncryptParam(const QString &strValue, FbStatement &statement, const QString &paramName) const;
    void EncryptParamFromStream(QIODevice &sourceStream, FbStatement &statement, const QString &paramName) const;
    /// The deciphered text; empty for a null field.
    QString DecryptField(const Field &field) const;
    void DecryptFieldToStream(const Field &field, QIODevice &targetStream) const;
    /// The card or account number masked for display.
    QString MaskNo(const QString &numberStr, bool isCC) const;

private:
    QByteArray encipher(const QString &strValue) const;

    const CipherKey &m_key;
};
