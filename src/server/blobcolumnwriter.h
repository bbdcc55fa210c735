#pragma once

#include <QString>

class DataSet;
class Field;
class ServerQuery;
class TdmBaseDataSnap;

/// Writes a server module's changed large-object columns one by one, each by its row's keys.
class BlobColumnWriter
{
public:
    explicit BlobColumnWriter(TdmBaseDataSnap &module);
    BlobColumnWriter(const BlobColumnWriter &) = delete;
    BlobColumnWriter &operator=(const BlobColumnWriter &) = delete;

    /// Writes one changed large-object column of the current delta row by its keys (NULL when set to NULL).
    void Write(const DataSet &delta, const Field &field, bool addAgency, const QString &keyFields,
               const QString &tableName);
    /// The statement the writes run, one of the module's own.
    ServerQuery &Query() { return m_query; }

private:
    TdmBaseDataSnap &m_module;
    ServerQuery &m_query;
};
