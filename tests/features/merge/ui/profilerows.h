#pragma once

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include <QList>

/// A dataset of PROFILENO rows, as a profile manager's result holds them.
inline void fillProfileRows(DataSet &rows, const QList<qint64> &profiles)
{
    FieldDefs defs;
    defs.add(QStringLiteral("PROFILENO"), ftLargeint);
    rows.setFieldDefs(defs);
    rows.createDataSet();
    for (qint64 profile : profiles) {
        rows.append();
        rows.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(profile);
        rows.post();
    }
    rows.first();
}
