/*
 * Loads a lookup table into the main dataset and answers key look-ups through m_index, which finds
 * the row for a key. Load empties the index whenever the rows are replaced, so the two stay in
 * step.
 */
#include "features/reference/client/lookupproviderclient.h"

#include "data/dataset/field.h"
#include "data/tabledeclaration.h"
#include "platform/exception.h"

namespace {

QString keyColumnOf(const TableDecl &table)
{
    // The index works on one column, so a table with no key or a compound key is refused at
    // construction.
    const std::vector<const ColumnDecl *> keys = table.keyColumns();
    if (keys.size() != 1)
        throw Exception(QStringLiteral("LookupProviderClient: the table %1 has no single key").arg(table.tableName()));
    return keys.front()->columnName();
}

} // namespace

LookupProviderClient::LookupProviderClient(TDMAppServerClient *ParamDMAppServerClient, const TableDecl &table)
    : TDMBaseLocalDSProvider(ParamDMAppServerClient)
    , m_index(keyColumnOf(table))
{
}

LookupProviderClient::~LookupProviderClient() = default;

void LookupProviderClient::Load()
{
    // Cleared ahead of the query, so a failed load leaves no entries for earlier rows.
    m_index.clear();
    RunQueryForLookups([this] {
        // Cleared again before RebuildLists, whose overrides may already look up keys in the new
        // rows.
        m_index.clear();
        RebuildLists();
    });
}

void LookupProviderClient::RebuildLists()
{
}

int LookupProviderClient::FindRow(qint64 key)
{
    return m_index.find(GetMainQueryDataset(), key);
}

QVariant LookupProviderClient::LookupValue(qint64 key, const QString &fieldName)
{
    const int row = FindRow(key);
    if (row < 0)
        return {};
    DataSet &main = GetMainQueryDataset();
    return main.valueAt(row, main.fieldByName(fieldName));
}

qint64 LookupProviderClient::InsertRow()
{
    return AppendRowWithTempKey(GetMainQueryDataset(), m_index.keyField());
}
