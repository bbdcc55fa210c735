#include "features/reference/client/branchnumbers.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include <QList>
#include <QString>

namespace {

/// The non-null values of `fieldName` in ascending order, read through a clone of `source`'s cursor.
QList<qint64> ascendingBranchValues(DataSet &source, const QString &fieldName)
{
    QList<qint64> values;
    if (!source.isActive())
        return values;
    DataSet clone;
    clone.cloneCursor(source, true);
    clone.setIndexFieldNames(fieldName);
    for (clone.first(); !clone.eof(); clone.next()) {
        const Field &field = clone.fieldByName(fieldName);
        if (!field.isNull())
            values << field.asLargeInt();
    }
    return values;
}

} // namespace

NewBranchNumbers NextBranchNumbers(DataSet &branches)
{
    NewBranchNumbers numbers;
    // The first gap from 0 upward, else one past the highest number.
    for (qint64 used : ascendingBranchValues(branches, QStringLiteral("BranchNo"))) {
        if (used > numbers.branchNo)
            break;
        numbers.branchNo = used + 1;
    }
    const QList<qint64> sortNos = ascendingBranchValues(branches, QStringLiteral("SortNo"));
    numbers.sortNo = sortNos.isEmpty() ? 1 : sortNos.last() + 1;
    return numbers;
}
