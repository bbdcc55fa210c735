/*
 * Walks a dataset from its first row to its last and deciphers one field into another of the same
 * row, as text or as bytes depending on the target's type. The cursor is left at the end.
 */
#include "server/fielddecipher.h"

#include "platform/exception.h"

#include "data/dataset/dataset.h"
#include "data/tbasedatabasedatamodule.h"

#include <QBuffer>

void DecipherDatasetField(const TBaseDatabaseDataModule &session, DataSet &dataset,
                          const QString &encryptedFieldName, const QString &targetFieldName)
{
    Field &encrypted = dataset.fieldByName(encryptedFieldName);
    Field &target = dataset.fieldByName(targetFieldName);
    for (dataset.first(); !dataset.eof(); dataset.next()) {
        // A row without an enciphered value is not edited, so its target keeps what it held.
        if (encrypted.isNull())
            continue;
        dataset.edit();
        switch (target.dataType()) {
        case ftString:
        case ftWideString:
        case ftMemo:
        case ftWideMemo:
            target.setAsString(session.DecryptField(encrypted));
            break;
        case ftBlob:
        case ftOraClob: {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            session.DecryptFieldToStream(encrypted, buffer);
            buffer.close();
            target.setValue(bytes);
            break;
        }
        default:
            // The row is already in edit state, so the edit is dropped before raising.
            dataset.cancel();
            throw Exception(QStringLiteral("DecryptFields: Unsupported Field Type"));
        }
        dataset.post();
    }
}
