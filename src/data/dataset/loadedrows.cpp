/*
 * Wraps one DataSetStore, either made here from a structure or received ready-filled; the
 * accessors reach through to its structure and root table.
 */
#include "data/dataset/loadedrows.h"

#include "data/dataset/datasetstore.h"
#include "data/dataset/tablecopy.h"

LoadedRows::LoadedRows(const FieldDefs &structure)
    : m_store(std::make_shared<DataSetStore>(structure))
{
}

LoadedRows::LoadedRows(std::shared_ptr<const FieldDefs> structure)
    : m_store(std::make_shared<DataSetStore>(std::move(structure)))
{
}

LoadedRows::LoadedRows(std::shared_ptr<DataSetStore> store)
    : m_store(std::move(store))
{
}

LoadedRows::~LoadedRows() = default;
// A moved-from batch holds no store, so its accessors must not be called again; the assertions
// stop that in debug builds.
LoadedRows::LoadedRows(LoadedRows &&) noexcept = default;
LoadedRows &LoadedRows::operator=(LoadedRows &&) noexcept = default;

const FieldDefs &LoadedRows::structure() const
{
    Q_ASSERT(m_store);
    return m_store->structure();
}

Table &LoadedRows::rows()
{
    Q_ASSERT(m_store);
    return m_store->root();
}

void LoadedRows::logCarriedChanges()
{
    Q_ASSERT(m_store);
    TableCopy::logCarriedChanges(*m_store);
}
