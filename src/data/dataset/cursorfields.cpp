/*
 * Makes the Field objects of one open cursor and looks them up by position, column or name.
 * build() constructs them in one array by column, and the shown order and the required list hold
 * pointers into it, so drop() empties all of them together. The name index is fetched at the first
 * look-up and kept until drop().
 */
#include "data/dataset/cursorfields.h"

#include "data/dataset/dataseterror.h"
#include "data/dataset/fielddefs.h"
#include "data/dataset/fieldnameindex.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString trFields(const char *text)
{
    return QCoreApplication::translate("DataSet", text);
}

} // namespace

Field &CursorFields::at(int index) const
{
    if (index < 0 || index >= count())
        throw DataSetError(trFields("Field index %1 out of range").arg(index));
    return *m_order[size_t(index)];
}

Field &CursorFields::atColumn(int column) const
{
    if (column < 0 || column >= count())
        throw DataSetError(trFields("Field index %1 out of range").arg(column));
    return *m_byColumn[size_t(column)];
}

Field *CursorFields::find(QStringView name, const FieldDefs *level) const
{
    if (!m_nameIndex) {
        if (!level)
            return nullptr;
        // Once the index is held, later calls do not look at level until drop() lets it go.
        m_nameIndex = level->nameIndex();
    }
    const int column = m_nameIndex->find(name);
    return column < 0 ? nullptr : &*m_byColumn[size_t(column)];
}

Field &CursorFields::byName(QStringView name, const FieldDefs *level) const
{
    if (Field *found = find(name, level))
        return *found;
    throw DataSetError(trFields("Field '%1' not found").arg(name));
}

void CursorFields::build(DataSet &dataSet, const FieldDefs &level)
{
    drop();
    const int columns = level.count();
    m_byColumn = std::make_unique<std::optional<Field>[]>(size_t(columns));
    m_order.reserve(size_t(columns));
    for (int column = 0; column < columns; ++column) {
        Field &field = m_byColumn[size_t(column)].emplace(dataSet, column, level.at(column));
        m_order.push_back(&field);
        if (field.isRequired() && field.dataType() != ftDataSet)
            m_required.push_back(&field);
    }
}

void CursorFields::drop()
{
    m_order.clear();
    m_nameIndex.reset();
    m_byColumn.reset();
    m_required.clear();
    // build() starts with drop(), so a rebuild changes the epoch as well.
    ++m_epoch;
}

void CursorFields::takeDisplaySettings(const CursorFields &source)
{
    // Fields pair up by column number, not by name or shown place: with 5 fields here and 3 in
    // source, columns 0 to 2 take settings.
    const size_t shared = std::min(m_order.size(), source.m_order.size());
    for (size_t i = 0; i < shared; ++i)
        m_byColumn[i]->assignDisplaySettings(*source.m_byColumn[i]);
}
