#pragma once

#include "features/reference/client/lookupproviderclient.h"

/// The pick-list values of the profile more-field categories; the category module owns one and groups them.
class TdmMoreFieldItemsClient : public LookupProviderClient
{
public:
    explicit TdmMoreFieldItemsClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmMoreFieldItemsClient() override;

    QString ClassName() const override { return QStringLiteral("TdmMoreFieldItemsClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Runs the query: every item row of the family.
    void LoadMoreFieldItems() { Load(); }
    /// Appends an item row with the next temporary key (the server gives it a generator key) and answers the key.
    qint64 InsertMoreFieldItem() { return InsertRow(); }
};
