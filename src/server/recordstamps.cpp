/*
 * Fills the columns that a table declaration marks with a stamp role. User and time are fixed when
 * the object is built, so all stamps taken from it agree. `values` works out the stamps without a
 * record, while `write` also sets them in the current record of a delta. For a modify, neither
 * returns creation columns, and for a delete both return nothing.
 */
#include "server/recordstamps.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/tabledeclaration.h"
#include "server/loadedrowcheck.h"

namespace {

bool isCreation(StampRole role)
{
    return role == StampRole::CreatedAt || role == StampRole::CreatedOn || role == StampRole::CreatedBy;
}

bool isBlank(const Field &field)
{
    return field.isNull() || field.asString().trimmed().isEmpty();
}

} // namespace

RecordStamps::RecordStamps(QString user)
    : m_user(std::move(user))
    , m_now(LoadedRowCheck::stampNow())
{
}

QVariant RecordStamps::today() const
{
    // The calendar day of the server's clock where it stands, as a day without a time.
    return QDateTime(m_now.toLocalTime().date(), QTime(0, 0));
}

QVariant RecordStamps::stampValue(const ColumnDecl &column) const
{
    // The name is cut to the column's size, so with size 10 a name of 14 characters keeps its
    // first 10. Size 0 sets no limit.
    if (column.stamp == StampRole::CreatedBy || column.stamp == StampRole::ModifiedBy)
        return column.size > 0 ? m_user.left(column.size) : m_user;
    if (column.stamp == StampRole::CreatedOn)
        return today();
    return column.kind == ColumnKind::Date ? QVariant(m_now.date()) : QVariant(m_now);
}

std::vector<RecordStamps::Written> RecordStamps::values(const TableDecl &table, UpdateKind kind) const
{
    std::vector<Written> written;
    if (kind == UpdateKind::Delete)
        return written;
    for (const ColumnDecl &column : table.columns) {
        if (column.stamp != StampRole::None && (kind == UpdateKind::Insert || !isCreation(column.stamp)))
            written.push_back({column.columnName(), stampValue(column)});
    }
    return written;
}

std::vector<RecordStamps::Written> RecordStamps::write(DataSet &delta, const TableDecl &table, UpdateKind kind,
                                                       TypedCreation typed) const
{
    std::vector<Written> written;
    if (kind == UpdateKind::Delete)
        return written;
    // Only a delta in browse state is put into edit and posted here. If the caller is already
    // editing or inserting, the post is left to the caller.
    const bool startEdit = delta.state() == DataSetState::Browse;
    bool editing = !startEdit;
    for (const ColumnDecl &column : table.columns) {
        if (column.stamp == StampRole::None)
            continue;
        Field *field = delta.findField(column.columnName());
        // The delta may lack a declared column, which is then neither set nor returned.
        if (!field)
            continue;
        const bool creation = isCreation(column.stamp);
        QVariant value;
        if (creation && kind == UpdateKind::Modify) {
            // Created once: a later save writes back what is stored, unless its user may correct it.
            if (typed == TypedCreation::Kept)
                continue;
            // Puts the old value back over whatever the delta carries, so a modify cannot change
            // who created the record or when.
            value = field->oldValue();
        } else if (creation && typed == TypedCreation::Kept && !isBlank(*field)) {
            // On an insert a typed creation value stands; a null or blank one falls through to the
            // stamp.
            value = field->value();
        } else {
            value = stampValue(column);
        }
        // Editing starts only at the first field to be set, so a record without stamp columns is
        // neither edited nor posted.
        if (!editing) {
            delta.edit();
            editing = true;
        }
        field->setValue(value);
        // A creation value put back on a modify is nothing new and stays out of the returned list.
        if (kind == UpdateKind::Insert || !creation)
            written.push_back({column.columnName(), value});
    }
    if (startEdit && editing)
        delta.post();
    return written;
}
