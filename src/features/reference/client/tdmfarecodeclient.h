#pragma once

#include "features/reference/client/tdmlocalfarecode.h"

class LookupList;

/// The fare codes a reservation may pick from (the reservation's Expanded Fare tab).
class TdmFareCodeClient : public TDMLocalFareCode
{
public:
    explicit TdmFareCodeClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmFareCodeClient() override;

    QString ClassName() const override { return QStringLiteral("TdmFareCodeClient"); }

    /// Empties `codes`, then adds every code whose trimmed text is not empty, in query order; the query is closed afterwards.
    void GetFareCodes(LookupList &codes);
};
