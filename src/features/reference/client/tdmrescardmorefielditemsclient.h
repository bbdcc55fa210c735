#pragma once

#include "features/reference/client/lookupproviderclient.h"

/// The pick-list values of the res card more-field categories; the category module owns one and groups them.
class TdmRescardMoreFieldItemsClient : public LookupProviderClient
{
public:
    explicit TdmRescardMoreFieldItemsClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmRescardMoreFieldItemsClient() override;

    QString ClassName() const override { return QStringLiteral("TdmRescardMoreFieldItemsClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Runs the query: every item row of the family.
    void LoadRescardMoreFieldItems() { Load(); }
    /// Appends an item row with the next temporary key (the server gives it a generator key) and answers the key.
    qint64 InsertRescardMoreFieldItem() { return InsertRow(); }
};
