#pragma once

#include "features/reference/server/lookupproviderserver.h"

/// The merge-to-PNR rules (PNRRULE), shared by every agency; new rows take RULEID_GEN keys.
class TdmPNRRulesServer : public LookupProviderServer
{
public:
    TdmPNRRulesServer();

    QString ClassName() const override { return QStringLiteral("TdmPNRRulesServer"); }
};
