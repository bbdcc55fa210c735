#pragma once

#include "features/reference/client/lookupproviderclient.h"
#include "util/lookuplist.h"

class TdmHomeHostServer;

/**
 * The home and host codes of type 1, loaded once (LoadHomeHosts).
 * HostCodeList holds an empty entry with 0, then every code with its
 * HOMEHOSTNO in the loaded order. Whether the agency uses a code is asked of
 * the in-process server module; connected to an application server the
 * answer is false.
 */
class TdmHomeHostClient : public LookupProviderClient
{
public:
    /// The only type of code the program keeps.
    static constexpr qint64 HostCodeType = 1;

    explicit TdmHomeHostClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmHomeHostClient() override;

    QString ClassName() const override { return QStringLiteral("TdmHomeHostClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// Runs the query, labels the grid's columns (the number and type hidden) and rebuilds HostCodeList.
    void LoadHomeHosts();
    const LookupList &HostCodeList() const { return m_hostCodes; }

    bool IsCodeLinkedToInvoices(qint64 HomeHostNo);
    bool IsCodeLinkedToBookings(qint64 HomeHostNo);
    bool IsCodeLinkedToRescardRsvns(qint64 HomeHostNo);
    /// Appends a code row of type 1 with a temporary key and answers the key.
    qint64 InsertHomeHost();

protected:
    void RebuildLists() override;

private:
    /// The in-process server module; null when the module is connected elsewhere.
    TdmHomeHostServer *localServer() const;

    LookupList m_hostCodes;
};
