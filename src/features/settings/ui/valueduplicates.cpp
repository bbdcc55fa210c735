/*
 * Tells whether another row already holds a value, by searching a clone of the rows ordered by
 * that value.
 */
#include "features/settings/ui/valueduplicates.h"

#include "data/dataset/field.h"

ValueDuplicates::ValueDuplicates(DataSet &rows, const QString &valueField, const QString &keyField)
    : m_valueField(valueField)
    , m_keyField(keyField)
{
    // The clone starts without the list's filter and order.
    m_all.cloneCursor(rows, true);
    m_all.setIndexFieldNames(valueField);
}

bool ValueDuplicates::Exists(const QString &value, const QString &ownKey)
{
    if (!m_all.findKey({value}))
        return false;
    const Field &held = m_all.fieldByName(m_valueField);
    const Field &key = m_all.fieldByName(m_keyField);
    // Equal values lie together in this order, so the first different one ends the search. With an
    // empty ownKey the first match counts.
    for (; !m_all.eof() && held.asString() == value; m_all.next()) {
        if (ownKey.isEmpty() || key.asString() != ownKey)
            return true;
    }
    return false;
}
