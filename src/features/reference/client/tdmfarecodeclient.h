#pragma once

#include "features/reference/client/tdmlocalfarecode.h"

#include <memory>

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
    /// The codes as GetFareCodes lists them, read on first use and kept (the application cache's list).
    const LookupList &FareCodeList();

private:
    std::unique_ptr<LookupList> m_fareCodes;
};
