#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The supplier-connection providers (TIDEWIREPROVIDER), one list for every
 * agency; new rows take TIDEWIREPROVIDER_GENERATOR keys. Since every agency's
 * vendor links and supplier logins use the same rows, only SYSDBA saves or
 * deletes (WriteRights::requireSharedData): any other login is refused
 * before anything is written. A write that does not touch exactly one row
 * fails with "Error inserting Tide Wire provider.", "Error updating Tide
 * Wire provider." or "Error deleting Tide Wire provider." and the save is
 * rolled back. IsProviderLinkedToVendors tells whether a vendor of any
 * agency is linked to a provider, which forbids deleting it unnoticed.
 */
class TdmTWProviderServer : public LookupProviderServer
{
public:
    TdmTWProviderServer();

    QString ClassName() const override { return QStringLiteral("TdmTWProviderServer"); }

    bool IsProviderLinkedToVendors(qint64 TWNo);

    /// The failure of a provider write of `kind`.
    static QString ProviderWriteFailure(UpdateKind kind);

protected:
    void BeforeApplyUpdates() override;
    void InternalDeleteRecord(qint64 recNo) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;

private:
    void executeOneProviderRow(ServerQuery &query, UpdateKind kind);

    ServerQuery &m_linkCount;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmTWProviderServerRemoteClass{{
    .serverModule = "TdmTWProviderServer",
    .clientModule = "TdmTWProviderClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
