#pragma once

#include "features/reference/server/lookupproviderserver.h"

/// The rail carriers (RAIL), shared by every agency; new rows take RAILNO_GEN keys.
class TdmRailServer : public LookupProviderServer
{
public:
    TdmRailServer();

    QString ClassName() const override { return QStringLiteral("TdmRailServer"); }
};
