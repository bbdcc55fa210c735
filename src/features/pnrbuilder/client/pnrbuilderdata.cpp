/*
 * Copies a dataset's current row into a map keyed by upper-case column name, so the values outlive
 * cursor moves and lookups ignore case.
 */
#include "features/pnrbuilder/client/pnrbuilderdata.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/model/profilescolumns.h"

#include <QDateTime>

PnrRow PnrRow::FromCurrent(const DataSet &rows)
{
    PnrRow row;
    row.m_values.reserve(rows.fieldCount());
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const Field &field = rows.field(i);
        if (field.dataType() == ftDataSet)
            continue;
        row.m_values.insert(field.fieldName().toUpper(), field.value());
    }
    return row;
}

// QDateTime values are cut to their date; others go through QVariant's conversion, which gives an
// invalid date when it fails.
QDate PnrRow::date(QStringView column) const
{
    const QVariant held = value(column);
    if (!held.isValid() || held.isNull())
        return {};
    if (held.typeId() == QMetaType::QDateTime)
        return held.toDateTime().date();
    return held.toDate();
}

qint64 PnrTraveler::number() const
{
    return row.number(ProfilesTables::PassengerCols::PassengerNo);
}
