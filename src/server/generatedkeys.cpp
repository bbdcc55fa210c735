/*
 * Settles the key of a delta's current row, drawn from a generator or already present, and passes
 * it down to the inserted rows of its nested datasets.
 */
#include "server/generatedkeys.h"

#include "data/dataset/dataset.h"
#include "data/json/deltaroutines.h"
#include "data/tbasedatabasedatamodule.h"

bool AssignGeneratedKey(TBaseDatabaseDataModule &session, DataSet &delta, const QString &keyField,
                        const QString &childKeyField, qint64 &newKey, const QString &generatorName)
{
    Field &key = delta.fieldByName(keyField);
    const UpdateStatus status = delta.updateStatus();
    const qint64 current = key.isNull() ? 0 : key.asLargeInt();
    // A null key counts as 0. An inserted row with key -1 takes the generated value, say 57, while
    // one that arrives with 40 keeps it and draws nothing.
    if (status == UpdateStatus::Inserted && current <= 0) {
        const qint64 generated = session.GetGeneratorValue(generatorName, 1);
        delta.edit();
        key.setAsLargeInt(generated);
        delta.post();
        newKey = generated;
    } else if (status != UpdateStatus::Deleted && current > 0) {
        newKey = current;
    } else {
        // This also covers a modified row without a positive key; newKey stays untouched.
        return false;
    }
    // Stored rows come here too, so children added below an existing parent receive its key.
    if (!childKeyField.isEmpty()) {
        for (int i = 0; i < delta.fieldCount(); ++i) {
            Field &nestedField = delta.field(i);
            if (nestedField.dataType() != ftDataSet)
                continue;
            DataSet nested;
            nested.setDataSetField(&nestedField);
            ReplaceInsertedKeys(nested, childKeyField, true, newKey);
        }
    }
    return true;
}
