#pragma once

#include "features/reference/server/nestedruleserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The profile field rules: every PROFMANDATORY row with its marketing rules
 * (nested "MarkMandatoryQuery", MARKMANDATORY) and profile more-field rules
 * (nested "MoreFieldMandatoryQuery", MOREFIELDMANDATORY).
 */
class TdmProfileMandatoryServer : public NestedRuleServer
{
public:
    TdmProfileMandatoryServer();

    QString ClassName() const override { return QStringLiteral("TdmProfileMandatoryServer"); }
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmProfileMandatoryServerRemoteClass{{
    .serverModule = "TdmProfileMandatoryServer",
    .clientModule = "TdmProfileMandatoryClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
