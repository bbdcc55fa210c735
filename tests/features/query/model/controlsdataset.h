#pragma once

// A saved view's controls dataset for tests: the CONTROL table's columns as
// the saved-view module hands them out.

#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"

namespace controlsdataset {

/// Without `withBlob` the dataset lacks BLOBVALUE, as a dataset of an older form can.
inline void Create(DataSet &ds, bool withBlob = true)
{
    FieldDefs defs;
    defs.add(QStringLiteral("CONTROLNAME"), ftString, 40);
    defs.add(QStringLiteral("DIALOG_LINKNO"), ftLargeint);
    defs.add(QStringLiteral("TEXTVALUE"), ftString, 1024);
    defs.add(QStringLiteral("NUMERICVALUE"), ftFloat);
    defs.add(QStringLiteral("CONTROLID"), ftInteger);
    if (withBlob)
        defs.add(QStringLiteral("BLOBVALUE"), ftBlob);
    ds.setFieldDefs(defs);
    ds.createDataSet();
}

} // namespace controlsdataset
