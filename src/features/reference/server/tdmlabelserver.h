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
 *
 * The default is each agency's own: DEFAULTLBL answers 'T' for the layout the
 * session's agency chose (AGENCYDEFAULTLABEL) and, until it chose one, for
 * the database's default (the stored DEFAULTLBL, which no save changes). A
 * row saved as the default becomes the agency's choice in the same
 * transaction; the other agencies keep theirs.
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

    ServerQuery &m_chooseAgencyDefault;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmLabelServerRemoteClass{{
    .serverModule = "TdmLabelServer",
    .clientModule = "TdmLabelClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
