#pragma once

#include "remote/remotemethodcatalogue.h"
#include "server/tdmbasedsprovider.h"

/**
 * The marketing codes of one profile, for the marketing columns of the
 * profile file export: a row per PROFILEMARKETING row of the profile
 * (request parameter PROFILENO, Integer) with its code's value, category and
 * merge code, by category. A code that is not checked gives a row with empty
 * code columns. Read-only; the profile must be one the login may read.
 */
class TdmSelectProfileMarketingServer : public TdmBaseDSProvider
{
public:
    QString ClassName() const override { return QStringLiteral("TdmSelectProfileMarketingServer"); }

    /// The module's statement, written once: the profile bound as :PROFILENO, the agency as :AGENCY_LINKNO.
    static QString MarketingSql();

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void CreateParams(Params &params) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmSelectProfileMarketingServerRemoteClass{{
    .serverModule = "TdmSelectProfileMarketingServer",
    .clientModule = "TdmSelectProfileMarketingClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};
