#pragma once

#include "features/reference/server/lookupproviderserver.h"

/// The airline meals (AIRMEALS), shared by every agency; new rows take AIRMEALNO_GEN keys.
class TdmAirMealsServer : public LookupProviderServer
{
public:
    TdmAirMealsServer();

    QString ClassName() const override { return QStringLiteral("TdmAirMealsServer"); }
};
