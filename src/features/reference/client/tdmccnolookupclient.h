#pragma once

#include "data/cardnumbers.h"
#include "features/reference/client/lookupproviderclient.h"

#include <optional>

/**
 * The cached card-number prefixes (dmCCNOLookup). Loading reads nothing: the
 * prefix list is the one the session builds once per process while it loads
 * the agency settings after connecting, and the same list masks card numbers
 * everywhere.
 */
class TdmCCNOLookupClient : public LookupProviderClient
{
public:
    explicit TdmCCNOLookupClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmCCNOLookupClient() override;

    QString ClassName() const override { return QStringLiteral("TdmCCNOLookupClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Does nothing (see CCCodeLookupList).
    void LoadCCNos() {}
    /**
     * The card type code of each prefix (the leading digits), in prefix order;
     * empty (no list) until a session of this process has loaded the agency
     * settings.
     */
    static std::optional<CardTypePrefixes> CCCodeLookupList();
};
