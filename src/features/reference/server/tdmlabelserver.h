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
 *
 * Only an administrator changes layouts ("No permission to change settings."),
 * and never on a synchronised copy ("No permission to change label layouts.").
 * A row saved as the default clears the flag of every other layout in the same transaction.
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
    void BeforeApplyUpdates() override;
    void InternalDeleteRecord(qint64 recNo) override;

private:
    void RequireLayoutRights();

    ServerQuery &m_clearOtherDefaults;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmLabelServerRemoteClass{{
    .serverModule = "TdmLabelServer",
    .clientModule = "TdmLabelClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
