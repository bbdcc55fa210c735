#pragma once

#include "client/tdmbaselocaldseditprovider.h"
#include "data/dataset/dataset.h"
#include "client/tkscache.h"

class TColList;

/**
 * The column groups of the manager grids as the manager screens load, create,
 * save and delete them (TdmColumnsServer). The main dataset holds the
 * COLUMNGROUP row; cdsColumnFields follows its COLUMNFIELD rows. A new field
 * row takes a temporary key and the group's key; the server gives new rows
 * generator keys and relinks new fields to a new group in the same apply.
 *
 * Request parameter: COLUMNGROUPNO (unset: the query delivers no row).
 */
class TdmColumnsClient : public TDMBaseLocalDSEditProvider
{
public:
    explicit TdmColumnsClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmColumnsClient() override;

    QString ClassName() const override { return QStringLiteral("TdmColumnsClient"); }
    QString GetServerModuleName() const override { return ServerModuleName(); }
    static QString ServerModuleName() { return QStringLiteral("TdmColumnsServer"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    DataSet &cdsColumnFields() { return m_fields; }

    /// Runs the query with the parameters as set and binds cdsColumnFields.
    void LoadColumnGroups();
    /**
     * Loads group `RecNo` (the parameters cleared, view logging off), or for
     * NewTempRecNo (-1) / NewGeneratorRecNo (-2) opens no rows and appends one
     * keyed with a temporary or a generator key, left in insert state.
     * Answers the key.
     */
    qint64 LoadColumnGroup(qint64 RecNo);
    /// A new group row keyed with a generator key when `ReturnRealKey`, else a temporary one.
    qint64 NewColumnGroup(bool ReturnRealKey);

    /**
     * Saves the layout of `list` as group `GroupNo` (a new group when it is
     * below 0 or gone) named `GroupName`: its three first sort positions (-1
     * for none) and its selected columns. A failed save raises "Error Saving
     * <name>: <the server's message>". Answers the group's key.
     */
    qint64 SaveLayout(TColList &list, qint64 GroupNo, const QString &GroupName);
    /**
     * Resets `list` to its default columns and lays group `GroupNo` over it
     * (nothing for -1): its columns, and each sort position whose stored
     * index is a position of the list. The main dataset is closed afterwards.
     */
    void ApplyLayout(TColList &list, qint64 GroupNo);
    /// Deletes group `GroupNo` with its fields when it is there; a failure raises "Error Deleting View: <message>".
    void DeleteColumnGroup(qint64 GroupNo);

private:
    void bindNested();

    DataSet m_fields;
};

/**
 * The cache's column-group module, made on the process-wide connection
 * manager with its parameters cleared and LoadColumnGroups run once.
 */
TKSCache::Made MakeCachedColumns();
