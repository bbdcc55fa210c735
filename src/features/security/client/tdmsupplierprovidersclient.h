#pragma once

#include "client/tdmbaselocaldsprovider.h"

class LookupList;

/// The supplier-connection providers offered for a login's supplier logins (TdmSupplierProvidersServer).
class TdmSupplierProvidersClient : public TDMBaseLocalDSProvider
{
public:
    using TDMBaseLocalDSProvider::TDMBaseLocalDSProvider;

    QString ClassName() const override { return QStringLiteral("TdmSupplierProvidersClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Reads the providers again and fills `L` (cleared first) with their names by name, each with its number;
    /// only the active ones (ISACTIVE 'Y') with `ActiveOnly`.
    void GetTidewireProviders(LookupList &L, bool ActiveOnly);
};
