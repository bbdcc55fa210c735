#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The marketing categories (MARKETINGCATEGORY), shared by every agency, read
 * in SORTNO order (null sort numbers first); new rows take
 * CATEGORYNO_GENERATOR keys, a positive key given in advance is kept.
 */
class TdmMarketingCategoriesServer : public LookupProviderServer
{
public:
    TdmMarketingCategoriesServer();

    QString ClassName() const override { return QStringLiteral("TdmMarketingCategoriesServer"); }
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmMarketingCategoriesServerRemoteClass{{
    .serverModule = "TdmMarketingCategoriesServer",
    .clientModule = "TdmMarketingCategoriesClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
