#pragma once

#include <QString>

class DataSet;
class TBaseDatabaseDataModule;

/**
 * Deciphers `encryptedFieldName` with the session's agency key into
 * `targetFieldName` on every row of `dataset` (a text or blob target; any
 * other raises "DecryptFields: Unsupported Field Type").
 */
void DecipherDatasetField(const TBaseDatabaseDataModule &session, DataSet &dataset,
                          const QString &encryptedFieldName, const QString &targetFieldName);
