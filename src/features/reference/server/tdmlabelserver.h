#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The mailing label layouts (LABELS), shared by every agency: only rows of
 * AGENCY_LINKNO 0 are read, and inserts leave the column to its default (0).
 * Request parameters: DEFAULTLBL 'T' or LABELNO -1 read the default
 * layout(s); a LABELNO above 0 reads that layout; anything else reads all.
 * New rows take LABELNO_GEN keys. A write refused for the unique layout name
 * raises "A Label by that name already exists."
 */
class TdmLabelServer : public LookupProviderServer
{
public:
    TdmLabelServer();

    QString ClassName() const override { return QStringLiteral("TdmLabelServer"); }

protected:
    void CreateQueryParams(Params &params) override;
    void BeforeGetRecordsHook() override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
    void DSServerModuleCreate() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmLabelServerRemoteClass{{
    .serverModule = "TdmLabelServer",
    .clientModule = "TdmLabelClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
