#pragma once

#include "client/tdmlocalbaseupdatedataset.h"

/// The agency's travel types; everything but its server module is the editable base's.
class TDMLocalTravelType : public TDMLocalBaseUpdateDataset
{
public:
    explicit TDMLocalTravelType(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TDMLocalTravelType"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerTravelType"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
};
