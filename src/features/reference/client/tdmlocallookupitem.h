#pragma once

#include "client/tdmlocalbaseupdatedataset.h"

/**
 * Client of the lookup categories and their items (TdmServerLookupItem).
 * The main dataset holds the categories; LookupItemCDS shows and edits the
 * items of the category the main dataset stands on. Saving is the base's
 * ApplyUpdates of the main dataset, items included.
 */
class TdmLocalLookupItem : public TDMLocalBaseUpdateDataset
{
public:
    /// The nested dataset field of a category that holds its items.
    static inline const QString ItemsField = QStringLiteral("KSPLookupItem");

    explicit TdmLocalLookupItem(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmLocalLookupItem() override;

    static QString ServerModuleName() { return QStringLiteral("TdmServerLookupItem"); }
    QString ClassName() const override { return QStringLiteral("TdmLocalLookupItem"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The items of the current category; open once a query has run.
    DataSet &LookupItemCDS() { return m_lookupItemCDS; }

    void PrepareQuery() override;
    /// The base query, then LookupItemCDS bound to the current category's items.
    void RunQuery() override;

private:
    DataSet m_lookupItemCDS;
};
