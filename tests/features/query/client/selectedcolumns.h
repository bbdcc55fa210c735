#pragma once

#include "features/query/client/tkspcollist.h"

#include <QStringList>

/// "TABLE.FIELD" of the selected columns in display order.
inline QString selectedColumns(const TColList &list)
{
    QStringList names;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.GetColItems(i)->IsSelected())
            names << list.GetColItems(i)->TableName + u'.' + list.GetColItems(i)->FieldName;
    }
    return names.join(u' ');
}
