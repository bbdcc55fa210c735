#pragma once

#include <QString>

class DataSet;
class TBaseDatabaseDataModule;

/**
 * Gives the current row of `delta` its key in `keyField`: an inserted row
 * with a key of 0 or less gets a value of `generatorName`, which every
 * inserted nested row with `childKeyField` of 0 or less takes at every
 * depth; a stored row gives its own key. False for a deleted row.
 */
bool AssignGeneratedKey(TBaseDatabaseDataModule &session, DataSet &delta, const QString &keyField,
                        const QString &childKeyField, qint64 &newKey, const QString &generatorName);
