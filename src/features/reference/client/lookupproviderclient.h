#pragma once

#include "client/datasetkeyindex.h"
#include "client/tdmbaselocaldsprovider.h"

#include <QVariant>

struct TableDecl;

/**
 * Base of the client modules of provider-style lookup tables (server side
 * LookupProviderServer): the table is loaded once into the main dataset, the
 * module's derived lists are rebuilt from it, and look-ups by key are answered
 * from memory through an index by key, without a server call and without
 * moving the main dataset's cursor. Administration screens edit the main
 * dataset, add rows with InsertRow (temporary keys the server replaces with
 * generator keys), save with ApplyUpdates (failures read "Error Saving
 * <form>: <reason>") and load again.
 *
 * A derived module names its server module (CreateLocalAppServer) and
 * rebuilds its lists in RebuildLists.
 */
class LookupProviderClient : public TDMBaseLocalDSProvider
{
public:
    /// The key column is the one key of `table`, the declaration its server module reads.
    LookupProviderClient(TDMAppServerClient *ParamDMAppServerClient, const TableDecl &table);
    ~LookupProviderClient() override;

    const QString &KeyField() const { return m_index.keyField(); }

    /**
     * Runs the query, then rebuilds the key index and the derived lists. A
     * failed load leaves no rows: look-ups find nothing until a load succeeds.
     */
    void Load();
    /// The row (0-based) of `key` in the main dataset; -1 when no loaded row has it.
    int FindRow(qint64 key);
    /// The value of `fieldName` in the row of `key`; an invalid QVariant when no row has the key.
    QVariant LookupValue(qint64 key, const QString &fieldName);
    /**
     * Appends a row to the main dataset with the next temporary key in the key
     * column and answers the key. The row stays in insert state for the caller.
     */
    qint64 InsertRow();

protected:
    /// Rebuilds the module's derived lists from the loaded rows; the base has none.
    virtual void RebuildLists();

private:
    DatasetKeyIndex m_index;
};
