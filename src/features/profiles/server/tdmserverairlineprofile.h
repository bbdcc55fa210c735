#pragma once

#include "server/tdmserverbasedataset.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The airline profile with a given interface ID ("InterfaceID"), read from
 * the airline view of the profiles: name, airline number, main address,
 * preferred-vendor flag, rate, two phones and the fax. Read-only; only the
 * session's agency's airlines are seen.
 */
class TdmServerAirlineProfile : public TdmServerBaseDataset
{
public:
    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override;
    QString PrepareQuery() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerAirlineProfileRemoteClass{{
    .serverModule = "TdmServerAirlineProfile",
    .clientModule = "TdmLocalAirlineProfile",
    .clientBase = "TDMLocalBaseDataset",
    .sharedSet = "TdmServerBaseDataset"}};
