/*
 * Copies the leading rows of a sorted dataset into a fresh one, counting distinct keys instead of
 * rows; the structure is set up first, then rows are added until the key limit stops the loop.
 */
#include "features/query/server/topkeycopy.h"

#include "data/dataset/bookmark.h"
#include "data/dataset/dataset.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"

#include <QSet>

namespace ManagerResults {

void CopyTopKeys(DataSet &source, DataSet &target, const QString &keyField, int keyCount,
                 const std::function<void(FieldDef &)> &adjustFieldDef, const QString &tieField)
{
    target.close();
    FieldDefs defs = source.fieldDefs();
    for (int i = 0; i < defs.count(); ++i) {
        // Lets rows with an empty required column be copied.
        defs.at(i).required = false;
        if (adjustFieldDef)
            adjustFieldDef(defs.at(i));
    }
    target.setFieldDefs(defs);
    target.createDataSet();
    if (source.recordCount() > 0) {
        const auto mark = source.bookmark();
        const Field &key = source.fieldByName(keyField);
        const Field *tie = tieField.isEmpty() ? nullptr : source.findField(tieField);
        QSet<qint64> keys;
        QVariant lastTie;
        for (source.first(); !source.eof(); source.next()) {
            const qint64 value = key.asLargeInt();
            if (!keys.contains(value)) {
                const QVariant tieValue = tie && !tie->isNull() ? tie->value() : QVariant();
                // Tested just when a new key turns up. With keyCount 2 and keys 1, 2, 3, 4 tied by
                // 5, 7, 7, 8, key 3 is still copied and 4 stops the loop. A null tie value does
                // not extend the copy.
                if (keyCount != -1 && keys.size() >= keyCount && (!tieValue.isValid() || tieValue != lastTie))
                    break;
                keys.insert(value);
                lastTie = tieValue;
            }
            CopyDatasetRecord(source, target, nullptr, {}, true);
        }
        source.gotoBookmark(mark);
    }
    target.mergeChangeLog();
    target.first();
}

} // namespace ManagerResults
