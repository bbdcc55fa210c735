#pragma once

#include "features/reference/server/nestedruleserver.h"
#include "remote/remotemethodcatalogue.h"

/// The res card more-field rules: every RESMANDATORYMF row with its travel categories (nested "qResMandatoryMFTvl").
class TdmRescardMandatoryMFServer : public NestedRuleServer
{
public:
    TdmRescardMandatoryMFServer();

    QString ClassName() const override { return QStringLiteral("TdmRescardMandatoryMFServer"); }
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmRescardMandatoryMFServerRemoteClass{{
    .serverModule = "TdmRescardMandatoryMFServer",
    .clientModule = "TdmRescardMandatoryMFClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
