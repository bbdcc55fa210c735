#pragma once

#include "features/reference/server/lookupproviderserver.h"

/// The pick-list values of the profile user-defined field categories (MOREFIELDITEM); new rows get generator keys.
class TdmMoreFieldItemsServer : public LookupProviderServer
{
public:
    TdmMoreFieldItemsServer();

    QString ClassName() const override { return QStringLiteral("TdmMoreFieldItemsServer"); }
};
