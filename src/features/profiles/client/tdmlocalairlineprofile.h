#pragma once

#include "client/tdmlocalbasedataset.h"

/// The airline profile of an interface ID (parameter "InterfaceID"); everything but its server module is the base's.
class TdmLocalAirlineProfile : public TDMLocalBaseDataset
{
public:
    explicit TdmLocalAirlineProfile(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TdmLocalAirlineProfile"); }
    static QString ServerModuleName() { return QStringLiteral("TDMServerAirlineProfile"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
};
