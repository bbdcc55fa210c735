#pragma once

#include "features/reference/server/lookupproviderserver.h"

/// The world regions (REGION), read as they are stored: the program never writes them.
class TdmRegionServer : public LookupProviderServer
{
public:
    TdmRegionServer();

    QString ClassName() const override { return QStringLiteral("TdmRegionServer"); }
};
